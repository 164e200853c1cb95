/*
 * Runs the splash window from its fade-in to the hand-over, where the main window appears, the
 * element library is loaded and the requested files are opened. The fade level and its timer are
 * shared globals, so each tick resumes where the last one stopped. Size and paint each read the
 * picture file anew and fall back to a plain window when it cannot be read.
 */
#include "app/Demarrage.h"

#include <algorithm>

#include "app/Session.h"
#include "platform/Bmp.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

void TickFondu() {
  if (!Timer1Degradi.Enabled) return;  // off for good after the hand-over
  // From 0, ticks 1 to 255 raise the level to 255, and tick 256 does the hand-over.
  if (NiveauFondu < 255) {
    ++NiveauFondu;
    if (SurOpaciteDegradi) SurOpaciteDegradi(NiveauFondu);
    return;
  }
  if (FenetreForm1) FenetreForm1->Montrer();
  // Stopped before the load, so a tick arriving during it returns at the first test instead of
  // handing over twice.
  Timer1Degradi.FixerEnabled(false);
  if (FenetreDegradi) FenetreDegradi->Cacher();
  ChargerBibliotheque();
  OuvrirFichiersDemandes();
}

void ChargerBibliotheque() {
  NbElementsPerso = 0;
  // Entry 0 is a filler, because elements are numbered from 1.
  ElementsPerso.assign(1, TElementPerso{});
  std::string chemin = CheminBibliotheque();  // the user's library first
  bool echec = false;
  bool tropGrande = false;
  std::string raison;
  try {
    // Element numbers are one byte: a larger library keeps its first 255 records.
    TFichierLu lu = LireDebut(chemin, BorneBibliotheque);
    tropGrande = lu.Plus;
    const std::vector<uint8_t>& octets = lu.Octets;
    auto d = Decouper(octets.size(), TailleElementPerso);
    // A partial tail is a failure only when the file was not cut at the bound.
    echec = d.Entiers == 0 || (d.Partiel && !tropGrande);
    if (d.Entiers == 0) raison = chemin + ": no whole element";
    for (size_t k = 0; k < d.Entiers; ++k) {
      std::span<const uint8_t> record(octets.data() + k * TailleElementPerso, TailleElementPerso);
      Lecteur l(record, chemin + ", record " + std::to_string(k + 1));
      ElementsPerso.push_back(LireElementPerso(l));
      // Counted after the push: if record 3 throws, the count stays 2 and the table holds 3
      // entries.
      ++NbElementsPerso;
    }
    if (echec && d.Entiers > 0) raison = chemin + ": its last element is cut short";
  } catch (const ErreurES& e) {
    echec = true;  // the record that could not be read, and those after it, are not elements
    raison = e.what();
  }
  if (echec)
    LesDialogues().Message(" NO NEW COMPONENT \n" + raison);
  else if (tropGrande)
    LesDialogues().Message(Messages[34]);
}

TTaille TailleDegradi() {
  auto image = LireBmp(CheminDonnees("Vortelbrin.bmp"));
  if (!image) return {LargeurDegradiSansImage, HauteurDegradiSansImage};
  return {image->Largeur, image->Hauteur};
}

TPoint PositionCentree(int32_t el, int32_t eh, int32_t l, int32_t h) {
  // Each half is truncated separately: a width of 3 on a screen of 4 gives 2 - 1 = 1, where (4 -
  // 3) / 2 would give 0.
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
}
