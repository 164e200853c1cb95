/*
 * Runs a fixed series of drawing calls on a CanevasTrace and checks both what it records, one line
 * of text per call in call order, and the pen, position and font state it still answers for.
 */
#include "platform/CanevasTrace.h"

#include <gtest/gtest.h>

TEST(CanevasTrace, ListeChaqueAppelEtGardeLEtat) {
  CanevasTrace c;
  c.Stylo(255);
  c.Pinceau(clBlanc);
  c.DeplacerVers(1, 2);
  c.LigneVers(3, 4);
  c.Rectangle(1, 2, 3, 4);
  c.Secteur(1, 2, 3, 4, 5, 6, 7, 8);
  c.Polygone({{1, 2}, {3, 4}, {5, 6}});
  c.EcrireTexte(10, 20, "Verin1");
  c.GrasPolice(true);
  c.DessinerImage(0, 0, TImage{2, 1, {0, 0}}, clBlanc);
  EXPECT_EQ(c.Appels, (std::vector<std::string>{
                          "Stylo 255", "Pinceau 16777215", "DeplacerVers 1 2", "LigneVers 3 4",
                          "Rectangle 1 2 3 4", "Secteur 1 2 3 4 5 6 7 8", "Polygone 1 2 3 4 5 6",
                          "Texte 10 20 Verin1", "GrasPolice 1", "Image 0 0 2 1 16777215"}));
  EXPECT_EQ(c.CouleurStylo(), 255u);
  // LigneVers left the pen at its end point; the shapes, text and picture after it did not move
  // it.
  EXPECT_EQ(c.PositionStylo(), (TPoint{3, 4}));
  EXPECT_TRUE(c.PoliceCourante().Gras);
  // Six characters measure 36, so widths here do not depend on installed fonts.
  EXPECT_EQ(c.LargeurTexte("Verin1"), 36);
  EXPECT_EQ(c.HauteurTexte("x"), 13);
}
