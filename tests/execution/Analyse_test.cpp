/*
 * Checks how a chart laid out on the grid becomes one successor record per step, and the grid
 * lookups that go with it. The chart tests build and lay out an element list, run AnalyseGraf,
 * then compare entries of Suites through Verifier. The last three tests skip the layout and write
 * grid cells directly with Case.
 */
#include "execution/Analyse.h"

#include <string>

#include "commun/Construction.h"
#include "execution/AideExecution.h"

namespace {

// Leaves Active out, which Verifier checks apart; as text, a mismatch shows each field by name.
std::string Texte(const TSuite& s) {
  return "modele " + std::to_string(s.Modele) + " suivante " + std::to_string(s.EtapeSuivante) +
         " suivante2 " + std::to_string(s.EtapeSuivante2) + " etape3 " + std::to_string(s.Etape3) +
         " etape4 " + std::to_string(s.Etape4) + " transition " +
         std::to_string(s.TransitionSuivante) + " transition2 " +
         std::to_string(s.TransitionSuivante2);
}

void Verifier(uint8_t s, const TSuite& attendu) {
  SCOPED_TRACE("etape " + std::to_string(s));
  EXPECT_EQ(Texte(Suites[s]), Texte(attendu));
  EXPECT_EQ(Suites[s].Active, 0);
}

// Writes element `index` with (code, numero) into the cell (r, c).
void Case(int r, int c, uint8_t index, uint8_t code, uint8_t numero) {
  ElementsGraf[index] = {code, numero};
  Grille[size_t(r)][size_t(c)] = index;
}

}  // namespace

using Analyse = Execution;

TEST_F(Analyse, ChaineLineaireBoucleSurLEtapeInitiale) {
  ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
  // Set beforehand so that Verifier, expecting Active at 0, proves the analysis clears it.
  Suites[1].Active = 1;
  AnalyseGraf();
  Verifier(1, Suite(1, 2, 1));
  Verifier(2, Suite(1, 1, 2));
}

TEST_F(Analyse, DivergenceEtConvergenceOu) {
  ConstruireGraf({E(1), C(CodeDivOu), T(1), E(2), T(2), C(CodeConvOu), T(3), E(3), T(4),
                  C(CodeFermeOu), E(4)});
  AnalyseGraf();
  // Two ways out of step 1: transition 1 to step 2, or transition 3 to step 3.
  Verifier(1, Suite(3, 2, 1, 3, 3));
  Verifier(2, Suite(5, 4, 2));
  Verifier(3, Suite(55, 4, 4));
  Verifier(4, Suite(0, 0, 0));
}

TEST_F(Analyse, DivergenceEtConvergenceEt) {
  // The right branch holds step 5 alone: four links pad it down to the junction.
  ConstruireGraf({E(1), T(1), C(CodeDivEt), E(2), T(2), E(3), T(3), E(4), C(CodeConvEt), E(5),
                  C(CodeFermeEt), T(4), E(6)});
  // The left branch takes five cells (steps 2, 3, 4 and transitions 2, 3) against one for step 5,
  // hence 5 - 1 = 4 links.
  ASSERT_EQ(LiensSous(PositionEtape(5).Ligne + 1, 2), 4);
  AnalyseGraf();
  Verifier(1, Suite(4, 2, 1, 5));
  Verifier(2, Suite(1, 3, 2));
  Verifier(3, Suite(1, 4, 3));
  Verifier(4, Suite(6, 6, 4));
  Verifier(5, Suite(66, 6, 4, 4));
}

TEST_F(Analyse, SautVersLEtapeInitiale) {
  ConstruireGraf({E(1), T(1), E(2), T(2), E(3), T(3), E(4), {CodeSaut, 1}, T(6), E(5)});
  // Transition 5 is not in the element list: it comes from the jump's own entry, which must be
  // filled before the analysis. Step 4 then reads like an OR divergence, to step 1 by transition 5
  // or to step 5 by transition 6.
  Sauts[1] = {1, 5};
  NbTransitions = 6;
  AnalyseGraf();
  Verifier(4, Suite(3, 1, 5, 5, 6));
}

TEST_F(Analyse, ChaineInacheveeSansModele) {
  ConstruireGraf({E(1), T(1), E(2)});
  AnalyseGraf();
  Verifier(1, Suite(1, 2, 1));
  Verifier(2, Suite(0, 0, 0));
  // Nothing below the transition: only the transition is known.
  ConstruireGraf({E(1), T(1)});
  AnalyseGraf();
  Verifier(1, Suite(0, 0, 1));
}

// The search starts at (2, 2), follows the links down to the code at (4, 2), and that code decides
// where the step is read: directly below (7), below left (8), below right (9) or two rows down
// (6). An end gives step 1, a transition none.
TEST_F(Analyse, EtapesSuivantesParCodeRencontre) {
  struct Cas {
    const char* nom;
    uint8_t code, numero;
    std::pair<uint8_t, uint8_t> attendu;
  };
  const Cas cas[] = {
      {"etape", CodeEtape, 3, {3, 0}},           {"fin", CodeFin, 0, {1, 0}},
      {"convergence ou", CodeConvOu, 0, {7, 0}}, {"fermeture ou", CodeFermeOu, 0, {8, 0}},
      {"convergence et", CodeConvEt, 0, {6, 0}}, {"fermeture et", CodeFermeEt, 0, {8, 0}},
      {"divergence et", CodeDivEt, 0, {7, 9}},   {"transition", CodeTransition, 1, {0, 0}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    for (auto& l : Grille) l.fill(0);
    Case(2, 2, 100, CodeLiaison, 0);
    Case(3, 2, 100, CodeLiaison, 0);
    Case(4, 2, 1, k.code, k.numero);
    Case(5, 1, 2, CodeEtape, 8);
    Case(5, 2, 3, CodeEtape, 7);
    Case(5, 3, 4, CodeEtape, 9);
    Case(6, 2, 5, CodeEtape, 6);
    EXPECT_EQ(EtapesSuivantes(2, 2), k.attendu);
  }
  EXPECT_EQ(EtapesSuivantes(0, 0), std::make_pair(uint8_t(0), uint8_t(0)));
}

TEST_F(Analyse, LiensSousSArreteAvantNbLignes) {
  for (int r = 2; r <= 5; ++r) Case(r, 1, 100, CodeLiaison, 0);
  NbLignes = 7;
  EXPECT_EQ(LiensSous(2, 1), 4);
  EXPECT_EQ(LiensSous(1, 1), 0);
  // The last row counted is NbLignes - 1: with 4, only rows 2 and 3.
  NbLignes = 4;
  EXPECT_EQ(LiensSous(2, 1), 2);
  EXPECT_EQ(LiensSous(0, 1), 0);
}

TEST_F(Analyse, PositionEtape) {
  Case(2, 3, 1, CodeEtape, 4);
  Case(7, 1, 2, CodeEtape, 4);
  Case(3, 1, 3, CodeTransition, 5);
  // A step numbered 0 is on the grid, yet looking up 0 must still give (0, 0).
  Case(4, 1, 4, CodeEtape, 0);
  EXPECT_EQ(PositionEtape(4), (TPosition{7, 1}));  // the last cell in row order
  EXPECT_EQ(PositionEtape(5), (TPosition{0, 0}));  // a transition of that number is no step
  EXPECT_EQ(PositionEtape(9), (TPosition{0, 0}));
  EXPECT_EQ(PositionEtape(0), (TPosition{0, 0}));
}
