#pragma once
// The surfaces the circuit is drawn on.
#include "platform/Canevas.h"

// The surface every component drawing uses: the main window's, except while the component
// dialog draws its preview. Form1 creation; the dialog's preview.
inline Canevas* CanevasCourant = nullptr;
inline Canevas* CanevasForm1 = nullptr;  // the main window's own surface; Form1 creation
