#pragma once
// The start-up state of the whole execution layer.

// The evolution's value, the highlights, the buttons that follow the run, run control and its
// history; the observers are forgotten (the windows register again when they are created).
void ReinitialiserExecution();
