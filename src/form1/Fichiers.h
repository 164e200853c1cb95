#pragma once
// The main window's file commands: New, Open, Save and Save as of the circuit, the close query,
// and the one rule every way out and every replacement follows before unsaved work is dropped.
#include <string>

// Opens a circuit: "VERSION NON COMPATIBLE", the reason on a line after it, and nothing changed
// when the file cannot be opened or holds a record of a type no circuit has. Otherwise the circuit,
// NomFichier and the title are replaced, the circuit is drawn, and the chart is drawn again with
// the new circuit's names. False when nothing was opened, with the reason in `raison` (the box
// shows it after the file's name); `enPartie` tells a circuit opened only in part (cut short, or
// past 255 components).
bool OuvrirCircuit(const std::string& chemin, std::string* raison = nullptr,
                   bool* enPartie = nullptr);
// The Save command: to NomFichier, or through the save dialog for a circuit never saved or
// opened. Save as: through the save dialog always. A save under a name makes that file the
// circuit's file (NomFichier, the title), as Open does, and clears CircuitModifie. False when the
// dialog was cancelled; ErreurES when the file cannot be written.
bool EnregistrerCircuit();
bool EnregistrerCircuitSous();

// Before work is dropped: when the circuit (if named) or the chart (if named) has unsaved
// changes, one question naming what is unsaved, Yes saving each of them (and going on only when
// they were saved), No going on, Cancel staying. True when the caller may go on.
bool PeutAbandonner(bool circuit, bool graf);

namespace form1 {
void nouveauClick();  // New; ToolButton4 the same
void ouvrir1Click();  // Open; ToolButton6 clicks it
// Open with the file already chosen (a recent file, a file dropped on a window): the question
// about unsaved work first, as Open asks it.
void OuvrirCircuitChoisi(const std::string& chemin);
void Enregistrer1Click();  // Save; ToolButton8 clicks it
void Enregistrersous1Click();
// The close query. True when the window may close: the rule of PeutAbandonner for the circuit
// and the chart (Cancel, or a save that did not happen, keeps the window open).
bool FormCloseQuery();
void FormClose();  // closing the main window ends the application
}  // namespace form1
