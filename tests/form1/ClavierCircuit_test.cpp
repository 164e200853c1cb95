#include "form1/ClavierCircuit.h"

#include "commun/AideCircuit.h"
#include "form1/Maintien.h"
#include "grafcet/Graf.h"
#include "render/Geometrie.h"

using Clavier = Circuit;

TEST_F(Clavier, TabParcourtLesComposantsEnRond) {
  PoserCircuit({Compo(Lampe, 0, 0), Compo(Lampe, 100, 0), Compo(Lampe, 200, 0)});
  struct Cas {
    uint8_t depuis;
    bool arriere;
    uint8_t attendu;
  };
  const Cas cas[] = {
      {0, false, 1}, {1, false, 2}, {3, false, 1}, {0, true, 3},
      {1, true, 3},  {3, true, 2},  {9, false, 1}};  // a selection past the circuit (deleted since)
  for (const auto& k : cas) {
    SCOPED_TRACE(std::to_string(k.depuis) + (k.arriere ? " back" : ""));
    Selection = k.depuis;
    EXPECT_TRUE(form1::SelectionSuivante(k.arriere, 800, 600));
    EXPECT_EQ(Selection, k.attendu);
    EXPECT_EQ(SelectionPrecedente, k.depuis) << "its mark is erased by the redraw";
  }
  PoserCircuit({});
  Selection = 0;
  EXPECT_FALSE(form1::SelectionSuivante(false, 800, 600)) << "Tab leaves an empty drawing";
}

// A component out of view is brought into it whole, the view moving as little as it can.
TEST_F(Clavier, LaVueSuitLaSelection) {
  PoserCircuit({Compo(Lampe, 50, 50), Compo(Lampe, 900, 700), Compo(Lampe, -300, 40)});
  TRect loin, gauche;
  BoiteComposant(2, loin);
  BoiteComposant(3, gauche);
  form1::SelectionSuivante(false, 400, 300);
  EXPECT_EQ(DecalageX, 0) << "in view: nothing moves";
  EXPECT_EQ(DecalageY, 0);
  form1::SelectionSuivante(false, 400, 300);
  EXPECT_EQ(DecalageX, 400 - std::max(loin.Left, loin.Right));
  EXPECT_EQ(DecalageY, 300 - std::max(loin.Top, loin.Bottom));
  form1::SelectionSuivante(false, 400, 300);
  EXPECT_EQ(DecalageX, -std::min(gauche.Left, gauche.Right));
  EXPECT_EQ(DecalageY, -std::min(gauche.Top, gauche.Bottom)) << "its top at the view's";
}

// Space: a push button is pressed while the key is down and released when it comes up; a held
// cylinder keeps moving as under a held mouse button, and stops when the key comes up.
TEST_F(Clavier, EspaceAppuieEtRelacheLaSelection) {
  PoserCircuit({Compo(BoutonPoussoir, 0, 0), Compo(Verin, 200, 0)});
  Composants[1].Etat = 2;
  Selection = 1;
  form1::AppuyerSelection();
  EXPECT_EQ(Composants[1].Etat, 1);
  EXPECT_EQ(ComposantTenu, 1);
  EXPECT_FALSE(TimerMaintien.Enabled) << "a button does not repeat";
  form1::RelacherSelection();
  EXPECT_EQ(Composants[1].Etat, 2);
  EXPECT_EQ(ComposantTenu, 0);

  Selection = 2;
  form1::AppuyerSelection();
  EXPECT_TRUE(TimerMaintien.Enabled);
  form1::RelacherSelection();
  EXPECT_FALSE(TimerMaintien.Enabled);

  Selection = 0;
  form1::AppuyerSelection();
  EXPECT_EQ(ComposantTenu, 0) << "nothing selected, nothing pressed";
  form1::RelacherSelection();
}

TEST_F(Clavier, LePopupSOuvreACoteDeLaSelectionEtYAjoute) {
  PoserCircuit({Compo(Lampe, 100, 60)});
  DecalageX = -20;
  DecalageY = 5;
  Selection = 0;
  EXPECT_EQ(form1::PointPopupClavier(400, 300), (TPoint{200, 150}));
  EXPECT_EQ(DernierX, 200);
  Selection = 1;
  EXPECT_EQ(form1::PointPopupClavier(400, 300), (TPoint{100 - 20 + 40, 60 + 5 + 15}));
  EXPECT_EQ(DernierY, 80);
}
