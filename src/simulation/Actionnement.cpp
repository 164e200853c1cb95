// Placeholder until actuation lands.
#include "simulation/Actionnement.h"

void Appuyer(uint8_t, bool) {}
void Relacher(uint8_t) {}
void Pousser(uint8_t, uint8_t, uint8_t) {}
