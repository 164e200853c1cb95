#pragma once
// A surface that draws and records nothing, with the recording surface's text sizes (6 pixels a
// byte, 13 high): long runs of presses and ticks are drawn on it where neither the pixels nor a
// list of the calls are wanted.
#include <string>
#include <vector>

#include "platform/Canevas.h"

class CanevasMuet : public Canevas {
 public:
  void LigneVers(int32_t x, int32_t y) override { DeplacerVers(x, y); }
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
  void RectangleArrondi(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
  void Secteur(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Polygone(const std::vector<TPoint>&) override {}
  void Polyligne(const std::vector<TPoint>&) override {}
  void EcrireTexte(int32_t, int32_t, const std::string&) override {}
  int32_t LargeurTexte(const std::string& texte) override { return int32_t(6 * texte.size()); }
  int32_t HauteurTexte(const std::string&) override { return 13; }
  void DessinerImage(int32_t, int32_t, const TImage&, TCouleur) override {}
};
