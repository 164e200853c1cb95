// The pictures of the headless runner, read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "grafcet/Graf.h"

// The chart picture has the GRAFCET window's cells, sized from the picture (308 x 457): the box
// of step 1 at the margins, as wide as a cell, its right and bottom sides one pixel inside.
TEST(LanceurImages, CasesDuGrafDimensionneesSurLImage) {
  const auto png = std::filesystem::temp_directory_path() /
                   ("grafsim-run-cases-" + std::to_string(::getpid()) + ".png");
  const std::string commande = "cd '" GRAFSIM_FIXTURES "/execution' && '" GRAFSIM_BIN
                               "/grafsim-run' --ticks 0 --chart-png '" +
                               png.string() + "' et.gct et.g7 >/dev/null 2>&1";
  ASSERT_EQ(std::system(commande.c_str()), 0);
  QImage image(QString::fromStdString(png.string()));
  std::filesystem::remove(png);
  ASSERT_FALSE(image.isNull());
  const int largeur = 308 / 15, hauteur = 457 / 22;  // 20 x 20, where the design had 25 x 20
  auto noir = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
  // Along the row just below the box's top side, the first dark pixel right of its left side.
  int droite = MargeX + 1;
  while (droite < 100 && !noir(droite, MargeY + 1)) ++droite;
  EXPECT_EQ(droite, MargeX + largeur - 1);
  int bas = MargeY + 1;
  while (bas < 100 && !noir(MargeX + 1, bas)) ++bas;
  EXPECT_EQ(bas, MargeY + hauteur - 1);
}
