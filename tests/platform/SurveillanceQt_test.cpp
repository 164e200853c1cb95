// A file watched while another program saves it the way every save here is made: a temporary
// file renamed over it. Each save is told once, and the watch holds over several saves.
#include "platform/SurveillanceQt.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

namespace {
void SauverPuisRenommer(const std::filesystem::path& cible, const std::string& texte) {
  const std::filesystem::path provisoire = cible.string() + ".tmp";
  std::ofstream(provisoire) << texte;
  std::filesystem::rename(provisoire, cible);
}
}  // namespace

TEST(SurveillanceQt, ChaqueEnregistrementParRenommageEstDitUneFois) {
  QTemporaryDir dossier;
  const std::filesystem::path chemin = dossier.filePath("1.lna").toStdString();
  int changements = 0;
  // Watched before the file exists: its first save is seen too.
  SurveillerFichier(chemin.string(), [&] { ++changements; });
  for (int enregistrement = 1; enregistrement <= 3; ++enregistrement) {
    SCOPED_TRACE(enregistrement);
    SauverPuisRenommer(chemin, std::string(size_t(enregistrement), 'x'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changements >= enregistrement; }, 5000));
    QTest::qWait(400);  // nothing more comes for the same save
    EXPECT_EQ(changements, enregistrement);
  }
  SurveillerFichier("", {});
  SauverPuisRenommer(chemin, "fin");
  QTest::qWait(400);
  EXPECT_EQ(changements, 3);
}
