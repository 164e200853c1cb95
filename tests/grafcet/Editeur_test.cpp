/*
 * Plays the user of the element editor without its window: activation prepares the entry buffer,
 * the form's state is filled in by hand, and the click handlers then change the buffer or store
 * it. Results are read back from the chart's tables (steps, transitions, jumps, elements), from
 * the form's state and from the scripted message and input boxes. All of this state is global, so
 * each case starts from the chart the fixture builds and calls activation before any click. The
 * last two cases switch to a standard chart, where conditions and actions are typed as text and
 * kept beside the record.
 */
#include "grafcet/Editeur.h"

#include <gtest/gtest.h>

#include "commun/Fixture.h"
#include "grafcet/Aides.h"
#include "grafcet/MiseEnPage.h"
#include "platform/CanevasTrace.h"
#include "platform/Erreurs.h"

namespace {

// Starts each test with three steps, two transitions and no jump, five elements in all. What a
// test adds is therefore step 4, transition 3, jump 1 and element 6.
class Editeur_ : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    MessagesNumerotes();
    // Entries name a component by its place in this list, from 1, not by its own number: the
    // user-defined element numbered 3 is component 4 in the expected values. The timer's 12 is its
    // preset, and the last component's 1 selects the definition named below.
    Circuit({Composant(Verin, 1), Composant(Lampe, 2), Composant(Temporisateur, 1, 12),
             Composant(ElementPerso, 3, 1)});
    // Definitions count from 1, so one definition needs two slots.
    ElementsPerso.resize(2);
    ElementsPerso[1].Nom = "Pince";
    NbElementsPerso = 1;
    // An accepted OK draws the chart again, and the trace keeps the calls so that a test can see
    // that it happened.
    CanevasImage1 = &trace;
    // The buttons' editor of the record's entries: a designed chart (a standard one adds text).
    ModeNouveauxGraf = TModeEvolution::Concu;
    Chaine({CodeEtape, CodeTransition, CodeEtape, CodeTransition, CodeEtape});
  }
  // The global canvas pointers must not outlive the trace, which is a member of this fixture.
  void TearDown() override {
    CanevasImage1 = nullptr;
    CanevasGraf = nullptr;
    Grafsim::TearDown();
  }
  // A new element of that palette mode.
  void Nouveau(uint8_t mode) {
    // Zero means a new element, whose mode comes from the palette; both values must be set before
    // activation, which reads them.
    EditionGraf = 0;
    ModePalette = mode;
    Editeur::FormActivate();
  }
  // Takes the component's number from 1 and turns it into the list's index from 0, so 0 gives -1,
  // nothing selected. NON is written on each call because activation leaves it as it was.
  void Choisir(int composant, bool non = false) {
    EtatFormR.SelectionLISTE = composant - 1;
    EtatFormR.NONCoche = non;
  }
  CanevasTrace trace;
};

}  // namespace

TEST_F(Editeur_, Activation) {
  EtatFormR.NONCoche = true;
  EtatFormR.Label1 = "ancien";
  // A leftover beyond the first entry, to show that activation clears further than the slot about
  // to be filled.
  Saisie[4] = {1, 1, 1};
  Nouveau(1);
  EXPECT_EQ(EtatFormR.LISTE, (std::vector<std::string>{"Verin1", "Lampe2", "Tempo1", "Pince3"}));
  EXPECT_FALSE(EtatFormR.ouVisible);
  EXPECT_FALSE(EtatFormR.SpeedButton2Visible);
  EXPECT_EQ(EtatFormR.LegendeNON, "-");
  EXPECT_EQ(EtatFormR.TaillePoliceNON, 24);
  EXPECT_TRUE(EtatFormR.NONCoche) << "left as the previous use left it";
  EXPECT_EQ(EtatFormR.Label1, "");
  EXPECT_EQ(Saisie[4], TTerme{});
  EXPECT_EQ(RangSaisie, 1);

  Nouveau(10);
  EXPECT_TRUE(EtatFormR.ouVisible);
  EXPECT_EQ(EtatFormR.LegendeNON, "NON");
  EXPECT_EQ(EtatFormR.TaillePoliceNON, 8);
  EXPECT_EQ(EtatFormR.listeetape,
            (std::vector<std::string>{"etape n :1", "etape n :2", "etape n :3"}));
  EXPECT_TRUE(EtatFormR.listeetapeVisible);

  // Editing: the mode is the element's code, whatever the palette last held.
  ModePalette = 10;
  EditionGraf = 1;
  EditionCode = 2;
  Editeur::FormActivate();
  EXPECT_EQ(ModeSaisie, 2);
}

// OK takes the pending selection as the last entry, with no need of an operator button first. A
// term reads component, mode (1 plain, 2 NON, 3 step duration), then link (0 last, 1 OR, 2 AND).
TEST_F(Editeur_, TransitionDUnSeulComposantChoisi) {
  Nouveau(2);
  Choisir(2);
  Editeur::okClick();
  EXPECT_TRUE(EtatFormR.Fermer);
  EXPECT_EQ(NbTransitions, 3);
  EXPECT_EQ(Transitions[3][1], (TTerme{2, 1, 0}));
  EXPECT_EQ(Transitions[3][2], TTerme{});
  EXPECT_EQ(ElementsGraf[NbElementsGraf], (TElementGraf{CodeTransition, 3}));
  EXPECT_FALSE(trace.Appels.empty()) << "the chart is redrawn";
}

// The plus button stores the selection and deselects it, so OK finds nothing pending and adds no
// second term.
TEST_F(Editeur_, PlusPuisOkSansChoix) {
  Nouveau(2);
  Choisir(1);
  Editeur::ouClick();
  EXPECT_EQ(EtatFormR.SelectionLISTE, -1);
  EXPECT_EQ(EtatFormR.Label1, "Verin1+");
  Editeur::okClick();
  EXPECT_EQ(Transitions[3][1], (TTerme{1, 1, 1})) << "keeps its OR";
  EXPECT_EQ(Transitions[3][2], TTerme{});
}

// Each ET click stores one action with link 2 and moves to the next slot; the third action is
// still a mere selection when OK takes it with link 0.
TEST_F(Editeur_, EtapeATroisActions) {
  Nouveau(1);
  Choisir(1);
  Editeur::ETClick();
  Choisir(2, true);
  Editeur::ETClick();
  EXPECT_EQ(EtatFormR.Label1, "Verin1 | NON.Lampe2 | ");
  Choisir(4);
  Editeur::okClick();
  EXPECT_EQ(EtatFormR.Label1, "Verin1 | NON.Lampe2 | ") << "OK does not rebuild the text";
  EXPECT_EQ(NbEtapes, 4);
  EXPECT_EQ(Etapes[4][1], (TAction{1, 1, 2}));
  EXPECT_EQ(Etapes[4][2], (TAction{2, 2, 2}));
  EXPECT_EQ(Etapes[4][3], (TAction{4, 1, 0}));
  EXPECT_EQ(ElementsGraf[NbElementsGraf], (TElementGraf{CodeEtape, 4}));
}

TEST_F(Editeur_, RefusDeOk) {
  struct Cas {
    const char* nom;
    uint8_t mode;
    bool edition;
    int composant;  // 0: nothing selected
    int cible;      // -1: no target step
    std::string message;
  };
  // An empty condition gets a different message when new and when edited, while a jump gets the
  // same one whether its target or its condition is missing.
  const Cas cas[] = {
      {"nouvelle transition vide", 2, false, 0, -1, M(29)},
      {"transition editee vide", 2, true, 0, -1, " au moin une condition "},
      {"saut sans cible", 10, false, 1, -1, " au moin une condition et n etape"},
      {"saut sans condition", 10, false, 0, 0, " au moin une condition et n etape"},
      {"saut edite sans cible", 10, true, 1, -1, " au moin une condition et n etape"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // Displayed messages pile up in the script, so those of the previous case would spoil the
    // comparison.
    Script().Affiches.clear();
    EditionGraf = k.edition ? 1 : 0;
    EditionCode = k.mode;
    EditionNumero = 1;
    EditionTransition = 1;
    ModePalette = k.mode;
    // Activated directly, since the fixture's helper would set the edition flag back to 0.
    Editeur::FormActivate();
    Choisir(k.composant);
    EtatFormR.Selectionlisteetape = k.cible;
    // Copied after activation, to prove that a refused OK writes no term, even in the edited
    // transition.
    const auto transitions = Transitions;
    Editeur::okClick();
    EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{k.message});
    EXPECT_FALSE(EtatFormR.Fermer);
    EXPECT_EQ(NbTransitions, 2);
    EXPECT_EQ(NbSauts, 0);
    EXPECT_EQ(NbElementsGraf, 5);
    EXPECT_EQ(Transitions, transitions);
  }
}

TEST_F(Editeur_, SautNouveauEtEdite) {
  Nouveau(10);
  Choisir(2, true);
  // The target list counts from 0: index 1 is step 2. The jump also creates the transition that
  // carries its condition, hence the pair of step 2 and transition 3.
  EtatFormR.Selectionlisteetape = 1;
  Editeur::okClick();
  EXPECT_EQ(NbTransitions, 3);
  EXPECT_EQ(Transitions[3][1], (TTerme{2, 2, 0}));
  EXPECT_EQ(NbSauts, 1);
  EXPECT_EQ(Sauts[1], (TSaut{2, 3}));
  EXPECT_EQ(ElementsGraf[NbElementsGraf], (TElementGraf{CodeSaut, 1}));
  EXPECT_FALSE(EtatFormR.listeetapeVisible);

  // Edited in place: its transition rewritten whole, a new target, nothing appended.
  EditionGraf = 1;
  EditionCode = CodeSaut;
  EditionNumero = 1;
  EditionTransition = 3;
  Editeur::FormActivate();
  Choisir(1);
  EtatFormR.Selectionlisteetape = 2;
  Editeur::okClick();
  EXPECT_EQ(Transitions[3][1], (TTerme{1, 1, 0}));
  // The two 3s differ in meaning: the new target is step 3, and the transition is still number 3.
  EXPECT_EQ(Sauts[1], (TSaut{3, 3}));
  EXPECT_EQ(NbTransitions, 3);
  EXPECT_EQ(NbElementsGraf, 6);

  // An edited step starts from an empty buffer: OK replaces all its actions.
  Etapes[2][1] = {1, 1, 0};
  Etapes[2][2] = {2, 1, 0};
  EditionCode = CodeEtape;
  EditionNumero = 2;
  Editeur::FormActivate();
  Choisir(4);
  Editeur::okClick();
  EXPECT_EQ(Etapes[2][1], (TAction{4, 1, 0}));
  EXPECT_EQ(Etapes[2][2], TAction{});
  EXPECT_EQ(NbEtapes, 3);
}

// A tick is 10 ms here and the division drops the rest: 1000 and 1005 both give 100 ticks, and the
// label shows 1000ms, the duration kept rather than the one typed. In a duration term the first
// field is the step and the link field holds the ticks.
TEST_F(Editeur_, DureeDEtape) {
  for (const char* ms : {"1000", "1005"}) {
    SCOPED_TRACE(ms);
    Script().Affiches.clear();
    Nouveau(2);
    Script().RepondreSaisie(true, ms);
    Script().RepondreSaisie(true, "3");
    Editeur::SpeedButton2Click();
    EXPECT_EQ(Saisie[1], (TTerme{3, 3, 100}));
    EXPECT_EQ(RangSaisie, 2);
    EXPECT_EQ(EtatFormR.Label1, "t/3/1000ms");
    EXPECT_EQ(Script().Affiches,
              (std::vector<std::string>{"Saisie M23|M23(ms) :|0",
                                        "Saisie N etape|Stage number (N'etape =)   :|3"}));
  }
}

TEST_F(Editeur_, DureeAnnuleeTropLongueOuIllisible) {
  Nouveau(2);
  // False stands for Cancel. The entry's rank does not advance, so the slot with its mode already
  // written is used again by the next entry.
  Script().RepondreSaisie(false, "");
  Editeur::SpeedButton2Click();
  EXPECT_EQ(Saisie[1].Mode, 3) << "Cancel keeps the mode already written";
  EXPECT_EQ(RangSaisie, 1);

  // 256 ticks do not fit in a byte: refused, naming the longest duration at this tick length.
  Messages[39] = "at most %s ms";
  // One answer is enough, as the refusal comes before the step number is asked for.
  Script().RepondreSaisie(true, "2560");
  Editeur::SpeedButton2Click();
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"at most 2550 ms"});
  EXPECT_EQ(Saisie[1].Lien, 0);
  EXPECT_EQ(RangSaisie, 1);
  // 2559 / 10 gives 255, the largest value a byte holds, so this duration passes where 2560 did
  // not.
  Script().RepondreSaisie(true, "2559");
  Script().RepondreSaisie(true, "1");
  Editeur::SpeedButton2Click();
  EXPECT_EQ(Saisie[1], (TTerme{1, 3, 255}));

  Script().RepondreSaisie(true, "abc");
  // Unreadable text leaves by an exception, after the mode was written in the second slot but
  // before the rank moved on.
  EXPECT_THROW(Editeur::SpeedButton2Click(), ErreurConversion);
  EXPECT_EQ(Saisie[2].Mode, 3);
  EXPECT_EQ(RangSaisie, 2);
}

// Unlike the duration, the step number cannot be cancelled: Cancel, 0 and 101 each bring the
// question back until 7 is accepted. 500 ms make 50 ticks.
TEST_F(Editeur_, LeNumeroDEtapeEstRedemande) {
  Nouveau(2);
  Script().RepondreSaisie(true, "500");
  Script().RepondreSaisie(false, "");  // Cancel
  Script().RepondreSaisie(true, "0");
  Script().RepondreSaisie(true, "101");
  Script().RepondreSaisie(true, "7");
  Editeur::SpeedButton2Click();
  EXPECT_EQ(Saisie[1], (TTerme{7, 3, 50}));
}

// The label gives the preset in place of the timer's name, with neither the NON nor the plus sign.
TEST_F(Editeur_, TemporisateurMontreSonPreset) {
  Nouveau(2);
  Choisir(3, true);
  Editeur::ouClick();
  EXPECT_EQ(EtatFormR.Label1, "T=12");
}

TEST_F(Editeur_, RetirerLaDerniereEntree) {
  Nouveau(2);
  Choisir(1);
  Editeur::ouClick();
  Choisir(2, true);
  Editeur::ETClick();
  // A selection still pending is dropped by the removal, not stored.
  Choisir(1);
  Editeur::SpeedButton1Click();
  EXPECT_EQ(RangSaisie, 2);
  EXPECT_EQ(Saisie[2], (TTerme{0, 2, 0})) << "the mode is left";
  EXPECT_EQ(Saisie[1], (TTerme{1, 1, 0})) << "the entry before loses its operator too";
  EXPECT_EQ(EtatFormR.Label1, "Verin1");
  EXPECT_EQ(EtatFormR.SelectionLISTE, -1);
  Nouveau(2);
  // With nothing entered yet the rank stays at 1, its lowest value.
  Editeur::SpeedButton1Click();
  EXPECT_EQ(RangSaisie, 1);
}

TEST_F(Editeur_, PasDOnziemeEntree) {
  Nouveau(2);
  for (int i = 0; i < 10; ++i) {
    Choisir(1);
    Editeur::ouClick();
  }
  // Rank 11 is one past the last of the ten slots: the buffer is full.
  EXPECT_EQ(RangSaisie, 11);
  Choisir(2);
  Editeur::ouClick();
  Editeur::SpeedButton2Click();
  // OK is refused too because the pending selection would need an eleventh slot.
  Editeur::okClick();
  EXPECT_EQ(Script().Textes("Message"), (std::vector<std::string>{M(36), M(36), M(36)}));
  EXPECT_EQ(RangSaisie, 11);
  EXPECT_FALSE(EtatFormR.Fermer);
  // Without a selection the ten entries are stored as they are.
  EtatFormR.SelectionLISTE = -1;
  Editeur::okClick();
  EXPECT_TRUE(EtatFormR.Fermer);
  EXPECT_EQ(Transitions[3][10], (TTerme{1, 1, 1}));
}

// A standard chart's element written as text: the labels the chart shows and ^ _ accepted, the
// text kept beside the record's nearest form, an error kept open at its column.
TEST_F(Editeur_, TexteDUnGrafStandard) {
  GrafNorme.Mode = TModeEvolution::Norme;
  Nouveau(2);
  EXPECT_TRUE(EtatFormR.TexteVisible);
  EXPECT_EQ(EtatFormR.Texte, "");
  EtatFormR.Texte = "^verin1 * /Lampe2 + (2s/X1";
  Editeur::okClick();
  EXPECT_FALSE(EtatFormR.Fermer);
  // Columns count from 1 and the text has 26 characters, so 27 is just past its end, where the
  // closing parenthesis is missing.
  EXPECT_EQ(EtatFormR.ColonneErreur, 27);
  EXPECT_EQ(EtatFormR.ErreurTexte, "M140M123");
  EXPECT_EQ(NbTransitions, 2) << "nothing stored";

  EtatFormR.Texte = "^verin1 * /Lampe2 + 2s/X1";
  Editeur::okClick();
  EXPECT_TRUE(EtatFormR.Fermer);
  EXPECT_EQ(EtatFormR.ErreurTexte, "");
  ASSERT_EQ(NbTransitions, 3);
  ASSERT_TRUE(GrafNorme.Receptivites[3]);
  // The stored expression names components by their place in the circuit, #1 for Verin1, and the
  // lower-case name typed above was recognised.
  EXPECT_EQ(TexteExpression(*GrafNorme.Receptivites[3]), "\u2191#1 * /#2 + 2s/X1");
  EXPECT_EQ(Transitions[3][1], (TTerme{2, 2, 1})) << "the edge has no record form";
  EXPECT_EQ(Transitions[3][2], (TTerme{1, 3, 200}));

  // Opened again, the text as the chart names the components; the user-defined element by its
  // definition's name or its type's.
  EditionGraf = 1;
  EditionCode = 2;
  EditionNumero = 3;
  Editeur::FormActivate();
  EXPECT_EQ(EtatFormR.Texte, "\u2191Verin1 * /Lampe2 + 2s/X1");
  EtatFormR.Texte = "Pince3 * Perso3";
  Editeur::okClick();
  EXPECT_EQ(TexteExpression(*GrafNorme.Receptivites[3]), "#4 * #4");

  // A step: its actions; the buttons' entries win over the text and clear it.
  EditionGraf = 0;
  Nouveau(1);
  EtatFormR.Texte = "S Lampe2+; Verin1- [X2]; Verin1+";
  Editeur::okClick();
  ASSERT_EQ(NbEtapes, 4);
  ASSERT_TRUE(GrafNorme.Actions[4]);
  EXPECT_EQ(TexteActionsNorme(*GrafNorme.Actions[4]), "S #2+; #1- [X2]; #1+");
  // Of the three actions typed, the plain Verin1+ is the one found in the record; the S action and
  // the one under condition [X2] live in the text alone.
  EXPECT_EQ(Etapes[4][1], (TAction{1, 1, 0}));
  EditionGraf = 1;
  EditionCode = 1;
  EditionNumero = 4;
  Editeur::FormActivate();
  EXPECT_EQ(EtatFormR.Texte, "S Lampe2+; Verin1- [X2]; Verin1+");
  Choisir(2);
  Editeur::okClick();
  EXPECT_FALSE(GrafNorme.Actions[4]) << "the record holds it all";
  EXPECT_EQ(Etapes[4][1], (TAction{2, 1, 0}));

  // A designed chart has no text.
  GrafNorme.Mode = TModeEvolution::Concu;
  Nouveau(2);
  EXPECT_FALSE(EtatFormR.TexteVisible);
}

// A standard chart's transition also takes its actions on clearing, S, R and P only, on their
// own line: an error there keeps the dialog open at its column in that line.
TEST_F(Editeur_, ActionsAuFranchissement) {
  GrafNorme.Mode = TModeEvolution::Norme;
  EditionGraf = 1;
  EditionCode = 2;
  EditionNumero = 1;
  Editeur::FormActivate();
  EXPECT_TRUE(EtatFormR.FranchissementVisible);
  EtatFormR.Texte = "^Verin1";
  EtatFormR.Franchissement = "P C1:=C1+1; Lampe2+";
  Editeur::okClick();
  EXPECT_FALSE(EtatFormR.Fermer);
  EXPECT_TRUE(EtatFormR.ErreurFranchissement);
  // Column 13 is the L of Lampe2+, the action that lacks its S, R or P. The column alone does not
  // tell which of the two lines is at fault, hence the flag checked above.
  EXPECT_EQ(EtatFormR.ColonneErreur, 13);
  EXPECT_EQ(EtatFormR.ErreurTexte, "M140M138");

  EtatFormR.Franchissement = "P C1:=C1+1; S Lampe2+";
  Editeur::okClick();
  EXPECT_TRUE(EtatFormR.Fermer);
  EXPECT_EQ(TexteActionsNorme(GrafNorme.Franchissements[1]), "P C1:=C1+1; S #2+");
  // The text read at the refused OK is read again, not taken for entries of the buttons.
  ASSERT_TRUE(GrafNorme.Receptivites[1]);
  // The 2 is the element's place in the chart, where transition 1 stands.
  EXPECT_EQ(TexteReceptivite(2), "\u2191Verin1  \u21d2 P C1:=C1+1; S Lampe2+");
  Editeur::FormActivate();
  EXPECT_EQ(EtatFormR.Franchissement, "P C1:=C1+1; S Lampe2+");

  // A jump refused for want of its target keeps its text for the next OK.
  EditionGraf = 0;
  Nouveau(10);
  EtatFormR.Texte = "^Lampe2";
  Editeur::okClick();
  EXPECT_FALSE(EtatFormR.Fermer);
  // The missing target is all that changes before the second OK; a new activation here would start
  // the entry again.
  EtatFormR.Selectionlisteetape = 0;
  Editeur::okClick();
  EXPECT_TRUE(EtatFormR.Fermer);
  ASSERT_TRUE(GrafNorme.Receptivites[NbTransitions]);
  EXPECT_EQ(TexteExpression(*GrafNorme.Receptivites[NbTransitions]), "\u2191#2");

  // A step has none.
  EditionGraf = 1;
  EditionCode = 1;
  Editeur::FormActivate();
  EXPECT_FALSE(EtatFormR.FranchissementVisible);
}
