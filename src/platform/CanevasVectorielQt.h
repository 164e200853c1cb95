#pragma once
// A drawing surface over any QPainter: an SVG generator, a PDF writer, a printer. Every call
// becomes the matching vector shape (lines, rectangles, ellipses, pies, polygons, texts) with
// the surface's conventions (Canevas.h), so that a picture exported or printed is the program's
// own drawing and stays crisp at any scale. Nothing is read back: there are no pixels.
#include <QPainter>

#include "platform/Canevas.h"

class CanevasVectoriel : public Canevas {
 public:
  explicit CanevasVectoriel(QPainter* peintre);  // the painter stays the caller's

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

 private:
  void Outils(bool plein);  // the pen, and the brush when the shape is filled
  QPainter* peintre_;
};
