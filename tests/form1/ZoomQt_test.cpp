// The circuit drawing zoomed as a class reads it on a projector: the keys, the menu and Ctrl with
// the wheel change the zoom; the drawing is made again at the zoom's resolution, and a press lands
// on the component under the pointer at every zoom.
#include <QTest>
#include <QWheelEvent>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "platform/SurfaceQt.h"
#include "render/Dessin.h"

using PiloteZoom = Pilote;

namespace {
void Roue(QWidget* w, int cran, Qt::KeyboardModifiers m) {
  const QPointF p(50, 50);
  QWheelEvent e(p, w->mapToGlobal(p), {}, QPoint(0, 120 * cran), Qt::NoButton, m, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(w, &e);
}
}  // namespace

TEST_F(PiloteZoom, UnAppuiTombeSurLeComposantSousLePointeurATousLesZooms) {
  AjouterUneLampe({120, 90});
  ASSERT_EQ(NbComposants, 1);
  const TComposant lampe = Composants[1];
  SurfaceQt* s = Form1->Surface;
  for (int zoom : {1, 2, 3}) {
    SCOPED_TRACE(zoom);
    Form1->Zoomer(zoom);
    ASSERT_EQ(s->Zoom(), zoom);
    // The picture holds zoom x zoom device pixels a logical pixel: drawn again, not stretched.
    EXPECT_EQ(s->Image().devicePixelRatio(), qreal(zoom));
    // The middle of the lamp's sensitive square, where the person sees it now.
    const QPoint ecran((lampe.X + DecalageX + 15) * zoom, (lampe.Y + DecalageY + 15) * zoom);
    QTest::mousePress(s, Qt::LeftButton, {}, ecran);
    EXPECT_EQ(Composants[1].Etat, 1) << "pressed";
    QTest::mouseRelease(s, Qt::LeftButton, {}, ecran);
    EXPECT_EQ(Selection, 1);
    // Beside it, out of its square at this zoom: nothing pressed.
    Selection = 0;
    const QPoint a_cote = ecran + QPoint(40 * zoom, 0);
    QTest::mousePress(s, Qt::LeftButton, {}, a_cote);
    EXPECT_NE(Composants[1].Etat, 1);
    QTest::mouseRelease(s, Qt::LeftButton, {}, a_cote);
  }
}

// The surface's blank before the circuit is drawn again leaves no outline along the top and left
// edges in whatever pen the last component left: at x3 that line was three pixels thick.
TEST_F(PiloteZoom, LeBlancDuCircuitNeLaissePasDeTraitAuBord) {
  AjouterUneLampe({120, 90});
  SurfaceQt* s = Form1->Surface;
  for (int zoom : {2, 3}) {
    SCOPED_TRACE(zoom);
    s->Toile().Stylo(clRouge);  // as a component's drawing may leave it
    Form1->Zoomer(zoom);
    const QImage& image = s->Image();
    const QRgb fond = VersQColor(CouleurFond).rgb();
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixel(x, 0), fond) << "x " << x;
    for (int y = 0; y < image.height(); ++y) ASSERT_EQ(image.pixel(0, y), fond) << "y " << y;
  }
}

TEST_F(PiloteZoom, LesTouchesLaRoueEtLAjustement) {
  AjouterUneLampe({120, 90});
  SurfaceQt* s = Form1->Surface;
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  QTest::keyClick(Form1, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 2);
  Roue(s, 1, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 3);
  Roue(s, 5, Qt::ControlModifier);
  Roue(s, 5, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 4);  // no further
  EXPECT_FALSE(Form1->zoomAvant1->isEnabled());
  Roue(s, 1, Qt::NoModifier);  // the wheel alone does not zoom
  EXPECT_EQ(s->Zoom(), 4);
  QTest::keyClick(Form1, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 3);
  QTest::keyClick(Form1, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(s->Zoom(), 1);
  // One lamp fits the view four times over: fit takes the largest zoom, the lamp in view.
  Choisir(Form1->zoomAjuste1);
  EXPECT_EQ(s->Zoom(), 4);
  EXPECT_GE(Composants[1].X + DecalageX, 0);
  EXPECT_LE((Composants[1].X + DecalageX + 30) * 4, s->width());
}

// F11: the circuit beside the GRAFCET window, not under it, at the zoom that fills its part; F11
// again: the maximized window at x1.
TEST_F(PiloteZoom, LaPresentationMetLesDeuxFenetresCoteACote) {
  ASSERT_TRUE(OuvrirCircuit(GRAFSIM_FIXTURES "/execution/verin.gct"));
  Choisir(Form1->graf71);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  QTest::keyClick(Form1, Qt::Key_F11);
  EXPECT_TRUE(Form1->presentation1->isChecked());
  EXPECT_LE(Form1->frameGeometry().right(), grafcet->frameGeometry().left());
  EXPECT_GE(Form1->Surface->Zoom(), 2);
  EXPECT_TRUE(grafcet->isVisible());
  QTest::keyClick(Form1, Qt::Key_F11);
  EXPECT_FALSE(Form1->presentation1->isChecked());
  EXPECT_EQ(Form1->Surface->Zoom(), 1);
}
