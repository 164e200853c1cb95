#include "platform/CanevasQt.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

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

// Lines, rectangles and the background of texts are solid runs of one opaque colour: on an image
// of one 32-bit word per pixel whose logical pixels are its device pixels they are written
// straight into the pixels, which is what QPainter::fillRect does there (0xFFRRGGBB, clipped to
// the image) without setting up a painter for each call. Any other image goes through QPainter.
bool Directe(const QImage* image) {
  const QImage::Format f = image->format();
  return (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
          f == QImage::Format_ARGB32_Premultiplied) &&
         image->devicePixelRatio() == 1.0;
}

QRgb Mot(TCouleur c) {
  return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

// The pixels of an image for one drawing call (taking them detaches a shared image, as a painter
// does).
struct Pixels {
  uchar* Bits;
  qsizetype Pas;
  int64_t Largeur, Hauteur;
  QRgb* Ligne(int64_t y) const { return reinterpret_cast<QRgb*>(Bits + y * Pas); }
};

Pixels Acceder(QImage& image) {
  return {image.bits(), image.bytesPerLine(), image.width(), image.height()};
}

// Fills the pixels l..r-1, t..b-1 (64-bit bounds, any of them outside the image) with the colour.
void Remplir(const Pixels& px, int64_t l, int64_t t, int64_t r, int64_t b, QRgb mot) {
  l = std::max<int64_t>(l, 0);
  t = std::max<int64_t>(t, 0);
  r = std::min<int64_t>(r, px.Largeur);
  b = std::min<int64_t>(b, px.Hauteur);
  if (l >= r || t >= b) return;
  if (r - l == 1) {
    // A column (the sides of rectangles, vertical lines): one pixel a row.
    uchar* p = reinterpret_cast<uchar*>(px.Ligne(t) + l);
    for (int64_t y = t; y < b; ++y, p += px.Pas) *reinterpret_cast<QRgb*>(p) = mot;
    return;
  }
  for (int64_t y = t; y < b; ++y) std::fill_n(px.Ligne(y) + l, r - l, mot);
}

// Bresenham from a to b, b itself excluded, written into the pixels (see Directe). The same walk
// as CanevasQt::Segment, pixel for pixel; a segment wholly outside the image paints nothing.
void SegmentDirect(const Pixels& px, TPoint a, TPoint b, QRgb mot) {
  const int64_t w = px.Largeur, h = px.Hauteur;
  if ((a.x < 0 && b.x < 0) || (a.y < 0 && b.y < 0) || (a.x >= w && b.x >= w) ||
      (a.y >= h && b.y >= h) || a == b)
    return;
  if (a.y == b.y) {
    // Along a row: from a.x towards b.x, b.x excluded.
    const int64_t de = a.x < b.x ? int64_t(a.x) : int64_t(b.x) + 1;
    const int64_t a_ = a.x < b.x ? int64_t(b.x) : int64_t(a.x) + 1;
    Remplir(px, de, a.y, a_, int64_t(a.y) + 1, mot);
    return;
  }
  if (a.x == b.x) {
    const int64_t de = a.y < b.y ? int64_t(a.y) : int64_t(b.y) + 1;
    const int64_t a_ = a.y < b.y ? int64_t(b.y) : int64_t(a.y) + 1;
    Remplir(px, a.x, de, int64_t(a.x) + 1, a_, mot);
    return;
  }
  const int64_t dx = std::abs(int64_t(b.x) - a.x), dy = -std::abs(int64_t(b.y) - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int64_t err = dx + dy;
  // Every pixel of the walk lies between the two ends.
  const bool dedans =
      a.x >= 0 && a.x < w && b.x >= 0 && b.x < w && a.y >= 0 && a.y < h && b.y >= 0 && b.y < h;
  if (dedans) {
    // The same walk on a pointer: each step moves along x, y or both, max(dx, -dy) steps in all.
    const qsizetype pas = sy * px.Pas;
    uchar* p = reinterpret_cast<uchar*>(px.Ligne(a.y) + a.x);
    for (int64_t n = std::max(dx, -dy); n > 0; --n) {
      *reinterpret_cast<QRgb*>(p) = mot;
      const int64_t e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        p += sx * qsizetype(sizeof(QRgb));
      }
      if (e2 <= dx) {
        err += dx;
        p += pas;
      }
    }
    return;
  }
  int64_t x = a.x, y = a.y;
  while (x != b.x || y != b.y) {
    if (x >= 0 && x < w && y >= 0 && y < h) px.Ligne(y)[x] = mot;
    const int64_t e2 = 2 * err;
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

// A shape as QPainter draws it, kept as runs of pixels relative to the shape's origin, each run
// in the pen or in the brush colour. Ellipses, polygons and texts are drawn without antialiasing
// at whole-pixel positions, and QPainter then paints the same pixels wherever the shape lies
// (clipped to the image): such a shape is drawn once on a scratch image, read back, and from then
// on written straight into the pixels, which spares setting up a painter, rasterising and, for a
// text, shaping it again at every call. A shape that does not read back as two plain colours
// within the scratch image (antialiased or too far from its origin) is not kept: it is always
// drawn by QPainter.
struct Passage {
  int32_t Y, X0, X1;  // X1 excluded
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

constexpr QRgb ReleveVide = 0xFF010203, ReleveStylo = 0xFFFF0000, RelevePinceau = 0xFF00FF00;
// Shapes larger than this are not kept (the scratch image would be large, the gain small).
constexpr int32_t TailleGabaritMax = 256;
// Positions beyond this are left to QPainter, whose coordinates are exact well inside it.
constexpr int64_t PositionGabaritMax = 1 << 15;

bool PositionGabarit(int64_t x, int64_t y) {
  return x >= -PositionGabaritMax && x <= PositionGabaritMax && y >= -PositionGabaritMax &&
         y <= PositionGabaritMax;
}

struct RienApres {
  void operator()(const Pixels&, QPoint) const {}
};

// Draws with `dessiner(p, origine)` on a scratch image of (largeur, hauteur) plus a margin on
// every side, in the pen ReleveStylo and the brush RelevePinceau, then lets `apres` write
// straight into its pixels, and reads the runs back.
template <class Dessin, class Apres = RienApres>
Gabarit Relever(int32_t largeur, int32_t hauteur, int32_t marge, const QImage& modele,
                Dessin dessiner, Apres apres = {}) {
  Gabarit g;
  QImage releve(largeur + 2 * marge, hauteur + 2 * marge, QImage::Format_RGB32);
  releve.setDotsPerMeterX(modele.dotsPerMeterX());
  releve.setDotsPerMeterY(modele.dotsPerMeterY());
  releve.fill(ReleveVide);
  {
    QPainter p(&releve);
    Preparer(p);
    dessiner(p, QPoint(marge, marge));
  }
  apres(Acceder(releve), QPoint(marge, marge));
  const int w = releve.width(), h = releve.height();
  for (int y = 0; y < h; ++y) {
    const QRgb* ligne = reinterpret_cast<const QRgb*>(releve.constScanLine(y));
    for (int x = 0; x < w;) {
      const QRgb c = ligne[x];
      if (c == ReleveVide) {
        ++x;
        continue;
      }
      // A pixel on the edge may have been cut off by the scratch image; a blend of colours would
      // depend on what lies under the shape.
      if ((c != ReleveStylo && c != RelevePinceau) || y == 0 || y == h - 1 || x == 0)
        return Gabarit{};
      int x1 = x;
      while (x1 < w && ligne[x1] == c) ++x1;
      if (x1 == w) return Gabarit{};
      const Passage p{y - marge, x - marge, x1 - marge, c == ReleveStylo};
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

// n pixels from p in one colour. Most runs of kept shapes and drawings are a few pixels long
// (outlines, glyph stems), too short for the vector loop of std::fill_n to pay off: up to 16
// pixels are written as two or four overlapping stores of two pixels.
inline void EcrireRun(QRgb* p, int64_t n, QRgb c) {
  const uint64_t deux = uint64_t(c) << 32 | c;
  auto poser = [deux](QRgb* q) { std::memcpy(q, &deux, sizeof deux); };
  if (n <= 1) {
    if (n == 1) *p = c;
  } else if (n <= 4) {
    poser(p);
    poser(p + n - 2);
  } else if (n <= 8) {
    poser(p);
    poser(p + 2);
    poser(p + n - 4);
    poser(p + n - 2);
  } else if (n <= 16) {
    for (int i = 0; i < 8; i += 2) poser(p + i);
    for (int64_t i = n - 8; i < n; i += 2) poser(p + i);
  } else {
    std::fill_n(p, n, c);
  }
}

// n pixels from s to p (apart), short copies as overlapping 8-byte moves as above.
inline void CopierRun(QRgb* p, const QRgb* s, int64_t n) {
  auto lire = [s](int64_t i) {
    uint64_t v;
    std::memcpy(&v, s + i, sizeof v);
    return v;
  };
  auto ecrire = [p](int64_t i, uint64_t v) { std::memcpy(p + i, &v, sizeof v); };
  if (n <= 1) {
    if (n == 1) *p = *s;
  } else if (n <= 4) {
    const uint64_t a = lire(0), b = lire(n - 2);
    ecrire(0, a);
    ecrire(n - 2, b);
  } else if (n <= 8) {
    const uint64_t a = lire(0), b = lire(2), c = lire(n - 4), d = lire(n - 2);
    ecrire(0, a);
    ecrire(2, b);
    ecrire(n - 4, c);
    ecrire(n - 2, d);
  } else {
    std::memcpy(p, s, size_t(n) * sizeof(QRgb));
  }
}

// Writes the runs with the shape's origin at (ox, oy), clipped to the image.
void Rejouer(const Pixels& px, const Gabarit& g, int64_t ox, int64_t oy, QRgb stylo, QRgb pinceau) {
  const std::vector<Passage>& passages = stylo == pinceau ? g.Unis : g.Passages;
  if (ox + g.Gauche >= 0 && oy + g.Haut >= 0 && ox + g.Droite <= px.Largeur &&
      oy + g.Bas <= px.Hauteur) {
    // Wholly inside the image: nothing to clip.
    for (const Passage& r : passages)
      EcrireRun(px.Ligne(oy + r.Y) + ox + r.X0, r.X1 - r.X0, r.Stylo ? stylo : pinceau);
    return;
  }
  for (const Passage& r : passages) {
    const int64_t y = oy + r.Y;
    if (y < 0 || y >= px.Hauteur) continue;
    const int64_t x0 = std::max<int64_t>(ox + r.X0, 0);
    const int64_t x1 = std::min<int64_t>(ox + r.X1, px.Largeur);
    if (x0 >= x1) continue;
    QRgb* ligne = px.Ligne(y);
    std::fill(ligne + x0, ligne + x1, r.Stylo ? stylo : pinceau);
  }
}

// The pixels a kept shape covers with its origin at (ox, oy).
QRect Etendue(const Gabarit& g, int64_t ox, int64_t oy) {
  if (g.Passages.empty()) return {};
  return QRect(int(ox + g.Gauche), int(oy + g.Haut), g.Droite - g.Gauche, g.Bas - g.Haut);
}

// Kept shapes, by key; emptied when it grows past its room.
template <class Cle, class Hachage = std::hash<Cle>>
struct Gabarits {
  std::unordered_map<Cle, Gabarit, Hachage> Table;
  template <class Releve>
  const Gabarit& Trouver(const Cle& cle, Releve relever) {
    if (auto i = Table.find(cle); i != Table.end()) return i->second;
    if (Table.size() >= 8192) Table.clear();
    return Table.emplace(cle, relever()).first->second;
  }
};

struct HachagePaire {
  size_t operator()(const std::pair<int32_t, int32_t>& p) const {
    return std::hash<uint64_t>()(uint64_t(uint32_t(p.first)) << 32 | uint32_t(p.second));
  }
};

// Ellipses by their width and height, polygons by their points relative to the top-left corner
// of their extent (packed as bytes).
Gabarits<std::pair<int32_t, int32_t>, HachagePaire> Ellipses;
Gabarits<std::string> Polygones;

// The font of a TPolice, its measures, and the texts written in it, kept across calls: building
// the font and shaping a text cost more than drawing most shapes. A width and the pixels of a
// text depend only on the font and the text.
struct TexteGarde {
  int32_t Largeur = -1;
  Gabarit Encre;           // the glyphs, relative to the text's top-left corner
  int DpmX = 0, DpmY = 0;  // the resolution the glyphs were read at (Encre.Valide)
  bool Releve = false;
  // The whole cell, background and glyphs, in the colours of its last writing, when the glyphs
  // lie inside it.
  std::vector<QRgb> Cellule;
  QRgb CelluleFond = 0, CelluleEncre = 0;
};
struct PoliceGardee {
  TPolice Police;
  uint32_t Numero = 0;  // a different one for every font built, so that keys can name it
  QFont Font;
  int32_t Hauteur = 0, Ascendante = 0;
  std::unordered_map<std::string, TexteGarde> Textes;
};

// The same font but for its colour, which the glyphs, the measures and the kept texts do not
// depend on (a text is erased by writing it in the background colour).
bool MemeFonte(const TPolice& a, const TPolice& b) {
  return a.Taille == b.Taille && a.Gras == b.Gras && a.Italique == b.Italique &&
         a.Souligne == b.Souligne && a.Barre == b.Barre && a.Nom == b.Nom;
}

PoliceGardee& Gardee(const TPolice& p) {
  // Few fonts are in use at a time (the chart switches between plain and bold).
  static std::vector<std::unique_ptr<PoliceGardee>> gardees;
  static PoliceGardee* derniere = nullptr;
  if (derniere && MemeFonte(derniere->Police, p)) return *derniere;
  for (auto& g : gardees)
    if (MemeFonte(g->Police, p)) return *(derniere = g.get());
  if (gardees.size() >= 8) {
    gardees.erase(gardees.begin());
    derniere = nullptr;
  }
  static uint32_t numeros = 0;
  auto g = std::make_unique<PoliceGardee>();
  g->Police = p;
  g->Numero = ++numeros;
  g->Font = VersQFont(p);
  QFontMetrics m(g->Font);
  g->Hauteur = m.height();
  g->Ascendante = m.ascent();
  gardees.push_back(std::move(g));
  return *(derniere = gardees.back().get());
}

TexteGarde& Garde(PoliceGardee& g, const std::string& texte) {
  if (g.Textes.size() >= 4096 && g.Textes.find(texte) == g.Textes.end()) g.Textes.clear();
  return g.Textes[texte];
}

int32_t Largeur(PoliceGardee& g, TexteGarde& t, const std::string& texte) {
  if (t.Largeur < 0) t.Largeur = QFontMetrics(g.Font).horizontalAdvance(VersQString(texte));
  return t.Largeur;
}

// Kept drawings. A drawing is drawn with its origin at OrigineReleve on a scratch picture whose
// pixels are all Vierge (a value no drawing writes: every direct write is opaque, and a drawing
// that went through QPainter is not kept), and its pixels are read back, relative to the origin,
// as runs of one colour. The colours a drawing takes from outside, the colour it is given and the
// pen and brush it finds, are drawn as marks and kept as roles, filled in whenever the drawing is
// painted again; the drawing is made a second time with other marks, and kept only if every
// pixel is the same fixed colour in both or the same role's mark in each.
constexpr int32_t TailleReleve = 1024;
constexpr TPoint OrigineReleve{TailleReleve / 2, TailleReleve / 2};
constexpr QRgb Vierge = 0;
// Origins beyond this are drawn, not kept: every shape of a kept drawing then lies where the
// shapes are themselves kept (PositionGabarit), as they were on the scratch picture.
constexpr int32_t OrigineGardeeMax = 1 << 14;
// Room for the kept drawings, in runs of 8 bytes: the table is emptied when it is full.
constexpr size_t PassagesGardesMax = size_t(1) << 20;

enum Role : uint16_t { RoleCouleur, RoleStylo, RolePinceau, NbRoles };
// The paintings of one drawing kept at most (see DessinPixels::Peint).
constexpr size_t PeintsParDessinMax = 8;
// The marks of the roles in the first and the second drawing.
constexpr TCouleur Marques[2][NbRoles] = {{0x3A2B1C, 0x4B3C2D, 0x5C4D3E},
                                          {0x6D5E4F, 0x7E6F50, 0x8F7061}};
// Fixed colours a kept drawing may have, besides its roles.
constexpr size_t PaletteMax = 64;

// A run of a kept drawing: a role, or NbRoles + the index of a fixed colour.
struct PassageGarde {
  int16_t Y, X0;
  uint16_t N, Couleur;
};

struct CleComplete {
  CleDessin Cle;
  TCouleur Couleur;  // the drawing's colour, when it is not a role
  uint32_t Libre;    // whether it is
  uint32_t Police;
  TCouleur CouleurPolice;
  int32_t DpmX, DpmY;
  // For a drawing kept at its place: the place and the size of the picture, which clips it.
  int32_t X = 0, Y = 0, Largeur = 0, Hauteur = 0;
  uint32_t EnPlace = 0;
  friend bool operator==(const CleComplete&, const CleComplete&) = default;
};

struct HachageCle {
  size_t operator()(const CleComplete& k) const {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    auto melanger = [&h](uint32_t v) {
      h ^= v;
      h *= 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    };
    for (uint32_t m : k.Cle.Mots) melanger(m);
    melanger(k.Couleur);
    melanger(k.Libre);
    melanger(k.Police);
    melanger(k.CouleurPolice);
    melanger(uint32_t(k.DpmX));
    melanger(uint32_t(k.DpmY));
    melanger(uint32_t(k.X));
    melanger(uint32_t(k.Y));
    melanger(uint32_t(k.Largeur));
    melanger(uint32_t(k.Hauteur));
    melanger(k.EnPlace);
    return size_t(h);
  }
};

// Every pixel Vierge (QImage::fill would make it opaque).
void ViderReleve(QImage& i) {
  for (int y = 0; y < i.height(); ++y) {
    QRgb* ligne = reinterpret_cast<QRgb*>(i.scanLine(y));
    std::fill(ligne, ligne + i.width(), Vierge);
  }
}

// The scratch picture of a drawing being kept: TailleReleve square, or the size of the picture
// the drawing is kept for when it is kept at its place (so that it is clipped as it is there).
// Both are views of one buffer, which only grows, kept Vierge between two drawings.
QImage ImageReleve(QSize taille) {
  static std::vector<QRgb> pixels;
  static int largeur = 0, hauteur = 0;
  if (taille.width() > largeur || taille.height() > hauteur) {
    largeur = std::max(largeur, taille.width());
    hauteur = std::max(hauteur, taille.height());
    pixels.assign(size_t(largeur) * size_t(hauteur), Vierge);
  }
  return QImage(reinterpret_cast<uchar*>(pixels.data()), taille.width(), taille.height(),
                qsizetype(largeur) * qsizetype(sizeof(QRgb)), QImage::Format_RGB32);
}

bool OrigineGardee(TPoint o) {
  return o.x >= -OrigineGardeeMax && o.x <= OrigineGardeeMax && o.y >= -OrigineGardeeMax &&
         o.y <= OrigineGardeeMax;
}

// Whether v, rounded by lround, might round otherwise moved by whole pixels: within a millionth
// of a half.
bool PresDUnDemi(double v) {
  const double e = v - std::round(v);
  return std::abs(e) > 0.5 - 1e-6;
}

// What a colour of the first and the second drawing is: a role (< NbRoles), a fixed colour
// (NbRoles + its index in the palette, added when new), or -1 when the two do not agree.
int Classer(TCouleur c1, TCouleur c2, std::vector<TCouleur>& palette) {
  for (int r = 0; r < NbRoles; ++r)
    if (c1 == Marques[0][r] || c2 == Marques[1][r])
      return c1 == Marques[0][r] && c2 == Marques[1][r] ? r : -1;
  if (c1 != c2) return -1;
  for (int r = 0; r < NbRoles; ++r)
    if (c1 == Marques[1][r] || c1 == Marques[0][r]) return -1;
  const auto i = std::find(palette.begin(), palette.end(), c1);
  if (i != palette.end()) return NbRoles + int(i - palette.begin());
  palette.push_back(c1);
  return NbRoles + int(palette.size()) - 1;
}
}  // namespace

// What a drawing being kept has done so far.
struct CanevasQt::Releve {
  QRect Etendue;             // every pixel written, on the scratch picture
  bool Repli = false;        // a shape went through QPainter
  bool Fragile = false;      // a rounding that might differ elsewhere
  bool PositionLue = false;  // a line from the pen position the drawing found
  bool PoliceChangee = false;
  bool Deplace = false;  // the pen was moved
  // The half-pixel centres of pies, from the origin: lround takes halves away from zero, so the
  // drawing is the same only where they stay right of and below the picture's edge.
  double DemiX = std::numeric_limits<double>::infinity();
  double DemiY = std::numeric_limits<double>::infinity();
};

struct CanevasQt::DessinPixels {
  bool Gardable = false;
  std::vector<PassageGarde> Passages;  // from the origin
  std::vector<QRgb> Palette;           // the fixed colours, as pixels
  int32_t Gauche = 0, Haut = 0, Droite = 0,
          Bas = 0;  // extent from the origin, right and bottom out
  double DemiX = std::numeric_limits<double>::infinity();  // see Releve
  double DemiY = std::numeric_limits<double>::infinity();
  // The pen and the brush the drawing leaves: a role, or NbRoles and the colour.
  int Stylo = RoleStylo, Pinceau = RolePinceau;
  TCouleur StyloFixe = 0, PinceauFixe = 0;
  bool Deplace = false;
  TPoint Position;       // from the origin, when Deplace
  unsigned Roles = 0;    // the roles its pixels take, one bit each
  bool EnPlace = false;  // whether it may be kept at a place, where it is not kept elsewhere
  // The drawing in the colours of its last few paintings, for a picture of Pas pixels a row: each
  // stretch of touching runs on a row is one copy of its pixels, or one fill when it has a single
  // colour. Drawings are mostly painted again in colours they had just before (a component's
  // colour, the background when erasing).
  struct Peint {
    std::array<QRgb, NbRoles> Pour{};
    qsizetype Pas = 0;
    struct Remplissage {
      int32_t Decalage;  // in pixels, from the origin
      int32_t N;
      QRgb Couleur;
    };
    struct Copie {
      int32_t Decalage;
      int32_t N;
      int32_t Debut;  // in Pixels
    };
    std::vector<Remplissage> Remplissages;
    std::vector<Copie> Copies;
    std::vector<QRgb> Pixels;
  };
  std::vector<Peint> Peints;
  size_t Prochain = 0;  // the painting to replace next
  // The colours it was last painted in, and when: a painting is kept only for colours asked again
  // soon after (a circuit redrawn, a tick's presses), not for each state of a turning belt.
  struct Demande {
    std::array<QRgb, NbRoles> Pour{};
    qsizetype Pas = 0;
    uint64_t Quand = 0;
  };
  std::array<Demande, PeintsParDessinMax> Demandes{};
  size_t ProchaineDemande = 0;
  bool Admet(TPoint o) const { return o.x + DemiX > 0 && o.y + DemiY > 0; }
};

namespace {
struct DessinsGardes {
  std::unordered_map<CleComplete, std::unique_ptr<CanevasQt::DessinPixels>, HachageCle> Table;
  size_t Passages = 0;
  size_t OctetsPeints = 0;  // of every painting kept, dropped all together when there are too many
  uint64_t Peintures = 0;   // paintings so far
};
constexpr size_t OctetsPeintsMax = size_t(8) << 20;
// Colours asked again within this many paintings are kept painted.
constexpr uint64_t PeinturesProches = 1024;
DessinsGardes& Dessins() {
  static DessinsGardes d;
  return d;
}
}  // namespace

CanevasQt::CanevasQt(QImage* image, std::function<void(const QRect&)> touche)
    : image_(image), touche_(std::move(touche)) {}

void CanevasQt::Toucher(const QRect& r) {
  if (releve_)
    releve_->Etendue |= r.adjusted(-1, -1, 1, 1);
  else if (touche_)
    touche_(r.adjusted(-1, -1, 1, 1));
}

void CanevasQt::Repli() {
  if (releve_) releve_->Repli = true;
}

void CanevasQt::DeplacerVers(int32_t x, int32_t y) {
  Canevas::DeplacerVers(x, y);
  if (releve_) releve_->Deplace = true;
}

void CanevasQt::Police(const TPolice& p) {
  Canevas::Police(p);
  if (releve_) releve_->PoliceChangee = true;
}

void CanevasQt::CouleurPolice(TCouleur c) {
  Canevas::CouleurPolice(c);
  if (releve_) releve_->PoliceChangee = true;
}

void CanevasQt::GrasPolice(bool gras) {
  Canevas::GrasPolice(gras);
  if (releve_) releve_->PoliceChangee = true;
}

void CanevasQt::DessinGarde(const CleDessin& cle, TPoint origine, TCouleur couleur, bool libre,
                            RefFonction<bool(TPoint, TCouleur)> dessiner) {
  if (!garder_ || releve_ || !image_ || image_->isNull() || !Directe(image_) ||
      !OrigineGardee(origine)) {
    dessiner(origine, couleur);
    return;
  }
  const CleComplete k{cle,
                      libre ? 0 : couleur,
                      libre,
                      Gardee(Police_).Numero,
                      Police_.Couleur,
                      image_->dotsPerMeterX(),
                      image_->dotsPerMeterY()};
  DessinsGardes& gardes = Dessins();
  auto trouver = [&](const CleComplete& cle, bool enPlace) -> DessinPixels& {
    auto i = gardes.Table.find(cle);
    if (i == gardes.Table.end()) {
      if (gardes.Passages >= PassagesGardesMax) {
        gardes.Table.clear();
        gardes.Passages = 0;
      }
      auto d = std::make_unique<DessinPixels>(Garder(couleur, libre, dessiner, enPlace, origine));
      gardes.Passages += d->Passages.size();
      i = gardes.Table.emplace(cle, std::move(d)).first;
    }
    return *i->second;
  };
  DessinPixels& d = trouver(k, false);
  if (d.Gardable && d.Admet(origine)) {
    Repeindre(d, origine, couleur);
    return;
  }
  if (d.EnPlace) {
    // Not the same drawing elsewhere (a rounding on a half, say), but the same drawing here.
    CleComplete ici = k;
    ici.X = origine.x;
    ici.Y = origine.y;
    ici.Largeur = image_->width();
    ici.Hauteur = image_->height();
    ici.EnPlace = 1;
    DessinPixels& e = trouver(ici, true);
    if (e.Gardable) {
      Repeindre(e, origine, couleur);
      return;
    }
  }
  dessiner(origine, couleur);
}

CanevasQt::DessinPixels CanevasQt::Garder(TCouleur couleur, bool libre,
                                          RefFonction<bool(TPoint, TCouleur)> dessiner,
                                          bool enPlace, TPoint origine) {
  const TCouleur stylo = CouleurStylo_, pinceau = CouleurPinceau_;
  const TPoint position = Position_;
  QImage releve = ImageReleve(enPlace ? image_->size() : QSize(TailleReleve, TailleReleve));
  const TPoint o = enPlace ? origine : OrigineReleve;
  releve.setDotsPerMeterX(image_->dotsPerMeterX());
  releve.setDotsPerMeterY(image_->dotsPerMeterY());
  QImage* image = image_;

  struct Trace {
    Releve R;
    bool Invariant = false;
    TCouleur Stylo = 0, Pinceau = 0;
    TPoint Position;
    QRect Etendue;
    std::vector<QRgb> Pixels;  // of Etendue, row by row
  };
  // One drawing with the marks of set m; its pixels are taken and the scratch picture cleaned.
  auto tracer = [&](int m) {
    Trace t;
    CouleurStylo_ = Marques[m][RoleStylo];
    CouleurPinceau_ = Marques[m][RolePinceau];
    Position_ = position;
    image_ = &releve;
    releve_ = &t.R;
    t.Invariant = dessiner(o, libre ? Marques[m][RoleCouleur] : couleur);
    image_ = image;
    releve_ = nullptr;
    t.Stylo = CouleurStylo_;
    t.Pinceau = CouleurPinceau_;
    t.Position = Position_;
    if (t.R.Repli) {
      ViderReleve(releve);  // QPainter may have painted anywhere
      return t;
    }
    t.Etendue = t.R.Etendue & releve.rect();
    if (t.Etendue.isEmpty()) return t;
    t.Pixels.reserve(size_t(t.Etendue.width()) * size_t(t.Etendue.height()));
    for (int y = t.Etendue.top(); y <= t.Etendue.bottom(); ++y) {
      QRgb* ligne = reinterpret_cast<QRgb*>(releve.scanLine(y));
      t.Pixels.insert(t.Pixels.end(), ligne + t.Etendue.left(), ligne + t.Etendue.right() + 1);
      std::fill(ligne + t.Etendue.left(), ligne + t.Etendue.right() + 1, Vierge);
    }
    return t;
  };
  // At its place the drawing is clipped as on the picture and moves nowhere; elsewhere it must
  // be the same wherever it lies, and wholly on the scratch picture.
  auto sain = [](const Trace& t) { return !t.R.Repli && !t.R.PositionLue && !t.R.PoliceChangee; };
  auto gardable = [&](const Trace& t) {
    if (enPlace) return sain(t);
    const QRect interieur = releve.rect().adjusted(1, 1, -1, -1);
    return sain(t) && t.Invariant && !t.R.Fragile &&
           (t.R.Etendue.isEmpty() || interieur.contains(t.R.Etendue)) && o.x + t.R.DemiX > 0 &&
           o.y + t.R.DemiY > 0;
  };

  DessinPixels d;
  const Trace t1 = tracer(0);
  if (gardable(t1)) {
    const Trace t2 = tracer(1);
    d.Gardable = gardable(t2) && t2.Etendue == t1.Etendue && t2.R.Deplace == t1.R.Deplace &&
                 t2.Position == t1.Position;
    std::vector<TCouleur> palette;
    auto mot = [](QRgb p) { return p == Vierge ? TCouleur(0) : DepuisQColor(QColor(p)); };
    auto classer = [&](TCouleur c1, TCouleur c2) {
      const int c = Classer(c1, c2, palette);
      if (c < 0) d.Gardable = false;
      return c;
    };
    const QRect& e = t1.Etendue;
    // Runs hold their place from the origin in 16 bits (far more than a drawing spans).
    if (e.left() - o.x < INT16_MIN || e.right() + 1 - o.x > INT16_MAX ||
        e.top() - o.y < INT16_MIN || e.bottom() - o.y > INT16_MAX)
      d.Gardable = false;
    for (int y = 0; d.Gardable && y < e.height(); ++y) {
      const QRgb* l1 = t1.Pixels.data() + size_t(y) * size_t(e.width());
      const QRgb* l2 = t2.Pixels.data() + size_t(y) * size_t(e.width());
      for (int x = 0; d.Gardable && x < e.width();) {
        if ((l1[x] == Vierge) != (l2[x] == Vierge)) d.Gardable = false;
        if (l1[x] == Vierge) {
          ++x;
          continue;
        }
        int x1 = x + 1;
        while (x1 < e.width() && l1[x1] == l1[x] && l2[x1] == l2[x]) ++x1;
        const int c = classer(mot(l1[x]), mot(l2[x]));
        d.Passages.push_back({int16_t(e.top() + y - o.y), int16_t(e.left() + x - o.x),
                              uint16_t(x1 - x), uint16_t(std::max(c, 0))});
        x = x1;
      }
    }
    d.Stylo = classer(t1.Stylo, t2.Stylo);
    d.Pinceau = classer(t1.Pinceau, t2.Pinceau);
    for (const PassageGarde& r : d.Passages)
      if (r.Couleur < NbRoles) d.Roles |= 1u << r.Couleur;
    if (palette.size() > PaletteMax) d.Gardable = false;
    if (d.Gardable) {
      d.StyloFixe = d.Stylo >= NbRoles ? palette[size_t(d.Stylo - NbRoles)] : 0;
      d.PinceauFixe = d.Pinceau >= NbRoles ? palette[size_t(d.Pinceau - NbRoles)] : 0;
      for (TCouleur c : palette) d.Palette.push_back(Mot(c));
      d.Gauche = e.left() - o.x;
      d.Haut = e.top() - o.y;
      d.Droite = e.right() + 1 - o.x;
      d.Bas = e.bottom() + 1 - o.y;
      if (!enPlace) {
        d.DemiX = std::min(t1.R.DemiX, t2.R.DemiX);
        d.DemiY = std::min(t1.R.DemiY, t2.R.DemiY);
      }
      d.Deplace = t1.R.Deplace;
      d.Position = {t1.Position.x - o.x, t1.Position.y - o.y};
    }
  }
  if (!d.Gardable) d = DessinPixels{};
  d.EnPlace = !enPlace && sain(t1);
  // The drawing is then drawn or painted from the state it was given.
  CouleurStylo_ = stylo;
  CouleurPinceau_ = pinceau;
  Position_ = position;
  return d;
}

namespace {
size_t Octets(const CanevasQt::DessinPixels::Peint& p) {
  using Peint = CanevasQt::DessinPixels::Peint;
  return p.Pixels.capacity() * sizeof(QRgb) +
         p.Remplissages.capacity() * sizeof(Peint::Remplissage) +
         p.Copies.capacity() * sizeof(Peint::Copie);
}

// The painting of d in these colours for a picture of `pas` pixels a row, made if these colours
// were asked soon before; null otherwise.
const CanevasQt::DessinPixels::Peint* Peint(CanevasQt::DessinPixels& d, const QRgb* couleurs,
                                            qsizetype pas) {
  using Peint = CanevasQt::DessinPixels::Peint;
  auto memes = [&](const std::array<QRgb, NbRoles>& pour, qsizetype p) {
    if (p != pas) return false;
    for (int r = 0; r < NbRoles; ++r)
      if (d.Roles & (1u << r) && pour[size_t(r)] != couleurs[r]) return false;
    return true;
  };
  for (const Peint& p : d.Peints)
    if (memes(p.Pour, p.Pas)) return &p;
  DessinsGardes& gardes = Dessins();
  const uint64_t maintenant = ++gardes.Peintures;
  bool proche = false;
  for (auto& demande : d.Demandes) {
    if (demande.Quand != 0 && memes(demande.Pour, demande.Pas)) {
      proche = maintenant - demande.Quand <= PeinturesProches;
      demande.Quand = maintenant;
      if (!proche) return nullptr;
      break;
    }
  }
  if (!proche) {
    auto& demande = d.Demandes[d.ProchaineDemande];
    d.ProchaineDemande = (d.ProchaineDemande + 1) % d.Demandes.size();
    std::copy(couleurs, couleurs + NbRoles, demande.Pour.begin());
    demande.Pas = pas;
    demande.Quand = maintenant;
    return nullptr;
  }
  if (gardes.OctetsPeints >= OctetsPeintsMax) {
    for (auto& [cle, e] : gardes.Table) e->Peints.clear();
    gardes.OctetsPeints = 0;
  }
  if (d.Peints.size() < PeintsParDessinMax) {
    d.Peints.emplace_back();
    d.Prochain = d.Peints.size() - 1;
  }
  Peint& p = d.Peints[d.Prochain];
  d.Prochain = (d.Prochain + 1) % PeintsParDessinMax;
  gardes.OctetsPeints -= std::min(gardes.OctetsPeints, Octets(p));
  p = Peint{};
  p.Pas = pas;
  std::copy(couleurs, couleurs + NbRoles, p.Pour.begin());
  for (size_t i = 0; i < d.Passages.size();) {
    // The runs that touch this one on its row.
    size_t j = i + 1;
    while (j < d.Passages.size() && d.Passages[j].Y == d.Passages[j - 1].Y &&
           d.Passages[j].X0 == d.Passages[j - 1].X0 + d.Passages[j - 1].N)
      ++j;
    const PassageGarde& r = d.Passages[i];
    const int32_t decalage = int32_t(r.Y * pas + r.X0);
    const QRgb c = couleurs[r.Couleur];
    bool uni = true;
    int32_t n = 0;
    for (size_t k = i; k < j; ++k) {
      uni = uni && couleurs[d.Passages[k].Couleur] == c;
      n += d.Passages[k].N;
    }
    if (uni) {
      p.Remplissages.push_back({decalage, n, c});
    } else {
      p.Copies.push_back({decalage, n, int32_t(p.Pixels.size())});
      for (size_t k = i; k < j; ++k)
        p.Pixels.insert(p.Pixels.end(), d.Passages[k].N, couleurs[d.Passages[k].Couleur]);
    }
    i = j;
  }
  p.Remplissages.shrink_to_fit();
  p.Copies.shrink_to_fit();
  p.Pixels.shrink_to_fit();
  gardes.OctetsPeints += Octets(p);
  return &p;
}
}  // namespace

void CanevasQt::Repeindre(DessinPixels& d, TPoint origine, TCouleur couleur) {
  ++repeints_;
  std::array<QRgb, NbRoles + PaletteMax> couleurs;
  couleurs[RoleCouleur] = Mot(couleur);
  couleurs[RoleStylo] = Mot(CouleurStylo_);
  couleurs[RolePinceau] = Mot(CouleurPinceau_);
  std::copy(d.Palette.begin(), d.Palette.end(), couleurs.begin() + NbRoles);
  const Pixels px = Acceder(*image_);
  const int64_t ox = origine.x, oy = origine.y;
  const bool dedans = ox + d.Gauche >= 0 && oy + d.Haut >= 0 && ox + d.Droite <= px.Largeur &&
                      oy + d.Bas <= px.Hauteur;
  if (dedans) {
    const qsizetype pas = px.Pas / qsizetype(sizeof(QRgb));
    QRgb* base = px.Ligne(oy) + ox;
    // A painting holds its offsets in 32 bits: pictures of up to 65 536 pixels a row.
    const DessinPixels::Peint* peint = pas <= 65536 ? Peint(d, couleurs.data(), pas) : nullptr;
    if (peint) {
      // The stretches lie apart from each other: the fills, then the copies.
      for (const DessinPixels::Peint::Remplissage& t : peint->Remplissages)
        EcrireRun(base + t.Decalage, t.N, t.Couleur);
      const QRgb* pixels = peint->Pixels.data();
      for (const DessinPixels::Peint::Copie& t : peint->Copies)
        CopierRun(base + t.Decalage, pixels + t.Debut, t.N);
    } else {
      for (const PassageGarde& r : d.Passages)
        EcrireRun(px.Ligne(oy + r.Y) + ox + r.X0, r.N, couleurs[r.Couleur]);
    }
  } else {
    for (const PassageGarde& r : d.Passages) {
      const int64_t y = oy + r.Y;
      if (y < 0 || y >= px.Hauteur) continue;
      const int64_t x0 = std::max<int64_t>(ox + r.X0, 0);
      const int64_t x1 = std::min<int64_t>(ox + r.X0 + r.N, px.Largeur);
      if (x0 < x1) std::fill(px.Ligne(y) + x0, px.Ligne(y) + x1, couleurs[r.Couleur]);
    }
  }
  if (d.Droite > d.Gauche)
    Toucher(QRect(int(ox + d.Gauche), int(oy + d.Haut), d.Droite - d.Gauche, d.Bas - d.Haut));
  const TCouleur roles[NbRoles] = {couleur, CouleurStylo_, CouleurPinceau_};
  CouleurStylo_ = d.Stylo < NbRoles ? roles[d.Stylo] : d.StyloFixe;
  CouleurPinceau_ = d.Pinceau < NbRoles ? roles[d.Pinceau] : d.PinceauFixe;
  if (d.Deplace) Position_ = {origine.x + d.Position.x, origine.y + d.Position.y};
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
  if (releve_) {
    if (!releve_->Deplace) releve_->PositionLue = true;
    releve_->Deplace = true;
  }
  if (!image_ || image_->isNull()) return;
  if (Directe(image_)) {
    SegmentDirect(Acceder(*image_), de, {x, y}, Mot(CouleurStylo_));
  } else {
    Repli();
    QPainter p(image_);
    Preparer(p);
    Segment(p, de, {x, y});
  }
  Toucher(Boite(de.x, de.y, x, y));
}

void CanevasQt::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  int w = r - l, h = b - t;
  if (Directe(image_)) {
    // The inside in the brush, then the four edges in the pen, as below.
    const QRgb stylo = Mot(CouleurStylo_);
    const Pixels px = Acceder(*image_);
    Remplir(px, l, t, r, b, Mot(CouleurPinceau_));
    Remplir(px, l, t, r, int64_t(t) + 1, stylo);
    Remplir(px, l, int64_t(b) - 1, r, b, stylo);
    Remplir(px, l, t, int64_t(l) + 1, b, stylo);
    Remplir(px, int64_t(r) - 1, t, r, b, stylo);
  } else {
    Repli();
    QPainter p(image_);
    Preparer(p);
    p.fillRect(QRect(l, t, w, h), VersQColor(CouleurPinceau_));
    QColor c = VersQColor(CouleurStylo_);
    p.fillRect(QRect(l, t, w, 1), c);
    p.fillRect(QRect(l, b - 1, w, 1), c);
    p.fillRect(QRect(l, t, 1, h), c);
    p.fillRect(QRect(r - 1, t, 1, h), c);
  }
  Toucher(QRect(l, t, w, h));
}

void CanevasQt::RectangleArrondi(int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                                 int32_t he) {
  Normaliser(l, t, r, b);
  if (!image_ || image_->isNull() || r <= l || b <= t) return;
  Repli();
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
  const int64_t w = int64_t(r) - l, h = int64_t(b) - t;
  if (Directe(image_) && w <= TailleGabaritMax && h <= TailleGabaritMax && PositionGabarit(l, t)) {
    const Gabarit& g = Ellipses.Trouver({int32_t(w), int32_t(h)}, [&] {
      // Flat ellipses reach beyond their box: a margin as large as the box.
      return Relever(int32_t(w), int32_t(h), int32_t(std::max(w, h)) + 4, *image_,
                     [&](QPainter& p, QPoint o) {
                       p.setPen(QPen(QColor::fromRgb(ReleveStylo), 0));
                       p.setBrush(QColor::fromRgb(RelevePinceau));
                       p.drawEllipse(QRectF(o.x(), o.y(), qreal(w - 1), qreal(h - 1)));
                     });
    });
    if (g.Valide) {
      Rejouer(Acceder(*image_), g, l, t, Mot(CouleurStylo_), Mot(CouleurPinceau_));
      Toucher(QRect(l, t, r - l, b - t) | Etendue(g, l, t));
      return;
    }
  }
  Repli();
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
  if (releve_) {
    // Everything below depends on the differences of the arguments only, except the roundings
    // of the centre's and the rim's coordinates: a centre on a half pixel rounds away from zero.
    if (cx != std::floor(cx)) releve_->DemiX = std::min(releve_->DemiX, cx - OrigineReleve.x);
    if (cy != std::floor(cy)) releve_->DemiY = std::min(releve_->DemiY, cy - OrigineReleve.y);
  }
  for (int i = 0; i <= n; ++i) {
    double th = debut + etendue * i / n;
    double c = std::cos(th), s = std::sin(th);
    double den = std::sqrt(bb * c * bb * c + a * s * a * s);
    double rayon = den > 0 ? a * bb / den : 0;
    const double px = cx + rayon * c, py = cy - rayon * s;
    if (releve_ && (PresDUnDemi(px) || PresDUnDemi(py))) releve_->Fragile = true;
    TPoint pt{int32_t(std::lround(px)), int32_t(std::lround(py))};
    if (!(pt == poly.back())) poly.push_back(pt);
  }
  Polygone(poly);
}

void CanevasQt::Polygone(const std::vector<TPoint>& points) {
  if (!image_ || image_->isNull() || points.empty()) return;
  const bool directe = Directe(image_);
  if (directe) {
    int64_t gauche = points[0].x, haut = points[0].y, droite = gauche, bas = haut;
    for (const auto& pt : points) {
      gauche = std::min<int64_t>(gauche, pt.x);
      haut = std::min<int64_t>(haut, pt.y);
      droite = std::max<int64_t>(droite, pt.x);
      bas = std::max<int64_t>(bas, pt.y);
    }
    if (droite - gauche < TailleGabaritMax && bas - haut < TailleGabaritMax &&
        PositionGabarit(gauche, haut) && PositionGabarit(droite, bas)) {
      thread_local std::string cle;
      cle.resize(points.size() * 2 * sizeof(int32_t));
      for (size_t i = 0; i < points.size(); ++i) {
        const int32_t rel[2] = {int32_t(points[i].x - gauche), int32_t(points[i].y - haut)};
        std::memcpy(cle.data() + i * sizeof(rel), rel, sizeof(rel));
      }
      // The fill by QPainter and the outline over it, as below; both are the same pixels
      // wherever the polygon lies (the outline's walk depends only on the ends' differences), so
      // the kept runs are the whole polygon.
      const Gabarit& g = Polygones.Trouver(cle, [&] {
        QPolygon relatif;
        relatif.reserve(qsizetype(points.size()));
        for (const auto& pt : points) relatif << QPoint(int(pt.x - gauche), int(pt.y - haut));
        return Relever(
            int32_t(droite - gauche + 1), int32_t(bas - haut + 1), 4, *image_,
            [&](QPainter& p, QPoint o) {
              p.setPen(Qt::NoPen);
              p.setBrush(QColor::fromRgb(RelevePinceau));
              p.drawPolygon(relatif.translated(o), Qt::OddEvenFill);
            },
            [&](const Pixels& px, QPoint o) {
              const qsizetype n = relatif.size();
              for (qsizetype i = 0; i < n; ++i) {
                const QPoint a = relatif[i] + o, b = relatif[(i + 1) % n] + o;
                SegmentDirect(px, {a.x(), a.y()}, {b.x(), b.y()}, ReleveStylo);
              }
              const QPoint premier = relatif[0] + o;
              Remplir(px, premier.x(), premier.y(), premier.x() + 1, premier.y() + 1, ReleveStylo);
            });
      });
      if (g.Valide) {
        Rejouer(Acceder(*image_), g, gauche, haut, Mot(CouleurStylo_), Mot(CouleurPinceau_));
        Toucher(QRect(QPoint(int(gauche), int(haut)), QPoint(int(droite), int(bas))) |
                Etendue(g, gauche, haut));
        return;
      }
    }
  }
  Repli();
  QPolygon poly;
  poly.reserve(qsizetype(points.size()));
  for (const auto& pt : points) poly << QPoint(pt.x, pt.y);
  {
    QPainter p(image_);
    Preparer(p);
    p.setPen(Qt::NoPen);
    p.setBrush(VersQColor(CouleurPinceau_));
    p.drawPolygon(poly, Qt::OddEvenFill);
    if (!directe) {
      // The outline is closed, so every vertex is painted.
      for (size_t i = 0; i < points.size(); ++i)
        Segment(p, points[i], points[(i + 1) % points.size()]);
      p.fillRect(QRect(points[0].x, points[0].y, 1, 1), VersQColor(CouleurStylo_));
    }
  }
  if (directe) {
    // The same outline once the fill is done and the painter has let the image go.
    const QRgb mot = Mot(CouleurStylo_);
    const Pixels px = Acceder(*image_);
    for (size_t i = 0; i < points.size(); ++i)
      SegmentDirect(px, points[i], points[(i + 1) % points.size()], mot);
    Remplir(px, points[0].x, points[0].y, int64_t(points[0].x) + 1, int64_t(points[0].y) + 1, mot);
  }
  Toucher(poly.boundingRect());
}

void CanevasQt::Polyligne(const std::vector<TPoint>& points) {
  if (!image_ || image_->isNull() || points.size() < 2) return;
  QPolygon poly;
  for (const auto& pt : points) poly << QPoint(pt.x, pt.y);
  if (Directe(image_)) {
    const QRgb mot = Mot(CouleurStylo_);
    const Pixels px = Acceder(*image_);
    for (size_t i = 0; i + 1 < points.size(); ++i) SegmentDirect(px, points[i], points[i + 1], mot);
  } else {
    Repli();
    QPainter p(image_);
    Preparer(p);
    for (size_t i = 0; i + 1 < points.size(); ++i) Segment(p, points[i], points[i + 1]);
  }
  Toucher(poly.boundingRect());
}

void CanevasQt::EcrireTexte(int32_t x, int32_t y, const std::string& texte) {
  if (!image_ || image_->isNull()) return;
  PoliceGardee& g = Gardee(Police_);
  TexteGarde& garde = Garde(g, texte);
  const int32_t largeur = Largeur(g, garde, texte);
  QRect cellule(x, y, largeur, g.Hauteur);
  const bool directe = Directe(image_);
  if (directe && PositionGabarit(x, y) && largeur <= 4096) {
    if (!garde.Releve || garde.DpmX != image_->dotsPerMeterX() ||
        garde.DpmY != image_->dotsPerMeterY()) {
      garde.Releve = true;
      garde.DpmX = image_->dotsPerMeterX();
      garde.DpmY = image_->dotsPerMeterY();
      const int32_t marge = 2 * g.Hauteur + 4;
      garde.Encre = Relever(largeur, g.Hauteur, marge, *image_, [&](QPainter& p, QPoint o) {
        p.setFont(g.Font);
        p.setPen(QColor::fromRgb(ReleveStylo));
        p.drawText(QPoint(o.x(), o.y() + g.Ascendante), VersQString(texte));
      });
    }
    if (garde.Encre.Valide) {
      // The background of the text is the brush, then the glyphs in the font colour: writing a
      // text again in the background colour over a brush of that colour erases it.
      const Pixels px = Acceder(*image_);
      const QRgb fond = Mot(CouleurPinceau_), encre = Mot(Police_.Couleur);
      const Gabarit& e = garde.Encre;
      const bool dansLaCellule = e.Passages.empty() || (e.Gauche >= 0 && e.Haut >= 0 &&
                                                        e.Droite <= largeur && e.Bas <= g.Hauteur);
      const bool dansLImage = x >= 0 && y >= 0 && int64_t(x) + largeur <= px.Largeur &&
                              int64_t(y) + g.Hauteur <= px.Hauteur;
      if (dansLaCellule && dansLImage && largeur > 0 && fond == encre) {
        // Glyphs in the colour of the background they lie on: the background alone.
        Remplir(px, x, y, int64_t(x) + largeur, int64_t(y) + g.Hauteur, fond);
      } else if (dansLaCellule && dansLImage && largeur > 0) {
        const size_t l = size_t(largeur);
        if (garde.Cellule.empty() || garde.CelluleFond != fond || garde.CelluleEncre != encre) {
          garde.Cellule.assign(l * size_t(g.Hauteur), fond);
          for (const Passage& r : e.Passages)
            std::fill_n(garde.Cellule.begin() + ptrdiff_t(size_t(r.Y) * l + size_t(r.X0)),
                        r.X1 - r.X0, encre);
          garde.CelluleFond = fond;
          garde.CelluleEncre = encre;
        }
        for (int32_t j = 0; j < g.Hauteur; ++j)
          std::memcpy(px.Ligne(int64_t(y) + j) + x, garde.Cellule.data() + size_t(j) * l,
                      l * sizeof(QRgb));
      } else {
        Remplir(px, x, y, int64_t(x) + largeur, int64_t(y) + g.Hauteur, fond);
        Rejouer(px, e, x, y, encre, fond);
      }
      Toucher(cellule | Etendue(e, x, y));
      return;
    }
  }
  Repli();
  QPainter p(image_);
  Preparer(p);
  p.fillRect(cellule, VersQColor(CouleurPinceau_));
  p.setFont(g.Font);
  p.setPen(VersQColor(Police_.Couleur));
  p.drawText(QPoint(x, y + g.Ascendante), VersQString(texte));
  Toucher(cellule);
}

int32_t CanevasQt::LargeurTexte(const std::string& texte) {
  PoliceGardee& g = Gardee(Police_);
  return Largeur(g, Garde(g, texte), texte);
}

int32_t CanevasQt::HauteurTexte(const std::string&) {
  return Gardee(Police_).Hauteur;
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
  Repli();
  QPainter p(image_);
  Preparer(p);
  p.drawImage(QPoint(x, y), q);
  Toucher(QRect(x, y, image.Largeur, image.Hauteur));
}

SurfaceQt::SurfaceQt(QWidget* parent)
    : QWidget(parent), canevas_(&image_, [this](const QRect& r) { Marquer(r); }) {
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

void SurfaceQt::Marquer(const QRect& r) {
  const int colonnes = (width() + Tuile - 1) / Tuile, lignes = (height() + Tuile - 1) / Tuile;
  if (colonnes != colonnes_ || lignes != lignes_) {
    // Resized since the last marks: Qt repaints the whole widget for the resize itself.
    colonnes_ = colonnes;
    lignes_ = lignes;
    tuiles_.assign(size_t(colonnes) * size_t(lignes), false);
  }
  const QRect dedans = r & rect();
  if (dedans.isEmpty()) return;
  for (int j = dedans.top() / Tuile; j <= dedans.bottom() / Tuile; ++j)
    for (int i = dedans.left() / Tuile; i <= dedans.right() / Tuile; ++i)
      tuiles_[size_t(j) * size_t(colonnes_) + size_t(i)] = true;
  if (!publication_) {
    publication_ = true;
    QMetaObject::invokeMethod(this, &SurfaceQt::Publier, Qt::QueuedConnection);
  }
}

void SurfaceQt::Publier() {
  publication_ = false;
  // Each row of tiles as runs of marked tiles: a few dozen rectangles at most.
  QRegion region;
  for (int j = 0; j < lignes_; ++j) {
    for (int i = 0; i < colonnes_;) {
      if (!tuiles_[size_t(j) * size_t(colonnes_) + size_t(i)]) {
        ++i;
        continue;
      }
      int fin = i;
      while (fin < colonnes_ && tuiles_[size_t(j) * size_t(colonnes_) + size_t(fin)]) ++fin;
      region += QRect(i * Tuile, j * Tuile, (fin - i) * Tuile, Tuile);
      i = fin;
    }
  }
  std::fill(tuiles_.begin(), tuiles_.end(), false);
  if (!region.isEmpty()) update(region);
}

void SurfaceQt::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const qreal ratio = image_.devicePixelRatio();
  for (const QRect& r : e->region()) {
    QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
    p.drawImage(QRectF(r), image_, source);
  }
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
