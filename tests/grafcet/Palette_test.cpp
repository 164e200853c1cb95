/*
 * Drives the chart palette as a user would, through its click and mouse handlers, and reads the
 * result in the global chart tables and window states. A choice goes through Palette::Choisir,
 * which applies the rules of VerifierChoix, then places an element or shows an error; steps,
 * transitions and jumps also open the editor, which the fixture answers at once. The other tests
 * cover full tables, a new chart, scrolling, the pointer and its tip, double clicks and the window
 * commands. Scrolling and pointer tests draw the chart first, because those handlers work on its
 * laid-out rows.
 */
#include "grafcet/Palette.h"

#include <gtest/gtest.h>

#include "commun/Fixture.h"
#include "grafcet/Aides.h"
#include "grafcet/Editeur.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Application.h"
#include "platform/CanevasTrace.h"
#include "platform/Fenetres.h"

namespace {

// The codes of the placed elements in order. Elements are numbered from 1, so slot 0 is left out.
std::vector<uint8_t> Codes() {
  std::vector<uint8_t> c;
  for (int i = 1; i <= NbElementsGraf; ++i) c.push_back(ElementsGraf[size_t(i)].Code);
  return c;
}

// Replaces the editor window with a hook that counts its openings and confirms them, so a choice
// runs to its end without a user. The circuit has a single component, which the hook selects.
class Palette_ : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    MessagesNumerotes();
    Circuit({Composant(Verin, 1)});
    CanevasImage1 = &trace;
    // The editor confirmed at once with the first component selected.
    MontrerFormR = [this] {
      // The order follows a real session: the window is activated, the selections are made, then
      // OK is pressed. Selection 0 is the first entry, which is why steps placed this way act on
      // component 1.
      ++editeurs;
      Editeur::FormActivate();
      EtatFormR.SelectionLISTE = 0;
      EtatFormR.Selectionlisteetape = 0;
      Editeur::okClick();
    };
  }
  void TearDown() override {
    // Both pointers are global, and trace is destroyed with the fixture.
    CanevasImage1 = nullptr;
    CanevasGraf = nullptr;
    Grafsim::TearDown();
  }
  CanevasTrace trace;
  int editeurs = 0;
};

}  // namespace

// Checks the rules alone: VerifierChoix is called directly, so nothing is placed and no editor
// opens.
TEST_F(Palette_, ReglesDuChoix) {
  struct Cas {
    const char* nom;
    std::initializer_list<uint8_t> codes;
    // Branches still open at the end of the chart; some rules depend on these counts and not only
    // on the last element.
    uint8_t branchesOu, branchesEt, mode;
    std::string attendu;  // empty: allowed
  };
  // Expected texts not wrapped in M() are literals that do not come from the message table. The
  // two last rows show that a link changes the rule: after it a step may follow a step, yet an AND
  // divergence is refused although the element before the link is a transition.
  const Cas cas[] = {
      {"vide: etape", {}, 0, 0, 1, ""},
      {"vide: transition", {}, 0, 0, 2, M(11)},
      {"vide: divergence OU", {}, 0, 0, 3, M(11)},
      {"vide: divergence ET", {}, 0, 0, 4, M(18)},
      {"vide: convergence OU", {}, 0, 0, 5, M(19)},
      {"vide: convergence ET", {}, 0, 0, 6, M(15)},
      {"vide: fin", {}, 0, 0, 9, M(13)},
      {"vide: saut", {}, 0, 0, 10, M(22)},
      {"etape apres etape", {1}, 0, 0, 1, M(16)},
      {"transition apres transition", {1, 2}, 0, 0, 2, M(17)},
      {"etape apres divergence OU", {1, 3}, 2, 0, 1, M(13)},
      {"transition apres divergence OU", {1, 3}, 2, 0, 2, ""},
      {"transition apres divergence ET", {1, 2, 4}, 0, 2, 2, " ????? 3 "},
      {"transition apres convergence ET", {1, 2, 4, 1, 6}, 0, 1, 2, " ????? 3 "},
      {"etape apres convergence OU", {1, 3, 2, 1, 2, 5}, 1, 0, 1, " ????  1"},
      {"transition apres fermeture OU", {1, 3, 2, 1, 2, 5, 2, 55}, 0, 0, 2, " ?????  2 "},
      {"etape apres fermeture ET", {1, 2, 4, 1, 6, 1, 66}, 0, 0, 1, " ????  1"},
      {"divergence OU apres transition", {1, 2}, 0, 0, 3, M(21)},
      {"divergence ET apres etape", {1}, 0, 0, 4, M(18)},
      {"divergence ET apres transition", {1, 2}, 0, 0, 4, ""},
      {"convergence OU apres etape", {1, 3, 2, 1}, 2, 0, 5, M(20)},
      {"convergence ET sans divergence", {1, 2, 4, 1}, 0, 0, 6, M(14)},
      {"convergence ET apres transition", {1, 2, 4, 1, 2}, 0, 2, 6, M(15)},
      {"fin, divergence ouverte", {1, 3, 2}, 2, 0, 9, M(12)},
      {"fin apres transition", {1, 2}, 0, 0, 9, ""},
      {"apres la fin: etape", {1, 2, 9}, 0, 0, 1, M(27)},
      {"apres la fin: transition", {1, 2, 9}, 0, 0, 2, M(27)},
      {"apres la fin: divergence OU", {1, 2, 9}, 0, 0, 3, M(27)},
      {"apres la fin: divergence ET", {1, 2, 9}, 0, 0, 4, M(18)},
      {"saut apres etape", {1}, 0, 0, 10, ""},
      {"saut apres divergence ET", {1, 2, 4}, 0, 2, 10, ""},
      {"saut apres transition", {1, 2}, 0, 0, 10, M(22)},
      {"etape apres saut", {1, 10}, 0, 0, 1, M(10)},
      {"transition apres saut", {1, 10}, 0, 0, 2, ""},
      {"lien: divergence ET refusee", {1, 2, 60}, 0, 0, 4, M(18)},
      {"lien: etape apres etape", {1, 60}, 0, 0, 1, ""},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Chaine(k.codes);
    // The counts are set after Chaine, because the rows give them separately from the codes.
    BranchesOu = k.branchesOu;
    BranchesEt = k.branchesEt;
    ModePalette = k.mode;
    EXPECT_EQ(VerifierChoix(), k.attendu);
  }
}

TEST_F(Palette_, SequenceOu) {
  NouveauGraf();
  const uint8_t choix[] = {1, 3, 2, 1, 2, 5, 2, 5};
  std::vector<uint8_t> branches;
  for (uint8_t m : choix) {
    Palette::Choisir(m);
    // Records the open branches after each divergence or convergence: the divergence opens 2, the
    // first convergence leaves 1 and the second leaves 0.
    if (m == 3 || m == 5) branches.push_back(BranchesOu);
  }
  EXPECT_EQ(branches, (std::vector<uint8_t>{2, 1, 0}));
  // The convergence that closes the last branch is stored as 55 instead of 5.
  EXPECT_EQ(Codes(), (std::vector<uint8_t>{1, 3, 2, 1, 2, 5, 2, 55}));
  // Two steps and three transitions; the divergence and the convergences open no editor.
  EXPECT_EQ(editeurs, 5);
  EXPECT_EQ(NbEtapes, 2);
  EXPECT_EQ(NbTransitions, 3);
  EXPECT_TRUE(Script().Affiches.empty());
  EXPECT_EQ(FenetreFormR->Legende(), M(5)) << "the last editor was for a transition";

  // A third convergence click is refused; nothing changes but the palette mode.
  const auto avant = Codes();
  // Cleared so that the check at the end proves that even a refused choice sets the mode.
  ModePalette = 0;
  Palette::Choisir(5);
  EXPECT_EQ(Script().Textes("Erreur"), std::vector<std::string>{M(19)});
  EXPECT_EQ(Codes(), avant);
  EXPECT_EQ(BranchesOu, 0);
  EXPECT_EQ(ModePalette, 5);
}

TEST_F(Palette_, SequenceEtEtFin) {
  NouveauGraf();
  for (uint8_t m : {1, 2, 4, 1, 2, 1, 6, 1, 6, 2, 1, 2, 9}) Palette::Choisir(m);
  // As for OR, the closing AND convergence gets its own code, 66 instead of 6, and the count of
  // open branches returns to 0.
  EXPECT_EQ(Codes(), (std::vector<uint8_t>{1, 2, 4, 1, 2, 1, 6, 1, 66, 2, 1, 2, 9}));
  EXPECT_EQ(BranchesEt, 0);
  EXPECT_TRUE(Script().Affiches.empty());
  EXPECT_EQ(Etapes[1][1], (TAction{1, 1, 0})) << "steps placed through the editor";
  // A jump through the editor, after a step.
  NouveauGraf();
  Palette::Choisir(1);
  Palette::Choisir(10);
  EXPECT_EQ(Codes(), (std::vector<uint8_t>{1, 10}));
  EXPECT_EQ(Sauts[1], (TSaut{1, 1}));
  EXPECT_EQ(FenetreFormR->Legende(), M(4));
}

TEST_F(Palette_, TablesPleines) {
  // 99 elements: no choice and no link may touch the pseudo-elements.
  NouveauGraf();
  // Steps and transitions alternate and share numbers in pairs: elements 1 and 2 are step 1 and
  // transition 1, and element 99 is step 50. The last element is thus a step, after which a
  // transition or an OR divergence would be allowed if there were room.
  for (int i = 1; i <= MaxElementsGraf; ++i)
    AjouterElement(i % 2 ? CodeEtape : CodeTransition, uint8_t((i + 1) / 2));
  // Set by hand to match the 50 steps and 49 transitions just added.
  NbEtapes = 50;
  NbTransitions = 49;
  for (uint8_t m : {2, 3}) Palette::Choisir(m);
  Palette::SpeedButton9Click();
  // This direct call is ignored without a message, so the three errors come from the two choices
  // and the button.
  AjouterElement(CodeFin, 0);
  EXPECT_EQ(Script().Textes("Erreur"), (std::vector<std::string>{M(35), M(35), M(35)}));
  EXPECT_EQ(NbElementsGraf, 99);
  // The slot just past the last usable one must still hold its link element.
  EXPECT_EQ(ElementsGraf[100], (TElementGraf{CodeLiaison, 0}));
  EXPECT_EQ(editeurs, 0);

  // 100 steps, 100 transitions, 50 jumps.
  struct Cas {
    const char* nom;
    std::initializer_list<uint8_t> codes;
    uint8_t mode;
    uint8_t etapes, transitions, sauts;
  };
  // A jump also takes up a transition, so it is refused when all 100 are used even though no jump
  // exists yet.
  const Cas cas[] = {
      {"101e etape", {1, 2}, 1, 100, 1, 0},
      {"101e transition", {1}, 2, 1, 100, 0},
      {"saut sans transition libre", {1}, 10, 1, 100, 0},
      {"51e saut", {1}, 10, 1, 1, 50},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Chaine(k.codes);
    // Overrides the counts after Chaine to stand at a limit without building a chart of that size.
    NbEtapes = k.etapes;
    NbTransitions = k.transitions;
    NbSauts = k.sauts;
    // Drops the errors of the earlier rows, so that exactly one is expected.
    Script().Affiches.clear();
    Palette::Choisir(k.mode);
    EXPECT_EQ(Script().Textes("Erreur"), std::vector<std::string>{M(35)});
    EXPECT_EQ(NbElementsGraf, k.codes.size());
  }
  EXPECT_EQ(editeurs, 0);
}

// A refusal must not be recognised by its text: with empty messages a step after a step still
// raises an error, adds nothing and opens no editor.
TEST_F(Palette_, UnRefusSansTexteResteUnRefus) {
  // The message tables missing: every message is empty, the rules still hold.
  Messages.fill("");
  Chaine({CodeEtape});
  Palette::Choisir(1);
  EXPECT_EQ(Script().Textes("Erreur"), std::vector<std::string>{""});
  EXPECT_EQ(NbElementsGraf, 1);
  EXPECT_EQ(editeurs, 0);
}

TEST_F(Palette_, NouveauGraf) {
  Chaine({CodeEtape, CodeTransition});
  EtatGrafcet = {};
  // Given a value other than the default, to show below that the reset leaves it alone.
  EtatGrafcet.ButtonhActif = false;
  DecalageLigne = 2;
  trace.Vider();
  // The chart was never saved: asked first; Cancel keeps it, No drops it.
  Script().RepondreQuestionAnnulable(Dialogues::Reponse::Annuler);
  Palette::Nouveau1Click();
  EXPECT_EQ(NbElementsGraf, 2);
  Script().RepondreQuestionAnnulable(Dialogues::Reponse::Non);
  Palette::Nouveau1Click();
  EXPECT_EQ(Script().Textes("Question"), (std::vector<std::string>{M(41), M(41)}));
  EXPECT_FALSE(GrafModifie);
  EXPECT_EQ(FenetreGrafcet->Legende(), "New \" SFC \" ");
  EXPECT_TRUE(EtatGrafcet.Menu1Visible);
  EXPECT_FALSE(EtatGrafcet.ButtonhActif) << "the reset leaves the scroll buttons as they were";
  EXPECT_EQ(NbElementsGraf, 0);
  EXPECT_EQ(DecalageLigne, 0);
  EXPECT_EQ(trace.Appels, std::vector<std::string>{"Rectangle 0 0 375 460"});
}

TEST_F(Palette_, Defilement) {
  Chaine({CodeEtape, CodeTransition, CodeEtape});
  DessinerGraf();
  // The limit follows from this count: with 4 rows the offset stops at 3.
  ASSERT_EQ(NbLignes, 4);
  for (int i = 0; i < 3; ++i) Palette::ButtonhClick();
  EXPECT_EQ(DecalageLigne, 3);
  // Reaching the limit does not grey the button; only the next click, which cannot move, does.
  EXPECT_TRUE(EtatGrafcet.ButtonhActif);
  Palette::ButtonhClick();
  EXPECT_EQ(DecalageLigne, 3);
  EXPECT_FALSE(EtatGrafcet.ButtonhActif) << "greyed at the limit";
  Palette::ButtonbClick();
  EXPECT_EQ(DecalageLigne, 2);
  EXPECT_TRUE(EtatGrafcet.ButtonhActif) << "enabled again one step back";
  // From offset 2, two clicks reach 0 and the third finds nothing left, which greys this button in
  // turn.
  Palette::ButtonbClick();
  Palette::ButtonbClick();
  Palette::ButtonbClick();
  EXPECT_EQ(DecalageLigne, 0);
  EXPECT_FALSE(EtatGrafcet.ButtonbActif);
  // Moving away from 0 enables the opposite button again.
  Palette::ButtonhClick();
  EXPECT_TRUE(EtatGrafcet.ButtonbActif);

  // Seven clicks overrun the limit by two, so the column offset must stop at 5, and then at 0 on
  // the way back.
  for (int i = 0; i < 7; ++i) Palette::SpeedButton2Click();
  EXPECT_EQ(DecalageColonne, 5);
  for (int i = 0; i < 7; ++i) Palette::SpeedButton1Click();
  EXPECT_EQ(DecalageColonne, 0);
}

TEST_F(Palette_, PointeurEtBulle) {
  Palette::Image1MouseMove(30, 65);
  EXPECT_EQ(EtatGrafcet.BulleImage1, "please") << "nothing while the chart is empty";

  Chaine({CodeEtape, CodeDivOu, CodeTransition});
  DessinerGraf();
  Palette::Image1MouseMove(30, 65);
  EXPECT_EQ(EtatGrafcet.BulleImage1, "3 12");
  // Entering a new cell switches the tip off; the next move inside the same cell switches it on.
  EXPECT_FALSE(EtatGrafcet.BullesImage1);
  EXPECT_EQ(LigneSouris, 3);
  EXPECT_EQ(ColonneSouris, 1);
  Palette::Image1MouseMove(60, 75);
  EXPECT_EQ(EtatGrafcet.BulleImage1, "3 12");
  EXPECT_TRUE(EtatGrafcet.BullesImage1) << "on again within the same cell";
  Palette::Image1MouseMove(175, 45);
  EXPECT_EQ(EtatGrafcet.BulleImage1, "2 251");
  // Too far down to be a chart row, so the row of the previous move, 2, is kept.
  Palette::Image1MouseMove(30, 20 + 6 * HauteurCase);
  EXPECT_EQ(LigneSouris, 2) << "below NbLignes + 1 rows: ignored";
}

TEST_F(Palette_, DoubleClic) {
  // S1, OR divergence, T1 | T2, closing at row 4, S2, T3, jump 1 (transition 4), T5, end.
  Chaine({1, 3, 2, 5, 2, 55, 1, 2, 10, 2, 9});
  DessinerGraf();
  struct Cas {
    const char* nom;
    // Chart position in rows and columns. Row 3 holds both branches, with T2 in column 2.
    uint8_t ligne, colonne;
    // The jump row expects transition 4 because a jump uses a transition number: T1, T2 and T3
    // come before it and T5 after.
    uint8_t code, numero, transition;  // code 0: nothing happens
  };
  const Cas cas[] = {
      {"divergence", 2, 1, 0, 0, 0},  {"depart de branche", 2, 2, 0, 0, 0},
      {"convergence", 4, 1, 0, 0, 0}, {"fermeture", 4, 2, 0, 0, 0},
      {"fin", 9, 1, 0, 0, 0},         {"case vide", 10, 1, 0, 0, 0},
      {"etape", 5, 1, 1, 2, 0},       {"transition de droite", 3, 2, 2, 2, 0},
      {"saut", 7, 1, 10, 1, 4},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // Cleared for each row, so that values left by an earlier double click cannot satisfy the
    // checks.
    EditionGraf = EditionCode = EditionNumero = EditionTransition = 0;
    editeurs = 0;
    // This hook only counts. The editor is not confirmed, so the Edition values are read as the
    // double click left them.
    MontrerFormR = [this] { ++editeurs; };
    // The handler takes no coordinates: it uses the cell last stored by the mouse move, set
    // directly here.
    LigneSouris = k.ligne;
    ColonneSouris = k.colonne;
    Palette::Image1DblClick();
    EXPECT_EQ(editeurs, k.code ? 1 : 0);
    EXPECT_EQ(EditionGraf, k.code ? 1 : 0);
    EXPECT_EQ(EditionCode, k.code);
    EXPECT_EQ(EditionNumero, k.numero);
    EXPECT_EQ(EditionTransition, k.transition);
  }
}

TEST_F(Palette_, FenetreMontreeCacheeTransparenteQuitter) {
  FenetreGrafcet->FixerLargeur(372);
  Palette::FormShow(1920);
  // The main window gets what the chart window leaves, with an overlap of 10: 1920 - 372 + 10 =
  // 1558. Hiding the chart window gives back the full width.
  EXPECT_EQ(FenetreForm1->Largeur(), 1920 - 372 + 10);
  Palette::FormHide(1920);
  EXPECT_EQ(FenetreForm1->Largeur(), 1920);

  Palette::RANSPARENT1Click();
  EXPECT_TRUE(EtatGrafcet.Transparent);
  // The menu image follows the flag: 10 while transparent, -1 once switched off.
  EXPECT_EQ(EtatGrafcet.ImageRANSPARENT1, 10);
  Palette::RANSPARENT1Click();
  EXPECT_FALSE(EtatGrafcet.Transparent);
  EXPECT_EQ(EtatGrafcet.ImageRANSPARENT1, -1);

  Palette::Quiter1Click();
  EXPECT_TRUE(Application.Terminee);
  EXPECT_TRUE(Script().Affiches.empty()) << "no question asked";
}
