#include "exportplc/Programme.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <set>

#include "circuit/Composant.h"
#include "execution/EvolutionNorme.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Norme.h"
#include "platform/FichierType.h"
#include "textes/Langue.h"

namespace {

// The texts of the summary and of the names (message numbers).
enum : uint16_t {
  MessageAvant = 195,
  MessageArriere = 196,
  MessageRentre = 197,
  MessageSorti = 198,
  MessageRienANoter = 200,
  MessageActionSurEntree = 201,
  MessageValeurInterne = 202,
  MessageToujoursFaux = 203,
  MessageSansComposant = 204,
  MessageUnSens = 205,
  MessageOuEnsemble = 206,
  MessageDeuxEtapes = 207,
  MessageTempoPartage = 208,
};

const TComposant* LeComposant(uint8_t n) {
  if (n < 1 || n > NbComposants || size_t(n) >= Composants.size()) return nullptr;
  return &Composants[n];
}

bool DeuxOrdres(const TComposant& c) {
  return c.Genre == ElementPerso || ((c.Genre == Verin || c.Genre == Presse) && c.DoubleEffet);
}

bool EstEntree(uint8_t genre) {
  return genre == BoutonPoussoir || genre == Interrupteur || genre == Capteur || genre == Piece;
}

// ---- the circuit's points ----------------------------------------------------------------

std::string Suffixe(TRoleES r) {
  const uint16_t m = r == TRoleES::Avant     ? MessageAvant
                     : r == TRoleES::Arriere ? MessageArriere
                     : r == TRoleES::Rentre  ? MessageRentre
                     : r == TRoleES::Sorti   ? MessageSorti
                                             : 0;
  return m == 0 ? std::string() : "_" + Messages[m];
}

// What a component of each kind gives the controller, in the order of the map.
std::vector<std::pair<TSensES, TRoleES>> PointsDe(const TComposant& c) {
  using S = TSensES;
  using R = TRoleES;
  switch (c.Genre) {
    case Verin:
    case Presse:
      if (c.DoubleEffet)
        return {{S::Sortie, R::Avant},
                {S::Sortie, R::Arriere},
                {S::Entree, R::Rentre},
                {S::Entree, R::Sorti}};
      return {{S::Sortie, R::Avant}, {S::Entree, R::Rentre}, {S::Entree, R::Sorti}};
    case ElementPerso:
      return {{S::Sortie, R::Avant}, {S::Sortie, R::Arriere}};
    case Moteur:
    case Lampe:
    case Tapis:
      return {{S::Sortie, R::Etat}};
    case Temporisateur:
      return {{S::Sortie, R::Etat}, {S::Entree, R::Etat}};
    case BoutonPoussoir:
    case Interrupteur:
    case Capteur:
    case Piece:
      return {{S::Entree, R::Etat}};
    default:
      return {};
  }
}

std::string Adresse(TSensES s, int rang) {
  return std::string(s == TSensES::Entree ? "%IX" : "%QX") + std::to_string(rang / 8) + "." +
         std::to_string(rang % 8);
}

// Whether the map's address serves that point.
bool MemeSignal(const TAdresse& a, TSensES sens, TRoleES role) {
  if (sens == TSensES::Sortie) {
    if (a.Zone != TZone::Bobine) return false;
    if (role == TRoleES::Avant) return a.Signal == TSignal::Avance;
    if (role == TRoleES::Arriere) return a.Signal == TSignal::Recul;
    return a.Signal == TSignal::Marche || a.Signal == TSignal::Allumee ||
           a.Signal == TSignal::Depart;
  }
  if (a.Zone != TZone::EntreeTor) return false;
  if (role == TRoleES::Rentre) return a.Signal == TSignal::Rentre;
  if (role == TRoleES::Sorti) return a.Signal == TSignal::Sorti;
  return a.Signal == TSignal::Fini || a.Signal == TSignal::EtatPiece ||
         a.Signal == TSignal::Appuye || a.Signal == TSignal::Ferme || a.Signal == TSignal::Detecte;
}

void PoserPoints(TProgrammeExport& p) {
  int entrees = 0, sorties = 0;
  for (int32_t i = 1; i <= NbComposants && i <= 255; ++i) {
    const TComposant* c = LeComposant(uint8_t(i));
    if (!c) continue;
    const std::vector<TAdresse> carte = AdressesComposant(uint8_t(i));
    for (auto [sens, role] : PointsDe(*c)) {
      TPointES x;
      x.Composant = uint8_t(i);
      x.Sens = sens;
      x.Role = role;
      x.Nom = LibelleComposant(uint8_t(i));
      x.Identifiant = p.Noms.Nouveau(std::string(sens == TSensES::Entree ? "I_" : "Q_") + x.Nom +
                                     Suffixe(role));
      x.Adresse = Adresse(sens, sens == TSensES::Entree ? entrees++ : sorties++);
      for (const TAdresse& a : carte)
        if (MemeSignal(a, sens, role)) x.Modbus = a;
      p.Points.push_back(x);
    }
  }
}

int Point(const TProgrammeExport& p, uint8_t composant, TSensES sens, TRoleES role) {
  for (size_t k = 0; k < p.Points.size(); ++k) {
    const TPointES& x = p.Points[k];
    if (x.Composant == composant && x.Sens == sens && x.Role == role) return int(k);
  }
  return -1;
}

// ---- the chart's receptivities and actions in its language -------------------------------

TNoeud Feuille(TGenreNoeud g, uint32_t v) {
  TNoeud n;
  n.Genre = g;
  n.Valeur = v;
  return n;
}

// The receptivity as the program writes it: an empty term read as true changes nothing in a
// product (a step-duration term alone is followed by one), and a group of one is its operand.
TNoeud Simplifie(TNoeud n) {
  for (auto& o : n.Operandes) o = Simplifie(std::move(o));
  if (n.Genre == TGenreNoeud::Et && n.Operandes.size() > 1) {
    std::erase_if(n.Operandes, [](const TNoeud& o) {
      return o.Genre == TGenreNoeud::Constante && o.Valeur == 1;
    });
    if (n.Operandes.empty()) return Feuille(TGenreNoeud::Constante, 1);
  }
  if ((n.Genre == TGenreNoeud::Et || n.Genre == TGenreNoeud::Ou) && n.Operandes.size() == 1)
    return n.Operandes[0];
  return n;
}

// ---- the summary -------------------------------------------------------------------------

// Adds a note once; the note, for the comment at its place.
TNote Noter(TProgrammeExport& p, uint16_t message, const std::string& argument,
            const std::string& lieu) {
  TNote n{message, argument, lieu};
  for (const TNote& x : p.Notes)
    if (x.Message == n.Message && x.Argument == n.Argument && x.Lieu == n.Lieu) return n;
  p.Notes.push_back(n);
  return n;
}

void NoterTermes(TProgrammeExport& p, const TNoeud& n, const std::string& lieu) {
  for (const TNoeud& o : n.Operandes) NoterTermes(p, o, lieu);
  if (n.Genre != TGenreNoeud::Composant) return;
  const TComposant* c = n.Valeur <= 255 ? LeComposant(uint8_t(n.Valeur)) : nullptr;
  if (!c) {
    Noter(p, MessageSansComposant, "#" + std::to_string(n.Valeur), lieu);
  } else if (c->Genre == Verin || c->Genre == Presse || c->Genre == Moteur) {
    Noter(p, MessageValeurInterne, LibelleComposant(uint8_t(n.Valeur)), lieu);
  } else if (c->Genre == Tapis || c->Genre == ElementPerso) {
    Noter(p, MessageToujoursFaux, LibelleComposant(uint8_t(n.Valeur)), lieu);
  }
}

TActionExport Traduire(TProgrammeExport& p, const TActionNorme& a, const std::string& lieu) {
  TActionExport x;
  x.Action = a;
  if (a.Genre == TGenreAction::Affectation) return x;
  const TComposant* c = LeComposant(a.Composant);
  const std::string nom = c ? LibelleComposant(a.Composant) : "#" + std::to_string(a.Composant);
  // What is left out is said where it would have been, as in the summary.
  const auto omise = [&](uint16_t message) {
    x.Commentaire = CommentaireMarque(Noter(p, message, nom, lieu).Texte());
  };
  if (!c) {
    omise(MessageSansComposant);
  } else if (EstEntree(c->Genre)) {
    omise(MessageActionSurEntree);
  } else if (a.Genre == TGenreAction::Remise) {
    const bool ordres = c->Genre == Verin || c->Genre == Presse || c->Genre == ElementPerso;
    x.Point = Point(p, a.Composant, TSensES::Sortie, ordres ? TRoleES::Avant : TRoleES::Etat);
    if (DeuxOrdres(*c)) x.PointAutre = Point(p, a.Composant, TSensES::Sortie, TRoleES::Arriere);
  } else {
    const bool ordres = c->Genre == Verin || c->Genre == Presse || c->Genre == ElementPerso;
    if (!a.Avant && !DeuxOrdres(*c)) {
      omise(MessageUnSens);
    } else {
      const TRoleES role = !ordres ? TRoleES::Etat : a.Avant ? TRoleES::Avant : TRoleES::Arriere;
      x.Point = Point(p, a.Composant, TSensES::Sortie, role);
      if (DeuxOrdres(*c))
        x.PointAutre =
            Point(p, a.Composant, TSensES::Sortie, a.Avant ? TRoleES::Arriere : TRoleES::Avant);
    }
  }
  if (a.Condition) NoterTermes(p, *a.Condition, lieu);
  return x;
}

// ---- which steps can be active together ----------------------------------------------------

using TSituation = std::bitset<MaxEtapes + 1>;

// Every situation the structure allows from the initial one, whatever the receptivities: each
// enabled transition clearing alone, and all of them together. Bounded: past the bound the
// situations found so far stand for all (the notes they give are then a lower bound).
std::vector<TSituation> Situations(const TProgrammeExport& p) {
  TSituation depart;
  for (const auto& e : p.Etapes)
    if (e.Initiale) depart.set(e.Numero);
  std::vector<TSituation> vues{depart}, a_voir{depart};
  std::set<std::string> connues{depart.to_string()};
  const auto franchir = [&](const TSituation& s, const std::vector<const TTransitionGraf*>& ts) {
    TSituation n = s;
    for (auto* t : ts)
      for (uint8_t e : t->Amont) n.reset(e);
    for (auto* t : ts)
      for (const auto& l : t->Aval) n.set(l.Etape);
    return n;
  };
  while (!a_voir.empty() && vues.size() < 4000) {
    const TSituation s = a_voir.back();
    a_voir.pop_back();
    std::vector<const TTransitionGraf*> validees;
    for (const auto& t : p.Transitions)
      if (std::all_of(t.Graf.Amont.begin(), t.Graf.Amont.end(), [&](uint8_t e) { return s[e]; }))
        validees.push_back(&t.Graf);
    std::vector<TSituation> suivantes;
    for (auto* t : validees) suivantes.push_back(franchir(s, {t}));
    if (validees.size() > 1) suivantes.push_back(franchir(s, validees));
    for (const auto& n : suivantes)
      if (connues.insert(n.to_string()).second) {
        vues.push_back(n);
        a_voir.push_back(n);
      }
  }
  return vues;
}

// Two receptivities that cannot hold together, as far as a glance tells: a component read direct
// at the top of one and negated at the top of the other (each a term or a product of terms).
// Anything else is taken as able to hold together.
bool Exclusives(const TNoeud& a, const TNoeud& b) {
  const auto litteraux = [](const TNoeud& n) {
    std::vector<std::pair<uint32_t, bool>> v;  // (component, negated)
    const auto lire = [&v](const TNoeud& x) {
      if (x.Genre == TGenreNoeud::Composant) v.push_back({x.Valeur, false});
      if (x.Genre == TGenreNoeud::Non && x.Operandes[0].Genre == TGenreNoeud::Composant)
        v.push_back({x.Operandes[0].Valeur, true});
    };
    if (n.Genre == TGenreNoeud::Et)
      for (const auto& o : n.Operandes) lire(o);
    else
      lire(n);
    return v;
  };
  for (auto [c, non] : litteraux(a))
    for (auto [d, non2] : litteraux(b))
      if (c == d && non != non2) return true;
  return false;
}

std::string NomPoint(const TProgrammeExport& p, int k) {
  return k < 0 ? std::string() : p.Points[size_t(k)].Nom;
}

// The places where the designed engine, which the chart was written for, gives another run
// than the export, which follows the standard tick.
void NoterDifferences(TProgrammeExport& p) {
  const auto situations = Situations(p);
  // An OR divergence whose two receptivities can hold together: the designed engine takes only
  // the left branch, the standard both.
  for (const auto& e : p.Etapes) {
    std::vector<const TTransitionExport*> sorties;
    for (const auto& t : p.Transitions)
      if (std::find(t.Graf.Amont.begin(), t.Graf.Amont.end(), e.Numero) != t.Graf.Amont.end())
        sorties.push_back(&t);
    bool ensemble = false;
    for (size_t i = 0; i < sorties.size(); ++i)
      for (size_t j = i + 1; j < sorties.size(); ++j)
        if (!Exclusives(sorties[i]->Receptivite, sorties[j]->Receptivite)) ensemble = true;
    if (ensemble) Noter(p, MessageOuEnsemble, e.Nom, "");
  }
  // A component driven by two steps that can be active together: the designed engine releases
  // it for a tick when the lower-numbered step leaves; the standard keeps it driven.
  std::vector<std::vector<uint8_t>> pilotes(p.Points.size());
  for (const auto& e : p.Etapes)
    for (const auto& a : e.Actions)
      if (a.Point >= 0 && a.Action.Genre == TGenreAction::Continue)
        pilotes[size_t(a.Point)].push_back(e.Numero);
  for (size_t k = 0; k < pilotes.size(); ++k) {
    const auto& v = pilotes[k];
    bool ensemble = false;
    for (size_t i = 0; i < v.size() && !ensemble; ++i)
      for (size_t j = i + 1; j < v.size() && !ensemble; ++j)
        for (const auto& s : situations)
          if (v[i] != v[j] && s[v[i]] && s[v[j]]) ensemble = true;
    if (ensemble) Noter(p, MessageDeuxEtapes, NomPoint(p, int(k)), "");
  }
  // What the designed engine reads after another step's handling changed it in the same tick:
  // a timer tested twice (it counts down at every test, the standard once per tick: twice by one
  // receptivity, or by two whose steps can be active together), and a step's time read below
  // another step handled after it (its time grew, or went back to 0, earlier in the tick).
  const auto ensemble = [&situations](const std::vector<uint8_t>& a,
                                      const std::vector<uint8_t>& b) {
    for (const auto& s : situations)
      if (std::all_of(a.begin(), a.end(), [&s](uint8_t e) { return s[e]; }) &&
          std::all_of(b.begin(), b.end(), [&s](uint8_t e) { return s[e]; }))
        return true;
    return false;
  };
  for (const auto& t : p.Transitions) {
    const auto durees = [&](const TNoeud& n, const auto& soi) -> void {
      for (const auto& o : n.Operandes) soi(o, soi);
      if (n.Genre != TGenreNoeud::Duree || n.Operandes.empty() ||
          n.Operandes[0].Genre != TGenreNoeud::Etape || n.Operandes[0].Valeur > MaxEtapes)
        return;
      const uint8_t s = uint8_t(n.Operandes[0].Valeur);
      const auto& amont = t.Graf.Amont;
      const bool apres = std::any_of(amont.begin(), amont.end(), [s](uint8_t u) { return u > s; });
      if (apres && amont != std::vector<uint8_t>{s} && ensemble(amont, {s}))
        Noter(p, MessageTempoPartage, TexteExpression(n), t.Nom);
    };
    durees(t.Receptivite, durees);
  }
  const auto compter = [](const TNoeud& n, uint8_t c, const auto& soi) -> int {
    int k = n.Genre == TGenreNoeud::Composant && n.Valeur == c ? 1 : 0;
    for (const auto& o : n.Operandes) k += soi(o, c, soi);
    return k;
  };
  for (int c = 1; c <= NbComposants && c <= 255; ++c) {
    const TComposant* x = LeComposant(uint8_t(c));
    if (!x || x->Genre != Temporisateur) continue;
    bool deux = false;
    std::vector<const TTransitionExport*> lues;
    for (const auto& t : p.Transitions)
      if (const int k = compter(t.Receptivite, uint8_t(c), compter); k > 0) {
        deux = deux || k > 1;
        lues.push_back(&t);
      }
    for (size_t i = 0; i < lues.size() && !deux; ++i)
      for (size_t j = i + 1; j < lues.size() && !deux; ++j)
        deux = ensemble(lues[i]->Graf.Amont, lues[j]->Graf.Amont);
    if (deux) Noter(p, MessageTempoPartage, LibelleComposant(uint8_t(c)), "");
  }
}

// ---- expressions ---------------------------------------------------------------------------

struct TContexte {
  const TProgrammeExport& p;
  TDialecte d;
  TPhase phase;
  TAuxiliaires& aux;
};

std::string Ecrire(const TContexte& c, const TNoeud& n);

bool Compose(const TNoeud& n) {
  return n.Genre == TGenreNoeud::Et || n.Genre == TGenreNoeud::Ou;
}

std::string Entre(const TContexte& c, const TNoeud& n) {
  return Compose(n) ? "(" + Ecrire(c, n) + ")" : Ecrire(c, n);
}

std::string NomEtape(const TContexte& c, uint32_t e) {
  return "X" + std::to_string(e) + (c.d == TDialecte::Sfc ? ".X" : "");
}

std::string Terme(const TContexte& c, uint32_t composant) {
  const TComposant* x = composant <= 255 ? LeComposant(uint8_t(composant)) : nullptr;
  if (x) {
    const int k = x->Genre == Lampe
                      ? Point(c.p, uint8_t(composant), TSensES::Sortie, TRoleES::Etat)
                      : Point(c.p, uint8_t(composant), TSensES::Entree, TRoleES::Etat);
    if (k >= 0) return c.p.Points[size_t(k)].Identifiant;
  }
  const std::string nom =
      x ? LibelleComposant(uint8_t(composant)) : "#" + std::to_string(composant);
  return "FALSE " + CommentaireMarque(nom);
}

TAuxiliaire& Auxiliaire(const TContexte& c, TAuxiliaire a, const std::string& prefixe) {
  for (auto& x : c.aux.Liste)
    if (x.Genre == a.Genre && x.Phase == a.Phase && x.Entree == a.Entree && x.T1 == a.T1 &&
        x.T2 == a.T2 && x.AvecT2 == a.AvecT2 && x.Descendant == a.Descendant && x.Etape == a.Etape)
      return x;
  int rang = 1;
  for (const auto& x : c.aux.Liste)
    if (x.Genre == a.Genre) ++rang;
  a.Nom = c.aux.Noms.Nouveau(
      prefixe + std::to_string(a.Genre == TGenreAuxiliaire::TempsEtape ? a.Etape : rang));
  if (a.AvecT2) a.NomFin = c.aux.Noms.Nouveau(a.Nom + "_F");
  if (a.Genre == TGenreAuxiliaire::Front && c.d == TDialecte::St) c.aux.Noms.Nouveau(a.Nom + "_M");
  c.aux.Liste.push_back(a);
  return c.aux.Liste.back();
}

// The clearing flags of the transitions that enter step e.
std::vector<std::string> Entrees(const TProgrammeExport& p, uint32_t e) {
  std::vector<std::string> v;
  for (const auto& t : p.Transitions)
    for (const auto& l : t.Graf.Aval)
      if (l.Etape == e) v.push_back(t.Nom);
  return v;
}

std::string Joindre(const std::vector<std::string>& v, const std::string& sep) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? sep : "") + v[i];
  return s;
}

// d/Xs: the step is active and has been for d. The step's timer is brought up to date at the
// start of each cycle from the situation the last one left; a step seen active there became
// active one tick earlier, so its time is the timer's plus one tick.
std::string DureeEtape(const TContexte& c, uint32_t e, uint32_t d) {
  const std::string x = NomEtape(c, e);
  if (c.d == TDialecte::Sfc)
    return "(" + x + " AND " + "X" + std::to_string(e) + ".T >= " + LitteralDuree(d) + ")";
  const uint32_t tick = uint32_t(std::max<int32_t>(c.p.Intervalle, 0));
  if (d == 0) return x;
  // Entered in this cycle, its time is still 0. Seen by the transitions without the stability
  // search, it was active at the end of the last cycle already.
  const std::string neuve = c.p.Stabilite ? DrapeauEntreeDuCycle(c.p, uint8_t(e), c.aux)
                            : c.phase == TPhase::Sorties ? DrapeauActivation(c.p, uint8_t(e), c.aux)
                                                         : "";
  const std::string pasNeuve = neuve.empty() ? "" : " AND NOT " + neuve;
  if (d <= tick) return neuve.empty() ? x : "(" + x + pasNeuve + ")";
  TAuxiliaire a;
  a.Genre = TGenreAuxiliaire::TempsEtape;
  a.Phase = TPhase::Franchissement;
  a.Etape = uint8_t(e);
  a.Entree = "X" + std::to_string(e);
  const TAuxiliaire& t = Auxiliaire(c, a, "TX");
  // An active step seen at the start of the cycle had become active a tick before, at least.
  return "(" + x + (c.p.Stabilite ? pasNeuve : "") + " AND " + t.Nom +
         ".ET >= " + LitteralDuree(d - tick) + ")";
}

std::string Ecrire(const TContexte& c, const TNoeud& n) {
  switch (n.Genre) {
    case TGenreNoeud::Constante:
      return n.Valeur ? "TRUE" : "FALSE";
    case TGenreNoeud::Composant:
      return Terme(c, n.Valeur);
    case TGenreNoeud::Etape:
      return NomEtape(c, n.Valeur);
    case TGenreNoeud::Compteur:
      return "(C" + std::to_string(n.Valeur) + " " + TexteComparaison(n.Comparaison) + " " +
             std::to_string(n.Seuil) + ")";
    case TGenreNoeud::Non:
      return "NOT " + Entre(c, n.Operandes[0]);
    case TGenreNoeud::Et:
    case TGenreNoeud::Ou: {
      std::vector<std::string> v;
      for (const auto& o : n.Operandes)
        v.push_back(n.Genre == TGenreNoeud::Et ? Entre(c, o) : Ecrire(c, o));
      return Joindre(v, n.Genre == TGenreNoeud::Et ? " AND " : " OR ");
    }
    case TGenreNoeud::Montant:
    case TGenreNoeud::Descendant: {
      TAuxiliaire a;
      a.Genre = TGenreAuxiliaire::Front;
      a.Phase = c.phase;
      a.Descendant = n.Genre == TGenreNoeud::Descendant;
      a.Entree = Ecrire(c, n.Operandes[0]);
      const TAuxiliaire& f = Auxiliaire(c, a, c.d == TDialecte::Sfc ? "FR" : "F");
      if (c.d == TDialecte::Sfc) return f.Nom + ".Q";
      // The repeated evolutions of the stability search see no edge.
      const std::string premiere = !c.aux.Passe.empty() && c.phase == TPhase::Franchissement
                                       ? " AND " + c.aux.Passe + " = 0"
                                       : "";
      return a.Descendant ? "(NOT " + f.Nom + " AND " + f.Nom + "_M" + premiere + ")"
                          : "(" + f.Nom + " AND NOT " + f.Nom + "_M" + premiere + ")";
    }
    case TGenreNoeud::Duree: {
      const TNoeud& o = n.Operandes[0];
      if (o.Genre == TGenreNoeud::Etape && !n.AvecT2) return DureeEtape(c, o.Valeur, n.T1);
      TAuxiliaire a;
      a.Genre = TGenreAuxiliaire::Retard;
      a.Phase = c.phase;
      a.T1 = n.T1;
      a.T2 = n.T2;
      a.AvecT2 = n.AvecT2;
      a.Entree = Ecrire(c, o);
      const TAuxiliaire& r = Auxiliaire(c, a, "D");
      return (r.AvecT2 ? r.NomFin : r.Nom) + ".Q";
    }
  }
  return "FALSE";
}

}  // namespace

std::string DrapeauActivation(const TProgrammeExport& p, uint8_t e, TAuxiliaires& aux) {
  for (const auto& a : aux.Liste)
    if (a.Genre == TGenreAuxiliaire::Activation && a.Etape == e) return a.Nom;
  TAuxiliaire a;
  a.Genre = TGenreAuxiliaire::Activation;
  a.Etape = e;
  const auto entrees = Entrees(p, e);
  a.Entree = entrees.empty()
                 ? "FALSE"
                 : (entrees.size() == 1 ? entrees[0] : "(" + Joindre(entrees, " OR ") + ")") +
                       " AND NOT X" + std::to_string(e);
  a.Nom = aux.Noms.Nouveau("A_X" + std::to_string(e));
  aux.Liste.push_back(a);
  return a.Nom;
}

std::string DrapeauEntreeDuCycle(const TProgrammeExport& p, uint8_t e, TAuxiliaires& aux) {
  for (const auto& a : aux.Liste)
    if (a.Genre == TGenreAuxiliaire::EntreeDuCycle && a.Etape == e) return a.Nom;
  TAuxiliaire a;
  a.Genre = TGenreAuxiliaire::EntreeDuCycle;
  a.Etape = e;
  a.Entree = DrapeauActivation(p, e, aux);
  a.Nom = aux.Noms.Nouveau("E_X" + std::to_string(e));
  aux.Liste.push_back(a);
  return a.Nom;
}

std::string TexteExpressionExport(const TProgrammeExport& p, const TNoeud& n, TDialecte d,
                                  TPhase phase, TAuxiliaires& aux) {
  return Ecrire(TContexte{p, d, phase, aux}, n);
}

std::string LitteralDuree(uint32_t ms) {
  if (ms == 0) return "T#0ms";
  std::string s = "T#";
  const uint32_t h = ms / 3600000, m = ms / 60000 % 60, sec = ms / 1000 % 60, r = ms % 1000;
  if (h) s += std::to_string(h) + "h";
  if (m) s += std::to_string(m) + "m";
  if (sec) s += std::to_string(sec) + "s";
  if (r) s += std::to_string(r) + "ms";
  return s;
}

std::string CommentaireMarque(const std::string& texte) {
  std::string t;
  for (size_t i = 0; i < texte.size(); ++i) {
    // A name may hold anything; it must not end the comment early.
    if ((texte[i] == '*' && i + 1 < texte.size() && texte[i + 1] == ')') ||
        (texte[i] == '(' && i + 1 < texte.size() && texte[i + 1] == '*')) {
      t += texte[i];
      t += ' ';
      continue;
    }
    t += texte[i];
  }
  return std::string(MarqueSansEquivalent) + t + " *)";
}

std::string TNote::Texte() const {
  const std::string m = Message < Messages.size() ? Formater(Messages[Message], Argument) : "";
  return Lieu.empty() ? m : Lieu + ": " + m;
}

std::string TexteResume(const TProgrammeExport& p, const std::vector<TNote>& autres) {
  if (p.Notes.empty() && autres.empty()) return Messages[MessageRienANoter] + "\n";
  std::string s;
  for (const TNote& n : p.Notes) s += n.Texte() + "\n";
  for (const TNote& n : autres) s += n.Texte() + "\n";
  return s;
}

TProgrammeExport ConstruireProgramme(const std::string& fichier) {
  TProgrammeExport p;
  p.Intervalle = Timer1Graf.Interval;
  p.Source = fichier.empty() ? Messages[43] : NomSansDossier(fichier);
  const TStructureGraf s = StructureGraf(EtapesInitiales(GrafNorme));
  p.NbLignes = s.NbLignes;
  p.Stabilite = GrafNorme.Stabilite;
  // Steps and transitions keep the numbers the chart shows; they are named first.
  for (const auto& e : s.Etapes) {
    TEtapeExport x;
    x.Numero = e.Numero;
    x.Initiale = e.Initiale;
    x.Case = e.Case;
    x.Nom = p.Noms.Nouveau("X" + std::to_string(e.Numero));
    p.Etapes.push_back(x);
  }
  for (const auto& t : s.Transitions) {
    TTransitionExport x;
    x.Graf = t;
    x.Nom = p.Noms.Nouveau("T" + std::to_string(t.Numero));
    const auto& ecrite = GrafNorme.Receptivites[t.Numero];
    x.Receptivite =
        Simplifie(ecrite ? *ecrite : ReceptiviteDesTermes(Transitions[t.Numero], p.Intervalle));
    p.Transitions.push_back(x);
  }
  for (int k = 1; k <= 8; ++k) p.Noms.Nouveau("C" + std::to_string(k));
  PoserPoints(p);
  std::string base = p.Source;
  if (const size_t point = base.rfind('.'); point != std::string::npos && point > 0)
    base.erase(point);
  p.Nom = p.Noms.Nouveau(base, "P");

  for (auto& e : p.Etapes)
    for (const auto& a : GrafNorme.Actions[e.Numero] ? *GrafNorme.Actions[e.Numero]
                                                     : ActionsDuRecord(Etapes[e.Numero]))
      e.Actions.push_back(Traduire(p, a, e.Nom));
  for (auto& t : p.Transitions)
    for (const auto& a : GrafNorme.Franchissements[t.Graf.Numero])
      t.AuFranchissement.push_back(Traduire(p, a, t.Nom));
  for (auto& t : p.Transitions) NoterTermes(p, t.Receptivite, t.Nom);
  std::set<uint8_t> compteurs;
  const auto compteursDe = [&compteurs](const TNoeud& n, const auto& soi) -> void {
    if (n.Genre == TGenreNoeud::Compteur) compteurs.insert(uint8_t(n.Valeur));
    for (const auto& o : n.Operandes) soi(o, soi);
  };
  const auto compteursAction = [&](const TActionExport& a) {
    if (a.Action.Genre == TGenreAction::Affectation) {
      compteurs.insert(a.Action.Compteur);
      if (a.Action.Source) compteurs.insert(a.Action.Source);
    }
    if (a.Action.Condition) compteursDe(*a.Action.Condition, compteursDe);
  };
  for (const auto& t : p.Transitions) {
    compteursDe(t.Receptivite, compteursDe);
    for (const auto& a : t.AuFranchissement) compteursAction(a);
  }
  for (const auto& e : p.Etapes)
    for (const auto& a : e.Actions) compteursAction(a);
  p.Compteurs.assign(compteurs.begin(), compteurs.end());
  // A chart run by the designed engine runs otherwise than the program, which follows the
  // standard (the runner's --engine chooses the engine over the chart's own mode).
  if (ModeMarche() == TModeEvolution::Concu) NoterDifferences(p);
  return p;
}
