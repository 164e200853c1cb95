/*
 * Turns a chart into the bytes of its file and back, and judges whether what was read can be used.
 * TFichierGraf is the halfway copy: LireFichierGraf fills it and InstallerGraf puts it in the live
 * tables, while GrafCourant and EcrireFichierGraf go the other way. The two checks on it return a
 * reason, or nothing when it is acceptable, and belong before InstallerGraf, which tests nothing
 * itself. A standard chart may add a text block after the record.
 */
#include "grafcet/FormatG7.h"

#include "circuit/Composant.h"
#include "platform/Octets.h"

namespace {

bool CodeConnu(uint8_t code) {
  switch (code) {
    case CodeEtape:
    case CodeTransition:
    case CodeDivOu:
    case CodeDivEt:
    case CodeConvOu:
    case CodeConvEt:
    case CodeFin:
    case CodeSaut:
    case CodeDepartOu:
    case CodeFermeOu:
    case CodeLiaison:
    case CodeDepartEt:
    case CodeFermeEt:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The order of the U8 calls is the file layout and must match EcrireFichierGraf call for call.
// Slot 0 of the tables is not in the file, and the tables are read at full size whatever the
// counts, which come last.
TFichierGraf LireFichierGraf(Lecteur& l) {
  TFichierGraf f;
  for (size_t i = 1; i <= 104; ++i) {
    f.Elements[i].Code = l.U8();
    f.Elements[i].Numero = l.U8();
  }
  // Read to keep the position right; InstallerGraf does not pass these bytes on to the chart.
  for (auto& o : f.Reserve) o = l.U8();
  for (size_t s = 1; s <= MaxEtapes; ++s)
    for (size_t k = 1; k <= 10; ++k) {
      f.Etapes[s][k].Composant = l.U8();
      f.Etapes[s][k].Sens = l.U8();
      f.Etapes[s][k].Lien = l.U8();
    }
  for (size_t t = 1; t <= MaxTransitions; ++t)
    for (size_t k = 1; k <= 10; ++k) {
      f.Transitions[t][k].Objet = l.U8();
      f.Transitions[t][k].Mode = l.U8();
      f.Transitions[t][k].Lien = l.U8();
    }
  for (size_t j = 1; j <= MaxSauts; ++j) {
    f.Sauts[j].EtapeCible = l.U8();
    f.Sauts[j].Transition = l.U8();
  }
  f.NbElementsGraf = l.U8();
  f.NbEtapes = l.U8();
  f.NbTransitions = l.U8();
  f.BranchesOu = l.U8();
  f.BranchesEt = l.U8();
  f.NbSauts = l.U8();
  f.ModePalette = l.U8();
  return f;
}

void EcrireFichierGraf(Ecrivain& e, const TFichierGraf& f) {
  for (size_t i = 1; i <= 104; ++i) {
    e.U8(f.Elements[i].Code);
    e.U8(f.Elements[i].Numero);
  }
  for (uint8_t o : f.Reserve) e.U8(o);
  for (size_t s = 1; s <= MaxEtapes; ++s)
    for (size_t k = 1; k <= 10; ++k) {
      e.U8(f.Etapes[s][k].Composant);
      e.U8(f.Etapes[s][k].Sens);
      e.U8(f.Etapes[s][k].Lien);
    }
  for (size_t t = 1; t <= MaxTransitions; ++t)
    for (size_t k = 1; k <= 10; ++k) {
      e.U8(f.Transitions[t][k].Objet);
      e.U8(f.Transitions[t][k].Mode);
      e.U8(f.Transitions[t][k].Lien);
    }
  for (size_t j = 1; j <= MaxSauts; ++j) {
    e.U8(f.Sauts[j].EtapeCible);
    e.U8(f.Sauts[j].Transition);
  }
  e.U8(f.NbElementsGraf);
  e.U8(f.NbEtapes);
  e.U8(f.NbTransitions);
  e.U8(f.BranchesOu);
  e.U8(f.BranchesEt);
  e.U8(f.NbSauts);
  e.U8(f.ModePalette);
}

TFichierGraf GrafCourant() {
  TFichierGraf f;
  for (size_t i = 1; i <= 104; ++i) f.Elements[i] = ElementsGraf[i];
  f.Etapes = Etapes;
  f.Transitions = Transitions;
  f.Sauts = Sauts;
  f.NbElementsGraf = NbElementsGraf;
  f.NbEtapes = NbEtapes;
  f.NbTransitions = NbTransitions;
  f.BranchesOu = BranchesOu;
  f.BranchesEt = BranchesEt;
  f.NbSauts = NbSauts;
  f.ModePalette = ModePalette;
  return f;
}

void InstallerGraf(const TFichierGraf& f) {
  for (size_t i = 1; i <= 104; ++i) ElementsGraf[i] = f.Elements[i];
  Etapes = f.Etapes;
  Transitions = f.Transitions;
  Sauts = f.Sauts;
  NbSauts = f.NbSauts;
  NbElementsGraf = f.NbElementsGraf;
  NbEtapes = f.NbEtapes;
  NbTransitions = f.NbTransitions;
  BranchesOu = f.BranchesOu;
  BranchesEt = f.BranchesEt;
  ModePalette = f.ModePalette;
}

// Returns the first fault found, as text for the message. The counts are tested first because the
// loops below use them as bounds and would otherwise run past the valid entries.
std::optional<std::string> RefusStructureGraf(const TFichierGraf& f) {
  using std::to_string;
  if (f.NbElementsGraf > MaxElementsGraf)
    return to_string(f.NbElementsGraf) + " elements, more than " + to_string(MaxElementsGraf);
  if (f.NbEtapes > MaxEtapes)
    return to_string(f.NbEtapes) + " steps, more than " + to_string(MaxEtapes);
  if (f.NbTransitions > MaxTransitions)
    return to_string(f.NbTransitions) + " transitions, more than " + to_string(MaxTransitions);
  if (f.NbSauts > MaxSauts)
    return to_string(f.NbSauts) + " jumps, more than " + to_string(MaxSauts);
  for (size_t i = 1; i <= f.NbElementsGraf; ++i) {
    const TElementGraf& e = f.Elements[i];
    const std::string ici = "element " + to_string(i) + ": ";
    if (!CodeConnu(e.Code)) return ici + "code " + to_string(e.Code) + " names no element";
    if (e.Code == CodeEtape && e.Numero > f.NbEtapes)
      return ici + "step " + to_string(e.Numero) + " of " + to_string(f.NbEtapes);
    if (e.Code == CodeTransition && e.Numero > f.NbTransitions)
      return ici + "transition " + to_string(e.Numero) + " of " + to_string(f.NbTransitions);
    if (e.Code == CodeSaut && e.Numero > f.NbSauts)
      return ici + "jump " + to_string(e.Numero) + " of " + to_string(f.NbSauts);
    // Only steps, transitions and jumps are numbered: the analysis reads the number of whatever
    // cell lies where it expects a step, so a number elsewhere would name a step that is not one.
    if (e.Code != CodeEtape && e.Code != CodeTransition && e.Code != CodeSaut && e.Numero != 0)
      return ici + "code " + to_string(e.Code) + " carries the number " + to_string(e.Numero);
  }
  // The layout points grid cells at entries 100..104; a chart saved before any new chart holds
  // zeros there, and an opened one may hold either.
  const uint8_t pseudo[] = {CodeLiaison, CodeFermeEt, CodeFermeOu, CodeDepartOu, CodeDepartEt};
  // Index i pairs entry 100 + i with its code: entry 102 may hold 0 or CodeFermeOu, and its number
  // must be 0 in both cases.
  for (size_t i = 0; i < 5; ++i) {
    const TElementGraf& e = f.Elements[100 + i];
    if ((e.Code != 0 && e.Code != pseudo[i]) || e.Numero != 0)
      return "element " + to_string(100 + i) + ": code " + to_string(e.Code) + " number " +
             to_string(e.Numero) + " where the layout keeps code " + to_string(pseudo[i]);
  }
  // Both ends of a jump must exist, and 0 counts as missing: a target of 0 in a chart of 5 steps
  // gives "goes to step 0 of 5".
  for (size_t j = 1; j <= f.NbSauts; ++j) {
    const TSaut& s = f.Sauts[j];
    const std::string ici = "jump " + to_string(j) + ": ";
    if (s.EtapeCible < 1 || s.EtapeCible > f.NbEtapes)
      return ici + "goes to step " + to_string(s.EtapeCible) + " of " + to_string(f.NbEtapes);
    if (s.Transition < 1 || s.Transition > f.NbTransitions)
      return ici + "waits on transition " + to_string(s.Transition) + " of " +
             to_string(f.NbTransitions);
  }
  return std::nullopt;
}

// Compares with the circuit in memory, so one file can be refused with one circuit and accepted
// with another. All ten slots are looked at, as the record keeps no count of entries; an unused
// one holds 0 and passes.
std::optional<std::string> RefusComposantsGraf(const TFichierGraf& f) {
  using std::to_string;
  const std::string circuit = " of a circuit of " + to_string(NbComposants);
  for (size_t s = 1; s <= f.NbEtapes; ++s)
    for (size_t k = 1; k <= 10; ++k)
      if (f.Etapes[s][k].Composant > NbComposants)
        return "step " + to_string(s) + ", action " + to_string(k) + ": component " +
               to_string(f.Etapes[s][k].Composant) + circuit;
  for (size_t t = 1; t <= f.NbTransitions; ++t)
    for (size_t k = 1; k <= 10; ++k)
      if (f.Transitions[t][k].Objet > NbComposants)
        return "transition " + to_string(t) + ", term " + to_string(k) + ": component " +
               to_string(f.Transitions[t][k].Objet) + circuit;
  return std::nullopt;
}

std::vector<uint8_t> OctetsGraf() {
  std::vector<uint8_t> octets;
  // Room for the record alone; a block makes the vector grow.
  octets.reserve(TailleFichierGraf);
  Ecrivain e(octets);
  EcrireFichierGraf(e, GrafCourant());
  // A designed chart with nothing beyond its record stays the record alone, byte for byte.
  if (BlocNecessaire(GrafNorme)) {
    const std::string bloc = TexteBloc(GrafNorme);
    octets.insert(octets.end(), bloc.begin(), bloc.end());
  }
  return octets;
}

std::optional<TRefusBloc> LireBlocGraf(std::span<const uint8_t> apres, const TFichierGraf& f,
                                       TGrafNorme& g) {
  // Cleared before any return, so a file without a block yields the defaults and not what g held
  // before.
  g = {};
  // A view of the same bytes, without a copy. Nothing after the record is a valid case: substr
  // from 0 on an empty view gives an empty one, which does not match.
  const std::string_view texte(reinterpret_cast<const char*>(apres.data()), apres.size());
  // Bytes after the record that are no block are ignored, as they always were.
  if (texte.substr(0, 7) != "GRAFCET") return std::nullopt;
  TRefusBloc refus;
  // The sense turns round here: LireBloc answers true when the block reads, while the caller
  // receives a value only for a refusal.
  if (!LireBloc(texte, f.NbEtapes, f.NbTransitions, g, refus)) return refus;
  return std::nullopt;
}
