// The GRAFCET window's chart worked with the mouse: a double-click on a step, a transition or a
// jump opens the editor, driven through Qt's window system path.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "commun/Pilote.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/TForm1.h"
#include "grafcet/Aides.h"
#include "grafcet/Editeur.h"
#include "grafcet/MiseEnPage.h"
#include "platform/CanevasQt.h"
#include "textes/Langue.h"

namespace {

using PiloteEditeur = Pilote;

// The middle of the first cell of the chart holding this code, on Image1.
QPoint CaseDe(uint8_t code) {
  for (int ligne = 1; ligne <= NbLignes; ++ligne)
    for (int colonne = 1; colonne <= 2; ++colonne)
      if (CodeCase(ligne, colonne) == code)
        return {MargeX + (colonne - 1) * PasColonne + PasColonne / 2,
                MargeY + (ligne - 1) * HauteurCase + HauteurCase / 2};
  ADD_FAILURE() << "no cell of code " << int(code);
  return {};
}

void DoubleCliquer(QPoint p) {
  QWidget* image = grafcet->Image1;
  QWindow* fenetre = image->window()->windowHandle();
  const QPoint q = image->mapTo(image->window(), p);
  QTest::mouseMove(fenetre, q);
  QTest::mouseDClick(fenetre, Qt::LeftButton, {}, q);
}

}  // namespace

TEST_F(PiloteEditeur, LeDoubleClicDonneAuxEditeurLaLegendeDeLElement) {
  Circuit({Composant(Verin, 1), Composant(Lampe, 2)});
  Chaine({CodeEtape, CodeTransition, CodeEtape, CodeSaut});
  Choisir(Form1->graf71);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  DessinerGraf();
  struct Cas {
    uint8_t code;
    int message;
  };
  // The transition first: the step after it must not keep the transition's caption.
  const Cas cas[] = {{CodeTransition, 5}, {CodeEtape, 4}, {CodeTransition, 5}, {CodeSaut, 4}};
  for (const auto& k : cas) {
    SCOPED_TRACE(int(k.code));
    QString titre;
    Repondre([&](QWidget* boite) {
      EXPECT_EQ(boite, FormR);
      titre = boite->windowTitle();
      Echap(boite);
    });
    DoubleCliquer(CaseDe(k.code));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return ReponsesEnAttente() == 0 && !FormR->isVisible(); }, 2000));
    EXPECT_EQ(titre.toStdString(), Messages[size_t(k.message)]);
  }
}

TEST_F(PiloteEditeur, UnLongTexteDeLEditeurVaALaLigneEtLeDialogueGrandit) {
  std::string texte;
  for (int i = 0; i < 10; ++i) texte += "NON.Interrupteur" + std::to_string(10 + i) + "+";
  EtatFormR.Label1 = texte;
  FormR->Rafraichir();
  QLabel* l = FormR->Label1;
  const QRect occupe =
      l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 10000), Qt::TextWordWrap, l->text());
  EXPECT_LE(occupe.width(), l->width()) << "no line runs off the edge";
  EXPECT_LE(occupe.height(), l->height()) << "every line shows";
  EXPECT_GT(l->height(), 40);
  EXPECT_GE(FormR->ok->y(), l->geometry().bottom());
  EXPECT_LE(FormR->ok->geometry().bottom(), FormR->height());
}

// A standard chart's transition typed as text: an error keeps the editor open with the reason
// under the text and the cursor where the reading stopped; the corrected text is kept and drawn
// with the components' labels.
TEST_F(PiloteEditeur, UnGrafStandardSEcritEnTexte) {
  Circuit({Composant(Verin, 1), Composant(Lampe, 2)});
  Chaine({CodeEtape, CodeTransition, CodeEtape});
  ASSERT_EQ(GrafNorme.Mode, TModeEvolution::Norme);
  Choisir(Form1->graf71);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  DessinerGraf();
  int colonne = -1;
  QString erreur;
  Repondre([&](QWidget* boite) {
    ASSERT_EQ(boite, FormR);
    ASSERT_TRUE(FormR->Texte->isVisible());
    FormR->Texte->setFocus();
    FormR->Texte->selectAll();
    QTest::keyClicks(FormR->Texte, "^Verin1 * (/Lampe2");
    QTest::mouseClick(FormR->ok, Qt::LeftButton);
    // Still open: the reason under the text, the cursor on the end where ')' was awaited.
    EXPECT_TRUE(FormR->isVisible());
    erreur = FormR->ErreurTexte->text();
    colonne = FormR->Texte->cursorPosition();
    QTest::keyClicks(FormR->Texte, ")");
    QTest::mouseClick(FormR->ok, Qt::LeftButton);
  });
  DoubleCliquer(CaseDe(CodeTransition));
  EXPECT_EQ(ReponsesEnAttente(), 0);
  EXPECT_EQ(colonne, 18);
  EXPECT_EQ(erreur.toStdString(), Formater(Messages[140], "19") + Messages[123]);
  ASSERT_TRUE(GrafNorme.Receptivites[1]);
  EXPECT_EQ(TexteExpression(*GrafNorme.Receptivites[1]), "\u2191#1 * /#2");
  EXPECT_EQ(TexteReceptivite(2), "\u2191Verin1 * /Lampe2");
}
