#pragma once
// The data folder, found from the executable's folder, and the user's own data folder, where the
// element library a person edits is kept (an installed program's data folder is never written).
#include <string>

inline std::string DossierExecutable = ".";  // set once at start by main or the runner
// The user's data folder for grafsim (~/.local/share/grafsim); set at start by main of each
// program (TrouverDossierUtilisateur), empty for none; tests point it at a scratch folder.
inline std::string DossierUtilisateur;

// The data folder: "data" beside the executable, as in the build tree (build/bin/data) and in a
// copy of the program with its data beside it; when there is no such folder, the installed one,
// "../share/grafsim/data" relative to the executable (the package puts the programs in /usr/bin
// and their data in /usr/share/grafsim/data). When neither is a folder, the one beside, so that
// a message about a missing file names the place the program looked first. Looked up at every
// call: a test that points DossierExecutable elsewhere needs nothing else.
std::string DossierDonnees();
// DossierDonnees() + "/" + nom.
std::string CheminDonnees(const std::string& nom);
// The examples' folder, found as the data folder is: "examples" beside the executable, else the
// installed "../share/grafsim/examples"; the one beside when neither is a folder.
std::string DossierExemples();
// The folder of the running executable (from /proc/self/exe), "." when unknown.
std::string TrouverDossierExecutable();

// The element library the programs read: the user's (DossierUtilisateur + "/1.lna") when there
// is one, else the data folder's.
std::string CheminBibliotheque();
// Where the user's library is kept, empty when there is no user's data folder.
std::string CheminBibliothequeUtilisateur();
