// The screen shared for a presentation: each drawing at the largest zoom that shows it whole
// beside the other, the smaller of the two zooms first.
#include "form1/Presentation.h"

#include <gtest/gtest.h>

TEST(PartagerEcran, ChaqueDessinEntierAuPlusGrandZoomQuiTientACoteDeLAutre) {
  const TTailleEcran zone{1600, 1000}, pc{20, 100}, pg{70, 150};
  struct Cas {
    const char* nom;
    TTailleEcran circuit, graf;
    int zoomCircuit, zoomGraf;
  };
  const Cas cas[] = {
      // x4 for the circuit; the chart's height stops it at x3 (4 x 250 + 150 > 1000).
      {"petits dessins", {200, 150}, {150, 250}, 4, 3},
      // x2 each rather than x3 for the circuit and x1 for the chart: the smaller zoom first.
      {"le plus petit zoom d'abord", {400, 300}, {250, 200}, 2, 2},
      // A long chart shows whole at x1 only; the circuit takes the zoom the rest allows.
      {"graf long", {300, 200}, {200, 800}, 4, 1},
      {"graf vide", {300, 200}, {0, 0}, 4, 1},
      {"circuit vide", {0, 0}, {150, 250}, 1, 3},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    const TPartageEcran r = PartagerEcran(zone, k.circuit, pc, k.graf, pg, 372);
    EXPECT_EQ(r.ZoomCircuit, k.zoomCircuit);
    EXPECT_EQ(r.ZoomGraf, k.zoomGraf);
    EXPECT_EQ(r.LargeurCircuit + r.LargeurGraf, zone.Largeur);
    EXPECT_GE(r.LargeurGraf, 372) << "the chart window keeps its designed width";
    // Each window wide enough for its whole drawing at its zoom.
    EXPECT_GE(r.LargeurCircuit, k.circuit.Largeur * r.ZoomCircuit + pc.Largeur);
    EXPECT_GE(r.LargeurGraf, k.graf.Largeur * r.ZoomGraf + pg.Largeur);
  }
}

// Two drawings wider than the screen together at x1: both stay at x1, the widths in proportion
// to what each needs, the chart window never narrower than designed.
TEST(PartagerEcran, TropLargesAx1EnProportion) {
  const TPartageEcran r =
      PartagerEcran({1000, 800}, {900, 300}, {20, 100}, {600, 300}, {70, 150}, 372);
  EXPECT_EQ(r.ZoomCircuit, 1);
  EXPECT_EQ(r.ZoomGraf, 1);
  EXPECT_EQ(r.LargeurCircuit + r.LargeurGraf, 1000);
  EXPECT_EQ(r.LargeurCircuit, 1000 * 920 / (920 + 670));
  const TPartageEcran etroit =
      PartagerEcran({1000, 800}, {3000, 300}, {20, 100}, {100, 300}, {70, 150}, 372);
  EXPECT_EQ(etroit.LargeurGraf, 372);
}
