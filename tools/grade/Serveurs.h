#pragma once
// The class's runs, side by side and never through a shell: `grafsim-run --serve` servers
// started once, each forking one process a run in the run's folder, its standard output and
// error collected whole.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TTache {
  std::vector<std::string> Arguments;  // [0] the program's path, then its arguments
  std::string Dossier;                 // where it runs
  int64_t DelaiMs = 0;                 // wall time allowed from its start, 0 for no limit
};

struct TFinTache {
  bool Lance = false;      // false when it could not be started
  int Code = -1;           // its exit code, when it exited
  int Signal = 0;          // the signal that ended it, else 0
  bool HorsDelai = false;  // ended when its time was up (SIGKILL), what it wrote so far lost
  std::string Sortie, Erreurs;
};

// Runs every task through `enParallele` servers of `programme`, at most one run each at a time;
// `avancement(fait, total)` after each run ends. A server that dies is replaced and its run told
// as not started. The results in the order of the tasks.
std::vector<TFinTache> ExecuterParServeurs(const std::string& programme,
                                           const std::vector<TTache>& taches, int enParallele,
                                           const std::function<void(size_t, size_t)>& avancement);
