#pragma once
// Integer geometry of the components: rotation, boxes, overlap and the collision queries.
// Circuit coordinates, x to the right and y downwards; the view offset is never part of a box.
#include <cstdint>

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
void BoiteComposant(uint8_t i, TRect& boite);
// The corner rule: a corner of B lies in A, or a corner of A lies in B (half-open boxes).
inline bool Chevauchent(const TRect& a, const TRect& b) {
  auto dans = [](int32_t px, int32_t py, const TRect& r) {
    return r.Left <= px && px < r.Right && r.Top <= py && py < r.Bottom;
  };
  return dans(b.Left, b.Top, a) || dans(b.Right, b.Top, a) || dans(b.Right, b.Bottom, a) ||
         dans(b.Left, b.Bottom, a) || dans(a.Left, a.Top, b) || dans(a.Right, a.Top, b) ||
         dans(a.Right, a.Bottom, b) || dans(a.Left, a.Bottom, b);
}
// The lowest-numbered other component whose box overlaps component n's, or 0.
uint8_t ComposantTouche(uint8_t n);
bool SeTouchent(uint8_t i, uint8_t n);

// Two's-complement sum, as the 32-bit arithmetic of the stored coordinates wraps.
constexpr int32_t Somme32(int32_t a, int32_t b) {
  return int32_t(uint32_t(a) + uint32_t(b));
}
