#include "platform/CanevasQt.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/DessinsGardesQt.h"
#include "platform/FormesGardeesQt.h"
#include "platform/PeintreQt.h"
#include "platform/Pixels.h"

namespace {
// Left/right and top/bottom in order, as the designed surface took them.
void Normaliser(int32_t& l, int32_t& t, int32_t& r, int32_t& b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
}

// The largest device pixel ratio the direct writes take (a ratio of 8 is beyond every screen).
constexpr int32_t EchelleMax = 8;
// Pies with more rim points than this are cut to it: a pie that large is a damaged file's, and
// its rim points would lie further apart than the picture is wide.
constexpr int64_t PointsSecteurMax = 1 << 16;
}  // namespace

CanevasQt::CanevasQt(QImage* image, std::function<void(const QRect&)> touche)
    : image_(image),
      touche_(std::move(touche)),
      formes_(std::make_unique<FormesGardees>()),
      dessins_(std::make_unique<DessinsGardes>()) {
  ImageChangee();
}

CanevasQt::~CanevasQt() = default;

void CanevasQt::Oublier() {
  formes_->Vider();
  dessins_->Vider();
}

uint64_t CanevasQt::DessinsRepeints() const {
  return dessins_->Repeints();
}

CanevasQt::Mesures CanevasQt::Mesurer(const QImage* image) {
  Mesures m;
  if (!image || image->isNull()) return m;
  const QImage::Format f = image->format();
  const qreal ratio = image->devicePixelRatio();
  const int32_t k = int32_t(ratio);
  if ((f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
       f == QImage::Format_ARGB32_Premultiplied) &&
      k >= 1 && k <= EchelleMax && qreal(k) == ratio)
    m.Echelle = k;
  m.Largeur = int64_t(std::ceil(image->width() / ratio));
  m.Hauteur = int64_t(std::ceil(image->height() / ratio));
  return m;
}

void CanevasQt::ImageChangee() {
  mesures_ = Mesurer(image_);
  if (image_) {
    formes_->Adapter(mesures_.Echelle, image_->dotsPerMeterX(), image_->dotsPerMeterY());
    dessins_->Adapter(mesures_.Echelle, image_->dotsPerMeterX(), image_->dotsPerMeterY());
  }
}

namespace {
int64_t DivBas(int64_t a, int64_t k) {
  return a >= 0 ? a / k : -((-a + k - 1) / k);
}
int64_t DivHaut(int64_t a, int64_t k) {
  return -DivBas(-a, k);
}
// The extreme coordinates of the points (not empty), in 64 bits: left, top, right, bottom.
std::array<int64_t, 4> Etendue(const std::vector<TPoint>& points) {
  int64_t gauche = points[0].x, haut = points[0].y, droite = gauche, bas = haut;
  for (const auto& pt : points) {
    gauche = std::min<int64_t>(gauche, pt.x);
    haut = std::min<int64_t>(haut, pt.y);
    droite = std::max<int64_t>(droite, pt.x);
    bas = std::max<int64_t>(bas, pt.y);
  }
  return {gauche, haut, droite, bas};
}
}  // namespace

void CanevasQt::ToucherAvec(const Gabarit& g, int64_t ox, int64_t oy, int64_t l, int64_t t,
                            int64_t r, int64_t b) {
  if (!trace_ && !touche_) return;
  const int64_t k = mesures_.Echelle;
  if (!g.Passages.empty()) {
    if (l >= r || t >= b) {
      l = t = INT64_MAX;
      r = b = INT64_MIN;
    }
    l = std::min(l, ox + DivBas(g.Gauche, k));
    t = std::min(t, oy + DivBas(g.Haut, k));
    r = std::max(r, ox + DivHaut(g.Droite, k));
    b = std::max(b, oy + DivHaut(g.Bas, k));
  }
  Toucher(l, t, r, b);
}

bool CanevasQt::Hors(int64_t l, int64_t t, int64_t r, int64_t b, int64_t marge) const {
  const bool hors = r + marge <= 0 || b + marge <= 0 || l - marge >= mesures_.Largeur ||
                    t - marge >= mesures_.Hauteur || l >= r || t >= b;
  // A drawing being kept that left a shape undrawn off the scratch picture is not the same
  // drawing elsewhere.
  if (hors && trace_) trace_->Repli = true;
  return hors;
}

void CanevasQt::Toucher(int64_t l, int64_t t, int64_t r, int64_t b) {
  if (!trace_ && !touche_) return;
  // Widened by a pixel, as the designed surface reported it, and brought to about the picture
  // (a little beyond, so that a drawing running off it is still seen to): QRect holds 32 bits.
  const int64_t w = mesures_.Largeur, h = mesures_.Hauteur;
  l = std::clamp<int64_t>(l - 1, -2, w + 2);
  t = std::clamp<int64_t>(t - 1, -2, h + 2);
  r = std::clamp<int64_t>(r + 1, -2, w + 2);
  b = std::clamp<int64_t>(b + 1, -2, h + 2);
  if (l >= r || t >= b) return;
  const QRect rect(int(l), int(t), int(r - l), int(b - t));
  if (trace_)
    trace_->Etendue |= rect;
  else
    touche_(rect);
}

void CanevasQt::Repli() {
  if (trace_) trace_->Repli = true;
}

void CanevasQt::DeplacerVers(int32_t x, int32_t y) {
  Canevas::DeplacerVers(x, y);
  if (trace_) trace_->Deplace = true;
}

void CanevasQt::Police(const TPolice& p) {
  Canevas::Police(p);
  if (trace_) trace_->PoliceChangee = true;
}

void CanevasQt::CouleurPolice(TCouleur c) {
  Canevas::CouleurPolice(c);
  if (trace_) trace_->PoliceChangee = true;
}

void CanevasQt::GrasPolice(bool gras) {
  Canevas::GrasPolice(gras);
  if (trace_) trace_->PoliceChangee = true;
}

// While it draws, the surface paints into the scratch picture, measured as its own, and tells
// every call to the trace; a drawing being kept is drawn, never painted from what is kept.
class CanevasQt::Traceur final : public TraceurDessin {
 public:
  Traceur(CanevasQt& s, const CleDessin& cle, DessinDeCle dessiner)
      : s_(s), cle_(cle), dessiner_(dessiner) {}
  bool Tracer(QImage& releve, TraceDessin& trace, TPoint origine, TCouleur couleur) override {
    QImage* const image = s_.image_;
    const Mesures mesures = s_.mesures_;
    s_.image_ = &releve;
    s_.mesures_ = Mesurer(&releve);
    s_.trace_ = &trace;
    const bool invariant = dessiner_(cle_, origine, couleur);
    s_.image_ = image;
    s_.mesures_ = mesures;
    s_.trace_ = nullptr;
    return invariant;
  }

 private:
  CanevasQt& s_;
  const CleDessin& cle_;
  DessinDeCle dessiner_;
};

void CanevasQt::DessinDeplacable(const CleDessin& cle, TPoint origine, TCouleur couleur,
                                 DessinDeCle dessiner) {
  if (garder_ && !trace_ && Echelle() != 0 && DessinsGardes::APortee(origine)) {
    SurfaceDessin ici{
        *image_,         mesures_.Largeur, mesures_.Hauteur, Formes().FonteDe(Police_).Numero,
        Police_.Couleur, CouleurStylo_,    CouleurPinceau_,  Position_};
    Traceur traceur(*this, cle, dessiner);
    BoiteTouchee touche;
    if (dessins_->Peindre(ici, cle, origine, couleur, traceur, touche)) {
      if (!touche.Vide) Toucher(touche.Gauche, touche.Haut, touche.Droite, touche.Bas);
      return;
    }
  }
  dessiner(cle, origine, couleur);
}

void CanevasQt::LigneVers(int32_t x, int32_t y) {
  const TPoint de = Position_;
  Position_ = {x, y};
  if (trace_) {
    if (!trace_->Deplace) trace_->PositionLue = true;
    trace_->Deplace = true;
  }
  if (!image_ || image_->isNull()) return;
  if (const int32_t k = Echelle()) {
    parcourus_ += Segment(Acceder(*image_, k), de, {x, y}, Mot(CouleurStylo_));
  } else {
    Repli();
    parcourus_ += PeindreSegments(*image_, {de, {x, y}}, false, CouleurStylo_);
  }
  Toucher(std::min(de.x, x), std::min(de.y, y), int64_t(std::max(de.x, x)) + 1,
          int64_t(std::max(de.y, y)) + 1);
}

void CanevasQt::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  if (const int32_t k = Echelle()) {
    // The inside in the brush, then the four edges in the pen, as QPainter's path does.
    const QRgb stylo = Mot(CouleurStylo_);
    const Pixels px = Acceder(*image_, k);
    Remplir(px, l, t, r, b, Mot(CouleurPinceau_));
    Remplir(px, l, t, r, int64_t(t) + 1, stylo);
    Remplir(px, l, int64_t(b) - 1, r, b, stylo);
    Remplir(px, l, t, int64_t(l) + 1, b, stylo);
    Remplir(px, int64_t(r) - 1, t, r, b, stylo);
  } else {
    Repli();
    PeindreRectangle(*image_, l, t, r, b, CouleurStylo_, CouleurPinceau_);
  }
  Toucher(l, t, r, b);
}

void CanevasQt::RectangleArrondi(int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                                 int32_t he) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  Repli();
  // Every pixel lies in the box: one that misses the picture paints nothing.
  if (Hors(l, t, r, b)) return;
  PeindreRectangleArrondi(*image_, l, t, r, b, le, he, CouleurStylo_, CouleurPinceau_);
  Toucher(l, t, r, b);
}

void CanevasQt::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  const int64_t w = int64_t(r) - l, h = int64_t(b) - t;
  const int32_t k = Echelle();
  if (k && w <= TailleGabaritMax && h <= TailleGabaritMax && PositionGabarit(l, t)) {
    FormesGardees& formes = Formes();
    const Gabarit& g = formes.Ellipse(int32_t(w), int32_t(h), [&] {
      // Flat ellipses reach beyond their box: a margin as large as the box.
      return Relever(
          int32_t(w), int32_t(h), int32_t(std::max(w, h)) + 4, k, *image_,
          [&](QPainter& p, QPoint o) {
            p.setPen(StyloContour(QColor::fromRgb(ReleveStylo), k));
            p.setBrush(QColor::fromRgb(RelevePinceau));
            p.drawEllipse(QRectF(o.x(), o.y(), qreal(w - 1), qreal(h - 1)));
          },
          [](const Pixels&, QPoint) {});
    });
    if (g.Valide) {
      Rejouer(Acceder(*image_, k), g, int64_t(l) * k, int64_t(t) * k, Mot(CouleurStylo_),
              Mot(CouleurPinceau_));
      ToucherAvec(g, l, t, l, t, r, b);
      return;
    }
  }
  Repli();
  // A flat ellipse's pixels reach a little beyond its box; none reaches as far as its size.
  if (Hors(l, t, r, b, std::max(w, h) + 2)) return;
  PeindreEllipse(*image_, l, t, r, b, CouleurStylo_, CouleurPinceau_);
  Toucher(l, t, r, b);
}

void CanevasQt::Secteur(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  // Every point of the pie lies in its box.
  if (Hors(l, t, r, b, 1)) return;
  // The pie is drawn as a polygon: its rays go through the given points (true angles, not the
  // parametric angles of an ellipse), counter-clockwise on the screen from the first to the second.
  const double cx = (double(l) + r - 1) / 2.0, cy = (double(t) + b - 1) / 2.0;
  const double a = (double(r) - l - 1) / 2.0, bb = (double(b) - t - 1) / 2.0;
  const double debut = std::atan2(cy - y1, x1 - cx), fin = std::atan2(cy - y2, x2 - cx);
  double etendue = fin - debut;
  while (etendue <= 0) etendue += 2 * std::numbers::pi;
  const double points = std::min(etendue * std::max(a, bb), double(PointsSecteurMax));
  const int n = std::max(8, int(points));
  std::vector<TPoint> poly;
  poly.push_back({int32_t(std::lround(cx)), int32_t(std::lround(cy))});
  if (trace_) {
    // Everything below depends on the differences of the arguments only, except the roundings
    // of the centre's and the rim's coordinates: a centre on a half pixel rounds away from zero.
    if (cx != std::floor(cx)) trace_->DemiX = std::min(trace_->DemiX, cx - trace_->Origine.x);
    if (cy != std::floor(cy)) trace_->DemiY = std::min(trace_->DemiY, cy - trace_->Origine.y);
  }
  for (int i = 0; i <= n; ++i) {
    const double th = debut + etendue * i / n;
    const double c = std::cos(th), s = std::sin(th);
    const double den = std::sqrt(bb * c * bb * c + a * s * a * s);
    const double rayon = den > 0 ? a * bb / den : 0;
    const double px = cx + rayon * c, py = cy - rayon * s;
    if (trace_ && (PresDUnDemi(px) || PresDUnDemi(py))) trace_->Fragile = true;
    const TPoint pt{int32_t(std::lround(px)), int32_t(std::lround(py))};
    if (!(pt == poly.back())) poly.push_back(pt);
  }
  Polygone(poly);
}

void CanevasQt::Polygone(const std::vector<TPoint>& points) {
  if (!image_ || image_->isNull() || points.empty()) return;
  const std::array<int64_t, 4> e = Etendue(points);
  const int64_t gauche = e[0], haut = e[1], droite = e[2], bas = e[3];
  const int32_t k = Echelle();
  if (k && droite - gauche < TailleGabaritMax && bas - haut < TailleGabaritMax &&
      PositionGabarit(gauche, haut) && PositionGabarit(droite, bas)) {
    // The fill by QPainter and the outline over it, as below; both are the same pixels wherever
    // the polygon lies (the outline's walk depends only on the ends' differences), so the kept
    // runs are the whole polygon.
    const Gabarit& g = Formes().Polygone(points, gauche, haut, [&] {
      std::vector<TPoint> relatif;
      relatif.reserve(points.size());
      for (const auto& pt : points)
        relatif.push_back({int32_t(pt.x - gauche), int32_t(pt.y - haut)});
      return Relever(
          int32_t(droite - gauche + 1), int32_t(bas - haut + 1), 4, k, *image_,
          [&](QPainter& p, QPoint o) {
            QPolygon q;
            for (const TPoint& pt : relatif) q << QPoint(pt.x, pt.y) + o;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(RelevePinceau));
            p.drawPolygon(q, Qt::OddEvenFill);
          },
          [&](const Pixels& px, QPoint o) {
            const size_t n = relatif.size();
            auto ici = [&](size_t i) { return TPoint{relatif[i].x + o.x(), relatif[i].y + o.y()}; };
            for (size_t i = 0; i < n; ++i) Segment(px, ici(i), ici((i + 1) % n), ReleveStylo);
            const TPoint premier = ici(0);
            Remplir(px, premier.x, premier.y, premier.x + 1, premier.y + 1, ReleveStylo);
          });
    });
    if (g.Valide) {
      Rejouer(Acceder(*image_, k), g, gauche * k, haut * k, Mot(CouleurStylo_),
              Mot(CouleurPinceau_));
      ToucherAvec(g, gauche, haut, gauche, haut, droite + 1, bas + 1);
      return;
    }
  }
  Repli();
  // Every pixel of the fill and of the outline lies between the extreme points.
  if (Hors(gauche, haut, droite + 1, bas + 1, 1)) return;
  PeindreFondPolygone(*image_, points, CouleurPinceau_);
  // The outline is closed, so every vertex is painted.
  if (k) {
    const QRgb mot = Mot(CouleurStylo_);
    const Pixels px = Acceder(*image_, k);
    for (size_t i = 0; i < points.size(); ++i)
      parcourus_ += Segment(px, points[i], points[(i + 1) % points.size()], mot);
    Remplir(px, points[0].x, points[0].y, int64_t(points[0].x) + 1, int64_t(points[0].y) + 1, mot);
  } else {
    parcourus_ += PeindreSegments(*image_, points, true, CouleurStylo_);
    PeindreRectangle(*image_, points[0].x, points[0].y, int32_t(int64_t(points[0].x) + 1),
                     int32_t(int64_t(points[0].y) + 1), CouleurStylo_, CouleurStylo_);
  }
  Toucher(gauche, haut, droite + 1, bas + 1);
}

void CanevasQt::Polyligne(const std::vector<TPoint>& points) {
  if (!image_ || image_->isNull() || points.size() < 2) return;
  const std::array<int64_t, 4> e = Etendue(points);
  const int64_t gauche = e[0], haut = e[1], droite = e[2], bas = e[3];
  if (const int32_t k = Echelle()) {
    const QRgb mot = Mot(CouleurStylo_);
    const Pixels px = Acceder(*image_, k);
    for (size_t i = 0; i + 1 < points.size(); ++i)
      parcourus_ += Segment(px, points[i], points[i + 1], mot);
  } else {
    Repli();
    parcourus_ += PeindreSegments(*image_, points, false, CouleurStylo_);
  }
  Toucher(gauche, haut, droite + 1, bas + 1);
}

void CanevasQt::EcrireTexte(int32_t x, int32_t y, const std::string& texte) {
  if (!image_ || image_->isNull()) return;
  FormesGardees& formes = Formes();
  Fonte& f = formes.FonteDe(Police_);
  Inscription& inscription = formes.InscriptionDe(f, texte);
  const int32_t largeur = formes.Largeur(f, inscription, texte);
  const int32_t k = Echelle();
  if (k && PositionGabarit(x, y) && largeur <= 4096) {
    if (!inscription.Releve) {
      inscription.Releve = true;
      const int32_t marge = 2 * f.Hauteur + 4;
      inscription.Encre = Relever(
          largeur, f.Hauteur, marge, k, *image_,
          [&](QPainter& p, QPoint o) {
            p.setFont(f.Font);
            p.setPen(QColor::fromRgb(ReleveStylo));
            p.drawText(QPoint(o.x(), o.y() + f.Ascendante),
                       QString::fromUtf8(texte.data(), qsizetype(texte.size())));
          },
          [](const Pixels&, QPoint) {});
    }
    if (inscription.Encre.Valide) {
      // The background of the text is the brush, then the glyphs in the font colour: writing a
      // text again in the background colour over a brush of that colour erases it.
      const Pixels px = Acceder(*image_, k);
      const QRgb fond = Mot(CouleurPinceau_), encre = Mot(Police_.Couleur);
      const Gabarit& e = inscription.Encre;
      const int64_t lc = int64_t(largeur) * k, hc = int64_t(f.Hauteur) * k;  // the cell
      const int64_t dx = int64_t(x) * k, dy = int64_t(y) * k;
      const bool dansLaCellule =
          e.Passages.empty() || (e.Gauche >= 0 && e.Haut >= 0 && e.Droite <= lc && e.Bas <= hc);
      const bool dansLImage = dx >= 0 && dy >= 0 && dx + lc <= px.Largeur && dy + hc <= px.Hauteur;
      if (dansLaCellule && dansLImage && largeur > 0 && fond == encre) {
        // Glyphs in the colour of the background they lie on: the background alone.
        Remplir(px, x, y, int64_t(x) + largeur, int64_t(y) + f.Hauteur, fond);
      } else if (dansLaCellule && dansLImage && largeur > 0) {
        const size_t l = size_t(lc);
        if (inscription.Cellule.empty() || inscription.CelluleFond != fond ||
            inscription.CelluleEncre != encre) {
          inscription.Cellule.assign(l * size_t(hc), fond);
          for (const Passage& r : e.Passages)
            std::fill_n(inscription.Cellule.begin() + ptrdiff_t(size_t(r.Y) * l + size_t(r.X0)),
                        r.X1 - r.X0, encre);
          inscription.CelluleFond = fond;
          inscription.CelluleEncre = encre;
        }
        for (int64_t j = 0; j < hc; ++j)
          std::memcpy(px.Ligne(dy + j) + dx, inscription.Cellule.data() + size_t(j) * l,
                      l * sizeof(QRgb));
      } else {
        Remplir(px, x, y, int64_t(x) + largeur, int64_t(y) + f.Hauteur, fond);
        Rejouer(px, e, dx, dy, encre, fond);
      }
      ToucherAvec(e, x, y, x, y, int64_t(x) + largeur, int64_t(y) + f.Hauteur);
      return;
    }
  }
  Repli();
  // Glyphs reach a little beyond their cell, never by more than the font's height twice.
  if (Hors(x, y, int64_t(x) + std::max(largeur, 1), int64_t(y) + f.Hauteur, 2 * f.Hauteur + 4))
    return;
  PeindreTexte(*image_, x, y, largeur, f, texte, CouleurPinceau_, Police_.Couleur);
  Toucher(x, y, int64_t(x) + largeur, int64_t(y) + f.Hauteur);
}

int32_t CanevasQt::LargeurTexte(const std::string& texte) {
  FormesGardees& formes = Formes();
  Fonte& f = formes.FonteDe(Police_);
  return formes.Largeur(f, formes.InscriptionDe(f, texte), texte);
}

int32_t CanevasQt::HauteurTexte(const std::string&) {
  return Formes().FonteDe(Police_).Hauteur;
}

void CanevasQt::DessinerImage(int32_t x, int32_t y, const TImage& image, TCouleur transparente) {
  if (!image_ || image_->isNull() || image.Largeur <= 0 || image.Hauteur <= 0 ||
      image.Pixels.size() != size_t(image.Largeur) * size_t(image.Hauteur))
    return;
  Repli();
  const int64_t r = int64_t(x) + image.Largeur, b = int64_t(y) + image.Hauteur;
  if (Hors(x, y, r, b)) return;
  QImage q(image.Largeur, image.Hauteur, QImage::Format_RGB32);
  const QRgb fond = VersQColor(CouleurPinceau_).rgb();
  for (int32_t j = 0; j < image.Hauteur; ++j) {
    auto* ligne = reinterpret_cast<QRgb*>(q.scanLine(j));
    for (int32_t i = 0; i < image.Largeur; ++i) {
      const TCouleur c = image.Pixel(i, j);
      ligne[i] = c == transparente ? fond : VersQColor(c).rgb();
    }
  }
  PeindreImage(*image_, x, y, q);
  Toucher(x, y, r, b);
}
