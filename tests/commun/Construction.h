#pragma once
// The builders every test uses, each argument with one meaning wherever it is called.
#include <cstdint>

#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "render/ElementsPerso.h"

// A component at rest at (x, y): instance number `numero`, state 2 (a cylinder's rod in, a
// button released), pointing right, red, size 70, single-acting.
inline TComposant Compo(uint8_t genre, int32_t x, int32_t y, uint8_t numero = 1) {
  TComposant c;
  c.Genre = genre;
  c.X = x;
  c.Y = y;
  c.Numero = numero;
  c.Direction = 1;
  c.Etat = 2;
  c.Couleur = clRouge;
  c.Taille = 70;
  return c;
}

// A record with every field set to a value of its own (the type a press), for the codec's tests.
inline TComposant CompoComplet() {
  TComposant c;
  c.Genre = 7;
  c.X = -2;
  c.Y = 0x01020304;
  c.Taille = 70;
  c.Etat = 0x33;
  c.Numero = 0x44;
  c.Direction = 3;
  c.Couleur = 0x00A1B2C3;
  c.Param = 0x55;
  c.DoubleEffet = 1;
  return c;
}

// The same component in state `etat`.
inline TComposant CompoEnEtat(uint8_t genre, int32_t x, int32_t y, uint8_t etat) {
  TComposant c = Compo(genre, x, y);
  c.Etat = etat;
  return c;
}

// A shape of an element's drawing: kind, offset from the anchor, width, height, filled.
inline TForme Forme(uint8_t sorte, int32_t dx, int32_t dy, int32_t l, int32_t h,
                    uint8_t plein = 0) {
  TForme f;
  f.Sorte = sorte;
  f.DX = dx;
  f.DY = dy;
  f.Largeur = l;
  f.Hauteur = h;
  f.Plein = plein;
  return f;
}

// A successor record of the chart analysis.
inline TSuite Suite(uint8_t modele, uint8_t suivante, uint8_t transition, uint8_t suivante2 = 0,
                    uint8_t transition2 = 0, uint8_t etape3 = 0, uint8_t etape4 = 0) {
  TSuite s;
  s.Modele = modele;
  s.EtapeSuivante = suivante;
  s.EtapeSuivante2 = suivante2;
  s.Etape3 = etape3;
  s.Etape4 = etape4;
  s.TransitionSuivante = transition;
  s.TransitionSuivante2 = transition2;
  return s;
}
