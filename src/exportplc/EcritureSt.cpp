/*
 * Builds the text of one Structured Text program from an exported chart. Corps goes first: it
 * gathers the statements of each section in a list of its own, then joins the lists in the order a
 * cycle has to run them, from timers and edges through transition flags, step changes and stored
 * actions to outputs and edge memories. One TEcriture is shared throughout and collects the names
 * and auxiliaries the body turns out to need. EcritureSt therefore writes the declarations after
 * Corps has returned, although they stand above the body in the text.
 */
#include "exportplc/EcritureSt.h"

#include <algorithm>
#include <map>

namespace {

using TLignes = std::vector<std::string>;

std::string Joindre(const std::vector<std::string>& v, const std::string& sep) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? sep : "") + v[i];
  return s;
}

// Everything the body needs to know beyond the program: the stored drives' flags, by point.
struct TEcriture {
  // Held by reference, so the program must outlive this object.
  const TProgrammeExport& p;
  TAuxiliaires aux;
  // Filled by Corps before it writes any action. Its keys are never negative, so looking up a
  // point of -1 finds nothing.
  std::map<int, std::string> Memoires;  // point -> its stored drive
  std::string Premier;                  // the first cycle's flag, when edges need it

  // A chart with no transitions gets no pass counter even when stability is asked for: the loop's
  // UNTIL needs at least one transition flag to test.
  explicit TEcriture(const TProgrammeExport& programme) : p(programme), aux(programme) {
    if (p.Stabilite && !p.Transitions.empty()) aux.Passe = aux.Noms.Nouveau("Passe");
  }

  std::string Expression(const TNoeud& n, TPhase phase) {
    return TexteExpressionExport(p, n, TDialecte::St, phase, aux);
  }
};

// The flags of the transitions entering (or leaving) step e.
std::vector<std::string> Voisines(const TProgrammeExport& p, uint8_t e, bool entrant) {
  std::vector<std::string> v;
  for (const auto& t : p.Transitions) {
    bool lie = false;
    if (entrant)
      for (const auto& l : t.Graf.Aval) lie = lie || l.Etape == e;
    else
      lie = std::find(t.Graf.Amont.begin(), t.Graf.Amont.end(), e) != t.Graf.Amont.end();
    // Added once per transition, in chart order, even if the step appears twice among its links.
    if (lie) v.push_back(t.Nom);
  }
  return v;
}

// The list must not be empty, or the result would be "()"; callers test that first. Two or more
// flags are bracketed so that the text can follow AND or NOT.
std::string Ou(const std::vector<std::string>& v) {
  return v.size() == 1 ? v[0] : "(" + Joindre(v, " OR ") + ")";
}

// The statements of one stored action, counter assignment or reset, at its event.
void Instruction(TEcriture& w, const TActionExport& a, TLignes& l, const std::string& marge) {
  const TActionNorme& x = a.Action;
  std::vector<std::string> v;
  switch (x.Genre) {
    case TGenreAction::Affectation: {
      // Counters do not go below 0.
      std::string valeur = std::to_string(x.Valeur);
      // A source of 0 means a plain constant. With counter 1, source 3, value 2 and no addition,
      // the statement is "C1 := MAX(0, C3 - 2);".
      const std::string source = "C" + std::to_string(x.Source);
      if (x.Source)
        valeur = x.Ajout ? source + " + " + valeur : "MAX(0, " + source + " - " + valeur + ")";
      v.push_back("C" + std::to_string(x.Compteur) + " := " + valeur + ";");
      break;
    }
    case TGenreAction::Memorisee:
      if (a.Point >= 0) v.push_back(w.Memoires[a.Point] + " := TRUE;");
      // Driving one point clears the opposite one, but only if that one has a stored drive;
      // otherwise there is no flag to clear.
      if (w.Memoires.count(a.PointAutre)) v.push_back(w.Memoires[a.PointAutre] + " := FALSE;");
      break;
    case TGenreAction::Remise:
      for (int k : {a.Point, a.PointAutre})
        if (w.Memoires.count(k)) v.push_back(w.Memoires[k] + " := FALSE;");
      break;
    case TGenreAction::Continue:
      break;
  }
  if (!a.Commentaire.empty()) v.push_back(a.Commentaire);
  // An action that yields neither statement nor comment must not leave an empty IF behind.
  if (v.empty()) return;
  if (x.Condition) {
    l.push_back(marge + "IF " + w.Expression(*x.Condition, TPhase::Sorties) + " THEN");
    for (const auto& s : v) l.push_back(marge + "  " + s);
    l.push_back(marge + "END_IF;");
  } else {
    for (const auto& s : v) l.push_back(marge + s);
  }
}

// Writes nothing when there are no statements, so callers can pass an empty list without testing
// it.
void Bloc(TLignes& l, const std::string& condition, const TLignes& dedans) {
  if (dedans.empty()) return;
  l.push_back("IF " + condition + " THEN");
  for (const auto& s : dedans) l.push_back(s);
  l.push_back("END_IF;");
}

// The timers and edges of one phase, brought up to date.
void Auxiliaires(TEcriture& w, TPhase phase, TLignes& l) {
  TLignes fronts;
  for (const TAuxiliaire& a : w.aux.Liste) {
    if (a.Phase != phase) continue;
    switch (a.Genre) {
      case TGenreAuxiliaire::TempsEtape:
        // Here the timer serves to measure: its elapsed time stops growing at PT, so 24 hours is
        // the longest time it can show.
        l.push_back(a.Nom + "(IN := " + a.Entree + ", PT := T#24h);");
        break;
      case TGenreAuxiliaire::Retard:
        l.push_back(a.Nom + "(IN := " + a.Entree + ", PT := " + LitteralDuree(a.T1) + ");");
        // The off-delay is fed by the on-delay's output, so it must be called after it. With T1 =
        // 2 s and T2 = 3 s, the result rises 2 s after the input does and falls 3 s after the
        // input falls.
        if (a.AvecT2)
          l.push_back(a.NomFin + "(IN := " + a.Nom + ".Q, PT := " + LitteralDuree(a.T2) + ");");
        break;
      case TGenreAuxiliaire::Front:
        l.push_back(a.Nom + " := " + a.Entree + ";");
        // On the first cycle the memory is made equal to the current value, so an input already on
        // at start-up does not count as a rising edge.
        fronts.push_back("  " + a.Nom + "_M := " + a.Nom + ";");
        break;
      case TGenreAuxiliaire::Activation:
      case TGenreAuxiliaire::EntreeDuCycle:
        break;
    }
  }
  if (!fronts.empty()) {
    // Both phases share one first-cycle flag, named by whichever needs it first.
    if (w.Premier.empty()) w.Premier = w.aux.Noms.Nouveau("Premier");
    Bloc(l, w.Premier, fronts);
  }
}

void Commentaire(TLignes& l, const std::string& texte) {
  l.push_back("");
  l.push_back("(* " + texte + " *)");
}

TLignes Corps(TEcriture& w) {
  const TProgrammeExport& p = w.p;
  TLignes transitions, situation, evenements, sorties;

  for (const auto& t : p.Transitions) {
    std::vector<std::string> termes;
    for (uint8_t e : t.Graf.Amont) termes.push_back("X" + std::to_string(e));
    std::string r = w.Expression(t.Receptivite, TPhase::Franchissement);
    // AND binds tighter than OR: without the brackets, "X1 AND a OR b" would clear on b alone.
    if (t.Receptivite.Genre == TGenreNoeud::Ou) r = "(" + r + ")";
    // A receptivity that is constantly true adds nothing after the step flags: steps 1 and 2 give
    // "X1 AND X2". It is kept when there is no step above, since the assignment needs a right-hand
    // side.
    const bool vraie = t.Receptivite.Genre == TGenreNoeud::Constante && t.Receptivite.Valeur == 1;
    if (!vraie || termes.empty()) termes.push_back(r);
    transitions.push_back(t.Nom + " := " + Joindre(termes, " AND ") + ";");
  }
  // All the deactivations are written before any activation. Merged into one loop, a later
  // transition could switch off a step that an earlier one had just entered.
  for (const auto& t : p.Transitions) {
    TLignes v;
    for (uint8_t e : t.Graf.Amont) v.push_back("  X" + std::to_string(e) + " := FALSE;");
    Bloc(situation, t.Nom, v);
  }
  for (const auto& t : p.Transitions) {
    TLignes v;
    for (const auto& l : t.Graf.Aval) v.push_back("  X" + std::to_string(l.Etape) + " := TRUE;");
    Bloc(situation, t.Nom, v);
  }

  // The stored drives, named before any statement uses them.
  for (const auto& e : p.Etapes)
    for (const auto& a : e.Actions)
      if (a.Action.Genre == TGenreAction::Memorisee && a.Point >= 0 && !w.Memoires.count(a.Point))
        w.Memoires[a.Point] =
            w.aux.Noms.Nouveau("M_" + p.Points[size_t(a.Point)].Identifiant.substr(2));
  for (const auto& t : p.Transitions) {
    TLignes v;
    for (const auto& a : t.AuFranchissement) Instruction(w, a, v, "  ");
    Bloc(evenements, t.Nom, v);
  }
  // Deactivation comes first, so if one step's exit clears a flag that another step's entry sets
  // in the same evolution, the flag ends up set.
  for (bool desactivation : {true, false})
    for (const auto& e : p.Etapes) {
      TLignes v;
      for (const auto& a : e.Actions)
        if (a.Action.Genre != TGenreAction::Continue && a.Action.SurDesactivation == desactivation)
          Instruction(w, a, v, "  ");
      // With T1 leaving the step and T2 and T3 entering it, the deactivation test reads "T1 AND
      // NOT (T2 OR T3)".
      const auto entrees = Voisines(p, e.Numero, true), sortantes = Voisines(p, e.Numero, false);
      // A step is left when a transition below it clears and none above it does; it becomes
      // active when one above it clears and it was not active (a step left and entered in one
      // cycle stays active, and neither happens to it).
      if (v.empty() || (desactivation ? sortantes : entrees).empty()) continue;
      Bloc(evenements,
           desactivation ? Ou(sortantes) + (entrees.empty() ? "" : " AND NOT " + Ou(entrees))
                         : DrapeauActivation(p, e.Numero, w.aux),
           v);
    }

  // The continuous actions left out, where the outputs would have taken them.
  for (const auto& e : p.Etapes)
    for (const auto& a : e.Actions)
      if (a.Action.Genre == TGenreAction::Continue && !a.Commentaire.empty())
        sorties.push_back(a.Commentaire);

  // Every output: the steps whose continuous actions drive it (under their conditions), or its
  // stored drive.
  for (size_t k = 0; k < p.Points.size(); ++k) {
    const TPointES& x = p.Points[k];
    if (x.Sens != TSensES::Sortie) continue;
    std::vector<std::string> termes;
    for (const auto& e : p.Etapes)
      for (const auto& a : e.Actions)
        if (a.Point == int(k) && a.Action.Genre == TGenreAction::Continue) {
          std::string t = "X" + std::to_string(e.Numero);
          if (a.Action.Condition) {
            std::string c = w.Expression(*a.Action.Condition, TPhase::Sorties);
            if (a.Action.Condition->Genre == TGenreNoeud::Ou) c = "(" + c + ")";
            t = "(" + t + " AND " + c + ")";
          }
          // Two identical actions on one step give a single term.
          if (std::find(termes.begin(), termes.end(), t) == termes.end()) termes.push_back(t);
        }
    if (w.Memoires.count(int(k))) termes.push_back(w.Memoires[int(k)]);
    // An output that nothing drives is still written, as FALSE. One driven by step 2, by step 5
    // under condition c and by a stored drive M gets "X2 OR (X5 AND c) OR M".
    sorties.push_back(x.Identifiant +
                      " := " + (termes.empty() ? "FALSE" : Joindre(termes, " OR ")) + ";");
  }

  TLignes l;
  TLignes avant;
  // Reads the auxiliaries' list, so it has to come after the expressions are built, or anything
  // they add to the list would be missed. These statements stay outside the REPEAT loop and run
  // once a cycle.
  Auxiliaires(w, TPhase::Franchissement, avant);
  if (!avant.empty()) {
    Commentaire(l, "Times and edges the receptivities read");
    l.insert(l.end(), avant.begin(), avant.end());
  }
  // Without the stability search, one evolution; with it, the evolution again until nothing
  // clears, at most 100 times more.
  TLignes evolution;
  Commentaire(evolution,
              "Transitions enabled by the situation the last evolution left, all cleared at once");
  evolution.insert(evolution.end(), transitions.begin(), transitions.end());
  TLignes activations, entrees;
  for (const auto& a : w.aux.Liste) {
    if (a.Genre == TGenreAuxiliaire::Activation)
      activations.push_back(a.Nom + " := " + a.Entree + ";");
    // This flag accumulates over the passes: a step entered in the first pass is still marked
    // after the third. Hence the reset, placed once before REPEAT and not inside it.
    if (a.Genre == TGenreAuxiliaire::EntreeDuCycle) {
      activations.push_back(a.Nom + " := " + a.Nom + " OR " + a.Entree + ";");
      entrees.push_back(a.Nom + " := FALSE;");
    }
  }
  // These go between the transition flags and the step changes: they need the new flags but must
  // still see which steps were active before.
  if (!activations.empty()) {
    Commentaire(evolution, "The steps that become active in this evolution");
    evolution.insert(evolution.end(), activations.begin(), activations.end());
  }
  Commentaire(
      evolution,
      "The steps they leave, then the steps they enter: a step left and entered stays active");
  evolution.insert(evolution.end(), situation.begin(), situation.end());
  if (!evenements.empty()) {
    Commentaire(evolution,
                "Actions on clearing, then stored actions on deactivation, then on activation");
    evolution.insert(evolution.end(), evenements.begin(), evenements.end());
  }
  if (w.aux.Passe.empty()) {
    l.insert(l.end(), evolution.begin(), evolution.end());
  } else {
    std::vector<std::string> franchies;
    for (const auto& t : p.Transitions) franchies.push_back(t.Nom);
    Commentaire(l,
                "The stability search: the evolution again, with no edges, until nothing clears");
    l.insert(l.end(), entrees.begin(), entrees.end());
    l.push_back(w.aux.Passe + " := 0;");
    l.push_back("REPEAT");
    for (const auto& x : evolution) l.push_back(x.empty() ? x : "  " + x);
    l.push_back("  " + w.aux.Passe + " := " + w.aux.Passe + " + 1;");
    // The counter is raised before the test, so a chart that never settles stops when it reaches
    // 101: the first evolution and 100 more.
    l.push_back("UNTIL NOT (" + Joindre(franchies, " OR ") + ") OR " + w.aux.Passe + " > 100");
    l.push_back("END_REPEAT;");
  }
  // The stored actions above read these as the last cycle left them, as the engine does: it
  // brings them up to date with the outputs.
  TLignes apres;
  Auxiliaires(w, TPhase::Sorties, apres);
  if (!apres.empty()) {
    Commentaire(l, "Times and edges the continuous actions read");
    l.insert(l.end(), apres.begin(), apres.end());
  }
  Commentaire(l, "Outputs");
  l.insert(l.end(), sorties.begin(), sorties.end());
  // The memories are updated last, so an edge stays visible to everything that reads it during the
  // cycle.
  TLignes fin;
  for (const auto& a : w.aux.Liste)
    if (a.Genre == TGenreAuxiliaire::Front) fin.push_back(a.Nom + "_M := " + a.Nom + ";");
  // Cleared only here, because both groups of edges test it earlier in the cycle.
  if (!w.Premier.empty()) fin.push_back(w.Premier + " := FALSE;");
  if (!fin.empty()) {
    Commentaire(l, "This cycle's values, for the edges of the next");
    l.insert(l.end(), fin.begin(), fin.end());
  }
  return l;
}

std::string Declaration(const std::string& nom, const std::string& type,
                        const std::string& suite = "") {
  return "  " + nom + " : " + type + suite + ";";
}

}  // namespace

std::string EcritureSt(const TProgrammeExport& p) {
  TEcriture w(p);
  // Must run before the declarations are written: it fills the stored drives, the first-cycle flag
  // and the auxiliaries they list.
  const TLignes corps = Corps(w);

  TLignes l;
  // A negative interval is raised to 0 before the cast, which would otherwise turn -1 into
  // 4294967295.
  l.push_back("(* " + p.Source + ": the chart as a program. One cycle is one tick of the chart (" +
              LitteralDuree(uint32_t(std::max(p.Intervalle, 0))) + "). *)");
  l.push_back("PROGRAM " + p.Nom);
  l.push_back("VAR");
  l.push_back("  (* The circuit's inputs and outputs *)");
  for (const auto& x : p.Points)
    l.push_back("  " + x.Identifiant + " AT " + x.Adresse + " : BOOL; (* " + x.Nom + " *)");
  l.push_back("END_VAR");
  l.push_back("VAR");
  // The body refers to a step as X and its number, so the name declared here must be that same
  // text.
  for (const auto& e : p.Etapes)
    l.push_back(Declaration(e.Nom, "BOOL", e.Initiale ? " := TRUE" : ""));
  for (const auto& t : p.Transitions) l.push_back(Declaration(t.Nom, "BOOL"));
  for (uint8_t c : p.Compteurs) l.push_back(Declaration("C" + std::to_string(c), "INT"));
  for (const auto& [k, nom] : w.Memoires) l.push_back(Declaration(nom, "BOOL"));
  for (const auto& a : w.aux.Liste) {
    if (a.Genre == TGenreAuxiliaire::Front) {
      l.push_back(Declaration(a.Nom, "BOOL"));
      l.push_back(Declaration(a.Nom + "_M", "BOOL"));
    } else if (a.Genre == TGenreAuxiliaire::Activation ||
               a.Genre == TGenreAuxiliaire::EntreeDuCycle) {
      l.push_back(Declaration(a.Nom, "BOOL"));
    } else {
      // Step times and delays are both on-delay timers; a delay with a second time also needs its
      // off-delay block.
      l.push_back(Declaration(a.Nom, "TON"));
      if (a.AvecT2) l.push_back(Declaration(a.NomFin, "TOF"));
    }
  }
  // Starts TRUE, so that the first cycle can recognise itself.
  if (!w.Premier.empty()) l.push_back(Declaration(w.Premier, "BOOL", " := TRUE"));
  if (!w.aux.Passe.empty()) l.push_back(Declaration(w.aux.Passe, "INT"));
  l.push_back("END_VAR");
  l.insert(l.end(), corps.begin(), corps.end());
  l.push_back("END_PROGRAM");
  std::string s;
  for (const auto& x : l) s += x + "\n";
  return s;
}
