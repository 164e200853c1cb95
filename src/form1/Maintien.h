#pragma once
// Working by hand that shows. A cylinder moves its stroke on one press in five, so a student who
// clicks it sees nothing happen: while the left button is held still on a cylinder, a press, a
// motor or the conveyor and no chart runs, the held component is pressed again every tick length
// once 300 ms have passed, until the button comes up or the mouse moves. A click stays one press;
// the release is the mouse's own.
#include <cstdint>

#include "form1/Interaction.h"
#include "platform/Minuterie.h"

// The main window's own timer for it (not the chart's Timer1); the window mirrors it.
inline TMinuterie TimerMaintien;
constexpr int32_t DelaiMaintien = 300;  // ms before the first repeat

namespace form1 {
void DebutMaintien(TBouton bouton, int32_t x, int32_t y);  // after the mouse-down handler
void DeplacementMaintien(int32_t x, int32_t y);            // on every movement
void FinMaintien();                                        // at the button's release
void TimerMaintienTimer();
}  // namespace form1

void ReinitialiserMaintien();  // start-up state: off
