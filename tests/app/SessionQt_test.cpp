// Starting the program as a desktop starts it: files from the command line, settings kept from the
// run before.
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/Session.h"
#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/TForm1.h"
#include "grafcet/Graf.h"
#include "platform/Preferences.h"
#include "platform/PreferencesQt.h"
#include "platform/Recents.h"
#include "textes/Langue.h"

namespace {
std::string Fixture(const char* nom) {
  return std::string(GRAFSIM_FIXTURES) + "/execution/" + nom;
}
}  // namespace

class LigneDeCommande : public Pilote {
 protected:
  std::vector<std::string> arguments;
  // Reads arguments, so a derived fixture must fill them before it calls this class's SetUp.
  void AvantPriseEnMain() override { FichiersDemandes = LireLigneCommande(arguments); }
};

class GrafPuisCircuit : public LigneDeCommande {
 protected:
  void SetUp() override {
    // The chart is named first on purpose: the order of opening must not follow the order of the
    // command line.
    arguments = {Fixture("verin.g7"), Fixture("verin.gct")};
    LigneDeCommande::SetUp();
  }
};

TEST_F(GrafPuisCircuit, LesDeuxFichiersSontOuvertsLeCircuitDAbord) {
  EXPECT_EQ(NomFichier, Fixture("verin.gct"));
  EXPECT_GT(NbComposants, 0);
  EXPECT_GT(NbElementsGraf, 0) << "the chart needs the circuit's components: opened after it";
}

class FichierIllisible : public LigneDeCommande {
 protected:
  void SetUp() override {
    arguments = {"/nulle/part.g7", Fixture("verin.gct")};
    LigneDeCommande::SetUp();
  }
  void AvantPriseEnMain() override {
    // The base call comes first to set the files asked for. The answer is prepared here because
    // the box appears during start-up, before the test body runs.
    LigneDeCommande::AvantPriseEnMain();
    // The chart that cannot be opened says so; the program starts with what it could open.
    Repondre([](QWidget* boite) {
      EXPECT_EQ(TexteDe(boite).toStdString(),
                Messages[25] + "\ncannot open /nulle/part.g7: No such file or directory");
      Appuyer(boite, "OK");
    });
  }
};

TEST_F(FichierIllisible, LeMessagePuisLeRestePart) {
  EXPECT_EQ(NomFichier, Fixture("verin.gct"));
  EXPECT_EQ(NbElementsGraf, 0);
}

// Two runs of the program over one scratch settings folder.
class ReglagesGardes : public Pilote {
 protected:
  // A member of the fixture, so it outlives the TearDown and SetUp called inside a test: the
  // second run finds what the first one wrote.
  QTemporaryDir dossier;
  std::unique_ptr<PreferencesQt> preferences;
  void AvantPriseEnMain() override {
    // Must come before PreferencesQt is created: QSettings objects that already exist keep their
    // old path. It also keeps the tests off the user's own settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dossier.path());
    preferences = std::make_unique<PreferencesQt>();
    InstallerPreferences(preferences.get());
    RestaurerReglages();
  }
  // The order matters: the settings are saved while the store is installed, then the global
  // pointer is cleared before the object it points to is destroyed.
  void Quitter() {
    GarderReglages();
    InstallerPreferences(nullptr);
    preferences.reset();
  }
};

TEST_F(ReglagesGardes, LaLangueChoisieRevientAuDemarrageSuivant) {
  ASSERT_TRUE(dossier.isValid());
  const QString francais = Form1->Fichier1->title();
  Choisir(Form1->langage1);
  const QString anglais = Form1->Fichier1->title();
  // If the title did not change here, the comparison after the restart would prove nothing.
  ASSERT_NE(anglais, francais);
  Quitter();

  // Called by hand to play a second start on the same fixture object. The titles were copied into
  // QStrings, so they stay valid when the forms are rebuilt.
  TearDown();
  SetUp();
  EXPECT_EQ(Reglages[0], 2);
  EXPECT_EQ(Form1->Fichier1->title(), anglais);
  Quitter();
}

TEST_F(ReglagesGardes, LesFichiersRecentsEtLeDernierDossierReviennent) {
  ASSERT_TRUE(dossier.isValid());
  // Prepared before the command, since the file dialog opens while the command runs.
  Repondre(
      [](QWidget* boite) { DonnerFichier(boite, QString::fromStdString(Fixture("verin.gct"))); });
  Choisir(Form1->ouvrir1);
  ASSERT_TRUE(QTest::qWaitFor([] { return NbComposants > 0; }, 3000));
  Quitter();

  TearDown();
  SetUp();
  // The next start offers the circuit in the file menu, and its dialogs start in its folder.
  emit Form1->recents1->aboutToShow();
  QAction* recent = nullptr;
  // Only the end of the text is compared, so whatever the menu puts before the path does not
  // matter.
  for (QAction* a : Form1->recents1->actions())
    if (a->text().endsWith(QString::fromStdString(Fixture("verin.gct")))) recent = a;
  ASSERT_TRUE(recent);
  EXPECT_EQ(DernierDossier(TGenreFichier::Circuit), std::string(GRAFSIM_FIXTURES) + "/execution/");
  Choisir(recent);
  EXPECT_EQ(NomFichier, Fixture("verin.gct"));
  Quitter();
}
