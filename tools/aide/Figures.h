#pragma once
// The pictures of the user guide: the tool bar pictures, the component types, the charts and the
// palette drawn by the program's own code, sketches of the two dialogs and of the element
// creator's window (one per language).
#include <QString>

// Writes every picture as a PNG file into `dossier` (which must exist). The program's tables are
// read from the data folder beside the running tool (the names of the component types). False
// with `erreur` set when a file cannot be written, the tables cannot be read, or the program
// refused a step of building a figure.
bool EcrireFigures(const QString& dossier, QString& erreur);
