#pragma once
// The user's data folder as the desktop places it.
#include <string>

// The "grafsim" folder of the user's data location (Qt's generic data location, which honours
// XDG_DATA_HOME: ~/.local/share/grafsim), the same for every program of the suite whatever its
// own name; empty when the desktop gives none. The folder need not exist yet.
std::string TrouverDossierUtilisateur();
