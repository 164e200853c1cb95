/*
 * Resets the chart's global tables, counters and view, appends elements and answers bounds-checked
 * queries on the layout grid. ReinitialiserGraf returns the tables and the view to start-up values
 * and drops the window's callbacks; NouveauGraf prepares an empty chart with its pseudo-elements,
 * which the start-up reset leaves blank. The tables count from index 1, so 0 can stand for an
 * empty cell.
 */
#include "grafcet/Graf.h"

void SignalerEtatGrafcet() {
  if (SurEtatGrafcet) SurEtatGrafcet();
}

void ReinitialiserGraf() {
  ElementsGraf.fill({});
  NbElementsGraf = 0;
  for (auto& e : Etapes) e.fill({});
  NbEtapes = 0;
  for (auto& t : Transitions) t.fill({});
  NbTransitions = 0;
  Sauts.fill({});
  NbSauts = 0;
  ModePalette = BranchesOu = BranchesEt = 0;
  GrafModifie = false;
  NomFichierGraf.clear();
  ArretEtape.fill(false);
  ArretTransition.fill(false);
  GrafNorme = {};
  ModeNouveauxGraf = TModeEvolution::Norme;
  for (auto& l : Grille) l.fill(0);
  NbLignes = 0;
  DecalageLigne = DecalageColonne = 0;
  LigneSouris = ColonneSouris = 0;
  CurseurGraf = {1, 1};
  CurseurGrafVisible = false;
  EditionGraf = EditionCode = EditionNumero = EditionTransition = 0;
  LargeurCase = 25;
  HauteurCase = 20;
  LargeurImage1 = 0;
  CanevasGraf = CanevasImage1;
  PositionsActives.fill({});
  PositionsAttente.fill({});
  Timer1Graf.Enabled = false;
  Timer1Graf.Interval = 10;
  Timer1Graf.Suspendue = false;
  Timer1Graf.Vitesse = 100;
  ApresDessinGraf = nullptr;
  EtatGrafcet = {};
  // The windows install this again when they are created.
  SurEtatGrafcet = nullptr;
}

void NouveauGraf() {
  EditionGraf = 0;
  LigneSouris = 0;
  ColonneSouris = 0;
  CanevasGraf = CanevasImage1;
  for (int i = 1; i <= 100; ++i) ElementsGraf[size_t(i)] = {};
  for (auto& e : Etapes) e.fill({});
  for (auto& t : Transitions) t.fill({});
  Sauts.fill({});
  for (auto& l : Grille) l.fill(0);
  // The cells the layout adds around branches point at these fixed entries.
  ElementsGraf[100] = {CodeLiaison, 0};
  ElementsGraf[101] = {CodeFermeEt, 0};
  ElementsGraf[102] = {CodeFermeOu, 0};
  ElementsGraf[103] = {CodeDepartOu, 0};
  ElementsGraf[104] = {CodeDepartEt, 0};
  ElementsGraf[105] = {CodeConvOu, 0};
  ElementsGraf[106] = {CodeConvEt, 0};
  NbElementsGraf = 0;
  NbEtapes = 0;
  NbTransitions = 0;
  NbSauts = 0;
  BranchesEt = 0;
  BranchesOu = 0;
  ModePalette = 0;
  GrafModifie = false;
  NomFichierGraf.clear();
  ArretEtape.fill(false);
  ArretTransition.fill(false);
  GrafNorme = {};
  // Must follow the line above: a default TGrafNorme is in Concu mode, whatever mode new charts
  // are to get.
  GrafNorme.Mode = ModeNouveauxGraf;
  EtatGrafcet.Menu1Visible = true;
  DecalageLigne = 0;
  DecalageColonne = 0;
  // Signalled last, so that the callback sees the finished empty chart.
  SignalerEtatGrafcet();
}

void AjouterElement(uint8_t code, uint8_t numero) {
  // Element 99 is the last free slot; a hundredth would overwrite the pseudo-element at 100.
  if (NbElementsGraf >= MaxElementsGraf) return;
  ++NbElementsGraf;
  ElementsGraf[NbElementsGraf] = {code, numero};
  GrafModifie = true;
}

// The byte counts are widened to int before adding, so the sums do not wrap: with 98 elements, one
// more fits and two are refused.
bool RestePlace(int elements, int etapes, int transitions, int sauts) {
  return NbElementsGraf + elements <= MaxElementsGraf && NbEtapes + etapes <= MaxEtapes &&
         NbTransitions + transitions <= MaxTransitions && NbSauts + sauts <= MaxSauts;
}

uint8_t CaseGrille(int ligne, int colonne) {
  if (ligne < 1 || ligne > LignesGrille || colonne < 1 || colonne > ColonnesGrille) return 0;
  return Grille[size_t(ligne)][size_t(colonne)];
}

// The size test keeps an index of 107 or more from reading past ElementsGraf.
uint8_t CodeCase(int ligne, int colonne) {
  uint8_t e = CaseGrille(ligne, colonne);
  return e == 0 || e >= ElementsGraf.size() ? 0 : ElementsGraf[e].Code;
}
