#pragma once
// The program's command-line tools run as a person runs them, from a shell.
#include <string>
#include <vector>

#include "platform/FichierType.h"

// The text as one shell word.
std::string Guillemets(const std::string& texte);
// What a test reads back of a program's output: any file it writes.
inline constexpr TBorne BorneSortieEssai{size_t(1) << 28, "a test's output"};

// A whole file's bytes as a text (LireFichier), empty when it cannot be read.
std::string TexteDuFichier(const std::string& chemin);

struct Sortie {
  int Code = -1;               // the exit status, -1 when the tool did not exit by itself
  std::string Texte, Erreurs;  // its standard output and standard error
};
// Runs the built tool `outil` (grafsim-run, grafsim-grade) from the folder `dossier` with these
// arguments; one still running after two minutes is stopped (code 124).
Sortie LancerOutil(const std::string& outil, const std::string& dossier,
                   const std::vector<std::string>& arguments);
