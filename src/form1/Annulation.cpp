#include "form1/Annulation.h"

#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Historique.h"
#include "render/Dessin.h"

namespace {

Historique HistoriqueCircuit(PlafondHistoriqueCircuit);

// The circuit's own file is not part of a step: a save under a name is not undone.
TInstantane Instantane() {
  return {EncoderCircuit(), {}};
}

void Installer(const TRetour& r) {
  // The bytes were written by EncoderCircuit: they decode to the same records.
  TCircuitLu lu = DecoderCircuit(r.Etat.Octets, NomFichier);
  Composants = std::move(lu.Composants);
  NbComposants = int32_t(Composants.size()) - 2;
  if (Selection > NbComposants) Selection = 0;
  if (SelectionPrecedente > NbComposants) SelectionPrecedente = 0;
  ComposantTenu = 0;
  CircuitModifie = r.Modifie;
  EffacerSurface();
  if (NbComposants > 0) RedessinerCircuit();
  // The chart names the components of the circuit.
  DessinerGraf();
  SignalerEtatForm1();
}

}  // namespace

void NoterCircuit() {
  HistoriqueCircuit.Noter(Instantane(), CircuitModifie);
  SignalerEtatForm1();
}

void PreparerCircuit() {
  HistoriqueCircuit.Preparer(Instantane(), CircuitModifie);
}

void ConfirmerCircuit() {
  if (HistoriqueCircuit.Confirmer()) SignalerEtatForm1();
}

void OublierCircuit() {
  HistoriqueCircuit.OublierPrepare();
}

bool CircuitAnnulable() {
  return !Timer1Graf.Enabled && HistoriqueCircuit.PeutAnnuler();
}

bool CircuitRefaisable() {
  return !Timer1Graf.Enabled && HistoriqueCircuit.PeutRefaire();
}

void AnnulerCircuit() {
  if (!CircuitAnnulable()) return;
  if (auto r = HistoriqueCircuit.Annuler(Instantane(), CircuitModifie)) Installer(*r);
}

void RefaireCircuit() {
  if (!CircuitRefaisable()) return;
  if (auto r = HistoriqueCircuit.Refaire(Instantane(), CircuitModifie)) Installer(*r);
}

void ViderHistoriqueCircuit() {
  HistoriqueCircuit.Vider();
  SignalerEtatForm1();
}

void ReinitialiserAnnulation() {
  HistoriqueCircuit.Vider();
}
