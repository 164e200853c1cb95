/*
 * Plays an exercise's presses and releases into a run and judges its expectations against the live
 * globals. CommencerCorrection comes first; AppliquerActions and ObserverTick then take ticks in
 * ascending order, Conclure settles what is still undecided, and LigneResultat words each verdict.
 */
#include "exercice/Correction.h"

#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "execution/EtatMarche.h"
#include "grafcet/Graf.h"
#include "simulation/Actionnement.h"

namespace {

// A step the chart does not have is inactive.
bool EtapeActive(uint8_t s) {
  return s <= NbEtapes && s <= MaxEtapes && Suites[s].Active == 1;
}

bool EtatVaut(uint8_t c, uint8_t e) {
  return int32_t(c) <= NbComposants && size_t(c) < Composants.size() && Composants[c].Etat == e;
}

// The "at" and "by" kinds share one test of the present state; only ObserverTick tells them apart,
// through Par.
bool Tient(const TAttente& a) {
  switch (a.Sorte) {
    case SorteAttente::EtapeActiveA:
    case SorteAttente::EtapeActivePar:
      return EtapeActive(a.Numero);
    case SorteAttente::EtapeInactiveA:
      return !EtapeActive(a.Numero);
    case SorteAttente::EtatA:
    case SorteAttente::EtatPar:
      return EtatVaut(a.Numero, a.Etat);
    case SorteAttente::CompteurA:
    case SorteAttente::CompteurPar:
      return a.Numero >= 1 && a.Numero <= 8 && EtatEvolution.Compteurs[a.Numero] == a.Valeur;
  }
  return false;
}

bool Par(const TAttente& a) {
  return a.Sorte == SorteAttente::EtapeActivePar || a.Sorte == SorteAttente::EtatPar ||
         a.Sorte == SorteAttente::CompteurPar;
}

}  // namespace

void CommencerCorrection(TCorrection& c, const TExercice& exercice) {
  c = TCorrection{};
  // Only the address is kept: the exercise must outlive the correction.
  c.Exercice = &exercice;
  c.Resultats.assign(exercice.Attentes.size(), {});
}

void AppliquerActions(TCorrection& c, int64_t tick) {
  const auto& actions = c.Exercice->Actions;
  // Actions must be sorted by tick. With actions at 3, 3 and 7, tick 3 plays both and leaves the
  // index at 2; a call that jumps to 8 passes over the third unplayed.
  while (c.ProchaineAction < actions.size() && actions[c.ProchaineAction].Tick < tick)
    ++c.ProchaineAction;
  for (; c.ProchaineAction < actions.size() && actions[c.ProchaineAction].Tick == tick;
       ++c.ProchaineAction) {
    const TActionExercice& a = actions[c.ProchaineAction];
    if (int32_t(a.Composant) > NbComposants) continue;
    if (a.Appui)
      Appuyer(a.Composant, false);
    else
      Relacher(a.Composant);
  }
}

void ObserverTick(TCorrection& c, int64_t tick) {
  const auto& attentes = c.Exercice->Attentes;
  for (size_t k = 0; k < attentes.size(); ++k) {
    TResultatAttente& r = c.Resultats[k];
    const TAttente& a = attentes[k];
    // A verdict is final. A "by 5" that first holds at tick 3 passes at 3, whatever follows; one
    // that never holds fails at 5.
    if (r.Decide) continue;
    if (Par(a)) {
      // "by T" looks at the ticks 1 to T: passes on the first one where it holds.
      if (tick < 1 || tick > a.Tick) continue;
      if (Tient(a))
        r = {true, true, tick};
      else if (tick == a.Tick)
        r = {true, false, tick};
    } else if (tick == a.Tick) {
      r = {true, Tient(a), tick};
    }
  }
}

// For a run that ended before an expectation's tick was observed: it fails, dated at the tick it
// was waiting for.
void Conclure(TCorrection& c) {
  const auto& attentes = c.Exercice->Attentes;
  for (size_t k = 0; k < attentes.size(); ++k)
    if (!c.Resultats[k].Decide) c.Resultats[k] = {true, false, attentes[k].Tick};
}

std::string LigneResultat(const TCorrection& c, size_t k) {
  const TResultatAttente& r = c.Resultats[k];
  std::string l = "expect " + c.Exercice->Attentes[k].Texte;
  return r.Reussi ? l + " pass" : l + " fail at " + std::to_string(r.Tick);
}
