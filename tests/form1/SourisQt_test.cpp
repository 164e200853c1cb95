// The main window's mouse, its component dialog and its settings boxes, driven as a person drives
// them: real clicks and double-clicks through Qt's window system path, real Qt input, font and
// colour dialogs.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "circuit/Composant.h"
#include "commun/AideCircuit.h"
#include "commun/Pilote.h"
#include "form1/DialogueComposant.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "platform/CanevasQt.h"
#include "platform/Fenetres.h"
#include "platform/MesuresQt.h"
#include "textes/Langue.h"

namespace {

using PiloteSouris = Pilote;

QWindow* FenetreDe(QWidget* w) {
  return w->window()->windowHandle();
}

QPoint DansFenetre(QWidget* w, QPoint p) {
  return w->mapTo(w->window(), p);
}

// A switch at (100, 100): every button-down on it turns it over (Etat 1 <-> 2).
void PoserInterrupteur() {
  TComposant c = Compo(Interrupteur, 100, 100);
  c.Etat = 1;
  PoserCircuit({c});
  Form1->Surface->update();
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Picks the type list's entry by the keyboard, as a person runs down the list.
void ChoisirType(const std::string& nom) {
  QComboBox* liste = Form2->ComboBox1;
  liste->setFocus();
  const int cible = liste->findText(Q(nom));
  ASSERT_GE(cible, 0);
  for (int i = 0; i < 40 && liste->currentIndex() != cible; ++i)
    QTest::keyClick(liste, liste->currentIndex() < cible ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(liste->currentText(), Q(nom));
}

// In the component dialog, the timer chosen: 999 typed, Enter, VALIDER, then 200 and VALIDER.
void SaisirUnTempsTropLong() {
  Form2->Edit1->setFocus();
  QTest::keyClick(Form2->Edit1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Form2->Edit1, "999");
  QTest::keyClick(Form2->Edit1, Qt::Key_Return);      // the preview reads it: refused
  QTest::mouseClick(Form2->Button1, Qt::LeftButton);  // VALIDER: refused, the dialog stays
  EXPECT_TRUE(Form2->isVisible());
  QTest::keyClick(Form2->Edit1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Form2->Edit1, "200");
  QTest::mouseClick(Form2->Button1, Qt::LeftButton);
}

}  // namespace

TEST_F(PiloteSouris, ChaqueAppuiDUnDoubleClicAtteintLeComposant) {
  PoserInterrupteur();
  QWindow* f = FenetreDe(Form1->Surface);
  const QPoint p = DansFenetre(Form1->Surface, {115, 115});
  QTest::mouseClick(f, Qt::LeftButton, {}, p);
  EXPECT_EQ(Composants[1].Etat, 2);
  // Quick clicks: Qt delivers the second press as a double-click; it is a press all the same.
  QTest::mouseDClick(f, Qt::LeftButton, {}, p);
  EXPECT_EQ(Composants[1].Etat, 2) << "turned over twice";
  QTest::mouseDClick(f, Qt::LeftButton, {}, p);
  QTest::mouseClick(f, Qt::LeftButton, {}, p);
  EXPECT_EQ(Composants[1].Etat, 1) << "five presses";
  EXPECT_EQ(Selection, 1);
  EXPECT_EQ(ComposantTenu, 0) << "every press released";
}

TEST_F(PiloteSouris, LeClicDroitHorsDuDessinOuvreLeMenuDuCircuit) {
  QWidget* endroits[] = {Form1->ToolBar1, Form1->menuBar(), Form1->statusBar()};
  for (QWidget* w : endroits) {
    SCOPED_TRACE(w->metaObject()->className());
    // Right of every menu and button, where Qt would offer its menu of tool bars.
    const QPoint p(w->width() - 5, w->height() / 2);
    QTest::mouseClick(FenetreDe(w), Qt::RightButton, {}, DansFenetre(w, p));
    QWidget* popup = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (popup = QApplication::activePopupWidget()); }, 2000));
    EXPECT_EQ(popup, Form1->PopupMenu1);
    QTest::keyClick(popup, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 2000));
    EXPECT_TRUE(Form1->ToolBar1->isVisible());
  }
}

TEST_F(PiloteSouris, LeChampDuTempsSuitLeTypeChoisi) {
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, Form2);
    EXPECT_FALSE(Form2->Edit1->isVisible());
    ChoisirType(NomsElements[Temporisateur]);
    EXPECT_TRUE(Form2->Edit1->isVisible());
    EXPECT_TRUE(Form2->Label4->isVisible());
    ChoisirType(NomsElements[Lampe]);
    EXPECT_FALSE(Form2->Edit1->isVisible()) << "another type chosen after the timer";
    EXPECT_FALSE(Form2->Label4->isVisible());
    ChoisirType(NomsElements[Temporisateur]);
    EXPECT_TRUE(Form2->Edit1->isVisible());
    // The type typed over: no entry is selected any more.
    QTest::keyClick(Form2->ComboBox1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Form2->ComboBox1, "xy");
    EXPECT_EQ(Form2->ComboBox1->currentText(), "xy") << "the typing is kept as typed";
    EXPECT_FALSE(Form2->Edit1->isVisible()) << "the type typed over";
    EXPECT_FALSE(Form2->Label4->isVisible());
    QTest::mouseClick(Form2->Button3, Qt::LeftButton);
  });
  ChoisirDansPopup(Form1->Surface, {120, 90}, Form1->ajout);
  ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->isVisible(); }, 2000));
  EXPECT_EQ(NbComposants, 0);
}

TEST_F(PiloteSouris, UnTempsDePlusDe255EstRefuse) {
  std::vector<std::string> vus;
  auto lire = [&](QWidget* boite) {
    vus.push_back(TexteDe(boite).toStdString());
    Confirmer(boite);
  };
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, Form2);
    ChoisirType(NomsElements[Temporisateur]);
    // The rest from the dialog's own event loop, so that the boxes it opens are answered too.
    QTimer::singleShot(0, boite, &SaisirUnTempsTropLong);
  });
  Repondre(lire);
  Repondre(lire);
  ChoisirDansPopup(Form1->Surface, {120, 90}, Form1->ajout);
  ASSERT_TRUE(QTest::qWaitFor([] { return NbComposants == 1 && !Form2->isVisible(); }, 2000));
  EXPECT_EQ(vus, std::vector<std::string>(2, Messages[48]));
  EXPECT_EQ(Composants[1].Genre, Temporisateur);
  EXPECT_EQ(Composants[1].Param, 200);
}

TEST_F(PiloteSouris, AnnulerDansLesBoitesDeVitesseNeChangeRien) {
  struct Cas {
    QAction* commande;
    uint8_t& reglage;
  };
  const Cas cas[] = {{Form1->vitessedeverins1, Reglages[2]},
                     {Form1->vitessedesmoteurs1, Reglages[3]}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.commande->text().toStdString());
    const uint8_t avant = k.reglage;
    bool vu = false;
    Repondre([&](QWidget* boite) {
      vu = true;
      Taper(boite, "20");
      Annuler(boite);
    });
    Choisir(k.commande);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vu && !QApplication::activeModalWidget(); }, 2000));
    EXPECT_EQ(k.reglage, avant);
    // OK takes it.
    Repondre([](QWidget* boite) {
      Taper(boite, "20");
      Confirmer(boite);
    });
    Choisir(k.commande);
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.reglage == 20; }, 2000));
  }
}

TEST_F(PiloteSouris, LaPoliceEtSaCouleur) {
  const TPolice depart = CanevasCourant->PoliceCourante();
  const QColor vert(0, 160, 0);
  auto police = [](QWidget* boite) {
    ASSERT_TRUE(qobject_cast<QFontDialog*>(boite));
    Confirmer(boite);
  };
  // Cancel in the colour dialog: the font command changes nothing.
  Repondre(police);
  Repondre([&](QWidget* boite) {
    auto* d = qobject_cast<QColorDialog*>(boite);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), Q(Messages[49]));
    d->setCurrentColor(vert);
    Annuler(boite);
  });
  Choisir(Form1->couleurpolice1);
  ASSERT_TRUE(QTest::qWaitFor([] { return ReponsesEnAttente() == 0; }, 2000));
  QTest::qWait(0);
  EXPECT_EQ(CanevasCourant->PoliceCourante(), depart);
  // Both confirmed: the names are written in the chosen colour.
  Repondre(police);
  Repondre([&](QWidget* boite) {
    qobject_cast<QColorDialog*>(boite)->setCurrentColor(vert);
    Confirmer(boite);
  });
  Choisir(Form1->couleurpolice1);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return CanevasCourant->PoliceCourante().Couleur == DepuisQColor(vert); }, 2000));
}

TEST_F(PiloteSouris, LeDialogueDuComposantMontreSesTextesEntiersDansChaqueLangue) {
  for (uint8_t langue = 1; langue <= 3; ++langue) {
    SCOPED_TRACE(int(langue));
    Reglages[0] = langue;
    ASSERT_TRUE(ChargerLangue(*FenetreForm2, langue));
    Repondre([](QWidget* boite) {
      ASSERT_EQ(boite, Form2);
      for (QWidget* w : std::initializer_list<QWidget*>{Form2->Label1, Form2->Label2, Form2->Label3,
                                                        Form2->Label4, Form2->CheckBox1,
                                                        Form2->Button1, Form2->Button3})
        EXPECT_LE(w->sizeHint().width(), w->width())
            << w->property("text").toString().toStdString();
      EXPECT_LE(Form2->detail->geometry().right(), Form2->Apercu->width() - 162 + 1);
      const QFontMetrics fm(Form2->ComboBox1->view()->font());
      for (int i = 0; i < Form2->ComboBox1->count(); ++i)
        EXPECT_LT(fm.horizontalAdvance(Form2->ComboBox1->itemText(i)),
                  Form2->ComboBox1->view()->minimumWidth())
            << Form2->ComboBox1->itemText(i).toStdString();
      // The closed list shows every built-in type's name whole.
      for (int genre = 1; genre <= 10; ++genre)
        EXPECT_LE(fm.horizontalAdvance(Q(NomsElements[size_t(genre)])),
                  Form2->ComboBox1->lineEdit()->width())
            << NomsElements[size_t(genre)];
      EXPECT_GE(Form2->width(), LargeurPourLegende(Form2, Form2->windowTitle()));
      QTest::mouseClick(Form2->Button3, Qt::LeftButton);
    });
    ChoisirDansPopup(Form1->Surface, {120, 90}, Form1->ajout);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->isVisible(); }, 2000));
  }
}
