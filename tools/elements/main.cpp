// grafsim-elements SOURCE.txt SORTIE.lna   compiles a library source into the creator's format
// grafsim-elements --list BIBLIOTHEQUE.lna prints a library as source text that compiles back to
//                                          the same bytes
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <span>
#include <string>

#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "render/ElementsPerso.h"
#include "render/SourceElements.h"

namespace {
int Usage() {
  std::cerr << "usage: grafsim-elements SOURCE.txt OUTPUT.lna\n"
               "       grafsim-elements --list LIBRARY.lna\n";
  return 2;
}

// Gives 1 when the source cannot be read. An exception from compiling or writing goes up to main,
// which prints it and also returns 1. The library's bytes are built before EcrireFichier is
// entered, so a source refused by an exception leaves the output file alone.
int Compiler(const std::string& source, const std::string& sortie) {
  std::string raison;
  const auto octets = EssayerLireFichier(source, BorneTexte, &raison);
  if (!octets) {
    std::cerr << raison << '\n';
    return 1;
  }
  const auto elements = CompilerElements(std::string(octets->begin(), octets->end()), source);
  EcrireFichier(sortie, OctetsBibliotheque(elements));
  return 0;
}

// What can be listed goes to standard output first. Records beyond the limit or a partial last one
// are then told on standard error with code 1, so a script can tell an incomplete listing from a
// whole one.
int Lister(const std::string& chemin) {
  std::optional<std::vector<uint8_t>> octets;
  bool plus = false;
  try {
    // The first 255 records of a longer library are listed.
    TFichierLu lu = LireDebut(chemin, BorneBibliotheque);
    octets = std::move(lu.Octets);
    plus = lu.Plus;
  } catch (const ErreurES& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  const auto d = Decouper(octets->size(), TailleElementPerso);
  std::vector<TElementPerso> elements;
  const size_t n = std::min(d.Entiers, MaxElementsBibliotheque);
  for (size_t i = 0; i < n; ++i) {
    // The reader sees the bytes of one record, so a bad record cannot run into the next. Its label
    // counts from 1: i = 0 is "record 1".
    Lecteur l(std::span<const uint8_t>(octets->data() + i * TailleElementPerso, TailleElementPerso),
              chemin + " record " + std::to_string(i + 1));
    elements.push_back(LireElementPerso(l));
  }
  std::cout << ListerElements(elements);
  if (plus) {
    std::cerr << chemin << ": more than " << MaxElementsBibliotheque
              << " records; the program reads the first " << MaxElementsBibliotheque
              << ", the others are not listed\n";
    return 1;
  }
  if (d.Partiel) {
    std::cerr << chemin << ": the last " << octets->size() % TailleElementPerso
              << " bytes are a partial record, not listed\n";
    return 1;
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::string(argv[1]) == "--list") return Lister(argv[2]);
    // A first argument that starts with a dash gets the usage text, so a mistyped option is not
    // opened as a source file.
    if (argc == 3 && argv[1][0] != '-') return Compiler(argv[1], argv[2]);
    return Usage();
  } catch (const std::exception& e) {
    std::cerr << "grafsim-elements: " << e.what() << "\n";
    return 1;
  }
}
