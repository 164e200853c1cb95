// The component dialog on the offscreen platform, shown without a modal loop: its controls, and
// the order of its close and deactivation.
#include "form1/TForm2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "commun/AideCircuit.h"
#include "form1/Interaction.h"
#include "platform/FenetreQt.h"
#include "platform/Fenetres.h"
#include "platform/SurfaceQt.h"

// Drives the component dialog with MontrerForm2 replaced by a plain show(), so the command that
// opens it returns and the test can work the controls step by step. Adding puts a component in the
// circuit as soon as the dialog opens; validating keeps it and closing takes it out again, which
// the tests follow through NbComposants. The dialog is freed before Grafsim::TearDown.
class FenetreDialogue : public Grafsim {
 protected:
  std::unique_ptr<TForm2> d;
  void SetUp() override {
    Grafsim::SetUp();
    // Names count from 1, while the entries of the list count from 0.
    for (int k = 1; k <= 10; ++k) NomsElements[size_t(k)] = "type" + std::to_string(k);
    d = std::make_unique<TForm2>();
    Messages[2] = "pas de type";
  }
  void TearDown() override {
    d.reset();
    Grafsim::TearDown();
  }
  // Add, as the main window does it, with the dialog shown without blocking.
  void PreparerAjout() {
    // processEvents then delivers what show() has queued, so the tests start from a dialog that
    // has settled.
    MontrerForm2 = [this] { d->show(); };
    form1::ajoutClick();
    QApplication::processEvents();
  }
};

TEST_F(FenetreDialogue, ControlesEtTags) {
  EXPECT_EQ(d->width(), 272);
  EXPECT_EQ(d->height(), 264);
  EXPECT_EQ(FenetreForm2, d->Adaptateur.get());
  EXPECT_EQ(FenetreForm2->Tag(), 3025);
  EXPECT_EQ(CanevasForm2, &d->Apercu->Toile());
  struct Cas {
    QObject* objet;
    int32_t tag;
  };
  const Cas cas[] = {{d->Label1, 1029},    {d->Label2, 1030}, {d->Label3, 1031},
                     {d->CheckBox1, 1032}, {d->Label4, 1017}, {d->Button1, 2033},
                     {d->Button3, 2034},   {d->Edit1, 0},     {d->ComboBox1, 0}};
  for (const auto& k : cas) EXPECT_EQ(TagDe(k.objet), k.tag) << k.tag;
  EXPECT_EQ(d->choiitidjah->count(), 4);
  EXPECT_EQ(d->choiitidjah->currentIndex(), 0);
  EXPECT_EQ(d->Edit1->text(), "1");
}

TEST_F(FenetreDialogue, AjoutChoisirLeTemporisateurPuisValider) {
  // The last pointer position becomes the place of the new component, hence X = 300 below.
  DernierX = 300;
  DernierY = 200;
  PreparerAjout();
  ASSERT_TRUE(d->isVisible());
  EXPECT_EQ(d->ComboBox1->count(), 10);
  EXPECT_EQ(d->ComboBox1->currentIndex(), -1);
  EXPECT_FALSE(d->Edit1->isVisibleTo(d.get()));
  EXPECT_EQ(d->Label5->text(), "1");
  EXPECT_EQ(ComposantEnCours.Genre, 0);  // the first preview, with nothing chosen
  d->ComboBox1->setCurrentIndex(form2::EntreeTemporisateur);
  EXPECT_TRUE(d->Edit1->isVisibleTo(d.get()));
  d->Edit1->setText("40");
  // setText sends no key event, so the release of Return is made by hand.
  QKeyEvent entree(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(d->Edit1, &entree);  // the time is read by the preview
  d->Button1->click();
  EXPECT_FALSE(d->isVisible());
  ASSERT_EQ(NbComposants, 1);
  EXPECT_EQ(Composants[1].Genre, Temporisateur);
  EXPECT_EQ(Composants[1].Param, 40);
  EXPECT_EQ(Composants[1].X, 300);
  // Once the dialog has closed, drawing must go to the main window's canvas again.
  EXPECT_EQ(CanevasCourant, CanevasForm1);
}

TEST_F(FenetreDialogue, FermerUnAjoutLeRetire) {
  PreparerAjout();
  ASSERT_EQ(NbComposants, 1);
  d->close();
  EXPECT_EQ(NbComposants, 0);
  // The vector still has two entries in an empty circuit: NbComposants, not size(), tells how many
  // components there are.
  EXPECT_EQ(Composants.size(), 2u);
}

TEST_F(FenetreDialogue, ModifierLeDernierPuisAnnulerLeGarde) {
  PoserCircuit({Compo(Lampe, 0, 0), Compo(Moteur, 40, 0)});
  // The last component sits where an added one would be, so a cancel that took this modification
  // for an add would delete it.
  Selection = 2;
  MontrerForm2 = [this] { d->show(); };
  form1::modifier1Click();
  QApplication::processEvents();
  EXPECT_EQ(d->ComboBox1->currentIndex(), 1);
  // The colour dialog or a message box takes the activation away from the dialog.
  QEvent desactive(QEvent::WindowDeactivate);
  QApplication::sendEvent(d.get(), &desactive);
  // Losing the activation must not end the modification; the flag falls to 0 only after the
  // cancel.
  EXPECT_EQ(EnModification, 1);
  d->Button3->click();
  EXPECT_EQ(NbComposants, 2);
  EXPECT_EQ(Composants[2].Genre, Moteur);
  EXPECT_EQ(EnModification, 0);
}

TEST_F(FenetreDialogue, TexteDeTypeTapeParDessus) {
  PreparerAjout();
  d->ComboBox1->setCurrentIndex(0);
  EXPECT_EQ(Form2Controles.IndexType, 0);
  d->ComboBox1->setEditText("autre");
  // Typed text matches no entry, so the index falls back to -1 and the preview to genre 0;
  // validating is then refused and the dialog stays open.
  EXPECT_EQ(Form2Controles.IndexType, -1);
  EXPECT_EQ(ComposantEnCours.Genre, 0);
  d->Button1->click();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(Script().Textes("Message").back(), "pas de type");
  d->close();
}
