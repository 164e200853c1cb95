// Placeholder until the draw dispatcher lands.
#include "render/Dessin.h"

void DessinerComposant(uint8_t, bool, bool) {}
void RedessinerCircuit() {}
void EffacerSurface() {}
void FormPaint() {}
