// The check of an exercise and the chronogram, driven as a person drives them: the "outil"
// menu, the file dialog, the result buttons, the mouse and the keys on the chronogram.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "execution/Chronogramme.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "fenetregrafcet/TChronogrammeFenetre.h"
#include "form1/Fichiers.h"
#include "form1/TControleExercice.h"
#include "form1/TForm1.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "platform/ApplicationQt.h"
#include "textes/Langue.h"

namespace {

const std::string Fixtures = GRAFSIM_FIXTURES "/execution/";

class PiloteControle : public Pilote {
 protected:
  std::filesystem::path dossier;
  void SetUp() override {
    Pilote::SetUp();
    dossier =
        std::filesystem::temp_directory_path() / ("grafsim-controle-" + std::to_string(getpid()));
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    // The start-button chart on its circuit, as the student has them open.
    Proteger([] {
      OuvrirCircuit(Fixtures + "bouton.gct");
      OuvrirGrafDepuis(Fixtures + "bouton.g7");
    });
    ASSERT_EQ(NbComposants, 2);
  }
  void TearDown() override {
    Pilote::TearDown();
    std::filesystem::remove_all(dossier);
  }
  std::string Ecrire(const std::string& nom, const std::string& texte) {
    std::ofstream(dossier / nom, std::ios::binary) << texte;
    return (dossier / nom).string();
  }
  // The "outil" menu's check, the exercise typed into the file dialog, until its results are in.
  TControleExercice* Controler(const std::string& exercice) {
    Repondre(
        [exercice](QWidget* boite) { DonnerFichier(boite, QString::fromStdString(exercice)); });
    Choisir(Form1->controle1);
    TControleExercice* c = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          c = Form1->Controle;
          return c && c->isVisible() && !c->EnCours() && c->BoutonRecommencer->isEnabled();
        },
        30000));
    return c;
  }
};

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

// Every expectation holds: each line says so, the files and change flags are as they were, and
// the button of a "by" line opens the chronogram on the first tick it held.
TEST_F(PiloteControle, ExerciceReussi) {
  GrafModifie = true;  // unsaved work on the chart
  const std::string ex = Ecrire("reussi.txt",
                                "ticks 12\n"
                                "press 1 at 3 for 3\n"
                                "expect step 1 active at 0\n"
                                "expect step 2 active by 10\n"
                                "expect component 2 etat 1 at 4\n");
  TControleExercice* c = Controler(ex);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->Resultats.size(), 3u) << c->Etat->text().toStdString();
  for (auto* r : c->Resultats) EXPECT_EQ(r->text(), Q(Messages[100]));
  // In the window's language (French here).
  EXPECT_EQ(c->Attentes[1]->text(), QString::fromUtf8("étape 2 active au plus tard au tick 10"));
  EXPECT_EQ(c->Attentes[2]->text(), QString::fromUtf8("composant 2 dans l'état 1 au tick 4"));
  EXPECT_EQ(c->Etat->text(), Q(Formater(Messages[113], "3/3")));
  EXPECT_EQ(c->BoutonsChrono[0]->text(), "Chronogramme");
  EXPECT_EQ(NomFichier, Fixtures + "bouton.gct");
  EXPECT_FALSE(CircuitModifie);
  EXPECT_TRUE(GrafModifie);

  QTest::mouseClick(c->BoutonsChrono[1], Qt::LeftButton);
  TChronogrammeFenetre* f = c->Chronogramme();
  ASSERT_TRUE(f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  EXPECT_EQ(f->Vue().Curseur, 3);
  EXPECT_EQ(f->Modele().DernierTick, 12);
  EXPECT_EQ(f->Modele().Franchissements, (std::vector<int32_t>{3, 6}));
  EXPECT_NE(f->Lecture().find("tick 3 · 0.03 s · X1 = 0 · X2 = 1"), std::string::npos)
      << f->Lecture();
  EXPECT_EQ(f->windowTitle(), "Chronogramme");
}

// A failing expectation says at which tick; its button puts the cursor there. An exercise for
// another circuit is an error with no buttons; Cancel ends a long run and shows nothing of it.
TEST_F(PiloteControle, ExerciceEchoueErreurEtAnnulation) {
  const std::string ex = Ecrire("echoue.txt",
                                "ticks 8\n"
                                "press 1 at 3\n"
                                "expect step 2 active at 2\n"
                                "expect step 2 active at 3\n");
  TControleExercice* c = Controler(ex);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->Resultats.size(), 2u) << c->Etat->text().toStdString();
  EXPECT_EQ(c->Resultats[0]->text(), Q(Formater(Messages[101], "2")));
  EXPECT_EQ(c->Resultats[1]->text(), Q(Messages[100]));
  EXPECT_EQ(c->Etat->text(), Q(Formater(Messages[113], "1/2")));
  QTest::mouseClick(c->BoutonsChrono[0], Qt::LeftButton);
  ASSERT_TRUE(c->Chronogramme() && QTest::qWaitForWindowExposed(c->Chronogramme()));
  EXPECT_EQ(c->Chronogramme()->Vue().Curseur, 2);
  EXPECT_NE(c->Chronogramme()->Lecture().find("X2 = 0"), std::string::npos);
  c->Chronogramme()->close();

  const std::string autre = Ecrire("autre.txt", "circuit " + Fixtures + "verin.gct\n");
  c = Controler(autre);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->Resultats.empty());
  EXPECT_TRUE(c->BoutonsChrono.empty());
  EXPECT_EQ(c->Etat->text(), Q(Formater(Messages[102], Formater(Messages[105], "1"))));

  const std::string long_ = Ecrire("long.txt", "ticks 1000000\nexpect step 1 active at 0\n");
  Repondre([long_](QWidget* boite) { DonnerFichier(boite, Q(long_)); });
  Choisir(Form1->controle1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return c->EnCours() && c->Progression->value() > 0; }, 20000));
  EXPECT_TRUE(c->BoutonAnnuler->isEnabled());
  QTest::mouseClick(c->BoutonAnnuler, Qt::LeftButton);
  EXPECT_FALSE(c->EnCours());
  EXPECT_EQ(c->Etat->text(), Q(Messages[108]));
  EXPECT_TRUE(c->Resultats.empty());
  EXPECT_TRUE(c->BoutonRecommencer->isEnabled());
}

// The cursor on the chronogram: a click on a tick, a drag, the arrow keys, the zoom around it;
// the status line reads every shown row there, and a component ticked in the list joins them.
TEST_F(PiloteControle, CurseurDuChronogramme) {
  Proteger([] { Excuter2Click(); });
  TChronogramme m;
  CommencerChronogramme(m, 20);
  for (int t = 1; t <= 400; ++t) {
    // The button held from tick 5 to tick 9: step 2 from tick 5, step 1 again from tick 10.
    if (t == 5) Composants[1].Etat = 1;
    if (t == 10) Composants[1].Etat = 2;
    Timer1Timer();
    NoterTick(m, TickFranchi);
  }
  Proteger([] { Excuter2Click(); });
  TChronogrammeFenetre f(Form1);
  f.Montrer(m, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  ASSERT_EQ(f.Vue().Curseur, 0);
  // The lamp changed during the run: shown; the button too, as the chart reads it (its value
  // row V1, not its Etat).
  EXPECT_EQ(f.LignesMontrees().size(), 4u);

  QWidget* trace = f.Trace();
  const int y = 30;
  QTest::mouseClick(trace, Qt::LeftButton, {}, QPoint(f.XDuTick(7) + 1, y));
  EXPECT_EQ(f.Vue().Curseur, 7);
  EXPECT_NE(f.Lecture().find("tick 7 · 0.14 s · X1 = 0 · X2 = 1 · C2 = 1 · V1 = 1"),
            std::string::npos)
      << f.Lecture();
  QTest::mousePress(trace, Qt::LeftButton, {}, QPoint(f.XDuTick(7) + 1, y));
  QTest::mouseMove(trace, QPoint(f.XDuTick(12) + 1, y));
  QTest::mouseRelease(trace, Qt::LeftButton, {}, QPoint(f.XDuTick(12) + 1, y));
  EXPECT_EQ(f.Vue().Curseur, 12);
  EXPECT_NE(f.Lecture().find("X1 = 1 · X2 = 0"), std::string::npos) << f.Lecture();
  // The keys go to the plot, which has the focus since the click.
  EXPECT_EQ(QApplication::focusWidget(), trace);
  QTest::keyClick(trace, Qt::Key_Right);
  QTest::keyClick(trace, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(f.Vue().Curseur, 23);
  QTest::keyClick(trace, Qt::Key_Left);
  EXPECT_EQ(f.Vue().Curseur, 22);

  // Zoomed in, the cursor's tick stays under it; the whole run fits again after.
  const int x = f.XDuTick(22);
  const double avant = f.Vue().PixelsParTick;
  Choisir(f.ZoomPlus);
  EXPECT_DOUBLE_EQ(f.Vue().PixelsParTick, avant * 2);
  EXPECT_NEAR(f.XDuTick(22), x, 2 * avant + 1);
  Choisir(f.Tout);
  EXPECT_EQ(f.Vue().Debut, 0);
  EXPECT_GE(f.XDuTick(401), trace->width() - 2);
  EXPECT_LE(f.XDuTick(401), trace->width());

  // Hiding the lamp takes it off the rows and the reading.
  f.Composants->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(f.LignesMontrees().size(), 3u);
  EXPECT_EQ(f.Lecture().find("C2 ="), std::string::npos);
  // The end of the run is as far as the cursor goes.
  QTest::keyClick(trace, Qt::Key_End);
  EXPECT_EQ(f.Vue().Curseur, 400);
  QTest::keyClick(trace, Qt::Key_Right);
  EXPECT_EQ(f.Vue().Curseur, 400);
}

// The keyboard alone: the check chosen in the menus, the exercise typed into the file dialog, the
// chronogram of a line opened from its button and closed with Escape, the window closed by Enter.
TEST_F(PiloteControle, ControleAuClavier) {
  const std::string ex = Ecrire("clavier.txt",
                                "ticks 12\n"
                                "press 1 at 3 for 3\n"
                                "expect step 2 active by 10\n");
  Repondre([ex](QWidget* boite) {
    Taper(boite, Q(ex));
    Entree(boite);
  });
  ChoisirAuClavier(Form1->controle1);
  TControleExercice* c = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        c = Form1->Controle;
        return c && c->isVisible() && !c->EnCours() && c->BoutonRecommencer->isEnabled();
      },
      30000));
  ASSERT_EQ(c->Resultats.size(), 1u) << c->Etat->text().toStdString();
  c->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(c));
  // The rows show once the event loop has run.
  ASSERT_TRUE(QTest::qWaitFor([c] { return c->BoutonsChrono[0]->isVisible(); }));
  for (int i = 0; i < 20 && QApplication::focusWidget() != c->BoutonsChrono[0]; ++i)
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : c, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), c->BoutonsChrono[0]);
  QTest::keyClick(c->BoutonsChrono[0], Qt::Key_Space);
  TChronogrammeFenetre* f = c->Chronogramme();
  ASSERT_TRUE(f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  EXPECT_EQ(f->Vue().Curseur, 3);
  f->activateWindow();  // as the window manager gives a new window the keyboard
  ASSERT_TRUE(QTest::qWaitFor([f] { return f->isActiveWindow(); }));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  c->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(c));
  // Enter on the list of results (not a button) is the default's, Fermer.
  for (int i = 0; i < 20 && !qobject_cast<QScrollArea*>(QApplication::focusWidget()); ++i)
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : c, Qt::Key_Tab);
  ASSERT_TRUE(qobject_cast<QScrollArea*>(QApplication::focusWidget()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(c->isVisible());
}
