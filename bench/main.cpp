// grafsim-bench: the speed figures of the program at its limits. Every Google Benchmark option
// applies (--benchmark_filter, --benchmark_out=FILE --benchmark_out_format=json, ...); besides:
//   --write-fixtures DIR   write the files of the cases into DIR and stop (see Cas.h)
//   --write-images DIR     write the pictures the cases draw into DIR and stop
//   --write-class DIR      write the class the grader is timed on into DIR and stop
//   --profile-tick N       work the worst tick of case 1 N times and stop (for a profiler)
//   --profile-tick2 N      the same on the picture at device pixel ratio 2
//   --profile-redraw N     redraw the circuit of case 3 N times and stop (for a profiler)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "Cas.h"
#include "Classe.h"

int main(int argc, char** argv) {
  // No screen is needed: the surfaces are images.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);

  for (int i = 1; i < argc; ++i) {
    const bool fixtures = std::strcmp(argv[i], "--write-fixtures") == 0;
    const bool images = std::strcmp(argv[i], "--write-images") == 0;
    const bool classe = std::strcmp(argv[i], "--write-class") == 0;
    const bool profil = std::strcmp(argv[i], "--profile-tick") == 0;
    const bool profil2 = std::strcmp(argv[i], "--profile-tick2") == 0;
    const bool redessin = std::strcmp(argv[i], "--profile-redraw") == 0;
    if (!fixtures && !images && !classe && !profil && !profil2 && !redessin) continue;
    if (i + 1 >= argc || ((profil || profil2 || redessin) && std::atoi(argv[i + 1]) <= 0)) {
      std::cerr
          << "usage: grafsim-bench --write-fixtures DIR | --write-images DIR | "
             "--write-class DIR | --profile-tick N | --profile-tick2 N | --profile-redraw N\n";
      return 2;
    }
    bool fait = false;
    if (fixtures) fait = EcrireFixtures(argv[i + 1], std::cerr);
    if (images) fait = EcrireImages(argv[i + 1], std::cerr);
    if (classe) fait = EcrireClasse(argv[i + 1], std::cerr);
    if (profil || profil2) fait = ProfilerTick(std::atoi(argv[i + 1]), std::cerr, profil2 ? 2 : 1);
    if (redessin) fait = ProfilerRedessin(std::atoi(argv[i + 1]), std::cerr);
    return fait ? 0 : 1;
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
