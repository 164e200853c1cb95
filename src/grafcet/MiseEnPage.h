#pragma once
// Layout of the element list into Grille, and the drawing of the chart on CanevasGraf.
#include <cstdint>
#include <string>

uint8_t MiseEnPage();
void DessinerGraf();
void DessinerCase(int32_t x, int32_t y, uint8_t element, bool decale);
std::string TexteReceptivite(uint8_t element);
