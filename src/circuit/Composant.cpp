#include "circuit/Composant.h"

void AjusterComposants() {
  Composants.resize(size_t(NbComposants) + 2);
}

void ReinitialiserCircuit() {
  Composants.clear();
  NbComposants = 0;
  NomFichier = "Nouveau";
  DecalageX = DecalageY = 0;
  DernierX = DernierY = 0;
  Selection = SelectionPrecedente = ComposantTenu = 0;
  Reglages = {1, 1, 3, 4};
  CouleurFond = 0xF0FAFF;
  ModeDefilement = DefilementEnCours = false;
  DefilementX = DefilementY = 0;
  PressePapiers = {};
  NumeroEdite = EnModification = 0;
  ComposantEnCours = {};
  Abandon = 0;
}
