// The chronogram of the program's own run, recorded while the chart runs on its timer and shown
// from the GRAFCET window's Execute menu.
#include <QTest>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "execution/HistoriqueMarche.h"
#include "fenetregrafcet/TChronogrammeFenetre.h"
#include "fenetregrafcet/TConduite.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "platform/ApplicationQt.h"
#include "platform/CanevasQt.h"
#include "textes/Langue.h"

class PiloteChronogramme : public Pilote {
 protected:
  // The start-button circuit and chart opened, the GRAFCET window shown.
  void OuvrirLeBouton() {
    const std::string dossier = GRAFSIM_FIXTURES "/execution/";
    Proteger([&] {
      OuvrirCircuit(dossier + "bouton.gct");
      OuvrirGrafDepuis(dossier + "bouton.g7");
    });
    Choisir(Form1->graf71);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  }
};

// The start-button chart runs; the student opens its chronogram, holds the button with the
// mouse, lets it go and stops the run: step 2 and the lamp show the time the button was held,
// and every tick the timer ran is there.
TEST_F(PiloteChronogramme, MarcheEnregistreeTickParTick) {
  ASSERT_NO_FATAL_FAILURE(OuvrirLeBouton());
  Choisir(Form1->ToolButton14);  // execute
  ASSERT_TRUE(Timer1Graf.Enabled);
  ASSERT_TRUE(grafcet->Marche->Enregistre());
  ASSERT_TRUE(QTest::qWaitFor([] { return grafcet->Marche->Modele().DernierTick >= 5; }, 5000));
  // Opened during the run: the window follows it, its cursor on the newest tick.
  Choisir(grafcet->chronogramme1);
  TChronogrammeFenetre* f = grafcet->FenetreMarche;
  ASSERT_TRUE(f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  const TChronogramme& m = f->Modele();
  EXPECT_EQ(&m, &grafcet->Marche->Modele());
  const int32_t ouvert = f->Vue().Curseur;
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->Vue().Curseur >= ouvert + 3; }, 5000));

  QWidget* surface = Form1->Surface;
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_EQ(Composants[1].Etat, 1);
  const int32_t appui = m.DernierTick;
  ASSERT_TRUE(QTest::qWaitFor([&] { return m.DernierTick >= appui + 5; }, 5000));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(10, 10));
  const int32_t relache = m.DernierTick;
  ASSERT_TRUE(QTest::qWaitFor([&] { return m.DernierTick >= relache + 3; }, 5000));
  Choisir(Form1->ToolButton17);  // stop
  ASSERT_FALSE(Timer1Graf.Enabled);
  EXPECT_FALSE(grafcet->Marche->Enregistre());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->Vue().Curseur == m.DernierTick; }, 5000));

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
  // Opened again: the same run, the cursor on its last tick.
  f->close();
  Choisir(grafcet->chronogramme1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  EXPECT_EQ(f->Vue().Curseur, m.DernierTick);
}

// Ticks run by run control outside the timer are recorded as the timer's are: Single tick from a
// stopped chart (which starts it paused), again by hand, Run until the next firing with the
// button held, which runs on the timer and pauses on the firing. The chronogram and the history
// count the same ticks all along.
TEST_F(PiloteChronogramme, ChaqueTickDeLaConduiteEnregistre) {
  ASSERT_NO_FATAL_FAILURE(OuvrirLeBouton());
  const TChronogramme& m = grafcet->Marche->Modele();
  Choisir(grafcet->Conduite->PasUnique);
  ASSERT_EQ(EtatMarche(), TMarche::EnPause);
  ASSERT_TRUE(grafcet->Marche->Enregistre());
  EXPECT_EQ(m.DernierTick, 1);
  Choisir(grafcet->Conduite->PasUnique);
  Choisir(Form1->Conduite->PasUnique);
  EXPECT_EQ(m.DernierTick, 3);
  EXPECT_EQ(TickHistorique(), 3);

  QTest::mousePress(Form1->Surface, Qt::LeftButton, {}, QPoint(10, 10));
  Choisir(grafcet->Conduite->Franchissement);
  ASSERT_TRUE(QTest::qWaitFor([] { return EtatMarche() == TMarche::EnPause; }, 5000));
  QTest::mouseRelease(Form1->Surface, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(m.DernierTick, TickHistorique());
  ASSERT_EQ(m.Franchissements.size(), 1u);
  EXPECT_EQ(m.Franchissements.back(), m.DernierTick);
  EXPECT_EQ(ValeurAuTick(m, 1, m.DernierTick), 1);  // X2

  Choisir(grafcet->Conduite->PasUnique);  // the release is seen: back to step 1
  EXPECT_EQ(m.DernierTick, TickHistorique());
  EXPECT_EQ(m.Franchissements.size(), 2u);
  EXPECT_EQ(ValeurAuTick(m, 0, m.DernierTick), 1);  // X1
}

namespace {

// Everything a tick leaves behind that the next one reads: the components' records, the steps'
// activity and times.
struct TEtatMarche {
  std::vector<TComposant> Composants;
  std::vector<uint8_t> Etapes;
  bool operator==(const TEtatMarche&) const = default;
};

TEtatMarche EtatMarcheVu() {
  TEtatMarche e{Composants, {}};
  for (int s = 1; s <= NbEtapes; ++s) {
    e.Etapes.push_back(Suites[size_t(s)].Active);
    e.Etapes.push_back(TempsEtape(uint8_t(s)));
  }
  return e;
}

void ToucheChrono(TChronogrammeFenetre* f, int touche) {
  QTest::keyClick(f->Trace(), Qt::Key(touche));
}

}  // namespace

// The student runs the start-button chart tick by tick, pressing and releasing the button in
// between, then drags the chronogram's cursor back: the circuit and the chart show that tick; the
// arrow keys walk forward again through the very same states; Step back moves the cursor; a
// tick run from the past starts a new branch, which the chronogram follows; a change of a
// setting closes the history where it stands.
TEST_F(PiloteChronogramme, RetourParLeCurseur) {
  ASSERT_NO_FATAL_FAILURE(OuvrirLeBouton());
  const TChronogramme& m = grafcet->Marche->Modele();
  std::vector<TEtatMarche> vus;
  auto pas = [&] {
    Choisir(grafcet->Conduite->PasUnique);
    vus.push_back(EtatMarcheVu());
  };
  vus.push_back({});  // tick 0, not compared
  pas();
  pas();
  pas();
  // A press while paused belongs to the tick shown: what the next tick starts from.
  QTest::mousePress(Form1->Surface, Qt::LeftButton, {}, QPoint(10, 10));
  vus.back() = EtatMarcheVu();
  pas();
  pas();
  QTest::mouseRelease(Form1->Surface, Qt::LeftButton, {}, QPoint(10, 10));
  vus.back() = EtatMarcheVu();
  pas();
  pas();
  pas();
  ASSERT_EQ(m.DernierTick, 8);
  ASSERT_EQ(m.Franchissements, (std::vector<int32_t>{4, 6}));
  const std::string csv = ChronogrammeCsv(m);

  Choisir(grafcet->chronogramme1);
  TChronogrammeFenetre* f = grafcet->FenetreMarche;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  ASSERT_EQ(f->Vue().Curseur, 8);
  QWidget* trace = f->Trace();
  auto x = [&](int32_t t) { return QPoint(f->XDuTick(t) + 1, 30); };
  QTest::mousePress(trace, Qt::LeftButton, {}, x(8));
  QTest::mouseMove(trace, x(5));
  QTest::mouseMove(trace, x(2));
  QTest::mouseRelease(trace, Qt::LeftButton, {}, x(2));
  EXPECT_EQ(f->Vue().Curseur, 2);
  EXPECT_EQ(TickHistorique(), 2);
  EXPECT_EQ(EtatMarche(), TMarche::EnPause);
  EXPECT_TRUE(EtatMarcheVu() == vus[2]);

  // Forward again: the same ticks, the press and the release replayed where they were made.
  for (int32_t t = 3; t <= 8; ++t) {
    ToucheChrono(f, Qt::Key_Right);
    ASSERT_EQ(f->Vue().Curseur, t);
    EXPECT_TRUE(EtatMarcheVu() == vus[size_t(t)]) << "tick " << t;
  }
  EXPECT_EQ(ChronogrammeCsv(m), csv);  // showing the past recorded nothing

  // Step back from the GRAFCET window: the cursor goes with it.
  Choisir(grafcet->Conduite->Arriere);
  EXPECT_EQ(f->Vue().Curseur, 7);
  for (int k = 0; k < 3; ++k) ToucheChrono(f, Qt::Key_Left);
  ASSERT_EQ(TickHistorique(), 4);
  EXPECT_TRUE(EtatMarcheVu() == vus[4]);

  // Single tick from tick 4: a new branch; the picture keeps ticks 0 to 5, the same bytes as
  // the first time, the button being still held at tick 4.
  Choisir(grafcet->Conduite->PasUnique);
  EXPECT_EQ(TickHistorique(), 5);
  ASSERT_EQ(m.DernierTick, 5);
  EXPECT_EQ(f->Vue().Curseur, 5);
  EXPECT_EQ(m.Franchissements, std::vector<int32_t>{4});
  const std::string debut = csv.substr(0, csv.find("\n6,") + 1);
  EXPECT_EQ(ChronogrammeCsv(m), debut);
  ToucheChrono(f, Qt::Key_End);  // no further than the branch
  EXPECT_EQ(f->Vue().Curseur, 5);

  // Stopped, the run can still be looked back at.
  Choisir(grafcet->Excuter2);
  ASSERT_EQ(EtatMarche(), TMarche::Arretee);
  ToucheChrono(f, Qt::Key_Left);
  EXPECT_EQ(TickHistorique(), 4);
  EXPECT_EQ(f->Vue().Curseur, 4);
  EXPECT_TRUE(EtatMarcheVu() == vus[4]);
  QTest::qWait(450);  // the window's refresh of the run it follows leaves that cursor alone
  EXPECT_EQ(f->Vue().Curseur, 4);

  // A change of a setting closes the history at the tick shown: going back stops there, the
  // ticks before it shaded, and the status line tells from where.
  const uint8_t reglage = Reglages[2];
  Reglages[2] = uint8_t(reglage + 1);
  ToucheChrono(f, Qt::Key_Left);
  ToucheChrono(f, Qt::Key_Home);
  EXPECT_EQ(TickHistorique(), 4);
  EXPECT_EQ(f->Vue().Curseur, 4);
  EXPECT_EQ(f->Vue().PremierAtteint, 4);
  EXPECT_NE(f->Lecture().find(Formater(Messages[115], "4")), std::string::npos);
  Reglages[2] = reglage;
}
