#pragma once
// Undo and redo of the chart's editing commands (every insertion from the palette, every change
// from the editor, a new chart): the commands that set GrafModifie note the chart's .g7 record,
// and its file, before they change it. Opening a chart starts another one and forgets the steps.
// Nothing is offered while the chart runs.
#include <cstddef>
#include <string>

// The snapshots of the chart together stay under this many bytes (6319 a step and its file's
// name: some 2600 steps).
constexpr size_t PlafondHistoriqueGraf = size_t(16) << 20;

// Before a command that changes the chart at once (the link button, New).
void NoterGraf();
// Before a palette choice or the editor: kept aside, noted by ConfirmerGraf when the choice
// appends or OK stores the entries.
void PreparerGraf();
void ConfirmerGraf();  // nothing when nothing was kept aside

bool GrafAnnulable();
bool GrafRefaisable();
// The chart as it was before the last change (after the last undo), with its file and caption,
// laid out and drawn; the change flag clear exactly when that is the saved chart.
void AnnulerGraf();
void RefaireGraf();
void ViderHistoriqueGraf();  // Open
// A save under another name: the steps of the old file follow it to the new one.
void RenommerHistoriqueGraf(const std::string& ancien, const std::string& nouveau);

void ReinitialiserAnnulationGraf();
