#include "render/SourceElements.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "commun/Outil.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "render/AideRendu.h"

namespace {
const char* const SourceDeux =
    "# two elements\n"
    "element Lampe témoin\n"
    "comportement 3\n"
    "dessin 1\n"
    "  ellipse 0 0 20 20 plein\n"
    "  ligne 10 20 -5 +8\n"
    "dessin 2\n"
    "  arrondi 0 0 20 20\n"
    "fin\n"
    "\n"
    "element Butée\r\n"
    "dessin 2\n"
    "rectangle -1 2 3 4 plein\n"
    "fin\n";

std::vector<TElementPerso> LireBibliotheque(const std::string& chemin) {
  std::vector<TElementPerso> r;
  const auto octets = EssayerLireFichier(chemin, BorneSortieEssai);
  if (!octets) return r;
  const auto d = Decouper(octets->size(), TailleElementPerso);
  EXPECT_FALSE(d.Partiel);
  for (size_t i = 0; i < d.Entiers; ++i) {
    Lecteur l(std::span<const uint8_t>(octets->data() + i * TailleElementPerso, TailleElementPerso),
              chemin);
    r.push_back(LireElementPerso(l));
  }
  return r;
}

// The standard output and exit status of a command.
std::pair<std::string, int> Executer(const std::string& commande) {
  std::string sortie;
  FILE* f = popen(commande.c_str(), "r");
  if (!f) return {"", -1};
  std::array<char, 4096> tampon;
  while (size_t n = fread(tampon.data(), 1, tampon.size(), f)) sortie.append(tampon.data(), n);
  return {sortie, pclose(f)};
}
}  // namespace

TEST(SourceElements, CompileLesChamps) {
  const auto e = CompilerElements(SourceDeux, "deux.txt");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].Nom, "Lampe témoin");
  EXPECT_EQ(e[0].Comportement, 3);
  EXPECT_EQ(e[0].NbFormes1, 2);
  EXPECT_EQ(e[0].NbFormes2, 1);
  EXPECT_EQ(e[0].Formes[1][0], Forme(3, 0, 0, 20, 20, 1));
  EXPECT_EQ(e[0].Formes[2][0], Forme(1, 10, 20, -5, 8, 0));
  EXPECT_EQ(e[0].Formes[1][1], Forme(4, 0, 0, 20, 20, 0));
  EXPECT_EQ(e[1].Nom, "Butée");
  EXPECT_EQ(e[1].Comportement, 0) << "no behaviour unless given";
  EXPECT_EQ(e[1].NbFormes1, 0);
  EXPECT_EQ(e[1].Formes[1][1], Forme(2, -1, 2, 3, 4, 1));

  // Written in the creator's format, read back and listed, it compiles to the same bytes.
  const auto octets = OctetsBibliotheque(e);
  ASSERT_EQ(octets.size(), 2 * TailleElementPerso);
  EXPECT_EQ(octets[0], 12) << "the name in Windows-1252: é is one byte";
  EXPECT_EQ(octets[8], 0xE9);
  std::vector<TElementPerso> relus;
  for (size_t i = 0; i < 2; ++i) {
    Lecteur l(std::span<const uint8_t>(octets.data() + i * TailleElementPerso, TailleElementPerso),
              "deux");
    relus.push_back(LireElementPerso(l));
  }
  EXPECT_EQ(OctetsBibliotheque(CompilerElements(ListerElements(relus), "liste")), octets);
}

namespace {
// The records read back from bytes, as the program reads them.
std::vector<TElementPerso> Lire(const std::vector<uint8_t>& octets) {
  std::vector<TElementPerso> r;
  for (size_t i = 0; i + TailleElementPerso <= octets.size(); i += TailleElementPerso) {
    Lecteur l(std::span<const uint8_t>(octets.data() + i, TailleElementPerso), "essai");
    r.push_back(LireElementPerso(l));
  }
  return r;
}

std::vector<uint8_t> Hasard(uint32_t graine) {
  std::vector<uint8_t> b(TailleElementPerso);
  for (auto& o : b) {
    graine = graine * 1664525u + 1013904223u;
    o = uint8_t(graine >> 24);
  }
  return b;
}
}  // namespace

// Any library the program loads (1 to 255 whole records, whatever their bytes) lists as a source
// that compiles back to the same bytes, the bytes the program does not read included.
TEST(SourceElements, ListeRecompileLesMemesOctets) {
  const auto ordinaire = OctetsBibliotheque(CompilerElements(SourceDeux, "deux"));
  std::vector<uint8_t> premier(ordinaire.begin(), ordinaire.begin() + TailleElementPerso);

  auto etranger = premier;  // another creator's bytes in every field the program does not read
  etranger[23] = 0xA5;
  for (size_t p : {985u, 986u, 987u}) etranger[p] = uint8_t(p);
  for (size_t j = 0; j < 40; ++j)
    for (size_t p : {9u, 10u, 11u, 21u, 22u, 23u}) etranger[24 + 24 * j + p] = uint8_t(j + p + 1);
  for (size_t p = 13; p <= 20; ++p) etranger[p] = 'z';  // past the name's 12 bytes
  etranger[24 + 48 * 5] = 2;                            // a shape in a slot past the counts

  auto compte = premier;  // counts and name length above 20, unknown kinds, odd filled flags
  compte[0] = 200;
  compte[21] = 21;
  compte[22] = 255;
  compte[24] = 9;
  compte[24 + 24] = 0;
  compte[24 + 48 + 20] = 7;

  auto nomsFaux = premier;  // names the "element" line cannot carry
  const uint8_t nom[] = {5, ' ', '\n', 0x81, '#', ' '};
  std::copy(std::begin(nom), std::end(nom), nomsFaux.begin());
  auto vide = std::vector<uint8_t>(TailleElementPerso, 0);
  auto plein = std::vector<uint8_t>(TailleElementPerso, 0xFF);

  struct Cas {
    const char* nom;
    std::vector<uint8_t> octets;
  } cas[] = {
      {"two ordinary elements", ordinaire},
      {"foreign bytes in every unread field", etranger},
      {"counts and name length above 20, unknown kinds", compte},
      {"a name of blanks, a newline and an undefined byte", nomsFaux},
      {"all zero: an empty name, no shapes", vide},
      {"all 0xFF", plein},
      {"random records",
       [] {
         std::vector<uint8_t> b;
         for (uint32_t g = 1; g <= 40; ++g) {
           const auto r = Hasard(g);
           b.insert(b.end(), r.begin(), r.end());
         }
         return b;
       }()},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    const std::string liste = ListerElements(Lire(k.octets));
    try {
      EXPECT_EQ(OctetsBibliotheque(CompilerElements(liste, "liste")), k.octets) << liste;
    } catch (const ErreurSource& e) {
      ADD_FAILURE() << e.what() << "\n" << liste;
    }
  }
  // Only what needs it is written as bytes: an ordinary library lists as plain lines.
  EXPECT_EQ(ListerElements(Lire(ordinaire)).find("octets"), std::string::npos);
  const std::string liste = ListerElements(Lire(compte));
  EXPECT_NE(liste.find("  forme 9 "), std::string::npos) << liste;
  EXPECT_NE(liste.find("# name length 200 in the file, read as 20"), std::string::npos);
}

TEST(SourceElements, FormeEtOctets) {
  const auto e = CompilerElements(
      "element A\ndessin 2\nforme 0 1 2 3 4 plein\nforme 200 -1 -2 -3 -4\n"
      "octets 23 ff\noctets 985 0102\noctets 1 42\nfin\n",
      "f.txt");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].NbFormes2, 2);
  EXPECT_EQ(e[0].Formes[1][1], Forme(0, 1, 2, 3, 4, 1));
  EXPECT_EQ(e[0].Formes[2][1], Forme(200, -1, -2, -3, -4));
  EXPECT_EQ(e[0].Nom, "B") << "the bytes go over what the lines wrote";
  const auto b = OctetsBibliotheque(e);
  EXPECT_EQ(b[23], 0xFF);
  EXPECT_EQ(b[985], 1);
  EXPECT_EQ(b[986], 2);

  struct Refus {
    const char* source;
    const char* attendu;
  } refus[] = {
      {"element A\noctets 988 00\n", "f.txt:2: the offset must lie between 0 and 987"},
      {"element A\noctets 987 0000\n", "f.txt:2: the bytes run past the 988 bytes"},
      {"element A\noctets 0 abc\n", "f.txt:2: an odd number of hexadecimal digits"},
      {"element A\noctets 0 zz\n", "f.txt:2: 'zz' is not hexadecimal digits"},
      {"element A\noctets 0\n", "f.txt:2: 'octets' takes an offset"},
      {"element A\ndessin 1\nforme 256 0 0 1 1\n", "f.txt:3: the kind must lie between 0"},
      {"element A\ndessin 1\nforme 5 0 0 1\n", "f.txt:3: 'forme' takes KIND DX DY"},
      {"element A\ndessin 1\nforme 1 0 0 1 1 plein\n", "f.txt:3: a line cannot be filled"},
  };
  for (const auto& k : refus) {
    SCOPED_TRACE(k.attendu);
    try {
      CompilerElements(k.source, "f.txt");
      ADD_FAILURE() << "accepted";
    } catch (const ErreurSource& x) {
      EXPECT_EQ(std::string(x.what()).rfind(k.attendu, 0), 0u) << x.what();
    }
  }
}

TEST(SourceElements, RefusNommantFichierEtLigne) {
  std::string vingtEtUne;
  for (int i = 0; i < 21; ++i) vingtEtUne += "ligne 0 0 1 1\n";
  std::string trop;
  for (int i = 0; i < 256; ++i) trop += "element E" + std::to_string(i) + "\nfin\n";
  struct Cas {
    std::string source, attendu;
  } cas[] = {
      {"element A\ndessin 1\ncercle 0 0 1 1\nfin\n", "f.txt:3: unknown word 'cercle'"},
      {"element A\nligne 0 0 1 1\nfin\n", "f.txt:2: a shape before 'dessin 1' or 'dessin 2'"},
      {"element A\ndessin 1\n" + vingtEtUne + "fin\n", "f.txt:23: a drawing holds at most 20"},
      {"element un nom de plus de vingt\n",
       "f.txt:1: the name 'un nom de plus de vingt' is longer"},
      {"element \xE2\x86\x92\n", "f.txt:1: the name '\xE2\x86\x92' has a character outside"},
      {"element\n", "f.txt:1: 'element' needs a name"},
      {"# c\nelement A\ndessin 1\n", "f.txt:4: the element of line 2 has no 'fin'"},
      {"element A\nelement B\n", "f.txt:2: 'element' before the 'fin' of the element of line 1"},
      {"dessin 1\n", "f.txt:1: 'dessin' outside an element"},
      {"element A\ndessin 3\n", "f.txt:2: 'dessin' takes 1 or 2"},
      {"element A\ndessin 1\ndessin 1\n", "f.txt:3: drawing 1 is given twice"},
      {"element A\ndessin 1\nrectangle 0 0 x 1\n", "f.txt:3: LARGEUR 'x' is not a whole number"},
      {"element A\ndessin 1\nrectangle 0 0 1 99999999999\n", "f.txt:3: HAUTEUR '99999999999'"},
      {"element A\ndessin 1\nrectangle 0 0 1\n", "f.txt:3: 'rectangle' takes DX DY LARGEUR"},
      {"element A\ndessin 1\nrectangle 0 0 1 1 vide\n", "f.txt:3: 'rectangle' takes DX DY"},
      {"element A\ndessin 1\nligne 0 0 1 1 plein\n", "f.txt:3: a line cannot be filled"},
      {"element A\ncomportement 256\n", "f.txt:2: the behaviour must lie between 0 and 255"},
      {"element A\ncomportement\n", "f.txt:2: 'comportement' takes one number"},
      {"element A\nfin de tout\n", "f.txt:2: 'fin' takes nothing after it"},
      {trop, "f.txt:511: a library holds at most 255 elements"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.attendu);
    try {
      CompilerElements(k.source, "f.txt");
      ADD_FAILURE() << "accepted";
    } catch (const ErreurSource& e) {
      EXPECT_EQ(std::string(e.what()).rfind(k.attendu, 0), 0u) << e.what();
    }
  }
}

// The library that ships with the program: built from data/elements.txt at build time.
TEST(SourceElements, BibliothequeFournie) {
  const std::string chemin = std::string(GRAFSIM_DONNEES) + "/1.lna";
  const auto e = LireBibliotheque(chemin);
  ASSERT_GE(e.size(), 6u);
  std::set<int> comportements;
  std::set<std::pair<int, int>> sortes;  // kind, filled
  std::set<std::string> noms;
  for (const auto& d : e) {
    SCOPED_TRACE(d.Nom);
    noms.insert(d.Nom);
    comportements.insert(d.Comportement);
    EXPECT_LE(d.NbFormes1, 20);
    EXPECT_LE(d.NbFormes2, 20);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= (k == 1 ? d.NbFormes1 : d.NbFormes2); ++j) {
        const TForme& f = d.Formes[size_t(j)][size_t(k - 1)];
        sortes.insert({f.Sorte, f.Plein != 0});
        // Within the area an element clears when it is redrawn.
        for (int64_t v :
             {int64_t(f.DX), int64_t(f.DY), int64_t(f.DX) + f.Largeur, int64_t(f.DY) + f.Hauteur}) {
          EXPECT_GE(v, 0);
          EXPECT_LE(v, 255);
        }
      }
  }
  EXPECT_EQ(noms.size(), e.size()) << "names tell the elements apart in the dialog";
  for (int c : {1, 2, 3}) EXPECT_TRUE(comportements.count(c)) << "behaviour " << c;
  for (auto s : std::set<std::pair<int, int>>{
           {1, false}, {2, false}, {2, true}, {3, false}, {3, true}, {4, false}, {4, true}})
    EXPECT_TRUE(sortes.count(s)) << "kind " << s.first << (s.second ? " filled" : "");

  // The tool lists it back as a source of the same elements.
  const auto [liste, statut] =
      Executer(std::string(GRAFSIM_BIN) + "/grafsim-elements --list '" + chemin + "'");
  EXPECT_EQ(statut, 0);
  EXPECT_EQ(liste, ListerElements(e));
  EXPECT_EQ(OctetsBibliotheque(CompilerElements(liste, "liste")),
            *EssayerLireFichier(chemin, BorneSortieEssai));
  EXPECT_EQ(liste.find("octets"), std::string::npos) << "the shipped library has no foreign bytes";
}

TEST(SourceElements, OutilRefuseUneSourceFausse) {
  const auto dossier =
      std::filesystem::temp_directory_path() / ("grafsim-rendu-outil-" + std::to_string(getpid()));
  std::filesystem::create_directories(dossier);
  const auto source = (dossier / "faux.txt").string();
  const auto sortie = (dossier / "faux.lna").string();
  std::filesystem::remove(sortie);
  std::ofstream(source) << "element A\ndessin 1\ntriangle 0 0 1 1\nfin\n";
  const auto [texte, statut] = Executer(std::string(GRAFSIM_BIN) + "/grafsim-elements '" + source +
                                        "' '" + sortie + "' 2>&1");
  EXPECT_NE(statut, 0);
  EXPECT_NE(texte.find(source + ":3: unknown word 'triangle'"), std::string::npos) << texte;
  EXPECT_FALSE(std::filesystem::exists(sortie)) << "nothing written";

  // A listed library with a partial last record lists the whole ones and says so.
  auto octets = OctetsBibliotheque(CompilerElements(SourceDeux, "deux"));
  octets.resize(octets.size() - 10);
  EcrireFichier(sortie, octets);
  const auto [liste, statutListe] =
      Executer(std::string(GRAFSIM_BIN) + "/grafsim-elements --list '" + sortie + "' 2>&1");
  EXPECT_NE(statutListe, 0);
  EXPECT_NE(liste.find("element Lampe témoin"), std::string::npos);
  EXPECT_NE(liste.find("partial record"), std::string::npos) << liste;

  // A library of 256 records: the 255 the program reads are listed, and the tool says so.
  std::vector<uint8_t> grande;
  for (uint32_t g = 0; g < 256; ++g) {
    const auto r = Hasard(g + 100);
    grande.insert(grande.end(), r.begin(), r.end());
  }
  EcrireFichier(sortie, grande);
  const auto [longue, statutLongue] =
      Executer(std::string(GRAFSIM_BIN) + "/grafsim-elements --list '" + sortie + "'");
  EXPECT_NE(statutLongue, 0);
  grande.resize(255 * TailleElementPerso);
  EXPECT_EQ(OctetsBibliotheque(CompilerElements(longue, "longue")), grande);
  std::filesystem::remove_all(dossier);
}
