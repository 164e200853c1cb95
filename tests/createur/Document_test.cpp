/*
 * Checks the element creator's document down to single bytes: opening, editing, undoing, exporting
 * and saving a library. The cases serialise the document with OctetsBibliotheque before and after
 * an action and compare the results, so a change outside the expected fields shows up. Etrangere
 * supplies a library whose unread bytes are filled with recognisable values, while Ecarts and
 * Champ turn differences and shape fields into file offsets. The fixture gives each case an empty
 * scratch folder and the English texts, on which the expected messages depend.
 */
#include "createur/Document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "app/Demarrage.h"
#include "commun/Fixture.h"
#include "commun/Outil.h"
#include "createur/TextesCreateur.h"
#include "form1/DialogueComposant.h"
#include "platform/Chemins.h"
#include "platform/FichierType.h"
#include "render/SourceElements.h"

namespace {
const std::string Fournie = std::string(GRAFSIM_DONNEES) + "/1.lna";

// A scratch folder for the user's data, empty at the start of each case.
class Createur : public Grafsim {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("grafsim-createur-" + std::to_string(getpid()));
  void SetUp() override {
    // Must come first: the base set-up clears DossierUtilisateur, which is given its scratch value
    // below.
    Grafsim::SetUp();
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier / "utilisateur");
    // Only the parent folder exists at this point, so a first save to the user's library also
    // covers a missing "grafsim" folder.
    DossierUtilisateur = (dossier / "utilisateur" / "grafsim").string();
    ChargerTextesCreateur(2);
  }
  void TearDown() override {
    std::filesystem::remove_all(dossier);
    ReinitialiserTextesCreateur();
    Grafsim::TearDown();
  }
  std::string Chemin(const std::string& nom) const { return (dossier / nom).string(); }
};

// The shipped library with another creator's bytes in every byte the simulator does not read.
std::vector<uint8_t> Etrangere() {
  auto b = *EssayerLireFichier(Fournie, BorneSortieEssai);
  for (size_t r = 0; r < b.size() / TailleElementPerso; ++r) {
    uint8_t* d = b.data() + r * TailleElementPerso;
    // Byte 0 is the name's length, so the filling starts just past its last character: with a
    // length of 7, bytes 8 to 20 become 0xA8 to 0xB4.
    for (size_t p = 1 + d[0]; p <= 20; ++p) d[p] = uint8_t(0xA0 + p);
    d[23] = 0x5A;
    for (size_t p : {985u, 986u, 987u}) d[p] = uint8_t(p);
    // The 40 slots of 24 bytes run from byte 24 to byte 983. The value depends on the slot as well
    // as the position, so unread bytes that end up in the wrong slot are noticed; it wraps past
    // 255.
    for (size_t s = 0; s < 40; ++s)
      for (size_t p : {9u, 10u, 11u, 21u, 22u, 23u}) d[24 + 24 * s + p] = uint8_t(s * 7 + p);
  }
  b[21] = 40;  // a count read as 20
  return b;
}

// The offsets where two libraries of the same size differ.
std::set<size_t> Ecarts(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::set<size_t> e;
  // A size mismatch fails the test but does not stop it, hence the loop bounded by the shorter
  // library.
  EXPECT_EQ(a.size(), b.size());
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) e.insert(i);
  return e;
}

size_t Champ(size_t element, int j, int k, size_t decalage) {
  // The two drawings are interleaved: shape j of drawing 1, then shape j of drawing 2, 24 bytes
  // each. j and k count from 1, element from 0. Champ(1, 2, 1, 5) is 24 + 48 + 0 + 5 = 77 bytes
  // into the second record; the same field in drawing 2 lies at 101.
  return element * TailleElementPerso + 24 + 48 * size_t(j - 1) + 24 * size_t(k - 1) + decalage;
}
}  // namespace

TEST_F(Createur, OuvrirPuisEnregistrerRendLesMemesOctets) {
  const auto etrangere = Etrangere();
  EcrireFichier(Chemin("etrangere.lna"), etrangere);
  // The second source is the demanding one: a save rebuilt from the understood fields alone would
  // lose its filler bytes and turn the count of 40 into 20.
  for (const auto& [source, attendu] :
       {std::pair{Fournie, *EssayerLireFichier(Fournie, BorneSortieEssai)},
        {Chemin("etrangere.lna"), etrangere}}) {
    SCOPED_TRACE(source);
    DocumentCreateur doc;
    ASSERT_FALSE(doc.Ouvrir(source));
    EXPECT_FALSE(doc.Modifie());
    ASSERT_FALSE(doc.Enregistrer(Chemin("copie.lna")));
    EXPECT_EQ(*EssayerLireFichier(Chemin("copie.lna"), BorneSortieEssai), attendu);
    // Exported as text and imported again, the same bytes too.
    DocumentCreateur texte;
    ASSERT_FALSE(texte.Importer(doc.Exporter(), "export.txt"));
    EXPECT_EQ(OctetsBibliotheque(texte.Elements()), attendu);
  }
}

// The program's own library is never written: its changes go to the user's copy, which the
// simulator then reads at start.
TEST_F(Createur, LaBibliothequeFournieSEnregistreChezLUtilisateur) {
  const auto fournie = *EssayerLireFichier(Fournie, BorneSortieEssai);
  DocumentCreateur doc;
  ASSERT_FALSE(doc.Ouvrir(CheminBibliotheque()));
  // Compared as files and not as strings, since one file can be reached by paths spelled
  // differently.
  EXPECT_TRUE(std::filesystem::equivalent(doc.Chemin(), Fournie)) << "no user's library yet";
  EXPECT_EQ(doc.CheminEnregistrement(), DossierUtilisateur + "/1.lna");
  ASSERT_FALSE(doc.Renommer(0, "Vanne"));
  ASSERT_FALSE(doc.Enregistrer(doc.CheminEnregistrement()));
  EXPECT_EQ(*EssayerLireFichier(Fournie, BorneSortieEssai), fournie);
  EXPECT_EQ(CheminBibliotheque(), DossierUtilisateur + "/1.lna");
  EXPECT_EQ(doc.CheminEnregistrement(), DossierUtilisateur + "/1.lna");

  ChargerBibliotheque();
  EXPECT_EQ(NbElementsPerso, doc.Nombre());
  // The simulator's table counts from 1, the document from 0: this is the element renamed above as
  // number 0.
  EXPECT_EQ(ElementsPerso[1].Nom, "Vanne");
  // Without a user's folder the program's library is read.
  DossierUtilisateur.clear();
  ChargerBibliotheque();
  EXPECT_NE(ElementsPerso[1].Nom, "Vanne");
}

// Each editing action changes the bytes of the fields it names, and no other byte.
TEST_F(Createur, ChaqueActionNeChangeQueSesChamps) {
  EcrireFichier(Chemin("etrangere.lna"), Etrangere());
  TForme f;
  f.Sorte = 3;
  f.DX = 1;
  f.DY = 2;
  f.Largeur = 30;
  f.Hauteur = 40;
  f.Plein = 1;
  struct Cas {
    const char* nom;
    std::function<void(DocumentCreateur&)> action;
    std::function<std::set<size_t>(const DocumentCreateur&)> champs;
  } cas[] = {
      {"rename the second element", [](auto& d) { ASSERT_FALSE(d.Renommer(1, "Relais2")); },
       [](auto&) {
         // "Relais2" has 7 characters, so its length is in byte 0 and its last character in byte
         // 7. The six letters before it must already match the old name.
         return std::set<size_t>{TailleElementPerso + 0, TailleElementPerso + 7};
       }},
      {"behaviour", [](auto& d) { d.FixerComportement(1, 3); },
       [](auto&) { return std::set<size_t>{TailleElementPerso + 984}; }},
      {"add a shape to drawing 2", [&](auto& d) { ASSERT_FALSE(d.AjouterForme(1, 2, f)); },
       [&](const DocumentCreateur& d) {
         // Read after the action, so the new count is also the number of the shape just added.
         const int j = d.Element(1).NbFormes2;
         std::set<size_t> e{TailleElementPerso + 22};
         // The values set in f are all below 256, so just the lowest byte of each number changes;
         // the slot's unread bytes must stay as they were.
         for (size_t p : {0u, 1u, 5u, 12u, 16u, 20u}) e.insert(Champ(1, j, 2, p));
         return e;
       }},
      {"move shape 1 of drawing 1 by one pixel",
       [](auto& d) {
         TForme g = d.Element(1).Formes[1][0];
         ++g.DX;
         d.ModifierForme(1, 1, 1, g);
       },
       [](auto&) { return std::set<size_t>{Champ(1, 1, 1, 1)}; }},
      {"swap shapes 1 and 2 of drawing 1", [](auto& d) { d.EchangerFormes(1, 1, 1, 2); },
       [](auto&) {
         std::set<size_t> e;
         for (int j : {1, 2})
           for (size_t p :
                {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u})
             e.insert(Champ(1, j, 1, p));
         return e;
       }},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    DocumentCreateur doc;
    ASSERT_FALSE(doc.Ouvrir(Chemin("etrangere.lna")));
    const auto avant = OctetsBibliotheque(doc.Elements());
    k.action(doc);
    EXPECT_TRUE(doc.Modifie());
    const auto apres = OctetsBibliotheque(doc.Elements());
    // Asked for once the action is done, because the added shape's offsets depend on the new
    // count.
    auto attendus = k.champs(doc);
    // A byte may be named and keep its value (the new name's length is the old one's).
    std::set<size_t> ecarts = Ecarts(avant, apres);
    // Without this, an action that did nothing would pass the loop below.
    EXPECT_FALSE(ecarts.empty());
    for (size_t e : ecarts) EXPECT_TRUE(attendus.count(e)) << "byte " << e << " changed";
    doc.Annuler();
    EXPECT_EQ(OctetsBibliotheque(doc.Elements()), avant) << "undone";
    EXPECT_FALSE(doc.Modifie());
    doc.Refaire();
    EXPECT_EQ(OctetsBibliotheque(doc.Elements()), apres) << "redone";
  }

  // Deleting shape 1 of a drawing moves the others down and empties the last slot's fields only.
  DocumentCreateur doc;
  ASSERT_FALSE(doc.Ouvrir(Chemin("etrangere.lna")));
  const auto avant = OctetsBibliotheque(doc.Elements());
  // A copy, since the deletion below changes the element. In Formes the first index is the shape's
  // number from 1, the second the drawing's number less one.
  const TElementPerso d0 = doc.Element(1);
  const int n = d0.NbFormes1;
  doc.SupprimerForme(1, 1, 1);
  EXPECT_EQ(doc.Element(1).NbFormes1, n - 1);
  for (int j = 1; j < n; ++j)
    EXPECT_EQ(doc.Element(1).Formes[size_t(j)][0], d0.Formes[size_t(j + 1)][0]);
  EXPECT_EQ(doc.Element(1).Formes[size_t(n)][0], TForme{});
  for (size_t e : Ecarts(avant, OctetsBibliotheque(doc.Elements()))) {
    // For a byte of the first record this unsigned subtraction wraps to a huge value, which
    // matches neither test below and so fails too.
    const size_t p = e - TailleElementPerso;
    ASSERT_LT(e, 2 * TailleElementPerso) << "only the second element";
    const bool compte = p == 21;
    // The remainder by 48 keeps drawing 1's half of each pair: byte 77 gives 53 % 48 = 5 and is
    // accepted, byte 101 gives 77 % 48 = 29, which is drawing 2, and is refused.
    const bool champ =
        p >= 24 && p < 984 && ((p - 24) % 48) < 24 &&
        std::set<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20}.count(
            (p - 24) % 24);
    EXPECT_TRUE(compte || champ) << "byte " << p;
  }

  // Moving a definition swaps two records whole; deleting one removes its record.
  DocumentCreateur autre;
  ASSERT_FALSE(autre.Ouvrir(Chemin("etrangere.lna")));
  autre.EchangerElements(0, 1);
  auto echange = OctetsBibliotheque(autre.Elements());
  EXPECT_TRUE(std::equal(avant.begin(), avant.begin() + TailleElementPerso,
                         echange.begin() + TailleElementPerso));
  autre.SupprimerElement(0);
  EXPECT_EQ(OctetsBibliotheque(autre.Elements()).size(), avant.size() - TailleElementPerso);
  const size_t copie = autre.Dupliquer(0);
  EXPECT_EQ(autre.Element(copie).Brut, autre.Element(0).Brut) << "the unread bytes come along";
}

TEST_F(Createur, LesRefusLaissentLeDocumentCommeIlEtait) {
  DocumentCreateur doc;
  ASSERT_FALSE(doc.Ouvrir(Fournie));
  TForme f;
  f.Sorte = 1;
  f.Largeur = 5;
  // Fills drawing 2 up to 20 shapes, so that the "21st shape" case below has no slot left.
  for (int j = NbFormesDessin(doc.Element(0), 2); j < 20; ++j)
    ASSERT_FALSE(doc.AjouterForme(0, 2, f));
  // Saving sets the baseline that is checked after each refusal: these bytes, this path and no
  // pending change.
  doc.Enregistrer(Chemin("plein.lna"));
  const auto avant = OctetsBibliotheque(doc.Elements());
  struct Cas {
    const char* nom;
    std::function<TRefus()> action;
    int texte;
    std::string message;
  } cas[] = {
      {"a name of 21 characters", [&] { return doc.Renommer(0, "abcdefghijklmnopqrstu"); },
       NomTropLong, "A name has at most 20 characters."},
      {"a name outside Windows-1252", [&] { return doc.Renommer(0, "Vanne \xE2\x86\x92"); },
       NomHorsAnsi, "The character \"\xE2\x86\x92\" cannot be used in a name."},
      {"an empty name", [&] { return doc.Renommer(0, ""); }, NomVide, "A name cannot be empty."},
      {"a 21st shape", [&] { return doc.AjouterForme(0, 2, f); }, TropDeFormes,
       "A drawing has at most 20 shapes."},
      {"a text that does not compile", [&] { return doc.Importer("element\n", "a.txt"); },
       TexteRefuse, "Text refused: a.txt:1: 'element' needs a name"},
      {"a file that is not a library",
       [&] {
         // 100 bytes are shorter than a single record.
         EcrireFichier(Chemin("faux.lna"), std::vector<uint8_t>(100, 1));
         return doc.Ouvrir(Chemin("faux.lna"));
       },
       PasUneBibliotheque, ""},
      {"a missing file", [&] { return doc.Ouvrir(Chemin("absent.lna")); }, OuvertureImpossible,
       Chemin("absent.lna") + " cannot be opened\ncannot open " + Chemin("absent.lna") +
           ": No such file or directory"},
      {"a save into the program's data folder",
       [&] { return doc.Enregistrer(std::string(GRAFSIM_DONNEES) + "/autre.lna"); },
       EcritureDansLesDonnees, "The program's data folder is never written: save somewhere else."},
  };
  // The cases share one document, so a refusal that left a trace would also disturb the cases
  // after it.
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    const TRefus r = k.action();
    EXPECT_EQ(r.Texte, k.texte);
    // An empty expected message means that only the text's number is checked.
    if (!k.message.empty()) {
      EXPECT_EQ(r.Message(), k.message);
    }
    EXPECT_EQ(OctetsBibliotheque(doc.Elements()), avant);
    EXPECT_FALSE(doc.Modifie());
    EXPECT_EQ(doc.Chemin(), Chemin("plein.lna"));
  }
  EXPECT_FALSE(std::filesystem::exists(std::string(GRAFSIM_DONNEES) + "/autre.lna"));
  // A 20-character name with accents fits: 20 bytes in Windows-1252.
  EXPECT_FALSE(doc.Renommer(0, "éééééééééééééééééééé"));

  // A 256th definition: the library cannot be saved, and the file stays as it was.
  for (size_t i = doc.Nombre(); i < 256; ++i) doc.NouvelElement("E");
  const auto fichier = *EssayerLireFichier(Chemin("plein.lna"), BorneSortieEssai);
  const TRefus r = doc.Enregistrer(Chemin("plein.lna"));
  EXPECT_EQ(r.Texte, TropDElements);
  EXPECT_NE(r.Message().find("255"), std::string::npos) << r.Message();
  EXPECT_EQ(*EssayerLireFichier(Chemin("plein.lna"), BorneSortieEssai), fichier);
  EXPECT_TRUE(doc.Modifie());
  // Index 255 is the last of the 256; without it the library is back at the limit of 255 and can
  // be saved.
  doc.SupprimerElement(255);
  EXPECT_FALSE(doc.Enregistrer(Chemin("plein.lna")));
  EXPECT_FALSE(doc.Modifie());
}

TEST_F(Createur, LeDrapeauDeModificationSuitLHistorique) {
  DocumentCreateur doc;
  EXPECT_FALSE(doc.Modifie());
  doc.NouvelElement("A");
  doc.NouvelElement("B");
  EXPECT_TRUE(doc.Modifie());
  ASSERT_FALSE(doc.Enregistrer(Chemin("a.lna")));
  EXPECT_FALSE(doc.Modifie());
  doc.Annuler();
  EXPECT_TRUE(doc.Modifie()) << "one step before the save";
  doc.Refaire();
  EXPECT_FALSE(doc.Modifie()) << "back to the saved state";
  doc.Annuler();
  doc.NouvelElement("C");  // the saved state can no longer be reached
  // Undo and redo lead back to two steps, the same depth as at the save, but with C in place of B.
  // A flag that only compared depths would wrongly report an unmodified document.
  doc.Annuler();
  doc.Refaire();
  EXPECT_TRUE(doc.Modifie());
  EXPECT_EQ(doc.Nombre(), 2u);
  EXPECT_EQ(doc.Element(1).Nom, "C");
  // A rename to the same name and an unchanged shape are no commands.
  ASSERT_FALSE(doc.Renommer(1, "C"));
  // This single undo must remove C. Had the rename to the same name been recorded, it would be
  // undone instead and two elements would remain.
  doc.Annuler();
  EXPECT_EQ(doc.Nombre(), 1u);
}

TEST_F(Createur, LesTextesDuCreateurDansLesTroisLangues) {
  for (const auto& [langue, titre] :
       {std::pair{1, "Créateur d'éléments"}, {2, "Element creator"}, {3, "Creador de elementos"}}) {
    ASSERT_TRUE(ChargerTextesCreateur(langue));
    EXPECT_EQ(Texte(TitreCreateur), titre);
    EXPECT_NE(Texte(TropDElements).find("255"), std::string::npos);
  }
  // Spanish is still loaded from the last turn of the loop; the four values fill the sentence's
  // places in order.
  EXPECT_EQ(Texte(Renumerotation, {"3", "7", "2", "6"}),
            "y los números 3 a 7 pasarán a ser 2 a 6.");
  EXPECT_EQ(Texte(999), "#999") << "a text the table does not hold";
  // A missing table changes nothing.
  DossierExecutable = dossier.string();
  // The scratch folder holds no table, so the load fails and both the language number and the
  // Spanish texts must survive it.
  EXPECT_FALSE(ChargerTextesCreateur(2));
  EXPECT_EQ(LangueCreateur, 3);
  EXPECT_EQ(Texte(TitreCreateur), "Creador de elementos");
}
