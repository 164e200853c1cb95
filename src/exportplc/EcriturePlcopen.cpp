/*
 * Writes an exported chart as a PLCopen XML project whose program body is an SFC. Construire first
 * lays out the steps, transitions, bars and jumps as records linked by ids; EcrireElement and
 * BlocActions then turn them into XML. The body is written before the interface, because writing
 * its expressions fills aux_ with the timers and edges to declare, and Ecrire then puts both texts
 * in document order. The writing methods share x_, marge_ and prochain_, which hold the text, the
 * indentation and the next free id. Notes gathers remarks for the caller's summary.
 */
#include "exportplc/EcriturePlcopen.h"

#include <algorithm>
#include <ctime>
#include <map>

namespace {

// Grid rows and columns to the editor's units: a column as wide as the chart draws it, a row tall
// enough for a step's box.
constexpr int PasX = 150, PasY = 40, MargeXml = 20;
constexpr int LargeurEtape = 40, HauteurEtape = 30, LargeurTransition = 20, LargeurBarre = PasX;

// Goes through the text once, so the ampersand of an entity just written is not escaped again.
// Only ASCII characters are replaced, and UTF-8 sequences pass unchanged.
std::string Echappe(const std::string& t) {
  std::string s;
  for (char c : t) {
    switch (c) {
      case '&':
        s += "&amp;";
        break;
      case '<':
        s += "&lt;";
        break;
      case '>':
        s += "&gt;";
        break;
      case '"':
        s += "&quot;";
        break;
      default:
        s += c;
    }
  }
  return s;
}

struct TPoint {
  int X = 0, Y = 0;
};

// Rows and columns count from 1, and a 0 is taken as 1. Row 3, column 2 gives X = 20 + 150 = 170
// and Y = 20 + 2 * 40 = 100.
TPoint Case(TPosition c) {
  return {MargeXml + (std::max<int>(c.Colonne, 1) - 1) * PasX,
          MargeXml + (std::max<int>(c.Ligne, 1) - 1) * PasY};
}

// Where a link starts: an element, which of its outputs for a divergence, and the point it
// leaves from.
struct TSortie {
  uint32_t Id = 0;
  // The number of a divergence's output as text, "0" for the first; empty for other sources.
  std::string Parametre;
  TPoint Depart;
};

// One element of the SFC body, before it is written.
enum class TGenreSfc : uint8_t { Etape, Transition, DivOu, ConvOu, DivEt, ConvEt, Saut };
struct TElementSfc {
  TGenreSfc Genre = TGenreSfc::Etape;
  uint32_t Id = 0;
  TPoint Position;
  int Largeur = 0, Hauteur = 0;
  // One entry per incoming link: the XML keeps a connection on the receiving side, so an element
  // knows its sources and not its targets.
  std::vector<TSortie> Entrees;
  int Sorties = 1;  // a divergence's outputs
  // Points into the TProgrammeExport, which must outlive the element. Set for a step only, as
  // Transition is for a transition only.
  const TEtapeExport* Etape = nullptr;
  const TTransitionExport* Transition = nullptr;
  std::string Cible;  // a jump's step
};

// The point where an element's input (at its top) or output (at its bottom) lies, relative to it.
// Bars join their branches at their ends: the left branch goes on in the bar's own column.
TPoint EntreeRelative(const TElementSfc& e) {
  // A divergence is entered at its left end, the others in the middle. Convergences have several
  // inputs, which EcrireElement places itself.
  const bool barre = e.Genre == TGenreSfc::DivOu || e.Genre == TGenreSfc::DivEt;
  return {barre ? 0 : e.Largeur / 2, 0};
}
// The outputs of a divergence are spread evenly from end to end: three on a bar 300 wide leave at
// 0, 150 and 300. The test on Sorties avoids a division by zero for a single output.
TPoint SortieRelative(const TElementSfc& e, int k) {
  if (e.Genre == TGenreSfc::DivOu || e.Genre == TGenreSfc::DivEt)
    return {e.Sorties > 1 ? k * (e.Largeur / (e.Sorties - 1)) : 0, e.Hauteur};
  if (e.Genre == TGenreSfc::ConvOu || e.Genre == TGenreSfc::ConvEt) return {0, e.Hauteur};
  return {e.Largeur / 2, e.Hauteur};
}

// Serves for one document: Ecrire adds to elements_ and x_ without clearing them first, so each
// export needs a new object. The program is kept by reference and must outlive it.
class TEcrivain {
 public:
  explicit TEcrivain(const TProgrammeExport& p) : p_(p), aux_(p) {}
  std::string Ecrire(const std::string& date);
  std::vector<TNote> Notes;

 private:
  const TProgrammeExport& p_;
  TAuxiliaires aux_;
  std::string x_;
  int marge_ = 0;
  // Common to elements, action blocks, their actions and comments, so that no two share a localId.
  // Ids start at 1; 0 is what a TSortie holds before it is filled.
  uint32_t prochain_ = 1;
  std::vector<TElementSfc> elements_;

  void L(const std::string& ligne) { x_ += std::string(size_t(marge_), ' ') + ligne + "\n"; }
  // `balise` may carry attributes, while Fermer takes the bare name. Each call needs its Fermer,
  // or everything written after it is indented two blanks too far.
  void Ouvrir(const std::string& balise) {
    L("<" + balise + ">");
    marge_ += 2;
  }
  void Fermer(const std::string& nom) {
    marge_ -= 2;
    L("</" + nom + ">");
  }
  static std::string Xy(const std::string& balise, TPoint p) {
    return "<" + balise + " x=\"" + std::to_string(p.X) + "\" y=\"" + std::to_string(p.Y) + "\"/>";
  }
  static std::string Taille(int l, int h) {
    return " width=\"" + std::to_string(l) + "\" height=\"" + std::to_string(h) + "\"";
  }

  TElementSfc& Nouveau(TGenreSfc g, TPoint position, int largeur, int hauteur);
  TSortie Sortie(const TElementSfc& e, int k = 0) const;
  void Construire();

  void Interface();
  void Variable(const std::string& nom, const std::string& type, const std::string& adresse = "",
                const std::string& initiale = "", const std::string& commentaire = "");
  void Texte(const std::string& balise, const std::string& texte);
  void Entree(const TElementSfc& e);
  void SortiesDe(const TElementSfc& e, bool parametre);
  void EcrireElement(const TElementSfc& e);
  void BlocActions(const TElementSfc& e, uint32_t& id);
  void Commentaire(TPoint p, const std::string& texte);
  // Passing aux_ lets the conversion record the timers and edges a condition uses, so conditions
  // must be written before Interface runs.
  std::string Condition(const TNoeud& n) {
    return TexteExpressionExport(p_, n, TDialecte::Sfc, TPhase::Franchissement, aux_);
  }
};

// The reference points into elements_ and may dangle once another element is added: use it before
// the next call, or look the element up again.
TElementSfc& TEcrivain::Nouveau(TGenreSfc g, TPoint position, int largeur, int hauteur) {
  TElementSfc e;
  e.Genre = g;
  e.Id = prochain_++;
  e.Position = position;
  e.Largeur = largeur;
  e.Hauteur = hauteur;
  elements_.push_back(e);
  return elements_.back();
}

// Gives the leaving point in absolute coordinates. For a divergence `k` also becomes the parameter
// of the link, and SortiesDe must write the same number on the bar for the two to meet.
TSortie TEcrivain::Sortie(const TElementSfc& e, int k) const {
  const TPoint r = SortieRelative(e, k);
  const bool plusieurs = e.Genre == TGenreSfc::DivOu || e.Genre == TGenreSfc::DivEt;
  return {e.Id, plusieurs ? std::to_string(k) : "", {e.Position.X + r.X, e.Position.Y + r.Y}};
}

// The SFC's elements from the chart's structure: a selection divergence below each step that
// has more than one transition, a selection convergence above each step that more than one link
// comes down to, a simultaneous convergence above each transition that leaves more than one
// step and a simultaneous divergence below each that enters more than one, and a jump wherever
// the chart jumps or ends.
void TEcrivain::Construire() {
  // Only spares reallocations. A transition with many jumps can need more, so Construire holds no
  // element reference across a call to Nouveau.
  elements_.reserve(8 * (p_.Etapes.size() + p_.Transitions.size()) + 8);
  std::map<uint8_t, size_t> etape;
  for (const auto& e : p_.Etapes) {
    TElementSfc& x = Nouveau(TGenreSfc::Etape, Case(e.Case), LargeurEtape, HauteurEtape);
    x.Position.X += (PasX - LargeurEtape) / 4;
    x.Etape = &e;
    // An index stays valid when elements_ grows, which a pointer would not.
    etape[e.Numero] = elements_.size() - 1;
  }
  // The output each transition has to connect to for each step it leaves: the step itself, or one
  // branch of the divergence below it.
  std::map<std::pair<uint8_t, uint8_t>, TSortie> versTransition;  // (step, transition)
  for (const auto& e : p_.Etapes) {
    std::vector<const TTransitionExport*> sortantes;
    for (const auto& t : p_.Transitions)
      if (std::find(t.Graf.Amont.begin(), t.Graf.Amont.end(), e.Numero) != t.Graf.Amont.end())
        sortantes.push_back(&t);
    const TElementSfc& x = elements_[etape[e.Numero]];
    // A single transition is linked straight to the step. A step without one gets no entry and no
    // bar.
    if (sortantes.size() == 1) versTransition[{e.Numero, sortantes[0]->Graf.Numero}] = Sortie(x);
    if (sortantes.size() < 2) continue;
    TPoint sous = Case({uint8_t(e.Case.Ligne + 1), e.Case.Colonne});
    // The bar spans one column less than it has branches: three transitions give 2 * 150 = 300, so
    // each branch comes down in a column of its own.
    TElementSfc& d = Nouveau(TGenreSfc::DivOu, sous, LargeurBarre * int(sortantes.size() - 1), 1);
    // Must be set before Sortie(d, k) is called below, since the spacing of the branches is
    // computed from it.
    d.Sorties = int(sortantes.size());
    d.Entrees.push_back(Sortie(elements_[etape[e.Numero]]));
    for (size_t k = 0; k < sortantes.size(); ++k)
      versTransition[{e.Numero, sortantes[k]->Graf.Numero}] = Sortie(d, int(k));
  }
  // The links that come down to each step. They are complete only when all transitions have been
  // handled, so the convergences wait for the last loop.
  std::map<uint8_t, std::vector<TSortie>> versEtape;
  for (const auto& t : p_.Transitions) {
    TPoint ici = Case(t.Graf.Case);
    // 27 + 10 = 37: a transition 20 wide then has its centre at 47, the same as a step in that
    // column, which starts at 27 and is 40 wide.
    ici.X += (PasX - LargeurEtape) / 4 + (LargeurEtape - LargeurTransition) / 2;
    ici.Y += HauteurEtape / 2;
    std::vector<TSortie> amont;
    // A pair that is not in the map would yield an output with Id 0, so Amont may name only steps
    // present in p_.Etapes.
    for (uint8_t a : t.Graf.Amont) amont.push_back(versTransition[{a, t.Graf.Numero}]);
    if (amont.size() > 1) {
      TElementSfc& c = Nouveau(TGenreSfc::ConvEt, {Case(t.Graf.Case).X, ici.Y - PasY / 2},
                               LargeurBarre * int(amont.size() - 1), 3);
      c.Entrees = amont;
      // From here on the transition has one input, the bar, in place of the steps it leaves.
      amont = {Sortie(c)};
    }
    TElementSfc& x = Nouveau(TGenreSfc::Transition, ici, LargeurTransition, 2);
    x.Transition = &t;
    x.Entrees = amont;
    std::vector<TSortie> aval{Sortie(x)};
    // Adding the divergence below may invalidate x, so its id is kept and the element is searched
    // for again.
    const uint32_t idTransition = x.Id;
    if (t.Graf.Aval.size() > 1) {
      TElementSfc& d = Nouveau(TGenreSfc::DivEt, {Case(t.Graf.Case).X, ici.Y + PasY / 2},
                               LargeurBarre * int(t.Graf.Aval.size() - 1), 3);
      d.Sorties = int(t.Graf.Aval.size());
      d.Entrees = {
          Sortie(*std::find_if(elements_.begin(), elements_.end(),
                               [&](const TElementSfc& e) { return e.Id == idTransition; }))};
      aval.clear();
      for (size_t k = 0; k < t.Graf.Aval.size(); ++k) aval.push_back(Sortie(d, int(k)));
    }
    // aval[k] is the output for link k: the transition itself when there is one link, branch k of
    // the bar when there are more.
    for (size_t k = 0; k < t.Graf.Aval.size(); ++k) {
      const TLienAval& l = t.Graf.Aval[k];
      // An ordinary link is kept for its step. A jump ends in an element of its own, so the step
      // it goes to receives no connection from it.
      if (!l.Saut) {
        versEtape[l.Etape].push_back(aval[k]);
        continue;
      }
      // Moving left by 10, half the jump's width, puts its input right under the output it hangs
      // from.
      TElementSfc& j =
          Nouveau(TGenreSfc::Saut, {aval[k].Depart.X - 10, aval[k].Depart.Y + PasY / 2}, 20, 10);
      j.Entrees = {aval[k]};
      // A jump finds its step by name and not by id, so this text has to equal the Nom that
      // EcrireElement writes for that step.
      j.Cible = "X" + std::to_string(l.Etape);
    }
  }
  for (const auto& e : p_.Etapes) {
    std::vector<TSortie>& v = versEtape[e.Numero];
    if (v.size() > 1) {
      // The bar takes the row above the step; a step in row 1 has none, and its bar stays in row
      // 1.
      TPoint dessus = Case({uint8_t(std::max(e.Case.Ligne - 1, 1)), e.Case.Colonne});
      TElementSfc& c = Nouveau(TGenreSfc::ConvOu, dessus, LargeurBarre * int(v.size() - 1), 1);
      c.Entrees = v;
      // The bar has copied the links by now, so the list can be replaced by the bar's single
      // output.
      v = {Sortie(c)};
    }
    // A step reached by jumps alone has an empty list here, and Entree then writes an input
    // without any connection.
    elements_[etape[e.Numero]].Entrees = v;
  }
}

void TEcrivain::Texte(const std::string& balise, const std::string& texte) {
  Ouvrir(balise);
  L("<xhtml:p>" + Echappe(texte) + "</xhtml:p>");
  Fermer(balise);
}

// Puts every link in a single connection point. Each is drawn from this input back to the source's
// output in absolute coordinates, while relPosition counts from the element's corner.
void TEcrivain::Entree(const TElementSfc& e) {
  const TPoint r = EntreeRelative(e);
  Ouvrir("connectionPointIn");
  L(Xy("relPosition", r));
  for (const TSortie& s : e.Entrees) {
    const std::string parametre =
        s.Parametre.empty() ? "" : " formalParameter=\"" + s.Parametre + "\"";
    Ouvrir("connection refLocalId=\"" + std::to_string(s.Id) + "\"" + parametre);
    L(Xy("position", {e.Position.X + r.X, e.Position.Y + r.Y}));
    L(Xy("position", s.Depart));
    Fermer("connection");
  }
  Fermer("connectionPointIn");
}

// `parametre` is true for divergences, whose outputs are numbered from 0 like the links made by
// Sortie; a transition passes false and its output has no such attribute.
void TEcrivain::SortiesDe(const TElementSfc& e, bool parametre) {
  for (int k = 0; k < e.Sorties; ++k) {
    const std::string attribut =
        parametre ? " formalParameter=\"" +
                        (e.Sorties > 1 || e.Genre == TGenreSfc::DivOu || e.Genre == TGenreSfc::DivEt
                             ? std::to_string(k)
                             : std::string()) +
                        "\""
                  : "";
    Ouvrir("connectionPointOut" + attribut);
    L(Xy("relPosition", SortieRelative(e, k)));
    Fermer("connectionPointOut");
  }
}

void TEcrivain::Commentaire(TPoint p, const std::string& texte) {
  Ouvrir("comment localId=\"" + std::to_string(prochain_++) + "\"" + Taille(200, 20));
  L(Xy("position", p));
  Texte("content", texte);
  Fermer("comment");
}

// The step's actions, in one block to the right of it: continuous ones by the output they drive
// (N), stored ones by S and R on it; anything with a condition, a delay, an event or a counter as
// a body of Structured Text.
void TEcrivain::BlocActions(const TElementSfc& e, uint32_t& id) {
  // Either Reference or Corps is filled, and an empty Reference is what makes the line come out as
  // inline text below.
  struct TLigne {
    std::string Qualificatif, Reference, Corps;
  };
  std::vector<TLigne> lignes;
  std::vector<std::string> omises;
  for (const TActionExport& a : e.Etape->Actions) {
    const TActionNorme& x = a.Action;
    // A negative index means there is no such output. The empty name makes the cases below leave
    // the line out, but the action's Commentaire is still written.
    const std::string sortie = a.Point >= 0 ? p_.Points[size_t(a.Point)].Identifiant : "";
    const std::string arriere =
        a.PointAutre >= 0 ? p_.Points[size_t(a.PointAutre)].Identifiant : "";
    const std::string condition =
        x.Condition ? TexteExpressionExport(p_, *x.Condition, TDialecte::Sfc, TPhase::Sorties, aux_)
                    : "";
    // P1 runs its body once when the step becomes active, P0 once when it stops being active.
    const std::string pulsion = x.SurDesactivation ? "P0" : "P1";
    switch (x.Genre) {
      case TGenreAction::Continue:
        if (sortie.empty()) break;
        // N with a reference follows the step alone. A condition needs a body, which assigns its
        // value to the output for as long as the step is active.
        if (condition.empty())
          lignes.push_back({"N", sortie, ""});
        else
          lignes.push_back({"N", "", sortie + " := " + condition + ";"});
        break;
      case TGenreAction::Memorisee:
        if (sortie.empty()) break;
        if (condition.empty() && !x.SurDesactivation) {
          lignes.push_back({"S", sortie, ""});
          if (!arriere.empty()) lignes.push_back({"R", arriere, ""});  // one way at a time
        } else if (condition.empty())
          lignes.push_back({pulsion, "", sortie + " := TRUE;"});
        else
          lignes.push_back(
              {pulsion, "", "IF " + condition + " THEN " + sortie + " := TRUE; END_IF;"});
        break;
      case TGenreAction::Remise:
        // A reset clears the outputs of both ways; an action with only one has an empty second
        // name, which is passed over.
        for (const std::string& s : {sortie, arriere}) {
          if (s.empty()) continue;
          if (condition.empty() && !x.SurDesactivation)
            lignes.push_back({"R", s, ""});
          else if (condition.empty())
            lignes.push_back({pulsion, "", s + " := FALSE;"});
          else
            lignes.push_back(
                {pulsion, "", "IF " + condition + " THEN " + s + " := FALSE; END_IF;"});
        }
        break;
      case TGenreAction::Affectation: {
        std::string v = std::to_string(x.Valeur);
        // Source 0 assigns the plain value. Compteur 3 with Source 3, Ajout set and Valeur 1 gives
        // "C3 := C3 + 1;". The pulse qualifier makes it count once per activation, where N would
        // add on each cycle.
        if (x.Source) v = "C" + std::to_string(x.Source) + (x.Ajout ? " + " : " - ") + v;
        std::string corps = "C" + std::to_string(x.Compteur) + " := " + v + ";";
        if (!condition.empty()) corps = "IF " + condition + " THEN " + corps + " END_IF;";
        lignes.push_back({pulsion, "", corps});
        break;
      }
    }
    if (!a.Commentaire.empty()) omises.push_back(a.Commentaire);
  }
  const TPoint ici{e.Position.X + LargeurEtape + 20, e.Position.Y};
  // The comments go below the block, one row further down: after two lines of 20 the first lies at
  // 60. They come before the early return, so a step that has only remarks still shows them.
  for (size_t k = 0; k < omises.size(); ++k)
    Commentaire({ici.X, ici.Y + 20 * int(lignes.size() + 1 + k)}, omises[k]);
  if (lignes.empty()) return;
  // Ecrire passes prochain_ itself as `id`, so the comments above, this block and its actions all
  // draw from one counter. A copy of it would give the same ids twice.
  Ouvrir("actionBlock localId=\"" + std::to_string(id++) + "\"" +
         Taille(100, 20 * int(lignes.size())));
  L(Xy("position", ici));
  Ouvrir("connectionPointIn");
  L(Xy("relPosition", {0, 10}));
  // The empty parameter matches the connectionPointOutAction that EcrireElement gives the step,
  // and the second position below is that same point, the middle of the step's right side.
  Ouvrir("connection refLocalId=\"" + std::to_string(e.Id) + "\" formalParameter=\"\"");
  L(Xy("position", {ici.X, ici.Y + 10}));
  L(Xy("position", {e.Position.X + LargeurEtape, e.Position.Y + HauteurEtape / 2}));
  Fermer("connection");
  Fermer("connectionPointIn");
  for (size_t k = 0; k < lignes.size(); ++k) {
    Ouvrir("action localId=\"" + std::to_string(id++) + "\" qualifier=\"" + lignes[k].Qualificatif +
           "\"");
    L(Xy("relPosition", {0, 20 * int(k)}));
    if (!lignes[k].Reference.empty()) {
      L("<reference name=\"" + lignes[k].Reference + "\"/>");
    } else {
      Ouvrir("inline");
      Texte("ST", lignes[k].Corps);
      Fermer("inline");
    }
    Fermer("action");
  }
  Fermer("actionBlock");
}

void TEcrivain::EcrireElement(const TElementSfc& e) {
  const std::string id = "localId=\"" + std::to_string(e.Id) + "\"" + Taille(e.Largeur, e.Hauteur);
  switch (e.Genre) {
    case TGenreSfc::Etape: {
      Ouvrir("step " + id + " name=\"" + e.Etape->Nom + "\"" +
             (e.Etape->Initiale ? " initialStep=\"true\"" : ""));
      L(Xy("position", e.Position));
      Entree(e);
      Ouvrir("connectionPointOut formalParameter=\"\"");
      L(Xy("relPosition", {e.Largeur / 2, e.Hauteur}));
      Fermer("connectionPointOut");
      Ouvrir("connectionPointOutAction formalParameter=\"\"");
      L(Xy("relPosition", {e.Largeur, e.Hauteur / 2}));
      Fermer("connectionPointOutAction");
      Fermer("step");
      break;
    }
    case TGenreSfc::Transition: {
      Ouvrir("transition " + id);
      L(Xy("position", e.Position));
      Entree(e);
      SortiesDe(e, false);
      Ouvrir("condition");
      Ouvrir("inline name=\"" + e.Transition->Nom + "\"");
      // Writing the condition may add timers or edges to aux_, one reason why the body comes
      // before the interface.
      Texte("ST", Condition(e.Transition->Receptivite));
      Fermer("inline");
      Fermer("condition");
      Fermer("transition");
      break;
    }
    case TGenreSfc::DivOu:
    case TGenreSfc::DivEt: {
      const std::string nom =
          e.Genre == TGenreSfc::DivOu ? "selectionDivergence" : "simultaneousDivergence";
      Ouvrir(nom + " " + id);
      L(Xy("position", e.Position));
      Entree(e);
      SortiesDe(e, true);
      Fermer(nom);
      break;
    }
    case TGenreSfc::ConvOu:
    case TGenreSfc::ConvEt: {
      const std::string nom =
          e.Genre == TGenreSfc::ConvOu ? "selectionConvergence" : "simultaneousConvergence";
      Ouvrir(nom + " " + id);
      L(Xy("position", e.Position));
      // A convergence needs one connection point per branch, where Entree would put all links in
      // one. They are spread like a divergence's outputs: three on a width of 300 arrive at 0, 150
      // and 300.
      for (size_t k = 0; k < e.Entrees.size(); ++k) {
        const int x = e.Entrees.size() > 1 ? int(k) * (e.Largeur / int(e.Entrees.size() - 1)) : 0;
        Ouvrir("connectionPointIn");
        L(Xy("relPosition", {x, 0}));
        Ouvrir("connection refLocalId=\"" + std::to_string(e.Entrees[k].Id) + "\"" +
               (e.Entrees[k].Parametre.empty()
                    ? ""
                    : " formalParameter=\"" + e.Entrees[k].Parametre + "\""));
        L(Xy("position", {e.Position.X + x, e.Position.Y}));
        L(Xy("position", e.Entrees[k].Depart));
        Fermer("connection");
        Fermer("connectionPointIn");
      }
      Ouvrir("connectionPointOut");
      L(Xy("relPosition", SortieRelative(e, 0)));
      Fermer("connectionPointOut");
      Fermer(nom);
      break;
    }
    case TGenreSfc::Saut:
      Ouvrir("jumpStep " + id + " targetName=\"" + e.Cible + "\"");
      L(Xy("position", e.Position));
      Entree(e);
      Fermer("jumpStep");
      break;
  }
}

void TEcrivain::Variable(const std::string& nom, const std::string& type,
                         const std::string& adresse, const std::string& initiale,
                         const std::string& commentaire) {
  Ouvrir("variable name=\"" + nom + "\"" + (adresse.empty() ? "" : " address=\"" + adresse + "\""));
  // Timers and edge detectors are function blocks, referred to by name as derived types; BOOL and
  // INT are elementary types with an element of their own.
  const bool derive = type == "TON" || type == "TOF" || type == "R_TRIG" || type == "F_TRIG";
  L("<type>" + std::string(derive ? "<derived name=\"" + type + "\"/>" : "<" + type + "/>") +
    "</type>");
  if (!initiale.empty())
    L("<initialValue><simpleValue value=\"" + initiale + "\"/></initialValue>");
  if (!commentaire.empty()) Texte("documentation", commentaire);
  Fermer("variable");
}

std::string TEcrivain::Ecrire(const std::string& date) {
  Construire();
  // The body first, into its own text: the conditions name the timers and edges that the
  // interface then declares.
  marge_ = 12;
  // The action blocks and comments take the ids after the elements'.
  for (const auto& e : elements_) {
    EcrireElement(e);
    if (e.Genre == TGenreSfc::Etape) BlocActions(e, prochain_);
  }
  for (const auto& t : p_.Transitions) {
    // What is done on crossing goes out as a comment and not as code, so a note is added as well
    // to bring it into the summary.
    if (t.AuFranchissement.empty()) continue;
    std::vector<TActionNorme> actions;
    for (const auto& a : t.AuFranchissement) actions.push_back(a.Action);
    const std::string texte = TexteActionsNorme(actions);
    Commentaire(Case(t.Graf.Case), CommentaireMarque(t.Nom + ": " + texte));
    Notes.push_back({209, texte, t.Nom});
  }
  std::string corps;
  // Sets the body aside and leaves x_ empty, so that the header and the interface can be written
  // in front of it.
  std::swap(corps, x_);

  marge_ = 0;
  L("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  Ouvrir(
      "project xmlns=\"http://www.plcopen.org/xml/tc6_0201\" "
      "xmlns:xhtml=\"http://www.w3.org/1999/xhtml\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
  L("<fileHeader companyName=\"grafsim\" productName=\"grafsim\" productVersion=\"1.0\" "
    "creationDateTime=\"" +
    date + "\" contentDescription=\"" + Echappe(p_.Source) + "\"/>");
  Ouvrir("contentHeader name=\"" + p_.Nom + "\" modificationDateTime=\"" + date + "\"");
  Ouvrir("coordinateInfo");
  // The format wants a scaling for all three graphical languages, though the body uses SFC alone.
  for (const char* langage : {"fbd", "ld", "sfc"}) {
    Ouvrir(langage);
    L("<scaling x=\"1\" y=\"1\"/>");
    Fermer(langage);
  }
  Fermer("coordinateInfo");
  Fermer("contentHeader");
  Ouvrir("types");
  L("<dataTypes/>");
  Ouvrir("pous");
  Ouvrir("pou name=\"" + p_.Nom + "\" pouType=\"program\"");
  Interface();
  Ouvrir("body");
  Ouvrir("SFC");
  // The body was indented by 12 in advance, which is the depth reached here: project, types, pous,
  // pou, body and SFC, two blanks each. A change in this nesting must change that margin too.
  x_ += corps;
  Fermer("SFC");
  Fermer("body");
  Fermer("pou");
  Fermer("pous");
  Fermer("types");
  Ouvrir("instances");
  Ouvrir("configurations");
  // Copied after Interface, which may still draw a name from aux_.Noms, so these names are chosen
  // with that one already taken.
  TNoms noms = aux_.Noms;
  Ouvrir("configuration name=\"" + noms.Nouveau("Config") + "\"");
  Ouvrir("resource name=\"" + noms.Nouveau("Ressource") + "\"");
  // An interval of 0 or less becomes 1 before the cast, which would turn a negative value into a
  // huge duration.
  Ouvrir("task name=\"" + noms.Nouveau("Tache") + "\" interval=\"" +
         LitteralDuree(uint32_t(std::max(p_.Intervalle, 1))) + "\" priority=\"1\"");
  L("<pouInstance name=\"" + noms.Nouveau("Instance") + "\" typeName=\"" + p_.Nom + "\"/>");
  Fermer("task");
  Fermer("resource");
  Fermer("configuration");
  Fermer("configurations");
  Fermer("instances");
  Fermer("project");
  return x_;
}

// The circuit's points as located variables, in a block of their own; then the counters and the
// timers and edges the conditions read.
void TEcrivain::Interface() {
  Ouvrir("interface");
  Ouvrir("localVars");
  for (const auto& x : p_.Points) Variable(x.Identifiant, "BOOL", x.Adresse, "", x.Nom);
  Fermer("localVars");
  // Tested first so that no empty block of variables is written.
  if (!p_.Compteurs.empty() || !aux_.Liste.empty()) {
    Ouvrir("localVars");
    for (uint8_t c : p_.Compteurs) Variable("C" + std::to_string(c), "INT", "", "0");
    for (const auto& a : aux_.Liste) {
      if (a.Genre == TGenreAuxiliaire::Front) {
        // The direction of an edge lies in the type alone; the call written further down has the
        // same form for both.
        Variable(a.Nom, a.Descendant ? "F_TRIG" : "R_TRIG");
      } else if (a.Genre != TGenreAuxiliaire::Activation &&
                 a.Genre != TGenreAuxiliaire::EntreeDuCycle) {
        Variable(a.Nom, "TON");
        // A second delay needs a block of its own, with its own name: the TON delays the rise and
        // the TOF the fall.
        if (a.AvecT2) Variable(a.NomFin, "TOF");
      }
    }
    Fermer("localVars");
  }
  Fermer("interface");
  // With no timer or edge there is nothing to call, so neither the actions element nor its note is
  // written.
  if (aux_.Liste.empty()) return;
  // The timers and edges are called once per cycle by an action of their own; the SFC has no
  // element that runs every cycle, so the controller's project calls it (the ST program does).
  const std::string cycle = aux_.Noms.Nouveau("Cycle");
  // Ecrire calls this method after its loop over the transitions, so this note comes after theirs.
  Notes.push_back({209, cycle, ""});
  Ouvrir("actions");
  Ouvrir("action name=\"" + cycle + "\"");
  Ouvrir("body");
  std::string st;
  for (const auto& a : aux_.Liste) {
    if (a.Genre == TGenreAuxiliaire::Front)
      st += a.Nom + "(CLK := " + a.Entree + ");\n";
    else {
      st += a.Nom + "(IN := " + a.Entree + ", PT := " + LitteralDuree(a.T1) + ");\n";
      // The TOF reads the TON's output, so it is called after it to see the value of the same
      // cycle. With T1 of 3 s and T2 of 5 s, its output rises 3 s after the input does and falls 5
      // s after the input drops.
      if (a.AvecT2)
        st += a.NomFin + "(IN := " + a.Nom + ".Q, PT := " + LitteralDuree(a.T2) + ");\n";
    }
  }
  Texte("ST", st);
  Fermer("body");
  Fermer("action");
  Fermer("actions");
}

}  // namespace

std::string EcriturePlcopen(const TProgrammeExport& p, const std::string& date,
                            std::vector<TNote>* notes) {
  TEcrivain e(p);
  std::string xml = e.Ecrire(date);
  // Ecrire is what fills Notes, so they are copied after it. They are added behind what the
  // caller's list already holds.
  if (notes) notes->insert(notes->end(), e.Notes.begin(), e.Notes.end());
  return xml;
}

// Gives local time with no zone offset, in the form the XML date attributes take. The text has 19
// characters for a four-digit year, which fits the buffer with its terminator.
std::string DateIsoMaintenant() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char texte[32];
  std::strftime(texte, sizeof texte, "%Y-%m-%dT%H:%M:%S", &local);
  return texte;
}
