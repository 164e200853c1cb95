#pragma once
// The .g7 chart record: one record of 6319 bytes, no header; its codec, its checks, and the chart
// in memory as such a record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "grafcet/Graf.h"
#include "grafcet/Norme.h"

class Lecteur;
class Ecrivain;

constexpr size_t TailleFichierGraf = 6319;

// TFichierGraf on disk, 6319 bytes, every field one byte:
//    0 ElementsGraf[1..104], 2 bytes each: Code, Numero (pseudo-elements 100..104 included)
//  208 4 reserved bytes, never interpreted; written as zeros
//  212 Etapes[1..100], 30 bytes each: 10 actions of (Composant, Sens, Lien)
// 3212 Transitions[1..100], 30 bytes each: 10 terms of (Objet, Mode, Lien)
// 6212 Sauts[1..50], 2 bytes each: EtapeCible, Transition
// 6312 NbElementsGraf | 6313 NbEtapes | 6314 NbTransitions | 6315 BranchesOu | 6316 BranchesEt
// 6317 NbSauts | 6318 ModePalette
// Pseudo-elements 105 and 106 are not stored: they keep the values of the new-chart reset.
struct TFichierGraf {
  std::array<TElementGraf, 105> Elements{};  // [1..104]
  std::array<uint8_t, 4> Reserve{};
  std::array<TEtape, MaxEtapes + 1> Etapes{};                  // [1..100][1..10]
  std::array<TReceptivite, MaxTransitions + 1> Transitions{};  // [1..100][1..10]
  std::array<TSaut, MaxSauts + 1> Sauts{};                     // [1..50]
  uint8_t NbElementsGraf = 0, NbEtapes = 0, NbTransitions = 0;
  uint8_t BranchesOu = 0, BranchesEt = 0, NbSauts = 0, ModePalette = 0;
  friend bool operator==(const TFichierGraf&, const TFichierGraf&) = default;
};

TFichierGraf LireFichierGraf(Lecteur& l);
void EcrireFichierGraf(Ecrivain& e, const TFichierGraf& f);

// The chart in memory as a record, and a record put into the chart (105 and 106 untouched).
TFichierGraf GrafCourant();
void InstallerGraf(const TFichierGraf& f);

// Whether a record read from a file fits the tables: counts within their limits, element codes
// known, step, transition and jump numbers within their counts, jumps naming existing steps and
// transitions. A file is untrusted; nothing may index outside a table afterwards. Nothing when it
// fits; else the rule it breaks and where ("element 4: code 12 names no element").
std::optional<std::string> RefusStructureGraf(const TFichierGraf& f);
// Whether every action component and term object is at most NbComposants (a step-duration
// term's step number included: this is how files have always been checked); else where not.
std::optional<std::string> RefusComposantsGraf(const TFichierGraf& f);

// The bytes of the chart as saved: the record, then the block when the chart needs one.
std::vector<uint8_t> OctetsGraf();

// The block after the record (the bytes from offset 6319 on) into g, checked against the record's
// counts: the refusal when a line does not fit. Bytes that do not start with "GRAFCET" are no
// block and are ignored; g is then the designed chart's {}.
std::optional<TRefusBloc> LireBlocGraf(std::span<const uint8_t> apres, const TFichierGraf& f,
                                       TGrafNorme& g);
