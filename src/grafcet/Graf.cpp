#include "grafcet/Graf.h"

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
  for (auto& l : Grille) l.fill(0);
  NbLignes = 0;
  DecalageLigne = DecalageColonne = 0;
  LigneSouris = ColonneSouris = 0;
  EditionGraf = EditionCode = EditionNumero = EditionTransition = 0;
  LargeurCase = 25;
  HauteurCase = 20;
  CanevasGraf = CanevasImage1;
  PositionsActives.fill({});
  PositionsAttente.fill({});
  Timer1Graf.Enabled = false;
  Timer1Graf.Interval = 10;
}

// Placeholders until the chart model lands.
void NouveauGraf() {}
void AjouterElement(uint8_t, uint8_t) {}
