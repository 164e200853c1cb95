// The picture of the whole circuit and chart, exported from the file menus as a person does it.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/ExportCircuit.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "grafcet/ExportGraf.h"
#include "grafcet/FichierG7.h"
#include "platform/CanevasQt.h"
#include "platform/SurfaceQt.h"

namespace {
std::string Fixture(const char* nom) {
  return std::string(GRAFSIM_FIXTURES) + "/execution/" + nom;
}

// Chooses the export command and types the file's name into the save dialog.
void Exporter(QAction* commande, const QString& chemin) {
  Repondre([chemin](QWidget* boite) {
    Taper(boite, chemin);
    Entree(boite);
  });
  Choisir(commande);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(chemin); }, 5000));
}

// A PDF that poppler reads: it gives the page count.
bool PdfLisible(const QString& chemin) {
  QProcess p;
  p.start("pdfinfo", {chemin});
  return p.waitForFinished(20000) && p.exitCode() == 0 &&
         p.readAllStandardOutput().contains("Pages:");
}
}  // namespace

class Exporte : public Pilote {
 protected:
  QTemporaryDir dossier;
  QString Chemin(const char* nom) { return dossier.filePath(nom); }
};

TEST_F(Exporte, LeCircuitEnPngALesPixelsDeLaFenetre) {
  ASSERT_TRUE(OuvrirCircuit(Fixture("verin.gct")));
  Exporter(Form1->exporter1, Chemin("circuit.png"));
  const QImage png(Chemin("circuit.png"));
  ASSERT_FALSE(png.isNull());
  const TDessinExporte d = DessinCircuitEntier();
  EXPECT_EQ(png.size(), QSize(d.Largeur, d.Hauteur));
  // Every pixel of the picture that the window shows is the window's.
  const QImage ecran = Form1->Surface->Image().convertToFormat(QImage::Format_RGB32);
  int compares = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) {
      const QPoint p(x + d.OrigineX, y + d.OrigineY);
      if (!ecran.rect().contains(p)) continue;
      ASSERT_EQ(png.pixel(x, y), ecran.pixel(p)) << "at " << x << ", " << y;
      ++compares;
    }
  EXPECT_GT(compares, png.width() * png.height() / 2);
}

TEST_F(Exporte, LeCircuitEnSvgEtEnPdf) {
  ASSERT_TRUE(OuvrirCircuit(Fixture("verin.gct")));
  Exporter(Form1->exporter1, Chemin("circuit.svg"));
  EXPECT_TRUE(QSvgRenderer(Chemin("circuit.svg")).isValid());
  Exporter(Form1->exporter1, Chemin("circuit.pdf"));
  EXPECT_TRUE(PdfLisible(Chemin("circuit.pdf")));
}

TEST_F(Exporte, LeGrafcetEntierEnSvgEtEnPdf) {
  ASSERT_TRUE(OuvrirCircuit(Fixture("et.gct")));
  ASSERT_TRUE(OuvrirGrafDepuis(Fixture("et.g7")));
  grafcet->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  Exporter(grafcet->exporter1, Chemin("graf.svg"));
  QSvgRenderer svg(Chemin("graf.svg"));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(0, 0, DessinGrafEntier().Largeur, DessinGrafEntier().Hauteur));
  Exporter(grafcet->exporter1, Chemin("graf.pdf"));
  EXPECT_TRUE(PdfLisible(Chemin("graf.pdf")));
}

TEST_F(Exporte, UneExtensionInconnueEstDite) {
  ASSERT_TRUE(OuvrirCircuit(Fixture("verin.gct")));
  Repondre([this](QWidget* boite) {
    Taper(boite, Chemin("circuit.bmp"));
    Entree(boite);
  });
  Repondre([](QWidget* boite) {
    EXPECT_TRUE(TexteDe(boite).contains("circuit.bmp"));
    Appuyer(boite, "OK");
  });
  Choisir(Form1->exporter1);
  EXPECT_FALSE(QFile::exists(Chemin("circuit.bmp")));
}
