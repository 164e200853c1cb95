#pragma once
// The class the grader's speed is measured on: an exercise of a real exercise's size (20
// components, 30 steps, 6000 ticks) and 30 students, as files.
#include <iosfwd>
#include <string>

// Writes DIR/exercice.txt, DIR/classe.gct and DIR/eleves/eleveNN.gct + .g7 (NN 01 to 30; one
// student in five is late, so that some expectations fail). False, with the reason, on failure.
bool EcrireClasse(const std::string& dossier, std::ostream& erreurs);
