#pragma once
// Kept shapes and texts of the Qt surface. Ellipses, polygons and texts are drawn by QPainter
// without antialiasing at whole logical pixels, and QPainter then paints the same device pixels
// wherever the shape lies (moved by whole device pixels with it, clipped to the picture): such a
// shape is drawn once on a scratch picture, read back as runs of pen and brush pixels relative to
// its origin (a Gabarit), and from then on written straight into the pixels. That spares setting
// up a painter, rasterising and, for a text, shaping it again at every call. A shape that does
// not read back as two plain colours inside the scratch picture (antialiased, or too far from
// its origin) is not kept: it is always drawn by QPainter.
//
// The kept shapes depend on the picture's device pixel ratio and resolution: a surface keeps
// them for one of each (Adapter empties them when its picture changes), and for at most a few
// thousand shapes, texts and fonts (each table is emptied whole when it is full).
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Pixels.h"
#include "platform/Types.h"

// A painter with the surface's conventions: no antialiasing (a cosmetic 1-pixel pen is the
// default of every QPen of width 0).
void Preparer(QPainter& p);
// The pen of outlines drawn through QPainter (ellipses, rounded rectangles): one logical pixel
// wide, as the lines and rectangle edges the surface fills itself are, so that a circle is as
// thick as a line at every whole ratio; at ratio 1 the cosmetic 1-pixel pen of width 0.
QPen StyloContour(QColor couleur, qreal ratio);
// The pixels of a 32-bit picture for one drawing call, at its whole device pixel ratio (taking
// them detaches a shared picture, as a painter does).
Pixels Acceder(QImage& image, int32_t echelle);
// The pixel word of a colour in a 32-bit picture.
inline QRgb Mot(TCouleur c) {
  return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

// A run of a kept shape: device pixels X0..X1-1 of row Y from the shape's origin, in the pen's
// or the brush's colour.
struct Passage {
  int32_t Y, X0, X1;
  bool Stylo;
};
struct Gabarit {
  bool Valide = false;
  std::vector<Passage> Passages;
  // The same pixels with the runs that touch on a row joined, for a shape drawn in one colour
  // (erasing draws pen and brush in the background colour).
  std::vector<Passage> Unis;
  int32_t Gauche = 0, Haut = 0, Droite = 0, Bas = 0;  // extent of the runs, right and bottom out
};

// Shapes larger than this (logical pixels) are not kept: the scratch picture would be large and
// the gain small.
constexpr int32_t TailleGabaritMax = 256;
// Positions beyond this are left to QPainter, whose coordinates are exact well inside it.
constexpr int64_t PositionGabaritMax = 1 << 15;
inline bool PositionGabarit(int64_t x, int64_t y) {
  return x >= -PositionGabaritMax && x <= PositionGabaritMax && y >= -PositionGabaritMax &&
         y <= PositionGabaritMax;
}

// The colours a shape is drawn in on the scratch picture.
constexpr QRgb ReleveVide = 0xFF010203, ReleveStylo = 0xFFFF0000, RelevePinceau = 0xFF00FF00;

// Draws with `dessiner(p, origine)` on a scratch picture of (largeur, hauteur) logical pixels
// plus a margin on every side, at the device pixel ratio `echelle`, in the pen ReleveStylo and
// the brush RelevePinceau; `apres(pixels, origine)` may then write straight into its pixels; the
// runs are read back. `modele` gives the resolution.
template <class Dessin, class Apres>
Gabarit Relever(int32_t largeur, int32_t hauteur, int32_t marge, int32_t echelle,
                const QImage& modele, Dessin dessiner, Apres apres);
// Writes the runs with the shape's origin at device pixel (ox, oy), clipped to the picture.
void Rejouer(const Pixels& px, const Gabarit& g, int64_t ox, int64_t oy, QRgb stylo, QRgb pinceau);

// A text in one font: its width, its glyphs relative to its top-left corner, and the whole cell
// (background and glyphs) in the colours of its last writing when the glyphs lie inside it.
struct Inscription {
  int32_t Largeur = -1;
  bool Releve = false;
  Gabarit Encre;
  std::vector<QRgb> Cellule;
  QRgb CelluleFond = 0, CelluleEncre = 0;
};
// A font built from a TPolice with its measures and the texts written in it. Building the font
// and shaping a text cost more than drawing most shapes.
struct Fonte {
  TPolice Police;
  uint32_t Numero = 0;  // a different one for every font built, so that keys can name it
  QFont Font;
  int32_t Hauteur = 0, Ascendante = 0;
  std::unordered_map<std::string, Inscription> Textes;
};

class FormesGardees {
 public:
  // Empties everything when the picture's ratio or resolution is not the one the shapes were
  // read at.
  void Adapter(int32_t echelle, int dpmX, int dpmY);
  int32_t Echelle() const { return echelle_; }
  void Vider();

  // Ellipses by their size, polygons by their points from the top-left corner of their extent;
  // `relever` draws the shape when it is not kept yet.
  template <class Releve>
  const Gabarit& Ellipse(int32_t largeur, int32_t hauteur, Releve relever);
  template <class Releve>
  const Gabarit& Polygone(const std::vector<TPoint>& points, int64_t gauche, int64_t haut,
                          Releve relever);

  // The font of p, whatever its colour (the glyphs and measures do not depend on it: a text is
  // erased by writing it in the background colour).
  Fonte& FonteDe(const TPolice& p);
  Inscription& InscriptionDe(Fonte& f, const std::string& texte);
  int32_t Largeur(Fonte& f, Inscription& i, const std::string& texte);

 private:
  static constexpr size_t FormesMax = 8192, TextesMax = 4096, FontesMax = 8;
  struct HachagePaire {
    size_t operator()(const std::pair<int32_t, int32_t>& p) const {
      return std::hash<uint64_t>()(uint64_t(uint32_t(p.first)) << 32 | uint32_t(p.second));
    }
  };
  std::unordered_map<std::pair<int32_t, int32_t>, Gabarit, HachagePaire> ellipses_;
  std::unordered_map<std::string, Gabarit> polygones_;
  std::string cle_;  // the key of the last polygon, built in place
  std::vector<std::unique_ptr<Fonte>> fontes_;
  Fonte* derniere_ = nullptr;
  uint32_t numeros_ = 0;
  int32_t echelle_ = 0;
  int dpmX_ = 0, dpmY_ = 0;
};

template <class Dessin, class Apres>
Gabarit Relever(int32_t largeur, int32_t hauteur, int32_t marge, int32_t echelle,
                const QImage& modele, Dessin dessiner, Apres apres) {
  Gabarit g;
  QImage releve((largeur + 2 * marge) * echelle, (hauteur + 2 * marge) * echelle,
                QImage::Format_RGB32);
  releve.setDevicePixelRatio(echelle);
  releve.setDotsPerMeterX(modele.dotsPerMeterX());
  releve.setDotsPerMeterY(modele.dotsPerMeterY());
  releve.fill(ReleveVide);
  {
    QPainter p(&releve);
    Preparer(p);
    dessiner(p, QPoint(marge, marge));
  }
  apres(Acceder(releve, echelle), QPoint(marge, marge));
  const int w = releve.width(), h = releve.height(), o = marge * echelle;
  for (int y = 0; y < h; ++y) {
    const QRgb* ligne = reinterpret_cast<const QRgb*>(releve.constScanLine(y));
    for (int x = 0; x < w;) {
      const QRgb c = ligne[x];
      if (c == ReleveVide) {
        ++x;
        continue;
      }
      // A pixel on the edge may have been cut off by the scratch picture; a blend of colours
      // would depend on what lies under the shape.
      if ((c != ReleveStylo && c != RelevePinceau) || y == 0 || y == h - 1 || x == 0)
        return Gabarit{};
      int x1 = x;
      while (x1 < w && ligne[x1] == c) ++x1;
      if (x1 == w) return Gabarit{};
      const Passage p{y - o, x - o, x1 - o, c == ReleveStylo};
      if (g.Passages.empty()) {
        g.Gauche = p.X0;
        g.Haut = p.Y;
      }
      g.Passages.push_back(p);
      g.Gauche = std::min(g.Gauche, p.X0);
      g.Droite = std::max(g.Droite, p.X1);
      g.Bas = p.Y + 1;
      x = x1;
    }
  }
  for (const Passage& p : g.Passages) {
    if (!g.Unis.empty() && g.Unis.back().Y == p.Y && g.Unis.back().X1 == p.X0)
      g.Unis.back().X1 = p.X1;
    else
      g.Unis.push_back(p);
  }
  g.Valide = true;
  return g;
}

template <class Releve>
const Gabarit& FormesGardees::Ellipse(int32_t largeur, int32_t hauteur, Releve relever) {
  const std::pair<int32_t, int32_t> cle{largeur, hauteur};
  if (auto i = ellipses_.find(cle); i != ellipses_.end()) return i->second;
  if (ellipses_.size() >= FormesMax) ellipses_.clear();
  return ellipses_.emplace(cle, relever()).first->second;
}

template <class Releve>
const Gabarit& FormesGardees::Polygone(const std::vector<TPoint>& points, int64_t gauche,
                                       int64_t haut, Releve relever) {
  cle_.resize(points.size() * 2 * sizeof(int32_t));
  for (size_t i = 0; i < points.size(); ++i) {
    const int32_t rel[2] = {int32_t(points[i].x - gauche), int32_t(points[i].y - haut)};
    std::memcpy(cle_.data() + i * sizeof(rel), rel, sizeof(rel));
  }
  if (auto i = polygones_.find(cle_); i != polygones_.end()) return i->second;
  if (polygones_.size() >= FormesMax) polygones_.clear();
  return polygones_.emplace(cle_, relever()).first->second;
}
