#include "render/SourceElements.h"

#include <charconv>
#include <limits>
#include <optional>

#include "platform/Octets.h"
#include "platform/TexteAnsi.h"

namespace {
const char* const NomsSortes[] = {nullptr, "ligne", "rectangle", "ellipse", "arrondi"};

std::string_view Rogner(std::string_view s) {
  const auto debut = s.find_first_not_of(" \t\r");
  if (debut == std::string_view::npos) return {};
  const auto fin = s.find_last_not_of(" \t\r");
  return s.substr(debut, fin - debut + 1);
}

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

std::optional<int64_t> Entier(std::string_view mot) {
  int64_t v = 0;
  const char* debut = mot.data();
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

  int32_t Nombre(size_t ligne, std::string_view mot, const char* role) const {
    const auto v = Entier(mot);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
      Refuser(ligne, std::string(role) + " '" + std::string(mot) + "' is not a whole number");
    return int32_t(*v);
  }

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
      const std::string nom(Rogner(texte.substr(cle.size())));
      if (nom.empty()) Refuser(n, "'element' needs a name");
      const auto ansi = VersAnsi(nom);
      if (!ansi) Refuser(n, "the name '" + nom + "' has a character outside Windows-1252");
      if (ansi->size() > MaxNomElement)
        Refuser(n, "the name '" + nom + "' is longer than 20 characters");
      elements_.emplace_back();
      elements_.back().Nom = nom;
      enCours_ = true;
      ligneElement_ = n;
      dessin_ = 0;
      vus_ = {};
      return;
    }
    if (!enCours_)
      Refuser(n, "'" + std::string(cle) + "' outside an element (start one with 'element NAME')");
    TElementPerso& e = elements_.back();

    if (cle == "fin") {
      if (mots.size() != 1) Refuser(n, "'fin' takes nothing after it");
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
      if (vus_[size_t(dessin_)])
        Refuser(n, "drawing " + std::to_string(dessin_) + " is given twice");
      vus_[size_t(dessin_)] = true;
      return;
    }
    int sorte = 0;
    for (int k = 1; k <= 4; ++k)
      if (cle == NomsSortes[k]) sorte = k;
    if (sorte == 0)
      Refuser(n,
              "unknown word '" + std::string(cle) +
                  "' (expected comportement, dessin, ligne, rectangle, ellipse, arrondi or fin)");
    if (dessin_ == 0) Refuser(n, "a shape before 'dessin 1' or 'dessin 2'");
    const bool plein = mots.size() == 6 && mots[5] == "plein";
    if (mots.size() != 5 && !plein)
      Refuser(n, "'" + std::string(cle) + "' takes DX DY LARGEUR HAUTEUR, then 'plein' or nothing");
    if (plein && sorte == 1) Refuser(n, "a line cannot be filled");
    uint8_t& nb = dessin_ == 1 ? e.NbFormes1 : e.NbFormes2;
    if (nb >= MaxFormes) Refuser(n, "a drawing holds at most 20 shapes");
    ++nb;
    TForme& f = e.Formes[nb][size_t(dessin_ - 1)];
    f.Sorte = uint8_t(sorte);
    f.DX = Nombre(n, mots[1], "DX");
    f.DY = Nombre(n, mots[2], "DY");
    f.Largeur = Nombre(n, mots[3], "LARGEUR");
    f.Hauteur = Nombre(n, mots[4], "HAUTEUR");
    f.Plein = plein ? 1 : 0;
  }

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
  std::array<bool, 3> vus_{};
};
}  // namespace

std::vector<TElementPerso> CompilerElements(const std::string& texte, const std::string& fichier) {
  Compilateur c(fichier);
  size_t n = 0, debut = 0;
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

std::string ListerElements(const std::vector<TElementPerso>& elements) {
  std::string s = "# " + std::to_string(elements.size()) + " element(s)\n";
  for (size_t i = 0; i < elements.size(); ++i) {
    const TElementPerso& d = elements[i];
    s += "\n# element number " + std::to_string(i + 1) + "\n";
    if (d.Brut.size() == TailleElementPerso) {
      if (d.Brut[0] > MaxNomElement)
        s += "# name length " + std::to_string(d.Brut[0]) + " in the file, read as 20\n";
      if (d.Brut[21] > MaxFormes)
        s += "# drawing 1 count " + std::to_string(d.Brut[21]) + " in the file, read as 20\n";
      if (d.Brut[22] > MaxFormes)
        s += "# drawing 2 count " + std::to_string(d.Brut[22]) + " in the file, read as 20\n";
    }
    s += "element " + d.Nom + "\n";
    s += "comportement " + std::to_string(d.Comportement) + "\n";
    for (int k = 1; k <= 2; ++k) {
      s += "dessin " + std::to_string(k) + "\n";
      const int nb = std::min<int>(k == 1 ? d.NbFormes1 : d.NbFormes2, MaxFormes);
      for (int j = 1; j <= nb; ++j) {
        const TForme& f = d.Formes[size_t(j)][size_t(k - 1)];
        const std::string mesures = std::to_string(f.DX) + " " + std::to_string(f.DY) + " " +
                                    std::to_string(f.Largeur) + " " + std::to_string(f.Hauteur);
        if (f.Sorte >= 1 && f.Sorte <= 4) {
          s += std::string("  ") + NomsSortes[f.Sorte] + " " + mesures;
          if (f.Plein != 0 && f.Sorte != 1) s += " plein";
        } else {
          // Kept as a comment: it draws nothing, and the source has no word for it.
          s += "  # shape " + std::to_string(j) + " of kind " + std::to_string(f.Sorte) +
               ", drawn as nothing: " + mesures;
        }
        s += "\n";
      }
    }
    s += "fin\n";
  }
  return s;
}
