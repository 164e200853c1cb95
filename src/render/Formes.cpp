/*
 * Draws the built-in components from simple lines, ellipses and polygons on the surface
 * CanevasCourant points to. Dimensions are integer fractions of the size received, and parts that
 * point or turn go through TournerPoint. DessinerPresse builds on DessinerVerin, and DessinerTapis
 * on DessinerRouleau; both rely on the pen and brush that pass between caller and callee. Filled
 * shapes hide what lies beneath them, so the order of calls is part of each picture. With no
 * current surface the functions draw nothing, and those that return a point return an empty one.
 */
#include "render/Formes.h"

#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "platform/Canevas.h"
#include "render/Geometrie.h"
#include "render/Surface.h"

// Coordinates are worked out in 64 bits and handed to the surface as 32-bit values, so that a
// component stored far out (a hand-edited file) wraps instead of overflowing.
namespace {
// Keeps the low 32 bits: 2147483650 becomes -2147483646.
int32_t I(int64_t v) {
  return int32_t(v);
}
TPoint P(int64_t x, int64_t y) {
  return {I(x), I(y)};
}
// The pen of the black details: black, or the background while erasing.
TCouleur Trait(TCouleur couleur) {
  return couleur == CouleurFond ? CouleurFond : clNoir;
}
void Ligne(Canevas& s, TPoint a, TPoint b) {
  s.DeplacerVers(a.x, a.y);
  s.LigneVers(b.x, b.y);
}
void Ligne(Canevas& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  Ligne(s, P(x1, y1), P(x2, y2));
}
void Rect(Canevas& s, int64_t l, int64_t t, int64_t r, int64_t b) {
  s.Rectangle(I(l), I(t), I(r), I(b));
}
void Ell(Canevas& s, int64_t l, int64_t t, int64_t r, int64_t b) {
  s.Ellipse(I(l), I(t), I(r), I(b));
}
}  // namespace

TPoint DessinerVerin(int32_t x, int32_t y, int32_t taille, uint8_t course, uint8_t direction,
                     uint8_t doubleEffet, TCouleur couleur) {
  if (!CanevasCourant) return {};
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y, S = taille, c = course;
  // Divisions truncate: at size 70, a = 23, b = 5, g = 7, k = 10 and m = 14.
  const int64_t a = S / 3, b = S / 12, g = S / 9, k = S / 7, m = S / 5;
  // BoiteVerin turns its box about this same point; moving one without the other would separate
  // the drawing from its box.
  const TPoint centre = P(X + 10, Y + 10);
  // Directions 1 to 4 give 0, 90, 180 and 270 degrees, clockwise on screen as y grows downwards.
  // Direction 0 gives -90, which points up like 4.
  const double angle = double((int32_t(direction) - 1) * 90);
  // Every point is given as if the cylinder pointed right, then turned to its direction.
  auto V = [&](int64_t px, int64_t py) { return TournerPoint(P(px, py), centre, angle); };

  s.Stylo(CouleurFond);
  s.Pinceau(CouleurFond);
  // The cleared area follows the present course, so a rod that was further out has to be erased
  // with its old course before this call.
  const TPoint z1 = V(X, Y), z2 = V(X + S + b + c + 4, Y + a);
  s.Rectangle(z1.x, z1.y, z2.x, z2.y);

  s.Stylo(couleur);
  s.Polygone({V(X, Y), V(X + S, Y), V(X + S, Y + a), V(X, Y + a)});

  const int64_t r = X + c;
  // Piston head, rod and end plate form one outline shifted right by the course. It is filled with
  // the background and drawn after the barrel, so it hides the barrel's edge where the rod passes
  // through. At size 70 the rod lies between Y + 7 and Y + 14.
  s.Polygone({V(r, Y), V(r + b, Y), V(r + b, Y + g), V(r + b + S, Y + g), V(r + b + S, Y + b),
              V(r + b + S + 3, Y + b), V(r + b + S + 3, Y + k + g), V(r + b + S, Y + k + g),
              V(r + b + S, Y + m), V(r + b, Y + m), V(r + b, Y + a), V(r, Y + a)});

  s.Stylo(Trait(couleur));
  if (doubleEffet == 0) {
    // Six teeth running left from the barrel's end, narrower as the rod comes out.
    const int64_t pas = uint8_t((S - c) / 5);
    int64_t tx = X + S + b - 5, ux = tx;
    const TPoint t0 = V(tx, Y);
    s.DeplacerVers(t0.x, t0.y);
    // Each pass slants down to the lower edge, then goes straight back up at the same x. The first
    // goes down and up on one line, because ux and tx start equal.
    for (int i = 0; i < 6; ++i) {
      const TPoint u = V(ux, Y + a);
      s.LigneVers(u.x, u.y);
      ux -= pas;
      const TPoint t = V(tx, Y);
      s.LigneVers(t.x, t.y);
      tx -= pas;
    }
  }
  // At size 70 this is (X + 78 + c, Y + 23) before turning, the very corner BoiteVerin computes
  // from fixed numbers; changing the proportions here means changing them there.
  return V(X + S + b + c + 3, Y + a);
}

TPoint DessinerPresse(int32_t x, int32_t y, int32_t taille, uint8_t course, uint8_t /*direction*/,
                      TCouleur couleur) {
  if (!CanevasCourant) return {};
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y, S = taille;
  // The column and base are drawn before DessinerVerin changes the pen. That call always draws the
  // spring, as its doubleEffet is 0, and leaves the detail pen that the tool then uses.
  s.Stylo(Trait(couleur));
  Rect(s, X - 20, Y, X - 3, Y + 2 * S);
  Rect(s, X - 20, Y + 2 * S, X + S / 5 + 20, Y + 2 * S + 30);
  const TPoint r = DessinerVerin(x, y, taille, course, 2, 0, couleur);
  // At size 70 and course 0 the cylinder pointing down returns (X - 3, Y + 78), so e is X + 7. The
  // tool's top runs from X + 2 to X + 14 and its tip is at (X + 10, Y + 92); the point returned is
  // (e, f), on the top edge.
  const int64_t e = int64_t(r.x) + 10, f = r.y;
  const int64_t q = (S / 9 - 10) / 2;
  s.DeplacerVers(I(e), I(f));
  s.LigneVers(I(e + S / 9), I(f));
  s.LigneVers(I(e - q + 2), I(f + S / 5));
  s.LigneVers(I(e - 5), I(f));
  return P(e, f);
}

void DessinerMoteur(int32_t x, int32_t y, int32_t diametre, uint8_t angle, TCouleur couleur) {
  if (!CanevasCourant) return;
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y, D = diametre, h = D / 2;
  const TPoint z = P(X + h, Y + h);
  s.Stylo(couleur);
  s.Pinceau(couleur);
  Rect(s, X + h - 8, Y - 5, X + h + 8, Y);
  Rect(s, X + h - 8, Y + D, X + h + 8, Y + D + 5);
  // The brush goes back to the background before the circles, which would otherwise be solid
  // discs.
  s.Pinceau(CouleurFond);
  Ell(s, X, Y, X + D, Y + D);
  Ell(s, X + h - 10, Y + h - 10, X + h + 10, Y + h + 10);
  // The shaft stays horizontal; only the blades turn.
  Ligne(s, z, P(X + 2 * h + 5, Y + h));
  // Blades start 12 pixels from the centre, just outside the hub of radius 10, and stop 4 short of
  // the rim: with a diameter of 80 they span 12 to 36. Each is turned from the rounded corners of
  // the one before, so erasing needs the same starting angle.
  TPoint p = TournerPoint(P(X + h + 12, Y + h), z, angle);
  TPoint q = TournerPoint(P(X + D - 4, Y + h), z, angle);
  for (int i = 0; i < 10; ++i) {
    // One blade 20 degrees wide, then a step of 40: the tenth blade falls on the first.
    s.DeplacerVers(p.x, p.y);
    s.LigneVers(q.x, q.y);
    const TPoint p2 = TournerPoint(p, z, 20), q2 = TournerPoint(q, z, 20);
    s.LigneVers(q2.x, q2.y);
    s.LigneVers(p2.x, p2.y);
    s.LigneVers(p.x, p.y);
    p = TournerPoint(p2, z, 20);
    q = TournerPoint(q2, z, 20);
  }
  // The pen ends black even after an erase, whereas DessinerPiece and DessinerLampe leave
  // `couleur`; the next drawing must choose its own.
  s.Stylo(clNoir);
}

void DessinerBouton(int32_t x, int32_t y, uint8_t etat, TCouleur couleur) {
  if (!CanevasCourant) return;
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y;
  // The whole 30 x 40 area is cleared first because the cap moves between states; the fill is the
  // brush found on entry.
  s.Stylo(CouleurFond);
  Rect(s, X, Y, X + 30, Y + 40);
  s.Stylo(couleur);
  Rect(s, X + 5, Y + 15, X + 25, Y + 40);
  // The cap is the upper half of a circle; pressing lowers it by 10 over the stem.
  const int64_t d = etat == 1 ? 10 : 0;
  // The arc runs from the right end of the diameter to the left one over the top; swapping the two
  // points would give the lower half. Released, its flat side rests on the stem at Y + 15;
  // pressed, it is at Y + 25 and the filled cap hides the stem's top.
  s.Secteur(I(X), I(Y + d), I(X + 30), I(Y + d + 30), I(X + 30), I(Y + d + 15), I(X),
            I(Y + d + 15));
  s.Stylo(clNoir);
}

void DessinerPiece(int32_t x, int32_t y, uint8_t /*etat*/, TCouleur couleur) {
  if (!CanevasCourant) return;
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y;
  s.Pinceau(couleur);
  s.Stylo(couleur);
  Rect(s, X, Y, X + 20, Y + 20);
  s.Pinceau(CouleurFond);
}

void DessinerLampe(int32_t x, int32_t y, uint8_t etat, TCouleur couleur) {
  if (!CanevasCourant) return;
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y;
  s.Stylo(couleur);
  Rect(s, X + 7, Y, X + 13, Y + 3);
  Rect(s, X + 5, Y + 3, X + 15, Y + 10);
  // Set after the two socket rectangles, so only the bulb lights up. In any other state the bulb
  // takes the background brush from entry, which paints over a lit one.
  if (etat == 1) s.Pinceau(couleur);
  Ell(s, X, Y + 10, X + 20, Y + 30);
  s.Pinceau(CouleurFond);
}

void DessinerTemporisateur(int32_t x, int32_t y, int32_t diametre, uint8_t temps,
                           TCouleur couleur) {
  if (!CanevasCourant) return;
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y, D = diametre, h = D / 2;
  const TPoint z = P(X + h, Y + h);
  s.Stylo(couleur);
  Ell(s, X, Y, X + D, Y + D);
  // Thirty short ticks, then twelve longer ones, each pair turned from its rounded position.
  TPoint a = P(X + 9 * (D / 10), Y + h), b = P(X + D, Y + h);
  for (int i = 0; i < 30; ++i) {
    Ligne(s, a, b);
    a = TournerPoint(a, z, 12);
    b = TournerPoint(b, z, 12);
  }
  s.Stylo(couleur);
  a = P(X + 6 * (D / 7), Y + h);
  b = P(X + D, Y + h);
  for (int i = 0; i < 12; ++i) {
    Ligne(s, a, b);
    a = TournerPoint(a, z, 30);
    b = TournerPoint(b, z, 30);
  }
  // A temps of 20 is written "100m.s"; the largest byte gives 1275.
  s.EcrireTexte(I(X + D / 7), I(Y + D / 3), std::to_string(5 * int32_t(temps)) + "m.s");
  s.Stylo(clNoir);
}

void DessinerInterrupteur(int32_t x, int32_t y, int32_t taille, uint8_t etat, TCouleur couleur) {
  if (!CanevasCourant) return;
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y;
  // Everything is placed in whole units of a tenth of the size: 50 gives u = 5, v = 2 and a
  // cleared area of 35 x 45.
  const int64_t u = uint8_t(taille / 10), v = u / 2;
  const bool ferme = etat == 1;
  s.Stylo(CouleurFond);
  Rect(s, X, Y, X + 7 * u, Y + 9 * u);
  s.Stylo(couleur);
  Rect(s, X, Y + 2 * u, X + 7 * u, Y + 9 * u);
  Ligne(s, X, Y + u, X + u, Y + u);
  Ligne(s, X + 6 * u, Y + u, X + 7 * u, Y + u);
  // Closed, the contact lies flat across both terminals; otherwise its right end is lifted to Y
  // and stops one unit earlier.
  if (ferme)
    Ligne(s, X + u, Y + v, X + 6 * u, Y + v);
  else
    Ligne(s, X + u, Y + v, X + 5 * u, Y);
  Ell(s, X + u, Y + v, X + 2 * u, Y + 3 * v);
  Ell(s, X + 5 * u, Y + v, X + 6 * u, Y + 3 * v);
  // Height of the rocker's ridge, which tilts it: with u = 5 it is Y + 20 when closed and Y + 35
  // when open.
  const int64_t w = ferme ? 4 * u : 7 * u;
  // One path draws both the side outline and the inner edges meeting at (X + 4u, Y + w), so some
  // edges are retraced on purpose; the closing stroke is the ridge itself. Removing the repeated
  // points would lose edges.
  s.Polygone({P(X + u, Y + w), P(X + 2 * u, Y + 8 * u), P(X + 5 * u, Y + 8 * u),
              P(X + 5 * u, Y + 3 * u), P(X + 2 * u, Y + 3 * u), P(X + u, Y + w),
              P(X + 2 * u, Y + 8 * u), P(X + 5 * u, Y + 8 * u), P(X + 4 * u, Y + w),
              P(X + 5 * u, Y + 3 * u), P(X + 4 * u, Y + w)});
  s.Stylo(clNoir);
}

void DessinerCapteur(int32_t x, int32_t y, int32_t taille, uint8_t /*direction*/,
                     TCouleur couleur) {
  if (!CanevasCourant) return;
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y, c = uint8_t(taille / 10);
  s.Stylo(couleur);
  // The lever comes first so that the filled body hides its lower end, and the roller and pivot
  // then cover its two ends.
  s.Polygone({P(X + 9 * c, Y + c), P(X + 10 * c, Y + 3 * c / 2), P(X + 2 * c, Y + 4 * c + c / 2),
              P(X + c, Y + 4 * c)});
  Rect(s, X, Y + 4 * c, X + 8 * c, Y + 10 * c);
  Ell(s, X + 7 * c, Y, X + 10 * c, Y + 3 * c);
  Ell(s, X + 2 * c, Y + 3 * c, X + 4 * c, Y + 5 * c);
  Ligne(s, X + c, Y + 6 * c, X + 2 * c, Y + 6 * c);
  // An open path, so no stroke joins its last point to its first.
  s.Polyligne({P(X + 7 * c, Y + 6 * c), P(X + 5 * c, Y + 6 * c), P(X + 4 * c, Y + 8 * c),
               P(X + 3 * c, Y + 7 * c), P(X + 5 * c, Y + 6 * c), P(X + 2 * c, Y + 8 * c)});
}

void DessinerTapis(int32_t x, int32_t y, int32_t longueur, uint8_t angle, TCouleur couleur) {
  if (!CanevasCourant) return;
  Canevas& s = *CanevasCourant;
  const int64_t X = x, Y = y, L = longueur;
  // For a length of 320, e = 40, h = 20, q = 10 and H = 50: the belt lines run from X + 20 to X +
  // 300, and the rollers, 50 across, start at X and X + 280.
  const int64_t e = uint8_t(L / 8), h = e / 2, q = e / 4, H = e + q;
  s.Stylo(couleur);
  Ligne(s, X + h, Y, X + L - h, Y);
  Ligne(s, X + h, Y + H, X + L - h, Y + H);
  Ligne(s, X + h + 2, Y + 2, X + L - h - 2, Y + 2);
  Ligne(s, X + h + 2, Y + H - 2, X + L - h - 2, Y + H - 2);
  // The rollers use the pen set above, so they erase together with the belt.
  DessinerRouleau(x, y, I(H), angle);
  DessinerRouleau(I(X + L - e), y, I(H), angle);
}

void DessinerRouleau(int32_t x, int32_t y, int32_t diametre, uint8_t angle) {
  if (!CanevasCourant) return;
  Canevas& s = *CanevasCourant;
  // A diameter of 50 gives e = 5 and a centre 25 in; the teeth then go from 22 to 25 pixels out.
  const int64_t X = x, Y = y, D = diametre, e = uint8_t(D / 10);
  const TPoint z = P(X + 5 * e, Y + 5 * e);
  TPoint t = TournerPoint(P(X + 9 * e + e / 2, Y + 5 * e), z, angle);
  TPoint u = TournerPoint(P(X + D, Y + 5 * e), z, angle);
  for (int i = 0; i < 18; ++i) {
    // A tooth wide at its root and narrow at its tip.
    s.Polygone({TournerPoint(t, z, 10), TournerPoint(t, z, -10), TournerPoint(u, z, -3),
                TournerPoint(u, z, 3)});
    t = TournerPoint(t, z, 20);
    u = TournerPoint(u, z, 20);
  }
  // Drawn from the largest to the smallest, since each disc is filled and would hide a smaller one
  // drawn before it.
  Ell(s, X + e, Y + e, X + 9 * e, Y + 9 * e);
  Ell(s, X + 2 * e, Y + 2 * e, X + 8 * e, Y + 8 * e);
  Ell(s, X + 4 * e, Y + 4 * e, X + 6 * e, Y + 6 * e);
}
