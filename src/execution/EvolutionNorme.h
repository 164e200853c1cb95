#pragma once
// The standard's evolution. At each tick the inputs are read once; every transition whose
// upstream steps are all active and whose receptivity holds on those inputs and on the situation
// the tick before left is cleared, all at once; the cleared transitions' upstream steps leave and
// their downstream steps come (a step both leaving and coming stays); then the actions on
// clearing, the stored actions on deactivation and on activation, in number order; then the
// outputs: what the continuous actions of the active steps and the stored drives drive is
// pressed, what was driven and is not any more is released once.
//
// The chart is read once, when the run starts: its written receptivities and actions, and the
// record's terms and actions in the language where nothing is written.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "grafcet/Graf.h"

// The engine a run uses: the chart's own mode, unless one is imposed (the runner's --engine).
inline std::optional<TModeEvolution> MoteurImpose;
TModeEvolution ModeMarche();

// Reads the chart for the standard engine and puts the run in its initial situation: every
// initial step active since tick 0, counters, drives and memories at zero.
void DemarrerNorme();

// What the reading of the chart found at the run's start: two steps that can be active together
// pressing one component both ways without a condition ("Lampe4 (X2, X4)"); empty when none.
// The situations are followed from the initial one whatever the receptivities (any enabled
// transitions may clear together), up to a bound; the run refuses to start on such a chart.
const std::string& ConflitNorme();

// One standard tick. True when a transition cleared. When the run must stop (no stable situation
// after 100 repeats, a component driven both ways at once) `arret` receives the message to show
// and the outputs of the tick are not worked.
bool EvolutionNorme(std::string& arret);

// The value of a factor read for why a transition waits: the factor's text and 0 or 1, for each
// top-level operand of transition t's receptivity as the last tick found it.
struct TFacteurLu {
  std::string Texte;
  bool Valeur = false;
  int64_t Reste = -1;  // a delay that is counting: the ms left before it holds; -1 none
};
std::vector<TFacteurLu> FacteursNorme(uint8_t t);

// The receptivities of the enabled transitions worked out again on the inputs as they stand
// (a timer read without counting it down), the edges and delays as the last tick left them:
// what a paused run shows after a press by hand. Nothing else changes.
void ReevaluerNorme();

// After a tick that cleared: the transitions the new situation enables, read as ReevaluerNorme
// reads them, so that why-it-waits shows what they wait on at once; the transitions this tick
// read (the cleared ones among them) keep what it found.
void EvaluerAttentesNorme();

// The receptivity transition t has in a standard run (written, or its record's terms).
const TNoeud* ReceptiviteNorme(uint8_t t);
// The steps above and below transition t, as the analysis found them.
const std::vector<uint8_t>& EtapesAmont(uint8_t t);
const std::vector<uint8_t>& EtapesAval(uint8_t t);
