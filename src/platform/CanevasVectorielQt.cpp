/*
 * Draws the Canevas calls through a QPainter supplied by the caller, as vector shapes whose
 * coordinates are moved by half a unit to run through pixel centres. Each shape first has Outils
 * load the current pen and brush into the painter, then hands Qt its box or points. Texts and
 * images use the brush colour as their background. Lines and polylines also move the current
 * point, from which the next LigneVers starts.
 */
#include "platform/CanevasVectorielQt.h"

#include <QFontMetrics>
#include <QImage>
#include <QPolygon>
#include <cmath>
#include <numbers>

#include "platform/CanevasQt.h"

namespace {
QString VersQString(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A box (l, t, r, b) covers l..r-1 and t..b-1; as a vector outline its edges run through the
// middle of those pixels. Coordinates come from files: kept in 64 bits, then as doubles.
QRectF Boite(int32_t l, int32_t t, int32_t r, int32_t b) {
  const double x0 = double(std::min<int64_t>(l, r)), x1 = double(std::max<int64_t>(l, r));
  const double y0 = double(std::min<int64_t>(t, b)), y1 = double(std::max<int64_t>(t, b));
  // With l = 2 and r = 5 the outline starts at 2.5 and is 2 wide, ending at 4.5, the middle of the
  // last pixel. Equal edges would give -1, hence the floor at zero.
  return {x0 + 0.5, y0 + 0.5, std::max(0.0, x1 - x0 - 1), std::max(0.0, y1 - y0 - 1)};
}

// The angle of the ray from the centre of `boite` through (x, y), in Qt's 1/16 degrees,
// counter-clockwise from three o'clock.
int Angle(const QRectF& boite, int32_t x, int32_t y) {
  // The y difference is reversed because y grows downwards here while the angles turn
  // counter-clockwise.
  const double dx = double(x) - boite.center().x(), dy = boite.center().y() - double(y);
  return int(std::lround(std::atan2(dy, dx) * 180.0 / std::numbers::pi * 16.0));
}
}  // namespace

CanevasVectoriel::CanevasVectoriel(QPainter* peintre) : peintre_(peintre) {
  // The painter is used at once and again by every drawing call, so it must be non-null and
  // outlive those calls.
  peintre_->setRenderHint(QPainter::Antialiasing, false);
}

void CanevasVectoriel::Outils(bool plein) {
  // Must run before each outlined shape, since EcrireTexte leaves the text colour in the painter's
  // pen. A non-cosmetic pen scales with the painter's transform.
  QPen stylo(VersQColor(CouleurStylo_));
  stylo.setWidth(1);
  stylo.setCosmetic(false);
  stylo.setJoinStyle(Qt::MiterJoin);
  peintre_->setPen(stylo);
  peintre_->setBrush(plein ? QBrush(VersQColor(CouleurPinceau_)) : Qt::NoBrush);
}

void CanevasVectoriel::LigneVers(int32_t x, int32_t y) {
  Outils(false);
  peintre_->drawLine(QPointF(Position_.x + 0.5, Position_.y + 0.5), QPointF(x + 0.5, y + 0.5));
  // Updated only after drawing, because the line starts from the old position.
  Position_ = {x, y};
}

void CanevasVectoriel::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  Outils(true);
  peintre_->drawRect(Boite(l, t, r, b));
}

void CanevasVectoriel::RectangleArrondi(int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                                        int32_t he) {
  Outils(true);
  // The corner sizes are full widths and heights while Qt wants radii: 10 becomes 5. Converting to
  // double before abs keeps the lowest int32_t from overflowing.
  peintre_->drawRoundedRect(Boite(l, t, r, b), std::abs(double(le)) / 2, std::abs(double(he)) / 2);
}

void CanevasVectoriel::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  Outils(true);
  peintre_->drawEllipse(Boite(l, t, r, b));
}

void CanevasVectoriel::Secteur(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1,
                               int32_t x2, int32_t y2) {
  Outils(true);
  const QRectF boite = Boite(l, t, r, b);
  const int debut = Angle(boite, x1, y1);
  int etendue = Angle(boite, x2, y2) - debut;
  // Qt sweeps counter-clockwise for positive spans. Going from 1440 (90 degrees) to 0 gives -1440,
  // which becomes 4320, three quarters of a turn; identical angles give the full ellipse.
  if (etendue <= 0) etendue += 360 * 16;
  peintre_->drawPie(boite, debut, etendue);
}

void CanevasVectoriel::Polygone(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  Outils(true);
  QPolygonF p;
  for (const auto& q : points) p << QPointF(q.x + 0.5, q.y + 0.5);
  peintre_->drawPolygon(p);
}

void CanevasVectoriel::Polyligne(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  Outils(false);
  QPolygonF p;
  for (const auto& q : points) p << QPointF(q.x + 0.5, q.y + 0.5);
  peintre_->drawPolyline(p);
  Position_ = points.back();
}

void CanevasVectoriel::EcrireTexte(int32_t x, int32_t y, const std::string& texte) {
  const QFont police = VersQFont(Police_);
  const QFontMetrics m(police);
  const QString t = VersQString(texte);
  // The background is painted first, or it would cover the text.
  peintre_->fillRect(QRect(x, y, m.horizontalAdvance(t), m.height()), VersQColor(CouleurPinceau_));
  peintre_->setFont(police);
  peintre_->setPen(VersQColor(Police_.Couleur));
  // drawText places the baseline, whereas y is the top of the text, so the ascent is added.
  peintre_->drawText(QPointF(x, y + m.ascent()), t);
}

int32_t CanevasVectoriel::LargeurTexte(const std::string& texte) {
  return QFontMetrics(VersQFont(Police_)).horizontalAdvance(VersQString(texte));
}

int32_t CanevasVectoriel::HauteurTexte(const std::string&) {
  return QFontMetrics(VersQFont(Police_)).height();
}

void CanevasVectoriel::DessinerImage(int32_t x, int32_t y, const TImage& image,
                                     TCouleur transparente) {
  // An image whose pixel count does not match its size is skipped before any pixel is read.
  if (image.Largeur <= 0 || image.Hauteur <= 0 ||
      image.Pixels.size() != size_t(image.Largeur) * size_t(image.Hauteur))
    return;
  QImage q(image.Largeur, image.Hauteur, QImage::Format_RGB32);
  for (int32_t j = 0; j < image.Hauteur; ++j)
    for (int32_t i = 0; i < image.Largeur; ++i) {
      const TCouleur c = image.Pixel(i, j);
      // Pixels of the transparent colour take the current brush colour; what lies beneath does not
      // show through.
      q.setPixelColor(i, j, VersQColor(c == transparente ? CouleurPinceau_ : c));
    }
  peintre_->drawImage(QPoint(x, y), q);
}
