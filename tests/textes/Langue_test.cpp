/*
 * Tests the loading of the language files and the choice of a language when there is no window.
 * Small tables are written in which each text spells its own language and record, so an expected
 * value such as "L2R15" shows exactly which slot was read. ChargerLangue then fills an in-memory
 * window and the global Messages and NomsElements, which the tests compare with the values set
 * beforehand. The files are taken in a fixed order, langage.bls, ereur.bls, element.bls, and a
 * failure leaves in place what was loaded before it. Further tests read the built data folder,
 * Qt's texts and the environment variables.
 */
#include "textes/Langue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "circuit/Composant.h"
#include "commun/DossierEssai.h"
#include "platform/Application.h"
#include "platform/Erreurs.h"
#include "platform/TexteAnsi.h"

namespace {
// A table of n records; record r holds "L<l>R<r>" in language l (1..4).
std::vector<uint8_t> Table(size_t n) {
  std::vector<uint8_t> o;
  Ecrivain e(o);
  // The language loop is the inner one, so the four slots of a record lie side by side in the
  // file.
  for (size_t r = 0; r < n; ++r)
    for (int l = 1; l <= 4; ++l)
      EcrireChaineCourte(e, "L" + std::to_string(l) + "R" + std::to_string(r), TailleSlotLangue);
  return o;
}

// Each property starts with a different text, so a test sees both that the right one was replaced
// and that its neighbours were left alone.
FenetreMemoire AvecControles(std::vector<int32_t> tags, int32_t tagFenetre) {
  FenetreMemoire f;
  f.TagFenetre = tagFenetre;
  f.Texte = "conçue";
  for (int32_t t : tags) f.Controles.push_back({t, "menu", "bulle", "legende"});
  return f;
}

// Messages and NomsElements are globals, so "avant" marks the entries a load did not touch. The
// tests expecting "L1..." pass Reglages[0] without setting it, and so rely on the base SetUp
// leaving language 1 there.
class Tables : public DossierEssai {
 protected:
  void SetUp() override {
    DossierEssai::SetUp();
    Ecrire("langage.bls", Table(108));
    Ecrire("ereur.bls", Table(30));
    Ecrire("element.bls", Table(20));
    Messages.fill("avant");
    NomsElements.fill("avant");
  }
};
}  // namespace

TEST_F(Tables, UnRecordFaitMainLuChampParChamp) {
  // Record 15, language 2: length byte at offset 81, text from 82; filler bytes after the text
  // must not be read, and the other slots are not consulted.
  std::vector<uint8_t> o(size_t(16) * TailleRecordLangue, 0xEE);
  uint8_t* r15 = o.data() + 15 * TailleRecordLangue;
  r15[0] = 80;  // slot 1: full, never read with language 2
  r15[81] = 4;
  r15[82] = 'G';
  // 0xE9 and 0x80 are é and € in Windows-1252, while the expected caption is UTF-8. 0x80 matters
  // because in Latin-1 it would be a control character, not the euro sign.
  r15[83] = 0xE9;
  r15[84] = 'r';
  r15[85] = 0x80;
  r15[162] = 0xFF;  // slot 3: a length outside the format, never read with language 2
  // Records 0 to 14 keep 0xEE, or 238, as their length byte, which is over the limit of 80: only
  // the record a tag asks for may be decoded.
  Ecrire("langage.bls", o);
  Reglages[0] = 2;
  auto f = AvecControles({16}, 0);
  ASSERT_TRUE(ChargerLangue(f, Reglages[0]));
  EXPECT_EQ(f.Controles[0].LegendeMenu, "G\u00E9r\u20AC");
}

TEST_F(Tables, LesTagsChoisissentRecordEtPropriete) {
  // The range of the tag gives the property, and its offset the record, counted from 0: 16 - 1 =
  // 15 for the menu caption, 516 - 501 = 15 for the hint, 1017 - 1001 = 16 and 2033 - 2001 = 32
  // for the caption, 3014 - 3001 = 13 for the window's title. 0 and 3000 select nothing.
  auto f = AvecControles({16, 516, 1017, 2033, 0, 3000}, 3014);
  ASSERT_TRUE(ChargerLangue(f, Reglages[0]));
  const auto& c = f.Controles;
  EXPECT_EQ(c[0].LegendeMenu, "L1R15");
  EXPECT_EQ(c[1].Bulle, "L1R15");
  EXPECT_EQ(c[2].Legende, "L1R16");
  EXPECT_EQ(c[3].Legende, "L1R32");
  for (int i : {4, 5}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c[size_t(i)].LegendeMenu, "menu");
    EXPECT_EQ(c[size_t(i)].Bulle, "bulle");
    EXPECT_EQ(c[size_t(i)].Legende, "legende");
  }
  EXPECT_EQ(c[0].Bulle, "bulle");  // only the property of the range is set
  EXPECT_EQ(f.Texte, "L1R13");
}

TEST_F(Tables, LaLegendeDeLaFenetreDepuisLeTag3002) {
  struct Cas {
    int32_t tag;
    const char* attendue;
  };
  // 3001 is the edge: the subtraction would give record 0, yet the title stays as designed. The
  // first tag that counts is 3002, for record 1.
  const Cas cas[] = {
      {3014, "L1R13"}, {3016, "L1R15"}, {3002, "L1R1"}, {3001, "conçue"}, {0, "conçue"}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.tag);
    auto f = AvecControles({}, k.tag);
    ASSERT_TRUE(ChargerLangue(f, Reglages[0]));
    EXPECT_EQ(f.Texte, k.attendue);
  }
}

TEST_F(Tables, ChaqueLangueLitSaCase) {
  for (uint8_t l : {1, 2, 3, 4}) {
    SCOPED_TRACE(int(l));
    Reglages[0] = l;
    // Tag 2 reads record 1 and tag 3025 record 24. The tables count from 1 and the records from 0,
    // hence Messages[24] from record 23 and NomsElements[20] from record 19.
    auto f = AvecControles({2}, 3025);
    ASSERT_TRUE(ChargerLangue(f, Reglages[0]));
    std::string L = "L" + std::to_string(l);
    EXPECT_EQ(f.Controles[0].LegendeMenu, L + "R1");
    EXPECT_EQ(f.Texte, L + "R24");
    EXPECT_EQ(Messages[24], L + "R23");
    EXPECT_EQ(NomsElements[20], L + "R19");
  }
}

TEST_F(Tables, LangageAbsentNeChangeRien) {
  std::filesystem::remove(racine / "data" / "langage.bls");
  // A load that fails on its first file must not announce a new language, so the handler itself
  // fails the test.
  Application.SurLangue = [](int) { ADD_FAILURE() << "Qt's texts changed"; };
  auto f = AvecControles({2, 516}, 3014);
  EXPECT_FALSE(ChargerLangue(f, Reglages[0]));
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"Fichier Langage Introuvable "});
  EXPECT_EQ(f.Controles[0].LegendeMenu, "menu");
  EXPECT_EQ(f.Controles[1].Bulle, "bulle");
  EXPECT_EQ(f.Texte, "conçue");
  // ereur.bls and element.bls are still present here: without langage.bls the load stops before
  // reaching them.
  EXPECT_EQ(Messages[1], "avant");
  EXPECT_EQ(NomsElements[1], "avant");
}

TEST_F(Tables, EreurAbsentLesTextesChangentLesTablesRestent) {
  std::filesystem::remove(racine / "data" / "ereur.bls");
  auto f = AvecControles({2}, 3014);
  EXPECT_FALSE(ChargerLangue(f, Reglages[0]));
  EXPECT_EQ(Script().Textes("Message"),
            std::vector<std::string>{"Fichier Langage EREURE Introuvable "});
  EXPECT_EQ(f.Controles[0].LegendeMenu, "L1R1");
  EXPECT_EQ(f.Texte, "L1R13");
  EXPECT_EQ(Messages[1], "avant");
  // element.bls exists, but the missing ereur.bls ends the load before the names are read.
  EXPECT_EQ(NomsElements[1], "avant");
}

TEST_F(Tables, ElementAbsentLesMessagesSontCharges) {
  std::filesystem::remove(racine / "data" / "element.bls");
  auto f = AvecControles({}, 0);
  EXPECT_FALSE(ChargerLangue(f, Reglages[0]));
  // A missing element.bls shows the same box as a missing ereur.bls; only the filled Messages tell
  // the two cases apart.
  EXPECT_EQ(Script().Textes("Message"),
            std::vector<std::string>{"Fichier Langage EREURE Introuvable "});
  EXPECT_EQ(Messages[30], "L1R29");
  EXPECT_EQ(NomsElements[1], "avant");
}

TEST_F(Tables, LesTablesPrennentCeQueLeFichierA) {
  struct Cas {
    size_t messages, elements;
  };
  // 12 records fill 1..12 only; records beyond the tables (40 and 20 entries) are left.
  const Cas cas[] = {{12, 20}, {30, 5}, {45, 25}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.messages);
    // Refilled for each case, since the globals keep the previous one: after 20 elements, a file
    // of 5 would otherwise leave "L1R5" in entry 6.
    Messages.fill("avant");
    NomsElements.fill("avant");
    Ecrire("ereur.bls", Table(k.messages));
    Ecrire("element.bls", Table(k.elements));
    auto f = AvecControles({}, 0);
    ASSERT_TRUE(ChargerLangue(f, Reglages[0]));
    for (size_t n = 1; n <= size_t(NbMessages); ++n)
      EXPECT_EQ(Messages[n], n <= k.messages ? "L1R" + std::to_string(n - 1) : "avant") << n;
    for (size_t n = 1; n <= 20; ++n)
      EXPECT_EQ(NomsElements[n], n <= k.elements ? "L1R" + std::to_string(n - 1) : "avant") << n;
  }
}

// A missing file gives a box and false, but a file that is present and cannot be read properly
// throws ErreurES, naming the file and the record counted from 0. A short table of whole records
// is accepted, an empty one is not.
TEST_F(Tables, LesLecturesQuiEchouentSontDesErreursES) {
  struct Cas {
    const char* nom;
    const char* fichier;
    std::vector<uint8_t> contenu;
    std::vector<int32_t> tags;
    const char* dansLeTexte;
  };
  auto tronque = Table(3);
  // A record is four slots of 81 bytes, 324 in all, so cutting 100 bytes leaves records 0 and 1
  // whole and 224 bytes of record 2.
  tronque.resize(tronque.size() - 100);
  auto tropLong = Table(20);
  // The first byte of record 15 is the length of its language 1 text; 81 is one more than a slot
  // can hold.
  tropLong[15 * TailleRecordLangue] = 81;
  const Cas cas[] = {
      {"Tag past the end", "langage.bls", Table(10), {2, 16}, "langage.bls, record 15"},
      {"empty ereur", "ereur.bls", {}, {}, "ereur.bls, record 0"},
      {"empty element", "element.bls", {}, {}, "element.bls, record 0"},
      {"partial last record", "ereur.bls", tronque, {}, "ereur.bls, record 2"},
      {"length byte over 80", "langage.bls", tropLong, {16}, "langage.bls, record 15"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // All three files are written again each time, so that the damage of the previous case does
    // not carry over.
    Ecrire("langage.bls", Table(108));
    Ecrire("ereur.bls", Table(30));
    Ecrire("element.bls", Table(20));
    Ecrire(k.fichier, k.contenu);
    auto f = AvecControles(k.tags, 0);
    try {
      ChargerLangue(f, Reglages[0]);
      ADD_FAILURE() << "no error";
    } catch (const ErreurES& e) {
      EXPECT_NE(std::string(e.what()).find(k.dansLeTexte), std::string::npos) << e.what();
    }
  }
  // What was read before the failure stays: the two whole records of the truncated file.
  EXPECT_EQ(Messages[1], "L1R0");
  EXPECT_EQ(Messages[2], "L1R1");
}

TEST_F(Grafsim, LesTablesConstruitesServentLesFenetres) {
  // The data folder of the build, as the program reads it.
  FenetreMemoire form1;
  form1.TagFenetre = 3014;
  for (int32_t t : {1, 2, 516, 1017, 2033, 601, 608}) form1.Controles.push_back({t, "", "", ""});
  ASSERT_TRUE(ChargerLangue(form1, Reglages[0]));
  EXPECT_EQ(form1.Texte, "SIMULATION");
  EXPECT_EQ(form1.Controles[0].LegendeMenu, "Fichier");
  EXPECT_EQ(form1.Controles[2].Bulle, "GRAFCET");
  EXPECT_EQ(NomsElements[1], "Verin");
  EXPECT_EQ(NomsElements[10], "Tapis");
  EXPECT_EQ(NomsElements[20], "Nouveau");
  EXPECT_EQ(Formater(Messages[24], "tp1.gct").find("%s"), std::string::npos);
  EXPECT_NE(Formater(Messages[24], "tp1.gct").find("tp1.gct"), std::string::npos);

  // Every record the windows use, and every message with a use, has a text in languages 1..3.
  std::vector<int32_t> utilises = {0,  1,  2,  3,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                   16, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33,
                                   35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};
  for (int32_t r = 100; r <= 107; ++r) utilises.push_back(r);
  utilises.push_back(122);
  for (uint8_t l : {1, 2, 3}) {
    SCOPED_TRACE(int(l));
    Reglages[0] = l;
    FenetreMemoire f;
    // The list holds record numbers; adding 1 gives the menu tag that reads each one.
    for (int32_t r : utilises) f.Controles.push_back({r + 1, "", "", ""});
    ASSERT_TRUE(ChargerLangue(f, Reglages[0]));
    for (size_t i = 0; i < f.Controles.size(); ++i)
      EXPECT_FALSE(f.Controles[i].LegendeMenu.empty()) << "record " << utilises[i];
    for (int n = 2; n <= 38; ++n) {
      // Messages 6 and 30 may be empty in the shipped files.
      if (n != 6 && n != 30) {
        EXPECT_FALSE(Messages[size_t(n)].empty()) << "message " << n;
      }
    }
    // These messages receive an argument through Formater, so a translation that lost its %s would
    // drop it.
    for (int n : {24, 32, 33}) {
      EXPECT_NE(Messages[size_t(n)].find("%s"), std::string::npos) << "message " << n;
    }
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(NomsElements[size_t(n)].empty()) << n;
  }
}

TEST_F(Grafsim, LaLangueVautPourLesTextesDeQtEtLErreurDeConversion) {
  std::vector<int> langues;
  Application.SurLangue = [&](int l) { langues.push_back(l); };
  const char* const attendus[] = {"", "'abc' n'est pas un nombre entier valide",
                                  "'abc' is not a valid integer value",
                                  "'abc' no es un n\u00FAmero entero v\u00E1lido"};
  // The language is passed directly, without going through Reglages[0]. Entry 0 of the expected
  // texts is a filler, as languages count from 1.
  for (uint8_t l : {3, 1, 2}) {
    SCOPED_TRACE(int(l));
    FenetreMemoire f;
    ASSERT_TRUE(ChargerLangue(f, l));
    try {
      LireEntier("abc");
      ADD_FAILURE() << "no conversion error";
    } catch (const ErreurConversion& e) {
      EXPECT_EQ(std::string(e.what()), attendus[l]);
    }
    // The box of a failed read or write, too.
    const char* const boites[] = {"", "Erreur d'entr\u00E9e-sortie : %s", "Input/output error: %s",
                                  "Error de entrada/salida: %s"};
    EXPECT_EQ(FormatErreurES, boites[l]);
  }
  EXPECT_EQ(langues, (std::vector<int>{3, 1, 2}));
}

// The language of a program without windows: the option, else the environment as the C library
// reads it for messages, else French.
TEST(LangueSansFenetre, OptionPuisEnvironnement) {
  struct Cas {
    const char* nom;
    std::optional<std::string> option;
    std::map<std::string, std::string> variables;
    uint8_t attendue;
  };
  // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty variable is passed over, but
  // one set to an unknown language ends the search in French: LC_ALL=de_DE with LANG=en gives 1.
  // LANGUAGE is a list: "de:es:en" gives 3 by its first known entry, and "de:it", with none, lets
  // LANG decide. An invalid option such as "4" falls back to the environment.
  const Cas cas[] = {
      {"rien", std::nullopt, {}, 1},
      {"C", std::nullopt, {{"LANG", "C.UTF-8"}}, 1},
      {"LANG anglais", std::nullopt, {{"LANG", "en_GB.UTF-8"}}, 2},
      {"fr canadien", std::nullopt, {{"LANG", "fr_CA.UTF-8@euro"}}, 1},
      {"LC_MESSAGES avant LANG", std::nullopt, {{"LC_MESSAGES", "es"}, {"LANG", "en_US"}}, 3},
      {"LC_ALL avant tout", std::nullopt, {{"LC_ALL", "en_US"}, {"LC_MESSAGES", "es_ES"}}, 2},
      {"LC_ALL vide ne compte pas", std::nullopt, {{"LC_ALL", ""}, {"LANG", "es_ES"}}, 3},
      {"une langue que nous n'avons pas", std::nullopt, {{"LC_ALL", "de_DE"}, {"LANG", "en"}}, 1},
      {"LANGUAGE, sa premiere connue", std::nullopt, {{"LANGUAGE", "de:es:en"}, {"LANG", "en"}}, 3},
      {"LANGUAGE sans langue connue", std::nullopt, {{"LANGUAGE", "de:it"}, {"LANG", "en"}}, 2},
      {"l'option", std::string("3"), {{"LANGUAGE", "en"}}, 3},
      {"une option fausse", std::string("4"), {{"LANG", "en"}}, 2},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    EXPECT_EQ(LangueSansFenetre(k.option,
                                [&](const char* v) -> const char* {
                                  // Stands in for getenv: null for an unset variable, which
                                  // differs from one set to an empty text. The pointer stays valid
                                  // during the call because the map belongs to the case.
                                  auto i = k.variables.find(v);
                                  return i == k.variables.end() ? nullptr : i->second.c_str();
                                }),
              k.attendue);
  }
}
