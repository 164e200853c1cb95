#pragma once
// The circuit drawing: every component is erased and drawn on its own by DessinerComposant;
// RedessinerCircuit draws them all in a fixed order of types.
#include <cstdint>

#include "platform/Canevas.h"

// The surface every component drawing uses: the main window's, except while the component
// dialog draws its preview. Form1 creation; the dialog's preview.
inline Canevas* CanevasCourant = nullptr;
inline Canevas* CanevasForm1 = nullptr;  // the main window's own surface; Form1 creation

void DessinerComposant(uint8_t n, bool AvecVoisin, bool Effacer);
void RedessinerCircuit();
void EffacerSurface();
void FormPaint();  // the main window's paint handler
