#pragma once
// The start-up state of the whole program's globals, for the tests, the benchmarks and the fuzz
// targets, which run many cases in one process.

// Puts every subsystem's globals back to their start-up values and empties the application's
// title and hooks. The windows as the logic sees them (FenetreForm1...) and the drawing surfaces
// CanevasForm1 and CanevasImage1 belong to the caller: set them before, the reset takes them.
void ReinitialiserGlobales();
