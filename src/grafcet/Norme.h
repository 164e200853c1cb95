#pragma once
// What a chart holds beyond its 6319-byte record: its evolution mode and, for a standard chart,
// the receptivities and actions written in the chart language (grafcet/Langage.h), the actions on
// clearing, the initial steps and the stability option. In the file they follow the record as a
// block of text lines:
//   GRAFCET 2
//   engine standard
//   stability off
//   initial 1 5
//   transition 3: ↑#2 * 3s/#7
//   step 2: S #5+; #9+ [/X4]
//   clear 4: P C1:=C1+1
// The record keeps, for each transition and step written here, the nearest form its own terms
// and actions can say, so that an older reader still opens and runs something close.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grafcet/Graf.h"
#include "grafcet/Langage.h"

// Whether the chart needs the block: a standard chart, or anything beyond the record.
bool BlocNecessaire(const TGrafNorme& g);
// The block's text, lines ending in '\n'.
std::string TexteBloc(const TGrafNorme& g);

// Why a block was refused: its line (1 = "GRAFCET 2") and the reason as the user reads it.
struct TRefusBloc {
  int Ligne = 0;
  std::string Raison;
};
// Reads a block against a record of that many steps and transitions. Nothing is changed on a
// refusal.
bool LireBloc(std::string_view texte, int nbEtapes, int nbTransitions, TGrafNorme& sortie,
              TRefusBloc& refus);
// The first component named by the block above nbComposants, as the record's check words it.
std::optional<std::string> RefusComposantsNorme(const TGrafNorme& g, int nbComposants);

// The initial steps of the chart: the written ones, or step 1.
std::vector<uint8_t> EtapesInitiales(const TGrafNorme& g);
bool EstInitiale(const TGrafNorme& g, uint8_t etape);

// The record's nearest form of a receptivity: a term for each #N, /#N and duration on a step
// X N that the record can hold, joined as the expression joins them, nothing for the rest. A
// duration term needs whole ticks of `intervalle` (1..255) and a step number within
// nbComposants, since the record's check compares it with the circuit.
TReceptivite TermesProches(const TNoeud& n, int32_t intervalle, int nbComposants);
// The record's nearest form of actions: the unconditional continuous ones.
TEtape ActionsProches(const std::vector<TActionNorme>& actions);

// Whether the chart uses anything only the standard engine has; the first such thing named
// ("transition 3: ↑#2") when it does. Switching such a chart to the designed mode is refused.
std::optional<std::string> UsageNorme(const TGrafNorme& g);

// The receptivity of transition t as the record's terms say it in the language (an OR of ANDs
// of #N, /#N and durations on steps), for a designed chart turned standard.
TNoeud ReceptiviteDesTermes(const TReceptivite& r, int32_t intervalle);
// The actions of a step's record in the language.
std::vector<TActionNorme> ActionsDuRecord(const TEtape& e);
