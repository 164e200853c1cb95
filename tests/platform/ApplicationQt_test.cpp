#include "platform/ApplicationQt.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include "commun/Fixture.h"
#include "platform/Application.h"
#include "platform/DialoguesQt.h"
#include "platform/Erreurs.h"
#include "platform/FenetreQt.h"
#include "platform/Shell.h"

TEST_F(Grafsim, LErreurDUnGestionnaireEstMontreeEtLeProgrammeContinue) {
  bool apres = false;
  EXPECT_FALSE(Proteger([&] {
    throw ErreurES("/home/eleve/tp1.gct: read past the end (offset 24, 24 bytes wanted, 5 left)");
    apres = true;
  }));
  EXPECT_FALSE(apres);
  EXPECT_FALSE(Proteger([] { LireEntier("abc"); }));
  EXPECT_TRUE(Proteger([] {}));
  auto e = Script().Textes("Erreur");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_NE(e[0].find("/home/eleve/tp1.gct: read past the end"), std::string::npos) << e[0];
  EXPECT_EQ(e[1], "'abc' is not a valid integer value");
  // In the language's own words, what failed in the place of its "%s".
  FormatErreurES = "Input/output error: %s";
  EXPECT_EQ(TexteErreur(ErreurES("cannot write f.gct: No space left on device")),
            "Input/output error: cannot write f.gct: No space left on device");
  FormatErreurES = FormatErreurESInitial;
}

TEST_F(Grafsim, LeTitreDeLApplicationSuitLaLegendeDeLaFenetreQuiLePorteSeule) {
  InstallerCrochetsQt();
  QWidget principale, dialogue;
  principale.setWindowTitle("SIMULATION");
  dialogue.setWindowTitle("Durée");
  FenetreQt porteuse(&principale), autre(&dialogue);
  Application.FixerTitre("Nouveau");
  porteuse.PorterTitreApplication();
  EXPECT_EQ(principale.windowTitle(), "SIMULATION — Nouveau");
  EXPECT_EQ(porteuse.Legende(), "SIMULATION");

  // Each change of either shows at once; Qt adds the title to no other window.
  Application.FixerTitre("grafsim 1.0 - simulateur GRAFCET");
  EXPECT_EQ(principale.windowTitle(), "SIMULATION — grafsim 1.0 - simulateur GRAFCET");
  porteuse.FixerLegende("Nouveau");
  EXPECT_EQ(principale.windowTitle(), "Nouveau — grafsim 1.0 - simulateur GRAFCET");
  EXPECT_EQ(porteuse.Legende(), "Nouveau");
  EXPECT_EQ(dialogue.windowTitle(), "Durée");
  EXPECT_NE(QGuiApplication::applicationDisplayName(), "grafsim 1.0 - simulateur GRAFCET");
  Application.FixerTitre("");
  EXPECT_EQ(principale.windowTitle(), "Nouveau");
  EXPECT_TRUE(bool(Shell.Ouvrir));
  Shell = {};
}

TEST(DialoguesQt, FiltreDesDialoguesDeFichier) {
  struct Cas {
    const char* concu;
    const char* qt;
  };
  const Cas cas[] = {
      {"fichier grafcet|*.gct", "fichier grafcet (*.gct)"},
      {"fichier grafcet|*.g7", "fichier grafcet (*.g7)"},
      {"images|*.bmp;*.png|tout|*.*", "images (*.bmp *.png);;tout (*.*)"},
  };
  for (const auto& k : cas) EXPECT_EQ(VersFiltreQt(k.concu).toStdString(), k.qt) << k.concu;
}

TEST_F(Grafsim, LaFinDuProgrammeNeRedemandePasAuxFenetres) {
  // A window that refuses to close, as the main window does on Cancel: ending the program must
  // not ask it again (the Quit commands have asked already), and must end the loop anyway.
  struct Refuse : QWidget {
    int fermetures = 0;
    void closeEvent(QCloseEvent* e) override {
      ++fermetures;
      e->ignore();
    }
  } fenetre;
  fenetre.show();
  InstallerCrochetsQt();
  QTimer::singleShot(0, [] { Application.Terminer(); });
  // A guard against a loop that would never end, not a measure of time.
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  garde.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(fenetre.fermetures, 0);
  EXPECT_TRUE(Application.Terminee);
  Shell = {};
}
