// Holding the mouse on a cylinder: it keeps moving; a click stays one press.
#include <QTest>

#include "circuit/Composant.h"
#include "commun/Circuits.h"
#include "commun/Pilote.h"
#include "form1/TForm1.h"
#include "platform/CanevasQt.h"

using PiloteMaintien = Pilote;

TEST_F(PiloteMaintien, TenirUnVerinLeFaitAvancer) {
  TComposant v;
  v.Genre = Verin;
  v.X = 100;
  v.Y = 100;
  v.Numero = 1;
  v.Direction = 1;
  v.Etat = 2;
  PoserCircuit({v});
  QWindow* fenetre = Form1->windowHandle();
  const QPoint p = Form1->Surface->mapTo(Form1, QPoint(110, 110));

  // A click: one press, the divider counts it, the stroke has not moved.
  QTest::mouseClick(fenetre, Qt::LeftButton, {}, p);
  EXPECT_EQ(Composants[1].Param, 1);
  EXPECT_EQ(Composants[1].Etat, 2);

  // Held still: after 300 ms one press every tick length; five presses move the stroke.
  QTest::mousePress(fenetre, Qt::LeftButton, {}, p);
  ASSERT_TRUE(QTest::qWaitFor([] { return Composants[1].Etat > 2; }, 3000));
  QTest::mouseRelease(fenetre, Qt::LeftButton, {}, p);
  EXPECT_EQ(Composants[1].Etat, 2);  // single-acting: the release springs it back
}
