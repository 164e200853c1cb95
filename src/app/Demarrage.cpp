#include "app/Demarrage.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "app/Session.h"
#include "circuit/Composant.h"
#include "platform/Bmp.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "render/Dessin.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

void TickFondu() {
  if (!Timer1Degradi.Enabled) return;  // off for good after the hand-over
  if (NiveauFondu < 255) {
    ++NiveauFondu;
    if (SurOpaciteDegradi) SurOpaciteDegradi(NiveauFondu);
    return;
  }
  if (FenetreForm1) FenetreForm1->Montrer();
  Timer1Degradi.FixerEnabled(false);
  if (FenetreDegradi) FenetreDegradi->Cacher();
  ChargerBibliotheque();
  OuvrirFichiersDemandes();
}

namespace {
struct TBibliothequeLue {
  std::vector<TElementPerso> Elements{TElementPerso{}};  // [0] unused
  bool Echec = false, TropGrande = false;
};

// The library's records as the start-up reads them: what was read whole is kept.
TBibliothequeLue LireBibliotheque(const std::string& chemin,
                                  const std::optional<std::vector<uint8_t>>& octets) {
  TBibliothequeLue lu;
  try {
    if (!octets) {
      lu.Echec = true;
      return lu;
    }
    auto d = Decouper(octets->size(), TailleElementPerso);
    // Element numbers are one byte: a larger library keeps its first 255 records.
    lu.TropGrande = d.Entiers > 255;
    size_t n = std::min<size_t>(d.Entiers, 255);
    lu.Echec = d.Entiers == 0 || (d.Partiel && !lu.TropGrande);
    for (size_t k = 0; k < n; ++k) {
      std::span<const uint8_t> record(octets->data() + k * TailleElementPerso, TailleElementPerso);
      Lecteur l(record, chemin + ", record " + std::to_string(k + 1));
      lu.Elements.push_back(LireElementPerso(l));
    }
  } catch (const ErreurES&) {
    lu.Echec = true;  // the record that could not be read, and those after it, are not elements
  }
  return lu;
}

void Prendre(TBibliothequeLue& lu) {
  ElementsPerso = std::move(lu.Elements);
  NbElementsPerso = uint8_t(ElementsPerso.size() - 1);
}
}  // namespace

void ChargerBibliotheque() {
  const std::string chemin = CheminBibliotheque();  // the user's library first
  auto octets = LireFichier(chemin);
  TBibliothequeLue lu = LireBibliotheque(chemin, octets);
  Prendre(lu);
  OctetsBibliothequeLue = octets.value_or(std::vector<uint8_t>{});
  if (lu.Echec)
    LesDialogues().Message(" NO NEW COMPONENT ");
  else if (lu.TropGrande)
    LesDialogues().Message(Messages[34]);
}

bool RechargerBibliotheque() {
  const std::string chemin = CheminBibliotheque();
  auto octets = LireFichier(chemin);
  if (!octets || *octets == OctetsBibliothequeLue) return false;
  TBibliothequeLue lu = LireBibliotheque(chemin, octets);
  if (lu.Echec) return false;  // not whole yet, or not a library: the one in use stays
  Prendre(lu);
  OctetsBibliothequeLue = std::move(*octets);
  FormPaint();  // the circuit's elements are drawn from their new definitions
  Annoncer(Formater(Messages[225], std::to_string(NbElementsPerso)));
  return true;
}

TTaille TailleDegradi() {
  auto image = LireBmp(CheminDonnees("Vortelbrin.bmp"));
  if (!image) return {LargeurDegradiSansImage, HauteurDegradiSansImage};
  return {image->Largeur, image->Hauteur};
}

TPoint PositionCentree(int32_t el, int32_t eh, int32_t l, int32_t h) {
  return {el / 2 - l / 2, eh / 2 - h / 2};
}

void PeindreDegradi(Canevas& c, TCouleur couleurFenetre) {
  c.Pinceau(couleurFenetre);
  if (auto image = LireBmp(CheminDonnees("Vortelbrin.bmp"))) c.DessinerImage(0, 0, *image, clBlanc);
  c.EcrireTexte(1, 0, TexteCredit);
}

void DegradiClick() {
  if (FenetreDegradi) FenetreDegradi->Cacher();
}

void ReinitialiserDemarrage() {
  NiveauFondu = 0;
  Timer1Degradi = {true, 1, {}};
  SurOpaciteDegradi = {};
  OctetsBibliothequeLue.clear();
}
