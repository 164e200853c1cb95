#pragma once
// Presentation mode: the screen's available area shared between the circuit window (at its left)
// and the GRAFCET window (against its right edge), each at the largest zoom, x1 to x4, at which
// its whole drawing shows.
#include <cstdint>

struct TTailleEcran {
  int32_t Largeur = 0, Hauteur = 0;
};

struct TPartageEcran {
  int32_t LargeurCircuit = 0, LargeurGraf = 0;  // outer widths, frames included
  int ZoomCircuit = 1, ZoomGraf = 1;
};

// `zone`: the available area. `circuit`, `graf`: what each drawing covers in its own pixels (0 by
// 0 for nothing drawn). `pourtourCircuit`, `pourtourGraf`: each window's frame and controls
// around its drawing. `largeurMinGraf`: the GRAFCET window's width as designed, which it keeps at
// least. The zooms are chosen first: the pair whose smaller zoom is the largest, then the larger
// sum; each window gets the width that pair needs, and what is left over is shared in proportion
// to them. When even x1 does not fit both, the widths are in proportion to what each drawing
// needs at x1 (the chart's at least its designed width), both at x1.
TPartageEcran PartagerEcran(TTailleEcran zone, TTailleEcran circuit, TTailleEcran pourtourCircuit,
                            TTailleEcran graf, TTailleEcran pourtourGraf, int32_t largeurMinGraf);
