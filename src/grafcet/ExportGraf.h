#pragma once
// The whole chart as a picture (every row, not only those the window shows): exported to a PNG,
// SVG or PDF file, or printed, from the GRAFCET window's file menu.
#include "platform/Export.h"

// The chart laid out and drawn from its first row and column, with the window's cell size and
// its highlights, in a picture just large enough.
TDessinExporte DessinGrafEntier();

namespace Palette {
void ExporterClick();  // the file dialog, then the file; message 90 when it cannot be written
void ImprimerClick();
}  // namespace Palette
