#pragma once
// The data folder, found from the executable's folder.
#include <string>

inline std::string DossierExecutable = ".";  // set once at start by main or the runner

// The data folder: "data" beside the executable, as in the build tree (build/bin/data) and in a
// copy of the program with its data beside it; when there is no such folder, the installed one,
// "../share/grafsim/data" relative to the executable (the package puts the programs in /usr/bin
// and their data in /usr/share/grafsim/data). When neither is a folder, the one beside, so that
// a message about a missing file names the place the program looked first. Looked up at every
// call: a test that points DossierExecutable elsewhere needs nothing else.
std::string DossierDonnees();
// DossierDonnees() + "/" + nom.
std::string CheminDonnees(const std::string& nom);
// The folder of the running executable (from /proc/self/exe), "." when unknown.
std::string TrouverDossierExecutable();
