#pragma once
// What the mouse and the keys do to a shape in the creator's drawing area, in element pixels
// (relative to the anchor): the handles of a shape, the point on it, and the shape as a drag
// adds, moves or stretches it.
#include <cstdint>
#include <vector>

#include "platform/Types.h"
#include "render/ElementsPerso.h"

// Rectangle, ellipse and rounded rectangle: the kinds that can be filled.
bool Fermee(uint8_t sorte);
// The corners of a shape that can be dragged: a line's two ends, a box's four corners.
std::vector<TPoint> Poignees(const TForme& f);
// Whether the point lies on the shape: within 1.5 pixels of a line, inside a box.
bool SurLaForme(const TForme& f, double x, double y);

// The shape being added, dragged from `depart` to `q`: a line runs from one to the other, a box
// spans them whatever the direction.
TForme FormeTracee(TForme nouvelle, TPoint depart, TPoint q);
// The shape dragged by the offset from `depart` to `q`.
TForme FormeDeplacee(TForme origine, TPoint depart, TPoint q);
// The shape with its handle `poignee` (as Poignees numbers them) dragged to `q`, the opposite
// corner held.
TForme FormeEtiree(TForme origine, int poignee, TPoint q);
// Whether a shape just drawn covers nothing: a line of no length, a box of no width or height.
bool FormeVide(const TForme& f);
// The shape moved by (dx, dy), or, when `taille`, its far corner moved (resized).
TForme FormePoussee(TForme f, int32_t dx, int32_t dy, bool taille);
