#include "platform/CanevasQt.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

QColor VersQColor(TCouleur c) {
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TCouleur DepuisQColor(const QColor& c) {
  return TCouleur(c.red()) | TCouleur(c.green()) << 8 | TCouleur(c.blue()) << 16;
}

QFont VersQFont(const TPolice& p) {
  QFont f;
  if (p.Nom == "MS Sans Serif" || p.Nom.empty()) {
    f.setFamily("Sans Serif");
    f.setStyleHint(QFont::SansSerif);
  } else {
    f.setFamily(QString::fromStdString(p.Nom));
  }
  f.setPixelSize(std::max(1, int(std::lround(p.Taille * 96.0 / 72.0))));
  f.setBold(p.Gras);
  f.setItalic(p.Italique);
  f.setUnderline(p.Souligne);
  f.setStrikeOut(p.Barre);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

namespace {
QString VersQString(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A painter with the surface's conventions: no antialiasing, a cosmetic 1-pixel pen.
void Preparer(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
}

QRect Boite(int32_t l, int32_t t, int32_t r, int32_t b) {
  return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r), std::max(t, b)));
}

// Left/right and top/bottom in order, as the designed surface took them.
void Normaliser(int32_t& l, int32_t& t, int32_t& r, int32_t& b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
}
}  // namespace

CanevasQt::CanevasQt(QImage* image, std::function<void(const QRect&)> touche)
    : image_(image), touche_(std::move(touche)) {}

void CanevasQt::Toucher(const QRect& r) {
  if (touche_) touche_(r.adjusted(-1, -1, 1, 1));
}

void CanevasQt::Segment(QPainter& p, TPoint a, TPoint b) {
  // Bresenham, end point excluded: a polyline's segments meet without painting a pixel twice.
  int64_t dx = std::abs(int64_t(b.x) - a.x), dy = -std::abs(int64_t(b.y) - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int64_t err = dx + dy;
  int64_t x = a.x, y = a.y;
  QColor c = VersQColor(CouleurStylo_);
  while (x != b.x || y != b.y) {
    p.fillRect(QRect(int(x), int(y), 1, 1), c);
    int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void CanevasQt::LigneVers(int32_t x, int32_t y) {
  TPoint de = Position_;
  Position_ = {x, y};
  if (!image_ || image_->isNull()) return;
  QPainter p(image_);
  Preparer(p);
  Segment(p, de, {x, y});
  Toucher(Boite(de.x, de.y, x, y));
}

void CanevasQt::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  QPainter p(image_);
  Preparer(p);
  int w = r - l, h = b - t;
  p.fillRect(QRect(l, t, w, h), VersQColor(CouleurPinceau_));
  QColor c = VersQColor(CouleurStylo_);
  p.fillRect(QRect(l, t, w, 1), c);
  p.fillRect(QRect(l, b - 1, w, 1), c);
  p.fillRect(QRect(l, t, 1, h), c);
  p.fillRect(QRect(r - 1, t, 1, h), c);
  Toucher(QRect(l, t, w, h));
}

void CanevasQt::RectangleArrondi(int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                                 int32_t he) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  QPainter p(image_);
  Preparer(p);
  p.setPen(QPen(VersQColor(CouleurStylo_), 0));
  p.setBrush(VersQColor(CouleurPinceau_));
  p.drawRoundedRect(QRectF(l, t, r - l - 1, b - t - 1), std::abs(le) / 2.0, std::abs(he) / 2.0);
  Toucher(QRect(l, t, r - l, b - t));
}

void CanevasQt::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  QPainter p(image_);
  Preparer(p);
  p.setPen(QPen(VersQColor(CouleurStylo_), 0));
  p.setBrush(VersQColor(CouleurPinceau_));
  p.drawEllipse(QRectF(l, t, r - l - 1, b - t - 1));
  Toucher(QRect(l, t, r - l, b - t));
}

void CanevasQt::Secteur(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  // The pie is drawn as a polygon: its rays go through the given points (true angles, not the
  // parametric angles of an ellipse), counter-clockwise on the screen from the first to the second.
  double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
  double a = (r - l - 1) / 2.0, bb = (b - t - 1) / 2.0;
  double debut = std::atan2(cy - y1, x1 - cx), fin = std::atan2(cy - y2, x2 - cx);
  double etendue = fin - debut;
  while (etendue <= 0) etendue += 2 * std::numbers::pi;
  int n = std::max(8, int(etendue * std::max(a, bb)));
  std::vector<TPoint> poly;
  poly.push_back({int32_t(std::lround(cx)), int32_t(std::lround(cy))});
  for (int i = 0; i <= n; ++i) {
    double th = debut + etendue * i / n;
    double c = std::cos(th), s = std::sin(th);
    double den = std::sqrt(bb * c * bb * c + a * s * a * s);
    double rayon = den > 0 ? a * bb / den : 0;
    TPoint pt{int32_t(std::lround(cx + rayon * c)), int32_t(std::lround(cy - rayon * s))};
    if (!(pt == poly.back())) poly.push_back(pt);
  }
  Polygone(poly);
}

void CanevasQt::Polygone(const std::vector<TPoint>& points) {
  if (!image_ || image_->isNull() || points.empty()) return;
  QPolygon poly;
  for (const auto& pt : points) poly << QPoint(pt.x, pt.y);
  QPainter p(image_);
  Preparer(p);
  p.setPen(Qt::NoPen);
  p.setBrush(VersQColor(CouleurPinceau_));
  p.drawPolygon(poly, Qt::OddEvenFill);
  // The outline is closed, so every vertex is painted.
  for (size_t i = 0; i < points.size(); ++i) Segment(p, points[i], points[(i + 1) % points.size()]);
  p.fillRect(QRect(points[0].x, points[0].y, 1, 1), VersQColor(CouleurStylo_));
  Toucher(poly.boundingRect());
}

void CanevasQt::Polyligne(const std::vector<TPoint>& points) {
  if (!image_ || image_->isNull() || points.size() < 2) return;
  QPolygon poly;
  for (const auto& pt : points) poly << QPoint(pt.x, pt.y);
  QPainter p(image_);
  Preparer(p);
  for (size_t i = 0; i + 1 < points.size(); ++i) Segment(p, points[i], points[i + 1]);
  Toucher(poly.boundingRect());
}

void CanevasQt::EcrireTexte(int32_t x, int32_t y, const std::string& texte) {
  if (!image_ || image_->isNull()) return;
  QFont f = VersQFont(Police_);
  QFontMetrics m(f);
  QString t = VersQString(texte);
  QRect cellule(x, y, m.horizontalAdvance(t), m.height());
  QPainter p(image_);
  Preparer(p);
  // The background of the text is the brush: writing a text again in the background colour over
  // a brush of that colour erases it.
  p.fillRect(cellule, VersQColor(CouleurPinceau_));
  p.setFont(f);
  p.setPen(VersQColor(Police_.Couleur));
  p.drawText(QPoint(x, y + m.ascent()), t);
  Toucher(cellule);
}

int32_t CanevasQt::LargeurTexte(const std::string& texte) {
  return QFontMetrics(VersQFont(Police_)).horizontalAdvance(VersQString(texte));
}

int32_t CanevasQt::HauteurTexte(const std::string&) {
  return QFontMetrics(VersQFont(Police_)).height();
}

void CanevasQt::DessinerImage(int32_t x, int32_t y, const TImage& image, TCouleur transparente) {
  if (!image_ || image_->isNull() || image.Largeur <= 0 || image.Hauteur <= 0 ||
      image.Pixels.size() != size_t(image.Largeur) * size_t(image.Hauteur))
    return;
  QImage q(image.Largeur, image.Hauteur, QImage::Format_RGB32);
  QRgb fond = VersQColor(CouleurPinceau_).rgb();
  for (int32_t j = 0; j < image.Hauteur; ++j) {
    auto* ligne = reinterpret_cast<QRgb*>(q.scanLine(j));
    for (int32_t i = 0; i < image.Largeur; ++i) {
      TCouleur c = image.Pixel(i, j);
      ligne[i] = c == transparente ? fond : VersQColor(c).rgb();
    }
  }
  QPainter p(image_);
  Preparer(p);
  p.drawImage(QPoint(x, y), q);
  Toucher(QRect(x, y, image.Largeur, image.Hauteur));
}

SurfaceQt::SurfaceQt(QWidget* parent)
    : QWidget(parent), canevas_(&image_, [this](const QRect& r) { update(r); }) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  Agrandir();
}

void SurfaceQt::Effacer(TCouleur fond) {
  fond_ = fond;
  if (!image_.isNull()) image_.fill(VersQColor(fond));
  update();
}

void SurfaceQt::Agrandir() {
  qreal ratio = devicePixelRatioF();
  int l = std::max(1, int(std::ceil(width() * ratio)));
  int h = std::max(1, int(std::ceil(height() * ratio)));
  if (!image_.isNull() && image_.devicePixelRatio() == ratio && image_.width() >= l &&
      image_.height() >= h)
    return;
  if (!image_.isNull()) {
    l = std::max(l, int(std::ceil(image_.width() / image_.devicePixelRatio() * ratio)));
    h = std::max(h, int(std::ceil(image_.height() / image_.devicePixelRatio() * ratio)));
  }
  QImage nouvelle(l, h, QImage::Format_RGB32);
  nouvelle.setDevicePixelRatio(ratio);
  nouvelle.fill(VersQColor(fond_));
  if (!image_.isNull()) {
    QPainter p(&nouvelle);
    p.drawImage(QPoint(0, 0), image_);
  }
  image_ = std::move(nouvelle);
}

void SurfaceQt::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QRect& r = e->rect();
  qreal ratio = image_.devicePixelRatio();
  QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
  p.drawImage(QRectF(r), image_, source);
}

void SurfaceQt::resizeEvent(QResizeEvent* e) {
  Agrandir();
  QWidget::resizeEvent(e);
}

void SurfaceQt::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ScreenChangeInternal) Agrandir();
  QWidget::changeEvent(e);
}

void SurfaceQt::mousePressEvent(QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  if (SurAppui) SurAppui(e->button(), p);
  emit appui(e->button(), p);
}

void SurfaceQt::mouseReleaseEvent(QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  if (SurRelache) SurRelache(e->button(), p);
  emit relache(e->button(), p);
}

void SurfaceQt::mouseDoubleClickEvent(QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  if (SurDoubleClic) SurDoubleClic(e->button(), p);
  emit doubleClic(e->button(), p);
}

void SurfaceQt::mouseMoveEvent(QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  if (SurDeplacement) SurDeplacement(e->buttons(), p);
  emit deplacement(e->buttons(), p);
}
