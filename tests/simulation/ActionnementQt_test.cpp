// Working the installation by hand, as a person does: clicks on the real main window.
#include <QTest>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "platform/CanevasQt.h"
#include "platform/SurfaceQt.h"

using PiloteInstallation = Pilote;

TEST_F(PiloteInstallation, LesCapteursRestentOuIlsSontQuandOnActionneLeVerinALaMain) {
  // Sensor 4 touches the rod at rest, sensor 2 waits at the end of its stroke.
  ASSERT_TRUE(OuvrirCircuit(GRAFSIM_FIXTURES "/execution/cycle.gct"));
  for (int i = 0; i < 20; ++i) QTest::mouseClick(Form1->Surface, Qt::LeftButton, {}, {110, 110});
  EXPECT_EQ(Composants[1].Param, 0) << "20 presses of the cylinder";
  EXPECT_EQ(Composants[4].X, 165);
  EXPECT_EQ(Composants[4].Y, 90);
  EXPECT_EQ(Composants[2].X, 208);
}
