#pragma once
// The successors of every step, worked out from the laid-out grid before a run starts or stops.
#include <cstdint>
#include <utility>

#include "execution/EtatMarche.h"
#include "grafcet/Graf.h"

void AnalyseGraf();
TPosition PositionEtape(uint8_t n);  // (0, 0) when no cell holds step n
// The highlights of the active steps, in ascending number, and of the cells below them: slots 1
// to 3 are drawn, so a fourth active step lands in slot 0 and a fifth overwrites slot 1.
void SurlignerEtapesActives();
uint8_t LiensSous(int r, int c);
std::pair<uint8_t, uint8_t> EtapesSuivantes(int r, int c);
