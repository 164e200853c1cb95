#pragma once
// A repeating timer as plain state; the windows mirror it onto a Qt timer through SurChangement,
// the headless runner and tests call the tick handler themselves.
#include <cstdint>
#include <functional>

struct TMinuterie {
  bool Enabled = false;
  int32_t Interval = 10;  // milliseconds
  std::function<void()> SurChangement;

  void FixerEnabled(bool e) {
    Enabled = e;
    if (SurChangement) SurChangement();
  }
  void FixerInterval(int32_t i) {
    Interval = i;
    if (SurChangement) SurChangement();
  }
};
