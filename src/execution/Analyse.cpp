#include "execution/Analyse.h"

void ReinitialiserExecution() {
  Suites.fill({});
}

// Placeholders until the analysis lands.
void AnalyseGraf() {}
TPosition PositionEtape(uint8_t) {
  return {};
}
uint8_t LiensSous(int, int) {
  return 0;
}
std::pair<uint8_t, uint8_t> EtapesSuivantes(int, int) {
  return {0, 0};
}
