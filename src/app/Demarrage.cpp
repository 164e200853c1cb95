#include "app/Demarrage.h"

#include <algorithm>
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
  std::vector<uint8_t> Octets;                           // the bytes read
  bool Echec = false, TropGrande = false;
  std::string Raison;  // why it failed
};

// The library's records as the start-up reads them: what was read whole is kept. Element numbers
// are one byte: a larger library keeps its first 255 records.
TBibliothequeLue LireBibliotheque(const std::string& chemin) {
  TBibliothequeLue lu;
  try {
    TFichierLu f = LireDebut(chemin, BorneBibliotheque);
    lu.TropGrande = f.Plus;
    lu.Octets = std::move(f.Octets);
    auto d = Decouper(lu.Octets.size(), TailleElementPerso);
    lu.Echec = d.Entiers == 0 || (d.Partiel && !lu.TropGrande);
    if (d.Entiers == 0) lu.Raison = chemin + ": no whole element";
    for (size_t k = 0; k < d.Entiers; ++k) {
      std::span<const uint8_t> record(lu.Octets.data() + k * TailleElementPerso,
                                      TailleElementPerso);
      Lecteur l(record, chemin + ", record " + std::to_string(k + 1));
      lu.Elements.push_back(LireElementPerso(l));
    }
    if (lu.Echec && d.Entiers > 0) lu.Raison = chemin + ": its last element is cut short";
  } catch (const ErreurES& e) {
    lu.Echec = true;  // the record that could not be read, and those after it, are not elements
    lu.Raison = e.what();
  }
  return lu;
}

void Prendre(TBibliothequeLue& lu) {
  ElementsPerso = std::move(lu.Elements);
  NbElementsPerso = uint8_t(ElementsPerso.size() - 1);
  OctetsBibliothequeLue = std::move(lu.Octets);
}
}  // namespace

void ChargerBibliotheque() {
  TBibliothequeLue lu = LireBibliotheque(CheminBibliotheque());  // the user's library first
  const bool echec = lu.Echec, tropGrande = lu.TropGrande;
  const std::string raison = lu.Raison;
  Prendre(lu);
  if (echec)
    LesDialogues().Message(" NO NEW COMPONENT \n" + raison);
  else if (tropGrande)
    LesDialogues().Message(Messages[34]);
}

bool RechargerBibliotheque() {
  TBibliothequeLue lu = LireBibliotheque(CheminBibliotheque());
  // Not whole yet, not a library, or the same bytes: the one in use stays.
  if (lu.Echec || lu.Octets == OctetsBibliothequeLue) return false;
  Prendre(lu);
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
