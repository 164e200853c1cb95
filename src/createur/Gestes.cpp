/*
 * Works out the geometry of dragging, hitting and nudging a shape, keeping no state of its own.
 * The drag functions start from the original shape and the current point, not from their previous
 * result, so rounding or overshoot does not build up during a drag.
 */
#include "createur/Gestes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool Fermee(uint8_t sorte) {
  return sorte >= 2 && sorte <= 4;
}

std::vector<TPoint> Poignees(const TForme& f) {
  // Added in 64 bits because a stored position and size may be any 32-bit values; the sum cannot
  // overflow and the cast back wraps.
  const int32_t x2 = int32_t(int64_t(f.DX) + f.Largeur), y2 = int32_t(int64_t(f.DY) + f.Hauteur);
  if (f.Sorte == 1) return {{f.DX, f.DY}, {x2, y2}};
  // FormeEtiree depends on this order: 0 and 1 share the first y, 0 and 2 the first x.
  return {{f.DX, f.DY}, {x2, f.DY}, {f.DX, y2}, {x2, y2}};
}

bool SurLaForme(const TForme& f, double x, double y) {
  const double x1 = f.DX, y1 = f.DY, x2 = double(f.DX) + f.Largeur, y2 = double(f.DY) + f.Hauteur;
  if (f.Sorte == 1) {
    const double lx = x2 - x1, ly = y2 - y1, l2 = lx * lx + ly * ly;
    // Projects the point on the line and clamps it to the ends. For a line from (0,0) to (10,0),
    // the point (12,1) gives t = 1.2, held to 1, and a distance of about 2.2: a miss. A line of no
    // length uses its start, avoiding a division by zero.
    double t = l2 > 0 ? ((x - x1) * lx + (y - y1) * ly) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (x1 + t * lx), y - (y1 + t * ly)) <= 1.5;
  }
  return x >= std::min(x1, x2) - 0.5 && x <= std::max(x1, x2) + 0.5 &&
         y >= std::min(y1, y2) - 0.5 && y <= std::max(y1, y2) + 0.5;
}

TForme FormeTracee(TForme nouvelle, TPoint depart, TPoint q) {
  if (nouvelle.Sorte == 1) {
    nouvelle.DX = depart.x;
    nouvelle.DY = depart.y;
    nouvelle.Largeur = q.x - depart.x;
    nouvelle.Hauteur = q.y - depart.y;
  } else {
    // A box is normalised, a line keeps its signs to keep its direction: dragged from (10,10) to
    // (4,12), a box gets DX 4 and Largeur 6, a line DX 10 and Largeur -6.
    nouvelle.DX = std::min(depart.x, q.x);
    nouvelle.DY = std::min(depart.y, q.y);
    nouvelle.Largeur = std::abs(q.x - depart.x);
    nouvelle.Hauteur = std::abs(q.y - depart.y);
  }
  return nouvelle;
}

TForme FormeDeplacee(TForme origine, TPoint depart, TPoint q) {
  TForme f = origine;
  f.DX = int32_t(int64_t(origine.DX) + q.x - depart.x);
  f.DY = int32_t(int64_t(origine.DY) + q.y - depart.y);
  return f;
}

TForme FormeEtiree(TForme origine, int poignee, TPoint q) {
  TForme f = origine;
  const int32_t x2 = int32_t(int64_t(origine.DX) + origine.Largeur);
  const int32_t y2 = int32_t(int64_t(origine.DY) + origine.Hauteur);
  // Corners 0 and 2 hold the first x, 0 and 1 the first y (a line: 0 the start, 1 the end).
  const bool premierX = origine.Sorte == 1 ? poignee == 0 : poignee % 2 == 0;
  const bool premierY = origine.Sorte == 1 ? poignee == 0 : poignee < 2;
  if (premierX) {
    // With DX 10 and Largeur 20, dragging to 15 gives DX 15 and Largeur 15. Dragging to 35, past
    // the held edge at 30, gives Largeur -5, which SurLaForme accepts.
    f.DX = q.x;
    f.Largeur = x2 - q.x;
  } else {
    f.Largeur = q.x - origine.DX;
  }
  if (premierY) {
    f.DY = q.y;
    f.Hauteur = y2 - q.y;
  } else {
    f.Hauteur = q.y - origine.DY;
  }
  return f;
}

bool FormeVide(const TForme& f) {
  // A horizontal or vertical line has one zero size and still shows, so both must be zero.
  return f.Sorte == 1 ? f.Largeur == 0 && f.Hauteur == 0 : f.Largeur == 0 || f.Hauteur == 0;
}

TForme FormePoussee(TForme f, int32_t dx, int32_t dy, bool taille) {
  if (taille) {
    f.Largeur = int32_t(int64_t(f.Largeur) + dx);
    f.Hauteur = int32_t(int64_t(f.Hauteur) + dy);
  } else {
    f.DX = int32_t(int64_t(f.DX) + dx);
    f.DY = int32_t(int64_t(f.DY) + dy);
  }
  return f;
}
