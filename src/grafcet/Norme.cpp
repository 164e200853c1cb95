/*
 * Converts a chart's extra data (TGrafNorme) to lines of text and back, and translates between it
 * and the fixed ten-slot records. LireBloc cuts the text into lines and hands them in order to a
 * LectureBloc, which fills a local TGrafNorme that reaches the caller only if no line is refused;
 * TexteBloc writes such lines. TermesProches and ActionsProches reduce expressions and actions to
 * record slots, while ReceptiviteDesTermes and ActionsDuRecord go the other way. UsageNorme uses
 * that second pair to tell whether a written text says more than the global Transitions and Etapes
 * already do.
 */
#include "grafcet/Norme.h"

#include <algorithm>

#include "textes/Langue.h"

namespace {

using std::to_string;

constexpr size_t LongueurMaxLigne = 4096;

// Whether a line is UTF-8 text without control characters (a tab aside).
bool TexteValide(std::string_view s) {
  // Each pass consumes one whole character, either an ASCII byte or a lead byte with its n
  // continuation bytes, so i rests on the start of a character at every test.
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
      ++i;
      continue;
    }
    size_t n = 0;
    // Bytes 80 to BF only continue a character, and C0, C1 and F5 upwards never occur in UTF-8, so
    // as lead bytes they all fall through to the refusal.
    if (c >= 0xC2 && c <= 0xDF)
      n = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      n = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      n = 3;
    else
      return false;
    // i + n is the index of the last continuation byte. A character cut short by the end of the
    // line is refused here, before the loop below could read past it.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

// Narrows the view without copying, so the result lives only as long as the text it was taken
// from.
std::string_view SansBlancs(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The first word of a line and what follows it.
std::string_view PremierMot(std::string_view ligne, std::string_view& reste) {
  ligne = SansBlancs(ligne);
  size_t fin = 0;
  while (fin < ligne.size() && ligne[fin] != ' ' && ligne[fin] != '\t') ++fin;
  // The rest is trimmed at both ends, so a caller can loop until it is empty without stumbling
  // over trailing blanks.
  reste = SansBlancs(ligne.substr(fin));
  return ligne.substr(0, fin);
}

// A decimal number of at most three digits, as the block writes table numbers.
std::optional<int> Nombre(std::string_view s) {
  // Three digits cap the value at 999, so the sum below cannot overflow. Leading zeros are
  // accepted ("007" gives 7), and the range is left to the callers.
  if (s.empty() || s.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string RaisonLangage(const TErreurLangage& e) {
  return Formater(Messages[140], to_string(e.Colonne)) + Messages[MessageRaison(e.Raison)];
}

// Steps named by X N must be steps of the chart.
std::optional<uint32_t> EtapeHors(const TNoeud& n, int nbEtapes) {
  // The node itself is tested before its operands, which are taken from left to right, so the
  // first step found depth first is the one reported.
  if (n.Genre == TGenreNoeud::Etape && n.Valeur > uint32_t(nbEtapes)) return n.Valeur;
  for (const auto& o : n.Operandes)
    if (auto e = EtapeHors(o, nbEtapes)) return e;
  return std::nullopt;
}

std::optional<uint32_t> EtapeHors(const std::vector<TActionNorme>& actions, int nbEtapes) {
  for (const auto& a : actions)
    if (a.Condition)
      if (auto e = EtapeHors(*a.Condition, nbEtapes)) return e;
  return std::nullopt;
}

// Reads the block one line per call of Ligne, with numbers rising from 1. It writes straight into
// g_, so after a refusal g_ may be half filled and has to be dropped, as LireBloc does. Both g and
// refus are held by reference and must outlive the reader.
class LectureBloc {
 public:
  LectureBloc(int nbEtapes, int nbTransitions, TGrafNorme& g, TRefusBloc& refus)
      : nbEtapes_(nbEtapes), nbTransitions_(nbTransitions), g_(g), refus_(refus) {}

  bool Ligne(int numero, std::string_view ligne) {
    numero_ = numero;
    // Checked before the keyword is looked at, so a line kept in LignesInconnues is also limited
    // in length and free of control characters other than tabs.
    if (ligne.size() > LongueurMaxLigne || !TexteValide(ligne)) return Refuser(Messages[146]);
    if (numero == 1) {
      if (SansBlancs(ligne) != "GRAFCET 2")
        return Refuser(Formater(Messages[143], std::string(SansBlancs(ligne))));
      return true;
    }
    std::string_view reste;
    const std::string_view mot = PremierMot(ligne, reste);
    // Blank lines are accepted anywhere after the first line.
    if (mot.empty()) return true;
    if (mot == "engine") return Moteur(reste);
    if (mot == "stability") return Stabilite(reste);
    if (mot == "initial") return Initiales(reste);
    if (mot == "transition" || mot == "step" || mot == "clear") return Numerotee(mot, reste);
    // An unknown keyword is no error: the line is kept whole, leading blanks included, and
    // TexteBloc writes it out again.
    g_.LignesInconnues.emplace_back(ligne);
    return true;
  }

 private:
  // Returns false in every case, so a caller can record the reason and leave in one statement.
  bool Refuser(const std::string& raison) {
    refus_.Ligne = numero_;
    refus_.Raison = raison;
    return false;
  }
  // The key is the keyword, plus the number on numbered lines: "step 2" and "step 3" can both
  // appear, but a second "step 2" is refused.
  bool UneFois(const std::string& cle) {
    if (std::find(vus_.begin(), vus_.end(), cle) != vus_.end())
      return Refuser(Formater(Messages[145], cle));
    vus_.push_back(cle);
    return true;
  }

  bool Moteur(std::string_view valeur) {
    if (!UneFois("engine")) return false;
    if (valeur == "standard")
      g_.Mode = TModeEvolution::Norme;
    else if (valeur == "designed")
      g_.Mode = TModeEvolution::Concu;
    else
      return Refuser(Formater(Messages[143], std::string(valeur)));
    return true;
  }

  bool Stabilite(std::string_view valeur) {
    if (!UneFois("stability")) return false;
    if (valeur != "on" && valeur != "off")
      return Refuser(Formater(Messages[143], std::string(valeur)));
    g_.Stabilite = valeur == "on";
    return true;
  }

  bool Initiales(std::string_view reste) {
    if (!UneFois("initial")) return false;
    std::vector<uint8_t> etapes;
    while (!reste.empty()) {
      std::string_view suite;
      const std::string_view mot = PremierMot(reste, suite);
      const auto n = Nombre(mot);
      if (!n) return Refuser(Formater(Messages[143], std::string(mot)));
      // The test is made on the int, before the narrowing to uint8_t: 300 is compared as 300, not
      // as the 44 it would wrap to.
      if (*n < 1 || *n > nbEtapes_) return Refuser(Formater(Messages[144], "X" + to_string(*n)));
      if (std::find(etapes.begin(), etapes.end(), uint8_t(*n)) != etapes.end())
        return Refuser(Formater(Messages[145], "X" + to_string(*n)));
      etapes.push_back(uint8_t(*n));
      reste = suite;
    }
    // The word "initial" with no number is refused, because an empty list already means that
    // nothing was written and stands for step 1.
    if (etapes.empty()) return Refuser(Formater(Messages[143], ""));
    // Sorting makes the order in the text irrelevant, so "initial 5 1" and "initial 1 5" give
    // equal lists.
    std::sort(etapes.begin(), etapes.end());
    g_.Initiales = etapes;
    return true;
  }

  // transition T: EXPR | step S: ACTIONS | clear T: ACTIONS
  bool Numerotee(std::string_view mot, std::string_view reste) {
    // Only the first colon ends the number. Later ones belong to the text, as in "clear 4: P
    // C1:=C1+1".
    const size_t deuxPoints = reste.find(':');
    const auto n = deuxPoints == std::string_view::npos
                       ? std::nullopt
                       : Nombre(SansBlancs(reste.substr(0, deuxPoints)));
    if (!n) return Refuser(Messages[147]);
    const bool etape = mot == "step";
    const int max = etape ? nbEtapes_ : nbTransitions_;
    // Built from the parsed number rather than the characters read, so "step 03" and "step 3" give
    // UneFois the same key.
    const std::string nom = std::string(mot) + " " + to_string(*n);
    if (*n < 1 || *n > max) return Refuser(Formater(Messages[144], nom));
    if (!UneFois(nom)) return false;
    const std::string_view texte = reste.substr(deuxPoints + 1);
    TErreurLangage e;
    if (mot == "transition") {
      TNoeud r;
      if (!LireReceptivite(texte, r, e)) return Refuser(RaisonLangage(e));
      if (auto x = EtapeHors(r, nbEtapes_))
        return Refuser(Formater(Messages[144], "X" + to_string(*x)));
      g_.Receptivites[size_t(*n)] = std::move(r);
      return true;
    }
    std::vector<TActionNorme> actions;
    if (!LireActions(texte, actions, e, {}, !etape)) return Refuser(RaisonLangage(e));
    if (auto x = EtapeHors(actions, nbEtapes_))
      return Refuser(Formater(Messages[144], "X" + to_string(*x)));
    if (etape)
      g_.Actions[size_t(*n)] = std::move(actions);
    else
      g_.Franchissements[size_t(*n)] = std::move(actions);
    return true;
  }

  int nbEtapes_, nbTransitions_;
  TGrafNorme& g_;
  TRefusBloc& refus_;
  int numero_ = 0;
  std::vector<std::string> vus_;
};

std::optional<std::string> ComposantHors(const std::vector<uint8_t>& utilises, int nbComposants,
                                         const std::string& ou) {
  for (uint8_t c : utilises)
    if (c > nbComposants)
      return ou + ": component " + to_string(c) + " of a circuit of " + to_string(nbComposants);
  return std::nullopt;
}

std::vector<uint8_t> Utilises(const std::vector<TActionNorme>& actions) {
  std::vector<uint8_t> c;
  for (const auto& a : actions) ComposantsUtilises(a, c);
  return c;
}

// A leaf of the expression as one of the record's terms, when it can be one.
std::optional<TTerme> Terme(const TNoeud& f, int32_t intervalle, int nbComposants) {
  // The second value is the term's Mode: 1 for the component itself, 2 for its negation, 3 for a
  // delay on a step. In Mode 3 the last byte, otherwise the link to the next term, holds the delay
  // in ticks.
  if (f.Genre == TGenreNoeud::Composant) return TTerme{uint8_t(f.Valeur), 1, 0};
  if (f.Genre == TGenreNoeud::Non && f.Operandes.size() == 1 &&
      f.Operandes[0].Genre == TGenreNoeud::Composant)
    return TTerme{uint8_t(f.Operandes[0].Valeur), 2, 0};
  if (f.Genre == TGenreNoeud::Duree && !f.AvecT2 && f.Operandes.size() == 1 &&
      f.Operandes[0].Genre == TGenreNoeud::Etape && intervalle > 0 && f.T1 % intervalle == 0) {
    // With an interval of 100, a T1 of 3000 gives 30 ticks and fits. A T1 of 250 is not a whole
    // number of ticks, and 25600 gives 256, more than a byte holds, so neither becomes a term.
    const uint32_t ticks = f.T1 / uint32_t(intervalle);
    const uint32_t etape = f.Operandes[0].Valeur;
    if (ticks >= 1 && ticks <= 255 && int(etape) <= nbComposants)
      return TTerme{uint8_t(etape), 3, uint8_t(ticks)};
  }
  return std::nullopt;
}

TNoeud Feuille(TGenreNoeud genre, uint32_t valeur) {
  TNoeud n;
  n.Genre = genre;
  n.Valeur = valeur;
  return n;
}

TNoeud Groupe(TGenreNoeud genre, std::vector<TNoeud> operandes) {
  // In a product the record's true terms (an empty one) say nothing: x * 1 is x.
  if (genre == TGenreNoeud::Et && operandes.size() > 1) {
    const auto vrai = [](const TNoeud& n) {
      return n.Genre == TGenreNoeud::Constante && n.Valeur == 1;
    };
    std::erase_if(operandes, vrai);
    // A product made only of true terms is true; without this line the result would be a node with
    // no operands.
    if (operandes.empty()) return Feuille(TGenreNoeud::Constante, 1);
  }
  // A lone operand stands for itself, so a one-term record gives the bare term and not an Et or Ou
  // wrapped around it.
  if (operandes.size() == 1) return std::move(operandes[0]);
  TNoeud n;
  n.Genre = genre;
  n.Operandes = std::move(operandes);
  return n;
}

}  // namespace

bool BlocNecessaire(const TGrafNorme& g) {
  if (g.Mode == TModeEvolution::Norme || g.Stabilite || !g.Initiales.empty() ||
      !g.LignesInconnues.empty())
    return true;
  for (const auto& r : g.Receptivites)
    if (r) return true;
  // An Actions entry counts as soon as it is set, even with an empty list, since a step written as
  // doing nothing differs from one not written. Franchissements has no such distinction and counts
  // only when filled.
  for (const auto& a : g.Actions)
    if (a) return true;
  for (const auto& f : g.Franchissements)
    if (!f.empty()) return true;
  return false;
}

std::string TexteBloc(const TGrafNorme& g) {
  std::string t = "GRAFCET 2\n";
  t += g.Mode == TModeEvolution::Norme ? "engine standard\n" : "engine designed\n";
  t += g.Stabilite ? "stability on\n" : "stability off\n";
  if (!g.Initiales.empty()) {
    t += "initial";
    for (uint8_t e : g.Initiales) t += " " + to_string(e);
    t += "\n";
  }
  // Entry 0 of these tables is not written, as steps and transitions are numbered from 1.
  for (size_t i = 1; i < g.Receptivites.size(); ++i)
    if (g.Receptivites[i])
      t += "transition " + to_string(i) + ": " + TexteExpression(*g.Receptivites[i]) + "\n";
  for (size_t i = 1; i < g.Actions.size(); ++i)
    if (g.Actions[i]) {
      // A step set to an empty list still gets its line, "step 3:" with nothing after the colon,
      // so that it is not confused with a step that has no written text.
      const std::string a = TexteActionsNorme(*g.Actions[i]);
      t += "step " + to_string(i) + ":" + (a.empty() ? "" : " " + a) + "\n";
    }
  for (size_t i = 1; i < g.Franchissements.size(); ++i)
    if (!g.Franchissements[i].empty())
      t += "clear " + to_string(i) + ": " + TexteActionsNorme(g.Franchissements[i]) + "\n";
  for (const auto& l : g.LignesInconnues) t += l + "\n";
  return t;
}

bool LireBloc(std::string_view texte, int nbEtapes, int nbTransitions, TGrafNorme& sortie,
              TRefusBloc& refus) {
  TGrafNorme g;
  LectureBloc lecture(nbEtapes, nbTransitions, g, refus);
  int numero = 0;
  while (!texte.empty()) {
    const size_t fin = texte.find('\n');
    std::string_view ligne = texte.substr(0, fin);
    // A final '\n' leaves the text empty and ends the loop, so it does not count as one more blank
    // line.
    texte = fin == std::string_view::npos ? std::string_view{} : texte.substr(fin + 1);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (!lecture.Ligne(++numero, ligne)) return false;
  }
  // An empty text never enters the loop, so an empty first line is submitted to obtain the refusal
  // and its reason.
  if (numero == 0 && !lecture.Ligne(1, "")) return false;
  sortie = std::move(g);
  return true;
}

std::optional<std::string> RefusComposantsNorme(const TGrafNorme& g, int nbComposants) {
  for (size_t t = 1; t < g.Receptivites.size(); ++t)
    if (g.Receptivites[t]) {
      std::vector<uint8_t> c;
      ComposantsUtilises(*g.Receptivites[t], c);
      if (auto r = ComposantHors(c, nbComposants, "transition " + to_string(t))) return r;
    }
  for (size_t s = 1; s < g.Actions.size(); ++s)
    if (g.Actions[s])
      if (auto r = ComposantHors(Utilises(*g.Actions[s]), nbComposants, "step " + to_string(s)))
        return r;
  for (size_t t = 1; t < g.Franchissements.size(); ++t)
    if (auto r =
            ComposantHors(Utilises(g.Franchissements[t]), nbComposants, "clear " + to_string(t)))
      return r;
  return std::nullopt;
}

std::vector<uint8_t> EtapesInitiales(const TGrafNorme& g) {
  return g.Initiales.empty() ? std::vector<uint8_t>{1} : g.Initiales;
}

// Goes through EtapesInitiales, so step 1 counts as initial when no list is written.
bool EstInitiale(const TGrafNorme& g, uint8_t etape) {
  const auto i = EtapesInitiales(g);
  return std::find(i.begin(), i.end(), etape) != i.end();
}

// Fills slots 1 to 10, each term's Lien telling how the next one joins: 1 for OR, 2 for AND. For
// #1 * /#2 + #3 the slots are {1, 1, 2}, {2, 2, 1} and {3, 1, 0}.
TReceptivite TermesProches(const TNoeud& n, int32_t intervalle, int nbComposants) {
  TReceptivite r{};
  // An expression that is not an OR is treated as a single group, and below a group that is not an
  // AND as a single factor, so the same two loops serve every shape.
  const std::vector<TNoeud> seul{n};
  const auto& groupes = n.Genre == TGenreNoeud::Ou ? n.Operandes : seul;
  size_t k = 0;
  for (const auto& groupe : groupes) {
    const std::vector<TNoeud> un{groupe};
    const auto& facteurs = groupe.Genre == TGenreNoeud::Et ? groupe.Operandes : un;
    bool premier = true;
    for (const auto& f : facteurs) {
      const auto t = Terme(f, intervalle, nbComposants);
      // A skipped factor leaves premier untouched, so the next factor kept in the group still
      // receives the OR link. Terms after the tenth are dropped.
      if (!t || k >= 10) continue;
      // The connector to this term sits in the term before; a duration term's byte is its delay
      // and always links by AND.
      if (k > 0 && r[k].Mode != 3) r[k].Lien = premier ? 1 : 2;
      r[++k] = *t;
      premier = false;
    }
  }
  return r;
}

// Kept actions are packed into slots from 1 without gaps, each linked to the next by 2, with Sens
// 1 for Avant and 2 otherwise; those after the tenth are dropped.
TEtape ActionsProches(const std::vector<TActionNorme>& actions) {
  TEtape e{};
  size_t k = 0;
  for (const auto& a : actions) {
    if (a.Genre != TGenreAction::Continue || a.Condition || k >= 10) continue;
    if (k > 0) e[k].Lien = 2;
    e[++k] = {a.Composant, uint8_t(a.Avant ? 1 : 2), 0};
  }
  return e;
}

// Splits the slots into groups at each OR link, then joins each group by Et and the groups by Ou.
// An empty record gives the constant 1, since slot 1 is read even without an object.
TNoeud ReceptiviteDesTermes(const TReceptivite& r, int32_t intervalle) {
  std::vector<std::vector<TNoeud>> groupes;
  for (size_t j = 1; j <= 10; ++j) {
    const TTerme& t = r[j];
    if (j > 1) {
      const TTerme& avant = r[j - 1];
      // After a delay the next slot is joined by AND even when it is empty. It then enters as the
      // constant 1, which Groupe removes, so a delay alone in slot 1 comes back as just that
      // delay.
      const uint8_t lien = avant.Mode == 3 ? 2 : avant.Lien;
      if (lien == 1)
        groupes.emplace_back();
      else if (lien != 2)
        continue;
    } else {
      groupes.emplace_back();
    }
    TNoeud f;
    if (t.Mode == 3) {
      // A duration on no step is never true; a delay of 0 on a step always is.
      if (t.Objet == 0 || t.Objet > MaxEtapes) {
        f = Feuille(TGenreNoeud::Constante, 0);
      } else if (t.Lien == 0 || intervalle <= 0) {
        f = Feuille(TGenreNoeud::Constante, 1);
      } else {
        f.Genre = TGenreNoeud::Duree;
        // The inverse of Terme: 30 ticks at an interval of 100 give a T1 of 3000.
        f.T1 = uint32_t(t.Lien) * uint32_t(intervalle);
        f.Operandes.push_back(Feuille(TGenreNoeud::Etape, t.Objet));
      }
    } else if (t.Objet == 0) {
      f = Feuille(TGenreNoeud::Constante, 1);
    } else if (t.Mode == 2) {
      f.Genre = TGenreNoeud::Non;
      f.Operandes.push_back(Feuille(TGenreNoeud::Composant, t.Objet));
    } else {
      f = Feuille(TGenreNoeud::Composant, t.Objet);
    }
    groupes.back().push_back(std::move(f));
  }
  std::vector<TNoeud> termes;
  for (auto& g : groupes) termes.push_back(Groupe(TGenreNoeud::Et, std::move(g)));
  return Groupe(TGenreNoeud::Ou, std::move(termes));
}

std::vector<TActionNorme> ActionsDuRecord(const TEtape& e) {
  std::vector<TActionNorme> actions;
  for (size_t k = 1; k <= 10; ++k) {
    // Empty slots are skipped wherever they lie, so a gap does not end the list.
    if (e[k].Composant == 0) continue;
    TActionNorme a;
    a.Genre = TGenreAction::Continue;
    a.Composant = e[k].Composant;
    a.Avant = e[k].Sens == 1;
    actions.push_back(a);
  }
  return actions;
}

std::optional<std::string> UsageNorme(const TGrafNorme& g) {
  if (g.Stabilite) return std::string("stability on");
  // A written list holding only step 1 equals the default and is no obstacle.
  if (!g.Initiales.empty() && g.Initiales != std::vector<uint8_t>{1}) {
    std::string t = "initial";
    for (uint8_t e : g.Initiales) t += " " + to_string(e);
    return t;
  }
  // A written text the record's own form says exactly is no obstacle.
  for (size_t t = 1; t < g.Receptivites.size(); ++t)
    if (g.Receptivites[t] &&
        !(ReceptiviteDesTermes(Transitions[t], Timer1Graf.Interval) == *g.Receptivites[t]))
      return "transition " + to_string(t) + ": " + TexteExpression(*g.Receptivites[t]);
  for (size_t s = 1; s < g.Actions.size(); ++s)
    if (g.Actions[s] && !(ActionsDuRecord(Etapes[s]) == *g.Actions[s]))
      return "step " + to_string(s) + ": " + TexteActionsNorme(*g.Actions[s]);
  for (size_t t = 1; t < g.Franchissements.size(); ++t)
    if (!g.Franchissements[t].empty())
      return "clear " + to_string(t) + ": " + TexteActionsNorme(g.Franchissements[t]);
  return std::nullopt;
}
