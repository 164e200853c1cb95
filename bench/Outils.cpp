// The headless programs timed as a teacher runs them, each as its own process: the runner with
// both pictures on the case-1 files (10 000 ticks, 100 s of real time), and the grader on the
// class of Classe.h with its HTML report, on two CPUs. What is measured is the wall time of the
// process, start-up included; the counters give the runner's speed against real time and the
// class's time per student.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Cas.h"
#include "Classe.h"
#include "platform/Chemins.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A scratch folder for the files of the cases, made once, removed at the end of the program.
struct Dossier {
  fs::path Chemin;
  Dossier() {
    std::string modele = (fs::temp_directory_path() / "grafsim-bench-XXXXXX").string();
    if (mkdtemp(modele.data())) Chemin = modele;
  }
  ~Dossier() {
    std::error_code ec;
    if (!Chemin.empty()) fs::remove_all(Chemin, ec);
  }
};

Dossier& LeDossier() {
  static Dossier d;
  return d;
}

// Runs the program with its output thrown away; the wall time in seconds, negative on failure.
double Chronometrer(const std::vector<std::string>& arguments, const fs::path& dossier) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto debut = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int r = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (r != 0) return -1;
  int etat = 0;
  while (waitpid(pid, &etat, 0) < 0) {
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  // The grader exits 1 when some students could not be graded: none can fail here.
  return WIFEXITED(etat) && WEXITSTATUS(etat) == 0 ? s : -1;
}

std::string Programme(const char* nom) {
  return TrouverDossierExecutable() + "/" + nom;
}

void Cas9_LanceurAvecImages(benchmark::State& etat) {
  const fs::path d = LeDossier().Chemin / "runner";
  std::ostringstream erreurs;
  if (!fs::exists(d / "tick.gct")) {
    fs::create_directories(d);
    if (!EcrireFixtures(d.string(), erreurs)) return etat.SkipWithError(erreurs.str().c_str());
  }
  double total = 0;
  for (auto _ : etat) {
    const double s = Chronometrer({Programme("grafsim-run"), "--ticks", "10000", "--png", "c.png",
                                   "--chart-png", "g.png", "tick.gct", "tick.g7"},
                                  d);
    if (s < 0) return etat.SkipWithError("grafsim-run failed");
    etat.SetIterationTime(s);
    total += s;
  }
  // 10 000 ticks of 10 ms: 100 s of the machine's own time.
  etat.counters["x_temps_reel"] = 100.0 * double(etat.iterations()) / total;
}

// Two CPUs for the grader and its runs, taken from those this process may use; the grader's own
// default (-j) follows them.
class DeuxProcesseurs {
 public:
  DeuxProcesseurs() {
    if (sched_getaffinity(0, sizeof avant_, &avant_) != 0) return;
    cpu_set_t deux;
    CPU_ZERO(&deux);
    for (int c = 0, n = 0; c < CPU_SETSIZE && n < 2; ++c)
      if (CPU_ISSET(c, &avant_)) CPU_SET(c, &deux), ++n;
    pret_ = sched_setaffinity(0, sizeof deux, &deux) == 0;
  }
  ~DeuxProcesseurs() {
    if (pret_) sched_setaffinity(0, sizeof avant_, &avant_);
  }
  bool Pret() const { return pret_; }

 private:
  cpu_set_t avant_{};
  bool pret_ = false;
};

void Cas9_ClasseDe30(benchmark::State& etat) {
  const fs::path d = LeDossier().Chemin / "classe";
  std::ostringstream erreurs;
  if (!fs::exists(d / "exercice.txt")) {
    fs::create_directories(d);
    if (!EcrireClasse(d.string(), erreurs)) return etat.SkipWithError(erreurs.str().c_str());
  }
  DeuxProcesseurs deux;
  if (!deux.Pret()) return etat.SkipWithError("the CPUs could not be restricted to two");
  double total = 0;
  for (auto _ : etat) {
    const double s = Chronometrer({Programme("grafsim-grade"), "exercice.txt", "eleves", "--html",
                                   "rapport", "--csv", "notes.csv"},
                                  d);
    if (s < 0) return etat.SkipWithError("grafsim-grade failed");
    etat.SetIterationTime(s);
    total += s;
  }
  etat.counters["ms_par_eleve"] = total * 1000.0 / 30.0 / double(etat.iterations());
}

}  // namespace

BENCHMARK(Cas9_LanceurAvecImages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(Cas9_ClasseDe30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
