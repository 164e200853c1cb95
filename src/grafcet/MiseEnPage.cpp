// Placeholder until the chart layout lands.
#include "grafcet/MiseEnPage.h"

uint8_t MiseEnPage() {
  return 1;
}
void DessinerGraf() {}
void DessinerCase(int32_t, int32_t, uint8_t, bool) {}
std::string TexteReceptivite(uint8_t) {
  return {};
}
