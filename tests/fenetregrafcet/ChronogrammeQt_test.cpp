// The chronogram of the program's own run, recorded while the chart runs on its timer and shown
// from the GRAFCET window's Execute menu.
#include <QTest>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "execution/Evolution.h"
#include "fenetregrafcet/TChronogrammeFenetre.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "platform/ApplicationQt.h"
#include "platform/CanevasQt.h"

using PiloteChronogramme = Pilote;

// The start-button chart runs; the student holds the button with the mouse, lets it go, stops
// the run and opens its chronogram: step 2 and the lamp show the time the button was held, and
// every tick the timer ran is there.
TEST_F(PiloteChronogramme, MarcheEnregistreeTickParTick) {
  const std::string dossier = GRAFSIM_FIXTURES "/execution/";
  Proteger([&] {
    OuvrirCircuit(dossier + "bouton.gct");
    OuvrirGrafDepuis(dossier + "bouton.g7");
  });
  Choisir(Form1->ToolButton14);  // execute
  ASSERT_TRUE(Timer1Graf.Enabled);
  ASSERT_TRUE(grafcet->Marche->Enregistre());
  ASSERT_TRUE(QTest::qWaitFor([] { return grafcet->Marche->Modele().DernierTick >= 5; }, 5000));
  QWidget* surface = Form1->Surface;
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_EQ(Composants[1].Etat, 1);
  const int32_t appui = grafcet->Marche->Modele().DernierTick;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return grafcet->Marche->Modele().DernierTick >= appui + 5; }, 5000));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(10, 10));
  const int32_t relache = grafcet->Marche->Modele().DernierTick;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return grafcet->Marche->Modele().DernierTick >= relache + 3; }, 5000));
  Choisir(Form1->ToolButton17);  // stop
  ASSERT_FALSE(Timer1Graf.Enabled);
  EXPECT_FALSE(grafcet->Marche->Enregistre());

  Choisir(Form1->graf71);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  Choisir(grafcet->chronogramme1);
  TChronogrammeFenetre* f = grafcet->FenetreMarche;
  ASSERT_TRUE(f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  const TChronogramme& m = f->Modele();
  EXPECT_GE(m.DernierTick, relache + 3);
  EXPECT_EQ(f->Vue().Curseur, m.DernierTick);
  ASSERT_EQ(m.NbEtapes, 2);
  ASSERT_EQ(m.NbComposants, 2);
  // Step 2 from the first tick after the press to the first after the release, the lamp with
  // it; two firings.
  const auto& x2 = m.Lignes[1].Changements;
  ASSERT_EQ(x2.size(), 3u);
  EXPECT_EQ(x2[1].Tick, appui + 1);
  EXPECT_EQ(x2[2].Tick, relache + 1);
  EXPECT_EQ(m.Franchissements, (std::vector<int32_t>{appui + 1, relache + 1}));
  EXPECT_EQ(ValeurAuTick(m, 3, appui + 2), 1);
  EXPECT_EQ(ValeurAuTick(m, 3, relache + 2), 2);
  EXPECT_EQ(f->LignesMontrees().size(), 4u);
}
