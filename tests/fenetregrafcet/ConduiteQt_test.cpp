// A run followed as a student follows it: paused and resumed, worked one tick at a time, stopped
// by a breakpoint set on the chart. Real windows, real keys and clicks.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "commun/Pilote.h"
#include "execution/AideExecution.h"
#include "execution/Conduite.h"
#include "fenetregrafcet/TConduite.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "grafcet/FichierG7.h"
#include "platform/CanevasQt.h"
#include "platform/SurfaceQt.h"
#include "render/Dessin.h"

namespace {

// Lamp 1 is lit by step 1; transition 1 waits for button 2, transition 2 for step 2's 3 ticks.
void Boucle() {
  PoserCircuit({Compo(Lampe, 100, 100), Compo(BoutonPoussoir, 300, 100)});
  ConstruireGraf({E(1), T(1), E(2), T(2), E(3)});
  Actions(1, {{1, 1}});
  SiAllume(1, 2);
  Termes(2, {{2, 3, 3}});
  grafcet->show();
  DessinerGraf();
}

// The middle of the chart's cell on screen row `ligne` of column 1.
QPoint Case(int ligne) {
  return {MargeX + LargeurCase / 2, MargeY + (ligne - 1) * HauteurCase + HauteurCase / 2};
}

void Touche(QWidget* fenetre, int touche, Qt::KeyboardModifiers m = Qt::NoModifier) {
  // A menu just chosen may still be closing: the key is for the window.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 2000));
  fenetre->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(fenetre));
  // Through the window system, as a real key: the shortcuts of the active window take it.
  QTest::keyClick(fenetre->windowHandle(), Qt::Key(touche), m);
}

}  // namespace

using PiloteConduite = Pilote;

TEST_F(PiloteConduite, PauseEtReprise) {
  Boucle();
  Choisir(grafcet->ToolButton10);
  ASSERT_TRUE(QTest::qWaitFor([] { return TempsEtape(1) >= 2; }, 3000));
  Touche(grafcet, Qt::Key_F6);
  EXPECT_EQ(EtatMarche(), TMarche::EnPause);
  EXPECT_FALSE(grafcet->Timer1->isActive());
  const uint8_t temps = TempsEtape(1);
  QTest::qWait(100);
  EXPECT_EQ(TempsEtape(1), temps);  // no tick while paused

  // Paused still counts as running: the execute button of the main window stays off.
  EXPECT_FALSE(Form1->ToolButton14->isEnabled());
  Choisir(Form1->Conduite->BoutonPause);  // resume from the main window's tool bar
  EXPECT_EQ(EtatMarche(), TMarche::EnMarche);
  EXPECT_TRUE(grafcet->Timer1->isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return TempsEtape(1) > temps; }, 3000));

  // Execute stops it, paused or not.
  Touche(Form1, Qt::Key_F6);
  Choisir(grafcet->Excuter2);
  EXPECT_EQ(EtatMarche(), TMarche::Arretee);
  EXPECT_FALSE(grafcet->Timer1->isActive());
}

TEST_F(PiloteConduite, UnPasAChaqueF10) {
  Boucle();
  Touche(Form1, Qt::Key_F10);  // starts the run, paused, and works one tick
  EXPECT_EQ(EtatMarche(), TMarche::EnPause);
  EXPECT_EQ(TempsEtape(1), 1);
  EXPECT_EQ(Composants[1].Etat, 1);
  Choisir(grafcet->Conduite->PasUnique);
  EXPECT_EQ(TempsEtape(1), 2);
  // The student presses the button by hand while paused: the next tick sees it.
  QTest::mousePress(Form1->Surface, Qt::LeftButton, {}, {305, 105});
  EXPECT_EQ(Evaluations[1].Termes[1], TermeVrai);  // read again at once, without a tick
  Touche(grafcet, Qt::Key_F10);
  QTest::mouseRelease(Form1->Surface, Qt::LeftButton, {}, {305, 105});
  EXPECT_EQ(EtapesActives(), std::vector<uint8_t>{2});
  EXPECT_FALSE(grafcet->Timer1->isActive());

  // Step back: the tick before, shown; F10 runs it again.
  Touche(Form1, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(EtapesActives(), std::vector<uint8_t>{1});
  EXPECT_EQ(TempsEtape(1), 2);
  Choisir(grafcet->Conduite->Arriere);
  EXPECT_EQ(TempsEtape(1), 1);
  Touche(grafcet, Qt::Key_F10);
  EXPECT_EQ(TempsEtape(1), 2);

  // Reset: back to step 1 with the lamp as it was when the run started.
  Touche(grafcet, Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(EtapesActives(), std::vector<uint8_t>{1});
  EXPECT_EQ(Composants[1].Etat, 2);
  EXPECT_EQ(EtatMarche(), TMarche::EnPause);
}

TEST_F(PiloteConduite, UnPointDArretArreteLaMarche) {
  Boucle();
  // Ctrl and a click on step 2's cell; the transition below step 2 from the chart's popup.
  QTest::mouseClick(grafcet->Image1, Qt::LeftButton, Qt::ControlModifier, Case(3));
  EXPECT_TRUE(ArretEtape[2]);
  ChoisirDansPopup(grafcet->Image1, Case(4), grafcet->PointArret);
  EXPECT_TRUE(ArretTransition[2]);

  Composants[2].Etat = 1;  // the button held: transition 1 fires on the first tick
  Touche(grafcet, Qt::Key_F8);
  ASSERT_TRUE(QTest::qWaitFor([] { return EtatMarche() == TMarche::EnPause; }, 3000));
  EXPECT_EQ(RaisonPause, TRaisonPause::ArretEtape);
  EXPECT_EQ(EtapesActives(), std::vector<uint8_t>{2});
  EXPECT_EQ(TempsEtape(2), 1);  // paused on the very tick step 2 became active
  // The main window's status bar says so.
  EXPECT_EQ(Form1->PanneauMarche->text().toStdString(), TexteMarche());
  EXPECT_NE(Form1->PanneauMarche->text().indexOf("2"), -1);
  // Why it waits, read on the very tick that fired: the transition step 2 now waits on is read
  // already, its values beside it and in the hint over it.
  EXPECT_TRUE(Evaluations[2].Evaluee);
  for (QPoint p : {Case(2), Case(4), Case(4) + QPoint(2, 0)})
    QTest::mouseMove(grafcet->windowHandle(), grafcet->Image1->mapTo(grafcet, p));
  EXPECT_NE(grafcet->Image1->toolTip().indexOf(QString::fromUtf8("\u2192")), -1)
      << grafcet->Image1->toolTip().toStdString();

  Touche(grafcet, Qt::Key_F6);
  ASSERT_TRUE(QTest::qWaitFor([] { return EtatMarche() == TMarche::EnPause; }, 3000));
  EXPECT_EQ(RaisonPause, TRaisonPause::ArretTransition);
  EXPECT_EQ(EtapesActives(), std::vector<uint8_t>{3});
  // The hint over the transition reads its last evaluation.
  for (QPoint p : {Case(2), Case(4), Case(4) + QPoint(2, 0)})
    QTest::mouseMove(grafcet->windowHandle(), grafcet->Image1->mapTo(grafcet, p));
  EXPECT_NE(grafcet->Image1->toolTip().indexOf(QString::fromUtf8("\u2192")), -1);
}

// The rod well out, paused, then Reset: the surface shows the installation as a full redraw draws
// it, the cylinder back in, with nothing of its rod left beyond it.
TEST_F(PiloteConduite, LaRemiseAuDepartNeLaissePasDeFantome) {
  ASSERT_TRUE(OuvrirCircuit(GRAFSIM_FIXTURES "/execution/cycle.gct"));
  Choisir(Form1->graf71);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  ASSERT_TRUE(OuvrirGrafDepuis(GRAFSIM_FIXTURES "/execution/cycle.g7"));
  Choisir(grafcet->Excuter2);
  ASSERT_TRUE(QTest::qWaitFor([] { return Suites[2].Active == 1 && TempsEtape(2) >= 30; }, 5000));
  Choisir(grafcet->Conduite->BoutonPause);
  ASSERT_EQ(EtatMarche(), TMarche::EnPause);
  Touche(grafcet, Qt::Key_F5, Qt::ControlModifier);
  ASSERT_EQ(EtapesActives(), std::vector<uint8_t>{1});
  // Where the installation lies.
  auto dedans = [] { return Form1->Surface->Image().copy(20, 20, 380, 380); };
  const QImage apres = dedans();
  FormPaint();
  EXPECT_TRUE(apres == dedans());
}
