#pragma once
// The whole state a tick reads and writes, whichever layer keeps it: the circuit's records, the
// chart's highlights and its steps' times, the evolution's value and the title the run scrolls.
// The run's start, the history and the benchmark keep copies of it; what the ticks only read
// (the chart's tables, the settings, the tick length) is not in it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "execution/EtatMarche.h"
#include "grafcet/Graf.h"

struct TInstantaneMarche {
  std::vector<TComposant> Composants;
  int32_t NbComposants = 0;
  std::array<TPosition, 4> PositionsActives{}, PositionsAttente{};
  // A step's time lives in the Lien byte of its first action, which the chart file saves.
  std::array<uint8_t, MaxEtapes + 1> TempsEtapes{};
  TEtatEvolution Evolution;
  std::string Titre;
  friend bool operator==(const TInstantaneMarche&, const TInstantaneMarche&) = default;
};

TInstantaneMarche CapturerMarche();
void RestituerMarche(const TInstantaneMarche& i);
// The bytes a snapshot holds besides its own record, for the history's measure of itself.
size_t OctetsInstantane(const TInstantaneMarche& i);
