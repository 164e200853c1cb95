#pragma once
// Integer geometry of the components: rotation, boxes, overlap and the collision queries.
// Circuit coordinates, x to the right and y downwards; the view offset is never part of a box.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "circuit/Composant.h"
#include "platform/Types.h"

// P turned about the centre by `angle` degrees (clockwise on screen, y growing downwards), each
// coordinate rounded to the nearest integer, an exact half going to the even neighbour. Quarter
// turns of points near the centre take an exact integer path that gives the same results.
TPoint TournerPoint(TPoint p, TPoint centre, double angle);
// The floating-point formula alone, whatever the angle: the reference of the quarter-turn path.
TPoint TournerPointCalcule(TPoint p, TPoint centre, double angle);
// How many turns of this thread so far gave a result that, taken from the centre, might differ
// with the centre elsewhere (a coordinate within a millionth of a half before rounding, or a
// point far out). A drawing during which the count did not grow is the same drawing, moved,
// wherever it lies. Quarter turns on the exact path are never fragile.
uint64_t ToursFragiles();

// The box of a cylinder at anchor (x, y) with the rod out by `course`, pointing in `direction`
// (1 right, 2 down, 3 left, 4 up): both corners turned as they come, never normalised.
TRect BoiteVerin(int32_t x, int32_t y, uint8_t course, uint8_t direction);
// The sensitive box of component i. A type without a shape and an element whose definition is
// not loaded get the 20 x 20 square they are drawn as; an index outside the circuit gets the
// empty box (0, 0, 0, 0).
inline void BoiteComposant(uint8_t i, TRect& boite);
// The box of a record as BoiteComposant gives it, computed.
void CalculerBoite(const TComposant& c, TRect& boite);
// The corner rule: a corner of B lies in A, or a corner of A lies in B (half-open boxes). The
// corners of B are every pairing of its two x with its two y, so one of them lies in A exactly
// when one x lies in A's span and one y in A's height.
inline bool Chevauchent(const TRect& a, const TRect& b) {
  auto dans = [](int32_t v, int32_t debut, int32_t fin) { return debut <= v && v < fin; };
  auto coinDans = [&dans](const TRect& p, const TRect& r) {
    return (dans(p.Left, r.Left, r.Right) || dans(p.Right, r.Left, r.Right)) &&
           (dans(p.Top, r.Top, r.Bottom) || dans(p.Bottom, r.Top, r.Bottom));
  };
  return coinDans(b, a) || coinDans(a, b);
}
// The lowest-numbered other component whose box overlaps component n's, or 0.
uint8_t ComposantTouche(uint8_t n);
bool SeTouchent(uint8_t i, uint8_t n);

// The last box computed for each index, with the fields of the record it was computed from: the
// collision queries ask for every box on every press, and most components have not changed since
// the last one. A box is computed again as soon as one of those fields differs. An element's box
// also depends on the library, so it is always computed.
struct BoiteConnue {
  uint64_t Position = 0;  // X and Y as they lie in the record
  uint32_t Octets = 0;    // Taille, Etat, Numero and Direction as they lie in the record
  uint8_t Genre = 0;
  bool Valide = false;
  TRect Boite;
};
inline thread_local std::array<BoiteConnue, 256> BoitesConnues;
// Forgets the kept boxes and the kept cosines and sines of the turns (the start-up reset).
void OublierBoites();

// BoiteComposant of an index of the table. The fields are compared as the bytes they are stored
// in (with Taille and Numero, which change nothing but cost nothing more to compare).
inline const TRect& BoiteConnueDe(uint8_t i) {
  static_assert(offsetof(TComposant, Y) == offsetof(TComposant, X) + 4);
  static_assert(offsetof(TComposant, Etat) == offsetof(TComposant, Taille) + 1 &&
                offsetof(TComposant, Numero) == offsetof(TComposant, Taille) + 2 &&
                offsetof(TComposant, Direction) == offsetof(TComposant, Taille) + 3);
  const TComposant& c = Composants[i];
  const auto* octets = reinterpret_cast<const unsigned char*>(&c);
  uint64_t position;
  uint32_t champs;
  std::memcpy(&position, octets + offsetof(TComposant, X), sizeof position);
  std::memcpy(&champs, octets + offsetof(TComposant, Taille), sizeof champs);
  BoiteConnue& g = BoitesConnues[i];
  if (!g.Valide || g.Position != position || g.Octets != champs || g.Genre != c.Genre ||
      c.Genre == ElementPerso) {
    CalculerBoite(c, g.Boite);
    g.Position = position;
    g.Octets = champs;
    g.Genre = c.Genre;
    g.Valide = true;
  }
  return g.Boite;
}

inline void BoiteComposant(uint8_t i, TRect& boite) {
  if (i == 0 || size_t(i) >= Composants.size()) {
    boite = {};
    return;
  }
  boite = BoiteConnueDe(i);
}
