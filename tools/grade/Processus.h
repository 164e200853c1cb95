#pragma once
// Programs run side by side, never through a shell: each one started with posix_spawn in a
// folder of its own, its standard output and error collected whole.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TTache {
  std::vector<std::string> Arguments;  // [0] the program's path
  std::string Dossier;                 // where it runs
  int64_t DelaiMs = 0;                 // wall time allowed from its start, 0 for no limit
};

struct TFinTache {
  bool Lance = false;      // false when it could not be started
  int Code = -1;           // its exit code, when it exited
  int Signal = 0;          // the signal that ended it, else 0
  bool HorsDelai = false;  // ended by us when its time was up
  std::string Sortie, Erreurs;
};

// Runs every task, at most `enParallele` at once; one still running when its time is up is killed
// (SIGKILL), what it wrote so far kept. `avancement(fait, total)` after each one ends.
// The results in the order of the tasks.
std::vector<TFinTache> Executer(const std::vector<TTache>& taches, int enParallele,
                                const std::function<void(size_t, size_t)>& avancement);
