#pragma once
// A repeating timer as plain state; the windows mirror it onto a Qt timer through SurChangement,
// the headless runner and tests call the tick handler themselves.
#include <cstdint>
#include <functional>

struct TMinuterie {
  bool Enabled = false;
  int32_t Interval = 10;  // milliseconds
  std::function<void()> SurChangement;
  // A paused run: the timer stays enabled for everything that asks whether a chart runs, but the
  // real timer does not tick.
  bool Suspendue = false;
  // The pace of the real timer in percent of the designed one (10 to 400). Only the real timer's
  // period changes; Interval keeps its meaning for everything computed from it.
  int32_t Vitesse = 100;

  // Whether the real timer ticks, and its period in milliseconds (at least 1).
  bool Tourne() const { return Enabled && !Suspendue; }
  int32_t Periode() const {
    const int64_t p = int64_t(Interval) * 100 / (Vitesse > 0 ? Vitesse : 100);
    return p < 1 ? 1 : p > INT32_MAX ? INT32_MAX : int32_t(p);
  }

  void FixerEnabled(bool e) {
    Enabled = e;
    if (SurChangement) SurChangement();
  }
  void FixerSuspendue(bool s) {
    Suspendue = s;
    if (SurChangement) SurChangement();
  }
  void FixerVitesse(int32_t v) {
    Vitesse = v;
    if (SurChangement) SurChangement();
  }
  void FixerInterval(int32_t i) {
    Interval = i;
    if (SurChangement) SurChangement();
  }
};
