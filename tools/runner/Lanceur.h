#pragma once
// The headless run: a circuit and its chart opened as the windows open them, started as the
// execute command starts them, and worked for a number of timer ticks.
#include <iosfwd>
#include <string>
#include <vector>

// The command line, without the program name. What the run prints goes to `sortie`; the usage
// and the texts of the boxes a window would show go to `erreurs` (the dialogs installed by the
// caller). Returns the exit code: 0 done, 1 a file that could not be opened, was refused or
// could not be written, 2 bad arguments.
int Lancer(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs);

extern const char* const UsageLanceur;
