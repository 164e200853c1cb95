// The chronogram window's handlers with the scripted dialogs: its exports, and the drawing's
// bands and lines where their ticks are.
#include "fenetregrafcet/TChronogrammeFenetre.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "circuit/Composant.h"
#include "commun/Fixture.h"
#include "commun/Outil.h"
#include "platform/FichierType.h"
#include "textes/Langue.h"

namespace {

// Step 1 active from tick 0 to 9, step 2 from 10 to 19, then step 1 again; a cylinder's stroke
// climbing from 2 to 50 by tick 24; firings at 10 and 20.
TChronogramme Modele() {
  std::string csv = "tick,ms,X1,X2,C1\n";
  for (int t = 0; t <= 40; ++t) {
    const bool deux = t >= 10 && t < 20;
    csv += std::to_string(t) + "," + std::to_string(t * 20) + "," + (deux ? "0,1," : "1,0,") +
           std::to_string(std::min(50, 2 + 2 * t)) + "\n";
  }
  TChronogramme c;
  std::string refus;
  EXPECT_TRUE(LireChronogrammeCsv(csv, 10, c, refus)) << refus;
  c.Lignes[2].Nom = "C1 Verin1";
  c.Lignes[2].Genre = Verin;
  c.Franchissements = {10, 20};
  return c;
}

class Chronogramme_ : public Grafsim {
 protected:
  std::filesystem::path dossier;
  void SetUp() override {
    Grafsim::SetUp();
    dossier =
        std::filesystem::temp_directory_path() / ("grafsim-chrono-" + std::to_string(getpid()));
    std::filesystem::create_directories(dossier);
  }
  void TearDown() override {
    std::filesystem::remove_all(dossier);
    Grafsim::TearDown();
  }
};

}  // namespace

// CSV is the model's own writer; SVG and PNG are the rows shown over the span shown. Each goes
// where the save dialog says; a cancelled dialog writes nothing, a file that cannot be written
// is said.
TEST_F(Chronogramme_, Exporter) {
  TChronogrammeFenetre f;
  const TChronogramme m = Modele();
  f.Montrer(m, 15);
  ASSERT_EQ(f.LignesMontrees().size(), 3u);  // the cylinder moved: shown
  const std::string csv = (dossier / "c.csv").string(), svg = (dossier / "c.svg").string(),
                    png = (dossier / "c.png").string();
  Script().RepondreEnregistrer(csv);
  f.ExporterCsvClick();
  const auto octets = EssayerLireFichier(csv, BorneSortieEssai);
  ASSERT_TRUE(octets);
  EXPECT_EQ(std::string(octets->begin(), octets->end()), ChronogrammeCsv(m));

  Script().RepondreEnregistrer(svg);
  f.ExporterSvgClick();
  const auto texte = EssayerLireFichier(svg, BorneSortieEssai);
  ASSERT_TRUE(texte);
  EXPECT_NE(std::string(texte->begin(), texte->end()).find("<svg"), std::string::npos);

  Script().RepondreEnregistrer(png);
  f.ExporterPngClick();
  QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.height(), chrono::Hauteur(m, f.LignesMontrees()));

  Script().RepondreEnregistrer(std::nullopt);
  f.ExporterCsvClick();
  Script().RepondreEnregistrer("/dossier/absent/c.csv");
  f.ExporterCsvClick();
  Script().RepondreEnregistrer("/dossier/absent/c.png");
  f.ExporterPngClick();
  EXPECT_EQ(Script().Textes("Message"),
            (std::vector<std::string>{
                Formater(Messages[110], "c.csv") +
                    "\ncannot write /dossier/absent/c.csv: No such file or directory",
                Formater(Messages[90], "c.png") +
                    "\ncannot write /dossier/absent/c.png: No such file or directory"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier), {}), 3);
}

// A band covers its ticks and no other; the line stands at each value's height; a firing's mark
// and the cursor are where their ticks are.
TEST(ChronogrammeDessin, BandesEtCourbesAuBonTick) {
  const TChronogramme m = Modele();
  const std::vector<size_t> lignes = {0, 1, 2};
  TVueChrono vue;
  vue.PixelsParTick = 10;
  vue.Debut = 0;
  vue.Curseur = 30;
  const int largeur = chrono::LargeurNoms + 500;
  QImage image(largeur, chrono::Hauteur(m, lignes), QImage::Format_RGB32);
  {
    QPainter p(&image);
    chrono::Dessiner(p, m, lignes, vue, largeur);
  }
  auto x = [](int t) { return chrono::LargeurNoms + 10 * t; };
  const int yX1 = chrono::HautMarques + chrono::HautBande / 2;
  const int yX2 = yX1 + chrono::HautBande;
  const QColor bleu(58, 110, 232);
  auto est = [&](int px, int py, const QColor& c) { return image.pixelColor(px, py) == c; };
  EXPECT_TRUE(est(x(9) + 5, yX1, bleu));
  EXPECT_FALSE(est(x(10) + 5, yX1, bleu));
  EXPECT_TRUE(est(x(10) + 1, yX2, bleu));
  EXPECT_TRUE(est(x(19) + 8, yX2, bleu));
  EXPECT_FALSE(est(x(20) + 1, yX2, bleu));
  EXPECT_TRUE(est(x(20) + 1, yX1, bleu));
  // The stroke: at the bottom of its row at tick 0, at the top once it reached 50.
  const int haut = chrono::HautMarques + 2 * chrono::HautBande;
  const QColor rouge(192, 57, 43);
  EXPECT_TRUE(est(x(0) + 5, haut + chrono::HautCourbe - 4 - 2 * 32 / 50, rouge));
  EXPECT_TRUE(est(x(28) + 5, haut + 4, rouge));
  // The firing at tick 10 in the top row; none at tick 15.
  const QColor orange(230, 126, 34);
  EXPECT_TRUE(est(x(10), chrono::HautMarques / 2, orange));
  EXPECT_FALSE(est(x(15), chrono::HautMarques / 2, orange));
  // The cursor's line at tick 30, across the rows.
  EXPECT_EQ(image.pixelColor(x(30), yX2), QColor(20, 20, 20));
}
