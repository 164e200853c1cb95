#include "createur/Gestes.h"

#include <gtest/gtest.h>

namespace {
TForme F(uint8_t sorte, int32_t dx, int32_t dy, int32_t largeur, int32_t hauteur) {
  TForme f;
  f.Sorte = sorte;
  f.DX = dx;
  f.DY = dy;
  f.Largeur = largeur;
  f.Hauteur = hauteur;
  return f;
}
}  // namespace

// A handle dragged moves its corner and holds the opposite one: the numbering of Poignees and
// FormeEtiree must agree, for a box's four corners and a line's two ends.
TEST(Gestes, PoigneeTireeTientLeCoinOppose) {
  const TForme boite = F(2, 10, 20, 30, 40), ligne = F(1, 10, 20, 30, 40);
  for (const TForme& f : {boite, ligne}) {
    const auto poignees = Poignees(f);
    ASSERT_EQ(poignees.size(), f.Sorte == 1 ? 2u : 4u);
    for (size_t i = 0; i < poignees.size(); ++i)
      EXPECT_EQ(FormeEtiree(f, int(i), poignees[i]), f) << "handle " << i << " left in place";
  }
  struct Cas {
    TForme origine;
    int poignee;
    TPoint vers;
    TForme attendue;
  } cas[] = {
      {boite, 0, {5, 15}, F(2, 5, 15, 35, 45)},   {boite, 1, {50, 15}, F(2, 10, 15, 40, 45)},
      {boite, 2, {5, 70}, F(2, 5, 20, 35, 50)},   {boite, 3, {50, 70}, F(2, 10, 20, 40, 50)},
      {ligne, 0, {0, 0}, F(1, 0, 0, 40, 60)},     {ligne, 1, {50, 50}, F(1, 10, 20, 40, 30)},
      {boite, 3, {0, 0}, F(2, 10, 20, -10, -20)},  // past the held corner: drawn backwards
  };
  for (const auto& k : cas)
    EXPECT_EQ(FormeEtiree(k.origine, k.poignee, k.vers), k.attendue) << "handle " << k.poignee;
}

// Added by a drag: a line from the press to the pointer, a box spanning both whichever way the
// drag went; a shape of no length or no area is not added.
TEST(Gestes, FormeTraceeEtVide) {
  EXPECT_EQ(FormeTracee(F(1, 0, 0, 0, 0), {10, 10}, {0, 30}), F(1, 10, 10, -10, 20));
  EXPECT_EQ(FormeTracee(F(3, 0, 0, 0, 0), {10, 10}, {0, 30}), F(3, 0, 10, 10, 20));
  EXPECT_EQ(FormeDeplacee(F(2, 10, 20, 30, 40), {5, 5}, {8, 1}), F(2, 13, 16, 30, 40));
  EXPECT_TRUE(FormeVide(F(1, 4, 4, 0, 0)));
  EXPECT_FALSE(FormeVide(F(1, 4, 4, 5, 0)));
  EXPECT_TRUE(FormeVide(F(2, 4, 4, 5, 0)));
  EXPECT_FALSE(FormeVide(F(4, 4, 4, -5, 3)));
}
