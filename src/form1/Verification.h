#pragma once
// Checking the circuit and the chart in memory against an exercise, as the class grader checks
// a student's files: copies of both are saved into a scratch folder (the user's files, names and
// change flags are left alone), the headless runner grafsim-run beside the program runs them
// with the exercise and writes the run's chronogram, and its lines are read back into results a
// person reads, each with the tick that decided it. The window (TVerification) runs the process.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "execution/Chronogramme.h"
#include "exercice/Exercice.h"

struct TVerification {
  std::string Exercice;       // the exercise file
  TExercice Lu;               // read here too: its expectations, the ticks the run goes to
  std::string Programme;      // grafsim-run
  std::string Circuit, Graf;  // the copies
  std::string Csv;            // the chronogram the run writes
  int64_t Ticks = 0;          // the ticks the run goes to at most
  // The component rows' names and types when the copies were saved ("C1 Vérin1").
  std::vector<std::string> NomsComposants;
  std::vector<uint8_t> Genres;
};

struct TLigneVerification {
  std::string Attente;     // the directive without "expect"
  std::string AttenteLue;  // the same as the user reads it, in the window's language
  bool Reussie = false;
  int32_t Tick = 0;   // the tick that decided it (for a "by" that held, the first tick it held)
  std::string Texte;  // the result as the user reads it: message 100, or 101 with the tick
};

struct TBilan {
  bool Erreur = false;
  std::string Message;  // the error, as the user reads it
  std::vector<TLigneVerification> Lignes;
  bool AvecChrono = false;  // the run's chronogram could be read
  TChronogramme Chrono;
  int32_t Echecs = 0;
};

// An expectation as the user reads it, in the language of the tables loaded (messages 151 to 155).
std::string TexteAttente(const TAttente& a);

// The runner beside the program's executable.
std::string ProgrammeVerification();
// Reads the exercise and saves the copies into `dossier`, an existing scratch folder. False with
// the message to show when the exercise is refused, there is no chart, the runner is not there
// or a copy cannot be written.
bool PreparerVerification(const std::string& exercice, const std::string& dossier, TVerification& v,
                          std::string& message);
// The runner's arguments: the exercise, the trace (for the progress and the firings), the
// chronogram file (none for a run longer than a chronogram holds), the window's language, the
// copies.
std::vector<std::string> ArgumentsVerification(const TVerification& v);
// The progress: the last tick the runner's trace reports, reading the whole lines of `sortie`
// from `depuis` on (moved past them); `dernier` when there is no new one.
int64_t TickAtteint(std::string_view sortie, size_t& depuis, int64_t dernier);
// What the finished run says: its exit code, standard output and error, and the chronogram file's
// text (empty when it was not written).
TBilan ConclureVerification(const TVerification& v, int code, std::string_view sortie,
                            std::string_view erreurs, std::string_view csv);
