/*
 * Copies the state that ticks change out of the globals into a value, and back. The two functions
 * mirror each other: a field added to the record must be handled in both, or a replay would start
 * from mixed state.
 */
#include "execution/Instantane.h"

#include "platform/Application.h"

TInstantaneMarche CapturerMarche() {
  TInstantaneMarche i;
  i.Composants = Composants;
  i.NbComposants = NbComposants;
  i.PositionsActives = PositionsActives;
  i.PositionsAttente = PositionsAttente;
  // Steps count from 1, so entry 0 stays zero.
  for (size_t n = 1; n <= size_t(MaxEtapes); ++n) i.TempsEtapes[n] = Etapes[n][1].Lien;
  i.Evolution = EtatEvolution;
  i.Titre = Application.Titre;
  return i;
}

void RestituerMarche(const TInstantaneMarche& i) {
  // Same size every time in a run: the copy reuses the table's storage.
  Composants = i.Composants;
  NbComposants = i.NbComposants;
  PositionsActives = i.PositionsActives;
  PositionsAttente = i.PositionsAttente;
  for (size_t n = 1; n <= size_t(MaxEtapes); ++n) Etapes[n][1].Lien = i.TempsEtapes[n];
  EtatEvolution = i.Evolution;
  Application.Titre = i.Titre;
}

// Counts capacity, the storage reserved, which can exceed the elements in use.
size_t OctetsInstantane(const TInstantaneMarche& i) {
  return i.Composants.capacity() * sizeof(TComposant) + i.Titre.capacity() +
         (i.Evolution.TransitionsFranchies.capacity() + i.Evolution.EtapesActivees.capacity()) +
         i.Evolution.Memoires.capacity() * sizeof(TMemoireNoeud);
}
