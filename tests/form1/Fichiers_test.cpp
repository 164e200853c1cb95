/*
 * Runs the open, save, new and close commands of the main window against real files and checks
 * what they leave in the global state. Each test sets the component table, view offset, settings
 * or file name by hand, queues answers for the dialogs through Script(), then calls a click
 * handler or OuvrirCircuit and EnregistrerCircuit directly. An answer must be queued before the
 * command that asks for it. A loaded table has two entries more than NbComposants: components
 * start at index 1, and a spare record follows the last one.
 */
#include "form1/Fichiers.h"

#include <fstream>

#include "circuit/FichierGct.h"
#include "commun/AideCircuit.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Application.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"

namespace {

// Reads the whole file unformatted. A file that cannot be opened gives an empty vector, so
// comparing two results proves something only once one of them is known to have bytes.
std::vector<uint8_t> Octets(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Creates the file or cuts an old one to nothing first. An empty vector therefore leaves a file of
// zero bytes, and a failed write goes unreported here.
void Ecrire(const std::string& chemin, const std::vector<uint8_t>& o) {
  std::ofstream f(chemin, std::ios::binary);
  f.write(reinterpret_cast<const char*>(o.data()), std::streamsize(o.size()));
}

std::string Fixture(const std::string& nom) {
  return std::string(GRAFSIM_FIXTURES) + "/circuit/" + nom;
}

}  // namespace

using Gct = Circuit;

TEST_F(Gct, OuvrirTroisRecordsRepartDesReglagesParDefaut) {
  // Values far from the defaults go in first, so that the checks below can tell a reset from state
  // that was never touched.
  DecalageX = 12;
  DecalageY = -4;
  Reglages = {2, 0, 40, 99};
  NbComposants = 0;
  Script().RepondreOuvrir(Fixture("trois.gct"));
  form1::ouvrir1Click();
  EXPECT_EQ(NbComposants, 3);
  // Three components plus index 0 and the spare record: 3 + 2 = 5.
  EXPECT_EQ(Composants.size(), 5u);
  EXPECT_EQ(Composants[1].Genre, 1);
  EXPECT_EQ(Composants[2].Genre, 6);
  EXPECT_EQ(Composants[3].Genre, 20);
  EXPECT_EQ(DecalageX, 0);
  EXPECT_EQ(DecalageY, 0);
  // Opening keeps the first setting, the language number, and puts the other three back: {2, 0,
  // 40, 99} becomes {2, 1, 3, 4}.
  EXPECT_EQ(Reglages, (std::array<uint8_t, 4>{2, 1, 3, 4}));
  EXPECT_EQ(NomFichier, Fixture("trois.gct"));
  EXPECT_EQ(Application.Titre, "trois.gct");
  EXPECT_EQ(FenetreForm1->Legende(), "Nouveau");
  EXPECT_EQ(Script().Textes("Ouvrir"), std::vector<std::string>{"fichier grafcet|*.gct"});
  EXPECT_TRUE(Script().Textes("Message").empty());
}

TEST_F(Gct, OuvrirUnFichierVide) {
  Ecrire(Chemin("vide.gct"), {});
  // A component is in place beforehand, so the empty file has to clear the table and not merely
  // add nothing to it.
  PoserCircuit({Compo(Lampe, 1, 1)});
  ASSERT_TRUE(OuvrirCircuit(Chemin("vide.gct")));
  EXPECT_EQ(NbComposants, 0);
  EXPECT_EQ(Composants.size(), 2u);
  EXPECT_EQ(NomFichier, Chemin("vide.gct"));
  EXPECT_EQ(Application.Titre, "vide.gct");
}

TEST_F(Gct, OuvrirEchoueNeChangeRien) {
  PoserCircuit({Compo(Lampe, 1, 1), Compo(Moteur, 5, 5)});
  NomFichier = "/ailleurs/a.gct";
  Application.Titre = "a.gct";
  DecalageX = 7;
  // Two ways to fail: a path that does not exist, and a folder, which exists but cannot be read as
  // a file. The state is checked after each one, while the messages pile up and are compared
  // together after the loop.
  for (const std::string& chemin : {Chemin("absent.gct"), dossier.string()}) {
    SCOPED_TRACE(chemin);
    EXPECT_FALSE(OuvrirCircuit(chemin));
    EXPECT_EQ(NbComposants, 2);
    EXPECT_EQ(Composants[2].Genre, Moteur);
    EXPECT_EQ(NomFichier, "/ailleurs/a.gct");
    EXPECT_EQ(Application.Titre, "a.gct");
    EXPECT_EQ(DecalageX, 7);
  }
  // A missing file is named as missing; for one that is there, the designed message, then the
  // file and the system's reason.
  EXPECT_EQ(
      Script().Textes("Message"),
      (std::vector<std::string>{
          "cannot open " + Chemin("absent.gct") + ": No such file or directory",
          "VERSION NON COMPATIBLE\ncannot open " + dossier.string() + ": a folder, not a file"}));
}

TEST_F(Gct, OuvrirAnnuleNeChangeRien) {
  PoserCircuit({Compo(Lampe, 1, 1)});
  // An empty optional stands for the dialog being cancelled.
  Script().RepondreOuvrir(std::nullopt);
  form1::ouvrir1Click();
  EXPECT_EQ(NbComposants, 1);
  EXPECT_EQ(NomFichier, "Nouveau");
}

TEST_F(Gct, FichierTronqueChargeLesRecordsEntiersEtLeDit) {
  auto o = Octets(Fixture("trois.gct"));
  // Two whole records and 10 bytes of the third. The open still succeeds, keeps the two, and
  // reports the 10 bytes left over.
  o.resize(2 * TailleComposant + 10);
  Ecrire(Chemin("coupe.gct"), o);
  ASSERT_TRUE(OuvrirCircuit(Chemin("coupe.gct")));
  EXPECT_EQ(NbComposants, 2);
  EXPECT_EQ(Composants.size(), 4u);
  EXPECT_EQ(Composants[2].Genre, 6);
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"coupe.gct tronque de 10 octets"});
}

TEST_F(Gct, PlusDe255RecordsGardeLes255Premiers) {
  std::vector<uint8_t> o;
  Ecrivain e(o);
  // X carries the loop index, so Composants[255].X == 255 shows that the first 255 records were
  // kept and it is the 256th that was dropped. The number passed for that last one wraps to 0 in
  // its uint8_t.
  for (int i = 1; i <= 256; ++i) EcrireComposant(e, Compo(Lampe, i, 0, uint8_t(i)));
  Ecrire(Chemin("gros.gct"), o);
  ASSERT_TRUE(OuvrirCircuit(Chemin("gros.gct")));
  EXPECT_EQ(NbComposants, 255);
  EXPECT_EQ(Composants.size(), 257u);
  EXPECT_EQ(Composants[255].X, 255);
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"gros.gct trop long"});
}

TEST_F(Gct, EnregistrerPuisRouvrirDonneLesMemesRecords) {
  TComposant c = CompoComplet();
  PoserCircuit({Compo(Verin, 10, 20, 1), c, Compo(Verin, 30, 40, 2)});
  // The copy covers the entire table, index 0 and the spare record included, so the final
  // comparison also requires loading to lay out the table as PoserCircuit does.
  const auto avant = Composants;
  FenetreForm1->FixerLegende("Nouveau");
  Script().RepondreEnregistrer(Chemin("c.gct"));
  CircuitModifie = true;
  form1::Enregistrer1Click();
  // The file is nothing but records, with no header. This size check also gives weight to the
  // later comparison of c.gct with d.gct, which two unreadable files would pass.
  EXPECT_EQ(Octets(Chemin("c.gct")).size(), 3 * TailleComposant);
  // Saved under a name, the file is the circuit's file, as after Open.
  EXPECT_EQ(NomFichier, Chemin("c.gct"));
  EXPECT_EQ(Application.Titre, "c.gct");
  EXPECT_EQ(FenetreForm1->Legende(), "Nouveau");
  EXPECT_FALSE(CircuitModifie);
  form1::Enregistrer1Click();  // the next Save asks nothing
  EXPECT_EQ(Script().Textes("Enregistrer").size(), 1u);
  // Save as asks again, and moves the circuit to the new file.
  Script().RepondreEnregistrer(Chemin("d.gct"));
  form1::Enregistrersous1Click();
  EXPECT_EQ(NomFichier, Chemin("d.gct"));
  EXPECT_EQ(Octets(Chemin("d.gct")), Octets(Chemin("c.gct")));
  ASSERT_TRUE(OuvrirCircuit(Chemin("c.gct")));
  EXPECT_EQ(Composants, avant);
}

TEST_F(Gct, EnregistrerUnCircuitVideEcritZeroOctet) {
  Script().RepondreEnregistrer(Chemin("vide.gct"));
  EXPECT_TRUE(EnregistrerCircuit());
  // file_size throws on a missing file, so existence is asserted first.
  ASSERT_TRUE(std::filesystem::exists(Chemin("vide.gct")));
  EXPECT_EQ(std::filesystem::file_size(Chemin("vide.gct")), 0u);
}

TEST_F(Gct, EnregistrerApresOuvrirEcritSansDialogue) {
  // Works on a copy because the save below writes back to the file that was opened.
  Ecrire(Chemin("a.gct"), Octets(Fixture("trois.gct")));
  ASSERT_TRUE(OuvrirCircuit(Chemin("a.gct")));
  // 555 does not fit in one byte, so the round trip also covers the upper part of X.
  Composants[1].X = 555;
  EXPECT_TRUE(EnregistrerCircuit());
  EXPECT_TRUE(Script().Textes("Enregistrer").empty());
  ASSERT_TRUE(OuvrirCircuit(Chemin("a.gct")));
  EXPECT_EQ(Composants[1].X, 555);
}

TEST_F(Gct, EnregistrerImpossibleEstUneErreurES) {
  PoserCircuit({Compo(Lampe, 1, 1)});
  // The parent folders do not exist, so the write must fail. A name other than "Nouveau" means the
  // path is used without a dialog.
  NomFichier = Chemin("pas/de/dossier.gct");
  EXPECT_THROW(EnregistrerCircuit(), ErreurES);
  EXPECT_EQ(NbComposants, 1);
}

TEST_F(Gct, UneSeuleRegleAvantDAbandonnerLeTravail) {
  using R = Dialogues::Reponse;
  struct Cas {
    const char* nom;
    bool circuit, graf;  // what is changed
    bool ouvert;         // the circuit has its file
    // Plain int, because -1 has to stand beside the values of the enum.
    int reponse;         // -1: no question expected, else an R
    int enregistrer;     // -1: no save dialog, 0 cancelled, 1 a path
    const char* question;
    bool continuer;
  };
  // The question depends on what is changed: message 40 for the circuit, 41 for the graf, 42 for
  // both. Only Annuler, or a save dialog cancelled after Oui, keeps the user in the program.
  const Cas cas[] = {
      {"rien de change", false, false, false, -1, -1, "", true},
      {"circuit change, Annuler", true, false, true, int(R::Annuler), -1, "message 40", false},
      {"circuit change, Non", true, false, true, int(R::Non), -1, "message 40", true},
      {"circuit ouvert change, Oui: enregistre sans dialogue", true, false, true, int(R::Oui), -1,
       "message 40", true},
      {"circuit neuf, Oui puis dialogue annule: on reste", true, false, false, int(R::Oui), 0,
       "message 40", false},
      {"graf change", false, true, true, int(R::Non), -1, "message 41", true},
      {"les deux, Oui: le circuit puis le graf", true, true, true, int(R::Oui), 1, "message 42",
       true},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // Each row needs a fresh start. The fourth row writes ouvert.gct and the fifth expects it to
    // be absent, and the flags, the file name and the recorded dialogs must not carry over either.
    SetUp();
    PoserCircuit({Compo(Lampe, 0, 0, 1)});
    if (k.ouvert) NomFichier = Chemin("ouvert.gct");
    CircuitModifie = k.circuit;
    GrafModifie = k.graf;
    if (k.reponse >= 0) Script().RepondreQuestionAnnulable(R(k.reponse));
    if (k.enregistrer >= 0)
      Script().RepondreEnregistrer(k.enregistrer ? std::optional(Chemin("s.g7")) : std::nullopt);
    EXPECT_EQ(form1::FormCloseQuery(), k.continuer);
    if (k.reponse >= 0)
      EXPECT_EQ(Script().Textes("Question"), std::vector<std::string>{k.question});
    else
      EXPECT_TRUE(Script().Affiches.empty());
    const bool oui = k.reponse == int(R::Oui);
    // In the last row the circuit goes to ouvert.gct without a dialog, so the one queued path,
    // s.g7, is left for the graf.
    EXPECT_EQ(std::filesystem::exists(Chemin("ouvert.gct")), oui && k.ouvert);
    EXPECT_EQ(std::filesystem::exists(Chemin("s.g7")), k.enregistrer == 1);
    // The flags are checked only where Oui led to completed saves; Non lets the user go on without
    // saving.
    if (k.continuer && oui) {
      EXPECT_FALSE(CircuitModifie);
      EXPECT_FALSE(GrafModifie);
    }
    // Reported inside the loop so that each fault appears under the name of its row.
    for (const auto& f : Script().Fautes()) ADD_FAILURE() << f;
  }
}

TEST_F(Gct, LaQuestionNommeCeQuiNEstPasEnregistre) {
  // Loads the real texts of language 1, since the expected questions are full sentences with the
  // file names filled in.
  ASSERT_TRUE(ChargerLangue(*FenetreForm1, 1));
  PoserCircuit({Compo(Lampe, 1, 1)});
  NomFichier = "/home/eleve/tp1.gct";
  CircuitModifie = GrafModifie = true;
  Script().RepondreQuestionAnnulable(Dialogues::Reponse::Annuler);
  EXPECT_FALSE(PeutAbandonner(true, true));
  NomFichierGraf = "/home/eleve/cycle.g7";
  Script().RepondreQuestionAnnulable(Dialogues::Reponse::Annuler);
  // The arguments say which documents are about to be given up. Both flags are still set after
  // Annuler, yet the question names only the graf because the circuit is not at stake here.
  EXPECT_FALSE(PeutAbandonner(false, true));
  EXPECT_EQ(Script().Textes("Question"),
            (std::vector<std::string>{
                "Circuit et GRAFCET ont des changements non enregistrés (tp1.gct, sans nom). Les "
                "enregistrer ?",
                "Le GRAFCET cycle.g7 a des modifications non enregistrées. Les enregistrer ?"}));
}

TEST_F(Gct, FermetureOuiEtEcritureImpossibleLaisseLErreurPasser) {
  PoserCircuit({Compo(Lampe, 1, 1)});
  CircuitModifie = true;
  Script().RepondreQuestionAnnulable(Dialogues::Reponse::Oui);
  Script().RepondreEnregistrer(Chemin("pas/de/dossier.gct"));
  EXPECT_THROW(form1::FormCloseQuery(), ErreurES);
  // The name and the flag may change only after the write has succeeded; otherwise the circuit
  // would pass for saved under a path that holds nothing.
  EXPECT_EQ(NomFichier, "Nouveau");
  EXPECT_TRUE(CircuitModifie);
}

TEST_F(Gct, UnFichierQuiNEstPasUnCircuitEstRefuse) {
  PoserCircuit({Compo(Lampe, 1, 1)});
  NomFichier = "/ailleurs/a.gct";
  // A text file, and records of circuits with one unknown type code among them.
  Ecrire(Chemin("texte.gct"), std::vector<uint8_t>(24 * 50, 'a'));
  // These codes lie just outside the accepted ones, 1 to 10 and 20, together with the two ends of
  // the byte range.
  for (uint8_t genre : {0, 11, 19, 21, 255}) {
    auto o = Octets(Fixture("trois.gct"));
    // The type code is the first byte of a record, so this offset alters the second record and
    // leaves the first valid. One bad record is enough to refuse the file whole.
    o[TailleComposant] = genre;
    Ecrire(Chemin("genre" + std::to_string(genre) + ".gct"), o);
  }
  for (const char* nom :
       {"texte.gct", "genre0.gct", "genre11.gct", "genre19.gct", "genre21.gct", "genre255.gct"}) {
    SCOPED_TRACE(nom);
    EXPECT_FALSE(OuvrirCircuit(Chemin(nom)));
    EXPECT_EQ(NbComposants, 1);
    EXPECT_EQ(NomFichier, "/ailleurs/a.gct");
  }
  const auto messages = Script().Textes("Message");
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages[0], "VERSION NON COMPATIBLE\n" + Chemin("texte.gct") +
                             ": record 1 holds the type code 97, which no circuit has");
  EXPECT_EQ(messages[5], "VERSION NON COMPATIBLE\n" + Chemin("genre255.gct") +
                             ": record 2 holds the type code 255, which no circuit has");
  // Every type a circuit has opens.
  std::vector<uint8_t> o;
  Ecrivain e(o);
  for (uint8_t genre : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}) EcrireComposant(e, Compo(genre, 0, 0));
  Ecrire(Chemin("tous.gct"), o);
  EXPECT_TRUE(OuvrirCircuit(Chemin("tous.gct")));
  EXPECT_EQ(NbComposants, 11);
}

TEST_F(Gct, OuvrirUnCircuitRedessineLeGrafAvecSesNoms) {
  CanevasTrace image;
  CanevasImage1 = &image;
  NouveauGraf();
  NbEtapes = 1;
  // Component 1 does not exist yet, so the drawing shows the placeholder "?1" until a circuit
  // supplies a name.
  Etapes[1][1] = {1, 1, 0};  // step 1 acts on component 1
  AjouterElement(CodeEtape, 1);
  DessinerGraf();
  // Gathers the recorded text calls. rfind with position 0 matches only at the start, so it acts
  // as a prefix test.
  auto textes = [&] {
    std::string t;
    for (const auto& a : image.Appels)
      if (a.rfind("Texte", 0) == 0) t += a + "\n";
    return t;
  };
  EXPECT_NE(textes().find("?1"), std::string::npos) << textes();
  // Forgets the first drawing, so that any text found later comes from the redraw that
  // OuvrirCircuit sets off.
  image.Vider();
  std::vector<uint8_t> o;
  Ecrivain e(o);
  EcrireComposant(e, Compo(Lampe, 0, 0, 1));
  Ecrire(Chemin("lampe.gct"), o);
  ASSERT_TRUE(OuvrirCircuit(Chemin("lampe.gct")));
  EXPECT_EQ(textes().find("?1"), std::string::npos) << textes();
  // Without this check a missing redraw would pass, since an empty trace does not contain "?1"
  // either.
  EXPECT_NE(textes().find(NomsElements[Lampe]), std::string::npos) << textes();
  // The canvas is a local of this test, so the globals are cleared before it goes out of scope.
  CanevasImage1 = nullptr;
  CanevasGraf = nullptr;
}

TEST_F(Gct, NouveauRepartDeZeroSansQuestion) {
  PoserCircuit({Compo(Lampe, 1, 1), Compo(Lampe, 50, 1, 2)});
  Selection = 2;
  SelectionPrecedente = 1;
  ComposantTenu = 1;
  NomFichier = "/x/a.gct";
  Reglages = {3, 0, 50, 200};
  DecalageX = 5;
  // Odd sizes show the rounding: the last mouse position is reset to the middle of the window,
  // 1001 / 2 = 500 and 701 / 2 = 350.
  static_cast<FenetreMemoire*>(FenetreForm1)->L = 1001;
  static_cast<FenetreMemoire*>(FenetreForm1)->H = 701;
  form1::nouveauClick();
  EXPECT_EQ(NbComposants, 0);
  // New leaves the table with no entries at all, unlike opening an empty file, which leaves two.
  EXPECT_TRUE(Composants.empty());
  EXPECT_EQ(Selection, 0);
  EXPECT_EQ(SelectionPrecedente, 0);
  EXPECT_EQ(ComposantTenu, 0);
  EXPECT_EQ(NomFichier, "Nouveau");
  EXPECT_EQ(Application.Titre, "Nouveau");
  EXPECT_EQ(FenetreForm1->Legende(), "Nouveau");
  EXPECT_EQ(Reglages, (std::array<uint8_t, 4>{3, 1, 3, 4}));
  EXPECT_EQ(DecalageX, 0);
  EXPECT_EQ(DernierX, 500);
  EXPECT_EQ(DernierY, 350);
  EXPECT_EQ(static_cast<FenetreMemoire*>(FenetreForm1)->Repeints, 1);
  EXPECT_EQ(static_cast<FenetreMemoire*>(FenetreForm1)->Fond, CouleurFond);
}
