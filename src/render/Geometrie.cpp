// Placeholder until the geometry lands.
#include "render/Geometrie.h"

TPoint TournerPoint(TPoint p, TPoint, double) {
  return p;
}
TRect BoiteVerin(int32_t x, int32_t y, uint8_t, uint8_t) {
  return {x, y, x, y};
}
void BoiteComposant(uint8_t, TRect& boite) {
  boite = {};
}
bool Chevauchent(const TRect&, const TRect&) {
  return false;
}
uint8_t ComposantTouche(uint8_t) {
  return 0;
}
bool SeTouchent(uint8_t, uint8_t) {
  return false;
}
