#pragma once
// The data folder beside the executable.
#include <string>

inline std::string DossierExecutable = ".";  // set once at start by main or the runner

// DossierExecutable + "/data/" + nom.
std::string CheminDonnees(const std::string& nom);
// The folder of the running executable (from /proc/self/exe), "." when unknown.
std::string TrouverDossierExecutable();
