#include "form1/Maintien.h"

#include <algorithm>

#include "circuit/Composant.h"
#include "grafcet/Graf.h"
#include "simulation/Actionnement.h"

namespace {

int32_t MaintienX = 0, MaintienY = 0;  // where the button went down

bool Repetable(uint8_t n) {
  if (n == 0 || n > NbComposants || size_t(n) >= Composants.size()) return false;
  const uint8_t g = Composants[n].Genre;
  return g == Verin || g == Presse || g == Moteur || g == Tapis;
}

void Arreter() {
  if (TimerMaintien.Enabled) TimerMaintien.FixerEnabled(false);
}

}  // namespace

namespace form1 {

void DebutMaintien(TBouton bouton, int32_t x, int32_t y) {
  Arreter();
  // A running chart presses the components itself, on its own ticks.
  if (bouton != TBouton::Gauche || ModeDefilement || Timer1Graf.Enabled) return;
  if (!Repetable(ComposantTenu)) return;
  MaintienX = x;
  MaintienY = y;
  TimerMaintien.Interval = DelaiMaintien;
  TimerMaintien.FixerEnabled(true);
}

void DeplacementMaintien(int32_t x, int32_t y) {
  if (TimerMaintien.Enabled && (x != MaintienX || y != MaintienY)) Arreter();
}

void FinMaintien() {
  Arreter();
}

void TimerMaintienTimer() {
  if (!TimerMaintien.Enabled) return;
  // A chart started, or the component deleted, while the button was held: nothing to repeat.
  if (Timer1Graf.Enabled || !Repetable(ComposantTenu)) return Arreter();
  Appuyer(ComposantTenu, false);
  const int32_t tick = std::max<int32_t>(1, Timer1Graf.Interval);
  if (TimerMaintien.Interval != tick) TimerMaintien.FixerInterval(tick);
}

}  // namespace form1

void ReinitialiserMaintien() {
  TimerMaintien.Enabled = false;
  TimerMaintien.Interval = DelaiMaintien;
  // The main window installs this again when it is created.
  TimerMaintien.SurChangement = nullptr;
}
