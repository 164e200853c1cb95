#include "Lanceur.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>

#include "app/Demarrage.h"
#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "execution/Analyse.h"
#include "execution/Evolution.h"
#include "form1/Fichiers.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/CanevasQt.h"
#include "platform/Fenetres.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

const char* const UsageLanceur =
    "usage: grafsim-run [--ticks N] [--interval MS] [--cylinder-speed V] [--motor-speed V]\n"
    "                   [--trace] [--layout] [--png FILE] [--chart-png FILE]\n"
    "                   CIRCUIT.gct [CHART.g7]\n"
    "  --ticks N           timer ticks to run, at most (default 100)\n"
    "  --interval MS       tick length in milliseconds, above 0 (default 10)\n"
    "  --cylinder-speed V  cylinder speed 0..54 (default that of a new circuit, 3)\n"
    "  --motor-speed V     motor speed 0..255 (default that of a new circuit, 4)\n"
    "  --trace             one line per tick: tick T fired F active S1 S2 ...\n"
    "  --layout            the chart's grid cells and the successors of every step\n"
    "  --png FILE          the circuit surface (1280 x 800) at the end, as PNG\n"
    "  --chart-png FILE    the chart picture (308 x 457) at the end, as PNG\n";

namespace {

constexpr int LargeurCircuit = 1280, HauteurCircuit = 800;
constexpr int LargeurGraf = 308, HauteurGraf = 457;

struct Options {
  long Ticks = 100;
  int32_t Intervalle = 10;
  std::optional<uint8_t> VitesseVerin, VitesseMoteur;
  bool Trace = false, Grille = false;
  std::string Png, PngGraf;
  std::string Circuit, Graf;
};

// A whole decimal number within [min, max]; nothing else (no sign, no blanks).
std::optional<long> Nombre(const std::string& t, long min, long max) {
  long v = 0;
  auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || fin != t.data() + t.size() || v < min || v > max)
    return std::nullopt;
  return v;
}

// False on any argument that does not fit.
bool Analyser(const std::vector<std::string>& a, Options& o, bool& aide) {
  std::vector<std::string> fichiers;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& x = a[i];
    auto valeur = [&]() -> const std::string* { return i + 1 < a.size() ? &a[++i] : nullptr; };
    if (x == "--help" || x == "-h") {
      aide = true;
      return true;
    } else if (x == "--trace") {
      o.Trace = true;
    } else if (x == "--layout") {
      o.Grille = true;
    } else if (x == "--ticks" || x == "--interval" || x == "--cylinder-speed" ||
               x == "--motor-speed" || x == "--png" || x == "--chart-png") {
      const std::string* v = valeur();
      if (!v) return false;
      if (x == "--png" || x == "--chart-png") {
        if (v->empty()) return false;
        (x == "--png" ? o.Png : o.PngGraf) = *v;
        continue;
      }
      std::optional<long> n;
      if (x == "--ticks") n = Nombre(*v, 0, INT32_MAX);
      if (x == "--interval") n = Nombre(*v, 1, INT32_MAX);
      if (x == "--cylinder-speed") n = Nombre(*v, 0, 54);
      if (x == "--motor-speed") n = Nombre(*v, 0, 255);
      if (!n) return false;
      if (x == "--ticks") o.Ticks = *n;
      if (x == "--interval") o.Intervalle = int32_t(*n);
      if (x == "--cylinder-speed") o.VitesseVerin = uint8_t(*n);
      if (x == "--motor-speed") o.VitesseMoteur = uint8_t(*n);
    } else if (x.size() > 1 && x[0] == '-') {
      return false;
    } else {
      fichiers.push_back(x);
    }
  }
  if (fichiers.empty() || fichiers.size() > 2) return false;
  o.Circuit = fichiers[0];
  if (fichiers.size() == 2) o.Graf = fichiers[1];
  return true;
}

void EcrireTick(std::ostream& s, long t, bool tire) {
  s << "tick " << t << " fired " << (tire ? 1 : 0) << " active";
  for (int e = 1; e <= NbEtapes && e <= MaxEtapes; ++e)
    if (Suites[size_t(e)].Active == 1) s << ' ' << e;
  s << '\n';
}

void EcrireEtat(std::ostream& s) {
  for (int32_t i = 1; i <= NbComposants && size_t(i) < Composants.size(); ++i) {
    const TComposant& c = Composants[size_t(i)];
    s << "component " << i << " genre " << int(c.Genre) << " x " << c.X << " y " << c.Y << " etat "
      << int(c.Etat) << " param " << int(c.Param) << " numero " << int(c.Numero) << '\n';
  }
  for (int e = 1; e <= NbEtapes && e <= MaxEtapes; ++e)
    s << "step " << e << " active " << int(Suites[size_t(e)].Active) << " time "
      << int(TempsEtape(uint8_t(e))) << '\n';
}

void EcrireGrille(std::ostream& s) {
  for (int r = 1; r <= LignesGrille; ++r)
    for (int c = 1; c <= ColonnesGrille; ++c) {
      const uint8_t e = CaseGrille(r, c);
      if (e == 0 || e >= ElementsGraf.size()) continue;
      s << "cell " << r << ' ' << c << " code " << int(ElementsGraf[e].Code) << " numero "
        << int(ElementsGraf[e].Numero) << '\n';
    }
  for (int e = 1; e <= NbEtapes && e <= MaxEtapes; ++e) {
    const TSuite& u = Suites[size_t(e)];
    s << "suite " << e << " modele " << int(u.Modele) << " suivante " << int(u.EtapeSuivante)
      << " suivante2 " << int(u.EtapeSuivante2) << " etape3 " << int(u.Etape3) << " etape4 "
      << int(u.Etape4) << " transition " << int(u.TransitionSuivante) << " transition2 "
      << int(u.TransitionSuivante2) << '\n';
  }
}

bool Enregistrer(const QImage& image, const std::string& chemin, std::ostream& erreurs) {
  if (image.save(QString::fromStdString(chemin), "PNG")) return true;
  erreurs << "grafsim-run: cannot write " << chemin << '\n';
  return false;
}

// The windows as the program sets them up at start, kept in memory.
struct Fenetres {
  FenetreMemoire degradi, form1, grafcet, form2, formR;
  Fenetres() {
    FenetreDegradi = &degradi;
    FenetreForm1 = &form1;
    FenetreGrafcet = &grafcet;
    FenetreForm2 = &form2;
    FenetreFormR = &formR;
  }
  ~Fenetres() {
    FenetreDegradi = FenetreForm1 = FenetreGrafcet = FenetreForm2 = FenetreFormR = nullptr;
  }
};

}  // namespace

int Lancer(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs) {
  Options o;
  bool aide = false;
  if (!Analyser(arguments, o, aide)) {
    erreurs << UsageLanceur;
    return 2;
  }
  if (aide) {
    sortie << UsageLanceur;
    return 0;
  }

  Fenetres fenetres;
  QImage imageCircuit(LargeurCircuit, HauteurCircuit, QImage::Format_RGB32);
  QImage imageGraf(LargeurGraf, HauteurGraf, QImage::Format_RGB32);
  CanevasQt canevasCircuit(&imageCircuit), canevasGraf(&imageGraf);
  CanevasForm1 = CanevasCourant = &canevasCircuit;
  CanevasImage1 = CanevasGraf = &canevasGraf;
  struct Rendre {
    ~Rendre() { CanevasForm1 = CanevasCourant = CanevasImage1 = CanevasGraf = nullptr; }
  } rendre;

  // Start-up as the windows do it: the language tables, a new circuit and chart, the library.
  ChargerLangue(fenetres.form1, Reglages[0]);
  NouveauCircuit();
  imageCircuit.fill(VersQColor(CouleurFond));
  imageGraf.fill(Qt::white);
  NouveauGraf();
  ChargerBibliotheque();

  if (!OuvrirCircuit(o.Circuit)) return 1;
  if (o.VitesseVerin) Reglages[2] = *o.VitesseVerin;
  if (o.VitesseMoteur) Reglages[3] = *o.VitesseMoteur;
  if (!o.Graf.empty() && !OuvrirGrafDepuis(o.Graf)) return 1;
  Timer1Graf.FixerInterval(o.Intervalle);
  DessinerGraf();

  Excuter2Click();
  for (long t = 1; t <= o.Ticks && Timer1Graf.Enabled; ++t) {
    Timer1Timer();
    if (o.Trace) EcrireTick(sortie, t, TickFranchi);
  }

  EcrireEtat(sortie);
  if (o.Grille) EcrireGrille(sortie);
  sortie.flush();

  bool ecrit = true;
  if (!o.Png.empty()) ecrit = Enregistrer(imageCircuit, o.Png, erreurs) && ecrit;
  if (!o.PngGraf.empty()) ecrit = Enregistrer(imageGraf, o.PngGraf, erreurs) && ecrit;
  return ecrit ? 0 : 1;
}
