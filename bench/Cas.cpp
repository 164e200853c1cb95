// The six cases, each at the limits of the program:
//  1 the worst tick: one tick through the tick driver (TickMarche) on the settled chart of ten
//    active steps working ten components each, receptivities false, every press drawn
//    incrementally on the 1920 x 1080 Qt surface; beside it the same tick on the main window's
//    own surface widget, shown, with the repaint the event loop then does; and the same tick on a
//    picture at device pixel ratio 2;
//  2 the same tick drawn the naive way: every press followed by EffacerSurface + RedessinerCircuit;
//  3 RedessinerCircuit of the 255 components;
//  4 MiseEnPage + DessinerGraf of the 99-element chart (MiseEnPage alone beside it), and on the
//    chart picture at ratio 2 (zoomed x2);
//  5 Open of the 255-component .gct and of the .g7, from bytes in memory to the tables;
//  6 the worst tick of case 1 drawing nothing, as grafsim-run works it when no picture is asked,
//    alone and with the chronogram's record of the tick;
//  7 the history of a run: what noting a tick costs beside the worst tick, and going back to a
//    tick of a 100 000-tick history of the worst-tick chart (the snapshot before it, 31 ticks run
//    again, the circuit and the chart drawn), with the history's size;
//  8 the chronogram window's drawing of 40 rows over a run of 10 000 ticks: the whole run in
//    the plot's width, and a span of 250 ticks in its middle.
#include "Cas.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <chrono>
#include <fstream>
#include <ostream>
#include <span>

#include "Scenes.h"
#include "circuit/FichierGct.h"
#include "execution/Chronogramme.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "execution/HistoriqueMarche.h"
#include "fenetregrafcet/TChronogrammeFenetre.h"
#include "grafcet/FichierG7.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Application.h"
#include "platform/CanevasMuet.h"
#include "platform/EcritureQt.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "platform/SurfaceQt.h"
#include "render/Dessin.h"
#include "simulation/Actionnement.h"

namespace {

// The surfaces the program draws on: the main window's backing image and the chart picture.
// Like the widget, the circuit surface is told every rectangle drawn on; here it only gathers
// them.
struct Surfaces {
  QImage Circuit{LargeurSurface, HauteurSurface, QImage::Format_RGB32};
  QImage Graf{LargeurImageGraf, HauteurImageGraf, QImage::Format_RGB32};
  QRect Touche;
  CanevasQt CanevasCircuit{&Circuit, [this](const QRect& r) { Touche |= r; }};
  CanevasQt CanevasGraf{&Graf};
  // The main window's picture on a screen scaled by 2: the same logical size, four device
  // pixels per logical pixel.
  QImage Circuit2 = [] {
    QImage i(2 * LargeurSurface, 2 * HauteurSurface, QImage::Format_RGB32);
    i.setDevicePixelRatio(2);
    return i;
  }();
  CanevasQt CanevasCircuit2{&Circuit2, [this](const QRect& r) { Touche |= r; }};
  // The chart picture zoomed x2 (or on a screen scaled by 2): the same logical size, at ratio 2.
  QImage Graf2 = [] {
    QImage i(2 * LargeurImageGraf, 2 * HauteurImageGraf, QImage::Format_RGB32);
    i.setDevicePixelRatio(2);
    return i;
  }();
  CanevasQt CanevasGraf2{&Graf2};
};

Surfaces& LesSurfaces() {
  static Surfaces s;
  return s;
}

// Each set-up returns why it failed, or null.
using Echec = const char*;

// The program's start-up state with the surfaces installed as the windows install theirs, and
// the circuit built and drawn.
Echec PreparerCircuit() {
  if (!PreparerProgramme()) return "the language tables of the data folder could not be read";
  Surfaces& s = LesSurfaces();
  CanevasForm1 = CanevasCourant = &s.CanevasCircuit;
  CanevasImage1 = &s.CanevasGraf;
  s.Circuit.fill(VersQColor(CouleurFond));
  s.Graf.fill(Qt::white);
  BatirCircuit();
  RedessinerCircuit();
  return nullptr;
}

// The settled tick chart at its worst moment. `instantane` receives the state every measured
// tick starts from.
Echec PreparerTick(TInstantaneMarche& instantane) {
  if (Echec e = PreparerCircuit()) return e;
  const std::vector<TComposant> initial = Composants;
  BatirGrafTick();
  if (AmenerAuRegime(1000) == 0 || EtapesActives().size() != 10)
    return "the tick chart did not settle with ten active steps";
  PreparerPireTick(initial);
  instantane = CapturerMarche();
  return nullptr;
}

bool Preparer(benchmark::State& etat, Echec e) {
  if (e) etat.SkipWithError(e);
  return e == nullptr;
}

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::time_point debut) {
  return std::chrono::duration<double>(Horloge::now() - debut).count();
}

void Cas1_PireTick(benchmark::State& etat) {
  TInstantaneMarche instantane;
  if (!Preparer(etat, PreparerTick(instantane))) return;
  for (auto _ : etat) {
    RestituerMarche(instantane);
    const auto debut = Horloge::now();
    const bool tire = UnTick();
    etat.SetIterationTime(Secondes(debut));
    if (tire) {
      etat.SkipWithError("a transition fired in the worst tick");
      break;
    }
  }
}

// The same tick on the widget the main window draws on, shown at 1920 x 1080: what a tick costs
// the running program, the surface telling the widget every rectangle it draws on and the event
// loop then repainting them (the offscreen platform's window is an image, as a screen's would be).
void Cas1_PireTickFenetre(benchmark::State& etat) {
  TInstantaneMarche instantane;
  if (!Preparer(etat, PreparerTick(instantane))) return;
  SurfaceQt surface;
  surface.resize(LargeurSurface, HauteurSurface);
  surface.Effacer(CouleurFond);
  surface.show();
  CanevasForm1 = CanevasCourant = &surface.Toile();
  RestituerMarche(instantane);
  RedessinerCircuit();
  QCoreApplication::processEvents();
  for (auto _ : etat) {
    RestituerMarche(instantane);
    const auto debut = Horloge::now();
    const bool tire = UnTick();
    QCoreApplication::processEvents();
    etat.SetIterationTime(Secondes(debut));
    if (tire) {
      etat.SkipWithError("a transition fired in the worst tick");
      break;
    }
  }
  CanevasForm1 = CanevasCourant = &LesSurfaces().CanevasCircuit;
}

// The same tick on the main window's picture at device pixel ratio 2, as a scaled screen shows
// it: every shape covers four times the device pixels.
void Cas1_PireTickRatio2(benchmark::State& etat) {
  TInstantaneMarche instantane;
  if (!Preparer(etat, PreparerTick(instantane))) return;
  Surfaces& s = LesSurfaces();
  s.Circuit2.fill(VersQColor(CouleurFond));
  CanevasForm1 = CanevasCourant = &s.CanevasCircuit2;
  RestituerMarche(instantane);
  RedessinerCircuit();
  for (auto _ : etat) {
    RestituerMarche(instantane);
    const auto debut = Horloge::now();
    const bool tire = UnTick();
    etat.SetIterationTime(Secondes(debut));
    if (tire) {
      etat.SkipWithError("a transition fired in the worst tick");
      break;
    }
  }
  CanevasForm1 = CanevasCourant = &s.CanevasCircuit;
}

// Evolution of the settled chart (nothing fires: every active step is worked once), with the
// drawing of the presses replaced by a full redraw after each of them.
bool TickNaif(Canevas& muet, Canevas& surface) {
  PositionsActives[2] = PositionsActives[3] = {};
  PositionsAttente[2] = PositionsAttente[3] = {};
  PositionsActives[1] = {1, 1};
  const std::vector<uint8_t> actives = EtapesActives();
  for (uint8_t s : actives) {
    const TSuite su = Suites[s];
    switch (su.Modele) {
      case 3:
        if (Receptivite(su.TransitionSuivante) || Receptivite(su.TransitionSuivante2)) return true;
        break;
      case 6:
        break;
      default:
        if (Receptivite(su.TransitionSuivante)) return true;
        break;
    }
    const TPosition p = PositionEtape(s);
    const uint8_t e = CaseGrille(p.Ligne, p.Colonne);
    const uint8_t n = ElementsGraf[e].Numero;
    if (Etapes[n][1].Lien < 255) ++Etapes[n][1].Lien;
    for (size_t k = 1; k <= 10; ++k) {
      const TAction a = Etapes[n][k];
      if (a.Composant == 0) continue;
      CanevasCourant = &muet;
      Appuyer(a.Composant, a.Sens == 1);
      CanevasCourant = &surface;
      EffacerSurface();
      RedessinerCircuit();
    }
  }
  unsigned k = 1;
  for (uint8_t s : EtapesActives()) {
    const TPosition p = PositionEtape(s);
    PositionsActives[k % 4] = p;
    PositionsAttente[k % 4] = {uint8_t(p.Ligne + 1), p.Colonne};
    ++k;
  }
  return false;
}

void Cas2_TickNaif(benchmark::State& etat) {
  TInstantaneMarche instantane;
  if (!Preparer(etat, PreparerTick(instantane))) return;
  CanevasMuet muet;
  for (auto _ : etat) {
    RestituerMarche(instantane);
    const auto debut = Horloge::now();
    const bool tire = TickNaif(muet, LesSurfaces().CanevasCircuit);
    etat.SetIterationTime(Secondes(debut));
    if (tire) {
      etat.SkipWithError("a transition fired in the naive tick");
      break;
    }
  }
  CanevasCourant = CanevasForm1;
}

void Cas3_RedessinerCircuit(benchmark::State& etat) {
  if (!Preparer(etat, PreparerCircuit())) return;
  for (auto _ : etat) RedessinerCircuit();
  etat.counters["composants"] = NbComposants;
}

// The 99-element chart with three of its steps highlighted as the running chart shows them.
Echec PreparerGraf99() {
  if (Echec e = PreparerCircuit()) return e;
  BatirGraf99();
  CanevasGraf = CanevasImage1;
  MiseEnPage();
  for (uint8_t k = 1; k <= 3; ++k) {
    const TPosition p = PositionEtape(uint8_t(k * 5));
    PositionsActives[k] = p;
    PositionsAttente[k] = {uint8_t(p.Ligne + 1), p.Colonne};
  }
  return nullptr;
}

void Cas4_MiseEnPageDessinerGraf(benchmark::State& etat) {
  if (!Preparer(etat, PreparerGraf99())) return;
  for (auto _ : etat) DessinerGraf();
  etat.counters["elements"] = NbElementsGraf;
  etat.counters["lignes"] = NbLignes;
}

// The same chart on the chart picture zoomed x2: four device pixels a logical pixel.
void Cas4_MiseEnPageDessinerGrafRatio2(benchmark::State& etat) {
  if (!Preparer(etat, PreparerGraf99())) return;
  Surfaces& s = LesSurfaces();
  s.Graf2.fill(Qt::white);
  CanevasGraf = &s.CanevasGraf2;
  for (auto _ : etat) DessinerGraf();
  CanevasGraf = CanevasImage1;
}

void Cas4_MiseEnPageSeule(benchmark::State& etat) {
  if (!Preparer(etat, PreparerGraf99())) return;
  for (auto _ : etat) benchmark::DoNotOptimize(MiseEnPage());
}

// Open of a circuit without the file system and the drawing: the records decoded, a new circuit,
// the components installed, the title set (OuvrirCircuit between reading and drawing).
void Cas5_OuvrirGct(benchmark::State& etat) {
  if (!Preparer(etat, PreparerCircuit())) return;
  const std::vector<uint8_t> octets = EncoderCircuit();
  for (auto _ : etat) {
    TCircuitLu lu = DecoderCircuit(octets, "tick.gct");
    NouveauCircuit();
    Composants = std::move(lu.Composants);
    NbComposants = int32_t(Composants.size()) - 2;
    Application.FixerTitre("tick.gct");
    NomFichier = "tick.gct";
  }
  etat.counters["composants"] = NbComposants;
  etat.SetBytesProcessed(int64_t(etat.iterations()) * int64_t(octets.size()));
}

// Open of a chart without the file system and the drawing: the record decoded and checked, the
// chart installed, its component numbers checked (OuvrirGrafDepuis between reading and drawing).
void Cas5_OuvrirG7(benchmark::State& etat) {
  if (!Preparer(etat, PreparerCircuit())) return;
  BatirGraf99();
  const std::vector<uint8_t> octets = OctetsGraf();
  for (auto _ : etat) {
    NouveauGraf();
    Lecteur l(std::span<const uint8_t>(octets.data(), TailleFichierGraf), "graf99.g7");
    const TFichierGraf f = LireFichierGraf(l);
    if (RefusStructureGraf(f)) {
      etat.SkipWithError("the chart record was refused");
      break;
    }
    InstallerGraf(f);
    if (RefusComposantsGraf(f)) {
      etat.SkipWithError("the chart names components the circuit does not hold");
      break;
    }
  }
  etat.counters["elements"] = NbElementsGraf;
  etat.SetBytesProcessed(int64_t(etat.iterations()) * int64_t(octets.size()));
}

// The worst tick with no circuit surface (the draw dispatcher returns at once) and the chart on
// the silent one: what grafsim-run computes per tick when it draws nothing. With `chrono`, the
// tick is also recorded in a chronogram of every step and component.
void TickMuet(benchmark::State& etat, bool chrono) {
  TInstantaneMarche instantane;
  if (!Preparer(etat, PreparerTick(instantane))) return;
  CanevasMuet muet;
  CanevasForm1 = CanevasCourant = nullptr;
  CanevasImage1 = CanevasGraf = &muet;
  TChronogramme c;
  CommencerChronogramme(c, 10);
  for (auto _ : etat) {
    RestituerMarche(instantane);
    const auto debut = Horloge::now();
    const bool tire = UnTick();
    if (chrono) NoterTick(c, tire);
    etat.SetIterationTime(Secondes(debut));
    if (tire) {
      etat.SkipWithError("a transition fired in the worst tick");
      break;
    }
  }
  etat.counters["lignes"] = double(c.Lignes.size());
  CanevasImage1 = CanevasGraf = &LesSurfaces().CanevasGraf;
  CanevasForm1 = CanevasCourant = &LesSurfaces().CanevasCircuit;
}

void Cas6_TickMuet(benchmark::State& etat) {
  TickMuet(etat, false);
}

void Cas6_TickMuetChronogramme(benchmark::State& etat) {
  TickMuet(etat, true);
}

// Noting a tick of a run in its history, the snapshot of every 32nd included: the state a tick
// leaves does not change what noting it costs, so the settled state is noted again and again.
void Cas7_NoterTick(benchmark::State& etat) {
  TInstantaneMarche instantane;
  if (!Preparer(etat, PreparerTick(instantane))) return;
  DebutHistorique();
  for (auto _ : etat) NoterTick();
  etat.counters["instantanes"] = double(NbInstantanes());
  ReinitialiserHistorique();
}

// A history of 100 000 ticks of the worst-tick chart, then going back to ticks that lie 31 ticks
// after a snapshot, the furthest any tick lies.
void Cas7_RetourHistorique(benchmark::State& etat) {
  TInstantaneMarche instantane;
  if (!Preparer(etat, PreparerTick(instantane))) return;
  RestituerMarche(instantane);
  CanevasMuet muet;
  CanevasCourant = &muet;
  DebutHistorique();
  for (int t = 0; t < 100000 && Timer1Graf.Enabled; ++t) {
    Timer1Timer();
    NoterTick();
  }
  CanevasCourant = CanevasForm1;
  if (DernierTickHistorique() != 100000) {
    etat.SkipWithError("the run stopped before 100 000 ticks");
    return;
  }
  int64_t t = 31;
  for (auto _ : etat) {
    AllerAuTick(t);
    t = (t + 32 * 389) % 100000;  // all over the history, each 31 ticks past a snapshot
    if (t % 32 != 31) t = t - t % 32 + 31;
  }
  etat.counters["Mo"] = double(OctetsHistorique()) / (1024.0 * 1024.0);
  etat.counters["instantanes"] = double(NbInstantanes());
  ReinitialiserHistorique();
}

// The resident memory of the process, in MiB (VmRSS of /proc/self/status).
double MioResidents() {
  std::ifstream f("/proc/self/status");
  for (std::string l; std::getline(f, l);)
    if (l.rfind("VmRSS:", 0) == 0) return std::stod(l.substr(6)) / 1024.0;
  return 0;
}

// The memory of a long run levels off. The case-1 circuit and chart (255 components, the worst
// tick) run as the window runs them, with nothing painted: every tick noted in the history and
// recorded by the window's chronogram (TMarcheChrono), for the history's whole capacity (8192
// snapshots, one every 32 ticks: 262 144 ticks, 43 min 41 s at 10 ms a tick) and a quarter more.
// The resident memory is read at each quarter: from the capacity on, the oldest snapshots go as
// new ones come and the chronogram stops at its own bound, so the last two figures are the same.
void Cas10_PlateauMemoire(benchmark::State& etat) {
  TInstantaneMarche instantane;
  if (!Preparer(etat, PreparerTick(instantane))) return;
  constexpr int64_t Capacite = 8192 * 32;
  for (auto _ : etat) {
    RestituerMarche(instantane);
    CanevasMuet muet;
    CanevasForm1 = CanevasCourant = nullptr;
    CanevasImage1 = CanevasGraf = &muet;
    TMarcheChrono chrono(nullptr);
    DebutHistorique();
    etat.counters["Mio_0"] = MioResidents();
    for (int quart = 1; quart <= 5 && Timer1Graf.Enabled; ++quart) {
      for (int64_t t = 0; t < Capacite / 4 && Timer1Graf.Enabled; ++t) TickMarche();
      etat.counters["Mio_" + std::to_string(quart * 25)] = MioResidents();
    }
    if (!Timer1Graf.Enabled) etat.SkipWithError("the run stopped before its end");
    etat.counters["Mio_historique"] = double(OctetsHistorique()) / (1024.0 * 1024.0);
    etat.counters["instantanes"] = double(NbInstantanes());
    size_t changements = 0;
    for (const auto& l : chrono.Modele().Lignes) changements += l.Changements.size();
    etat.counters["changements"] = double(changements);
    ReinitialiserHistorique();
  }
  CanevasImage1 = CanevasGraf = &LesSurfaces().CanevasGraf;
  CanevasForm1 = CanevasCourant = &LesSurfaces().CanevasCircuit;
}

// A run of 10 000 ticks and 40 rows at their busiest: 20 steps active in turn, 10 on/off
// components that change on every tick (the densest a band can be), 10 strokes that climb and
// fall by one on every tick.
TChronogramme ChronogrammeCharge() {
  constexpr int32_t Ticks = 10000;
  TChronogramme c;
  c.Intervalle = 10;
  c.DernierTick = Ticks;
  c.NbEtapes = 20;
  c.NbComposants = 20;
  c.Lignes.resize(40);
  for (int32_t e = 0; e < 20; ++e) {
    TLigneChrono& l = c.Lignes[size_t(e)];
    l.Nom = "X" + std::to_string(e + 1);
    for (int32_t t = 0; t <= Ticks; t += 50) {
      const uint8_t v = (t / 50) % 20 == e ? 1 : 0;
      if (l.Changements.empty() || l.Changements.back().Valeur != v)
        l.Changements.push_back({t, v});
    }
  }
  for (int32_t i = 0; i < 20; ++i) {
    TLigneChrono& l = c.Lignes[size_t(20 + i)];
    l.Composant = true;
    l.Genre = i < 10 ? uint8_t(Interrupteur) : uint8_t(Verin);
    l.Nom = "C" + std::to_string(i + 1) + (i < 10 ? " Interrupteur" : " Vérin");
    for (int32_t t = 0; t <= Ticks; ++t)
      l.Changements.push_back(
          {t, i < 10 ? uint8_t(1 + t % 2) : uint8_t(2 + (t % 100 < 50 ? t % 50 : 50 - t % 50))});
  }
  for (int32_t t = 50; t <= Ticks; t += 50) c.Franchissements.push_back(t);
  return c;
}

void DessinerChronogramme(benchmark::State& etat, bool tout) {
  const TChronogramme c = ChronogrammeCharge();
  std::vector<size_t> lignes(c.Lignes.size());
  for (size_t k = 0; k < lignes.size(); ++k) lignes[k] = k;
  constexpr int Largeur = 1200;
  QImage image(Largeur, chrono::Hauteur(c, lignes), QImage::Format_RGB32);
  TVueChrono vue;
  vue.PixelsParTick = tout ? double(Largeur - chrono::LargeurNoms) / (c.DernierTick + 1) : 4;
  vue.Debut = tout ? 0 : c.DernierTick / 2;
  vue.Curseur = c.DernierTick / 2 + 10;
  for (auto _ : etat) {
    QPainter p(&image);
    chrono::Dessiner(p, c, lignes, vue, Largeur);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  etat.counters["lignes"] = double(lignes.size());
}

void Cas8_DessinerChronogrammeTout(benchmark::State& etat) {
  DessinerChronogramme(etat, true);
}

void Cas8_DessinerChronogrammeZoom(benchmark::State& etat) {
  DessinerChronogramme(etat, false);
}

constexpr int Repetitions = 10;

// Every case: its unit, ten repetitions, the medians and the other aggregates only.
void EnMicrosecondes(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
}
void EnMillisecondes(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(Cas1_PireTick)->UseManualTime()->Apply(EnMicrosecondes);
BENCHMARK(Cas1_PireTickFenetre)->UseManualTime()->Apply(EnMicrosecondes);
BENCHMARK(Cas1_PireTickRatio2)->UseManualTime()->Apply(EnMicrosecondes);
BENCHMARK(Cas2_TickNaif)->UseManualTime()->Apply(EnMillisecondes);
BENCHMARK(Cas3_RedessinerCircuit)->Apply(EnMicrosecondes);
BENCHMARK(Cas4_MiseEnPageDessinerGraf)->Apply(EnMicrosecondes);
BENCHMARK(Cas4_MiseEnPageDessinerGrafRatio2)->Apply(EnMicrosecondes);
BENCHMARK(Cas4_MiseEnPageSeule)->Apply(EnMicrosecondes);
BENCHMARK(Cas5_OuvrirGct)->Apply(EnMicrosecondes);
BENCHMARK(Cas5_OuvrirG7)->Apply(EnMicrosecondes);
BENCHMARK(Cas6_TickMuet)->UseManualTime()->Apply(EnMicrosecondes);
BENCHMARK(Cas6_TickMuetChronogramme)->UseManualTime()->Apply(EnMicrosecondes);
BENCHMARK(Cas7_NoterTick)->Apply(EnMicrosecondes);
BENCHMARK(Cas7_RetourHistorique)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(Cas8_DessinerChronogrammeTout)->Apply(EnMicrosecondes);
BENCHMARK(Cas8_DessinerChronogrammeZoom)->Apply(EnMicrosecondes);
BENCHMARK(Cas10_PlateauMemoire)->Unit(benchmark::kSecond)->Iterations(1);

namespace {
bool Enregistrer(const QImage& image, const std::string& chemin, std::ostream& erreurs) {
  try {
    EcrireImagePng(chemin, image);
    return true;
  } catch (const ErreurES& e) {
    erreurs << "grafsim-bench: " << e.what() << '\n';
    return false;
  }
}
}  // namespace

bool EcrireFixtures(const std::string& dossier, std::ostream& erreurs) {
  if (!PreparerProgramme()) {
    erreurs << "grafsim-bench: the language tables of the data folder could not be read\n";
    return false;
  }
  Surfaces& s = LesSurfaces();
  CanevasForm1 = CanevasCourant = &s.CanevasCircuit;
  CanevasImage1 = &s.CanevasGraf;
  try {
    BatirCircuit();
    const std::vector<uint8_t> circuit = EncoderCircuit();
    BatirGraf99();
    const std::vector<uint8_t> graf99 = OctetsGraf();
    BatirGrafTick();
    const std::vector<uint8_t> grafTick = OctetsGraf();
    const int ticks = AmenerAuRegime(1000);
    if (ticks == 0 || EtapesActives().size() != 10) {
      erreurs << "grafsim-bench: the tick chart did not settle with ten active steps\n";
      return false;
    }
    EcrireFichier(dossier + "/tick.gct", circuit);
    EcrireFichier(dossier + "/tick.g7", grafTick);
    EcrireFichier(dossier + "/graf99.g7", graf99);
    erreurs << "grafsim-bench: wrote tick.gct (" << circuit.size() << " bytes), tick.g7 and "
            << "graf99.g7 in " << dossier << "; the tick chart settles after " << ticks
            << " ticks with 10 active steps\n";
  } catch (const ErreurES& e) {
    erreurs << "grafsim-bench: " << e.what() << '\n';
    return false;
  }
  return true;
}

bool EcrireImages(const std::string& dossier, std::ostream& erreurs) {
  Surfaces& s = LesSurfaces();
  auto echec = [&](Echec e) {
    if (e) erreurs << "grafsim-bench: " << e << '\n';
    return e != nullptr;
  };
  if (echec(PreparerCircuit())) return false;
  bool ecrit = Enregistrer(s.Circuit, dossier + "/circuit.png", erreurs);

  TInstantaneMarche instantane;
  if (echec(PreparerTick(instantane))) return false;
  RestituerMarche(instantane);
  if (UnTick()) return echec("a transition fired in the worst tick");
  ecrit = Enregistrer(s.Circuit, dossier + "/tick.png", erreurs) && ecrit;

  // The same tick at device pixel ratio 2, as a scaled screen shows it.
  if (echec(PreparerTick(instantane))) return false;
  s.Circuit2.fill(VersQColor(CouleurFond));
  CanevasForm1 = CanevasCourant = &s.CanevasCircuit2;
  RestituerMarche(instantane);
  RedessinerCircuit();
  RestituerMarche(instantane);
  const bool tire = UnTick();
  CanevasForm1 = CanevasCourant = &s.CanevasCircuit;
  if (tire) return echec("a transition fired in the worst tick");
  ecrit = Enregistrer(s.Circuit2, dossier + "/tick2.png", erreurs) && ecrit;

  if (echec(PreparerTick(instantane))) return false;
  RestituerMarche(instantane);
  CanevasMuet muet;
  if (TickNaif(muet, s.CanevasCircuit)) return echec("a transition fired in the naive tick");
  CanevasCourant = CanevasForm1;
  ecrit = Enregistrer(s.Circuit, dossier + "/naif.png", erreurs) && ecrit;

  if (echec(PreparerGraf99())) return false;
  DessinerGraf();
  ecrit = Enregistrer(s.Graf, dossier + "/graf99.png", erreurs) && ecrit;
  s.Graf2.fill(Qt::white);
  CanevasGraf = &s.CanevasGraf2;
  DessinerGraf();
  CanevasGraf = CanevasImage1;
  ecrit = Enregistrer(s.Graf2, dossier + "/graf99-2.png", erreurs) && ecrit;
  return ecrit;
}

bool ProfilerRedessin(int n, std::ostream& erreurs) {
  if (Echec e = PreparerCircuit()) {
    erreurs << "grafsim-bench: " << e << '\n';
    return false;
  }
  for (int i = 0; i < n; ++i) RedessinerCircuit();
  return true;
}

bool ProfilerTick(int n, std::ostream& erreurs, int ratio) {
  TInstantaneMarche instantane;
  if (Echec e = PreparerTick(instantane)) {
    erreurs << "grafsim-bench: " << e << '\n';
    return false;
  }
  if (ratio == 2) {
    Surfaces& s = LesSurfaces();
    s.Circuit2.fill(VersQColor(CouleurFond));
    CanevasForm1 = CanevasCourant = &s.CanevasCircuit2;
    RestituerMarche(instantane);
    RedessinerCircuit();
  }
  for (int i = 0; i < n; ++i) {
    RestituerMarche(instantane);
    if (UnTick()) {
      erreurs << "grafsim-bench: a transition fired in the worst tick\n";
      return false;
    }
  }
  return true;
}
