#pragma once
// The evolution engine: a run's start and stop, the timer tick and one evolution step. It calls
// nobody above itself: run control wraps the start and the stop (the execute command) and drives
// the ticks; the windows listen to SurEtatExecution.
#include <cstdint>
#include <functional>
#include <vector>

#include "execution/EtatMarche.h"
#include "grafcet/Graf.h"

// Controls of the windows that follow the running state (the windows refresh from these).
// Written by the start and the stop of a run, and by the stop of a run that met a missing step
// (ExecuterEtape).
inline bool ToolButton14Actif = true;   // main window's execute button
inline bool ToolButton17Actif = false;  // main window's second execute button, disabled at start
inline int ImageExcuter2 = 5;           // picture of Excuter2 and of the GRAFCET ToolButton10: 5, 8
inline std::vector<std::function<void()>> SurEtatExecution;  // called after each start and stop

// How many ticks step n has been worked since it was activated (0 for a number outside the
// table); kept in the Lien byte of the step's first action. ExecuterEtape, DesactiverEtape.
uint8_t TempsEtape(uint8_t n);

// The engine's part of a start (every step's time at 0, the title, the timer, the buttons, step 1
// highlighted) and of a
// stop (the timer off, the buttons, no highlight); the analysis is done by the caller first.
void DemarrerEvolution();
void ArreterEvolution();
// Tells the windows (SurEtatExecution) that a run started or stopped.
void SignalerExecution();

// The situation a run starts from, once the analysis is done: step 1 active (designed), or every
// initial step with the standard engine's state at zero.
void SituationInitiale();

// One tick of the engine the run uses (ModeMarche): the designed Evolution or the standard one.
void Timer1Timer();
void tempdexecution1Click();
bool Evolution();
bool Receptivite(uint8_t t);
bool TesterTerme(uint8_t t, uint8_t j);
// The value Receptivite(t) would give now, worked out without changing anything: a timer's term
// reads its countdown without counting it down. Recorded in Evaluations like Receptivite.
bool ReceptiviteSansEffet(uint8_t t);
// The same for one term.
bool ValeurTerme(uint8_t t, uint8_t j);
void ExecuterEtape(TPosition position);
void DesactiverEtape(uint8_t n);
