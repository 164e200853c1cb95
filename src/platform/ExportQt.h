#pragma once
// Export over Qt: QImage for PNG, QSvgGenerator for SVG, QPdfWriter for PDF, QPrinter for paper.
#include <string>

#include "platform/Export.h"

bool EcrireDessin(const std::string& chemin, const TDessinExporte& d, std::string& erreur);
bool ImprimerDessin(const TDessinExporte& d);
void InstallerExportQt();  // sets Export.Ecrire and Export.Imprimer
