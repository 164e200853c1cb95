#pragma once
// The successors of every step, worked out from the laid-out grid before a run starts or stops.
#include <array>
#include <cstdint>
#include <utility>

#include "grafcet/Graf.h"

struct TSuite {
  uint8_t Active = 0;
  uint8_t Modele = 0;
  uint8_t EtapeSuivante = 0;
  uint8_t EtapeSuivante2 = 0;
  uint8_t Etape3 = 0;
  uint8_t Etape4 = 0;
  uint8_t TransitionSuivante = 0;
  uint8_t TransitionSuivante2 = 0;
};

inline std::array<TSuite, MaxEtapes + 1> Suites;  // [1..100]; AnalyseGraf, engine (Active)

void AnalyseGraf();
TPosition PositionEtape(uint8_t n);  // (0, 0) when no cell holds step n
uint8_t LiensSous(int r, int c);
std::pair<uint8_t, uint8_t> EtapesSuivantes(int r, int c);

void ReinitialiserExecution();  // start-up state of Suites, the title counter and the highlights
