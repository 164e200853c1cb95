#pragma once
// The evolution engine: the execute command, the timer tick and one evolution step.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "grafcet/Graf.h"

// Controls of the windows that follow the running state (the windows refresh from these).
// Written by Excuter2Click and by the stop of a run that met a missing step (ExecuterEtape).
inline bool ToolButton14Actif = true;   // main window's execute button
inline bool ToolButton17Actif = false;  // main window's second execute button, disabled at start
inline int ImageExcuter2 = 5;           // picture of Excuter2 and of the GRAFCET ToolButton10: 5, 8
inline std::vector<std::function<void()>> SurEtatExecution;  // called after each start and stop

inline uint8_t CompteurTitre = 0;  // title rotation; Timer1Timer
inline bool TickFranchi = false;   // whether the last tick fired a transition; Timer1Timer

// What the last Evolution did, for the breakpoints: the transitions it fired and the steps it
// made active (inactive before the write), in the order it did so. Emptied at its start.
inline std::vector<uint8_t> TransitionsFranchies;
inline std::vector<uint8_t> EtapesActivees;

// The value of each term of a receptivity as its last evaluation found it, after the negation.
enum : uint8_t { TermeNonTeste = 0, TermeFaux = 1, TermeVrai = 2 };
struct TEvaluation {
  bool Evaluee = false;              // evaluated since the last Evolution began
  bool Valeur = false;               // the whole receptivity
  std::array<uint8_t, 11> Termes{};  // [1..10]
};
// Written by every Receptivite (and ReceptiviteSansEffet); emptied when an Evolution begins, so
// they hold what the last tick computed.
inline std::array<TEvaluation, MaxTransitions + 1> Evaluations;

// How many ticks step n has been worked since it was activated (0 for a number outside the
// table); kept in the Lien byte of the step's first action. ExecuterEtape, DesactiverEtape.
uint8_t TempsEtape(uint8_t n);

void Excuter2Click();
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
