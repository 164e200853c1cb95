#pragma once
// Pressing and releasing components, and what they do to the components they touch.
#include <cstdint>

#include "platform/Types.h"

void Appuyer(uint8_t n, bool Avant);
void Relacher(uint8_t n);
void Pousser(uint8_t n, uint8_t direction, uint8_t pixels);

// The collision query of a scan: SeTouchent(i, n) for every i of a scan in which component n
// itself does not change. Its box is taken once for the scan, every other box at each test
// (BoiteComposant computes it again whenever the record it comes from has changed). Used by the
// pushes of cylinders and the conveyor and by the sensor term of a receptivity.
class ToucheComposant {
 public:
  explicit ToucheComposant(uint8_t n);
  bool operator()(uint8_t i) const;

 private:
  uint8_t n_;
  TRect boite_;
};
