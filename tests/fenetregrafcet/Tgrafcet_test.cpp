/*
 * Builds the GRAFCET window and the transition editor in the test process and drives them through
 * their own actions and buttons. A fixture makes a fresh window over a two-component circuit, and
 * dialogs are answered and recorded by a script instead of a person. The tests then compare the
 * widgets with the globals they share with the chart code, such as the cell sizes, the palette
 * mode, the timer and the stored transitions. Answers must be queued before the action that asks
 * for them, and a chart must be started before the palette is used.
 */
#include "fenetregrafcet/Tgrafcet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "commun/Fixture.h"
#include "fenetregrafcet/TFormR.h"
#include "grafcet/Aides.h"
#include "grafcet/Editeur.h"
#include "grafcet/MiseEnPage.h"
#include "platform/FenetreQt.h"
#include "platform/Fenetres.h"
#include "platform/SurfaceQt.h"
#include "textes/Langue.h"

namespace {

class Fenetres : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    fenetre = std::make_unique<Tgrafcet>();
    MessagesNumerotes();
    // The editor test relies on this order: Verin1 is entry 0 of its list and Lampe2 entry 1.
    Circuit({Composant(Verin, 1), Composant(Lampe, 2)});
    Script().Affiches.clear();  // the language tables' own messages, if any
  }
  void TearDown() override {
    // Destroyed before the base fixture is torn down, the reverse of the order in SetUp.
    fenetre.reset();
    Grafsim::TearDown();
  }
  std::unique_ptr<Tgrafcet> fenetre;
};

}  // namespace

TEST_F(Fenetres, CreationCommeDessinee) {
  Tgrafcet& w = *fenetre;
  EXPECT_EQ(FenetreGrafcet, w.Adaptateur.get());
  EXPECT_EQ(FenetreGrafcet->Tag(), 3016);
  EXPECT_EQ(CanevasImage1, &w.Image1->Toile());
  EXPECT_EQ(w.Image1->geometry().topLeft(), QPoint(49, 32));
  // At least its designed width: it takes the window's width (a zoomed chart shows more of its
  // texts in a wider window), its cells keeping the designed width.
  EXPECT_GE(w.Image1->width(), 308);
  EXPECT_LE(w.Image1->width(), 308 + 10);
  // Under the picture, which takes the height left: the strip of scroll buttons, then the label.
  EXPECT_EQ(w.Image1->parentWidget(), w.Fond);
  EXPECT_LT(w.Image1->geometry().bottom(), w.BandeCommandes->geometry().top());
  EXPECT_LT(w.BandeCommandes->geometry().bottom(), w.Label1->geometry().top());
  // QRect::bottom() is top + height - 1, so equality here means the label touches the lower edge
  // with no gap.
  EXPECT_EQ(w.Label1->geometry().bottom(), w.Fond->height() - 1);
  // Integer division gives 20, so 15 columns take 300 of the 308 designed pixels. A picture
  // widened to 315 or more would give 21 if the cell followed the real width. The height below
  // does follow the real picture.
  EXPECT_EQ(LargeurCase, 308 / 15);
  EXPECT_EQ(HauteurCase, w.Image1->height() / 22);
  EXPECT_EQ(w.menu1->geometry(), QRect(10, 33, 35, 377));
  EXPECT_TRUE(w.menu1->isHidden()) << "hidden until the first new or opened chart";
  EXPECT_EQ(w.Label1->text().toStdString(), TexteCredit);
  EXPECT_FALSE(w.Label1->isEnabled());
  EXPECT_TRUE(w.Label1->font().bold());
  EXPECT_EQ(w.Label1->font().pixelSize(), 13);

  struct Bouton {
    QToolButton* b;
    int tag;
    QSize taille;
  };
  const Bouton boutons[] = {
      {w.Buttonetapei, 601, {33, 33}},     {w.Buttonetape, 601, {34, 30}},
      {w.Buttontransition, 602, {34, 30}}, {w.Buttondiverou, 603, {34, 30}},
      {w.Buttonconverou, 606, {34, 30}},   {w.Buttondivet, 604, {34, 30}},
      {w.Buttonconvet, 605, {34, 30}},     {w.Buttonsautetape, 607, {34, 30}},
      {w.SpeedButton9, 0, {34, 30}},       {w.Buttonfingraf, 608, {34, 30}},
  };
  // Starting from 0 with a strict comparison, two buttons at the same height fail as well as two
  // in the wrong order.
  int y = 0;
  for (const auto& b : boutons) {
    EXPECT_EQ(TagDe(b.b), b.tag);
    EXPECT_EQ(b.b->size(), b.taille);
    EXPECT_GT(b.b->y(), y) << "top to bottom";
    y = b.b->y();
  }
  // Left to right at the strip's right end: further right, later rows, earlier rows, further left.
  int x = 0;
  for (QToolButton* b : {w.SpeedButton2, w.Buttonh, w.Buttonb, w.SpeedButton1}) {
    EXPECT_EQ(b->parentWidget(), w.BandeCommandes);
    EXPECT_EQ(b->size(), QSize(23, 23));
    EXPECT_GT(b->x(), x);
    x = b->x();
  }
  EXPECT_EQ(TagDe(w.Nouveau1), 2);
  EXPECT_EQ(TagDe(w.Quiter1), 6);
  EXPECT_EQ(TagDe(w.Excuter2), 13);
  EXPECT_EQ(TagDe(w.RANSPARENT1), 15);
  EXPECT_EQ(TagDe(w.ToolButton2), 502);
  EXPECT_EQ(TagDe(w.ToolButton8), 506);
  EXPECT_EQ(TagDe(w.ToolButton10), 0);
}

TEST_F(Fenetres, NouveauMontreLaPaletteEtEfface) {
  Tgrafcet& w = *fenetre;
  w.Nouveau1->trigger();
  EXPECT_FALSE(w.menu1->isHidden());
  EXPECT_EQ(FenetreGrafcet->Legende(), "New \" SFC \" ");
  // The window names itself and a chart never saved, not the designed caption.
  EXPECT_EQ(w.windowTitle().toStdString(), "GRAFCET \u2014 " + Messages[43]);

  // A drawn step, then a new chart: inside the blanking rectangle's frame (drawn with the
  // current pen), the picture holds only white.
  AjouterElement(CodeEtape, ++NbEtapes);
  DessinerGraf();
  const QImage& image = w.Image1->Image();
  // Cells are measured in logical pixels but the image in device pixels, hence the factor r. With
  // cells 20 wide and a ratio of 2, x runs from 2 to 597, leaving out one logical pixel of frame
  // on each side. The 23 rows can pass the picture's end, since a cell is 1/22 of its height, so
  // the image's own size also bounds the loops.
  auto toutBlanc = [&] {
    const qreal r = image.devicePixelRatio();
    for (int y = int(r); y < int((23 * HauteurCase - 1) * r) && y < image.height(); ++y)
      for (int x = int(r); x < int((15 * LargeurCase - 1) * r) && x < image.width(); ++x)
        if (image.pixelColor(x, y) != QColor(Qt::white)) return false;
    return true;
  };
  // Without ink here, a white picture after the second new chart would prove nothing.
  EXPECT_FALSE(toutBlanc());
  Script().RepondreQuestionAnnulable(Dialogues::Reponse::Non);  // the step is not saved
  w.ToolButton2->trigger();
  EXPECT_TRUE(toutBlanc());
}

TEST_F(Fenetres, BoutonsDeLaPaletteEtDefilement) {
  Tgrafcet& w = *fenetre;
  w.Nouveau1->trigger();
  w.Buttondiverou->click();
  EXPECT_EQ(Script().Textes("Erreur"), std::vector<std::string>{M(11)});
  // The button tagged 603 leaves mode 3 selected even though its click ended in an error message.
  EXPECT_EQ(ModePalette, 3);
  w.Buttonb->click();
  EXPECT_FALSE(w.Buttonb->isEnabled()) << "nothing above the first row";
}

TEST_F(Fenetres, MinuterieTransparenceEtLargeurs) {
  Tgrafcet& w = *fenetre;
  Timer1Graf.FixerEnabled(true);
  EXPECT_TRUE(w.Timer1->isActive());
  EXPECT_EQ(w.Timer1->interval(), 10);
  // Changed while the timer runs: the new interval must reach the window's QTimer without a
  // restart.
  Timer1Graf.FixerInterval(25);
  EXPECT_EQ(w.Timer1->interval(), 25);
  Timer1Graf.FixerEnabled(false);
  EXPECT_FALSE(w.Timer1->isActive());

  // The action is a toggle, and its icon is present just while transparency is on. Qt keeps the
  // opacity in steps of 1/255, so 150/255, about 0.588, is compared with a tolerance.
  w.RANSPARENT1->trigger();
  EXPECT_NEAR(w.windowOpacity(), 150.0 / 255.0, 0.01);
  EXPECT_FALSE(w.RANSPARENT1->icon().isNull());
  w.RANSPARENT1->trigger();
  EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
  EXPECT_TRUE(w.RANSPARENT1->icon().isNull());

  const int ecran = w.screen()->geometry().width();
  w.show();
  // Showing this window narrows the main one: on a 1600-pixel screen with a 372-pixel chart
  // window, it gets 1600 - 372 + 10 = 1238. Hiding it gives the full width back.
  EXPECT_EQ(FenetreForm1->Largeur(), ecran - FenetreGrafcet->Largeur() + 10);
  w.hide();
  EXPECT_EQ(FenetreForm1->Largeur(), ecran);
}

TEST_F(Fenetres, LEditeurSuitSesControles) {
  TFormR d;
  EXPECT_EQ(FenetreFormR, d.Adaptateur.get());
  fenetre->Nouveau1->trigger();
  AjouterElement(CodeEtape, ++NbEtapes);
  // The form is opened for a transition to follow the step just added, which is why the last check
  // finds transition 1 as element 2.
  ModePalette = 2;
  d.show();
  ASSERT_EQ(d.LISTE->count(), 2);
  EXPECT_EQ(d.LISTE->itemText(1).toStdString(), "Lampe2");
  EXPECT_EQ(d.NON->text().toStdString(), "NON");
  EXPECT_TRUE(d.ou->isVisible());
  d.LISTE->setCurrentIndex(0);
  d.NON->setChecked(true);
  d.ou->click();
  // Zero-width spaces in the label can't be seen but would make the comparison fail, so they are
  // taken out first.
  EXPECT_EQ(d.Label1->text().remove(QChar(0x200B)).toStdString(), "NON.Verin1+");
  // Adding a term clears the selection, so the next term has to choose its component again.
  EXPECT_EQ(d.LISTE->currentIndex(), -1);
  d.LISTE->setCurrentIndex(1);
  d.NON->setChecked(false);
  d.ok->click();
  EXPECT_FALSE(d.isVisible()) << "closed once stored";
  // Terms are stored from index 1. The first came from Verin1 with NON checked and was ended by
  // the "ou" button; the second came from Lampe2 without NON and was ended by "ok", which also
  // stores the last term.
  EXPECT_EQ(Transitions[1][1], (TTerme{1, 2, 1}));
  EXPECT_EQ(Transitions[1][2], (TTerme{2, 1, 0}));
  EXPECT_EQ(ElementsGraf[2], (TElementGraf{CodeTransition, 1}));
}
