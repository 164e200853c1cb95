#pragma once
// Undo and redo of the circuit's editing commands (add, modify, drag, cut, paste, delete): the
// commands that set CircuitModifie note the circuit's .gct bytes before they change it. Open and
// New start another circuit and forget the steps. Nothing is offered while the chart runs: the
// engine moves the components on its own ticks.
#include <cstddef>

// The snapshots of one circuit together stay under this many bytes (a snapshot is at most
// 255 x 24 bytes, so at least some 2700 steps are kept).
constexpr size_t PlafondHistoriqueCircuit = size_t(16) << 20;

// Before a command that changes the circuit at once (paste, delete).
void NoterCircuit();
// Before a command that changes it later or not at all (the component dialog, a press that may
// become a drag): the state is kept aside, and noted by ConfirmerCircuit when the change comes.
void PreparerCircuit();
void ConfirmerCircuit();  // nothing when nothing was kept aside
void OublierCircuit();    // the change did not come (the dialog cancelled)

bool CircuitAnnulable();
bool CircuitRefaisable();
// The circuit as it was before the last change (after the last undo), drawn again; the change
// flag clear exactly when that is the saved circuit. Nothing while the chart runs.
void AnnulerCircuit();
void RefaireCircuit();
void ViderHistoriqueCircuit();  // Open, New

void ReinitialiserAnnulation();  // no step kept, nothing aside
