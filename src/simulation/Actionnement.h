#pragma once
// Pressing and releasing components, and what they do to the components they touch.
#include <cstdint>

void Appuyer(uint8_t n, bool Avant);
void Relacher(uint8_t n);
void Pousser(uint8_t n, uint8_t direction, uint8_t pixels);
