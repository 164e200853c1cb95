/*
 * Parses the text of an exercise into a TExercice and checks what it asks against the circuit in
 * memory. OuvrirExercice reads the file and hands its bytes to LireExercice, which cuts them into
 * lines, splits each into words and lets LireDirective store them. A helper that meets a bad line
 * throws a Refus; LireExercice alone catches it, adds the file name and line number, and empties
 * the result. The last two functions compare with the globals NbComposants and Composants, so the
 * circuit has to be in memory before they are called.
 */
#include "exercice/Exercice.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "circuit/FichierGct.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/NomsOctets.h"

namespace {

constexpr int64_t TickMax = INT32_MAX;  // as many ticks as a run can have
// The most ticks an exercise may ask: about three hours of the machine's time at 10 ms a tick,
// and some seconds of a runner's. A class of thirty must not wait for hours on a typing slip.
constexpr int64_t TicksExerciceMax = 1000000;

// Runs of blanks and tabs count as one separator, so a blank line gives an empty list.
std::vector<std::string> Mots(std::string_view ligne) {
  std::vector<std::string> mots;
  size_t i = 0;
  while (i < ligne.size()) {
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) ++i;
    const size_t debut = i;
    while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t') ++i;
    // Trailing blanks leave i equal to debut at the end of the line; without the test they would
    // add an empty word and upset the word counts checked by LireDirective.
    if (i > debut) mots.emplace_back(ligne.substr(debut, i - debut));
  }
  return mots;
}

// A refusal of the line being read.
struct Refus {
  // Holds neither file name nor line number; LireExercice puts them in front.
  std::string Raison;
};

// A whole decimal number within [min, max], or the refusal naming what it stands for.
int64_t Nombre(const std::string& mot, int64_t min, int64_t max, const char* quoi) {
  int64_t v = 0;
  auto [fin, ec] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
  // from_chars takes no leading blank or plus sign and reports an overflow in ec. The test on fin
  // refuses a number followed by anything else: '12x' stops at the x with v = 12.
  if (ec != std::errc() || fin != mot.data() + mot.size() || v < min || v > max)
    throw Refus{std::string(quoi) + " must be a number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not '" + mot + "'"};
  return v;
}

// With depuis = 1, the words of "expect  step 3   active at 10" give "step 3 active at 10",
// however the line was spaced.
std::string Joindre(const std::vector<std::string>& mots, size_t depuis) {
  std::string t;
  for (size_t k = depuis; k < mots.size(); ++k) t += (k > depuis ? " " : "") + mots[k];
  return t;
}

// One quote is added on each side of `attendu`, so a text that offers several forms closes and
// reopens the quotes itself.
void Exiger(bool forme, const char* attendu) {
  if (!forme) throw Refus{std::string("expected '") + attendu + "'"};
}

// The circuit the class must use. It is compared component by component, so anything the
// program would only half load is refused here: a student would otherwise get "circuit differs"
// for the teacher's mistake.
std::vector<TComposant> LireCircuitReference(const std::string& chemin, const std::string& nom) {
  std::vector<uint8_t> lus;
  try {
    lus = LireFichier(chemin, BorneCircuit);
  } catch (const ErreurFichier& e) {
    // Turned into a Refus so that an unreadable circuit is reported on the line that names it,
    // like a spelling mistake.
    throw Refus{"cannot read the circuit '" + nom + "' (" + e.Raison + ")"};
  }
  const auto* octets = &lus;
  const TCircuitLu lu = DecoderCircuit(*octets, chemin);
  const std::string debut = "the circuit '" + nom + "' ";
  // The order of the tests picks the reason: an empty file is also shorter than one component, so
  // it is tested first to get its own message.
  if (octets->empty()) throw Refus{debut + "is empty"};
  if (lu.Refuse || octets->size() < TailleComposant) throw Refus{debut + "is not a circuit file"};
  if (lu.TropLong) throw Refus{debut + "has more than 255 components"};
  if (lu.Tronque)
    throw Refus{debut + "ends with " + std::to_string(lu.OctetsIgnores) +
                " bytes that are not a whole component"};
  return lu.Composants;
}

// The line's directive into the exercise. `vus` holds the line of each setting already given.
void LireDirective(const std::vector<std::string>& m, std::string_view ligneBrute, int32_t ligne,
                   const std::string& dossier, TExercice& ex, std::vector<int32_t>& vus) {
  const std::string& d = m[0];
  // A setting may be given once. Index k is 0 for ticks, 1 for interval, 2 for cylinder-speed, 3
  // for motor-speed and 4 for circuit, the size LireExercice gives `vus`. Lines count from 1, so 0
  // means not given yet.
  auto unique = [&](size_t k) {
    if (vus[k] != 0)
      throw Refus{"'" + d + "' given twice (first on line " + std::to_string(vus[k]) + ")"};
    vus[k] = ligne;
  };
  if (d == "ticks" || d == "interval" || d == "cylinder-speed" || d == "motor-speed") {
    Exiger(m.size() == 2, (d + " N").c_str());
    if (d == "ticks") {
      unique(0);
      ex.Ticks = int32_t(Nombre(m[1], 0, TicksExerciceMax, "the number of ticks"));
    } else if (d == "interval") {
      unique(1);
      ex.Intervalle = int32_t(Nombre(m[1], 1, INT32_MAX, "the interval"));
    } else if (d == "cylinder-speed") {
      unique(2);
      // Nombre checks the range before the cast, so narrowing to uint8_t loses nothing; the other
      // narrow fields rely on the same order.
      ex.VitesseVerin = uint8_t(Nombre(m[1], 0, 54, "the cylinder speed"));
    } else {
      unique(3);
      ex.VitesseMoteur = uint8_t(Nombre(m[1], 0, 255, "the motor speed"));
    }
  } else if (d == "press" || d == "release") {
    const bool appui = d == "press";
    // Four words make the plain form; six, with "for" as the fifth, are accepted for a press only.
    // m[4] is read only when there are six words.
    Exiger((m.size() == 4 || (appui && m.size() == 6)) && m[2] == "at" &&
               (m.size() == 4 || m[4] == "for"),
           appui ? "press C at T' or 'press C at T for D" : "release C at T");
    const uint8_t c = uint8_t(Nombre(m[1], 1, 255, "the component"));
    const int64_t t = Nombre(m[3], 1, TickMax, "the tick");
    ex.Actions.push_back({t, ligne, c, appui});
    // "press 3 at 10 for 5" stores a press at tick 10 and a release at tick 15. D is at least 1,
    // so the release falls on a later tick than its press; the sum may pass TickMax but fits the
    // int64_t.
    if (m.size() == 6)
      ex.Actions.push_back({t + Nombre(m[5], 1, TickMax, "the duration"), ligne, c, false});
  } else if (d == "expect") {
    Exiger(m.size() >= 2 && (m[1] == "step" || m[1] == "component" || m[1] == "counter"),
           "expect step ...', 'expect component ...' or 'expect counter ...");
    TAttente a;
    a.Ligne = ligne;
    a.Texte = Joindre(m, 1);
    if (m[1] == "step") {
      // "by" is taken with "active" only, since SorteAttente has no kind for a step that must
      // become inactive by a tick.
      Exiger(m.size() == 6 && (m[3] == "active" || m[3] == "inactive") &&
                 (m[4] == "at" || (m[4] == "by" && m[3] == "active")),
             "expect step S active at T', 'expect step S inactive at T' or 'expect step S active "
             "by T");
      a.Numero = uint8_t(Nombre(m[2], 1, 100, "the step"));
      const bool par = m[4] == "by";
      a.Sorte = par                ? SorteAttente::EtapeActivePar
                : m[3] == "active" ? SorteAttente::EtapeActiveA
                                   : SorteAttente::EtapeInactiveA;
      // "at" may read tick 0, the state when execution starts; "by" begins at tick 1. The counter
      // and component forms use the same bounds.
      a.Tick = Nombre(m[5], par ? 1 : 0, TickMax, "the tick");
    } else if (m[1] == "counter") {
      Exiger(m.size() == 7 && m[3] == "value" && (m[5] == "at" || m[5] == "by"),
             "expect counter K value N at T' or 'expect counter K value N by T");
      a.Numero = uint8_t(Nombre(m[2], 1, 8, "the counter"));
      a.Valeur = uint16_t(Nombre(m[4], 0, 65535, "the value"));
      const bool par = m[5] == "by";
      a.Sorte = par ? SorteAttente::CompteurPar : SorteAttente::CompteurA;
      a.Tick = Nombre(m[6], par ? 1 : 0, TickMax, "the tick");
    } else {
      Exiger(m.size() == 7 && m[3] == "etat" && (m[5] == "at" || m[5] == "by"),
             "expect component C etat E at T' or 'expect component C etat E by T");
      a.Numero = uint8_t(Nombre(m[2], 1, 255, "the component"));
      a.Etat = uint8_t(Nombre(m[4], 0, 255, "the state"));
      const bool par = m[5] == "by";
      a.Sorte = par ? SorteAttente::EtatPar : SorteAttente::EtatA;
      a.Tick = Nombre(m[6], par ? 1 : 0, TickMax, "the tick");
    }
    ex.Attentes.push_back(std::move(a));
  } else if (d == "circuit") {
    Exiger(m.size() >= 2, "circuit FILE.gct");
    unique(4);
    // The name is the rest of the line, blanks inside it included.
    std::string_view reste = ligneBrute.substr(ligneBrute.find("circuit") + 7);
    while (!reste.empty() && (reste.front() == ' ' || reste.front() == '\t'))
      reste.remove_prefix(1);
    while (!reste.empty() && (reste.back() == ' ' || reste.back() == '\t')) reste.remove_suffix(1);
    std::filesystem::path p{std::string(reste)};
    // A relative name is resolved from the exercise's own folder; the refusals still show the name
    // as the line gives it.
    if (p.is_relative()) p = std::filesystem::path(dossier) / p;
    ex.Circuit = LireCircuitReference(p.string(), std::string(reste));
  } else {
    throw Refus{"unknown word '" + d + "'"};
  }
}

}  // namespace

// Works on a local TExercice and moves it out at the end, so the caller gets a complete exercise
// or an empty one, not half of one. On success `refus` is left as it was.
bool LireExercice(std::string_view texte, const std::string& nom, const std::string& dossier,
                  TExercice& exercice, std::string& refus) {
  TExercice ex;
  std::vector<int32_t> vus(5, 0);
  if (texte.substr(0, 3) == "\xEF\xBB\xBF") texte.remove_prefix(3);  // a byte-order mark
  int32_t ligne = 0, directives = 0;
  size_t debut = 0;
  while (debut < texte.size()) {
    size_t fin = texte.find('\n', debut);
    // The last line may lack its newline; debut then becomes size + 1, which ends the loop.
    if (fin == std::string_view::npos) fin = texte.size();
    std::string_view l = texte.substr(debut, fin - debut);
    debut = fin + 1;
    // Counted before the tests that skip a line, so blank lines and comments keep the numbers
    // equal to those a text editor shows.
    ++ligne;
    // With CRLF line ends the last word would otherwise carry the carriage return, and a tick of
    // 10 would be refused as a number.
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    try {
      if (!Utf8Valide(l)) throw Refus{"not UTF-8 text"};
      if (l.find('\0') != std::string_view::npos) throw Refus{"a NUL byte"};
      const auto m = Mots(l);
      // A # opens a comment only as the first character of the first word; after a directive it is
      // one more word of that directive.
      if (m.empty() || m[0][0] == '#') continue;
      LireDirective(m, l, ligne, dossier, ex, vus);
      ++directives;
    } catch (const Refus& r) {
      refus = nom + ":" + std::to_string(ligne) + ": " + r.Raison;
      exercice = TExercice{};
      return false;
    }
  }
  // Nothing to run nor to check: most likely not the file meant.
  if (directives == 0) {
    refus = nom + ": an empty exercise (no directive)";
    exercice = TExercice{};
    return false;
  }
  std::stable_sort(ex.Actions.begin(), ex.Actions.end(),
                   [](const TActionExercice& a, const TActionExercice& b) {
                     return a.Tick != b.Tick ? a.Tick < b.Tick : a.Ligne < b.Ligne;
                   });
  exercice = std::move(ex);
  return true;
}

bool OuvrirExercice(const std::string& chemin, TExercice& exercice, std::string& refus) {
  std::string raison;
  auto octets = EssayerLireFichier(chemin, BorneTexte, &raison);
  if (!octets) {
    refus = raison;
    exercice = TExercice{};
    return false;
  }
  // A bare file name has an empty parent path, which is replaced by "." below.
  const std::string dossier = std::filesystem::path(chemin).parent_path().string();
  return LireExercice(
      std::string_view(reinterpret_cast<const char*>(octets->data()), octets->size()), chemin,
      dossier.empty() ? "." : dossier, exercice, refus);
}

uint8_t ComposantManquant(const TExercice& exercice) {
  auto manque = [](uint8_t c) { return int32_t(c) > NbComposants; };
  // In the order of the file.
  std::vector<std::pair<int32_t, uint8_t>> vus;
  for (const auto& a : exercice.Actions)
    if (manque(a.Composant)) vus.push_back({a.Ligne, a.Composant});
  // Numero is a component only for these two kinds; for the others it is a step or a counter and
  // must not be compared with NbComposants.
  for (const auto& a : exercice.Attentes)
    if ((a.Sorte == SorteAttente::EtatA || a.Sorte == SorteAttente::EtatPar) && manque(a.Numero))
      vus.push_back({a.Ligne, a.Numero});
  if (vus.empty()) return 0;
  // Pairs compare by line first, so the smallest is the earliest in the file, whether it came from
  // Actions, which are sorted by tick, or from Attentes.
  return std::min_element(vus.begin(), vus.end())->second;
}

int32_t ComposantDifferent(const std::vector<TComposant>& reference) {
  const int32_t nr = std::max<int32_t>(0, int32_t(reference.size()) - 2);
  const int32_t ne = NbComposants;
  for (int32_t i = 1; i <= std::min(nr, ne); ++i) {
    const TComposant& a = reference[size_t(i)];
    const TComposant& b = Composants[size_t(i)];
    const bool diviseur = a.Genre == Verin || a.Genre == Presse;
    if (a.Genre != b.Genre || a.Numero != b.Numero || a.Direction != b.Direction ||
        a.DoubleEffet != b.DoubleEffet || (!diviseur && a.Param != b.Param))
      return i;
  }
  // When the shared part agrees, this is the first number that only one side holds: with nr = 3
  // and ne = 5 it is 4.
  return nr == ne ? 0 : std::min(nr, ne) + 1;
}
