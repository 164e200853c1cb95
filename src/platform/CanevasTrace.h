#pragma once
// A surface that draws nothing and lists every call, one line each, for tests:
//   "Stylo 255", "Pinceau 15793919", "DeplacerVers 1 2", "LigneVers 3 4",
//   "Rectangle 1 2 3 4", "RectangleArrondi 1 2 3 4 5 6", "Ellipse 1 2 3 4",
//   "Secteur 1 2 3 4 5 6 7 8", "Polygone 1 2 3 4 5 6", "Polyligne 1 2 3 4",
//   "Texte 10 20 Verin1", "Police <nom> <taille> <gras> <couleur>", "CouleurPolice 0", "GrasPolice
//   1", "Image 0 0 <largeur> <hauteur> <transparente>".
// Text widths are 6 pixels a byte and heights 13, so that positions after a text are predictable.
#include <string>
#include <vector>

#include "platform/Canevas.h"

class CanevasTrace : public Canevas {
 public:
  std::vector<std::string> Appels;

  void Stylo(TCouleur c) override;
  void Pinceau(TCouleur c) override;
  void Police(const TPolice& p) override;
  void CouleurPolice(TCouleur c) override;
  void GrasPolice(bool gras) override;
  void DeplacerVers(int32_t x, int32_t y) override;
  void LigneVers(int32_t x, int32_t y) override;
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void RectangleArrondi(int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                        int32_t he) override;
  void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void Secteur(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1, int32_t x2,
               int32_t y2) override;
  void Polygone(const std::vector<TPoint>& points) override;
  void Polyligne(const std::vector<TPoint>& points) override;
  void EcrireTexte(int32_t x, int32_t y, const std::string& texte) override;
  int32_t LargeurTexte(const std::string& texte) override;
  int32_t HauteurTexte(const std::string& texte) override;
  void DessinerImage(int32_t x, int32_t y, const TImage& image, TCouleur transparente) override;

  void Vider() { Appels.clear(); }
};
