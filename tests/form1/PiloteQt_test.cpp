// The main window driven as a person drives it: real widgets, real Qt dialogs, real events.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "platform/CanevasQt.h"
#include "platform/SurfaceQt.h"
#include "textes/Langue.h"

using PiloteForm1 = Pilote;

TEST_F(PiloteForm1, AjouterUneLampeParLeMenuDuClicDroit) {
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, Form2);
    // The type list by the keyboard, down to the lamp.
    Form2->ComboBox1->setFocus();
    const QString lampe = QString::fromStdString(NomsElements[Lampe]);
    for (int i = 0; i < 30 && Form2->ComboBox1->currentText() != lampe; ++i)
      QTest::keyClick(Form2->ComboBox1, Qt::Key_Down);
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
  });
  ChoisirDansPopup(Form1->Surface, {120, 90}, Form1->ajout);
  ASSERT_TRUE(QTest::qWaitFor([] { return NbComposants == 1; }, 2000));
  EXPECT_EQ(Composants[1].Genre, Lampe);
}
