#pragma once
// The whole circuit as a picture (not only the part the window shows): exported to a PNG, SVG or
// PDF file, or printed, from the main window's file menu.
#include "platform/Export.h"

// The drawing of every component, names included, in a picture just large enough (at most
// LimiteExport pixels a side: a component placed far away is cut, never a huge picture).
TDessinExporte DessinCircuitEntier();
constexpr int32_t LimiteExport = 8192;

namespace form1 {
void ExporterClick();  // the file dialog, then the file; message 90 when it cannot be written
void ImprimerClick();
}  // namespace form1
