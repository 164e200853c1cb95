#pragma once
// The .g7 chart file: Open and Save of the chart, and the question before it is dropped.
#include <string>

#include "grafcet/FormatG7.h"

// Loads the chart of the file at that path. Message 25 (unreadable, short or malformed file) or
// 26 (a component number above NbComposants), the file and the reason on a line after it, and
// nothing changed; otherwise the chart is
// replaced, the file becomes the chart's file and the GRAFCET window's caption, and the chart is
// drawn. True when the chart was loaded.
// `raison`, when given, receives what refused the file (without its name).
bool OuvrirGrafDepuis(const std::string& chemin, std::string* raison = nullptr);
// The "Ouvrire" command: asks for a file, then as above; cancelling redraws the current chart.
void OuvrirGraf();
// The "Enregistrer" command: to the chart's file, or through the save dialog for a chart that has
// none. "Enregistrer sous": through the save dialog always. A save makes the file the chart's
// file and the caption, and clears GrafModifie. False when the dialog was cancelled; a write
// failure raises ErreurES (the save is atomic).
bool EnregistrerGraf();
bool EnregistrerGrafSous();
// The chart's name in the questions: its file's name, or message 43 for a chart never saved.
std::string NomDuGraf();
// Before the chart is dropped (New or Open in the GRAFCET window): with unsaved changes, the
// question of message 41 (Yes saves, No goes on, Cancel stays). True when the caller may go on.
bool PeutAbandonnerGraf();
