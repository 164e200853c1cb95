// The GRAFCET window driven as a person drives it: where it stands on the screen, how its
// controls lie in every language, and the tick length command.
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "execution/Evolution.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "platform/CanevasQt.h"
#include "platform/Preferences.h"
#include "platform/SurfaceQt.h"
#include "textes/Langue.h"

namespace {

class PiloteGrafcet : public Pilote {
 protected:
  // A circuit to work on, then the GRAFCET command of the main window.
  void MontrerGrafcet() {
    ASSERT_TRUE(OuvrirCircuit(GRAFSIM_FIXTURES "/execution/verin.gct"));
    Choisir(Form1->graf71);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  }
};

// The controls a person sees on the client area, in its coordinates.
std::vector<std::pair<QWidget*, QRect>> Controles(Tgrafcet& w) {
  std::vector<std::pair<QWidget*, QRect>> r;
  for (QWidget* c : {static_cast<QWidget*>(w.ToolBar1), w.menu1, static_cast<QWidget*>(w.Image1),
                     static_cast<QWidget*>(w.SpeedButton2), static_cast<QWidget*>(w.Buttonh),
                     static_cast<QWidget*>(w.Buttonb), static_cast<QWidget*>(w.SpeedButton1),
                     static_cast<QWidget*>(w.Label1), static_cast<QWidget*>(w.BoutonMode)})
    if (c->isVisible()) r.push_back({c, QRect(c->mapTo(w.Fond, QPoint(0, 0)), c->size())});
  return r;
}

}  // namespace

TEST(PlacementGrafcet, LeCadreEntierContreLeBordDroitDeLaZone) {
  struct Cas {
    const char* nom;
    QRect zone;
    QMargins cadre;
  };
  const Cas cas[] = {
      {"ecran seul, cadre inconnu", {0, 0, 1600, 1000}, {}},
      {"barre de titre de 20, bords de 1 et 5", {0, 0, 1600, 1000}, {1, 20, 1, 5}},
      {"panneau en haut de l'ecran", {0, 30, 1920, 1050}, {4, 30, 4, 4}},
      {"second ecran a droite", {1920, 0, 1280, 1024}, {2, 2, 2, 2}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    const QRect client = PlacementGrafcet(k.zone, k.cadre, 372);
    const QRect cadre = client.marginsAdded(k.cadre);
    EXPECT_TRUE(k.zone.contains(cadre))
        << cadre.x() << "," << cadre.y() << " " << cadre.width() << "x" << cadre.height();
    EXPECT_EQ(cadre.right(), k.zone.right());
    EXPECT_EQ(cadre.top(), k.zone.top());
    EXPECT_EQ(cadre.bottom(), k.zone.bottom());
    EXPECT_EQ(cadre.width(), 372);
  }
}

TEST_F(PiloteGrafcet, DansLEcranSansRienDeCacheNiDeCoupeDansLesTroisLangues) {
  MontrerGrafcet();
  Choisir(grafcet->Nouveau1);  // the palette shows
  for (int langue : {1, 2, 3}) {
    SCOPED_TRACE(langue);
    ASSERT_EQ(Reglages[0], langue);
    const QRect zone = grafcet->screen()->availableGeometry();
    const QRect cadre = grafcet->frameGeometry();
    EXPECT_TRUE(zone.contains(cadre)) << "frame at " << cadre.x() << "," << cadre.y() << " "
                                      << cadre.width() << "x" << cadre.height();
    EXPECT_EQ(cadre.right(), zone.right());

    const auto c = Controles(*grafcet);
    ASSERT_EQ(c.size(), 9u);
    // The mode's name whole on its button.
    EXPECT_GE(grafcet->BoutonMode->width(),
              grafcet->BoutonMode->fontMetrics().horizontalAdvance(grafcet->BoutonMode->text()));
    for (size_t i = 0; i < c.size(); ++i) {
      EXPECT_TRUE(grafcet->Fond->rect().contains(c[i].second))
          << c[i].first->metaObject()->className() << " leaves the window";
      // The main window, narrowed for this one, covers none of it either.
      const QRect global(grafcet->Fond->mapToGlobal(c[i].second.topLeft()), c[i].second.size());
      EXPECT_FALSE(Form1->frameGeometry().intersects(global))
          << c[i].first->metaObject()->className() << " lies under the main window";
      for (size_t j = i + 1; j < c.size(); ++j)
        EXPECT_FALSE(c[i].second.intersects(c[j].second))
            << "controls " << i << " and " << j << " overlap";
    }
    const QFontMetrics m(grafcet->Label1->font());
    EXPECT_LE(m.horizontalAdvance(grafcet->Label1->text()),
              grafcet->Label1->contentsRect().width());
    EXPECT_GE(grafcet->Label1->contentsRect().height(), m.height());
    // Every menu title on the menu bar, none pushed into an extension.
    QMenuBar* barre = grafcet->menuBar();
    for (QMenu* menu : {grafcet->Fichier1, grafcet->Excuter1, grafcet->configuration1}) {
      const QRect r = barre->actionGeometry(menu->menuAction());
      EXPECT_TRUE(barre->rect().contains(r)) << menu->title().toStdString();
      EXPECT_GE(r.width(), QFontMetrics(barre->font()).horizontalAdvance(menu->title()));
    }
    Choisir(Form1->langage1);
  }
}

TEST_F(PiloteGrafcet, UneDureeDuTickQuiNEstPasUnNombreEstRefuseeEtLIntervalleReste) {
  MontrerGrafcet();
  Repondre([](QWidget* boite) {
    EXPECT_EQ(boite->windowTitle().toStdString(), Messages[23]);
    Taper(boite, "abc");
    Appuyer(boite, "OK");
  });
  Repondre([](QWidget* boite) {
    EXPECT_EQ(TexteDe(boite), "'abc' n'est pas un nombre entier valide");
    Appuyer(boite, "OK");
  });
  Choisir(grafcet->tempdexecution1);
  EXPECT_EQ(Timer1Graf.Interval, 10);

  Repondre([](QWidget* boite) {
    Taper(boite, "25");
    Appuyer(boite, "OK");
  });
  Choisir(grafcet->tempdexecution1);
  EXPECT_EQ(Timer1Graf.Interval, 25);
}

// The mode in the strip under the chart, as a button: a click switches. Back to designed is
// refused, with the reason, while the chart uses the stability search.
TEST_F(PiloteGrafcet, LeModeDuGrafEtSaBascule) {
  MontrerGrafcet();
  Choisir(grafcet->Nouveau1);
  EXPECT_EQ(grafcet->BoutonMode->text().toStdString(), "GRAFCET normalisé");
  QTest::mouseClick(grafcet->BoutonMode, Qt::LeftButton);
  EXPECT_EQ(GrafNorme.Mode, TModeEvolution::Concu);
  EXPECT_EQ(grafcet->BoutonMode->text().toStdString(), "GRAFCET d'origine");
  EXPECT_FALSE(grafcet->stabilite1->isEnabled());
  QTest::mouseClick(grafcet->BoutonMode, Qt::LeftButton);
  EXPECT_EQ(GrafNorme.Mode, TModeEvolution::Norme);

  Choisir(grafcet->stabilite1);
  EXPECT_TRUE(GrafNorme.Stabilite);
  EXPECT_TRUE(grafcet->stabilite1->isChecked());
  std::string refus;
  Repondre([&](QWidget* boite) {
    refus = TexteDe(boite).toStdString();
    Confirmer(boite);
  });
  QTest::mouseClick(grafcet->BoutonMode, Qt::LeftButton);
  EXPECT_EQ(refus, Formater(Messages[142], "stability on"));
  EXPECT_EQ(GrafNorme.Mode, TModeEvolution::Norme);
  // Undone, the option goes; so does the refusal.
  Choisir(grafcet->annuler1);
  EXPECT_FALSE(GrafNorme.Stabilite);

  // The mode of new charts is kept.
  Choisir(grafcet->nouveaux1);
  EXPECT_EQ(ModeNouveauxGraf, TModeEvolution::Concu);
  EXPECT_EQ(LesPreferences().Lire("grafcet/nouveaux"), "designed");
  EXPECT_FALSE(grafcet->nouveaux1->isChecked());
  Choisir(grafcet->nouveaux1);
  EXPECT_EQ(ModeNouveauxGraf, TModeEvolution::Norme);
}
