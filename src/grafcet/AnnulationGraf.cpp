#include "grafcet/AnnulationGraf.h"

#include "grafcet/FormatG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Fenetres.h"
#include "platform/Historique.h"
#include "platform/Octets.h"

namespace {

Historique HistoriqueGraf(PlafondHistoriqueGraf);

TInstantane Instantane() {
  return {OctetsGraf(), NomFichierGraf};
}

void Installer(const TRetour& r) {
  // The bytes were written by OctetsGraf: the record reads back the same.
  const std::span<const uint8_t> octets(r.Etat.Octets);
  Lecteur l(octets.first(TailleFichierGraf), "");
  const TFichierGraf f = LireFichierGraf(l);
  TGrafNorme norme;
  LireBlocGraf(octets.subspan(TailleFichierGraf), f, norme);
  NouveauGraf();
  InstallerGraf(f);
  GrafNorme = std::move(norme);
  NomFichierGraf = r.Etat.Fichier;
  GrafModifie = r.Modifie;
  if (FenetreGrafcet)
    FenetreGrafcet->FixerLegende(NomFichierGraf.empty() ? LegendeNouveauGraf : NomFichierGraf);
  DessinerGraf();
  // The layout marks entry 101 as it lays the chart out; a chart never laid out holds zero there,
  // and the step gives back the record as it was.
  ElementsGraf[101] = f.Elements[101];
  SignalerEtatGrafcet();
}

}  // namespace

void NoterGraf() {
  HistoriqueGraf.Noter(Instantane(), GrafModifie);
  SignalerEtatGrafcet();
}

void PreparerGraf() {
  HistoriqueGraf.Preparer(Instantane(), GrafModifie);
}

void ConfirmerGraf() {
  if (HistoriqueGraf.Confirmer()) SignalerEtatGrafcet();
}

bool GrafAnnulable() {
  return !Timer1Graf.Enabled && HistoriqueGraf.PeutAnnuler();
}

bool GrafRefaisable() {
  return !Timer1Graf.Enabled && HistoriqueGraf.PeutRefaire();
}

void AnnulerGraf() {
  if (!GrafAnnulable()) return;
  if (auto r = HistoriqueGraf.Annuler(Instantane(), GrafModifie)) Installer(*r);
}

void RefaireGraf() {
  if (!GrafRefaisable()) return;
  if (auto r = HistoriqueGraf.Refaire(Instantane(), GrafModifie)) Installer(*r);
}

void ViderHistoriqueGraf() {
  HistoriqueGraf.Vider();
  SignalerEtatGrafcet();
}

void RenommerHistoriqueGraf(const std::string& ancien, const std::string& nouveau) {
  HistoriqueGraf.Renommer(ancien, nouveau);
}

void ReinitialiserAnnulationGraf() {
  HistoriqueGraf.Vider();
}
