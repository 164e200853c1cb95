/*
 * Paints shapes, text and pictures into a QImage with QPainter, one short-lived painter per call.
 * Right and bottom bounds are exclusive throughout, and coordinates are logical pixels, so the
 * clipping divides the image's size by its device pixel ratio. Lines and plain rectangles are cut
 * to the picture in 64 bits before Qt sees them; the other shapes are handed over whole.
 */
#include "platform/PeintreQt.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

#include "platform/CouleursQt.h"
#include "platform/FormesGardeesQt.h"
#include "platform/Pixels.h"

namespace {
// The picture's logical size (a last partial logical pixel counts).
int64_t LargeurLogique(const QImage& i) {
  // A picture 101 device pixels wide at a ratio of 1.5 is 67.3 logical pixels, counted as 68 so
  // that its last column is still painted.
  return int64_t(std::ceil(i.width() / i.devicePixelRatio()));
}
int64_t HauteurLogique(const QImage& i) {
  return int64_t(std::ceil(i.height() / i.devicePixelRatio()));
}
}  // namespace

uint64_t PeindreSegments(QImage& image, const std::vector<TPoint>& points, bool fermee,
                         TCouleur stylo) {
  if (points.size() < 2) return 0;
  QPainter p(&image);
  Preparer(p);
  const QColor c = VersQColor(stylo);
  const int64_t w = LargeurLogique(image), h = HauteurLogique(image);
  uint64_t vus = 0;
  // Three points make two lines when open and three when closed; the modulo below leads the last
  // one back to point 0.
  const size_t n = fermee ? points.size() : points.size() - 1;
  for (size_t i = 0; i < n; ++i)
    vus += Parcourir(points[i], points[(i + 1) % points.size()], 0, 0, w, h,
                     [&](int64_t x, int64_t y) { p.fillRect(QRect(int(x), int(y), 1, 1), c); });
  // Counts visits, so a pixel where two lines cross counts twice.
  return vus;
}

void PeindreRectangle(QImage& image, int32_t l, int32_t t, int32_t r, int32_t b, TCouleur stylo,
                      TCouleur pinceau) {
  // Clipped to the picture first: the widths of far rectangles do not fit 32 bits.
  const int64_t w = LargeurLogique(image), h = HauteurLogique(image);
  // The bounds are cut one pixel outside the picture, not at its edge, so a side that was cut off
  // can be told from one that lies on the edge. In a picture 100 wide, r = 5000 becomes 101.
  const int64_t l_ = std::max<int64_t>(l, -1), t_ = std::max<int64_t>(t, -1);
  const int64_t r_ = std::min<int64_t>(r, w + 1), b_ = std::min<int64_t>(b, h + 1);
  // Also covers empty and inverted rectangles, which paint nothing.
  if (l_ >= r_ || t_ >= b_) return;
  QPainter p(&image);
  Preparer(p);
  const int x = int(l_), y = int(t_), lw = int(r_ - l_), lh = int(b_ - t_);
  p.fillRect(QRect(x, y, lw, lh), VersQColor(pinceau));
  const QColor c = VersQColor(stylo);
  // A side is drawn only where its bound was not cut: with r = 5000 brought to 101, the right side
  // is skipped, as the real one lies far outside.
  if (t_ == t) p.fillRect(QRect(x, y, lw, 1), c);
  if (b_ == b) p.fillRect(QRect(x, int(b_) - 1, lw, 1), c);
  if (l_ == l) p.fillRect(QRect(x, y, 1, lh), c);
  if (r_ == r) p.fillRect(QRect(int(r_) - 1, y, 1, lh), c);
}

void PeindreRectangleArrondi(QImage& image, int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                             int32_t he, TCouleur stylo, TCouleur pinceau) {
  QPainter p(&image);
  Preparer(p);
  p.setPen(StyloContour(VersQColor(stylo), image.devicePixelRatio()));
  p.setBrush(VersQColor(pinceau));
  // The bounds exclude r and b, hence the 1 taken off: l = 0 and r = 10 give a width of 9.
  // Converting to double first keeps far coordinates from overflowing. le and he are the full
  // width and height of the corner ellipse, so they are halved into radii, and their sign does not
  // matter.
  p.drawRoundedRect(QRectF(l, t, double(r) - l - 1, double(b) - t - 1), std::abs(double(le)) / 2.0,
                    std::abs(double(he)) / 2.0);
}

void PeindreEllipse(QImage& image, int32_t l, int32_t t, int32_t r, int32_t b, TCouleur stylo,
                    TCouleur pinceau) {
  QPainter p(&image);
  Preparer(p);
  p.setPen(StyloContour(VersQColor(stylo), image.devicePixelRatio()));
  p.setBrush(VersQColor(pinceau));
  // Same geometry as the rounded rectangle: the width and height are one less than the difference
  // of the bounds.
  p.drawEllipse(QRectF(l, t, double(r) - l - 1, double(b) - t - 1));
}

void PeindreFondPolygone(QImage& image, const std::vector<TPoint>& points, TCouleur pinceau) {
  QPolygon poly;
  poly.reserve(qsizetype(points.size()));
  for (const auto& pt : points) poly << QPoint(pt.x, pt.y);
  QPainter p(&image);
  Preparer(p);
  p.setPen(Qt::NoPen);
  p.setBrush(VersQColor(pinceau));
  // Under the odd-even rule, an area the outline goes round twice stays unfilled, such as the
  // middle of a five-pointed star drawn in one stroke.
  p.drawPolygon(poly, Qt::OddEvenFill);
}

void PeindreTexte(QImage& image, int32_t x, int32_t y, int32_t largeur, const Fonte& fonte,
                  const std::string& texte, TCouleur fond, TCouleur encre) {
  QPainter p(&image);
  Preparer(p);
  p.fillRect(QRect(x, y, largeur, fonte.Hauteur), VersQColor(fond));
  p.setFont(fonte.Font);
  p.setPen(VersQColor(encre));
  // drawText places the baseline, so the ascent is added to make y the top of the cell. The text
  // is not clipped to largeur and may run past the filled background.
  p.drawText(QPoint(x, y + fonte.Ascendante),
             QString::fromUtf8(texte.data(), qsizetype(texte.size())));
}

void PeindreImage(QImage& image, int32_t x, int32_t y, const QImage& source) {
  QPainter p(&image);
  Preparer(p);
  p.drawImage(QPoint(x, y), source);
}
