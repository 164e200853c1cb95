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

// Writes into the folder the pictures the cases draw, as PNG: circuit.png (case 3), tick.png
// (case 1: the circuit after one worst tick), tick2.png (the same at device pixel ratio 2),
// naif.png (case 2: the same tick drawn the naive way) and graf99.png (case 4). Two builds that
// draw the same pictures write the same files.
bool EcrireImages(const std::string& dossier, std::ostream& erreurs);

// Sets case 1 up and works its worst tick `n` times, for a profiler (valgrind --tool=callgrind
// --toggle-collect='Evolution()' grafsim-bench --profile-tick 50), on the picture at device
// pixel ratio `ratio` (1, or 2 for --profile-tick2). False when the set-up fails.
bool ProfilerTick(int n, std::ostream& erreurs, int ratio = 1);
// RedessinerCircuit of case 3, n times (--toggle-collect='RedessinerCircuit()').
bool ProfilerRedessin(int n, std::ostream& erreurs);
