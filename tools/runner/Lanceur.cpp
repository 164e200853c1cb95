/*
 * Plays a circuit, with or without a chart, from a command line and without opening a window, then
 * reports how it ended. Lancer turns the arguments into Options through Analyser, installs
 * in-memory windows and a silent chart canvas behind the program's global pointers, opens the
 * files, writes the exports and works the ticks itself in a loop. The circuit, the chart and the
 * settings live in globals such as Composants, Suites and Reglages, which the Ecrire functions
 * read back, so the order of the steps in Lancer matters. Pictures and chronograms are written
 * last, from the state the loop leaves.
 */
#include "Lanceur.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

#include "ImagePng.h"
#include "app/Demarrage.h"
#include "bus/Serveur.h"
#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "execution/Analyse.h"
#include "execution/Chronogramme.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "execution/EvolutionNorme.h"
#include "exercice/Correction.h"
#include "exercice/Exercice.h"
#include "exportplc/CommandesExport.h"
#include "form1/Fichiers.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Palette.h"
#include "platform/CanevasMuet.h"
#include "platform/CanevasQt.h"
#include "platform/EcritureQt.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"
#include "platform/Modbus.h"
#include "platform/NomsOctets.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

// Goes to the error stream with code 2 when Analyser refuses the arguments, and to the output with
// code 0 for --help. The ranges and defaults quoted here are plain text: change them together with
// the bounds in Analyser and the fallbacks in Lancer. Analyser has no case for --serve and refuses
// it like an unknown option.
const char* const UsageLanceur =
    "usage: grafsim-run [--ticks N] [--interval MS] [--cylinder-speed V] [--motor-speed V]\n"
    "                   [--trace] [--layout] [--png FILE] [--chart-png FILE]\n"
    "                   [--chronogram FILE.csv] [--chronogram-svg FILE.svg]\n"
    "                   [--stop-at-step N] [--exercise FILE] [--language L]\n"
    "                   [--engine designed|standard]\n"
    "                   [--modbus [HOST:]PORT [--unit N] [--watchdog MS]]\n"
    "                   [--export-plcopen FILE.xml] [--export-st FILE.st] [--export-io FILE.csv]\n"
    "                   CIRCUIT.gct [CHART.g7]\n"
    "  --ticks N           timer ticks to run, at most (default 100; 1000 with --exercise)\n"
    "  --interval MS       tick length in milliseconds, above 0 (default 10)\n"
    "  --cylinder-speed V  cylinder speed 0..54 (default that of a new circuit, 3)\n"
    "  --motor-speed V     motor speed 0..255 (default that of a new circuit, 4)\n"
    "  --trace             one line per tick: tick T fired F active S1 S2 ...\n"
    "  --layout            the chart's grid cells and the successors of every step\n"
    "  --png FILE          the circuit surface (1280 x 800) at the end, as PNG\n"
    "  --chart-png FILE    the chart picture (308 x 457) at the end, as PNG (both drawn\n"
    "                      once, after the last tick, as the windows redraw them)\n"
    "  --chronogram FILE   every step's activity, every component's state and value after\n"
    "                      each tick, from tick 0, as CSV: tick,ms,X1,...,Xn,C1,...,Cm,V1,...,Vm\n"
    "  --chronogram-svg FILE  the same run drawn as a chronogram, as SVG\n"
    "  --stop-at-step N    end after the first tick during which step N (1..100) became\n"
    "                      active, printing: stop tick T step N\n"
    "  --exercise FILE     the settings, presses, releases and expectations of an exercise;\n"
    "                      after the usual output: expect LINE pass | expect LINE fail at T\n"
    "                      (options given here win over the file's)\n"
    "  --language L        the language of the messages: 1 French, 2 English, 3 Spanish\n"
    "                      (default: from LANGUAGE, LC_ALL, LC_MESSAGES or LANG, else 1)\n"
    "  --serve             for grafsim-grade: runs the requests of standard input, each forked\n"
    "                      as a run of its own (see README.md)\n"
    "  --modbus [HOST:]PORT  serves the plant to a PLC over Modbus TCP (host 127.0.0.1 unless\n"
    "                      given) in real time, one tick per interval; without a chart the PLC\n"
    "                      drives the plant, with one it only watches; a port taken ends with 1\n"
    "  --unit N            the Modbus unit id, 1..247 (default 1); 0 and 255 are answered too\n"
    "  --watchdog MS       coils drop when the writing PLC is silent this long (default 500;\n"
    "                      0: never)\n"
    "  --engine E          the chart's evolution, whatever its file says: designed (the\n"
    "                      record alone, as an older copy of the program runs it) or standard\n"
    "  --export-plcopen FILE  the chart as opened, before any tick, as a PLCopen XML project\n"
    "  --export-st FILE    the same as Structured Text\n"
    "  --export-io FILE    the circuit's inputs and outputs with their IEC and Modbus\n"
    "                      addresses, as CSV; what the programs cannot hold is listed on\n"
    "                      standard error: FILE: NOTE\n";

namespace {

// In pixels. The usage text quotes both picture sizes, so they change together.
constexpr int LargeurCircuit = 1280, HauteurCircuit = 800;
// Also given to Palette::DimensionnerCases in Lancer: the grid cells are sized for this picture,
// and ImageDuGraf must draw at the same size.
constexpr int LargeurGraf = 308, HauteurGraf = 457;

// An empty optional means the option was not given, which lets Lancer fall back to the exercise's
// value and then to a default; a plain number could not tell "--ticks 0" from no --ticks. For the
// file names an empty string plays that part, which is why Analyser refuses an empty name.
struct Options {
  std::optional<long> Ticks;
  std::optional<int32_t> Intervalle;
  std::optional<uint8_t> VitesseVerin, VitesseMoteur;
  bool Trace = false, Grille = false;
  uint8_t ArretEtape = 0;                // --stop-at-step; 0 none
  std::optional<TModeEvolution> Moteur;  // --engine
  std::string Png, PngGraf, Chrono, ChronoSvg, Exercice;
  std::string Circuit, Graf;
  std::optional<std::string> Langue;
  std::string ExportPlcopen, ExportSt, ExportES;  // --export-plcopen, --export-st, --export-io
  bool Modbus = false;                            // --modbus; its settings in Bus
  TReglagesBus Bus;
};

// A whole decimal number within [min, max]; nothing else (no sign, no blanks).
std::optional<long> Nombre(const std::string& t, long min, long max) {
  long v = 0;
  // from_chars stops at the first character it cannot use: for "12x" fin points at the x, not at
  // the end, and the text is refused. A number too large for a long is reported in ec. "-5" does
  // parse, but falls below min, which is 0 or 1 for the callers here.
  auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || fin != t.data() + t.size() || v < min || v > max)
    return std::nullopt;
  return v;
}

// False on any argument that does not fit.
bool Analyser(const std::vector<std::string>& a, Options& o, bool& aide) {
  // What is not an option, in the order met: the circuit, then the chart. Options may stand
  // before, between or after them.
  std::vector<std::string> fichiers;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& x = a[i];
    // Steps i onto the next argument, so that the loop does not read a value again as an option or
    // a file. The value is taken whatever it looks like, even with a leading dash; null when the
    // option is the last argument.
    auto valeur = [&]() -> const std::string* { return i + 1 < a.size() ? &a[++i] : nullptr; };
    if (x == "--help" || x == "-h") {
      // Ends the analysis at once: nothing after --help is looked at, and no circuit is required.
      // A bad argument before it has already returned false.
      aide = true;
      return true;
    } else if (x == "--trace") {
      o.Trace = true;
    } else if (x == "--layout") {
      o.Grille = true;
    } else if (x == "--png" || x == "--chart-png" || x == "--chronogram" ||
               x == "--chronogram-svg" || x == "--exercise") {
      const std::string* v = valeur();
      if (!v || v->empty()) return false;
      (x == "--png"              ? o.Png
       : x == "--chart-png"      ? o.PngGraf
       : x == "--chronogram"     ? o.Chrono
       : x == "--chronogram-svg" ? o.ChronoSvg
                                 : o.Exercice) = *v;
    } else if (x == "--language") {
      const std::string* v = valeur();
      // The language is checked here but kept as text: Lancer hands it to LangueSansFenetre, which
      // weighs it with the environment.
      if (!v || !LangueDemandee(*v)) return false;
      o.Langue = *v;
    } else if (x == "--export-plcopen" || x == "--export-st" || x == "--export-io") {
      const std::string* v = valeur();
      if (!v || v->empty()) return false;
      (x == "--export-plcopen" ? o.ExportPlcopen
       : x == "--export-st"    ? o.ExportSt
                               : o.ExportES) = *v;
    } else if (x == "--modbus") {
      const std::string* v = valeur();
      // The host and port go straight into o.Bus. --unit and --watchdog also write there, in any
      // order, but it is the Modbus flag below that makes Lancer start a server.
      if (!v || !LireHotePort(*v, o.Bus.Hote, o.Bus.Port)) return false;
      o.Modbus = true;
    } else if (x == "--unit" || x == "--watchdog") {
      const std::string* v = valeur();
      // One reading for both options, with the bounds chosen by name: 1 to 247 for the unit, 0 to
      // 60000 ms for the watchdog. A missing value and one out of range both end as an empty n.
      const std::optional<long> n =
          v ? Nombre(*v, x == "--unit" ? 1 : 0, x == "--unit" ? 247 : 60000) : std::nullopt;
      if (!n) return false;
      if (x == "--unit") o.Bus.Unite = uint8_t(*n);
      if (x == "--watchdog") o.Bus.ChienMs = int32_t(*n);
    } else if (x == "--engine") {
      const std::string* v = valeur();
      if (!v || (*v != "designed" && *v != "standard")) return false;
      o.Moteur = *v == "standard" ? TModeEvolution::Norme : TModeEvolution::Concu;
    } else if (x == "--ticks" || x == "--interval" || x == "--cylinder-speed" ||
               x == "--motor-speed" || x == "--stop-at-step") {
      const std::string* v = valeur();
      if (!v) return false;
      // Exactly one of the five tests below matches x, so n is read once with that option's own
      // bounds. Those bounds are what keep the narrowing casts further down exact: 54 and 255 fit
      // a uint8_t, INT32_MAX an int32_t.
      std::optional<long> n;
      if (x == "--ticks") n = Nombre(*v, 0, INT32_MAX);
      if (x == "--interval") n = Nombre(*v, 1, INT32_MAX);
      if (x == "--cylinder-speed") n = Nombre(*v, 0, 54);
      if (x == "--motor-speed") n = Nombre(*v, 0, 255);
      if (x == "--stop-at-step") n = Nombre(*v, 1, MaxEtapes);
      if (!n) return false;
      if (x == "--ticks") o.Ticks = *n;
      if (x == "--interval") o.Intervalle = int32_t(*n);
      if (x == "--cylinder-speed") o.VitesseVerin = uint8_t(*n);
      if (x == "--motor-speed") o.VitesseMoteur = uint8_t(*n);
      if (x == "--stop-at-step") o.ArretEtape = uint8_t(*n);
    } else if (x.size() > 1 && x[0] == '-') {
      // An unknown option. A lone "-" has a size of 1, so it passes this test and is taken as a
      // file name.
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

// One line for --trace, for example "tick 12 fired 1 active 2 5". Steps count from 1, and the
// second bound of the loop keeps the index within the steps Suites is meant for.
void EcrireTick(std::ostream& s, long t, bool tire) {
  s << "tick " << t << " fired " << (tire ? 1 : 0) << " active";
  for (int e = 1; e <= NbEtapes && e <= MaxEtapes; ++e)
    if (Suites[size_t(e)].Active == 1) s << ' ' << e;
  s << '\n';
}

// The final state, printed after every run that reaches its end, whatever the options. The int()
// casts make byte-sized fields print as numbers; a character type would go out as a character.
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

// Reads the grid that DessinerGraf fills when it lays out the chart, so it needs that call to have
// been made. Lines and columns count from 1.
void EcrireGrille(std::ostream& s) {
  for (int r = 1; r <= LignesGrille; ++r)
    for (int c = 1; c <= ColonnesGrille; ++c) {
      const uint8_t e = CaseGrille(r, c);
      // A cell holds an index into ElementsGraf. Index 0 is passed over as no element, and the
      // size test guards the look-up below.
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

// A picture or a text saved as every file of the program is (EcrireFichier); a failure is told
// with the file and the reason ("grafsim-run: cannot write c.png: No space left on device").
bool Enregistrer(const QImage& image, const std::string& chemin, std::ostream& erreurs) {
  // Encoding and writing are tried apart because their messages differ: an encoding error does not
  // name the file, so the path is added to it, while the text of a writing error is printed as it
  // comes.
  std::vector<uint8_t> octets;
  try {
    octets = OctetsPngRapides(image);
  } catch (const ErreurES& e) {
    erreurs << "grafsim-run: cannot write " << NomLisible(chemin) << ": " << e.what() << '\n';
    return false;
  }
  try {
    EcrireFichier(chemin, octets);
    return true;
  } catch (const ErreurES& e) {
    erreurs << "grafsim-run: " << NomLisible(e.what()) << '\n';
    return false;
  }
}

// The chart as opened, written for a controller; the summary of each program on `erreurs`.
bool EcrireExports(const Options& o, std::ostream& erreurs) {
  // Turns false at the first failure and stays so, but the loop goes on: one export that cannot be
  // written does not cost the others.
  bool ecrit = true;
  const std::pair<TFormatExport, const std::string*> fichiers[] = {
      {TFormatExport::Plcopen, &o.ExportPlcopen},
      {TFormatExport::St, &o.ExportSt},
      {TFormatExport::EntreesSorties, &o.ExportES}};
  for (const auto& [format, chemin] : fichiers) {
    if (chemin->empty()) continue;
    std::string resume, raison;
    if (!EcrireExport(format, *chemin, resume, &raison)) {
      erreurs << "grafsim-run: " << NomLisible(raison) << '\n';
      ecrit = false;
      continue;
    }
    // Prints the summary line by line, each with the file's name in front. With "a\nb", fin is 1,
    // then find returns npos and min brings it back to 3, the end of the text. A final line break
    // adds no empty line, since debut then equals the size.
    for (size_t debut = 0; debut < resume.size();) {
      const size_t fin = std::min(resume.find('\n', debut), resume.size());
      erreurs << *chemin << ": " << resume.substr(debut, fin - debut) << '\n';
      debut = fin + 1;
    }
  }
  return ecrit;
}

bool EnregistrerTexte(const std::string& texte, const std::string& chemin, std::ostream& erreurs) {
  try {
    EcrireFichier(chemin, texte);
    return true;
  } catch (const ErreurES& e) {
    erreurs << "grafsim-run: " << NomLisible(e.what()) << '\n';
    return false;
  }
}

// The run draws nothing: the circuit has no surface at all, so the draw dispatcher returns
// before it works out any shape, and the chart a silent one (its drawing pass also lays the
// chart out into the grid the engine reads). What a tick computes never depends on what was
// drawn, so the pictures asked are drawn once after the last tick, whole, as the windows draw
// them when they repaint: the circuit on its background, the chart on white.
struct Surfaces {
  // Owned here while the global canvas pointers point at it, so this object must outlive any
  // drawing of the chart.
  CanevasMuet MuetGraf;
  Surfaces() {
    CanevasForm1 = CanevasCourant = nullptr;
    CanevasImage1 = CanevasGraf = &MuetGraf;
  }
  // The pointers are cleared because MuetGraf goes with this object; left set, they would dangle.
  ~Surfaces() { CanevasForm1 = CanevasCourant = CanevasImage1 = CanevasGraf = nullptr; }
};

// Lends the global circuit pointers a real canvas for one full redraw, then sets them back to
// null, the state Surfaces gave them. The inner block ends the canvas before the image it draws on
// is returned.
QImage ImageDuCircuit() {
  QImage image(LargeurCircuit, HauteurCircuit, QImage::Format_RGB32);
  image.fill(VersQColor(CouleurFond));
  {
    CanevasQt surface(&image);
    CanevasForm1 = CanevasCourant = &surface;
    surface.Pinceau(CouleurFond);
    RedessinerCircuit();
    CanevasForm1 = CanevasCourant = nullptr;
  }
  return image;
}

// Like ImageDuCircuit, but the pointers go back to the silent canvas rather than to null, as
// Surfaces had them. `muet` must therefore be the canvas that Surfaces owns.
QImage ImageDuGraf(Canevas& muet) {
  QImage image(LargeurGraf, HauteurGraf, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    CanevasQt surface(&image);
    CanevasImage1 = CanevasGraf = &surface;
    DessinerGraf();
    CanevasImage1 = CanevasGraf = &muet;
  }
  return image;
}

// The windows as the program sets them up at start, kept in memory.
struct Fenetres {
  // The objects behind the global window pointers. Lancer declares them before Surfaces, so they
  // are destroyed after it; the destructor clears the pointers for the same reason as there.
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

// Checks come in order of cost: arguments and exercise first, then the files, then the port, so a
// refusal comes before any tick. The window and canvas pointers are cleared on each return by the
// destructors, but Reglages, MoteurImpose and SansGrafcet keep what the run put in them.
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

  // Without --exercise it stays as built, and the code below can ask it for settings, components
  // and expectations without testing for one.
  TExercice exercice;
  if (!o.Exercice.empty()) {
    std::string refus;
    if (!OuvrirExercice(o.Exercice, exercice, refus)) {
      erreurs << refus << '\n';
      return 2;
    }
  }
  const bool avecExercice = !o.Exercice.empty();
  // The option wins, then the exercise's own value, then the default. With --ticks 50 and an
  // exercise that says 200, 50 ticks are run; if neither says, 1000 with an exercise and 100
  // without.
  const long ticks = o.Ticks          ? *o.Ticks
                     : exercice.Ticks ? *exercice.Ticks
                     : avecExercice   ? 1000
                                      : 100;
  // The chronogram keeps every tick in memory: a run longer than it can hold is refused before it
  // starts rather than grow without bound.
  if ((!o.Chrono.empty() || !o.ChronoSvg.empty()) && ticks > MaxTicksChronogramme) {
    erreurs << "grafsim-run: a chronogram holds at most " << MaxTicksChronogramme
            << " ticks; this run asks for " << ticks << '\n';
    return 2;
  }
  const int32_t intervalle = o.Intervalle.value_or(exercice.Intervalle.value_or(10));
  // Still empty when neither the option nor the exercise gives a speed; Reglages is then left
  // alone further down.
  const std::optional<uint8_t> vitesseVerin =
      o.VitesseVerin ? o.VitesseVerin : exercice.VitesseVerin;
  const std::optional<uint8_t> vitesseMoteur =
      o.VitesseMoteur ? o.VitesseMoteur : exercice.VitesseMoteur;

  Fenetres fenetres;
  Surfaces surfaces;
  // The cells are sized from the picture, as the GRAFCET window sizes them from its own.
  Palette::DimensionnerCases(LargeurGraf, HauteurGraf);

  // Start-up as the windows do it: the language tables, a new circuit and chart, the library.
  Reglages[0] = LangueSansFenetre(o.Langue, [](const char* v) { return std::getenv(v); });
  ChargerLangue(fenetres.form1, Reglages[0]);
  NouveauCircuit();
  NouveauGraf();
  ChargerBibliotheque();

  std::string raisonCircuit;
  // A circuit opened in part is still run. The flag is kept for the end, where it adds a message
  // and turns the exit code to 1.
  bool enPartie = false;
  if (!OuvrirCircuit(o.Circuit, &raisonCircuit, &enPartie)) {
    erreurs << "grafsim-run: cannot open circuit " << NomLisible(o.Circuit) << ": "
            << NomLisible(raisonCircuit) << '\n';
    return 1;
  }
  if (exercice.Circuit) {
    // 0 means that no component differs; otherwise k is the number of the component named in the
    // message. A mismatch with the exercise ends with 2, like a bad argument, not with 1 like a
    // file that cannot be opened.
    if (int32_t k = ComposantDifferent(*exercice.Circuit)) {
      erreurs << "grafsim-run: circuit differs at component " << k << '\n';
      return 2;
    }
  }
  if (uint8_t c = ComposantManquant(exercice)) {
    erreurs << "grafsim-run: component " << int(c) << " missing\n";
    return 2;
  }
  // Written after NouveauCircuit and OuvrirCircuit, so that nothing they set can replace the
  // speeds asked for.
  if (vitesseVerin) Reglages[2] = *vitesseVerin;
  if (vitesseMoteur) Reglages[3] = *vitesseMoteur;
  std::string raison;
  if (!o.Graf.empty() && !OuvrirGrafDepuis(o.Graf, &raison)) {
    erreurs << "grafsim-run: cannot open chart " << NomLisible(o.Graf) << ": " << NomLisible(raison)
            << '\n';
    return 1;
  }
  if (o.Moteur) {
    MoteurImpose = *o.Moteur;
    // An older copy of the program reads the record and nothing after it.
    if (*o.Moteur == TModeEvolution::Concu) GrafNorme = {};
  }
  Timer1Graf.FixerInterval(intervalle);
  // Draws on the silent canvas, for the layout alone: this pass fills the grid before the engine
  // starts. It follows the opening of the chart and the choice of engine.
  DessinerGraf();
  // Done before Excuter2Click, so the programs describe the chart as opened. A failure does not
  // stop the run; it is remembered for the exit code.
  const bool exportsEcrits = EcrireExports(o, erreurs);

  const bool chrono = !o.Chrono.empty() || !o.ChronoSvg.empty();
  TChronogramme chronogramme;
  TCorrection correction;
  // Called with or without an exercise, so the loop can use `correction` without a test.
  CommencerCorrection(correction, exercice);

  // Served, the plant runs in real time and answers the PLC between its ticks. Without a chart
  // the PLC drives it.
  std::unique_ptr<ServeurModbus> serveur;
  if (o.Modbus) {
    serveur = NouveauServeurModbus();
    o.Bus.Mode = o.Graf.empty() ? TModeBus::Pilote : TModeBus::Observe;
    SansGrafcet = o.Graf.empty();
    std::string erreur;
    // The bus starts before the run does: a port that cannot be had ends here with 1, before a
    // single tick.
    if (!DemarrerBus(*serveur, o.Bus, erreur)) {
      erreurs << "grafsim-run: cannot serve Modbus on " << erreur << '\n';
      return 1;
    }
    // std::endl flushes, so a program waiting for this line can read it before the ticks begin.
    erreurs << "grafsim-run: serving Modbus on " << o.Bus.Hote << ':' << o.Bus.Port << " unit "
            << int(o.Bus.Unite) << std::endl;
  }
  // When the next tick is due, in milliseconds of Horloge. Unserved runs leave it at 0 and never
  // wait.
  int64_t echeance = serveur ? Horloge() + intervalle : 0;
  int64_t dernierTick = 0, pireEcart = 0;  // ms, what the served run reports at its end

  // Starts the run as the execute command does. From here Timer1Graf.Enabled tells whether it is
  // running; the ticks come from the loop's own calls to TickMarche.
  Excuter2Click();
  // A chart was given and none runs ("Aucun GRAFCET à exécuter"): the run is not what was asked.
  const bool sansGraf = !o.Graf.empty() && !Timer1Graf.Enabled;
  // The chronogram and the correction both take the state at tick 0, after the start and before
  // the first tick.
  if (chrono) CommencerChronogramme(chronogramme, intervalle);
  ObserverTick(correction, 0);
  // Ends after the ticks asked for, or earlier when the run stops itself and disables the timer.
  // With 0 ticks the body is skipped and the state just after the start is reported.
  for (long t = 1; t <= ticks && Timer1Graf.Enabled; ++t) {
    if (serveur) {
      serveur->ServirJusqua(echeance);
      // Counted from the previous deadline, not from now, so one late tick does not delay those
      // after it: at 10 ms, a tick due at 100 and done at 104 still leaves the next one due at
      // 110.
      echeance += intervalle;
      const int64_t maintenant = Horloge();
      // The first tick has none before it to measure from, which dernierTick at 0 stands for.
      if (dernierTick != 0) pireEcart = std::max(pireEcart, maintenant - dernierTick);
      dernierTick = maintenant;
    }
    // Before the tick, so that tick t already works with the presses and releases set for t.
    AppliquerActions(correction, t);
    // Taken before the tick because the stop needs the step to become active during it. A step
    // already active, such as an initial one, does not end the run until it has gone off and come
    // on again.
    const bool avant =
        o.ArretEtape != 0 && o.ArretEtape <= NbEtapes && Suites[o.ArretEtape].Active == 1;
    TickMarche();
    if (o.Trace) EcrireTick(sortie, t, TickFranchi);
    if (chrono) NoterTick(chronogramme, TickFranchi);
    ObserverTick(correction, t);
    // A tick that stopped the run itself (a step not found) does not count.
    if (o.ArretEtape != 0 && Timer1Graf.Enabled && !avant && o.ArretEtape <= NbEtapes &&
        Suites[o.ArretEtape].Active == 1) {
      sortie << "stop tick " << t << " step " << int(o.ArretEtape) << '\n';
      break;
    }
  }
  Conclure(correction);
  if (serveur) {
    ArreterBus(*serveur);
    erreurs << "grafsim-run: served " << ticks << " ticks, worst gap between ticks " << pireEcart
            << " ms\n";
  }

  EcrireEtat(sortie);
  if (o.Grille) EcrireGrille(sortie);
  for (size_t k = 0; k < exercice.Attentes.size(); ++k)
    sortie << LigneResultat(correction, k) << '\n';
  // The results are flushed before the pictures and chronograms are made, so they are already out
  // if writing one of those fails.
  sortie.flush();

  bool ecrit = true;
  // The call stands on the left of && so that it is made even when `ecrit` is already false: one
  // failed file does not prevent the next.
  if (!o.Png.empty()) ecrit = Enregistrer(ImageDuCircuit(), o.Png, erreurs) && ecrit;
  if (!o.PngGraf.empty())
    ecrit = Enregistrer(ImageDuGraf(surfaces.MuetGraf), o.PngGraf, erreurs) && ecrit;
  if (!o.Chrono.empty())
    ecrit = EnregistrerTexte(ChronogrammeCsv(chronogramme), o.Chrono, erreurs) && ecrit;
  if (!o.ChronoSvg.empty())
    ecrit = EnregistrerTexte(ChronogrammeSvg(chronogramme), o.ChronoSvg, erreurs) && ecrit;
  if (enPartie)
    erreurs << "grafsim-run: circuit " << NomLisible(o.Circuit) << " opened only in part\n";
  if (sansGraf) erreurs << "grafsim-run: chart " << NomLisible(o.Graf) << " has nothing to run\n";
  // 0 needs all four: the pictures and chronograms written, the exports written, the circuit
  // opened whole, and a chart that ran if one was given. Failed expectations do not count here;
  // they show only in the lines printed.
  return ecrit && exportsEcrits && !enPartie && !sansGraf ? 0 : 1;
}
