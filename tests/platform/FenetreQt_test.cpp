/*
 * Checks that FenetreQt finds the tagged objects of a Qt window and changes their texts by index,
 * then that it handles the window's own title, width, showing and repainting. The fixture builds
 * the widgets and tags them in SetUp; the tests write through f and read the result back from the
 * Qt objects themselves.
 */
#include "platform/FenetreQt.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

// A small window: a menu (Tag 1) holding an item (Tag 2), a tool-button action (Tag 516), a
// group box holding a label (Tag 1017), an untagged label, a button (Tag 2033).
class PetiteFenetre : public ::testing::Test {
 protected:
  QWidget w;
  // The parent given to each object owns it, so nothing here is deleted by hand.
  QMenu* menu = new QMenu("Fichier", &w);
  QAction* nouveau = menu->addAction("Nouveau");
  QAction* outil = new QAction(&w);
  QGroupBox* cadre = new QGroupBox("detail", &w);
  QLabel* temps = new QLabel("Temp", cadre);
  QLabel* libre = new QLabel("N=", &w);
  QPushButton* valider = new QPushButton("VALIDER", &w);
  FenetreQt f{&w, 3014};
  void SetUp() override {
    // The tag goes on the menu's action, not on the QMenu.
    FixerTag(menu->menuAction(), 1);
    FixerTag(nouveau, 2);
    FixerTag(outil, 516);
    FixerTag(temps, 1017);
    FixerTag(valider, 2033);
  }
};

TEST_F(PetiteFenetre, TrouveLesTagsATouteProfondeurDansLOrdreDeCreation) {
  ASSERT_EQ(f.NbTagues(), 5);
  std::vector<int32_t> tags;
  for (int i = 0; i < 5; ++i) tags.push_back(f.TagDe(i));
  // The label inside the group box comes before the button created after it: 1017, then 2033.
  EXPECT_EQ(tags, (std::vector<int32_t>{1, 2, 516, 1017, 2033}));
  EXPECT_EQ(f.Tag(), 3014);
  EXPECT_EQ(TagDe(libre), 0);
}

TEST_F(PetiteFenetre, ChaqueProprieteVaAuBonTexte) {
  // The indices below follow the order listed in the test above, from 0 for the menu to 4 for the
  // button.
  f.NbTagues();
  f.FixerTexte(0, ProprieteTexte::LegendeMenu, "File");
  f.FixerTexte(1, ProprieteTexte::LegendeMenu, "New");
  f.FixerTexte(2, ProprieteTexte::Bulle, "GRAFCET");
  f.FixerTexte(3, ProprieteTexte::Legende, "Time");
  f.FixerTexte(4, ProprieteTexte::Legende, "OK");
  EXPECT_EQ(menu->title(), "File");
  EXPECT_EQ(nouveau->text(), "New");
  EXPECT_EQ(outil->toolTip(), "GRAFCET");
  EXPECT_EQ(temps->text(), "Time");
  EXPECT_EQ(valider->text(), "OK");
  EXPECT_EQ(libre->text(), "N=");
  EXPECT_EQ(cadre->title(), "detail");
}

TEST_F(PetiteFenetre, LegendeTailleEtVisibilite) {
  f.FixerLegende("SIMULATION");
  EXPECT_EQ(w.windowTitle(), "SIMULATION");
  EXPECT_EQ(f.Legende(), "SIMULATION");
  w.resize(300, 200);
  f.FixerLargeur(250);
  EXPECT_EQ(f.Largeur(), 250);
  EXPECT_FALSE(f.Visible());
  int montre = 0;
  f.SurMontrer = [&] { ++montre; };
  f.Montrer();
  // The callback has already run when Montrer returns; the test itself turns no event loop.
  EXPECT_EQ(montre, 1);
  int peint = 0;
  f.SurRepeindre = [&] { ++peint; };
  f.Repeindre(0x00FF00);
  EXPECT_EQ(peint, 1);
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0, 255, 0));
}
