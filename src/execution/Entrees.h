#pragma once
// What the chart reads of the circuit: a component's state as a direct term reads it. Both
// engines read through here.
#include <cstdint>

// The state of component `objet` as a direct term reads it: a timer's countdown (one step down
// when `compter`, and its preset loaded again when it comes true), whether something but a
// press or a belt touches a sensor, an "on" state for the others. A number that names no
// component of the circuit reads false.
bool EtatComposant(uint8_t objet, bool compter);
