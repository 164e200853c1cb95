#pragma once
// An exercise applied to a run: its presses and releases at the start of their ticks, and its
// expectations read after each tick.
#include <cstdint>
#include <string>
#include <vector>

#include "exercice/Exercice.h"

struct TResultatAttente {
  bool Decide = false;
  bool Reussi = false;
  int64_t Tick = 0;  // the tick that decided it
};

struct TCorrection {
  const TExercice* Exercice = nullptr;
  size_t ProchaineAction = 0;
  std::vector<TResultatAttente> Resultats;  // one per expectation, in the file's order
};

void CommencerCorrection(TCorrection& c, const TExercice& exercice);
// At the start of tick `tick`, before its evolution: the actions of that tick, in their order,
// as the mouse presses (Appuyer(C, false)) and releases (Relacher(C)) a component alone.
void AppliquerActions(TCorrection& c, int64_t tick);
// After tick `tick` (0: when execution starts): the expectations it decides.
void ObserverTick(TCorrection& c, int64_t tick);
// After the last tick run: an expectation still undecided fails at its tick.
void Conclure(TCorrection& c);
// "expect LINE pass" or "expect LINE fail at T", for expectation k.
std::string LigneResultat(const TCorrection& c, size_t k);
