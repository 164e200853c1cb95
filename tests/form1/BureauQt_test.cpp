// A desktop program's habits driven as a person meets them: the status bar after a save, the
// modified mark of the title, recent files, files dropped on the windows, the About window's
// Escape.
#include <QComboBox>
#include <QDropEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "app/Tdegradi.h"
#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "grafcet/Graf.h"
#include "platform/CanevasQt.h"
#include "platform/Recents.h"
#include "textes/Langue.h"

namespace {

namespace fs = std::filesystem;

using PiloteBureau = PiloteDossier;

void Touche(QWidget* fenetre, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  fenetre->activateWindow();
  (void)QTest::qWaitForWindowActive(fenetre);
  QTest::keyClick(fenetre->windowHandle(), k, m);
}

void Attendre() {
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return ReponsesEnAttente() == 0 && !QApplication::activeModalWidget(); }, 3000))
      << "the boxes answered and closed";
}

// Files dropped on a window as a file manager drops them.
void Deposer(QWidget* fenetre, const QStringList& chemins) {
  QMimeData donnees;
  QList<QUrl> urls;
  for (const auto& c : chemins) urls << QUrl::fromLocalFile(c);
  donnees.setUrls(urls);
  const QPoint p = fenetre->rect().center();
  QDragEnterEvent entree(p, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(fenetre, &entree);
  ASSERT_TRUE(entree.isAccepted());
  QDropEvent depot(QPointF(p), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(fenetre, &depot);
}

QAction* Recent(QMenu* menu, const QString& chemin) {
  emit menu->aboutToShow();
  for (QAction* a : menu->actions())
    if (a->text().endsWith(chemin)) return a;
  return nullptr;
}

}  // namespace

TEST_F(PiloteBureau, EnregistrerLeDitEtLeTitreMarqueLesChangements) {
  EXPECT_FALSE(Form1->isWindowModified());
  AjouterUneLampe({120, 90});
  EXPECT_TRUE(Form1->isWindowModified());
  EXPECT_TRUE(Form1->windowTitle().contains("[*]"));
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("tp1.gct")); });
  Touche(Form1, Qt::Key_S, Qt::ControlModifier);
  Attendre();
  ASSERT_TRUE(fs::exists(dossier / "tp1.gct"));
  EXPECT_FALSE(Form1->isWindowModified());
  EXPECT_TRUE(Form1->statusBar()->currentMessage().contains(Chemin("tp1.gct")))
      << Form1->statusBar()->currentMessage().toStdString();
}

TEST_F(PiloteBureau, UnFichierRecentSeRouvreDepuisLeMenu) {
  AjouterUneLampe({120, 90});
  const auto octets = EncoderCircuit();
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("tp1.gct")); });
  Choisir(Form1->Enregistrer1);
  Attendre();
  Touche(Form1, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(NbComposants, 0);
  QAction* tp1 = Recent(Form1->recents1, Chemin("tp1.gct"));
  ASSERT_TRUE(tp1);
  Choisir(tp1);
  EXPECT_EQ(EncoderCircuit(), octets);
  EXPECT_TRUE(Form1->statusBar()->currentMessage().contains(Chemin("tp1.gct")));
  // The next file dialog starts in its folder.
  EXPECT_EQ(DernierDossier(TGenreFichier::Circuit), (dossier.string() + "/"));
  // The chart's list is its own.
  EXPECT_FALSE(Recent(grafcet->recents1, Chemin("tp1.gct")));
}

TEST_F(PiloteBureau, DeposerUnCircuitEtUnGrafcetLesOuvre) {
  AjouterUneLampe({120, 90});
  Choisir(Form1->ToolButton12);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  QTest::mouseClick(grafcet->SpeedButton9, Qt::LeftButton);
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("tp.gct")); });
  Choisir(Form1->Enregistrer1);
  Attendre();
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("cycle.g7")); });
  Choisir(grafcet->Enregistrer1);
  Attendre();
  Choisir(grafcet->Nouveau1);
  Choisir(Form1->nouveau);
  ASSERT_EQ(NbComposants, 0);
  ASSERT_EQ(NbElementsGraf, 0);
  // The chart first in the drop: the circuit is opened first all the same, and the chart after
  // it finds its component.
  Deposer(Form1, {Chemin("cycle.g7"), Chemin("tp.gct")});
  EXPECT_TRUE(QTest::qWaitFor([] { return NbComposants == 1 && NbElementsGraf == 1; }, 2000));
  // Over unsaved work the question comes first: Cancel keeps it.
  QTest::mouseClick(grafcet->SpeedButton9, Qt::LeftButton);
  Repondre([](QWidget* boite) { Echap(boite); });
  Deposer(grafcet, {Chemin("cycle.g7")});
  Attendre();
  EXPECT_EQ(NbElementsGraf, 2);
  // A file of another kind is named and changes nothing.
  std::ofstream(dossier / "notes.txt") << "rien";
  QString texte;
  Repondre([&](QWidget* boite) {
    texte = TexteDe(boite);
    Entree(boite);
  });
  Deposer(grafcet, {Chemin("notes.txt")});
  Attendre();
  EXPECT_TRUE(texte.contains("notes.txt")) << texte.toStdString();
  EXPECT_EQ(NbElementsGraf, 2);
}

// Chosen from the keyboard too, and closed by the keys that close a box.
TEST_F(PiloteBureau, LaFenetreAProposSeFermeParEchap) {
  for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
    SCOPED_TRACE(k);
    ChoisirAuClavier(Form1->APROPOS2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(degradi));
    Touche(degradi, k);
    EXPECT_TRUE(QTest::qWaitFor([] { return !degradi->isVisible(); }, 2000));
  }
}

TEST_F(PiloteBureau, LesBarresDeDefilementSuiventLeCircuit) {
  AjouterUneLampe({120, 90});
  EXPECT_FALSE(Form1->DefilementH->isVisible());
  // The view dragged 600 pixels left in the view-scroll mode: the lamp is beyond its left edge.
  Choisir(Form1->ToolButton1);
  QWindow* fenetre = Form1->windowHandle();
  auto dans = [](QPoint p) { return Form1->Surface->mapTo(Form1, p); };
  QTest::mousePress(fenetre, Qt::LeftButton, {}, dans({700, 200}));
  for (int x = 680; x >= 100; x -= 20) QTest::mouseMove(fenetre, dans({x, 200}));
  QTest::mouseRelease(fenetre, Qt::LeftButton, {}, dans({100, 200}));
  Choisir(Form1->ToolButton1);
  ASSERT_EQ(DecalageX, -600);
  ASSERT_TRUE(QTest::qWaitFor([] { return Form1->DefilementH->isVisible(); }, 2000));
  EXPECT_FALSE(Form1->DefilementV->isVisible());
  // A click on the bar left of its handle brings the view back towards the lamp.
  QScrollBar* barre = Form1->DefilementH;
  QTest::mouseClick(barre, Qt::LeftButton, {}, {barre->height() + 2, barre->height() / 2});
  EXPECT_GT(DecalageX, -600);
  EXPECT_LE(-DecalageX, Composants[1].X);
}

// F5 executes, Escape or Shift+F5 stops, in either window; no undo is offered meanwhile.
TEST_F(PiloteBureau, F5ExecuteEchapArreteEtRienNeSeDefaitPendant) {
  AjouterUneLampe({120, 90});
  Choisir(Form1->ToolButton12);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  Choisir(grafcet->Nouveau1);
  // A step acting on the lamp, from the palette and the editor.
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    FormR->LISTE->setCurrentIndex(0);
    QTest::mouseClick(FormR->ok, Qt::LeftButton);
  });
  QTest::mouseClick(grafcet->Buttonetape, Qt::LeftButton);
  Attendre();
  // Its transition, on the lamp as well.
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    FormR->LISTE->setCurrentIndex(0);
    QTest::mouseClick(FormR->ok, Qt::LeftButton);
  });
  QTest::mouseClick(grafcet->Buttontransition, Qt::LeftButton);
  Attendre();
  ASSERT_EQ(NbElementsGraf, 2);
  ASSERT_TRUE(Form1->annuler1->isEnabled());
  ASSERT_TRUE(grafcet->annuler1->isEnabled());
  Touche(Form1, Qt::Key_F5);
  ASSERT_TRUE(Timer1Graf.Enabled);
  EXPECT_FALSE(Form1->annuler1->isEnabled());
  EXPECT_FALSE(grafcet->annuler1->isEnabled());
  Touche(Form1, Qt::Key_F5);  // F5 again does not stop it
  EXPECT_TRUE(Timer1Graf.Enabled);
  Touche(Form1, Qt::Key_Escape);
  EXPECT_FALSE(Timer1Graf.Enabled);
  EXPECT_TRUE(Form1->annuler1->isEnabled());
  Touche(grafcet, Qt::Key_F5);
  EXPECT_TRUE(Timer1Graf.Enabled);
  Touche(grafcet, Qt::Key_Escape);  // Escape again does not start it
  Touche(grafcet, Qt::Key_Escape);
  EXPECT_FALSE(Timer1Graf.Enabled);
  Touche(grafcet, Qt::Key_F5);
  Touche(grafcet, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_FALSE(Timer1Graf.Enabled);
}

TEST_F(PiloteBureau, CtrlQFinitAussitotSansRienANoter) {
  Repondre([](QWidget* boite) { Entree(boite); });  // the credit box of Quit
  Touche(Form1, Qt::Key_Q, Qt::ControlModifier);
  Attendre();
  EXPECT_EQ(Fins(), 1);
}
