// The tick rate of the running program, as a class sees it: the real windows on the offscreen
// platform, the first example (a cylinder out and back on its start button), the button held
// down with the mouse so that the chart cycles for good, the chronogram window following the run.
// Ten seconds of the event loop at x0.1, x1 and x4; the counters say the milliseconds a tick took
// against the ones the interval and the pace ask for. No assertion: the figure is the point.
// The second argument loads the event loop as a large window repainted at 60 Hz does: every
// 16 ms, that many milliseconds of work. A real timer whose wake-ups come late by more than a
// period loses the timeouts it missed; a driver that counted wake-ups as ticks then ran at half
// its rate or worse, which is what the class saw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

#include "circuit/Composant.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "execution/HistoriqueMarche.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Exemples.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "grafcet/FichierG7.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/DialoguesSortie.h"

namespace {

constexpr int SecondesMesurees = 10;

void Souris(QWidget* w, QEvent::Type type, QPoint p) {
  QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Cas11_Cadence(benchmark::State& etat) {
  const int vitesse = int(etat.range(0));
  const int charge = int(etat.range(1));
  DialoguesSortie sortie;
  InstallerDialogues(&sortie);
  DossierExecutable = TrouverDossierExecutable();
  Form1 = new TForm1;
  grafcet = new Tgrafcet;
  Form2 = new TForm2;
  FormR = new TFormR;
  Form1->resize(1600, 1000);
  Form1->show();
  grafcet->show();
  const auto exemples = ListerExemples(1);
  if (exemples.empty() || !OuvrirCircuit(exemples[0].Circuit()) ||
      !OuvrirGrafDepuis(exemples[0].Graf())) {
    etat.SkipWithError("the first example cannot be opened");
  } else {
    int64_t ticks = 0;
    SurTick.push_back([&ticks] { ++ticks; });
    grafcet->Excuter2->trigger();
    FixerVitesse(vitesse);
    grafcet->chronogramme1Click();
    // The start button (component 3) pressed and held where a person would click it.
    const QPoint bouton(Composants[3].X + DecalageX + 10, Composants[3].Y + DecalageY + 10);
    Souris(Form1->Surface, QEvent::MouseButtonPress, bouton);
    QTimer repeint;
    QObject::connect(&repeint, &QTimer::timeout, &repeint, [charge] {
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < charge) {
      }
    });
    if (charge > 0) repeint.start(16);
    for (auto _ : etat) {
      ticks = 0;
      QElapsedTimer horloge;
      horloge.start();
      QEventLoop boucle;
      QTimer::singleShot(SecondesMesurees * 1000, &boucle, &QEventLoop::quit);
      boucle.exec();
      const double ms = double(horloge.nsecsElapsed()) / 1e6;
      etat.SetIterationTime(ms / 1000);
      const double voulu = double(Timer1Graf.Interval) * 100.0 / vitesse;
      etat.counters["ticks"] = double(ticks);
      etat.counters["ms_par_tick"] = ticks > 0 ? ms / double(ticks) : 0;
      etat.counters["ms_voulues"] = voulu;
      etat.counters["ecart_pct"] = ticks > 0 ? 100.0 * (ms / double(ticks) - voulu) / voulu : 100;
    }
    Souris(Form1->Surface, QEvent::MouseButtonRelease, bouton);
    if (Timer1Graf.Enabled) grafcet->Excuter2->trigger();
    SurTick.pop_back();
  }
  CircuitModifie = GrafModifie = false;
  delete FormR;
  delete Form2;
  delete grafcet;
  delete Form1;
  FormR = nullptr;
  Form2 = nullptr;
  grafcet = nullptr;
  Form1 = nullptr;
}

}  // namespace

BENCHMARK(Cas11_Cadence)
    ->ArgNames({"vitesse", "charge"})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({100, 12})
    ->Args({400, 12})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
