#pragma once
// Kept whole drawings of the Qt surface (Canevas::DessinDeplacable).
//
// What is kept. A drawing the caller names by a key (a built-in component's shape: its type,
// the state and direction it shows, single or double acting, the background colour and whether
// it erases) is drawn on a scratch picture and read back as runs of one colour relative to its
// origin; from then on, for the same key, the runs are written wherever the drawing is asked
// for: one run per stretch of a colour instead of the dozens of shapes a belt or a motor is made
// of.
//
// What the caller gives, and all it gives: the key and the drawing of the key (DessinDeCle), a
// plain function that can read nothing but the key, its origin, its colour and the surface, and
// that answers whether its own roundings are the same wherever the origin lies. That answer is
// needed because the drawings turn points (TournerPoint) and round the turned offset plus the
// centre: an offset within a hair of a half rounds one way at one centre and the other way at
// another (the timer's dial, past about a thousand pixels), before any call reaches the surface.
// Only the rounding itself can tell, so the drawing measures it as it draws.
//
// Under which key: the caller's, the surface's font (by the number of its built font) and font
// colour, and the picture's resolution. A drawing that is the same only at its own place (see
// below) is kept under its place and the picture's size as well.
//
// Why the pixels painted again are those of drawing again; everything but the caller's answer
// is checked here, not taken on trust:
//  - every shape of the surface paints the same device pixels wherever it lies (lines,
//    rectangles and kept shapes are written that way; Pixels.h, FormesGardeesQt.h); a drawing
//    that went through QPainter, drew a line from the pen position it found, changed the font or
//    drew something off the scratch picture is never kept;
//  - a pie's rim near a half is caught here, and a pie's half-pixel centre rounds away from
//    zero, so its drawing is painted only where that centre stays right of and below the
//    picture's edge;
//  - the colours a drawing takes from outside (its colour, the pen and the brush it finds) are
//    drawn as marks and kept as roles, filled in at each painting; the drawing is made a second
//    time with other marks and kept only if every pixel is the same fixed colour in both or the
//    same role's mark in each; the pen, brush and pen position it leaves are kept too;
//  - a drawing that is not the same elsewhere (the caller said so) but touched nothing outside
//    the surface's own calls is kept at its place, on a scratch picture the size of the real one
//    (clipped as there), and painted only there;
//  - origins further than 16 384 pixels out are drawn, not kept.
// A drawing asked again in the same colours within 1024 paintings is also kept painted in them
// (one copy or one fill per stretch of touching runs, up to 8 sets of colours per drawing).
//
// Memory: at most a million runs (8 MB) and 8 MB of paintings, each emptied whole when full, and
// one scratch buffer of 1024 x 1024 logical pixels or the picture's size. Everything belongs to
// one surface and is emptied by its Oublier and when its picture's ratio or resolution changes.
//
// The surface (CanevasQt) owns its kept drawings and hands them, at each call, what they work on
// (SurfaceDessin) and the way to draw a key on a scratch picture (TraceurDessin); nothing here
// knows the surface's class.
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Canevas.h"

// What a drawing being kept has done so far, told by the surface's calls.
struct TraceDessin {
  TPoint Origine;            // where the drawing is drawn on the scratch picture
  QRect Etendue;             // every logical pixel written, on the scratch picture
  bool Repli = false;        // a shape went through QPainter, or was left undrawn off the picture
  bool Fragile = false;      // a rounding that might differ elsewhere
  bool PositionLue = false;  // a line from the pen position the drawing found
  bool PoliceChangee = false;
  bool Deplace = false;  // the pen was moved
  // The half-pixel centres of pies, from the origin: lround takes halves away from zero, so the
  // drawing is the same only where they stay right of and below the picture's edge.
  double DemiX = std::numeric_limits<double>::infinity();
  double DemiY = std::numeric_limits<double>::infinity();
};

// Whether v, rounded by lround, might round otherwise moved by whole pixels: within a millionth
// of a half.
bool PresDUnDemi(double v);

// The surface a drawing is painted on or kept for, as it stands at the call: its picture, the
// font it writes in, and the state a drawing reads and leaves, which a painting sets as drawing
// would have.
struct SurfaceDessin {
  QImage& Image;
  int64_t Largeur, Hauteur;  // in logical pixels, a last partial one counted
  uint32_t Police;           // the number of the surface's built font (Fonte::Numero)
  TCouleur CouleurPolice;
  TCouleur& Stylo;
  TCouleur& Pinceau;
  TPoint& Position;
};

// Draws the drawing of a key at `origine` in `couleur` on the scratch picture `releve` instead of
// the surface's own picture, each call of the surface told to `trace`, and answers what the
// drawing answered (DessinDeCle). The surface's state around the picture is left as it was.
class TraceurDessin {
 public:
  virtual bool Tracer(QImage& releve, TraceDessin& trace, TPoint origine, TCouleur couleur) = 0;

 protected:
  ~TraceurDessin() = default;
};

// The logical pixels a painting touched, right and bottom out.
struct BoiteTouchee {
  bool Vide = true;
  int64_t Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
};

class DessinsGardes {
 public:
  DessinsGardes();
  ~DessinsGardes();
  // Whether a drawing at this origin may be kept at all: origins further out are drawn, so that
  // every shape of a kept drawing lies where the shapes are themselves kept (PositionGabarit), as
  // they were on the scratch picture.
  static constexpr int32_t OrigineProcheMax = 1 << 14;
  static bool APortee(TPoint o) {
    return o.x >= -OrigineProcheMax && o.x <= OrigineProcheMax && o.y >= -OrigineProcheMax &&
           o.y <= OrigineProcheMax;
  }
  // Paints on s what the key's drawing draws at `origine` in `couleur` (see
  // Canevas::DessinDeplacable) from what is kept, keeping it first (drawn by `traceur`) when it
  // is new, and tells what it touched. False when the drawing cannot be painted from what is
  // kept: then nothing was painted, and the caller draws it.
  bool Peindre(SurfaceDessin& s, const CleDessin& cle, TPoint origine, TCouleur couleur,
               TraceurDessin& traceur, BoiteTouchee& touche);
  void Vider();
  // Empties everything when the picture's ratio or resolution is not the one the drawings were
  // kept at.
  void Adapter(int32_t echelle, int dpmX, int dpmY);
  uint64_t Repeints() const { return repeints_; }

  struct Dessin;
  struct Cle;
  struct HachageCle {
    size_t operator()(const Cle& k) const;
  };

 private:
  Dessin Garder(SurfaceDessin& s, TraceurDessin& traceur, bool enPlace, TPoint origine);
  void Repeindre(SurfaceDessin& s, Dessin& d, TPoint origine, TCouleur couleur,
                 BoiteTouchee& touche);
  QImage ImageReleve(QSize taille, int32_t echelle);
  std::unordered_map<Cle, std::unique_ptr<Dessin>, HachageCle> table_;
  size_t passages_ = 0;
  size_t octetsPeints_ = 0;  // of every painting kept, dropped all together when there are too many
  uint64_t peintures_ = 0;   // paintings so far
  uint64_t repeints_ = 0;
  std::vector<QRgb> releve_;  // the scratch pixels, Vierge between two drawings
  int largeurReleve_ = 0, hauteurReleve_ = 0;
  int32_t echelle_ = 0;
  int dpmX_ = 0, dpmY_ = 0;
};
