/*
 * Checks how a chart is saved to and opened from its 6319-byte record. Most tests start from
 * saut.g7 or from a chart built in memory, go through OuvrirGrafDepuis, OuvrirGraf or the save
 * calls, then compare the chart's globals, the window caption, the scripted dialogs and the
 * recorded drawing calls. The chart is global state, so the fixture class prepares it for each
 * test and the loops over cases reset it themselves. GrafCourant gives a snapshot to hold against
 * the state after a refusal, a cancel or a round trip.
 */
#include "grafcet/FichierG7.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commun/Fixture.h"
#include "commun/Outil.h"
#include "grafcet/Aides.h"
#include "platform/CanevasTrace.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"

namespace {

// saut.g7, made by hand: S1, T1, S2, jump 1 (to step 1 through transition 2), T3, end;
// pseudo-elements 100..104 written; reserved bytes DE AD BE EF; step 1 acts on component 1
// forward, step 2 on 2 backward (activity time 7) then 1 forward; transition 1 is NON.2 + 1,
// transition 2 a duration of 100 ticks on step 3, transition 3 component 1; ModePalette 9.
const std::string Fixture = GRAFSIM_FIXTURES "/grafcet/saut.g7";

std::vector<uint8_t> OctetsFixture() {
  return *EssayerLireFichier(Fixture, BorneSortieEssai);
}

// Writes the bytes under a fixed temporary folder and returns the path. An existing file of that
// name is truncated, so the loops below can reuse "patch.g7" for each case.
std::string Ecrire(const std::string& nom, const std::vector<uint8_t>& octets) {
  auto dossier = std::filesystem::temp_directory_path() / "grafsim_g7";
  std::filesystem::create_directories(dossier);
  std::string chemin = (dossier / nom).string();
  // The stream is a temporary: it is flushed and closed at the end of this statement, before a
  // caller can open the path.
  std::ofstream(chemin, std::ios::binary)
      .write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
  return chemin;
}

class FichierG7 : public Grafsim {
 protected:
  // The three components matter to the tests: saut.g7 uses components 1 and 2 and a duration on
  // step 3, which all fit, while the patched value 4 is the first one too many.
  void SetUp() override {
    Grafsim::SetUp();
    MessagesNumerotes();
    Circuit({Composant(Verin, 1), Composant(Lampe, 1), Composant(Verin, 2)});
    CanevasImage1 = &trace;
    // The record's own tests: the charts they make are designed ones, saved as the record alone.
    ModeNouveauxGraf = TModeEvolution::Concu;
  }
  // The canvas pointers are cleared because trace is a member and dies with the fixture object; a
  // pointer kept past that would dangle in the next test.
  void TearDown() override {
    CanevasImage1 = nullptr;
    CanevasGraf = nullptr;
    Grafsim::TearDown();
  }
  CanevasTrace trace;
};

}  // namespace

TEST(FichierG7Codec, EcritExactementSaTaille) {
  std::vector<uint8_t> octets;
  Ecrivain e(octets);
  EcrireFichierGraf(e, TFichierGraf{});
  EXPECT_EQ(octets.size(), TailleFichierGraf);
}

TEST_F(FichierG7, DecodeLaFixtureASesOffsets) {
  ASSERT_TRUE(OuvrirGrafDepuis(Fixture));
  EXPECT_EQ(FenetreGrafcet->Legende(), Fixture);
  EXPECT_EQ(NbElementsGraf, 6);
  EXPECT_EQ(NbEtapes, 2);
  EXPECT_EQ(NbTransitions, 3);
  EXPECT_EQ(NbSauts, 1);
  EXPECT_EQ(ModePalette, 9);
  EXPECT_EQ(BranchesOu, 0);
  // Each pair is a code and a number within its kind: {2, 3} is transition 3 and {10, 1} is jump
  // 1. The end element has number 0.
  const TElementGraf attendus[] = {{1, 1}, {2, 1}, {1, 2}, {10, 1}, {2, 3}, {9, 0}};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(ElementsGraf[i + 1], attendus[i]) << i + 1;
  EXPECT_EQ(ElementsGraf[103], (TElementGraf{51, 0}));
  EXPECT_EQ(ElementsGraf[105], (TElementGraf{5, 0}));
  EXPECT_EQ(Etapes[1][1], (TAction{1, 1, 0}));
  EXPECT_EQ(Etapes[2][1], (TAction{2, 2, 7}));
  EXPECT_EQ(Etapes[2][2], (TAction{1, 1, 0}));
  EXPECT_EQ(Transitions[1][1], (TTerme{2, 2, 1}));
  EXPECT_EQ(Transitions[2][1], (TTerme{3, 3, 100}));
  EXPECT_EQ(Sauts[1], (TSaut{1, 2}));
  EXPECT_TRUE(Script().Affiches.empty());
  EXPECT_FALSE(trace.Appels.empty()) << "the opened chart is drawn";

  // Written back, the record is the file but for the reserved bytes, which are written as zeros.
  auto attendu = OctetsFixture();
  // Offset 208 follows 104 elements of 2 bytes each. These are the only 4 bytes in which the
  // written record may differ from the file.
  std::fill(attendu.begin() + 208, attendu.begin() + 212, 0);
  EXPECT_EQ(OctetsGraf(), attendu);
}

TEST_F(FichierG7, EnregistreEtRelitLeMemeGraf) {
  Chaine({CodeEtape, CodeDivOu, CodeTransition, CodeEtape, CodeTransition, CodeConvOu,
          CodeTransition});
  Etapes[1][1] = {3, 2, 40};
  // Slot 10 is the last of a step's actions, as it is of a transition's terms below; filling both
  // ends shows that whole rows are saved, including slots after empty ones.
  Etapes[2][10] = {1, 1, 2};
  Transitions[3][10] = {2, 3, 255};
  BranchesOu = 1;
  ModePalette = 2;
  ElementsGraf[103].Code = 0;  // an opened chart may carry zeros here
  const TFichierGraf avant = GrafCourant();
  auto chemin = (std::filesystem::temp_directory_path() / "grafsim_g7_aller_retour.g7").string();
  Script().RepondreEnregistrer(chemin);
  EnregistrerGraf();
  EXPECT_EQ(Script().Affiches, std::vector<std::string>{"Enregistrer fichier grafcet|*.g7"});
  EXPECT_EQ(std::filesystem::file_size(chemin), TailleFichierGraf);

  NouveauGraf();
  // A value no reset would leave, so that finding {5, 0} again after the opening proves that 105
  // was rebuilt and not just left alone.
  ElementsGraf[105] = {9, 9};
  Script().RepondreOuvrir(chemin);
  OuvrirGraf();
  EXPECT_EQ(GrafCourant(), avant);
  EXPECT_EQ(ElementsGraf[103].Code, 0) << "100..104 come from the file";
  EXPECT_EQ(ElementsGraf[105], (TElementGraf{5, 0})) << "105 and 106 from the reset";
  EXPECT_EQ(ElementsGraf[106], (TElementGraf{6, 0}));
}

TEST_F(FichierG7, UnGrafJamaisCommenceSeRouvreVide) {
  // A record of zeros has zero pseudo-elements too. It is accepted as an empty chart, with the
  // menu shown and nothing drawn, where any wrong nonzero code such as the 1 tried on element 103
  // below is refused.
  auto chemin = Ecrire("zero.g7", std::vector<uint8_t>(TailleFichierGraf, 0));
  EXPECT_TRUE(OuvrirGrafDepuis(chemin));
  EXPECT_EQ(NbElementsGraf, 0);
  EXPECT_EQ(ElementsGraf[100].Code, 0);
  EXPECT_EQ(ElementsGraf[104].Code, 0);
  EXPECT_TRUE(EtatGrafcet.Menu1Visible);
  EXPECT_TRUE(trace.Appels.empty());
}

TEST_F(FichierG7, RefuseCeQuiNeTientPas) {
  struct Cas {
    const char* nom;
    size_t offset;  // patched byte; past the end: the file cut to that length
    uint8_t valeur;
    int message;  // 0: accepted
  };
  // The record holds 104 elements of 2 bytes, 4 reserved bytes, the steps from 212 and the
  // transitions from 3212 (100 of each, 10 slots of 3 bytes), 50 jumps of 2 bytes from 6212, then
  // the counts from 6312. So 245 = 212 + 30 + 3 is the component of step 2, action 2, and 3272 =
  // 3212 + 60 is the object of transition 3, term 1.
  const Cas cas[] = {
      {"fichier court", 6318, 0, 25},
      {"100 elements", 6312, 100, 25},
      {"101 etapes", 6313, 101, 25},
      {"101 transitions", 6314, 101, 25},
      {"51 sauts", 6317, 51, 25},
      {"code inconnu", 10, 7, 25},
      {"etape au-dela du compte", 5, 3, 25},
      {"transition au-dela du compte", 3, 4, 25},
      {"saut au-dela du compte", 7, 2, 25},
      {"saut vers l'etape 0", 6212, 0, 25},
      {"saut vers une etape absente", 6212, 3, 25},
      {"saut par une transition absente", 6213, 4, 25},
      {"pseudo-element 103 faux", 204, 1, 25},
      {"composant d'action trop grand", 245, 4, 26},
      {"objet de terme trop grand", 3272, 4, 26},
      {"etape de duree au-dela des composants", 3242, 4, 26},
      {"case vide au-dela des comptes", 272, 200, 0},
      {"octets reserves", 209, 0x55, 0},
  };
  // Two rows are easy to misread. Offset 3242 is the step number of a duration, yet it is held to
  // the component count, so 4 is refused with message 26 in a circuit of 3. Offset 272 = 212 + 60
  // lies in step 3 of a chart of 2 steps, so its component 200 is not checked and the file opens.
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // The reset wipes what SetUp prepared, so messages, circuit and canvas are set again before
    // each case.
    ReinitialiserTout();
    MessagesNumerotes();
    Circuit({Composant(Verin, 1), Composant(Lampe, 1), Composant(Verin, 2)});
    CanevasImage1 = &trace;
    // The chart in hand, from its own file.
    Chaine({CodeEtape, CodeTransition});
    Etapes[1][1] = {2, 1, 0};
    NomFichierGraf = "/ailleurs/avant.g7";
    FenetreGrafcet->FixerLegende("/ailleurs/avant.g7");
    const TFichierGraf avant = GrafCourant();
    auto octets = OctetsFixture();
    // Offset 6318 is the last byte of a full record. Cutting there leaves the file one byte short,
    // while the other rows change one byte and keep the length.
    if (k.offset == 6318 && k.message == 25)
      octets.resize(6318);
    else
      octets[k.offset] = k.valeur;
    auto chemin = Ecrire("patch.g7", octets);
    // Cleared after the chart in hand is built, so that the calls found later come from the
    // opening alone.
    trace.Vider();
    EXPECT_EQ(OuvrirGrafDepuis(chemin), k.message == 0);
    if (k.message == 0) {
      EXPECT_TRUE(Script().Affiches.empty());
      EXPECT_EQ(NbElementsGraf, 6);
      EXPECT_EQ(FenetreGrafcet->Legende(), chemin);
      EXPECT_EQ(NomFichierGraf, chemin);
      EXPECT_FALSE(GrafModifie);
    } else {
      // Refused: nothing changed, not even the caption, and nothing drawn.
      // The designed message, then the file and what refused it.
      const auto textes = Script().Textes("Message");
      ASSERT_EQ(textes.size(), 1u);
      // rfind with position 0 tests only the start of the text, which leaves the wording of the
      // reason free here.
      EXPECT_EQ(textes[0].rfind(M(k.message) + "\n" + chemin + ": ", 0), 0u) << textes[0];
      EXPECT_EQ(GrafCourant(), avant);
      EXPECT_EQ(FenetreGrafcet->Legende(), "/ailleurs/avant.g7");
      EXPECT_EQ(NomFichierGraf, "/ailleurs/avant.g7");
      EXPECT_TRUE(GrafModifie);
      EXPECT_TRUE(trace.Appels.empty());
    }
  }
}

TEST_F(FichierG7, FichierAbsentPlusLongEtComposantsVides) {
  EXPECT_FALSE(OuvrirGrafDepuis("/nonexistent/chart.g7"));
  EXPECT_EQ(Script().Textes("Message"),
            std::vector<std::string>{
                M(25) + "\ncannot open /nonexistent/chart.g7: No such file or directory"});

  // A longer file is read from its first 6319 bytes, up to the room of an extension block; a
  // larger one is refused from its size.
  auto octets = OctetsFixture();
  octets.resize(7000, 0xFF);
  EXPECT_TRUE(OuvrirGrafDepuis(Ecrire("long.g7", octets)));
  EXPECT_EQ(NbElementsGraf, 6);
  // The limit of 71855 bytes is the 6319 of the record plus 65536 for the extension block. A file
  // of exactly that size opens; one more byte gives the 71856 of the refusal.
  octets.resize(BorneGraf.Octets);
  EXPECT_TRUE(OuvrirGrafDepuis(Ecrire("long.g7", octets)));
  octets.push_back(0);
  std::string raison;
  EXPECT_FALSE(OuvrirGrafDepuis(Ecrire("long.g7", octets), &raison));
  EXPECT_EQ(raison, "71856 bytes, more than the 71855 of a chart");

  // Empty action and term slots never fail the component check, even without components.
  NbComposants = 0;
  Chaine({CodeEtape});
  auto chemin = (std::filesystem::temp_directory_path() / "grafsim_g7_vide.g7").string();
  EcrireFichier(chemin, OctetsGraf());
  EXPECT_TRUE(OuvrirGrafDepuis(chemin));
  EXPECT_EQ(NbElementsGraf, 1);
}

TEST_F(FichierG7, UnComposantTropGrandNeRedessinePas) {
  // With one component, step 1 passes and step 2, action 1 is the first to fail. Transition 1 also
  // uses component 2, but the steps are checked first, so the message names the action.
  NbComposants = 1;
  EXPECT_FALSE(OuvrirGrafDepuis(Fixture));
  EXPECT_EQ(Script().Textes("Message"),
            std::vector<std::string>{M(26) + "\n" + Fixture +
                                     ": step 2, action 1: component 2 of a circuit of 1"});
  EXPECT_TRUE(trace.Appels.empty()) << "the previous picture stays";
  EXPECT_EQ(FenetreGrafcet->Legende(), "");
  EXPECT_EQ(NbElementsGraf, 0);
}

TEST_F(FichierG7, AnnulerGardeEtRedessine) {
  Chaine({CodeEtape, CodeTransition});
  const TFichierGraf avant = GrafCourant();
  // An empty answer stands for a cancelled dialog. The chart is kept, but it is still drawn again,
  // starting with the blanking rectangle.
  Script().RepondreOuvrir(std::nullopt);
  OuvrirGraf();
  EXPECT_EQ(GrafCourant(), avant);
  ASSERT_FALSE(trace.Appels.empty());
  EXPECT_EQ(trace.Appels.front(), "Rectangle 0 0 375 460");
}

TEST_F(FichierG7, UnEnregistrementQuiEchoueLeDit) {
  Chaine({CodeEtape});
  Script().RepondreEnregistrer("/nonexistent/folder/chart.g7");
  // A failed write throws, whereas a cancelled dialog just returns false, as the end of this test
  // shows; callers have to handle the two apart.
  EXPECT_THROW(EnregistrerGraf(), ErreurES);
  EXPECT_TRUE(NomFichierGraf.empty()) << "a failed save does not give the chart a file";
  EXPECT_TRUE(GrafModifie);
  Script().RepondreEnregistrer(std::nullopt);
  EXPECT_FALSE(EnregistrerGraf());
}

TEST_F(FichierG7, EnregistrerReprendLeFichierDuGrafEnregistrerSousLeRedemande) {
  Chaine({CodeEtape});
  // Both files exist but are empty, so what is read back from them later can only come from a
  // save.
  const std::string a = Ecrire("a.g7", {}), b = Ecrire("b.g7", {});
  Script().RepondreEnregistrer(a);
  EXPECT_TRUE(EnregistrerGraf());
  EXPECT_EQ(NomFichierGraf, a);
  EXPECT_EQ(FenetreGrafcet->Legende(), a);
  EXPECT_FALSE(GrafModifie);
  AjouterElement(CodeTransition, 1);
  EXPECT_TRUE(GrafModifie);
  EXPECT_TRUE(EnregistrerGraf());  // no dialog this time
  // Offset 6312 holds the element count: 2 for the step and the added transition, which proves
  // that the second save reached the same file.
  EXPECT_EQ(EssayerLireFichier(a, BorneSortieEssai)->at(6312), 2);
  Script().RepondreEnregistrer(b);
  EXPECT_TRUE(EnregistrerGrafSous());
  EXPECT_EQ(NomFichierGraf, b);
  // Two dialogs for three saves: the first save and the save under another name asked, the one in
  // between did not.
  EXPECT_EQ(Script().Textes("Enregistrer").size(), 2u);
  // Opened, the file is the chart's file too.
  EXPECT_TRUE(OuvrirGrafDepuis(Fixture));
  EXPECT_EQ(NomFichierGraf, Fixture);
  EXPECT_EQ(NomDuGraf(), "saut.g7");
}

// The user sees message 25 or 26; the reason names the rule and where it broke, for the runner.
TEST_F(FichierG7, LaRaisonDuRefusDitLaRegleEtLEndroit) {
  struct Cas {
    const char* nom;
    size_t offset;
    uint8_t valeur;
    const char* raison;
  };
  // The expected texts are fragments, searched for anywhere in the reason. Offset 2 is the code of
  // element 2 and offset 5 the number of element 3, since element n starts at 2 * (n - 1).
  const Cas cas[] = {
      {"code inconnu", 2, 12, "element 2: code 12 names no element"},
      {"etape au-dela du compte", 5, 3, "element 3: step 3 of"},
      {"saut vers l'etape 0", 6212, 0, "jump 1: goes to step 0 of"},
      {"composant d'action trop grand", 245, 4, "component 4 of a circuit of 3"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    ReinitialiserTout();
    MessagesNumerotes();
    Circuit({Composant(Verin, 1), Composant(Lampe, 1), Composant(Verin, 2)});
    CanevasImage1 = &trace;
    auto octets = OctetsFixture();
    octets[k.offset] = k.valeur;
    std::string raison;
    EXPECT_FALSE(OuvrirGrafDepuis(Ecrire("patch.g7", octets), &raison));
    EXPECT_NE(raison.find(k.raison), std::string::npos) << raison;
  }
  std::string raison;
  EXPECT_FALSE(OuvrirGrafDepuis("/nonexistent/chart.g7", &raison));
  // The reason handed back leaves out the path, which the message box shows for the same failure.
  EXPECT_EQ(raison, "No such file or directory");
}
