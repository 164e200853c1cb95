// The GRAFCET window and its editor from the keyboard alone: a person builds a chart with the
// palette, reaches its elements with the chart's cursor, writes actions and receptivities in the
// editor, confirms with Enter and cancels with Escape. Key events only.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "commun/Pilote.h"
#include "fenetregrafcet/TChronogrammeFenetre.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/TForm1.h"
#include "grafcet/Aides.h"
#include "grafcet/CurseurGraf.h"
#include "grafcet/Editeur.h"
#include "grafcet/MiseEnPage.h"
#include "textes/Langue.h"

namespace {

// A key on whatever has the keyboard, as a person presses it.
void Touche(int touche, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* ici = QApplication::focusWidget();
  ASSERT_NE(ici, nullptr);
  QTest::keyClick(ici, Qt::Key(touche), m);
}

// Tab until the keyboard is on w (at most a round of the window's controls).
bool TabJusqua(QWidget* w) {
  for (int i = 0; i < 40 && QApplication::focusWidget() && QApplication::focusWidget() != w; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  return QApplication::focusWidget() == w;
}

class PiloteClavierGrafcet : public Pilote {
 protected:
  // A cylinder and a lamp, the GRAFCET window up with the keyboard, a new chart from its key.
  void SetUp() override {
    Pilote::SetUp();
    Circuit({Composant(Verin, 1), Composant(Lampe, 2)});
    Form1->graf71->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
    grafcet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grafcet));
    QTest::keyClick(grafcet, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(grafcet->menu1->isVisible());
  }
};

}  // namespace

// Back in the window once a modal box closed: the keyboard where it was.
bool RevenuSur(QWidget* w) {
  return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 2000);
}

// A standard chart: its elements are written as text, which has the keyboard when the editor
// opens.
TEST_F(PiloteClavierGrafcet, UnGrafSeConstruitEtSEditeAuClavier) {
  // The palette: Tab reaches its first button; the arrow keys walk the column; it is one stop of
  // Tab, the button last reached.
  ASSERT_TRUE(TabJusqua(grafcet->Image1));
  Touche(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), grafcet->Buttonetapei);
  ASSERT_TRUE(TabJusqua(grafcet->Buttonetapei));
  Touche(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), grafcet->Buttonetape);
  Touche(Qt::Key_Up);
  Touche(Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), grafcet->Buttonfingraf) << "round the column";
  Touche(Qt::Key_Down);
  Touche(Qt::Key_Down);

  // A step, chosen with Space: its action typed, Enter for OK.
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == FormR->Texte; }));
    QTest::keyClicks(FormR->Texte, "Verin1+");
    Touche(Qt::Key_Return);
  });
  Touche(Qt::Key_Space);
  ASSERT_EQ(ReponsesEnAttente(), 0);
  ASSERT_EQ(NbElementsGraf, 1);
  EXPECT_EQ(TexteActions(1), "Verin1+");
  ASSERT_TRUE(RevenuSur(grafcet->Buttonetape));

  // A transition, chosen with Enter: NOT the lamp.
  Touche(Qt::Key_Down);
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == FormR->Texte; }));
    QTest::keyClicks(FormR->Texte, "/Lampe2");
    Touche(Qt::Key_Return);
  });
  Touche(Qt::Key_Return);
  ASSERT_EQ(NbElementsGraf, 2);
  EXPECT_EQ(TexteReceptivite(2), "/Lampe2");
  ASSERT_TRUE(RevenuSur(grafcet->Buttontransition));

  // The chart: Tab reaches the picture at once, which shows its cursor.
  Touche(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), grafcet->Image1);
  EXPECT_TRUE(CurseurGrafVisible);
  Touche(Qt::Key_Home);
  Touche(Qt::Key_Down);
  EXPECT_EQ(CurseurGraf, (TPosition{2, 1}));

  // Enter on the transition opens the editor on it; Escape leaves it as it was.
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    QTest::keyClicks(FormR->Texte, " * Verin1");
    Touche(Qt::Key_Escape);
  });
  Touche(Qt::Key_Return);
  ASSERT_EQ(ReponsesEnAttente(), 0);
  EXPECT_EQ(TexteReceptivite(2), "/Lampe2");
  ASSERT_TRUE(RevenuSur(grafcet->Image1));

  // Enter on the step: its text written again, Enter.
  Touche(Qt::Key_Up);
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == FormR->Texte; }));
    QTest::keyClicks(FormR->Texte, "; Lampe2+");
    Touche(Qt::Key_Return);
  });
  Touche(Qt::Key_Return);
  ASSERT_EQ(ReponsesEnAttente(), 0);
  EXPECT_EQ(TexteActions(1), "Verin1+; Lampe2+");
  ASSERT_TRUE(RevenuSur(grafcet->Image1));

  // The picture gives the keyboard away: the frame goes with it.
  Touche(Qt::Key_Tab);
  EXPECT_FALSE(CurseurGrafVisible);
}

// A chart of the program's own design, switched to by its button from the keyboard: the editor's
// list, NOT box and buttons, each reached by Tab.
TEST_F(PiloteClavierGrafcet, LaListeEtLesBoutonsDeLEditeurAuClavier) {
  ASSERT_TRUE(TabJusqua(grafcet->BoutonMode));
  Touche(Qt::Key_Space);
  ASSERT_EQ(GrafNorme.Mode, TModeEvolution::Concu);

  // A step of two actions: the cylinder added by AND, the lamp taken from the list at OK.
  ASSERT_TRUE(TabJusqua(grafcet->Buttonetapei));
  Touche(Qt::Key_Down);
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == FormR->LISTE; }));
    Touche(Qt::Key_Down);  // the list's first component
    ASSERT_TRUE(TabJusqua(FormR->ET));
    Touche(Qt::Key_Space);
    Touche(Qt::Key_Tab, Qt::ShiftModifier);
    Touche(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), FormR->LISTE);
    Touche(Qt::Key_Down);
    Touche(Qt::Key_Down);  // the lamp
    Touche(Qt::Key_Return);
  });
  Touche(Qt::Key_Space);
  ASSERT_EQ(ReponsesEnAttente(), 0);
  ASSERT_EQ(NbElementsGraf, 1);
  EXPECT_EQ(Etapes[1][1].Composant, 1);
  EXPECT_EQ(Etapes[1][1].Lien, 2);
  EXPECT_EQ(Etapes[1][2].Composant, 2);
  ASSERT_TRUE(RevenuSur(grafcet->Buttonetape));

  // A transition: NOT the lamp, OR a step duration typed in the two input boxes.
  Touche(Qt::Key_Down);
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == FormR->LISTE; }));
    Touche(Qt::Key_Down);
    Touche(Qt::Key_Down);  // the lamp
    Touche(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FormR->NON);
    Touche(Qt::Key_Space);
    ASSERT_TRUE(TabJusqua(FormR->ou));
    Touche(Qt::Key_Space);
    Repondre([](QWidget* duree) {
      Taper(duree, "1000");
      Entree(duree);
    });
    Repondre([](QWidget* etape) {
      Taper(etape, "1");
      Entree(etape);
    });
    ASSERT_TRUE(TabJusqua(FormR->SpeedButton2));
    Touche(Qt::Key_Space);
    ASSERT_TRUE(RevenuSur(FormR->SpeedButton2)) << "the boxes give the keyboard back";
    ASSERT_TRUE(TabJusqua(FormR->ok));
    Touche(Qt::Key_Return);
  });
  Touche(Qt::Key_Space);
  ASSERT_EQ(ReponsesEnAttente(), 0);
  ASSERT_EQ(NbElementsGraf, 2);
  EXPECT_EQ(Transitions[1][1].Objet, 2);
  EXPECT_EQ(Transitions[1][1].Mode, 2) << "negated";
  EXPECT_EQ(Transitions[1][1].Lien, 1);
  EXPECT_EQ(Transitions[1][2].Mode, 3);
  EXPECT_EQ(Transitions[1][2].Objet, 1);
  EXPECT_EQ(Transitions[1][2].Lien, 100);

  // Escape in the editor stores nothing.
  ASSERT_TRUE(RevenuSur(grafcet->Buttontransition));
  Touche(Qt::Key_Up);
  Repondre([](QWidget* boite) {
    Touche(Qt::Key_Down);
    Touche(Qt::Key_Escape);
    EXPECT_FALSE(boite->isVisible());
  });
  Touche(Qt::Key_Return);
  EXPECT_EQ(NbElementsGraf, 2);
}

// Shift+F10 and the Menu key open the chart's popup on the cursor's cell; the breakpoint is set
// from it with the keyboard.
TEST_F(PiloteClavierGrafcet, LePopupSOuvreSurLaCaseDuCurseur) {
  Chaine({CodeEtape, CodeTransition, CodeEtape});
  DessinerGraf();
  ASSERT_TRUE(TabJusqua(grafcet->Image1));
  Touche(Qt::Key_Down);
  for (int touche : {int(Qt::Key_Menu), int(Qt::Key_F10)}) {
    SCOPED_TRACE(touche);
    Touche(touche, touche == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return grafcet->PopupGraf->isVisible(); }, 2000));
    EXPECT_EQ(grafcet->LignePopup, 2);
    EXPECT_EQ(grafcet->ColonnePopup, 1);
    EXPECT_TRUE(CurseurGrafVisible) << "the frame stays while its popup is up";
    EXPECT_TRUE(grafcet->PointArret->isEnabled());
    QTest::keyClick(grafcet->PopupGraf, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return !grafcet->PopupGraf->isVisible(); }, 2000));
  }
  Touche(Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([] { return grafcet->PopupGraf->isVisible(); }, 2000));
  QTest::keyClick(grafcet->PopupGraf, Qt::Key_Down);
  if (grafcet->PopupGraf->activeAction() != grafcet->PointArret)
    QTest::keyClick(grafcet->PopupGraf, Qt::Key_Down);
  ASSERT_EQ(grafcet->PopupGraf->activeAction(), grafcet->PointArret);
  QTest::keyClick(grafcet->PopupGraf, Qt::Key_Return);
  EXPECT_TRUE(ArretTransition[1]);
}

// The chronogram of the run, from the GRAFCET window's menu: its tool buttons take Tab and
// Space, Escape closes it.
TEST_F(PiloteClavierGrafcet, LeChronogrammeAuClavier) {
  ChoisirAuClavier(grafcet->chronogramme1);
  TChronogrammeFenetre* f = grafcet->FenetreMarche;
  ASSERT_TRUE(f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  f->activateWindow();  // as the window manager gives a new window the keyboard
  ASSERT_TRUE(QTest::qWaitFor(
      [f] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == f; }));
  QWidget* zoom = f->Outils->widgetForAction(f->ZoomPlus);
  for (int i = 0; i < 20 && QApplication::focusWidget() != zoom; ++i) Touche(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), zoom);
  const double avant = f->Vue().PixelsParTick;
  Touche(Qt::Key_Space);
  EXPECT_DOUBLE_EQ(f->Vue().PixelsParTick, avant * 2);
  for (int i = 0; i < 20 && QApplication::focusWidget() != f->Trace(); ++i) Touche(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f->Trace()) << "the plot, whose keys move the cursor";
  Touche(Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
}

// Zoomed in, the picture shows fewer rows: the view follows the cursor sooner, and the popup
// still opens on the cursor's cell.
TEST_F(PiloteClavierGrafcet, LeCurseurSuitLaVueZoomee) {
  std::vector<uint8_t> codes;
  for (int i = 0; i < 30; ++i) codes.push_back(i % 2 ? CodeTransition : CodeEtape);
  NouveauGraf();
  for (uint8_t c : codes) AjouterElement(c, c == CodeEtape ? ++NbEtapes : ++NbTransitions);
  DessinerGraf();
  ASSERT_TRUE(TabJusqua(grafcet->Image1));
  QTest::keyClick(grafcet->Image1, Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_EQ(grafcet->Image1->Zoom(), 2);
  const int vues = (grafcet->Image1->HauteurVue() - MargeY) / HauteurCase;
  Touche(Qt::Key_Home);
  for (int i = 0; i < vues; ++i) Touche(Qt::Key_Down);
  EXPECT_EQ(CurseurGraf.Ligne, vues + 1);
  EXPECT_EQ(DecalageLigne, 1) << "one row past the zoomed view";
  Touche(Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([] { return grafcet->PopupGraf->isVisible(); }, 2000));
  EXPECT_EQ(grafcet->LignePopup, vues + 1);
  QTest::keyClick(grafcet->PopupGraf, Qt::Key_Escape);
}
