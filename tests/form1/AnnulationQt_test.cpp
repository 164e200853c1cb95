// Undo and redo driven as a person works: the desktop's keys and the edit menus of both windows.
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "platform/CanevasQt.h"
#include "textes/Langue.h"

namespace {

using PiloteAnnulation = Pilote;

// A key as the window system delivers it to the window under w, so that shortcuts see it.
void Touche(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  w->window()->activateWindow();
  (void)QTest::qWaitForWindowActive(w->window());
  w->setFocus();
  QTest::keyClick(w->window()->windowHandle(), k, m);
  QApplication::processEvents();
}

}  // namespace

TEST_F(PiloteAnnulation, LesTouchesDefontEtRefontLeCircuit) {
  const auto vide = EncoderCircuit();
  AjouterUneLampe({120, 90});
  EXPECT_TRUE(Form1->isWindowModified());
  // Selected with a click (which works the lamp too), copied and pasted by the keys.
  const QPoint lampe(Composants[1].X + 15, Composants[1].Y + 15);
  QTest::mouseClick(Form1->Surface, Qt::LeftButton, {}, lampe);
  ASSERT_EQ(Selection, 1);
  const auto uneLampe = EncoderCircuit();
  Touche(Form1->Surface, Qt::Key_C, Qt::ControlModifier);
  Touche(Form1->Surface, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(NbComposants, 2);
  const auto deuxLampes = EncoderCircuit();
  Touche(Form1->Surface, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(EncoderCircuit(), uneLampe);
  Touche(Form1->Surface, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(EncoderCircuit(), deuxLampes);
  // An arrow moves the selection by a pixel, and by a step with Shift; Delete deletes it; each is
  // undone by the menu item.
  Touche(Form1->Surface, Qt::Key_Right);
  EXPECT_EQ(Composants[1].X, lampe.x() - 15 + 1);
  Touche(Form1->Surface, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Composants[1].X, lampe.x() - 15 + 11);
  Choisir(Form1->annuler1);
  Touche(Form1->Surface, Qt::Key_Delete);
  ASSERT_EQ(NbComposants, 1);
  Choisir(Form1->annuler1);
  EXPECT_EQ(NbComposants, 2);
  Choisir(Form1->annuler1);
  EXPECT_EQ(EncoderCircuit(), deuxLampes);
  Touche(Form1->Surface, Qt::Key_Z, Qt::ControlModifier);
  Touche(Form1->Surface, Qt::Key_Z, Qt::ControlModifier);
  // Back to the new circuit: nothing left to save, nothing left to undo.
  EXPECT_EQ(EncoderCircuit(), vide);
  EXPECT_FALSE(CircuitModifie);
  EXPECT_FALSE(Form1->isWindowModified());
  EXPECT_FALSE(Form1->annuler1->isEnabled());
  // Redone: the lamp as it was when its adding was undone.
  Touche(Form1->Surface, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(EncoderCircuit(), uneLampe);
  EXPECT_TRUE(Form1->isWindowModified());
}

TEST_F(PiloteAnnulation, LeGrafcetADesTouchesEtUnMenuAVousDeFaire) {
  AjouterUneLampe({120, 90});
  Choisir(Form1->ToolButton12);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  grafcet->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grafcet));
  Choisir(grafcet->Nouveau1);
  const auto vide = OctetsGraf();
  // A step from the palette, written in the editor with the lamp.
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    FormR->LISTE->setCurrentIndex(0);
    QTest::mouseClick(FormR->ok, Qt::LeftButton);
  });
  QTest::mouseClick(grafcet->Buttonetape, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return NbElementsGraf == 1; }, 2000));
  const auto etape = OctetsGraf();
  QTest::mouseClick(grafcet->SpeedButton9, Qt::LeftButton);
  ASSERT_EQ(NbElementsGraf, 2);
  Touche(grafcet, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(OctetsGraf(), etape);
  Choisir(grafcet->annuler1);
  EXPECT_EQ(OctetsGraf(), vide);
  Touche(grafcet, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(OctetsGraf(), etape);
  // The circuit's undo stays with the circuit.
  EXPECT_EQ(NbComposants, 1);
}

TEST_F(PiloteAnnulation, UnGlisserUneModificationEtUnCouperSeDefont) {
  AjouterUneLampe({120, 90});
  const auto avant = EncoderCircuit();
  // Dragged by the mouse: undone to the circuit before the press.
  QWindow* fenetre = Form1->windowHandle();
  auto dans = [](QPoint p) { return Form1->Surface->mapTo(Form1, p); };
  const QPoint lampe(Composants[1].X + 15, Composants[1].Y + 15);
  QTest::mousePress(fenetre, Qt::LeftButton, {}, dans(lampe));
  for (int d = 10; d <= 200; d += 10) QTest::mouseMove(fenetre, dans(lampe + QPoint(d, d / 2)));
  QTest::mouseRelease(fenetre, Qt::LeftButton, {}, dans(lampe + QPoint(200, 100)));
  ASSERT_NE(Composants[1].X, lampe.x() - 15);
  Touche(Form1->Surface, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(EncoderCircuit(), avant);
  // Modified into the next type of the list through the component dialog.
  QTest::mouseClick(Form1->Surface, Qt::LeftButton, {}, lampe);
  ASSERT_EQ(Selection, 1);
  const auto choisie = EncoderCircuit();
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, Form2);
    Form2->ComboBox1->setFocus();
    QTest::keyClick(Form2->ComboBox1, Qt::Key_Down);
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
  });
  ChoisirDansPopup(Form1->Surface, lampe, Form1->modifier1);
  ASSERT_TRUE(QTest::qWaitFor([] { return Composants[1].Genre != Lampe; }, 2000));
  Touche(Form1->Surface, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(EncoderCircuit(), choisie);
  // Cut from the edit menu, then undone.
  Choisir(Form1->couper1);
  ASSERT_EQ(NbComposants, 0);
  Touche(Form1->Surface, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(EncoderCircuit(), choisie);
}
