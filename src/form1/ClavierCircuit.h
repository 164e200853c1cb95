#pragma once
// The circuit from the keyboard, as far as a person works it by hand: Tab and Shift+Tab select
// the components one after the other, the arrow keys move the selection by a pixel (with Shift by a
// step), Space presses it while held down (as the left button held on it), Enter opens its dialog,
// Delete deletes it, and the popup opens beside it. The window maps the keys; the mouse's own
// handlers stay as they are.
#include <cstdint>

#include "platform/Types.h"

namespace form1 {
constexpr int32_t PasClavier = 10;  // pixels Shift and an arrow move the selection

// The next component in number order (the previous one going back), round the circuit; the view
// shifts as little as shows it whole in a view of that size. False on an empty circuit (the key
// then leaves the drawing, as Tab does elsewhere).
bool SelectionSuivante(bool arriere, int32_t largeurVue, int32_t hauteurVue);
// Space down and up on the selection: the press, the repeats of a held cylinder, the release.
void AppuyerSelection();
void RelacherSelection();
// Where the popup opens from the keyboard, in the drawing's units: beside the selection, or in
// the middle of the view without one. A component added from it is placed there.
TPoint PointPopupClavier(int32_t largeurVue, int32_t hauteurVue);
}  // namespace form1
