#pragma once
// The benchmark cases (registered with Google Benchmark in Cas.cpp) and the files they are made
// of, for timing the headless runner on the same scene.
#include <iosfwd>
#include <string>

// Writes into the folder (which must exist): tick.gct and tick.g7, the circuit and the chart of
// the worst tick (case 1), and graf99.g7, the 99-element chart of case 4 (on the same circuit).
// Also checks that the tick chart settles with ten active steps. False, with the reason on
// `erreurs`, when something fails.
bool EcrireFixtures(const std::string& dossier, std::ostream& erreurs);
