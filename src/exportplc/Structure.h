#pragma once
// The chart as a controller sees it: its steps, and for each transition the steps it leaves and
// the steps it enters. Worked out from the laid-out grid and the successors the analysis finds,
// so that the exported program has the structure the chart runs with.
#include <cstdint>
#include <vector>

#include "grafcet/Graf.h"

struct TLienAval {
  uint8_t Etape = 0;
  // Drawn as a jump (the chart's jumps, and its end, which leads back to the initial step)
  // rather than by a link going down to the step.
  bool Saut = false;
  friend bool operator==(const TLienAval&, const TLienAval&) = default;
};

struct TTransitionGraf {
  uint8_t Numero = 0;           // in Transitions
  uint8_t Saut = 0;             // the jump whose receptivity it is; 0 for a plain transition
  std::vector<uint8_t> Amont;   // the steps it leaves, in ascending number
  std::vector<TLienAval> Aval;  // the steps it enters, left branch first
  TPosition Case;               // its cell (the jump's for a jump)
};

struct TEtapeGraf {
  uint8_t Numero = 0;
  bool Initiale = false;
  TPosition Case;  // (0, 0) for a step that no cell holds
};

struct TStructureGraf {
  std::vector<TEtapeGraf> Etapes;            // 1..NbEtapes in order
  std::vector<TTransitionGraf> Transitions;  // by number; only those that can fire
  uint8_t NbLignes = 0;                      // rows of the layout
};

// The chart in memory laid out and analysed. The run's own successor table and step activity are
// left as they were, so this may be called while the chart runs. `initiales`: the initial steps
// (step 1 for a chart of the designed engine).
TStructureGraf StructureGraf(const std::vector<uint8_t>& initiales);
