#pragma once
// Run control: a run a student can follow. Besides Execute and Stop a run can be paused, resumed,
// worked one tick at a time, let go until its next firing, slowed down or sped up, and put back
// to where it started; breakpoints pause it; the values its last tick computed say why a
// transition waits.
//
// A paused run is a running one everywhere but at the real timer: Timer1Graf stays enabled (the
// execute command stops it, dragging stays blocked) and only its Suspendue flag keeps the window's
// timer from ticking.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "execution/Instantane.h"

enum class TMarche : uint8_t { Arretee, EnMarche, EnPause };
TMarche EtatMarche();

// The paces offered, in percent of the designed one.
inline constexpr std::array<int32_t, 6> Vitesses = {10, 25, 50, 100, 200, 400};

// Why the run last paused by itself; shown by the windows.
enum class TRaisonPause : uint8_t { Aucune, Commande, Franchissement, ArretEtape, ArretTransition };

// Run control's own state: one value, reset whole.
struct TEtatConduite {
  TRaisonPause RaisonPause = TRaisonPause::Aucune;
  uint8_t NumeroPause = 0;              // the step or transition of a breakpoint pause
  bool AttendreFranchissement = false;  // F8: pause after the next tick that fires
  // What Execute found, put back by RemettreAuDepart. The chart's own tables (actions, terms) are
  // not kept: an edit of the chart during the run stays.
  std::optional<TInstantaneMarche> Depart;
};
inline TEtatConduite EtatConduite;
inline auto& RaisonPause = EtatConduite.RaisonPause;
inline auto& NumeroPause = EtatConduite.NumeroPause;

// The execute command: analyses the chart, then starts a stopped run or stops a running one.
void Excuter2Click();

// One tick of the run, whoever drives it: the window's timer, Single tick, the headless runner,
// the guide's figures and the benchmark. The evolution's tick (Timer1Timer), then the tick noted
// in the history and told to those who follow the run (SurTick).
void TickMarche();

// The window's timer calls this: one tick (TickMarche), then the pauses it asks for (the next
// firing awaited, a breakpoint reached).
void TickMinuterie();

// Told after every tick run control runs, whoever asked for it (the window's timer, Single tick,
// the run to the next firing), once the history has noted it: the chronogram of the run records
// it there. The tick during which the run stopped itself is told too (the run is off then); the
// history does not keep that one.
inline std::vector<std::function<void()>> SurTick;

// Work a layer above the engine adds to every tick: AvantTick runs before the evolution,
// ApresTick after it, before the history notes the tick (the fieldbus applies the PLC's coils in
// the first and publishes the plant's inputs in the second).
inline std::vector<std::function<void()>> AvantTick, ApresTick;
// While set, a run works the plant without the chart: its ticks run the added work but no
// evolution, and Execute starts it even with no chart laid out (a PLC drives the plant).
inline bool SansGrafcet = false;

void PauseReprendre();  // F6: pauses a running chart, resumes a paused one; nothing when stopped
// F10: one tick, then paused. A stopped chart is started first (as Execute does), paused.
void PasUnique();
// F8: runs until a tick fires a transition, then pauses. A stopped chart is started first.
void JusquAuFranchissement();
// Ctrl+F5: every component's record, the steps' activity and times, the highlights and the title
// counter as they were when Execute was pressed; the run keeps its state (running or paused).
// Refused with message 60 when the circuit was edited since then (a component added, deleted or
// modified), so that no edit is undone.
void RemettreAuDepart();
bool DepartConnu();  // whether RemettreAuDepart has something to put back
// The real timer's pace, one of Vitesses (any other value is taken to the nearest one).
void FixerVitesse(int32_t pourcent);

// Tells the windows (SurEtatExecution) that the run's state changed.
void SignalerMarche();

// Shows tick t (within the history): the circuit and the chart as they were after it, the run
// paused or stopped. False when t lies outside or the history was closed by an edit since;
// nothing changes then.
bool AllerAuTick(int64_t t);
// Shift+F10: pauses a running chart and shows the tick before the one shown.
void PasEnArriere();

// Breakpoints on the chart's cells: a step, a transition, or a jump (its transition).
bool PointArretPossible(int ligne, int colonne);
bool PointArretEn(int ligne, int colonne);
void BasculerPointArret(int ligne, int colonne);
void EffacerPointsArret();
// The grid cell under a point of the chart picture, as the pointer tracking finds it; (0, 0) when
// the chart is empty or the point lies above or below the rows.
TPosition CaseSous(int32_t x, int32_t y);

// What the student did by hand: noted in the run's history; while paused, the receptivities below
// the active steps are worked out again without changing anything, and the chart drawn again.
void ApresActionManuelle();
// The receptivities below the active steps, worked out again without changing anything.
void ReevaluerSansEffet();

// The reading of transition t's last evaluation, term by term: "Capteur2 = 0 · NON Bouton1 = — →
// faux"; a step-duration or timer term adds the time left. Empty when it was not evaluated.
std::string LectureTransition(uint8_t t);
// The transition a cell shows (a transition, or a jump's); 0 for any other cell.
uint8_t TransitionDeCase(int ligne, int colonne);
// The pointer's hint over a cell while a chart runs; empty when there is nothing to read.
std::string BulleSuivi(int ligne, int colonne);
// Drawn over the chart after each drawing pass: the breakpoint marks, and while a chart runs the
// values the last tick computed beside the transitions awaited.
void DessinerSuivi();

// What the run is doing, for the main window's status bar: empty when stopped; "en marche"; or
// paused at which tick, and why when a breakpoint or a firing paused it.
std::string TexteMarche();

void ReinitialiserConduite();  // start-up state: no pause, designed pace, nothing noted
