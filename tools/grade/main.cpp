// grafsim-grade: the class grader. See Correcteur.h and README.md.
#include <iostream>
#include <string>
#include <vector>

#include "Correcteur.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return Corriger(arguments, std::cout, std::cerr);
}
