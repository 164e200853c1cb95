#pragma once
// The circuit drawing: every component is erased and drawn on its own by DessinerComposant;
// RedessinerCircuit draws them all in a fixed order of types.
#include <cstdint>

#include "render/Surface.h"

// Draws component n at its anchor shifted by the view offset, with the selection marker when it
// is the selection and its name 20 pixels above when names are shown. Effacer draws it in
// CouleurFond (the record's colour and the font colour are put back afterwards); AvecVoisin
// then redraws the first component that overlaps it. A type without a shape, or an element
// whose definition is not loaded, is drawn as an outlined 20 x 20 square named "?".
void DessinerComposant(uint8_t n, bool AvecVoisin, bool Effacer);
// Every component, user-defined elements first and cylinders last; the placeholders (a type
// without a shape, an element whose definition is not loaded) are drawn last of all, so that
// they cannot hide under others.
void RedessinerCircuit();
void EffacerSurface();  // the main window's whole outer size, in the current brush, no outline
void FormPaint();       // the main window's paint handler

void ReinitialiserRendu();  // start-up state of the library and of the drawing surface
