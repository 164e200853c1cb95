#pragma once
// What a tick of the evolution reads and writes, beside the circuit's records and the chart's
// tables: one value, so that a snapshot is a copy of it, going back is an assignment and a new
// run starts from a value-initialised one. A field added here is in every snapshot (the run's
// start, the history, the benchmark) and in every reset without anyone listing it again.
#include <array>
#include <cstdint>
#include <vector>

#include "grafcet/Graf.h"

// How the analysis reads the grid below a step, and so how the evolution works it.
enum : uint8_t {
  StructureAucune = 0,    // nothing recognised below: the step stays active and does nothing
  StructureSimple = 1,    // a transition, then a step (or the end: back to step 1)
  StructureDivOu = 3,     // an OR divergence (or a jump beside the transition below)
  StructureDivEt = 4,     // a transition, then an AND divergence into two steps
  StructureConvOu = 5,    // a transition, then an OR convergence
  StructureFermeOu = 55,  // a transition, then the closing of an OR convergence
  StructureConvEt = 6,    // the left branch of an AND convergence: waits for its partner
  StructureFermeEt = 66,  // the right branch of an AND convergence, with its partner's step
};

struct TSuite {
  uint8_t Active = 0;
  uint8_t Modele = StructureAucune;
  uint8_t EtapeSuivante = 0;
  uint8_t EtapeSuivante2 = 0;
  uint8_t Etape3 = 0;
  uint8_t Etape4 = 0;
  uint8_t TransitionSuivante = 0;
  uint8_t TransitionSuivante2 = 0;
  friend bool operator==(const TSuite&, const TSuite&) = default;
};

// The value of each term of a receptivity as its last evaluation found it, after the negation.
enum : uint8_t { TermeNonTeste = 0, TermeFaux = 1, TermeVrai = 2 };
struct TEvaluation {
  bool Evaluee = false;              // evaluated since the last Evolution began
  bool Valeur = false;               // the whole receptivity
  std::array<uint8_t, 11> Termes{};  // [1..10]
  friend bool operator==(const TEvaluation&, const TEvaluation&) = default;
};

// What the standard engine keeps of one memory node of an expression (an edge, a delay).
struct TMemoireNoeud {
  bool Valeur = false;      // the operand at this tick
  bool Precedente = false;  // the operand at the tick before (edges)
  int64_t Depuis = -1;      // a delay: first tick of the operand's current holding; -1 none
  int64_t Arret = -1;       // a t1/F/t2 delay: first tick it stopped holding; -1 none
  bool Sortie = false;      // a delay's value at this tick
  friend bool operator==(const TMemoireNoeud&, const TMemoireNoeud&) = default;
};

struct TEtatEvolution {
  // The successors of every step from the analysis, and whether the step is active.
  std::array<TSuite, MaxEtapes + 1> Suites{};
  uint8_t CompteurTitre = 0;  // the title's rotation
  bool TickFranchi = false;   // whether the last tick fired a transition
  // What the last Evolution did, for the breakpoints: the transitions it fired and the steps it
  // made active (inactive before the write), in the order it did so. Emptied at its start.
  std::vector<uint8_t> TransitionsFranchies;
  std::vector<uint8_t> EtapesActivees;
  // Written by every receptivity evaluated; emptied when an Evolution begins, so that they hold
  // what the last tick computed.
  std::array<TEvaluation, MaxTransitions + 1> Evaluations{};

  // The standard engine's own state (grafcet/Norme.h); a designed run leaves it as it starts.
  uint32_t Tick = 0;                                   // ticks run; the initial situation is tick 0
  std::array<uint32_t, MaxEtapes + 1> ActiveDepuis{};  // tick during which each step became active
  std::array<uint16_t, 9> Compteurs{};                 // C1..C8, 0 when execution starts
  std::array<uint8_t, 256> Entrees{};                  // every component read at this tick, 0 or 1
  std::array<uint8_t, 256> Memorisees{};  // stored drives: 0 none, 1 forward, 2 backward
  std::array<uint8_t, 256> Entraines{};   // drives of the last tick, the same codes
  std::vector<TMemoireNoeud> Memoires;    // one per edge and delay of the expressions
  // The value of each factor of a transition's receptivity at the last tick it was evaluated
  // (its top-level operands, or the whole when it has one), for the reading of why it waits.
  std::array<std::vector<uint8_t>, MaxTransitions + 1> Facteurs{};
  friend bool operator==(const TEtatEvolution&, const TEtatEvolution&) = default;
};

inline TEtatEvolution EtatEvolution;

// The names the engine's design gives these, kept as references into the one value.
inline auto& Suites = EtatEvolution.Suites;  // [1..100]; AnalyseGraf, engine (Active)
inline auto& CompteurTitre = EtatEvolution.CompteurTitre;
inline auto& TickFranchi = EtatEvolution.TickFranchi;
inline auto& TransitionsFranchies = EtatEvolution.TransitionsFranchies;
inline auto& EtapesActivees = EtatEvolution.EtapesActivees;
inline auto& Evaluations = EtatEvolution.Evaluations;
