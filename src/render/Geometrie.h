#pragma once
// Integer geometry of the components: rotation, boxes, overlap and the collision queries.
#include <cstdint>

#include "circuit/Composant.h"
#include "platform/Types.h"

TPoint TournerPoint(TPoint p, TPoint centre, double angle);
TRect BoiteVerin(int32_t x, int32_t y, uint8_t course, uint8_t direction);
void BoiteComposant(uint8_t i, TRect& boite);
bool Chevauchent(const TRect& a, const TRect& b);
uint8_t ComposantTouche(uint8_t n);
bool SeTouchent(uint8_t i, uint8_t n);
