#include "simulation/Actionnement.h"

#include <algorithm>

#include "circuit/Composant.h"
#include "render/Dessin.h"
#include "render/ElementsPerso.h"
#include "render/Geometrie.h"

namespace {

// Whether n names a component of the circuit that the table really holds.
bool Existe(uint8_t n) {
  return n >= 1 && n <= NbComposants && size_t(n) < Composants.size();
}

void Effacer(uint8_t n) {
  DessinerComposant(n, false, true);
}
void DessinerAvecVoisin(uint8_t n) {
  DessinerComposant(n, true, false);
}
void Dessiner(uint8_t n) {
  DessinerComposant(n, false, false);
}

// What the rod of cylinder n pushes: the lowest-numbered component it touches that is not a
// sensor. A sensor is mounted, not lying there: pushed a pixel on every press, an end-of-stroke
// sensor would creep away until the rod no longer reached it, and the chart waiting on it would
// hang.
uint8_t Poussee(uint8_t n) {
  const ToucheComposant toucheVerin(n);
  for (int32_t i = 1; i <= NbComposants && size_t(i) < Composants.size(); ++i) {
    const uint8_t k = uint8_t(i);
    if (toucheVerin(k) && Composants[k].Genre != Capteur) return k;
  }
  return 0;
}

// A cylinder or the press: the stroke moves on the fifth press of every five, and a cylinder
// pushes what its rod touches (sensors aside) by one pixel on every press, also at a limit or
// with speed 0.
void AppuyerVerin(uint8_t n, bool Avant) {
  TComposant& v = Composants[n];
  if (v.Param <= 3) {
    v.Param = uint8_t(v.Param + 1);
  } else {
    v.Param = 0;
    const uint8_t vitesse = Reglages[2];
    if (Avant || v.DoubleEffet == 0) {
      if (v.Etat < 50) {
        Effacer(n);
        v.Etat = uint8_t(v.Etat + vitesse);
        DessinerAvecVoisin(n);
      }
    } else if (v.Etat > 10) {
      Effacer(n);
      // The stroke is a byte: a speed above the stroke stops the rod at 0 instead of wrapping it
      // round to a stroke of about 250.
      v.Etat = v.Etat > vitesse ? uint8_t(v.Etat - vitesse) : 0;
      DessinerAvecVoisin(n);
    }
  }
  if (Composants[n].Genre != Verin) return;
  const uint8_t c = Poussee(n);
  if (c != 0) {
    Effacer(c);
    Pousser(c, Composants[n].Direction, 1);
    Dessiner(c);
  }
}

// The belt turns one step and carries everything lying on it one pixel to the right, except the
// sensors mounted beside it.
void AppuyerTapis(uint8_t n) {
  Effacer(n);
  Composants[n].Etat = uint8_t((Composants[n].Etat + 1) % 200);
  DessinerAvecVoisin(n);
  // Carrying moves the others, never the belt.
  const ToucheComposant toucheTapis(n);
  for (int32_t i = 1; i <= NbComposants && size_t(i) < Composants.size(); ++i) {
    const uint8_t k = uint8_t(i);
    if (!toucheTapis(k) || Composants[k].Genre == Capteur) continue;
    Effacer(k);
    Pousser(k, 1, 1);
    Dessiner(k);
  }
}

void AppuyerElement(uint8_t n, bool Avant) {
  Effacer(n);
  TComposant& e = Composants[n];
  const TElementPerso* d = DefinitionElement(e.Param);
  const uint8_t comportement = d ? d->Comportement : 0;
  if (comportement == 1 || comportement == 3) {
    e.Etat = 1;
  } else if (comportement == 2) {
    e.X = Somme32(e.X, Avant ? 1 : -1);
  }
  DessinerAvecVoisin(n);
}

}  // namespace

void Appuyer(uint8_t n, bool Avant) {
  if (!Existe(n)) return;
  TComposant& c = Composants[n];
  switch (c.Genre) {
    case Verin:
    case Presse:
      AppuyerVerin(n, Avant);
      break;
    case Moteur:
      Effacer(n);
      c.Etat = uint8_t((int32_t(c.Etat) + Reglages[3]) % 200);
      DessinerAvecVoisin(n);
      break;
    case BoutonPoussoir:
    case Piece:
    case Lampe:
    case Temporisateur:
      c.Etat = 1;
      DessinerAvecVoisin(n);
      break;
    case Interrupteur:
      // Not redrawn: the switch shows its new state at the next full redraw.
      c.Etat = c.Etat == 1 ? 2 : 1;
      break;
    case Tapis:
      AppuyerTapis(n);
      break;
    case ElementPerso:
      AppuyerElement(n, Avant);
      break;
    default:
      break;
  }
}

void Relacher(uint8_t n) {
  if (!Existe(n)) return;
  TComposant& c = Composants[n];
  switch (c.Genre) {
    case Verin:
    case Presse: {
      Effacer(n);
      // What the rod touched before it springs back is drawn again, so no part of it stays erased.
      const uint8_t touche = ComposantTouche(n);
      if (c.DoubleEffet == 0) c.Etat = 2;
      DessinerAvecVoisin(n);
      if (touche != 0) Dessiner(touche);
      break;
    }
    case Moteur:
    case BoutonPoussoir:
    case Piece:
    case Lampe:
    case Temporisateur:
    case ElementPerso:
      c.Etat = 2;
      DessinerAvecVoisin(n);
      break;
    default:
      break;
  }
}

void Pousser(uint8_t n, uint8_t direction, uint8_t pixels) {
  if (!Existe(n)) return;
  TComposant& c = Composants[n];
  switch (direction) {
    case 1:
      c.X = Somme32(c.X, pixels);
      break;
    case 2:
      c.Y = Somme32(c.Y, pixels);
      break;
    case 3:
      c.X = Somme32(c.X, -int32_t(pixels));
      break;
    case 4:
      c.Y = Somme32(c.Y, -int32_t(pixels));
      break;
    default:
      break;
  }
}
