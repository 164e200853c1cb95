#pragma once
// The scenes the benchmarks measure, each at the program's limits: a circuit of 255 components of
// every built-in type in overlapping clusters, the chart that keeps ten of its steps working it,
// and a chart of 99 elements with OR and AND branches.
#include <array>
#include <cstdint>
#include <vector>

#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "execution/Instantane.h"
#include "grafcet/Graf.h"

// The backing image of the circuit surface, and the chart picture as the GRAFCET window makes it.
constexpr int32_t LargeurSurface = 1920, HauteurSurface = 1080;
constexpr int32_t LargeurImageGraf = 308, HauteurImageGraf = 457;

// Every global back to its start-up value, the five windows kept in memory (the main window at
// the size of the surface), messages printed on stderr, the language tables read from the data
// folder beside the executable. False when the tables could not be read.
bool PreparerProgramme();

// The circuit: 23 clusters of 11 components (a belt with a workpiece on it, a cylinder whose rod
// touches a workpiece, a motor under a lamp, a push button, a timer, a switch against a press
// and a sensor) on a 5 x 5 pattern of cells covering the surface, and two more cylinders: 255.
void BatirCircuit();

// The chart of the worst tick, on the circuit above. Step 1 opens an AND divergence: the left
// branch is the chain of steps 2 to 10 and ends at the convergence, the right branch (step 11)
// returns to step 1. Each of steps 1 to 10 works ten components, among them the lamp of its own
// cluster; the transition below step k (k = 1 .. 9) holds when one of two sensors sees an object
// (they never do: nothing comes near them) or when the lamp of step k + 1 is off. Every new token
// thus runs down the chain until it meets the previous one, and the chart settles with steps 1 to
// 10 active and every receptivity false.
void BatirGrafTick();

// A chart of 99 elements, five OR and four AND branch pairs, every step with ten actions and
// every transition with ten terms (states, negations, timer presets, step durations), on the
// circuit above.
void BatirGraf99();

// Starts the chart as the execute command does and works ticks until one fires nothing. Returns
// the ticks worked, or 0 when the chart had not settled after `maxTicks`.
int AmenerAuRegime(int maxTicks);
// The active steps, in ascending number.
std::vector<uint8_t> EtapesActives();

// One tick as the running program works it (the one tick driver); whether it fired.
bool UnTick();

// The worst moment of the settled chart: the components back at the places they were built in
// (`circuitInitial`), so that every rod touches its workpiece and every belt carries one, and
// every cylinder and press that a step works making its movement step on this press (divider at
// 4, rod half out): each of them is erased, moved and drawn again with its neighbour, besides
// the push.
void PreparerPireTick(const std::vector<TComposant>& circuitInitial);
