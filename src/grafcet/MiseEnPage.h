#pragma once
// Layout of the element list into Grille, and the drawing of the chart on CanevasGraf.
#include <cstdint>
#include <functional>
#include <string>

#include "grafcet/Graf.h"

// Rebuilds Grille from ElementsGraf; the result is NbLignes, the first row below everything
// placed. Nothing is ever written outside the grid: an element whose cell would fall outside it
// (only possible with a hand-made file) is left out and the rest is still laid out.
uint8_t MiseEnPage();
// Layout, then the whole picture drawn again. Does nothing while the chart is empty.
void DessinerGraf();
// The blank of the picture before a drawing: the rectangle of 15 x 23 cells in the current pen
// and brush, as designed, then the rest of a picture wider than that in the brush alone.
void EffacerGraf(Canevas& cv);
// One cell whose top-left corner is (x, y); decale when the view is scrolled sideways.
void DessinerCase(int32_t x, int32_t y, uint8_t element, bool decale);
// The receptivity text of a transition or jump element.
std::string TexteReceptivite(uint8_t element);
// The action text of step number `etape`: each action's component label and "+ " or "- ".
std::string TexteActions(uint8_t etape);

// A component's label as on the circuit drawing: its type name (for a user-defined element the
// name of its definition) followed by its number. A number that names no component of the
// circuit (components deleted since the chart was written) is shown as "?" and the number.
std::string LibelleComposant(uint8_t composant);
// The same with the type name even for a user-defined element (the receptivity's form).
std::string LibelleTypeComposant(uint8_t composant);
