#pragma once
// The pictures of the user guide, drawn by code: the tool bar pictures, the component types,
// sketches of the two dialogs and charts as the GRAFCET window draws them.
#include <QString>

// Writes every picture as a PNG file into `dossier` (which must exist). False with `erreur` set
// when a file cannot be written.
bool EcrireFigures(const QString& dossier, QString& erreur);
