#pragma once
// The successors of every step, worked out from the laid-out grid before a run starts or stops.
#include <cstdint>
#include <utility>

#include "execution/EtatMarche.h"
#include "grafcet/Graf.h"

void AnalyseGraf();
TPosition PositionEtape(uint8_t n);  // (0, 0) when no cell holds step n
uint8_t LiensSous(int r, int c);
std::pair<uint8_t, uint8_t> EtapesSuivantes(int r, int c);
