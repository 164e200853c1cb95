#include "execution/Analyse.h"

namespace {

// The number of the element a cell holds; 0 for an empty cell or one outside the grid.
uint8_t NumeroCase(int r, int c) {
  const uint8_t e = CaseGrille(r, c);
  return e == 0 || e >= ElementsGraf.size() ? 0 : ElementsGraf[e].Numero;
}

TSuite* SuiteDe(uint8_t s) {
  return s >= 1 && s <= MaxEtapes ? &Suites[s] : nullptr;
}

// Rule A: the step's own transition lies right below it. The tests run in this order and a later
// one overwrites what an earlier one wrote.
void RegleTransition(TSuite& su, int R, int C) {
  const int f = LiensSous(R + 2, C);
  su.TransitionSuivante = NumeroCase(R + 1, C);
  if (CodeCase(R + 2, C) == CodeEtape) {
    su.Modele = StructureSimple;
    su.EtapeSuivante = NumeroCase(R + 2, C);
  }
  if (CodeCase(R + 2, C) == CodeDivEt) {
    su.Modele = StructureDivEt;
    su.EtapeSuivante = NumeroCase(R + 3, C);
    su.EtapeSuivante2 = NumeroCase(R + 3, C + 1);
  }
  if (CodeCase(R + 2 + f, C) == CodeConvOu) {
    su.Modele = StructureConvOu;
    su.EtapeSuivante = NumeroCase(R + 3 + f, C);
  }
  if (CodeCase(R + 2 + f, C) == CodeFermeOu) {
    su.Modele = StructureFermeOu;
    su.EtapeSuivante = NumeroCase(R + 3 + f, C - 1);
  }
  if (CodeCase(R + 2, C) == CodeFin) {
    su.Modele = StructureSimple;
    su.EtapeSuivante = 1;
  }
}

// Rule B: a divergence, a convergence or a jump right below the step (after its links).
void RegleStructure(TSuite& su, int R, int C) {
  const int e = LiensSous(R + 1, C);
  if (CodeCase(R + 1 + e, C) == CodeDivOu) {
    su.Modele = StructureDivOu;
    auto [a, b] = EtapesSuivantes(R + 3, C);
    su.EtapeSuivante = a;
    if (b != 0) su.Etape3 = b;
    auto [a2, b2] = EtapesSuivantes(R + 3, C + 1);
    su.EtapeSuivante2 = a2;
    if (b2 != 0) su.Etape4 = b2;
    su.TransitionSuivante = NumeroCase(R + 2, C);
    su.TransitionSuivante2 = NumeroCase(R + 2, C + 1);
  }
  if (CodeCase(R + 1 + e, C) == CodeConvEt) {
    su.Modele = StructureConvEt;
    su.EtapeSuivante = EtapesSuivantes(R + 3 + e, C).first;
    su.TransitionSuivante = NumeroCase(R + 2 + e, C);
  }
  if (CodeCase(R + 1 + e, C) == CodeFermeEt) {
    su.Modele = StructureFermeEt;
    su.EtapeSuivante = EtapesSuivantes(R + 3 + e, C - 1).first;
    su.TransitionSuivante = NumeroCase(R + 2 + e, C - 1);
    // The partner that must be active too: the last step of the left branch.
    su.EtapeSuivante2 = 0;
    for (int r = R + e; r >= 1; --r) {
      if (CodeCase(r, C - 1) == CodeEtape) {
        su.EtapeSuivante2 = NumeroCase(r, C - 1);
        break;
      }
    }
  }
  if (CodeCase(R + 1, C) == CodeSaut) {
    const uint8_t j = NumeroCase(R + 1, C);
    const TSaut saut = j <= MaxSauts ? Sauts[j] : TSaut{};
    su.Modele = StructureDivOu;
    su.EtapeSuivante = saut.EtapeCible;
    su.TransitionSuivante = saut.Transition;
    auto [a, b] = EtapesSuivantes(R + 3, C);
    su.EtapeSuivante2 = a;
    if (b != 0) su.Etape4 = b;
    su.TransitionSuivante2 = NumeroCase(R + 2, C);
  }
}

}  // namespace

TPosition PositionEtape(uint8_t n) {
  TPosition p;
  if (n == 0) return p;
  // CodeCase and NumeroCase of every cell of the grid, read straight from the tables: it runs
  // for every active step on every tick. The last cell that holds step n wins.
  const size_t elements = ElementsGraf.size();
  for (int r = 1; r <= LignesGrille; ++r) {
    const auto& ligne = Grille[size_t(r)];
    for (int c = 1; c <= ColonnesGrille; ++c) {
      const uint8_t e = ligne[size_t(c)];
      if (e != 0 && e < elements && ElementsGraf[e].Code == CodeEtape &&
          ElementsGraf[e].Numero == n)
        p = {uint8_t(r), uint8_t(c)};
    }
  }
  return p;
}

void SurlignerEtapesActives() {
  unsigned k = 1;
  for (int s = 1; s <= NbEtapes && s <= MaxEtapes; ++s) {
    if (Suites[size_t(s)].Active != 1) continue;
    const TPosition p = PositionEtape(uint8_t(s));
    PositionsActives[k % 4] = p;
    PositionsAttente[k % 4] = {uint8_t(p.Ligne + 1), p.Colonne};
    ++k;
  }
}

uint8_t LiensSous(int r, int c) {
  int n = 0;
  while (CodeCase(r, c) == CodeLiaison && r < NbLignes && r > 0) {
    ++n;
    ++r;
  }
  return uint8_t(n);
}

std::pair<uint8_t, uint8_t> EtapesSuivantes(int r, int c) {
  // Cells outside the grid hold nothing, so the walk ends at the bottom row at the latest.
  while (CodeCase(r, c) == CodeLiaison) ++r;
  switch (CodeCase(r, c)) {
    case CodeEtape:
      return {NumeroCase(r, c), 0};
    case CodeFin:
      return {1, 0};
    case CodeConvOu:
      return {NumeroCase(r + 1, c), 0};
    case CodeFermeOu:
      return {NumeroCase(r + 1, c - 1), 0};
    case CodeConvEt:
      return {NumeroCase(r + 2, c), 0};
    case CodeFermeEt:
      return {NumeroCase(r + 1, c - 1), 0};
    case CodeDivEt:
      return {NumeroCase(r + 1, c), NumeroCase(r + 1, c + 1)};
    default:
      return {0, 0};
  }
}

void AnalyseGraf() {
  Suites.fill({});
  for (int s = 1; s <= NbEtapes && s <= MaxEtapes; ++s) {
    TSuite& su = *SuiteDe(uint8_t(s));
    const TPosition p = PositionEtape(uint8_t(s));
    const int R = p.Ligne, C = p.Colonne;
    if (CodeCase(R + 1, C) == CodeTransition)
      RegleTransition(su, R, C);
    else
      RegleStructure(su, R, C);
    su.Active = 0;
  }
}
