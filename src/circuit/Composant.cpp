/*
 * Resets the globals that describe the circuit and the editor, and tells the main window when the
 * state it mirrors has changed. The functions share those globals, so a change to EtatForm1
 * reaches the window only once SignalerEtatForm1 is called. NouveauCircuit needs FenetreForm1 to
 * exist; ReinitialiserCircuit does not.
 */
#include "circuit/Composant.h"

#include "platform/Application.h"
#include "platform/Fenetres.h"

void AjusterComposants() {
  // With 3 components this gives 5 records: 0 unused, 1 to 3 in use, 4 spare.
  Composants.resize(size_t(NbComposants) + 2);
}

void SignalerEtatForm1() {
  if (SurEtatForm1) SurEtatForm1();
}

void Annoncer(const std::string& texte) {
  EtatForm1.Annonce = texte;
  // Counts up even when the text repeats, so the same words announced twice are shown twice.
  ++EtatForm1.NumeroAnnonce;
  SignalerEtatForm1();
}

void NouveauCircuit() {
  DecalageX = 0;
  DecalageY = 0;
  // A component added before the mouse has moved lands in the middle of the window.
  DernierX = FenetreForm1->Largeur() / 2;
  DernierY = FenetreForm1->Hauteur() / 2;
  NomFichier = "Nouveau";
  CircuitModifie = false;
  Application.FixerTitre("Nouveau");
  FenetreForm1->FixerLegende("Nouveau");
  Reglages[2] = 3;
  Reglages[3] = 4;
  Reglages[1] = 1;
  EtatForm1.MarqueNoms = true;
  ComposantTenu = 0;
  NbComposants = 0;
  Composants.clear();
  Selection = 0;
  SelectionPrecedente = 0;
  FenetreForm1->Repeindre(CouleurFond);
  SignalerEtatForm1();
}

void ReinitialiserCircuit() {
  Composants.clear();
  NbComposants = 0;
  NomFichier = "Nouveau";
  CircuitModifie = false;
  DecalageX = DecalageY = 0;
  DernierX = DernierY = 0;
  Selection = SelectionPrecedente = ComposantTenu = 0;
  Reglages = {1, 1, 3, 4};
  CouleurFond = 0xF0FAFF;
  ModeDefilement = DefilementEnCours = false;
  DefilementX = DefilementY = 0;
  // NouveauCircuit keeps the clipboard; only this full reset empties it.
  PressePapiers = {};
  NumeroEdite = EnModification = 0;
  ComposantEnCours = {};
  Abandon = 0;
  EtatForm1 = {};
  // The main window installs it again when it is created.
  SurEtatForm1 = nullptr;
}
