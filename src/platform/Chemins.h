#pragma once
// The data folder beside the executable, and the user's own data folder, where the element
// library a person edits is kept (an installed program's data folder is never written).
#include <string>

inline std::string DossierExecutable = ".";  // set once at start by main or the runner
// The user's data folder for grafsim (~/.local/share/grafsim); set at start by main of each
// program (TrouverDossierUtilisateur), empty for none; tests point it at a scratch folder.
inline std::string DossierUtilisateur;

// DossierExecutable + "/data/" + nom.
std::string CheminDonnees(const std::string& nom);
// The folder of the running executable (from /proc/self/exe), "." when unknown.
std::string TrouverDossierExecutable();

// The element library the programs read: the user's (DossierUtilisateur + "/1.lna") when there
// is one, else the data folder's.
std::string CheminBibliotheque();
// Where the user's library is kept, empty when there is no user's data folder.
std::string CheminBibliothequeUtilisateur();
