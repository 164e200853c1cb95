#pragma once
// The QPainter path of the Qt surface: what no fast path takes (a picture of another format or
// of a fractional device pixel ratio, where a logical pixel is no whole square of device pixels
// and a shape moved by whole logical pixels is not the same device pixels moved; rounded
// rectangles; pictures; shapes too large or too far out to keep). Each function paints one call of
// the surface with a painter of its own, in logical pixels, with the surface's conventions (see
// Canevas.h).
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

struct Fonte;

// The lines from each point to the next (and from the last to the first when `fermee`), each
// end point excluded, one fillRect a pixel along the walk of the direct writes (Parcourir),
// clipped to the picture first; the pixels visited.
uint64_t PeindreSegments(QImage& image, const std::vector<TPoint>& points, bool fermee,
                         TCouleur stylo);
void PeindreRectangle(QImage& image, int32_t l, int32_t t, int32_t r, int32_t b, TCouleur stylo,
                      TCouleur pinceau);
void PeindreRectangleArrondi(QImage& image, int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                             int32_t he, TCouleur stylo, TCouleur pinceau);
void PeindreEllipse(QImage& image, int32_t l, int32_t t, int32_t r, int32_t b, TCouleur stylo,
                    TCouleur pinceau);
// The fill alone, in the brush (the outline is the caller's, by the line walk).
void PeindreFondPolygone(QImage& image, const std::vector<TPoint>& points, TCouleur pinceau);
// The cell (x, y, largeur, font height) in the brush, then the text in the font's colour.
void PeindreTexte(QImage& image, int32_t x, int32_t y, int32_t largeur, const Fonte& fonte,
                  const std::string& texte, TCouleur fond, TCouleur encre);
void PeindreImage(QImage& image, int32_t x, int32_t y, const QImage& source);
