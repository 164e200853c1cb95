#pragma once
// Pressing and releasing components, and what they do to the components they touch.
#include <algorithm>
#include <cstdint>

#include "circuit/Composant.h"
#include "platform/Types.h"
#include "render/Geometrie.h"

void Appuyer(uint8_t n, bool Avant);
void Relacher(uint8_t n);
void Pousser(uint8_t n, uint8_t direction, uint8_t pixels);

// The collision query of a scan: SeTouchent(i, n) for every i of a scan in which component n
// itself does not change. Its box is taken once for the scan, every other box at each test
// (BoiteComposant computes it again whenever the record it comes from has changed). Used by the
// pushes of cylinders and the conveyor and by the sensor term of a receptivity.
// It runs for every component on every press and sensor test of a tick, so it is inline, with
// the table's bounds taken once too (a scan adds and removes no components).
class ToucheComposant {
 public:
  explicit ToucheComposant(uint8_t n)
      : n_(n), dernier_(std::min<int32_t>(NbComposants, int32_t(Composants.size()) - 1)) {
    BoiteComposant(n, boite_);
  }
  bool operator()(uint8_t i) const {
    if (i == n_ || i == 0 || n_ == 0 || i > dernier_ || n_ > dernier_) return false;
    TRect b;
    BoiteComposant(i, b);
    return Chevauchent(b, boite_);
  }

 private:
  uint8_t n_;
  int32_t dernier_;
  TRect boite_;
};
