// The chart zoomed as a class reads it on a projector: its own menu, keys and Ctrl with the wheel
// change its zoom and not the circuit's; the mouse lands on the cell under the pointer at every
// zoom (the editor, the popup, Ctrl and a click, the hint); F11 puts both windows side by side,
// both zoomed, and gives them back.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/SurfaceQt.h"

namespace {

class PiloteZoomGraf : public Pilote {
 protected:
  void Ouvrir(const char* nom) {
    const std::string base = std::string(GRAFSIM_FIXTURES "/execution/") + nom;
    ASSERT_TRUE(OuvrirCircuit(base + ".gct"));
    Choisir(Form1->graf71);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
    ASSERT_TRUE(OuvrirGrafDepuis(base + ".g7"));
  }
};

// Where the person sees the middle of the step box or the transition's bar of a cell of the
// view (screen row, screen column), at the chart's zoom.
QPoint Ecran(int ligne, int colonne) {
  const int z = grafcet->Image1->Zoom();
  return {(MargeX + (colonne - 1) * PasColonne + LargeurCase / 2) * z,
          (MargeY + (ligne - 1) * HauteurCase + HauteurCase / 2) * z};
}

void Pointer(QPoint p) {
  QWidget* image = grafcet->Image1;
  QTest::mouseMove(image->window()->windowHandle(), image->mapTo(image->window(), p));
}

void DoubleCliquer(QPoint p) {
  Pointer(p);
  QTest::mouseDClick(grafcet->windowHandle(), Qt::LeftButton, {},
                     grafcet->Image1->mapTo(grafcet, p));
}

void Roue(QWidget* w, int cran, Qt::KeyboardModifiers m) {
  const QPointF p(40, 40);
  QWheelEvent e(p, w->mapToGlobal(p), {}, QPoint(0, 120 * cran), Qt::NoButton, m, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(w, &e);
}

// The step or transition the editor was opened on.
struct Edite {
  uint8_t Code = 0, Numero = 0;
};

Edite EditeurSur(QPoint p) {
  Edite e;
  Repondre([&](QWidget* boite) {
    EXPECT_EQ(boite, FormR);
    e = {EditionCode, EditionNumero};
    Echap(boite);
  });
  DoubleCliquer(p);
  EXPECT_TRUE(
      QTest::qWaitFor([] { return ReponsesEnAttente() == 0 && !FormR->isVisible(); }, 2000));
  return e;
}

}  // namespace

// verin.g7: step 1, transition 1, step 2, transition 2, the end, in column 1.
TEST_F(PiloteZoomGraf, LaSourisTombeSurLaCaseSousLePointeurATousLesZooms) {
  Ouvrir("verin");
  SurfaceQt* s = grafcet->Image1;
  for (int zoom : {1, 2, 3}) {
    SCOPED_TRACE(zoom);
    grafcet->Zoomer(zoom);
    ASSERT_EQ(s->Zoom(), zoom);
    // Drawn again at the zoom's resolution, not stretched.
    EXPECT_EQ(s->Image().devicePixelRatio(), qreal(zoom));

    // The editor opens on what lies under the pointer: step 2 in row 3, transition 1 in row 2.
    const Edite etape = EditeurSur(Ecran(3, 1));
    EXPECT_EQ(etape.Code, CodeEtape);
    EXPECT_EQ(etape.Numero, 2);
    const Edite transition = EditeurSur(Ecran(2, 1));
    EXPECT_EQ(transition.Code, CodeTransition);
    EXPECT_EQ(transition.Numero, 1);

    // Ctrl and a click on step 2, the popup on transition 2: their breakpoints.
    QTest::mouseClick(s, Qt::LeftButton, Qt::ControlModifier, Ecran(3, 1));
    EXPECT_TRUE(ArretEtape[2]);
    EXPECT_FALSE(ArretEtape[1]);
    ChoisirDansPopup(s, Ecran(4, 1), grafcet->PointArret);
    EXPECT_TRUE(ArretTransition[2]);
    EXPECT_FALSE(ArretTransition[1]);
    ::EffacerPointsArret();
  }
}

// At x2 the hint names the cell under the pointer (row, column and code), and while the chart
// runs it reads out the transition under the pointer, not its neighbour.
TEST_F(PiloteZoomGraf, LaBulleAuZoom2NommeLaTransitionSousLePointeur) {
  Ouvrir("verin");
  grafcet->Zoomer(2);
  for (QPoint p : {Ecran(3, 1), Ecran(4, 1), Ecran(4, 1) + QPoint(2, 0)}) Pointer(p);
  EXPECT_EQ(grafcet->Image1->toolTip().toStdString(), "4 12");
  EXPECT_EQ(LigneSouris, 4);

  Choisir(grafcet->Excuter2);
  ASSERT_TRUE(Timer1Graf.Enabled);
  ASSERT_TRUE(QTest::qWaitFor([] { return Evaluations[1].Evaluee; }, 3000));
  for (QPoint p : {Ecran(1, 1), Ecran(2, 1), Ecran(2, 1) + QPoint(2, 0)}) Pointer(p);
  EXPECT_EQ(grafcet->Image1->toolTip().toStdString(), BulleSuivi(2, 1));
  EXPECT_NE(BulleSuivi(2, 1), BulleSuivi(4, 1));
  Choisir(grafcet->Excuter2);
}

// The scroll buttons reach every cell at a large zoom: et.g7's right branch (step 4 in row 4,
// column 2) lies beyond the view at x3 until the view moves one column right.
TEST_F(PiloteZoomGraf, LeDefilementAtteintChaqueCaseAuZoom3) {
  Ouvrir("et");
  grafcet->Zoomer(3);
  ASSERT_GT(Ecran(4, 2).x(), grafcet->Image1->width()) << "column 2 out of view at x3";
  QTest::mouseClick(grafcet->SpeedButton2, Qt::LeftButton);
  ASSERT_EQ(DecalageColonne, 1);
  const Edite e = EditeurSur(Ecran(4, 1));
  EXPECT_EQ(e.Code, CodeEtape);
  EXPECT_EQ(e.Numero, 4);
  // Rows below the view come up one at a time.
  QTest::mouseClick(grafcet->SpeedButton1, Qt::LeftButton);
  for (int i = 0; i < 5; ++i) QTest::mouseClick(grafcet->Buttonh, Qt::LeftButton);
  ASSERT_EQ(DecalageLigne, 5);
  const Edite bas = EditeurSur(Ecran(1, 1));
  EXPECT_EQ(bas.Code, CodeEtape);
  EXPECT_EQ(bas.Numero, 3);  // row 6
}

// The chart's keys, menu and wheel act on the chart while its window is active; the circuit's
// keys on the circuit while the main window is.
TEST_F(PiloteZoomGraf, LesTouchesLaRoueEtLeMenuDuGrafcetNeZoomentQueLeGraf) {
  Ouvrir("verin");
  SurfaceQt* s = grafcet->Image1;
  grafcet->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grafcet));
  QTest::keyClick(grafcet, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 2);
  QTest::keyClick(grafcet, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 3);
  Roue(s, 1, Qt::ControlModifier);
  Roue(s, 1, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 4);  // no further
  EXPECT_FALSE(grafcet->zoomAvant1->isEnabled());
  Roue(s, -1, Qt::NoModifier);  // the wheel alone does not zoom
  EXPECT_EQ(s->Zoom(), 4);
  QTest::keyClick(grafcet, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 3);
  EXPECT_EQ(Form1->Surface->Zoom(), 1) << "the circuit keeps its zoom";
  QTest::keyClick(grafcet, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 1);
  EXPECT_FALSE(grafcet->zoomArriere1->isEnabled());

  // The whole chart from its first row: fit takes the largest zoom that shows it.
  DecalageLigne = 2;
  Choisir(grafcet->zoomAjuste1);
  EXPECT_EQ(DecalageLigne, 0);
  const QSize e = grafcet->EtendueGraf();
  ASSERT_FALSE(e.isEmpty());
  const int z = s->Zoom();
  EXPECT_LE(e.width() * z, s->width());
  EXPECT_LE(e.height() * z, s->height());
  EXPECT_TRUE(z == 4 || e.width() * (z + 1) > s->width() || e.height() * (z + 1) > s->height());

  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  QTest::keyClick(Form1, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(Form1->Surface->Zoom(), 2);
  EXPECT_EQ(s->Zoom(), z) << "the chart keeps its zoom";
}

// F11 from the GRAFCET window: both windows side by side over the screen, not one under the
// other, each at the zoom that shows its whole drawing; F11 again gives both back at x1, the
// GRAFCET window where it stood.
TEST_F(PiloteZoomGraf, LaPresentationMetLesDeuxFenetresCoteACoteEtLesRend) {
  Ouvrir("verin");
  const QRect avant = grafcet->frameGeometry();
  grafcet->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grafcet));
  QTest::keyClick(grafcet, Qt::Key_F11);
  ASSERT_TRUE(Form1->presentation1->isChecked());
  const QRect zone = grafcet->screen()->availableGeometry();
  EXPECT_LE(Form1->frameGeometry().right(), grafcet->frameGeometry().left());
  EXPECT_TRUE(zone.contains(grafcet->frameGeometry()));
  EXPECT_EQ(grafcet->frameGeometry().right(), zone.right());
  EXPECT_GT(grafcet->frameGeometry().width(), avant.width()) << "the chart gets its share";
  EXPECT_GE(Form1->Surface->Zoom(), 2);
  EXPECT_GE(grafcet->Image1->Zoom(), 2);
  // The whole chart shows at that zoom.
  const QSize e = grafcet->EtendueGraf();
  EXPECT_LE(e.width() * grafcet->Image1->Zoom(), grafcet->Image1->width());
  EXPECT_LE(e.height() * grafcet->Image1->Zoom(), grafcet->Image1->height());

  QTest::keyClick(grafcet, Qt::Key_F11);
  EXPECT_FALSE(Form1->presentation1->isChecked());
  EXPECT_EQ(Form1->Surface->Zoom(), 1);
  EXPECT_EQ(grafcet->Image1->Zoom(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return grafcet->frameGeometry() == avant; }, 2000))
      << grafcet->frameGeometry().x() << " " << grafcet->frameGeometry().width() << " for "
      << avant.x() << " " << avant.width();
}

// F11 from the main window while the GRAFCET window is closed: the presentation shows it beside
// the circuit, and the end of the presentation closes it again rather than leaving it where the
// presentation first put it.
TEST_F(PiloteZoomGraf, LaPresentationRendLaFenetreGrafcetFermee) {
  Ouvrir("verin");
  grafcet->hide();
  ASSERT_FALSE(grafcet->isVisible());
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  QTest::keyClick(Form1, Qt::Key_F11);
  ASSERT_TRUE(Form1->presentation1->isChecked());
  EXPECT_TRUE(grafcet->isVisible());
  EXPECT_LE(Form1->frameGeometry().right(), grafcet->frameGeometry().left());
  QTest::keyClick(Form1, Qt::Key_F11);
  EXPECT_FALSE(Form1->presentation1->isChecked());
  EXPECT_FALSE(grafcet->isVisible());
}
