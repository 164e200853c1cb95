// grafsim-bench: the speed figures of the program at its limits. Every Google Benchmark option
// applies (--benchmark_filter, --benchmark_out=FILE --benchmark_out_format=json, ...); besides:
//   --write-fixtures DIR   write the files of the cases into DIR and stop (see Cas.h)
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "Cas.h"

int main(int argc, char** argv) {
  // No screen is needed: the surfaces are images.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);

  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--write-fixtures") != 0) continue;
    if (i + 1 >= argc) {
      std::cerr << "usage: grafsim-bench --write-fixtures DIR\n";
      return 2;
    }
    return EcrireFixtures(argv[i + 1], std::cerr) ? 0 : 1;
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
