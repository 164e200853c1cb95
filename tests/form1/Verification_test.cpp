// The check of an exercise, without its window: the copies it saves and what it reads from the
// runner's output.
#include "form1/Verification.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "commun/Fixture.h"
#include "commun/Outil.h"
#include "form1/Fichiers.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "platform/CanevasTrace.h"
#include "platform/FichierType.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

namespace {

// Checks the two halves of an exercise's check without starting the runner. PreparerVerification
// takes the open circuit and chart with an exercise file and fills a TVerification;
// ConclureVerification takes that same object with an exit code and hand-written outputs and gives
// a TBilan. Preparation works from the program's globals, so the circuit and the chart must be
// opened first. The remaining tests cover the progress reading and the wording of expectations in
// each language.
const std::string Fixtures = GRAFSIM_FIXTURES "/execution/";

// The canvases are trace objects owned by the fixture, so opening and drawing need no window.
// TearDown clears the global pointers to them before the members are destroyed.
class Verification_ : public Grafsim {
 protected:
  CanevasTrace circuit, graf;
  std::filesystem::path dossier;
  void SetUp() override {
    Grafsim::SetUp();
    CanevasForm1 = CanevasCourant = &circuit;
    CanevasImage1 = CanevasGraf = &graf;
    FenetreMemoire f;
    ASSERT_TRUE(ChargerLangue(f, 2));  // the English texts
    // The process number keeps test processes running side by side out of each other's folder; the
    // removal that follows clears what an earlier process with the same number may have left.
    dossier =
        std::filesystem::temp_directory_path() / ("grafsim-verif-" + std::to_string(getpid()));
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
  }
  void TearDown() override {
    std::filesystem::remove_all(dossier);
    CanevasForm1 = CanevasCourant = CanevasImage1 = CanevasGraf = nullptr;
    Grafsim::TearDown();
  }
  // Binary mode keeps each "\n" as one byte. The temporary stream closes at the end of its
  // statement, so the file is complete when its path is returned.
  std::string Ecrire(const std::string& nom, const std::string& texte) {
    std::ofstream(dossier / nom, std::ios::binary) << texte;
    return (dossier / nom).string();
  }
};

}  // namespace

// The copies are the bytes a save would write; the user's files, names and flags stay as they
// were. A refused exercise says where, and nothing is saved.
TEST_F(Verification_, CopiesSansToucherAuTravail) {
  ASSERT_TRUE(OuvrirCircuit(Fixtures + "bouton.gct"));
  ASSERT_TRUE(OuvrirGrafDepuis(Fixtures + "bouton.g7"));
  // With this change the circuit in memory differs from the file on disk, so the comparison with
  // EncoderCircuit() shows that the copy comes from memory.
  Composants[2].X = 321;  // an unsaved change
  CircuitModifie = true;
  const std::string nomGraf = NomDuGraf();
  const std::string ex = Ecrire("ex.txt", "ticks 40\nexpect step 1 active at 0\n");
  TVerification v;
  std::string message;
  ASSERT_TRUE(PreparerVerification(ex, dossier.string(), v, message)) << message;
  EXPECT_EQ(*EssayerLireFichier(v.Circuit, BorneSortieEssai), EncoderCircuit());
  EXPECT_EQ(*EssayerLireFichier(v.Graf, BorneSortieEssai), OctetsGraf());
  EXPECT_EQ(NomFichier, Fixtures + "bouton.gct");
  EXPECT_EQ(NomDuGraf(), nomGraf);
  EXPECT_TRUE(CircuitModifie);
  EXPECT_EQ(v.Ticks, 40);
  EXPECT_EQ(v.NomsComposants.size(), 2u);
  // Components count from 1 but this vector from 0: entry 1 is component 2. Genres is laid out the
  // same way.
  EXPECT_EQ(v.NomsComposants[1].substr(0, 3), "C2 ");
  EXPECT_EQ(v.Genres, (std::vector<uint8_t>{BoutonPoussoir, Lampe}));
  const auto a = ArgumentsVerification(v);
  // The runner's last two arguments are the circuit, then the chart.
  EXPECT_EQ(a.back(), v.Graf);
  EXPECT_EQ(a[a.size() - 2], v.Circuit);

  // No chart: the execute command's message, before anything runs.
  NouveauGraf();
  TVerification sansGraf;
  EXPECT_FALSE(PreparerVerification(ex, dossier.string(), sansGraf, message));
  EXPECT_EQ(message, Messages[7]);

  // The first preparation left this copy in the same folder. Removing it lets the last check prove
  // that the refused exercise wrote no new one.
  std::filesystem::remove(v.Circuit);
  TVerification refusee;
  const std::string mauvais = Ecrire("mauvais.txt", "ticks 5\npress 0 at 1\n");
  EXPECT_FALSE(PreparerVerification(mauvais, dossier.string(), refusee, message));
  EXPECT_EQ(message.rfind("exercise refused: " + mauvais + ":2: ", 0), 0u) << message;
  EXPECT_TRUE(refusee.Exercice.empty());
  EXPECT_FALSE(std::filesystem::exists(v.Circuit));
}

// What the runner said, read back: each expectation with its tick (for a "by" that held, the
// first tick it held, read from the chronogram), the firings from the trace, the component rows
// named as the circuit was; and its refusals as the user reads them.
TEST_F(Verification_, SortieDuLanceurRelue) {
  TVerification v;
  std::string message;
  const std::string ex = Ecrire("ex.txt",
                                "ticks 6\n"
                                "expect step 2 active at 3\n"
                                "expect step 2 active by 6\n"
                                "expect component 2 etat 1 by 6\n"
                                "expect step 1 active at 2\n");
  ASSERT_TRUE(OuvrirCircuit(Fixtures + "bouton.gct"));
  ASSERT_TRUE(OuvrirGrafDepuis(Fixtures + "bouton.g7"));
  ASSERT_TRUE(PreparerVerification(ex, dossier.string(), v, message)) << message;
  // One row for each tick from 0 to 6: steps X1 and X2, then the states of components C1 and C2.
  // X2 is first 1 at tick 3 and C2 first 1 at tick 4, so the two "by 6" expectations must report 3
  // and 4, not 6.
  const std::string csv =
      "tick,ms,X1,X2,C1,C2\n0,0,1,0,2,2\n1,10,1,0,2,2\n2,20,1,0,1,2\n3,30,0,1,1,2\n"
      "4,40,0,1,1,1\n5,50,1,0,2,2\n6,60,1,0,2,2\n";
  // The trace shows a firing at ticks 3 and 5 only, which gives the Franchissements {3, 5}
  // expected below. The "component" line is no result and must not add a row.
  const std::string sortie =
      "tick 1 fired 0 active 1\ntick 2 fired 0 active 1\ntick 3 fired 1 active 2\n"
      "tick 4 fired 0 active 2\ntick 5 fired 1 active 1\ntick 6 fired 0 active 1\n"
      "component 1 genre 3 x 0 y 0 etat 2 param 0 numero 1\n"
      "expect step 2 active at 3 pass\n"
      "expect step 2 active by 6 pass\n"
      "expect component 2 etat 1 by 6 pass\n"
      "expect step 1 active at 2 fail at 2\n";
  // A failed expectation is a result, not an error: Erreur stays false and Echecs counts it.
  TBilan b = ConclureVerification(v, 0, sortie, "", csv);
  ASSERT_FALSE(b.Erreur) << b.Message;
  ASSERT_EQ(b.Lignes.size(), 4u);
  struct Attendu {
    const char* attente;
    const char* lue;
    bool reussie;
    int32_t tick;
    const char* texte;
  };
  const Attendu attendus[] = {
      {"step 2 active at 3", "step 2 active at tick 3", true, 3, "pass"},
      {"step 2 active by 6", "step 2 active by tick 6", true, 3, "pass"},
      {"component 2 etat 1 by 6", "component 2 in state 1 by tick 6", true, 4, "pass"},
      {"step 1 active at 2", "step 1 active at tick 2", false, 2, "fails at tick 2"}};
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(attendus[k].attente);
    EXPECT_EQ(b.Lignes[k].Attente, attendus[k].attente);
    EXPECT_EQ(b.Lignes[k].AttenteLue, attendus[k].lue);
    EXPECT_EQ(b.Lignes[k].Reussie, attendus[k].reussie);
    EXPECT_EQ(b.Lignes[k].Tick, attendus[k].tick);
    EXPECT_EQ(b.Lignes[k].Texte, attendus[k].texte);
  }
  EXPECT_EQ(b.Echecs, 1);
  ASSERT_TRUE(b.AvecChrono);
  EXPECT_EQ(b.Chrono.Franchissements, (std::vector<int32_t>{3, 5}));
  // The rows follow the columns of the chronogram, steps first: with two steps, rows 2 and 3 are
  // components 1 and 2.
  EXPECT_EQ(b.Chrono.Lignes[2].Nom, v.NomsComposants[0]);
  EXPECT_EQ(b.Chrono.Lignes[3].Genre, Lampe);

  // A chronogram that cannot be read leaves the results, without the chronogram.
  b = ConclureVerification(v, 0, sortie, "", "tick,ms\n");
  EXPECT_FALSE(b.Erreur);
  EXPECT_FALSE(b.AvecChrono);
  EXPECT_EQ(b.Lignes.size(), 4u);

  struct Cas {
    int code;
    const char* sortie;
    const char* erreurs;
    const char* message;
  };
  // The exit code picks the wording: 2 for a circuit that differs or an exercise refused, 1 for a
  // circuit or chart refused. Unrelated warnings ahead of the reason are skipped, and a "Message:"
  // line is preferred to the "cannot open" line after it. A code of 0 with one result line where
  // the exercise has four expectations counts as an unexpected end.
  const Cas cas[] = {
      {2, "", "grafsim-run: circuit differs at component 3\n",
       "the circuit differs from the exercise's at component 3"},
      {2, "", "grafsim-run: component 7 missing\n", "component 7 is missing from the circuit"},
      {2, "", "QStandardPaths: a warning\nx.txt:3: unknown word 'appuyer'\n",
       "exercise refused: x.txt:3: unknown word 'appuyer'"},
      {2, "", "QStandardPaths: a warning\ngrafsim-run: circuit differs at component 2\n",
       "the circuit differs from the exercise's at component 2"},
      {1, "", "Message: VERSION NON COMPATIBLE\ngrafsim-run: cannot open circuit c.gct\n",
       "circuit or GRAFCET refused: VERSION NON COMPATIBLE"},
      {1, "", "grafsim-run: cannot write x.csv\n",
       "circuit or GRAFCET refused: cannot write x.csv"},
      {0, "expect step 2 active at 3 pass\n", "", "the check ended unexpectedly (0)"},
      {139, "", "", "the check ended unexpectedly (139)"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.erreurs);
    // b still holds the previous outcome, so the empty Lignes checked below also shows that no
    // earlier result survives an error.
    b = ConclureVerification(v, k.code, k.sortie, k.erreurs, csv);
    EXPECT_TRUE(b.Erreur);
    EXPECT_EQ(b.Message, k.message);
    EXPECT_TRUE(b.Lignes.empty());
  }
}

// The progress reads whole lines only, from where it stopped.
TEST(Verification, TickAtteint) {
  // The first line takes 24 bytes with its newline. "tick 2 fi" has none yet, so depuis stops at
  // 24 and the rest waits for the next call.
  std::string sortie = "tick 1 fired 0 active 1\ntick 2 fi";
  size_t depuis = 0;
  EXPECT_EQ(TickAtteint(sortie, depuis, 0), 1);
  EXPECT_EQ(depuis, 24u);
  sortie += "red 1 active 2\ncomponent 1 genre 3\ntick 3 fired 0 active 2\n";
  // The added text completes tick 2 and brings tick 3; the "component" line is passed over but
  // still consumed.
  EXPECT_EQ(TickAtteint(sortie, depuis, 1), 3);
  EXPECT_EQ(depuis, sortie.size());
  // With nothing new to read, the last argument, the tick already reached, comes back unchanged.
  EXPECT_EQ(TickAtteint(sortie, depuis, 3), 3);
}

// Every kind of expectation reads in each language as the tables give it.
TEST_F(Verification_, AttentesDansLaLangueDeLaFenetre) {
  TExercice e;
  std::string refus;
  // The exercise is read once, before any language is loaded: a parsed expectation holds no
  // wording, and TexteAttente builds it from the tables loaded at the time of the call.
  ASSERT_TRUE(LireExercice("expect step 3 inactive at 7\nexpect component 4 etat 0 at 9\n",
                           "ex.txt", ".", e, refus));
  // Rows follow the language numbers 1 to 3, French, English and Spanish, hence the langue - 1
  // below.
  const char* attendus[3][2] = {
      {"étape 3 inactive au tick 7", "composant 4 dans l'état 0 au tick 9"},
      {"step 3 inactive at tick 7", "component 4 in state 0 at tick 9"},
      {"etapa 3 inactiva en el tick 7", "componente 4 en el estado 0 en el tick 9"}};
  for (uint8_t langue = 1; langue <= 3; ++langue) {
    SCOPED_TRACE(int(langue));
    FenetreMemoire f;
    ASSERT_TRUE(ChargerLangue(f, langue));
    EXPECT_EQ(TexteAttente(e.Attentes[0]), attendus[langue - 1][0]);
    EXPECT_EQ(TexteAttente(e.Attentes[1]), attendus[langue - 1][1]);
  }
}
