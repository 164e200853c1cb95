/*
 * Records a run as rows of changes, answers what a row held at a given tick, and writes the run as
 * CSV or as an SVG picture. CommencerChronogramme has to come first: it fixes the rows, steps
 * before components, and gives them an entry at tick 0. NoterTick then advances one tick per call
 * and adds an entry only where a value differs from the last one. The queries, the CSV and the
 * picture all rely on this, taking a value to hold until the next change. LireChronogrammeCsv
 * rebuilds the same form from the CSV text.
 */
#include "execution/Chronogramme.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "execution/EtatMarche.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/TexteXml.h"

namespace {

// The cap keeps the indexes that Lire uses on Suites within MaxEtapes, even when the chart has
// more steps.
int32_t EtapesSuivies() {
  return std::min<int32_t>(NbEtapes, MaxEtapes);
}

// Index 0 of Composants is not a component, so a table of 256 entries gives at most 255; an empty
// table would give -1, which is raised to 0.
int32_t ComposantsSuivis() {
  return std::max<int32_t>(0, std::min<int32_t>(NbComposants, int32_t(Composants.size()) - 1));
}

// The values the rows take after a tick, steps first.
void Lire(const TChronogramme& c, std::vector<uint8_t>& valeurs) {
  // Step e goes to index e - 1 and component i to NbEtapes + i - 1: with 3 steps, component 1 is
  // at index 3.
  valeurs.resize(size_t(c.NbEtapes + c.NbComposants));
  for (int32_t e = 1; e <= c.NbEtapes; ++e)
    valeurs[size_t(e - 1)] = Suites[size_t(e)].Active == 1 ? 1 : 0;
  // The row count was fixed at the start of the run, so a component that no longer exists reads as
  // 0 instead of going past the table.
  for (int32_t i = 1; i <= c.NbComposants; ++i)
    valeurs[size_t(c.NbEtapes + i - 1)] =
        i <= ComposantsSuivis() ? Composants[size_t(i)].Etat : uint8_t(0);
}

// Walks the whole expression tree; vus is indexed by counter number 1 to 8, and its entry 0 stays
// unused.
void CompteursDe(const TNoeud& n, std::array<bool, 9>& vus) {
  if (n.Genre == TGenreNoeud::Compteur && n.Valeur >= 1 && n.Valeur <= 8) vus[n.Valeur] = true;
  for (const auto& o : n.Operandes) CompteursDe(o, vus);
}

// An assignment can name two counters, the one written and the one read, and its condition can
// name more.
void CompteursDe(const std::vector<TActionNorme>& actions, std::array<bool, 9>& vus) {
  for (const auto& a : actions) {
    if (a.Genre == TGenreAction::Affectation) {
      if (a.Compteur >= 1 && a.Compteur <= 8) vus[a.Compteur] = true;
      if (a.Source >= 1 && a.Source <= 8) vus[a.Source] = true;
    }
    if (a.Condition) CompteursDe(*a.Condition, vus);
  }
}

// The counters a standard chart names, in its receptivities, actions and actions on clearing.
std::vector<TLigneCompteur> CompteursUtilises() {
  std::array<bool, 9> vus{};
  // In another mode vus stays empty, so the run gets no counter rows.
  if (GrafNorme.Mode == TModeEvolution::Norme) {
    for (const auto& r : GrafNorme.Receptivites)
      if (r) CompteursDe(*r, vus);
    for (const auto& a : GrafNorme.Actions)
      if (a) CompteursDe(*a, vus);
    for (const auto& a : GrafNorme.Franchissements) CompteursDe(a, vus);
  }
  std::vector<TLigneCompteur> l;
  // Ascending order matters beyond looks: LireChronogrammeCsv refuses counter columns in any other
  // order.
  for (uint8_t k = 1; k <= 8; ++k)
    if (vus[k]) l.push_back({k, {}});
  return l;
}

}  // namespace

// Whatever c held before is discarded.
void CommencerChronogramme(TChronogramme& c, int32_t intervalle) {
  c = TChronogramme{};
  c.Intervalle = intervalle;
  c.NbEtapes = EtapesSuivies();
  c.NbComposants = ComposantsSuivis();
  c.Lignes.resize(size_t(c.NbEtapes + c.NbComposants));
  for (int32_t e = 1; e <= c.NbEtapes; ++e) c.Lignes[size_t(e - 1)].Nom = "X" + std::to_string(e);
  NommerComposants(c);
  std::vector<uint8_t> valeurs;
  Lire(c, valeurs);
  // This entry at tick 0 is what lets NoterTick call back() on a row without testing for an empty
  // list.
  for (size_t k = 0; k < valeurs.size(); ++k) c.Lignes[k].Changements.push_back({0, valeurs[k]});
  c.Compteurs = CompteursUtilises();
  for (auto& k : c.Compteurs) k.Changements.push_back({0, EtatEvolution.Compteurs[k.Numero]});
  c.DernierTick = 0;
}

void NoterTick(TChronogramme& c, bool franchi) {
  // A negative DernierTick means there is no run to extend; at INT32_MAX recording stops, since
  // the increment would overflow.
  if (c.DernierTick < 0 || c.DernierTick == INT32_MAX) return;
  const int32_t t = ++c.DernierTick;
  // Ticks only grow, so this list stays sorted, as the binary search in CouperChronogramme
  // requires.
  if (franchi) c.Franchissements.push_back(t);
  std::vector<uint8_t> valeurs;
  Lire(c, valeurs);
  for (size_t k = 0; k < valeurs.size(); ++k) {
    auto& ch = c.Lignes[k].Changements;
    if (ch.back().Valeur != valeurs[k]) ch.push_back({t, valeurs[k]});
  }
  for (auto& k : c.Compteurs) {
    const uint16_t v = EtatEvolution.Compteurs[k.Numero];
    if (k.Changements.back().Valeur != v) k.Changements.push_back({t, v});
  }
}

void CouperChronogramme(TChronogramme& c, int32_t tick) {
  // A cut at or past the last tick has nothing to remove, and a negative one is ignored.
  if (tick < 0 || tick >= c.DernierTick) return;
  for (auto& l : c.Lignes) {
    // Later changes go, but the first entry stays so that the row keeps a value. Changes at 0, 4
    // and 9 cut at tick 6 leave 0 and 4.
    auto& ch = l.Changements;
    while (ch.size() > 1 && ch.back().Tick > tick) ch.pop_back();
  }
  for (auto& k : c.Compteurs) {
    auto& ch = k.Changements;
    while (ch.size() > 1 && ch.back().Tick > tick) ch.pop_back();
  }
  auto& f = c.Franchissements;
  // The search finds the first firing after the tick, so a firing at the tick itself is kept.
  f.erase(std::upper_bound(f.begin(), f.end(), tick), f.end());
  c.DernierTick = tick;
}

// Touches only names, kinds and the component flag, not the recorded changes, so it can be called
// again during a run when labels change.
void NommerComposants(TChronogramme& c) {
  const int32_t suivis = ComposantsSuivis();
  for (int32_t i = 1; i <= c.NbComposants; ++i) {
    const size_t k = size_t(c.NbEtapes + i - 1);
    if (k >= c.Lignes.size()) break;
    TLigneChrono& l = c.Lignes[k];
    l.Composant = true;
    // A component that is gone keeps the name and kind its row had last.
    if (i > suivis) continue;
    l.Nom = "C" + std::to_string(i) + " " + LibelleComposant(uint8_t(i));
    l.Genre = Composants[size_t(i)].Genre;
  }
}

uint8_t ValeurAuTick(const TChronogramme& c, size_t ligne, int32_t tick) {
  if (ligne >= c.Lignes.size()) return 0;
  const auto& ch = c.Lignes[ligne].Changements;
  // Finds the first change after the tick; the one before it holds the value. With changes at 0, 4
  // and 9, tick 6 finds 9 and returns the value set at 4. A tick before the first change gives 0.
  auto p = std::upper_bound(ch.begin(), ch.end(), tick,
                            [](int32_t t, const TChangement& x) { return t < x.Tick; });
  return p == ch.begin() ? 0 : std::prev(p)->Valeur;
}

// Searches as ValeurAuTick does; a counter without a row also gives 0, so the result alone does
// not tell the two apart.
uint16_t CompteurAuTick(const TChronogramme& c, uint8_t numero, int32_t tick) {
  for (const auto& k : c.Compteurs) {
    if (k.Numero != numero) continue;
    auto p = std::upper_bound(k.Changements.begin(), k.Changements.end(), tick,
                              [](int32_t t, const TChangementCompteur& x) { return t < x.Tick; });
    return p == k.Changements.begin() ? 0 : std::prev(p)->Valeur;
  }
  return 0;
}

// Writes a line for each tick from 0 to DernierTick, changed or not; with a negative DernierTick
// only the header comes out.
std::string ChronogrammeCsv(const TChronogramme& c) {
  std::string s = "tick,ms";
  for (int32_t e = 1; e <= c.NbEtapes; ++e) s += ",X" + std::to_string(e);
  for (int32_t i = 1; i <= c.NbComposants; ++i) s += ",C" + std::to_string(i);
  for (const auto& k : c.Compteurs) s += ",K" + std::to_string(k.Numero);
  s += '\n';
  std::vector<size_t> curseurK(c.Compteurs.size(), 0);
  // One cursor per row walks its changes as the ticks go by.
  std::vector<size_t> curseur(c.Lignes.size(), 0);
  for (int32_t t = 0; t <= c.DernierTick; ++t) {
    s += std::to_string(t);
    s += ',';
    // The product needs 64 bits: 3000000 ticks of 1000 ms make 3000000000, past the 32-bit range.
    s += std::to_string(int64_t(t) * int64_t(c.Intervalle));
    for (size_t k = 0; k < c.Lignes.size(); ++k) {
      const auto& ch = c.Lignes[k].Changements;
      while (curseur[k] + 1 < ch.size() && ch[curseur[k] + 1].Tick <= t) ++curseur[k];
      s += ',';
      s += std::to_string(int(ch[curseur[k]].Valeur));
    }
    for (size_t k = 0; k < c.Compteurs.size(); ++k) {
      const auto& ch = c.Compteurs[k].Changements;
      while (curseurK[k] + 1 < ch.size() && ch[curseurK[k] + 1].Tick <= t) ++curseurK[k];
      s += ',';
      s += std::to_string(int(ch[curseurK[k]].Valeur));
    }
    s += '\n';
  }
  return s;
}

// ---- Reading the CSV back --------------------------------------------------------------------

namespace {

// A plain decimal number of at most 18 digits (no sign, no blanks), so that it fits in 64 bits.
bool Entier(std::string_view t, int64_t& v) {
  // Empty text is refused too, so an empty field does not pass for 0.
  if (t.empty() || t.size() > 18) return false;
  v = 0;
  for (char ch : t) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  return true;
}

// The next line of the text without its LF (and a CR before it); false at the end.
bool LigneSuivante(std::string_view& reste, std::string_view& ligne) {
  if (reste.empty()) return false;
  const size_t fin = reste.find('\n');
  // Without an LF, fin is npos and substr takes all that remains, so a last line lacking its LF is
  // still read.
  ligne = reste.substr(0, fin);
  reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
  if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
  return true;
}

// The fields of a line, split at its commas.
void Champs(std::string_view ligne, std::vector<std::string_view>& champs) {
  // An empty line gives one empty field, and a trailing comma adds an empty field at the end.
  champs.clear();
  for (;;) {
    const size_t virgule = ligne.find(',');
    champs.push_back(ligne.substr(0, virgule));
    if (virgule == std::string_view::npos) return;
    ligne.remove_prefix(virgule + 1);
  }
}

// Reads "X1".."Xn" (prefix 'X') or "C1".."Cm" from champs[k] on, numbered from 1 in order.
int32_t Suite(const std::vector<std::string_view>& champs, size_t& k, char prefixe, int32_t max) {
  int32_t n = 0;
  while (k < champs.size() && !champs[k].empty() && champs[k][0] == prefixe) {
    int64_t v = 0;
    // A result of -1 marks bad numbering, while 0 means there are no such columns: "X1,X3" gives
    // -1. The test on n refuses a column beyond max.
    if (!Entier(champs[k].substr(1), v) || v != n + 1 || n >= max) return -1;
    ++n;
    ++k;
  }
  return n;
}

}  // namespace

// The run is built in lu and moved to c at the very end, so a refusal leaves c untouched and puts
// the line number and reason in refus.
bool LireChronogrammeCsv(std::string_view texte, int32_t intervalle, TChronogramme& c,
                         std::string& refus) {
  auto refuser = [&](int64_t ligne, const std::string& raison) {
    refus = "line " + std::to_string(ligne) + ": " + raison;
    return false;
  };
  std::string_view reste = texte, ligne;
  std::vector<std::string_view> champs;
  if (!LigneSuivante(reste, ligne)) return refuser(1, "the file is empty");
  Champs(ligne, champs);
  if (champs.size() < 2 || champs[0] != "tick" || champs[1] != "ms")
    return refuser(1, "the header does not start with tick,ms");
  size_t k = 2;
  const int32_t etapes = Suite(champs, k, 'X', MaxEtapes);
  const int32_t composants = etapes < 0 ? -1 : Suite(champs, k, 'C', 255);
  // After every other column, the counters used: K1 .. K8, ascending, any of them.
  std::vector<TLigneCompteur> compteurs;
  // The loop stops at the first column that does not fit, leaving k short of the end for the next
  // test to refuse: K2,K5 passes, K5,K2 does not.
  for (int64_t v = 0, avant = 0;
       composants >= 0 && k < champs.size() && !champs[k].empty() && champs[k][0] == 'K' &&
       Entier(champs[k].substr(1), v) && v > avant && v <= 8;
       ++k, avant = v)
    compteurs.push_back({uint8_t(v), {}});
  if (etapes < 0 || composants < 0 || k != champs.size())
    return refuser(1, "the header is not tick,ms,X1,...,Xn,C1,...,Cm[,K...] (n up to " +
                          std::to_string(MaxEtapes) + ", m up to 255, K1 to K8)");

  TChronogramme lu;
  lu.Intervalle = intervalle;
  lu.NbEtapes = etapes;
  lu.NbComposants = composants;
  lu.Lignes.resize(size_t(etapes + composants));
  for (int32_t e = 1; e <= etapes; ++e) lu.Lignes[size_t(e - 1)].Nom = "X" + std::to_string(e);
  for (int32_t i = 1; i <= composants; ++i) {
    TLigneChrono& l = lu.Lignes[size_t(etapes + i - 1)];
    l.Nom = "C" + std::to_string(i);
    l.Composant = true;
  }
  int64_t numero = 1;  // the line of the file
  int64_t tick = 0;
  while (LigneSuivante(reste, ligne)) {
    ++numero;
    // The writer ends its last line with LF: nothing may follow but that.
    if (ligne.empty() && reste.empty()) break;
    // Ticks are stored in 32 bits, so the count stops here before the conversions below could lose
    // digits.
    if (tick >= INT32_MAX) return refuser(numero, "too many ticks");
    Champs(ligne, champs);
    const size_t attendus = lu.Lignes.size() + compteurs.size() + 2;
    if (champs.size() != attendus)
      return refuser(numero, std::to_string(champs.size()) + " fields where the header has " +
                                 std::to_string(attendus));
    int64_t t = 0, ms = 0;
    // Ticks must run 0, 1, 2 without gaps, since the line count alone gives DernierTick.
    if (!Entier(champs[0], t) || t != tick)
      return refuser(numero, "the tick is not " + std::to_string(tick));
    if (!Entier(champs[1], ms)) return refuser(numero, "the milliseconds are not a number");
    // Tick 1 is the first line that reveals the interval, and it replaces the one passed in; a
    // file with only tick 0 keeps the caller's.
    if (tick == 1) {
      if (ms < 1 || ms > INT32_MAX)
        return refuser(numero, "the interval is not 1 to 2147483647 ms");
      lu.Intervalle = int32_t(ms);
    }
    // With 20 ms at tick 1, tick 3 must say 60. At tick 0 the product is 0 whatever the interval.
    if (ms != tick * int64_t(lu.Intervalle))
      return refuser(numero, "the milliseconds are not tick x " + std::to_string(lu.Intervalle));
    for (size_t r = 0; r < lu.Lignes.size(); ++r) {
      int64_t v = 0;
      const bool etape = r < size_t(etapes);
      // Entier accepts no sign, so only the upper bound needs a test. The message counts fields
      // from 1, after tick and ms, hence r + 3.
      if (!Entier(champs[r + 2], v) || v > (etape ? 1 : 255))
        return refuser(numero, "field " + std::to_string(r + 3) + " is not " +
                                   (etape ? "0 or 1" : "a state 0 to 255"));
      auto& ch = lu.Lignes[r].Changements;
      // Only changes are kept, as in NoterTick; the line for tick 0 finds the list empty and so
      // gives the row its first entry.
      if (ch.empty() || ch.back().Valeur != v) ch.push_back({int32_t(tick), uint8_t(v)});
    }
    for (size_t q = 0; q < compteurs.size(); ++q) {
      const size_t champ = lu.Lignes.size() + 2 + q;
      int64_t v = 0;
      if (!Entier(champs[champ], v) || v > 65535)
        return refuser(numero, "field " + std::to_string(champ + 1) + " is not a count 0 to 65535");
      auto& ch = compteurs[q].Changements;
      if (ch.empty() || ch.back().Valeur != v) ch.push_back({int32_t(tick), uint16_t(v)});
    }
    ++tick;
  }
  if (tick == 0) return refuser(2, "there is no line for tick 0");
  lu.DernierTick = int32_t(tick - 1);
  lu.Compteurs = std::move(compteurs);
  c = std::move(lu);
  return true;
}

// Tells on/off rows, drawn as bands, from rows drawn as a curve of their values. The picture's
// height and its drawing loop both ask here, so they agree on the height of a row.
bool EnBande(const TLigneChrono& l) {
  if (!l.Composant) return true;
  switch (l.Genre) {
    case BoutonPoussoir:
    case Piece:
    case Lampe:
    case Interrupteur:
    case Capteur:
    case ElementPerso:
      return true;
    default:
      return false;
  }
}

// ---- The picture -------------------------------------------------------------------------

namespace {

constexpr int32_t HautBande = 18, HautCourbe = 40, HautMarques = 22, HautAxe = 38;
constexpr int32_t Marge = 8;

std::string N(int64_t v) {
  return std::to_string(v);
}

// Milliseconds as seconds, with no more decimals than needed: "0", "0.5", "12.25".
std::string Secondes(int64_t ms) {
  std::string s = N(ms / 1000);
  int64_t reste = ms % 1000;
  if (reste == 0) return s;
  std::string d = std::to_string(reste);
  // The padding keeps the place of the digits: 1050 ms leaves 50, padded to "050", trimmed to
  // "05", giving "1.05". The trimming ends because the remainder is not 0.
  d = std::string(3 - d.size(), '0') + d;
  while (d.back() == '0') d.pop_back();
  return s + "." + d;
}

// A round number of ticks between two labels of the axis: 1, 2, 5, 10, 20, 50 ...
int64_t PasAxe(int64_t ticks) {
  // Tries 1, 2, 5, then the same times ten, until at most ten whole steps fit. For 45 ticks, 1
  // gives 45, 2 gives 22 and 5 gives 9, so the step is 5.
  int64_t pas = 1;
  for (int k = 0;; ++k) {
    const int64_t p = pas * (k % 3 == 1 ? 2 : k % 3 == 2 ? 5 : 1);
    if (ticks / p <= 10) return p;
    if (k % 3 == 2) pas *= 10;
  }
}

struct Echelle {
  int32_t Gauche = 0, Largeur = 0;
  int64_t Ticks = 1;  // the run's ticks plus one: the value after the last tick holds one tick
  // With Gauche 100, Largeur 400 and Ticks 50, tick 10 falls at 180, and t equal to Ticks at the
  // right edge, 500. The 64-bit t keeps the product from overflowing.
  int32_t X(int64_t t) const { return int32_t(Gauche + t * Largeur / Ticks); }
};

}  // namespace

std::string ChronogrammeSvg(const TChronogramme& c) {
  size_t plusLong = 2;
  for (const auto& l : c.Lignes) plusLong = std::max(plusLong, l.Nom.size());
  Echelle e;
  // Allows 7 pixels per byte of the longest name, up to 28 bytes: a longest name of 10 puts the
  // left edge at 8 + 70 + 8 = 86.
  e.Gauche = Marge + int32_t(std::min<size_t>(plusLong, 28)) * 7 + 8;
  // A negative DernierTick is taken as 0, so Ticks is at least 1 and X does not divide by zero.
  e.Ticks = int64_t(std::max(c.DernierTick, 0)) + 1;
  // Four pixels a tick, within limits: 50 ticks are widened to 400, 300 take 1200, and beyond 600
  // ticks the width stays at 2400 and ticks begin to share pixels.
  e.Largeur = int32_t(std::clamp<int64_t>(4 * e.Ticks, 400, 2400));
  // Five bands and one curve make 22 + 90 + 40 + 38 = 190 pixels.
  int32_t hauteur = HautMarques;
  for (const auto& l : c.Lignes) hauteur += EnBande(l) ? HautBande : HautCourbe;
  hauteur += HautAxe;
  const int32_t largeur = e.Gauche + e.Largeur + Marge;

  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(largeur) + "\" height=\"" +
       N(hauteur) + "\" viewBox=\"0 0 " + N(largeur) + " " + N(hauteur) + "\">\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  s += "<g font-family=\"sans-serif\" font-size=\"11\">\n";

  // The firings: a mark at each tick that fired, in a row of their own above the others.
  s += "<text x=\"" + N(Marge) + "\" y=\"15\" fill=\"#a04000\">fired</text>\n";
  s += "<path stroke=\"#e67e22\" fill=\"none\" d=\"";
  int32_t derniereMarque = -1;
  for (int32_t t : c.Franchissements) {
    const int32_t x = e.X(t);
    // In a long run several firings share a column; since they are in order, comparing with the
    // last mark is enough to draw it once.
    if (x == derniereMarque) continue;
    derniereMarque = x;
    s += "M" + N(x) + " 4V" + N(HautMarques - 2);
  }
  s += "\"/>\n";

  int32_t y = HautMarques;
  for (const auto& l : c.Lignes) {
    const bool bande = EnBande(l);
    const int32_t h = bande ? HautBande : HautCourbe;
    // Names can contain component labels, where a character such as & or < would break the XML.
    s += "<text x=\"" + N(Marge) + "\" y=\"" + N(y + h / 2 + 4) + "\">" + EchapperXml(l.Nom) +
         "</text>\n";
    s += "<line x1=\"" + N(e.Gauche) + "\" y1=\"" + N(y + h - 1) + "\" x2=\"" +
         N(e.Gauche + e.Largeur) + "\" y2=\"" + N(y + h - 1) + "\" stroke=\"#dddddd\"/>\n";
    const auto& ch = l.Changements;
    if (bande) {
      // One rectangle per stretch of "on" (a step active, Etat 1), joined where they touch.
      s += "<path fill=\"" + std::string(l.Composant ? "#2a9d4a" : "#3a6ee8") + "\" d=\"";
      // The stretch waiting to be written; a negative debut means there is none yet.
      int32_t debut = -1, fin = -1;
      auto vider = [&] {
        if (debut >= 0)
          s += "M" + N(debut) + " " + N(y + 3) + "H" + N(fin) + "V" + N(y + h - 3) + "H" +
               N(debut) + "Z";
      };
      for (size_t k = 0; k < ch.size(); ++k) {
        const bool allume = l.Composant ? ch[k].Valeur == 1 : ch[k].Valeur != 0;
        if (!allume) continue;
        // The last change has no successor, so its value lasts to the right edge.
        const int64_t jusque = k + 1 < ch.size() ? ch[k + 1].Tick : e.Ticks;
        // At least one pixel wide, so that a short "on" stays visible when many ticks share a
        // column.
        int32_t x0 = e.X(ch[k].Tick), x1 = std::max(e.X(jusque), x0 + 1);
        // Stretches that touch or overlap after rounding extend the waiting one, which keeps the
        // path short.
        if (debut >= 0 && x0 <= fin) {
          fin = std::max(fin, x1);
          continue;
        }
        vider();
        debut = x0;
        fin = x1;
      }
      // The loop writes a stretch only when the next begins, so the last one is still waiting
      // here.
      vider();
      s += "\"/>\n";
      // A row that is never on draws no band.
      const std::string vide = "d=\"\"/>\n";
      // An empty path shows as d="" at the very end of the text; the last "<path " is then this
      // row's own, and the erase removes just that element.
      if (s.size() >= vide.size() && s.compare(s.size() - vide.size(), vide.size(), vide) == 0)
        s.erase(s.rfind("<path "));
    } else {
      // A step line through the values, at most four points a pixel column: where the column
      // starts, its lowest and highest values, and where it ends.
      uint8_t plusHaut = 1;
      // Starting from 1 keeps the division in Y valid for a row whose values are all 0.
      for (const auto& x : ch) plusHaut = std::max(plusHaut, x.Valeur);
      // SVG's y grows downwards: in a 40-pixel row 0 lies at y + 36 and the highest value at y +
      // 4. With a highest value of 200, 100 lies at y + 20.
      auto Y = [&](uint8_t v) { return y + h - 4 - int32_t(v) * (h - 8) / plusHaut; };
      s += "<path stroke=\"#c0392b\" fill=\"none\" d=\"M" + N(e.Gauche) + " " +
           N(Y(ch.front().Valeur));
      int32_t dernierY = Y(ch.front().Valeur);
      // Runs level to px, then vertically to py; a point at the current height adds nothing,
      // because the next H covers that distance.
      auto point = [&](int32_t px, int32_t py) {
        if (py == dernierY) return;
        s += "H" + N(px) + "V" + N(py);
        dernierY = py;
      };
      // Entry 0 is already drawn by the M that opens the path, so the walk begins at the next
      // change.
      size_t k = 1;
      while (k < ch.size()) {
        const int32_t x = e.X(ch[k].Tick);
        // In pixels the lowest value has the largest y, so bas takes the maximum and haut the
        // minimum.
        int32_t bas = Y(ch[k].Valeur), haut = bas, dernier = bas;
        for (; k < ch.size() && e.X(ch[k].Tick) == x; ++k) {
          const int32_t py = Y(ch[k].Valeur);
          bas = std::max(bas, py);
          haut = std::min(haut, py);
          dernier = py;
        }
        // Both extremes are drawn when a column holds several levels, so a brief peak is not lost;
        // the line then leaves the column at its last value.
        if (bas != haut) {
          point(x, haut);
          point(x, bas);
        }
        point(x, dernier);
      }
      // Holds the last value to the right edge and notes the row's highest value beside it, since
      // curves are scaled row by row.
      s += "H" + N(e.Gauche + e.Largeur) + "\"/>\n";
      s += "<text x=\"" + N(e.Gauche - 4) + "\" y=\"" + N(y + 10) +
           "\" text-anchor=\"end\" fill=\"#888888\" font-size=\"9\">" + N(plusHaut) + "</text>\n";
    }
    y += h;
  }

  // The axis: ticks above, seconds below.
  s += "<line x1=\"" + N(e.Gauche) + "\" y1=\"" + N(y + 2) + "\" x2=\"" + N(e.Gauche + e.Largeur) +
       "\" y2=\"" + N(y + 2) + "\" stroke=\"#000000\"/>\n";
  const int64_t pas = PasAxe(e.Ticks);
  // Stops at the run's last tick; the extra tick in Ticks only gives the last value some width and
  // gets no label.
  for (int64_t t = 0; t <= e.Ticks - 1; t += pas) {
    const int32_t x = e.X(t);
    s += "<line x1=\"" + N(x) + "\" y1=\"" + N(y + 2) + "\" x2=\"" + N(x) + "\" y2=\"" + N(y + 6) +
         "\" stroke=\"#000000\"/>\n";
    s += "<text x=\"" + N(x) + "\" y=\"" + N(y + 18) + "\" text-anchor=\"middle\">" + N(t) +
         "</text>\n";
    s += "<text x=\"" + N(x) + "\" y=\"" + N(y + 32) +
         "\" text-anchor=\"middle\" fill=\"#555555\">" + Secondes(t * c.Intervalle) + " s</text>\n";
  }
  s += "<text x=\"" + N(Marge) + "\" y=\"" + N(y + 18) + "\">tick</text>\n";
  s += "</g>\n</svg>\n";
  return s;
}
