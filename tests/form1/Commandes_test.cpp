/*
 * Runs the menu and toolbar handlers of the main window as plain functions, with no real dialog on
 * screen. A test queues the user's answers in Script(), calls the handler, then compares the
 * global state (Reglages, CouleurFond, EtatForm1, Application) and the texts the script recorded.
 * Answers must be queued before the call, since a handler asks its questions while it runs. Two
 * derived fixtures add what some commands need: a recorder in place of the shell's opener, and
 * tagged controls in the windows for the language tables.
 */
#include "form1/Commandes.h"

#include <fstream>

#include "commun/AideCircuit.h"
#include "grafcet/Graf.h"
#include "grafcet/Palette.h"
#include "platform/Application.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "platform/Shell.h"
#include "render/ElementsPerso.h"

using Commandes = Circuit;

// A refused speed shows the message and asks again until an entry is accepted or left empty. With
// "55" then "10", 55 is past the highest value accepted here, 54, so there is one refusal, two
// questions and 10 stored.
TEST_F(Commandes, VitesseDesVerins) {
  struct Cas {
    const char* nom;
    std::vector<std::string> saisies;  // texts left in the box, one per question
    uint8_t vitesse;
    size_t refus;  // "vitessse dipasse la limite !!!! " shown
  };
  const Cas cas[] = {
      {"54 accepte", {"54"}, 54, 0},
      {"0 accepte", {"0"}, 0, 0},
      {"55 refuse puis 10", {"55", "10"}, 10, 1},
      {"-1 refuse puis vide", {"-1", ""}, 3, 1},
      {"vide ne change rien", {""}, 3, 0},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // Run again for each case: it puts the speed back to 3, which the empty entries must leave,
    // and empties the record, whose texts are compared as whole lists.
    SetUp();
    for (const auto& s : k.saisies) Script().RepondreSaisie(true, s);
    form1::vitessedeverins1Click();
    EXPECT_EQ(Reglages[2], k.vitesse);
    EXPECT_EQ(Script().Textes("Message"),
              std::vector<std::string>(k.refus, "vitessse dipasse la limite !!!! "));
    // The question shows the unchanged speed each time it is asked again.
    EXPECT_EQ(Script().Textes("Saisie"),
              std::vector<std::string>(k.saisies.size(), "message 8|message 8|3"));
    // Reported inside the loop so that a fault carries the name of its case from SCOPED_TRACE.
    for (const auto& f : Script().Fautes()) ADD_FAILURE() << f;
  }
}

// Unlike the cylinders' speed, this one has no refusal: the number is cut to a byte, so 300 is
// stored as 300 - 256 = 44 and -1 as 255.
TEST_F(Commandes, VitesseDesMoteurs) {
  struct Cas {
    const char* texte;
    uint8_t vitesse;
    bool ok = true;
  };
  const Cas cas[] = {{"300", 44}, {"0", 0}, {"255", 255},
                     {"-1", 255}, {"", 4},  {"300", 4, false}};  // Cancel after typing: unchanged
  for (const auto& k : cas) {
    SCOPED_TRACE(k.texte);
    // Set by hand because SetUp is not run again here: the empty entry and the cancelled one must
    // find 4 to keep it.
    Reglages[3] = 4;
    Script().RepondreSaisie(k.ok, k.texte);
    form1::vitessedesmoteurs1Click();
    EXPECT_EQ(Reglages[3], k.vitesse);
  }
  // The record grows over the six cases, so the first text is the question of the first case,
  // asked while the speed was 4.
  EXPECT_EQ(Script().Textes("Saisie").front(), "message 9|message 9|4");
}

// The conversion error leaves the handler before the setting is written, so both speeds keep their
// starting values, 3 and 4. A decimal such as "1.5" is refused like a word.
TEST_F(Commandes, VitesseQuiNEstPasUnNombre) {
  Script().RepondreSaisie(true, "abc");
  EXPECT_THROW(form1::vitessedeverins1Click(), ErreurConversion);
  Script().RepondreSaisie(true, "1.5");
  EXPECT_THROW(form1::vitessedesmoteurs1Click(), ErreurConversion);
  EXPECT_EQ(Reglages[2], 3);
  EXPECT_EQ(Reglages[3], 4);
}

TEST_F(Commandes, NomsAffichesPuisNouveau) {
  int signale = 0;
  SurEtatForm1 = [&] { ++signale; };
  form1::nomdescomposant1Click();
  EXPECT_EQ(Reglages[1], 0);
  EXPECT_FALSE(EtatForm1.MarqueNoms);
  EXPECT_GT(signale, 0);
  form1::nomdescomposant1Click();
  EXPECT_EQ(Reglages[1], 1);
  EXPECT_TRUE(EtatForm1.MarqueNoms);
  // Leaves the names off, so that the checks below prove that a new circuit turns them on again.
  form1::nomdescomposant1Click();
  NouveauCircuit();
  EXPECT_EQ(Reglages[1], 1);
  EXPECT_TRUE(EtatForm1.MarqueNoms);
}

TEST_F(Commandes, GrafcetSurUnCircuitVide) {
  form1::ToolButton12Click();
  EXPECT_EQ(Script().Textes("Erreur"), std::vector<std::string>{"message 3"});
  EXPECT_FALSE(FenetreGrafcet->Visible());
  PoserCircuit({Compo(Lampe, 0, 0)});
  form1::ToolButton12Click();
  EXPECT_TRUE(FenetreGrafcet->Visible());
  // Still the one error box from the empty circuit: opening the window showed no other.
  EXPECT_EQ(Script().Affiches.size(), 1u);
}

// Cancel keeps the colour, so both questions start from the same one: 0xF0FAFF is 15792895 in
// decimal. A confirmed colour goes to the global and to the surface's brush.
TEST_F(Commandes, CouleurDeFond) {
  Script().RepondreCouleur(std::nullopt);
  form1::couleurfond1Click();
  EXPECT_EQ(CouleurFond, 0xF0FAFFu);
  Script().RepondreCouleur(0x00112233);
  form1::couleurfond1Click();
  EXPECT_EQ(CouleurFond, 0x00112233u);
  EXPECT_EQ(surface1.CouleurPinceau(), 0x00112233u);
  EXPECT_EQ(Script().Textes("Couleur"), (std::vector<std::string>{"15792895", "15792895"}));
}

TEST_F(Commandes, Police) {
  TPolice p;
  p.Nom = "DejaVu Sans";
  p.Taille = 12;
  p.Gras = true;
  // Cancel in the font dialog, then in the colour dialog: nothing changes either time.
  Script().RepondrePolice(std::nullopt);
  form1::couleurpolice1Click();
  Script().RepondrePolice(p);
  Script().RepondreCouleur(std::nullopt);
  form1::couleurpolice1Click();
  EXPECT_EQ(surface1.PoliceCourante(), TPolice{});
  // Both confirmed: the font and its colour, the colour dialog starting from the font's colour.
  Script().RepondrePolice(p);
  Script().RepondreCouleur(0x0000FF00);
  form1::couleurpolice1Click();
  p.Couleur = 0x0000FF00;
  EXPECT_EQ(surface1.PoliceCourante(), p);
  // Two colour questions for three clicks: cancelling the font dialog ends the command before the
  // colour is asked.
  EXPECT_EQ(Script().Textes("Couleur"), (std::vector<std::string>(2, "0|message 49")));
}

TEST_F(Commandes, AProposAvecEtSansComposants) {
  NbElementsPerso = 4;
  // One more than the count, because entry 0 of the library is not used and the elements are
  // numbered from 1.
  ElementsPerso.resize(5);
  form1::APROPOS2Click();
  const std::string attendu = TexteCredit + "\rle :01/08/2006\ril y a 4 element";
  EXPECT_EQ(EtatForm1.Panneau, attendu);
  EXPECT_TRUE(FenetreDegradi->Visible());
  EXPECT_TRUE(surface1.Appels.empty());
  FenetreDegradi->Cacher();
  form1::FormActivate();
  EXPECT_FALSE(FenetreDegradi->Visible());
  PoserCircuit({Compo(Lampe, 0, 0)});
  form1::APROPOS2Click();
  EXPECT_FALSE(surface1.Appels.empty());  // drawn again over the picture, not cleared
  // With position 0, rfind can only match at the start of the text, so this says that the first
  // call is not a rectangle from the corner.
  EXPECT_EQ(surface1.Appels.front().rfind("Rectangle 0 0", 0), std::string::npos);
  form1::FormActivate();  // activating the main window closes the About window
  EXPECT_FALSE(FenetreDegradi->Visible());
}

TEST_F(Commandes, QuitterEtFinImmediate) {
  form1::Quiter1Click();
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{TexteCredit});
  EXPECT_TRUE(Application.Terminee);
  // Clears the end flag, so that the next check can only be met by the second command.
  Application = {};
  form1::ToolButton10Click();
  EXPECT_TRUE(Application.Terminee);
  EXPECT_EQ(Script().Affiches.size(), 1u);
}

TEST_F(Commandes, LesQuitterDemandentAvantDePerdreLeTravail) {
  using R = Dialogues::Reponse;
  form1::FormCreate();  // hands the GRAFCET window's Quit the same rule
  CircuitModifie = true;
  GrafModifie = true;
  // Cancel: the program goes on, and the credit box is not shown.
  Script().RepondreQuestionAnnulable(R::Annuler);
  form1::Quiter1Click();
  Script().RepondreQuestionAnnulable(R::Annuler);
  form1::ToolButton10Click();
  Script().RepondreQuestionAnnulable(R::Annuler);
  Palette::Quiter1Click();
  EXPECT_FALSE(Application.Terminee);
  // One question for each of the three commands, although both the circuit and the chart are
  // modified.
  EXPECT_EQ(Script().Textes("Question"),
            std::vector<std::string>(3, Formater(Messages[42], "Nouveau, " + Messages[43])));
  EXPECT_TRUE(Script().Textes("Message").empty());
  // No: the end, after the credit box for Quiter1 only.
  Script().RepondreQuestionAnnulable(R::Non);
  Palette::Quiter1Click();
  EXPECT_TRUE(Application.Terminee);
  EXPECT_TRUE(Script().Textes("Message").empty());
  Application = {};
  Script().RepondreQuestionAnnulable(R::Non);
  form1::Quiter1Click();
  EXPECT_TRUE(Application.Terminee);
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{TexteCredit});
}

// Records what would be opened, as pairs of target and working folder, and makes the test's own
// folder the executable's, so that the handlers look for "data" there.
class CommandesShell : public Commandes {
 protected:
  std::vector<std::pair<std::string, std::string>> ouverts;
  void SetUp() override {
    Commandes::SetUp();
    Shell.Ouvrir = [this](const std::string& c, const std::string& d) {
      ouverts.emplace_back(c, d);
      return true;
    };
    DossierExecutable = dossier.string();
    std::filesystem::create_directories(dossier / "data");
  }
  void TearDown() override {
    // The function holds this fixture's address and Shell outlives it, so it is removed before the
    // fixture is destroyed.
    Shell.Ouvrir = nullptr;
    Commandes::TearDown();
  }
  // The temporary stream is closed at the end of its statement, so the file exists when its
  // permission is added. Writing a name again keeps the file and can make it executable.
  void Fichier(const std::string& nom, bool executable) {
    std::ofstream(dossier / "data" / nom) << "x";
    if (executable)
      std::filesystem::permissions(dossier / "data" / nom, std::filesystem::perms::owner_exec,
                                   std::filesystem::perm_options::add);
  }
};

// The message comes even though the opener reported success, and the guide is asked for although
// the test writes no help.pdf.
TEST_F(CommandesShell, AideOuvreLeGuidePuisLeDitToujours) {
  form1::aide1Click();
  const std::string data = dossier.string() + "/data";
  ASSERT_EQ(ouverts.size(), 1u);
  EXPECT_EQ(ouverts[0].first, data + "/help.pdf");
  EXPECT_EQ(ouverts[0].second, data);
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"SVP CH-CH \" Help.pdf \""});
  EXPECT_EQ(Script().Textes("Message")[0].size(), 22u);
}

// Five clicks, three openings: nothing is opened while there is no creator or only a "creator"
// without the execute permission. "creator.exe" needs no such permission, but an executable
// "creator" is preferred to it. The working folder is "data" each time, even for the program
// beside the executable.
TEST_F(CommandesShell, CreateurSeulementQuandIlExiste) {
  const std::string data = dossier.string() + "/data";
  form1::createur1Click();
  EXPECT_TRUE(ouverts.empty());
  Fichier("creator", false);  // not a program
  form1::createur1Click();
  EXPECT_TRUE(ouverts.empty());
  Fichier("creator.exe", false);
  form1::createur1Click();
  Fichier("creator", true);
  form1::createur1Click();
  // The creator built with the program, beside the executable, comes first.
  std::ofstream(dossier / "grafsim-creator") << "x";
  std::filesystem::permissions(dossier / "grafsim-creator", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  form1::createur1Click();
  ASSERT_EQ(ouverts.size(), 3u);
  EXPECT_EQ(ouverts[0], std::make_pair(data + "/creator.exe", data));
  EXPECT_EQ(ouverts[1], std::make_pair(data + "/creator", data));
  EXPECT_EQ(ouverts[2], std::make_pair(dossier.string() + "/grafsim-creator", data));
  EXPECT_TRUE(Script().Affiches.empty());
}

// The language tables of the build; the four windows carry a few tagged controls.
class Langues : public Commandes {
 protected:
  // The cast is not checked: f must be one of the in-memory windows.
  FenetreMemoire* F(Fenetre* f) { return static_cast<FenetreMemoire*>(f); }
  void SetUp() override {
    Commandes::SetUp();
    // The same two tags in each window, so that a table must give them the same texts and the
    // windows can be compared.
    for (Fenetre* f : {FenetreForm1, FenetreGrafcet, FenetreForm2, FenetreFormR})
      F(f)->Controles = {{2, "", "", ""}, {1017, "", "", ""}};
    F(FenetreForm1)->TagFenetre = 3014;
  }
};

TEST_F(Langues, CycleDesLanguesSurLesQuatreFenetres) {
  if (!std::filesystem::exists(CheminDonnees("langage.bls")))
    GTEST_SKIP() << "language tables not built";
  std::vector<std::string> nouveau;
  // Four clicks go once round the three languages and one step further, so the first and last
  // texts must be the same.
  for (int k = 0; k < 4; ++k) {
    form1::langage1Click();
    const std::string texte = F(FenetreForm1)->Controles[0].LegendeMenu;
    for (Fenetre* f : {FenetreGrafcet, FenetreForm2, FenetreFormR})
      EXPECT_EQ(F(f)->Controles[0].LegendeMenu, texte);
    nouveau.push_back(texte);
    EXPECT_FALSE(F(FenetreForm1)->Legende().empty());
  }
  EXPECT_EQ(Reglages[0], 2);
  EXPECT_NE(nouveau[0], nouveau[1]);  // 2 then 3 then 1 then 2
  EXPECT_EQ(nouveau[0], nouveau[3]);
  EXPECT_TRUE(Script().Affiches.empty());
}

// The setting still advances, from 3 round to 1, when the table is not found. The failure is told
// once, not once per window, and the GRAFCET window's control keeps its empty text.
TEST_F(Langues, TableAbsenteArreteLesAutresFenetres) {
  DossierExecutable = dossier.string();
  Reglages[0] = 3;
  form1::langage1Click();
  EXPECT_EQ(Reglages[0], 1);
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"Fichier Langage Introuvable "});
  EXPECT_EQ(F(FenetreGrafcet)->Controles[0].LegendeMenu, "");
}
