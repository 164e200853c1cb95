// Placeholder until the engine lands.
#include "execution/Evolution.h"

void Excuter2Click() {}
void Timer1Timer() {}
void tempdexecution1Click() {}
bool Evolution() {
  return false;
}
bool Receptivite(uint8_t) {
  return false;
}
bool TesterTerme(uint8_t, uint8_t) {
  return false;
}
void ExecuterEtape(TPosition) {}
void DesactiverEtape(uint8_t) {}
