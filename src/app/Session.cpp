/*
 * Sorts the command line into files to open, and carries settings to and from the preferences.
 * LireLigneCommande opens nothing: main keeps its result in FichiersDemandes, which
 * OuvrirFichiersDemandes later uses up. GarderReglages writes settings as text, the font through
 * TexteDePolice, and RestaurerReglages reads them back through Nombre and PoliceDeTexte, so a
 * damaged number or font leaves the current setting alone.
 */
#include "app/Session.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

#include "circuit/Composant.h"
#include "form1/Commandes.h"
#include "form1/Fichiers.h"
#include "grafcet/FichierG7.h"
#include "platform/Canevas.h"
#include "platform/Erreurs.h"
#include "platform/Preferences.h"
#include "render/Dessin.h"

namespace {
// Only `texte` is lowered, so `fin` must be given in lower case: "PLAN.GCT" matches ".gct". A bare
// ".gct", with no name before it, does not.
bool FinitPar(std::string texte, const std::string& fin) {
  std::transform(texte.begin(), texte.end(), texte.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return texte.size() > fin.size() &&
         texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// The whole text must be the number: "12x" stops at 2 of 3 characters and gives nothing. A value
// too large for stoll throws and gives nothing too.
std::optional<int64_t> Nombre(const std::optional<std::string>& texte) {
  if (!texte || texte->empty()) return std::nullopt;
  try {
    size_t fin = 0;
    const long long v = std::stoll(*texte, &fin);
    if (fin != texte->size()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
}  // namespace

TLigneCommande LireLigneCommande(const std::vector<std::string>& arguments) {
  TLigneCommande l;
  for (const auto& a : arguments) {
    // The first file of each kind wins; a second .gct or .g7 falls through to Ignores.
    if (a == "--reset-settings")
      l.OublierReglages = true;
    else if (FinitPar(a, ".gct") && l.Circuit.empty())
      l.Circuit = a;
    else if (FinitPar(a, ".g7") && l.Graf.empty())
      l.Graf = a;
    else
      l.Ignores.push_back(a);
  }
  return l;
}

void OuvrirFichiersDemandes() {
  // Emptied before the opening starts, so a second call finds nothing left to open.
  const TLigneCommande l = std::exchange(FichiersDemandes, {});
  if (!l.Circuit.empty()) OuvrirCircuit(l.Circuit);
  if (!l.Graf.empty()) OuvrirGrafDepuis(l.Graf);
}

std::string TexteDePolice(const TPolice& p) {
  // The name last: it may hold any character but a line end.
  std::ostringstream o;
  o << p.Taille << ' ' << int(p.Gras) << ' ' << int(p.Italique) << ' ' << int(p.Souligne) << ' '
    << int(p.Barre) << ' ' << p.Couleur << ' ' << p.Nom;
  return o.str();
}

std::optional<TPolice> PoliceDeTexte(const std::string& texte) {
  std::istringstream i(texte);
  TPolice p;
  int gras = 0, italique = 0, souligne = 0, barre = 0;
  uint32_t couleur = 0;
  if (!(i >> p.Taille >> gras >> italique >> souligne >> barre >> couleur)) return std::nullopt;
  if (p.Taille < 1 || p.Taille > 200 || couleur > 0xFFFFFF) return std::nullopt;
  // Left in the stream, the blank would become part of the name: "10 1 0 0 0 255 Arial" would give
  // " Arial".
  i.get();  // the blank before the name
  p.Nom.clear();
  std::getline(i, p.Nom);
  if (p.Nom.empty()) return std::nullopt;
  p.Gras = gras != 0;
  p.Italique = italique != 0;
  p.Souligne = souligne != 0;
  p.Barre = barre != 0;
  p.Couleur = couleur;
  return p;
}

void RestaurerReglages() {
  const Preferences& r = LesPreferences();
  if (auto fond = Nombre(r.Lire("circuit/fond")); fond && *fond >= 0 && *fond <= 0xFFFFFF) {
    CouleurFond = TCouleur(*fond);
    if (CanevasForm1) CanevasForm1->Pinceau(CouleurFond);
  }
  if (auto texte = r.Lire("circuit/police"))
    if (auto p = PoliceDeTexte(*texte); p && CanevasForm1) CanevasForm1->Police(*p);
  // Text other than "designed" selects Norme; with nothing kept, the mode stays as it is.
  if (auto mode = r.Lire("grafcet/nouveaux"))
    ModeNouveauxGraf = *mode == "designed" ? TModeEvolution::Concu : TModeEvolution::Norme;
  // The language command goes to the next language: from the one before the kept one it brings
  // every window, table and Qt's own texts to the kept one.
  if (auto langue = Nombre(r.Lire("langue")); langue && *langue >= 2 && *langue <= 3) {
    // With 3 kept, the setting becomes 2 and the command takes it to 3. A kept 1 changes nothing
    // here.
    Reglages[0] = uint8_t(*langue - 1);
    form1::langage1Click();
  }
}

void GarderReglages() {
  Preferences& r = LesPreferences();
  r.Ecrire("langue", std::to_string(Reglages[0]));
  r.Ecrire("circuit/fond", std::to_string(CouleurFond));
  if (CanevasForm1) r.Ecrire("circuit/police", TexteDePolice(CanevasForm1->PoliceCourante()));
}
