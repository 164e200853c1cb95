#pragma once
// The main window's file commands: New, Open and Save of the circuit, and the close query.
#include <string>

// Opens a circuit: "VERSION NON COMPATIBLE" and nothing changed when the file cannot be opened.
// Otherwise the circuit, NomFichier and the title are replaced and the circuit is drawn. False
// when nothing was opened.
bool OuvrirCircuit(const std::string& chemin);
// The Save command: to NomFichier, or through the save dialog for a circuit never opened from a
// file. False when the dialog was cancelled; ErreurES when the file cannot be written.
bool EnregistrerCircuit();

namespace form1 {
void nouveauClick();       // New; ToolButton4 the same
void ouvrir1Click();       // Open; ToolButton6 clicks it
void Enregistrer1Click();  // Save; ToolButton8 clicks it
// The close query. True when the window may close: it stays open when the user asked to save a
// never-saved circuit and the save did not happen (dialog cancelled, or ErreurES let through).
bool FormCloseQuery();
void FormClose();  // closing the main window ends the application
}  // namespace form1
