/*
 * Turns the text form of an element library into element records and writes such records back as
 * text. CompilerElements cuts the text into numbered lines and feeds them in order to one
 * Compilateur, which keeps the open element, the open drawing and the pending raw bytes between
 * lines. The closing word serialises the element, lays the raw bytes over it and reads it back.
 * ListerElements goes the other way: it works out the record its plain lines would compile to,
 * compares that with the bytes kept from the file and lists the differences as raw bytes. The
 * first refused line throws, so no partial library is returned.
 */
#include "render/SourceElements.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <span>

#include "platform/Octets.h"
#include "platform/TexteAnsi.h"

namespace {
// The index is the kind code stored in a shape, and both directions use this table, so a listed
// word compiles back to the same code. Slot 0 is null and must not be compared or printed; the
// loops and tests on it start at 1.
const char* const NomsSortes[] = {nullptr, "ligne", "rectangle", "ellipse", "arrondi"};

// Carriage return counts as a blank because lines are cut at the line feed only, so a text with
// CRLF endings would otherwise keep one at the end of each line.
std::string_view Rogner(std::string_view s) {
  const auto debut = s.find_first_not_of(" \t\r");
  if (debut == std::string_view::npos) return {};
  const auto fin = s.find_last_not_of(" \t\r");
  return s.substr(debut, fin - debut + 1);
}

// The words are views into s, so they hold only as long as the source text does. A trimmed,
// non-empty line gives at least one word, which is what lets Ligne read mots[0] unchecked.
std::vector<std::string_view> Mots(std::string_view s) {
  std::vector<std::string_view> mots;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) mots.push_back(s.substr(i, j - i));
    i = j;
  }
  return mots;
}

// Gives nothing for an empty word, a lone sign, trailing characters such as "12x" or a value
// beyond 64 bits.
std::optional<int64_t> Entier(std::string_view mot) {
  int64_t v = 0;
  const char* debut = mot.data();
  // from_chars takes a leading minus but not a plus, so the plus is stepped over by hand.
  if (!mot.empty() && mot[0] == '+') ++debut;
  const auto [fin, ec] = std::from_chars(debut, mot.data() + mot.size(), v);
  if (ec != std::errc() || fin != mot.data() + mot.size() || debut == mot.data() + mot.size())
    return std::nullopt;
  return v;
}

class Compilateur {
 public:
  Compilateur(const std::string& fichier) : fichier_(fichier) {}

  [[noreturn]] void Refuser(size_t ligne, const std::string& quoi) const {
    throw ErreurSource(fichier_ + ":" + std::to_string(ligne) + ": " + quoi);
  }

  // The word is parsed in 64 bits and then checked against the 32-bit range, so 3000000000 is
  // refused instead of wrapping to a negative number.
  int32_t Nombre(size_t ligne, std::string_view mot, const char* role) const {
    const auto v = Entier(mot);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
      Refuser(ligne, std::string(role) + " '" + std::string(mot) + "' is not a whole number");
    return int32_t(*v);
  }

  // The order of the tests matters: blank and '#' lines pass anywhere, "element" is accepted only
  // between elements, and the words after the enCours_ test may rely on elements_.back() being the
  // open element.
  void Ligne(size_t n, std::string_view texte) {
    texte = Rogner(texte);
    if (texte.empty() || texte[0] == '#') return;
    const auto mots = Mots(texte);
    const std::string_view cle = mots[0];

    if (cle == "element") {
      if (enCours_)
        Refuser(n, "'element' before the 'fin' of the element of line " +
                       std::to_string(ligneElement_));
      if (elements_.size() >= MaxElementsBibliotheque)
        Refuser(n, "a library holds at most 255 elements");
      // Taken from the rest of the line and not from the split words, so blanks inside a name such
      // as "Lampe témoin" are kept as typed.
      const std::string nom(Rogner(texte.substr(cle.size())));
      if (nom.empty()) Refuser(n, "'element' needs a name");
      const auto ansi = VersAnsi(nom);
      if (!ansi) Refuser(n, "the name '" + nom + "' has a character outside Windows-1252");
      // Measured on the converted name, where an accented letter is one byte; the limit is that of
      // the record, not of the source text's encoding.
      if (ansi->size() > MaxNomElement)
        Refuser(n, "the name '" + nom + "' is longer than 20 characters");
      elements_.emplace_back();
      elements_.back().Nom = nom;
      enCours_ = true;
      ligneElement_ = n;
      // 0 means that no drawing is open yet, so a shape is refused until a "dessin" line. Without
      // this reset, shapes could land in the drawing left open by the previous element.
      dessin_ = 0;
      vus_ = {};
      return;
    }
    if (!enCours_)
      Refuser(n, "'" + std::string(cle) + "' outside an element (start one with 'element NAME')");
    TElementPerso& e = elements_.back();

    if (cle == "fin") {
      if (mots.size() != 1) Refuser(n, "'fin' takes nothing after it");
      Terminer();
      enCours_ = false;
      return;
    }
    if (cle == "comportement") {
      if (mots.size() != 2) Refuser(n, "'comportement' takes one number, 0 to 255");
      const int32_t v = Nombre(n, mots[1], "the behaviour");
      if (v < 0 || v > 255) Refuser(n, "the behaviour must lie between 0 and 255");
      e.Comportement = uint8_t(v);
      return;
    }
    if (cle == "dessin") {
      if (mots.size() != 2 || (mots[1] != "1" && mots[1] != "2"))
        Refuser(n, "'dessin' takes 1 or 2");
      dessin_ = mots[1] == "1" ? 1 : 2;
      // A drawing cannot be reopened, but the two may come in either order, and one may be left
      // out, which leaves its count as it was.
      if (vus_[size_t(dessin_)])
        Refuser(n, "drawing " + std::to_string(dessin_) + " is given twice");
      vus_[size_t(dessin_)] = true;
      return;
    }
    if (cle == "octets") {
      Octets(n, mots);
      return;
    }
    int sorte = 0;
    for (int k = 1; k <= 4; ++k)
      if (cle == NomsSortes[k]) sorte = k;
    // "forme N" writes a shape of any kind code, also those the program draws as nothing.
    size_t premier = 1;
    // The kind word shifts the measures by one, so premier is the index of DX: 1 in "ellipse 0 0
    // 20 20", 2 in "forme 9 0 0 5 5". Testing this word first also lets kind 0 through, which the
    // next branch would take for an unknown word.
    if (cle == "forme") {
      if (mots.size() < 2) Refuser(n, "'forme' takes a kind 0 to 255, then DX DY LARGEUR HAUTEUR");
      const int32_t v = Nombre(n, mots[1], "the kind");
      if (v < 0 || v > 255) Refuser(n, "the kind must lie between 0 and 255");
      sorte = v;
      premier = 2;
    } else if (sorte == 0) {
      Refuser(n, "unknown word '" + std::string(cle) +
                     "' (expected comportement, dessin, ligne, rectangle, ellipse, arrondi, "
                     "forme, octets or fin)");
    }
    if (dessin_ == 0) Refuser(n, "a shape before 'dessin 1' or 'dessin 2'");
    // The word count decides first: "ellipse 0 0 20 20 plein" has 1 + 5 words, so the sixth is
    // looked at. With a sixth word other than "plein", the line fails the next test.
    const bool plein = mots.size() == premier + 5 && mots[premier + 4] == "plein";
    if (mots.size() != premier + 4 && !plein)
      Refuser(n, "'" + std::string(cle) + "' takes " + (premier == 2 ? "KIND " : "") +
                     "DX DY LARGEUR HAUTEUR, then 'plein' or nothing");
    if (plein && sorte == 1) Refuser(n, "a line cannot be filled");
    uint8_t& nb = dessin_ == 1 ? e.NbFormes1 : e.NbFormes2;
    if (nb >= MaxFormes) Refuser(n, "a drawing holds at most 20 shapes");
    // Shapes are numbered from 1, so the count is raised before it serves as index and slot 0
    // stays unused. The limit was tested just before, so the index is at most MaxFormes. The
    // second index is the drawing number less one.
    ++nb;
    TForme& f = e.Formes[nb][size_t(dessin_ - 1)];
    f.Sorte = uint8_t(sorte);
    f.DX = Nombre(n, mots[premier], "DX");
    f.DY = Nombre(n, mots[premier + 1], "DY");
    f.Largeur = Nombre(n, mots[premier + 2], "LARGEUR");
    f.Hauteur = Nombre(n, mots[premier + 3], "HAUTEUR");
    f.Plein = plein ? 1 : 0;
  }

  // "octets OFFSET HEX": bytes of the record from OFFSET on, as they lie in the file.
  void Octets(size_t n, const std::vector<std::string_view>& mots) {
    if (mots.size() != 3) Refuser(n, "'octets' takes an offset 0 to 987 and hexadecimal digits");
    const int32_t debut = Nombre(n, mots[1], "the offset");
    const std::string_view hex = mots[2];
    if (debut < 0 || size_t(debut) >= TailleElementPerso)
      Refuser(n, "the offset must lie between 0 and 987");
    if (hex.size() % 2 != 0) Refuser(n, "an odd number of hexadecimal digits");
    // Two digits make a byte, and a run may end exactly at the end: offset 986 with "ff01" fills
    // bytes 986 and 987, while offset 987 with the same digits is refused.
    if (size_t(debut) + hex.size() / 2 > TailleElementPerso)
      Refuser(n, "the bytes run past the 988 bytes of the record");
    for (size_t i = 0; i < hex.size(); i += 2) {
      const int fort = Chiffre(hex[i]), faible = Chiffre(hex[i + 1]);
      if (fort < 0 || faible < 0)
        Refuser(n, "'" + std::string(hex) + "' is not hexadecimal digits");
      // Only remembered here, because shape lines may still follow; Terminer applies them last.
      // They are applied in source order, so for an offset given twice the later byte wins.
      octets_.push_back({size_t(debut) + i / 2, uint8_t(fort * 16 + faible)});
    }
  }

  static int Chiffre(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // The element as its record: the fields, then the "octets" bytes over them, read back so that
  // the fields and the kept bytes agree.
  void Terminer() {
    TElementPerso& e = elements_.back();
    std::vector<uint8_t> b;
    Ecrivain ecrivain(b);
    EcrireElementPerso(ecrivain, e);
    // The positions need no check here, since Octets refused those outside the record.
    for (const auto& [position, valeur] : octets_) b[position] = valeur;
    Lecteur l(b, fichier_);
    e = LireElementPerso(l);
    // Must be emptied before the next element, or these bytes would be written over its record
    // too.
    octets_.clear();
  }

  // Call once, after the last line: the definitions are moved out of the compiler. derniere is the
  // line number reported when the text ends inside an element.
  std::vector<TElementPerso> Fin(size_t derniere) {
    if (enCours_)
      Refuser(derniere, "the element of line " + std::to_string(ligneElement_) + " has no 'fin'");
    return std::move(elements_);
  }

 private:
  std::string fichier_;
  std::vector<TElementPerso> elements_;
  bool enCours_ = false;
  size_t ligneElement_ = 0;
  int dessin_ = 0;
  // Indexed by drawing number, 1 or 2; slot 0 is unused.
  std::array<bool, 3> vus_{};
  std::vector<std::pair<size_t, uint8_t>> octets_;  // of the element being read
};
}  // namespace

std::vector<TElementPerso> CompilerElements(const std::string& texte, const std::string& fichier) {
  Compilateur c(fichier);
  size_t n = 0, debut = 0;
  // The bound is inclusive, so the last line is read even without a line feed. After a final line
  // feed one more empty line is counted, which Ligne skips.
  while (debut <= texte.size()) {
    size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    ++n;
    c.Ligne(n, std::string_view(texte).substr(debut, fin - debut));
    debut = fin + 1;
  }
  return c.Fin(n);
}

std::vector<uint8_t> OctetsBibliotheque(const std::vector<TElementPerso>& elements) {
  std::vector<uint8_t> octets;
  octets.reserve(elements.size() * TailleElementPerso);
  Ecrivain e(octets);
  for (const auto& d : elements) EcrireElementPerso(e, d);
  return octets;
}

namespace {
// The name as the "element" line can carry it: a control character, a byte Windows-1252 leaves
// undefined, a blank at either end (which the line would lose) and an empty name become "?". The
// true bytes then follow in an "octets" line.
std::string NomListable(const std::string& nom) {
  std::string ansi = VersAnsi(nom).value_or("?");
  for (char& c : ansi) {
    const uint8_t o = uint8_t(c);
    // Each replacement keeps the length of the name, so only the replaced bytes differ from the
    // record and need an "octets" line.
    if (o < 0x20 || o == 0x7F || o == 0x81 || o == 0x8D || o == 0x8F || o == 0x90 || o == 0x9D)
      c = '?';
  }
  if (ansi.empty()) ansi = "?";
  if (ansi.front() == ' ') ansi.front() = '?';
  if (ansi.back() == ' ') ansi.back() = '?';
  return DepuisAnsi(ansi);
}

std::string Hex(std::span<const uint8_t> octets) {
  static const char chiffres[] = "0123456789abcdef";
  std::string s;
  for (uint8_t o : octets) {
    // Always two digits a byte, 0x0a giving "0a", as Octets refuses an odd number of digits.
    s += chiffres[o >> 4];
    s += chiffres[o & 15];
  }
  return s;
}

// What the lines of the listing write for this element, before any "octets" line.
TElementPerso Visible(const TElementPerso& d) {
  // Starts from a default element, as the compiler does, so whatever is not copied here shows up
  // as a difference when ListerElements compares the bytes.
  TElementPerso v;
  v.Nom = NomListable(d.Nom);
  v.NbFormes1 = std::min<uint8_t>(d.NbFormes1, MaxFormes);
  v.NbFormes2 = std::min<uint8_t>(d.NbFormes2, MaxFormes);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= (k == 1 ? v.NbFormes1 : v.NbFormes2); ++j) {
      TForme f = d.Formes[size_t(j)][size_t(k - 1)];
      // Reduced to what "plein" can say: a stored 7 is listed as "plein", which compiles to 1, and
      // a line is never listed as filled because Ligne would refuse it. The stored byte then goes
      // to an "octets" line.
      f.Plein = f.Plein != 0 && f.Sorte != 1 ? 1 : 0;
      v.Formes[size_t(j)][size_t(k - 1)] = f;
    }
  v.Comportement = d.Comportement;
  return v;
}
}  // namespace

std::string ListerElements(const std::vector<TElementPerso>& elements) {
  std::string s = "# " + std::to_string(elements.size()) + " element(s)\n";
  for (size_t i = 0; i < elements.size(); ++i) {
    const TElementPerso& d = elements[i];
    s += "\n# element number " + std::to_string(i + 1) + "\n";
    // Only an element that carries its full raw record can be compared with the file; for another
    // one, these notes and the "octets" lines are left out.
    if (d.Brut.size() == TailleElementPerso) {
      if (d.Brut[0] > MaxNomElement)
        s += "# name length " + std::to_string(d.Brut[0]) + " in the file, read as 20\n";
      if (d.Brut[21] > MaxFormes)
        s += "# drawing 1 count " + std::to_string(d.Brut[21]) + " in the file, read as 20\n";
      if (d.Brut[22] > MaxFormes)
        s += "# drawing 2 count " + std::to_string(d.Brut[22]) + " in the file, read as 20\n";
    }
    const TElementPerso v = Visible(d);
    s += "element " + v.Nom + "\n";
    s += "comportement " + std::to_string(v.Comportement) + "\n";
    for (int k = 1; k <= 2; ++k) {
      s += "dessin " + std::to_string(k) + "\n";
      for (int j = 1; j <= (k == 1 ? v.NbFormes1 : v.NbFormes2); ++j) {
        const TForme& f = v.Formes[size_t(j)][size_t(k - 1)];
        const std::string mesures = std::to_string(f.DX) + " " + std::to_string(f.DY) + " " +
                                    std::to_string(f.Largeur) + " " + std::to_string(f.Hauteur);
        if (f.Sorte >= 1 && f.Sorte <= 4)
          s += std::string("  ") + NomsSortes[f.Sorte] + " " + mesures;
        else  // drawn as nothing, yet counted in the element's box
          s += "  forme " + std::to_string(f.Sorte) + " " + mesures;
        if (f.Plein != 0) s += " plein";
        s += "\n";
      }
    }
    // Every byte of the record the lines above do not give: bytes the program does not read,
    // shapes past the counts, a count or name length above 20, a name the line cannot carry.
    if (d.Brut.size() == TailleElementPerso) {
      // The bytes that the lines written so far would compile to, as the reference for the
      // comparison.
      const std::vector<uint8_t> lignes = OctetsBibliotheque({v});
      constexpr size_t Ecart = 4, Ligne = 32;  // equal bytes kept inside a run; bytes a line
      size_t p = 0;
      bool premier = true;
      while (p < TailleElementPerso) {
        if (d.Brut[p] == lignes[p]) {
          ++p;
          continue;
        }
        size_t fin = p + 1, egaux = 0;
        // Looks at most 32 bytes ahead and stops at the fifth equal byte in a row. Differences at
        // 40 and 45, with four equal bytes between, share one line; at 40 and 46 they get two. fin
        // stays just after the last differing byte, so equal bytes at the end of a run are not
        // written.
        for (size_t q = p + 1; q < std::min(TailleElementPerso, p + Ligne) && egaux <= Ecart; ++q) {
          if (d.Brut[q] != lignes[q]) {
            fin = q + 1;
            egaux = 0;
          } else {
            ++egaux;
          }
        }
        if (premier) s += "# the record's other bytes, as they are in the file\n";
        premier = false;
        s += "octets " + std::to_string(p) + " " +
             Hex(std::span<const uint8_t>(d.Brut.data() + p, fin - p)) + "\n";
        p = fin;
      }
    }
    s += "fin\n";
  }
  return s;
}
