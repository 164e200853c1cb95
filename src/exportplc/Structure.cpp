/*
 * Turns the laid-out grid and the analysed successors of each step into lists of steps and
 * transitions. The layout runs first, then the analysis fills Suites, and each step's record is
 * passed to Relier, which finds or creates the transition and adds the steps on either side. A
 * transition is thus built up over several steps' records, and is dropped or sorted only once all
 * have been read.
 */
#include "exportplc/Structure.h"

#include <algorithm>

#include "execution/Analyse.h"
#include "grafcet/MiseEnPage.h"

namespace {

uint8_t NumeroCase(int r, int c) {
  const uint8_t e = CaseGrille(r, c);
  // 0 stands for an empty cell or an element outside the table, and matches no transition.
  return e == 0 || e >= ElementsGraf.size() ? 0 : ElementsGraf[e].Numero;
}

// The cell of transition t: its own, or that of the jump whose receptivity it holds.
TPosition CaseTransition(uint8_t t, uint8_t& saut) {
  saut = 0;
  for (int r = 1; r <= LignesGrille; ++r)
    for (int c = 1; c <= ColonnesGrille; ++c) {
      const uint8_t code = CodeCase(r, c), n = NumeroCase(r, c);
      if (code == CodeTransition && n == t) return {uint8_t(r), uint8_t(c)};
      if (code == CodeSaut && n >= 1 && n <= MaxSauts && Sauts[n].Transition == t) {
        saut = n;
        return {uint8_t(r), uint8_t(c)};
      }
    }
  return {};
}

// Whether what follows the transition's cell is the chart's end (over any links).
bool MeneALaFin(TPosition p) {
  int r = p.Ligne + 1;
  while (r <= LignesGrille && CodeCase(r, p.Colonne) == CodeLiaison) ++r;
  return CodeCase(r, p.Colonne) == CodeFin;
}

// The reference holds only until the next new transition, since push_back may move the vector.
TTransitionGraf& Transition(TStructureGraf& s, uint8_t t) {
  for (auto& x : s.Transitions)
    if (x.Numero == t) return x;
  TTransitionGraf x;
  x.Numero = t;
  x.Case = CaseTransition(t, x.Saut);
  s.Transitions.push_back(x);
  return s.Transitions.back();
}

// Number 0 means an unused successor and is skipped. Steps sharing a transition merge: calls for
// steps 2 and 3 with transition 5 give one entry with Amont {2, 3}.
void Relier(TStructureGraf& s, uint8_t amont, uint8_t t, std::initializer_list<uint8_t> aval) {
  if (t == 0 || t > NbTransitions) return;
  TTransitionGraf& x = Transition(s, t);
  if (std::find(x.Amont.begin(), x.Amont.end(), amont) == x.Amont.end()) x.Amont.push_back(amont);
  const bool saut = x.Saut != 0 || MeneALaFin(x.Case);
  for (uint8_t e : aval) {
    if (e == 0 || e > NbEtapes) continue;
    const TLienAval l{e, saut};
    if (std::find(x.Aval.begin(), x.Aval.end(), l) == x.Aval.end()) x.Aval.push_back(l);
  }
}

}  // namespace

TStructureGraf StructureGraf(const std::vector<uint8_t>& initiales) {
  TStructureGraf s;
  const auto garde = Suites;
  s.NbLignes = MiseEnPage();
  AnalyseGraf();
  for (uint8_t e = 1; e <= NbEtapes; ++e) {
    TEtapeGraf x;
    x.Numero = e;
    x.Initiale = std::find(initiales.begin(), initiales.end(), e) != initiales.end();
    x.Case = PositionEtape(e);
    s.Etapes.push_back(x);
  }
  for (uint8_t e = 1; e <= NbEtapes; ++e) {
    const TSuite& u = Suites[e];
    switch (u.Modele) {
      case 1:
      case 5:
      case 55:
        Relier(s, e, u.TransitionSuivante, {u.EtapeSuivante});
        break;
      case 4:
        Relier(s, e, u.TransitionSuivante, {u.EtapeSuivante, u.EtapeSuivante2});
        break;
      case 3:
        Relier(s, e, u.TransitionSuivante, {u.EtapeSuivante, u.Etape3});
        Relier(s, e, u.TransitionSuivante2, {u.EtapeSuivante2, u.Etape4});
        break;
      case 6:
        // Adds only the step left; the steps entered must come from another step's record, such as
        // a case 66 one.
        Relier(s, e, u.TransitionSuivante, {});
        break;
      case 66:
        Relier(s, e, u.TransitionSuivante, {u.EtapeSuivante});
        // Here EtapeSuivante2 is a second step the transition leaves, not one it enters.
        if (u.EtapeSuivante2 != 0) Relier(s, u.EtapeSuivante2, u.TransitionSuivante, {});
        break;
      default:
        break;
    }
  }
  // Restored only now, as the loop reads the analysed records in place.
  Suites = garde;
  // A transition with nothing below never fires (the left step of an AND convergence that has no
  // right branch yet waits for ever).
  std::erase_if(s.Transitions, [](const TTransitionGraf& t) { return t.Aval.empty(); });
  for (auto& t : s.Transitions) std::sort(t.Amont.begin(), t.Amont.end());
  std::sort(s.Transitions.begin(), s.Transitions.end(),
            [](const TTransitionGraf& a, const TTransitionGraf& b) { return a.Numero < b.Numero; });
  return s;
}
