// The main window's circuit and the component dialog from the keyboard alone: a person adds a
// push button from the popup, chooses its type and colour in the dialog, then selects it, works
// it with Space, opens its dialog with Enter, moves and deletes it. Key events only.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "textes/Langue.h"

namespace {

class PiloteClavierCircuit : public Pilote {
 protected:
  void SetUp() override {
    Pilote::SetUp();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->Surface->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->Surface; }));
  }
};

void Touche(int touche, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* ici = QApplication::focusWidget();
  ASSERT_NE(ici, nullptr);
  QTest::keyClick(ici, Qt::Key(touche), m);
}

// The popup's item, reached with the arrow keys and chosen with Enter.
void ChoisirAuClavier(QMenu* menu, QAction* item) {
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  for (int i = 0; i < 12 && menu->activeAction() != item; ++i) QTest::keyClick(menu, Qt::Key_Down);
  ASSERT_EQ(menu->activeAction(), item);
  QTest::keyClick(menu, Qt::Key_Return);
}

}  // namespace

TEST_F(PiloteClavierCircuit, UnBoutonSAjouteSeManoeuvreEtSeSupprimeAuClavier) {
  // The Menu key opens the popup in the middle of the drawing: a component added there.
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, Form2);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form2->ComboBox1; }));
    const QString bouton = QString::fromStdString(NomsElements[BoutonPoussoir]);
    for (int i = 0; i < 30 && Form2->ComboBox1->currentText() != bouton; ++i) Touche(Qt::Key_Down);
    // Tab to the colour's swatch, Space: the colour dialog, left with Escape.
    Touche(Qt::Key_Tab);
    Touche(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form2->Shape1);
    Repondre([](QWidget* couleur) {
      EXPECT_NE(qobject_cast<QColorDialog*>(couleur), nullptr);
      Echap(couleur);
    });
    Touche(Qt::Key_Space);
    EXPECT_EQ(ReponsesEnAttente(), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form2->Shape1; }));
    Touche(Qt::Key_Tab);
    Touche(Qt::Key_Return);  // VALIDER, the dialog's default
  });
  QTest::keyClick(Form1->Surface, Qt::Key_Menu);
  ChoisirAuClavier(Form1->PopupMenu1, Form1->ajout);
  ASSERT_TRUE(QTest::qWaitFor([] { return NbComposants == 1 && !Form2->isVisible(); }, 2000));
  ASSERT_EQ(Composants[1].Genre, BoutonPoussoir);
  EXPECT_EQ(Composants[1].X + DecalageX, Form1->Surface->LargeurVue() / 2);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->Surface; }));

  // Tab selects it; Space presses it while held down.
  Selection = 0;
  Touche(Qt::Key_Tab);
  EXPECT_EQ(Selection, 1);
  EXPECT_EQ(QApplication::focusWidget(), Form1->Surface) << "Tab stayed on the drawing";
  QTest::keyPress(Form1->Surface, Qt::Key_Space);
  EXPECT_EQ(Composants[1].Etat, 1) << "pressed";
  QTest::keyRelease(Form1->Surface, Qt::Key_Space);
  EXPECT_EQ(Composants[1].Etat, 2) << "released";

  // Enter opens its dialog; Escape closes it and nothing changes.
  const TComposant avant = Composants[1];
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, Form2);
    Touche(Qt::Key_Down);
    Touche(Qt::Key_Escape);
  });
  Touche(Qt::Key_Return);
  ASSERT_EQ(ReponsesEnAttente(), 0);
  EXPECT_EQ(NbComposants, 1);
  EXPECT_EQ(Composants[1], avant);

  // The arrow keys move it by a pixel, Shift and an arrow by a step; Delete deletes it.
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->Surface; }));
  Touche(Qt::Key_Right, Qt::ShiftModifier);
  Touche(Qt::Key_Down);
  EXPECT_EQ(Composants[1].X, avant.X + 10);
  EXPECT_EQ(Composants[1].Y, avant.Y + 1);
  Touche(Qt::Key_Delete);
  EXPECT_EQ(NbComposants, 0);
  // On an empty drawing Tab goes on to the next control, as everywhere.
  EXPECT_EQ(Selection, 0);
}

// A switch keeps the state Space gave it; the popup opens beside the selection from Shift+F10.
TEST_F(PiloteClavierCircuit, UnInterrupteurBasculeEtLePopupSOuvreACoteDeLaSelection) {
  AjouterUneLampe({120, 90});
  Composants[1].Genre = Interrupteur;
  Composants[1].Etat = 2;
  Form1->activateWindow();
  Form1->Surface->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->Surface; }));
  Touche(Qt::Key_Tab);
  ASSERT_EQ(Selection, 1);
  Touche(Qt::Key_Space);
  EXPECT_EQ(Composants[1].Etat, 1);
  Touche(Qt::Key_Space);
  EXPECT_EQ(Composants[1].Etat, 2);

  Touche(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return Form1->PopupMenu1->isVisible(); }, 2000));
  const QPoint attendu = Form1->Surface->mapToGlobal(
      QPoint(Composants[1].X + DecalageX + 40, Composants[1].Y + DecalageY + 15) *
      Form1->Surface->Zoom());
  EXPECT_EQ(Form1->PopupMenu1->pos(), attendu);
  QTest::keyClick(Form1->PopupMenu1, Qt::Key_Escape);
}
