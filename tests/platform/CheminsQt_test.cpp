// Paths between the program and Qt keep their bytes: a dropped file named in Latin-1, an export
// to such a name.
#include "platform/CheminsQt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "platform/BureauQt.h"
#include "platform/Canevas.h"
#include "platform/ExportQt.h"
#include "platform/FichierType.h"
#include "platform/PreferencesQt.h"

TEST(CheminsQt, UnFichierDeposeGardeSesOctets) {
  QMimeData donnees;
  donnees.setUrls({QUrl::fromEncoded("file:///tmp/tp/caf%E9%0A.g7"),
                   QUrl::fromEncoded("file:///tmp/tp/%C3%A9t%C3%A9.GCT"),
                   QUrl::fromEncoded("https://ailleurs/x.gct")});
  EXPECT_EQ(FichiersDeposes(&donnees),
            (std::vector<std::string>{"/tmp/tp/\xC3\xA9t\xC3\xA9.GCT", "/tmp/tp/caf\xE9\n.g7"}));
  // A name Qt can hold goes there and back unchanged.
  EXPECT_EQ(CheminDeQt(CheminVersQt("/tmp/\xC3\xA9t\xC3\xA9 1.gct")),
            "/tmp/\xC3\xA9t\xC3\xA9 1.gct");
}

TEST(CheminsQt, UnExportEcritLeNomDonne) {
  const auto dossier =
      std::filesystem::temp_directory_path() / ("grafsim-chemins-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  TDessinExporte d;
  d.Largeur = 40;
  d.Hauteur = 30;
  d.Dessiner = [](Canevas& c) { c.Rectangle(5, 5, 20, 20); };
  for (const char* nom : {"caf\xE9.png", "a\nb.svg", "\xFF.pdf"}) {
    SCOPED_TRACE(nom);
    std::string erreur;
    const std::string chemin = (dossier / nom).string();
    EXPECT_TRUE(EcrireDessin(chemin, d, erreur)) << erreur;
    const auto octets = EssayerLireFichier(chemin, BorneImage);
    ASSERT_TRUE(octets);
    EXPECT_GT(octets->size(), 20u);
  }
  std::string erreur;
  EXPECT_FALSE(EcrireDessin((dossier / "caf\xE9.bmp").string(), d, erreur));
  EXPECT_EQ(erreur, (dossier / "caf\\xE9.bmp").string() + ": not a .png, .svg or .pdf file");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier), {}), 3);
  std::filesystem::remove_all(dossier);
}

// The settings keep a recent file's path as its bytes when it is not UTF-8, and text as text.
TEST(CheminsQt, LesReglagesGardentLesOctetsDUnChemin) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dossier.path());
  {
    PreferencesQt p;
    p.Ecrire("recents/1", "/tmp/caf\xE9\n.gct");
    p.Ecrire("recents/2", "/tmp/\xC3\xA9t\xC3\xA9.gct");
  }
  PreferencesQt p;
  EXPECT_EQ(p.Lire("recents/1"), std::optional<std::string>("/tmp/caf\xE9\n.gct"));
  EXPECT_EQ(p.Lire("recents/2"), std::optional<std::string>("/tmp/\xC3\xA9t\xC3\xA9.gct"));
  p.Oublier();
}
