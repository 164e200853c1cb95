#include "execution/EvolutionNorme.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "execution/Entrees.h"
#include "execution/EtatMarche.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Norme.h"
#include "simulation/Actionnement.h"
#include "textes/Langue.h"

namespace {

constexpr int RepetitionsMax = 100;

using TSituation = std::array<uint8_t, MaxEtapes + 1>;

// The chart as the standard engine reads it, taken when the run starts. Not part of the run's
// state: the snapshots of a run go back in time, not to another chart.
struct TProgramme {
  std::array<TNoeud, MaxTransitions + 1> Receptivites{};
  std::array<std::vector<TActionNorme>, MaxEtapes + 1> Actions{};
  std::array<std::vector<TActionNorme>, MaxTransitions + 1> Franchissements{};
  std::array<std::vector<uint8_t>, MaxTransitions + 1> Amont{}, Aval{};
  // The memory slot of each edge and delay node of the trees above.
  std::unordered_map<const TNoeud*, uint32_t> Memoires;
};
TProgramme Programme;
std::string Conflit;  // DemarrerNorme

constexpr size_t SituationsMax = 4096;  // how far the search for a conflict goes

bool Memoire(const TNoeud& n) {
  return n.Genre == TGenreNoeud::Montant || n.Genre == TGenreNoeud::Descendant ||
         n.Genre == TGenreNoeud::Duree;
}

void NumeroterMemoires(const TNoeud& n) {
  for (const auto& o : n.Operandes) NumeroterMemoires(o);
  if (Memoire(n)) Programme.Memoires.emplace(&n, uint32_t(Programme.Memoires.size()));
}

void NumeroterMemoires(const std::vector<TActionNorme>& actions) {
  for (const auto& a : actions)
    if (a.Condition) NumeroterMemoires(*a.Condition);
}

void Relier(uint8_t t, std::initializer_list<uint8_t> amont, std::initializer_list<uint8_t> aval) {
  if (t < 1 || t > MaxTransitions) return;
  for (uint8_t s : amont)
    if (s >= 1 && s <= MaxEtapes &&
        std::find(Programme.Amont[t].begin(), Programme.Amont[t].end(), s) ==
            Programme.Amont[t].end())
      Programme.Amont[t].push_back(s);
  for (uint8_t s : aval)
    if (s >= 1 && s <= MaxEtapes &&
        std::find(Programme.Aval[t].begin(), Programme.Aval[t].end(), s) == Programme.Aval[t].end())
      Programme.Aval[t].push_back(s);
}

// Each transition's upstream and downstream steps, from the analysis of the grid.
void LireStructure() {
  for (uint8_t s = 1; s <= NbEtapes && s <= MaxEtapes; ++s) {
    const TSuite& su = Suites[s];
    switch (su.Modele) {
      case StructureSimple:
      case StructureConvOu:
      case StructureFermeOu:
        Relier(su.TransitionSuivante, {s}, {su.EtapeSuivante});
        break;
      case StructureDivEt:
        Relier(su.TransitionSuivante, {s}, {su.EtapeSuivante, su.EtapeSuivante2});
        break;
      case StructureDivOu:
        Relier(su.TransitionSuivante, {s}, {su.EtapeSuivante, su.Etape3});
        Relier(su.TransitionSuivante2, {s}, {su.EtapeSuivante2, su.Etape4});
        break;
      case StructureFermeEt:
        Relier(su.TransitionSuivante, {s, su.EtapeSuivante2}, {su.EtapeSuivante});
        break;
      default:
        break;
    }
  }
  // A transition that names no step above or below it never clears.
  for (size_t t = 1; t <= MaxTransitions; ++t)
    if (Programme.Amont[t].empty()) Programme.Aval[t].clear();
}

// What an expression reads: the inputs of the tick, a situation, and whether edges may hold
// (the repeats of the stability search have none).
struct TContexte {
  const TSituation& Actives;
  bool Fronts = true;
};

TMemoireNoeud& MemoireDe(const TNoeud& n) {
  static TMemoireNoeud vide;
  const auto it = Programme.Memoires.find(&n);
  if (it == Programme.Memoires.end() || it->second >= EtatEvolution.Memoires.size()) {
    vide = {};
    return vide;
  }
  return EtatEvolution.Memoires[it->second];
}

int64_t Intervalle() {
  return Timer1Graf.Interval > 0 ? Timer1Graf.Interval : 1;
}

bool ActiveDans(const TSituation& s, uint32_t etape) {
  return etape >= 1 && etape <= MaxEtapes && s[etape] == 1;
}

bool Comparer(uint16_t v, TComparaison c, uint32_t seuil) {
  switch (c) {
    case TComparaison::Egal:
      return v == seuil;
    case TComparaison::Different:
      return v != seuil;
    case TComparaison::Inferieur:
      return v < seuil;
    case TComparaison::InferieurEgal:
      return v <= seuil;
    case TComparaison::Superieur:
      return v > seuil;
    case TComparaison::SuperieurEgal:
      return v >= seuil;
  }
  return false;
}

bool Valeur(const TNoeud& n, const TContexte& x) {
  switch (n.Genre) {
    case TGenreNoeud::Constante:
      return n.Valeur != 0;
    case TGenreNoeud::Composant:
      return n.Valeur < EtatEvolution.Entrees.size() && EtatEvolution.Entrees[n.Valeur] == 1;
    case TGenreNoeud::Etape:
      return ActiveDans(x.Actives, n.Valeur);
    case TGenreNoeud::Compteur:
      return n.Valeur >= 1 && n.Valeur <= 8 &&
             Comparer(EtatEvolution.Compteurs[n.Valeur], n.Comparaison, n.Seuil);
    case TGenreNoeud::Non:
      return n.Operandes.empty() || !Valeur(n.Operandes[0], x);
    case TGenreNoeud::Et:
      for (const auto& o : n.Operandes)
        if (!Valeur(o, x)) return false;
      return true;
    case TGenreNoeud::Ou:
      for (const auto& o : n.Operandes)
        if (Valeur(o, x)) return true;
      return false;
    case TGenreNoeud::Montant: {
      const TMemoireNoeud& m = MemoireDe(n);
      return x.Fronts && m.Valeur && !m.Precedente;
    }
    case TGenreNoeud::Descendant: {
      const TMemoireNoeud& m = MemoireDe(n);
      return x.Fronts && !m.Valeur && m.Precedente;
    }
    case TGenreNoeud::Duree: {
      // On a step, the step's own time: (k - a) * interval, a the tick it became active.
      if (!n.AvecT2 && n.Operandes.size() == 1 && n.Operandes[0].Genre == TGenreNoeud::Etape) {
        const uint32_t e = n.Operandes[0].Valeur;
        if (!ActiveDans(x.Actives, e)) return false;
        const int64_t depuis = int64_t(EtatEvolution.Tick) - EtatEvolution.ActiveDepuis[e];
        return depuis * Intervalle() >= int64_t(n.T1);
      }
      return MemoireDe(n).Sortie;
    }
  }
  return false;
}

// Brings the edges and delays of an expression to this tick, the inner ones first.
void MettreAJour(const TNoeud& n, const TContexte& x) {
  for (const auto& o : n.Operandes) MettreAJour(o, x);
  if (!Memoire(n) || n.Operandes.empty()) return;
  TMemoireNoeud& m = MemoireDe(n);
  const bool f = Valeur(n.Operandes[0], x);
  const int64_t k = EtatEvolution.Tick;
  // At the first tick of a run there is no edge: the tick before reads the same.
  m.Precedente = k <= 1 ? f : m.Valeur;
  m.Valeur = f;
  if (n.Genre != TGenreNoeud::Duree) return;
  if (f) {
    if (m.Depuis < 0) m.Depuis = k;
    m.Arret = -1;
    m.Sortie = m.Sortie || (k - m.Depuis) * Intervalle() >= int64_t(n.T1);
    return;
  }
  m.Depuis = -1;
  if (!m.Sortie || !n.AvecT2) {
    m.Sortie = false;
    return;
  }
  if (m.Arret < 0) m.Arret = k;
  m.Sortie = (k - m.Arret) * Intervalle() < int64_t(n.T2);
}

void MettreAJour(const std::vector<TActionNorme>& actions, const TContexte& x) {
  for (const auto& a : actions)
    if (a.Condition) MettreAJour(*a.Condition, x);
}

bool Condition(const TActionNorme& a, const TContexte& x) {
  return !a.Condition || Valeur(*a.Condition, x);
}

void Affecter(const TActionNorme& a) {
  if (a.Compteur < 1 || a.Compteur > 8) return;
  int64_t v = a.Valeur;
  if (a.Source >= 1 && a.Source <= 8) {
    const int64_t c = EtatEvolution.Compteurs[a.Source];
    v = a.Ajout ? c + a.Valeur : c - int64_t(a.Valeur);
  }
  EtatEvolution.Compteurs[a.Compteur] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
}

// A stored action, a reset or a counter assignment, when its condition holds.
void Memoriser(const TActionNorme& a, const TContexte& x) {
  if (!Condition(a, x)) return;
  switch (a.Genre) {
    case TGenreAction::Memorisee:
      EtatEvolution.Memorisees[a.Composant] = a.Avant ? 1 : 2;
      break;
    case TGenreAction::Remise:
      EtatEvolution.Memorisees[a.Composant] = 0;
      break;
    case TGenreAction::Affectation:
      Affecter(a);
      break;
    case TGenreAction::Continue:
      break;
  }
}

std::string NomsEtapes(const TSituation& s) {
  std::string t;
  for (size_t e = 1; e <= MaxEtapes; ++e)
    if (s[e] == 1) t += (t.empty() ? "X" : " X") + std::to_string(e);
  return t;
}

void Surligner() {
  PositionsActives.fill({});
  PositionsAttente.fill({});
  PositionsActives[1] = {1, 1};
  SurlignerEtapesActives();
}

bool Validee(uint8_t t, const TSituation& s) {
  const auto& amont = Programme.Amont[t];
  if (amont.empty()) return false;
  for (uint8_t e : amont)
    if (s[e] != 1) return false;
  return true;
}

// The factors of a receptivity: its top-level operands.
std::vector<const TNoeud*> Facteurs(const TNoeud& r) {
  std::vector<const TNoeud*> f;
  if (r.Genre == TGenreNoeud::Et || r.Genre == TGenreNoeud::Ou)
    for (const auto& o : r.Operandes) f.push_back(&o);
  else
    f.push_back(&r);
  return f;
}

void NoterEvaluation(uint8_t t, bool valeur, const TContexte& x) {
  TEvaluation& ev = Evaluations[t];
  ev.Evaluee = true;
  ev.Valeur = valeur;
  auto& facteurs = EtatEvolution.Facteurs[t];
  facteurs.clear();
  for (const TNoeud* f : Facteurs(Programme.Receptivites[t]))
    facteurs.push_back(Valeur(*f, x) ? TermeVrai : TermeFaux);
}

// Steps 2 to 4 of a tick: the transitions cleared, the new situation and the stored actions.
// The cleared transitions in number order; empty when nothing cleared.
std::vector<uint8_t> Franchir(TSituation& situation, bool fronts) {
  const TSituation avant = situation;
  const TContexte x{avant, fronts};
  std::vector<uint8_t> franchies;
  for (uint8_t t = 1; t <= NbTransitions && t <= MaxTransitions; ++t) {
    if (!Validee(t, avant)) continue;
    const bool vraie = Valeur(Programme.Receptivites[t], x);
    if (fronts) NoterEvaluation(t, vraie, x);
    if (vraie) franchies.push_back(t);
  }
  if (franchies.empty()) return franchies;
  // All deactivations first, then all activations: a step both left and reached stays active.
  for (uint8_t t : franchies)
    for (uint8_t e : Programme.Amont[t]) situation[e] = 0;
  for (uint8_t t : franchies)
    for (uint8_t e : Programme.Aval[t]) situation[e] = 1;
  for (size_t e = 1; e <= MaxEtapes; ++e)
    if (situation[e] == 1 && avant[e] != 1) {
      EtatEvolution.ActiveDepuis[e] = EtatEvolution.Tick;
      EtapesActivees.push_back(uint8_t(e));
    }
  for (uint8_t t : franchies) TransitionsFranchies.push_back(t);

  const TContexte apres{situation, fronts};
  for (uint8_t t : franchies)
    for (const auto& a : Programme.Franchissements[t]) Memoriser(a, apres);
  for (size_t e = 1; e <= MaxEtapes; ++e)
    if (avant[e] == 1 && situation[e] != 1)
      for (const auto& a : Programme.Actions[e])
        if (a.SurDesactivation) Memoriser(a, apres);
  for (size_t e = 1; e <= MaxEtapes; ++e)
    if (situation[e] == 1 && avant[e] != 1)
      for (const auto& a : Programme.Actions[e])
        if (!a.SurDesactivation && a.Genre != TGenreAction::Continue) Memoriser(a, apres);
  return franchies;
}

// Step 5: the outputs. False with the message when a component is driven both ways at once.
bool Sorties(const TSituation& situation, std::string& arret) {
  const TContexte x{situation, true};
  // The delays and edges of the conditions count whether their step is active or not.
  for (const auto& a : Programme.Actions) MettreAJour(a, x);
  std::array<uint8_t, 256> entraine{};
  for (size_t e = 1; e <= MaxEtapes; ++e) {
    if (situation[e] != 1) continue;
    for (const auto& a : Programme.Actions[e]) {
      if (a.Genre != TGenreAction::Continue || !Condition(a, x)) continue;
      const uint8_t sens = a.Avant ? 1 : 2;
      if (entraine[a.Composant] != 0 && entraine[a.Composant] != sens) {
        arret = Formater(Messages[148], LibelleComposant(a.Composant));
        return false;
      }
      entraine[a.Composant] = sens;
    }
  }
  for (size_t c = 1; c < entraine.size(); ++c) {
    const uint8_t m = EtatEvolution.Memorisees[c];
    if (m == 0) continue;
    if (entraine[c] != 0 && entraine[c] != m) {
      arret = Formater(Messages[148], LibelleComposant(uint8_t(c)));
      return false;
    }
    entraine[c] = m;
  }
  for (size_t c = 1; c < entraine.size(); ++c) {
    const bool existe = int(c) <= NbComposants && c < Composants.size();
    if (!existe) continue;
    if (entraine[c] != 0)
      Appuyer(uint8_t(c), entraine[c] == 1);
    else if (EtatEvolution.Entraines[c] != 0)
      Relacher(uint8_t(c));
  }
  EtatEvolution.Entraines = entraine;
  return true;
}

const std::vector<uint8_t> Aucune;

// The unconditional continuous drives of each step: (component, 1 forward or 2 backward).
std::vector<std::pair<uint8_t, uint8_t>> Commandes(size_t etape) {
  std::vector<std::pair<uint8_t, uint8_t>> c;
  for (const auto& a : Programme.Actions[etape])
    if (a.Genre == TGenreAction::Continue && !a.Condition)
      c.push_back({a.Composant, uint8_t(a.Avant ? 1 : 2)});
  return c;
}

std::string ConflitDans(const TSituation& s) {
  std::array<uint8_t, 256> sens{}, par{};
  for (size_t e = 1; e <= MaxEtapes; ++e) {
    if (s[e] != 1) continue;
    for (const auto& [c, d] : Commandes(e)) {
      if (sens[c] != 0 && sens[c] != d)
        return LibelleComposant(c) + " (X" + std::to_string(par[c]) + ", X" + std::to_string(e) +
               ")";
      sens[c] = d;
      par[c] = uint8_t(e);
    }
  }
  return {};
}

// The situations the chart can reach, any enabled transitions clearing together, until one holds
// two opposite drives or the bound is reached.
std::string ChercherConflit() {
  TSituation depart{};
  for (uint8_t e : EtapesInitiales(GrafNorme))
    if (e >= 1 && e <= MaxEtapes) depart[e] = 1;
  std::set<TSituation> vues{depart};
  std::vector<TSituation> file{depart};
  while (!file.empty() && vues.size() < SituationsMax) {
    const TSituation s = file.back();
    file.pop_back();
    if (std::string c = ConflitDans(s); !c.empty()) return c;
    std::vector<uint8_t> validees;
    for (uint8_t t = 1; t <= NbTransitions && t <= MaxTransitions; ++t)
      if (Validee(t, s)) validees.push_back(t);
    // Every set of them when they are few, else each alone and all together.
    std::vector<std::vector<uint8_t>> ensembles;
    if (validees.size() <= 8) {
      for (uint32_t m = 1; m < (1u << validees.size()); ++m) {
        ensembles.emplace_back();
        for (size_t i = 0; i < validees.size(); ++i)
          if (m & (1u << i)) ensembles.back().push_back(validees[i]);
      }
    } else {
      for (uint8_t t : validees) ensembles.push_back({t});
      ensembles.push_back(validees);
    }
    for (const auto& f : ensembles) {
      TSituation n = s;
      for (uint8_t t : f)
        for (uint8_t e : Programme.Amont[t]) n[e] = 0;
      for (uint8_t t : f)
        for (uint8_t e : Programme.Aval[t]) n[e] = 1;
      if (!vues.insert(n).second) continue;
      file.push_back(n);
    }
  }
  for (const auto& s : file)
    if (std::string c = ConflitDans(s); !c.empty()) return c;
  return {};
}

}  // namespace

const std::string& ConflitNorme() {
  return Conflit;
}

TModeEvolution ModeMarche() {
  return MoteurImpose ? *MoteurImpose : GrafNorme.Mode;
}

void DemarrerNorme() {
  Programme = {};
  const int32_t intervalle = Timer1Graf.Interval;
  for (size_t t = 1; t <= MaxTransitions; ++t) {
    Programme.Receptivites[t] = GrafNorme.Receptivites[t]
                                    ? *GrafNorme.Receptivites[t]
                                    : ReceptiviteDesTermes(Transitions[t], intervalle);
    Programme.Franchissements[t] = GrafNorme.Franchissements[t];
  }
  for (size_t s = 1; s <= MaxEtapes; ++s)
    Programme.Actions[s] =
        GrafNorme.Actions[s] ? *GrafNorme.Actions[s] : ActionsDuRecord(Etapes[s]);
  for (const auto& r : Programme.Receptivites) NumeroterMemoires(r);
  for (const auto& a : Programme.Actions) NumeroterMemoires(a);
  for (const auto& a : Programme.Franchissements) NumeroterMemoires(a);
  LireStructure();
  Conflit = ChercherConflit();

  EtatEvolution.Tick = 0;
  EtatEvolution.ActiveDepuis.fill(0);
  EtatEvolution.Compteurs.fill(0);
  EtatEvolution.Entrees.fill(0);
  EtatEvolution.Memorisees.fill(0);
  EtatEvolution.Entraines.fill(0);
  EtatEvolution.Memoires.assign(Programme.Memoires.size(), {});
  for (auto& f : EtatEvolution.Facteurs) f.clear();
  for (size_t s = 1; s <= MaxEtapes; ++s) Suites[s].Active = 0;
  for (uint8_t s : EtapesInitiales(GrafNorme))
    if (s >= 1 && s <= MaxEtapes) Suites[s].Active = 1;
}

bool EvolutionNorme(std::string& arret) {
  ++EtatEvolution.Tick;
  TransitionsFranchies.clear();
  EtapesActivees.clear();
  for (auto& e : Evaluations) e.Evaluee = false;

  // 1. The inputs, once: a timer counts down once per tick, whatever reads it.
  EtatEvolution.Entrees.fill(0);
  for (int32_t c = 1; c <= NbComposants && c < 256; ++c)
    EtatEvolution.Entrees[size_t(c)] = EtatComposant(uint8_t(c), true) ? 1 : 0;

  TSituation situation{};
  for (size_t s = 1; s <= MaxEtapes; ++s) situation[s] = Suites[s].Active == 1 ? 1 : 0;
  {
    const TContexte x{situation, true};
    for (const auto& r : Programme.Receptivites) MettreAJour(r, x);
    for (const auto& a : Programme.Franchissements) MettreAJour(a, x);
  }

  // 2 to 4, then again with the same inputs and no edges while the stability search asks.
  bool franchi = false;
  for (int repetition = 0;; ++repetition) {
    if (Franchir(situation, repetition == 0).empty()) break;
    franchi = true;
    if (!GrafNorme.Stabilite) break;
    if (repetition == RepetitionsMax) {
      arret = Formater(Messages[149], NomsEtapes(situation));
      break;
    }
  }
  for (size_t s = 1; s <= MaxEtapes; ++s) Suites[s].Active = situation[s];
  if (arret.empty()) Sorties(situation, arret);
  Surligner();
  return franchi;
}

// The enabled transitions not read yet, on the inputs as they stand (a timer read without
// counting it down); the next tick reads the inputs again before it uses them.
void EvaluerAttentesNorme() {
  for (int32_t c = 1; c <= NbComposants && c < 256; ++c)
    EtatEvolution.Entrees[size_t(c)] = EtatComposant(uint8_t(c), false) ? 1 : 0;
  TSituation situation{};
  for (size_t s = 1; s <= MaxEtapes; ++s) situation[s] = Suites[s].Active == 1 ? 1 : 0;
  const TContexte x{situation, true};
  for (uint8_t t = 1; t <= NbTransitions && t <= MaxTransitions; ++t)
    if (!Evaluations[t].Evaluee && Validee(t, situation))
      NoterEvaluation(t, Valeur(Programme.Receptivites[t], x), x);
}

void ReevaluerNorme() {
  for (auto& e : Evaluations) e.Evaluee = false;
  EvaluerAttentesNorme();
}

namespace {
// The time left before a false delay holds, when what it waits on holds already.
int64_t Reste(const TNoeud& n) {
  if (n.Genre != TGenreNoeud::Duree || n.Operandes.empty()) return -1;
  int64_t depuis = -1;
  if (!n.AvecT2 && n.Operandes[0].Genre == TGenreNoeud::Etape) {
    const uint32_t e = n.Operandes[0].Valeur;
    if (e >= 1 && e <= MaxEtapes && Suites[e].Active == 1) depuis = EtatEvolution.ActiveDepuis[e];
  } else {
    depuis = MemoireDe(n).Depuis;
  }
  if (depuis < 0) return -1;
  const int64_t reste = int64_t(n.T1) - (int64_t(EtatEvolution.Tick) - depuis) * Intervalle();
  return reste > 0 ? reste : -1;
}
}  // namespace

std::vector<TFacteurLu> FacteursNorme(uint8_t t) {
  std::vector<TFacteurLu> lus;
  if (t < 1 || t > MaxTransitions) return lus;
  const auto facteurs = Facteurs(Programme.Receptivites[t]);
  const auto& valeurs = EtatEvolution.Facteurs[t];
  const TNommage nommage = [](uint8_t c) { return LibelleComposant(c); };
  for (size_t i = 0; i < facteurs.size() && i < valeurs.size(); ++i)
    lus.push_back({TexteExpression(*facteurs[i], nommage), valeurs[i] == TermeVrai,
                   valeurs[i] == TermeVrai ? -1 : Reste(*facteurs[i])});
  return lus;
}

const TNoeud* ReceptiviteNorme(uint8_t t) {
  return t >= 1 && t <= MaxTransitions ? &Programme.Receptivites[t] : nullptr;
}

const std::vector<uint8_t>& EtapesAmont(uint8_t t) {
  return t >= 1 && t <= MaxTransitions ? Programme.Amont[t] : Aucune;
}

const std::vector<uint8_t>& EtapesAval(uint8_t t) {
  return t >= 1 && t <= MaxTransitions ? Programme.Aval[t] : Aucune;
}
