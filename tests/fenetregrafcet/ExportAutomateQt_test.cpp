// The chart exported for a controller from the GRAFCET window's file menu, as a person does it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "commun/Pilote.h"
#include "exportplc/AideExport.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "grafcet/FichierG7.h"

namespace {

std::string Fixture(const char* nom) {
  return std::string(GRAFSIM_FIXTURES) + "/execution/" + nom;
}

class ExportVersAutomate : public Pilote {
 protected:
  QTemporaryDir dossier;
  QString Chemin(const char* nom) { return dossier.filePath(nom); }

  void SetUp() override {
    Pilote::SetUp();
    ASSERT_TRUE(OuvrirCircuit(Fixture("et.gct")));
    ASSERT_TRUE(OuvrirGrafDepuis(Fixture("et.g7")));
    grafcet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  }

  // Chooses the command, types the file's name into the save dialog, and reads the summary box
  // that follows before closing it.
  QString Exporter(QAction* commande, const QString& chemin) {
    QString resume;
    Repondre([chemin](QWidget* boite) {
      Taper(boite, chemin);
      Entree(boite);
    });
    Repondre([&resume](QWidget* boite) {
      resume = TexteDe(boite) + "\n" + boite->windowTitle();
      Entree(boite);
    });
    Choisir(commande);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !resume.isEmpty(); }, 5000));
    return resume;
  }
};

}  // namespace

TEST_F(ExportVersAutomate, ProjetPlcopenPuisSonResume) {
  const QString resume = Exporter(grafcet->exporterplcopen1, Chemin("et.xml"));
  EXPECT_TRUE(resume.contains("X5: ")) << resume.toStdString();  // the step acts on the switch
  EXPECT_TRUE(resume.contains("Export vers un automate")) << resume.toStdString();
  ASSERT_TRUE(QFile::exists(Chemin("et.xml")));
  VerifierProjet(TexteDuFichierExport(Chemin("et.xml").toStdString()));
}

TEST_F(ExportVersAutomate, TexteStructurePuisLaTable) {
  Exporter(grafcet->exporterst1, Chemin("et.st"));
  EXPECT_NE(TexteDuFichierExport(Chemin("et.st").toStdString()).find("PROGRAM et\n"),
            std::string::npos);
  // The map has no summary: the save dialog is the only box.
  Repondre([this](QWidget* boite) {
    Taper(boite, Chemin("et.csv"));
    Entree(boite);
  });
  Choisir(grafcet->exporteres1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Chemin("et.csv")); }, 5000));
  EXPECT_EQ(ReponsesEnAttente(), 0);
  EXPECT_EQ(TexteDuFichierExport(Chemin("et.csv").toStdString()).rfind("component,name,", 0), 0u);
}

TEST_F(ExportVersAutomate, AnnulerNEcritRien) {
  Repondre([](QWidget* boite) { Echap(boite); });
  Choisir(grafcet->exporterst1);
  EXPECT_EQ(ReponsesEnAttente(), 0);
  EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}
