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
#include "render/Dessin.h"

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

namespace {
// The picture's outer band of `bande` pixels is all background: nothing of the circuit is cut.
void BordVide(const QImage& png, int bande, TCouleur fond) {
  const QRgb f = qRgb(fond & 0xFF, (fond >> 8) & 0xFF, (fond >> 16) & 0xFF);
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) {
      const bool bord =
          x < bande || y < bande || x >= png.width() - bande || y >= png.height() - bande;
      if (bord) {
        ASSERT_EQ(png.pixel(x, y) & 0xFFFFFF, f & 0xFFFFFF) << "at " << x << ", " << y;
      }
    }
}
}  // namespace

// Every built-in type, each way round, its rod out, its name written: the picture holds them
// whole, the rightmost and the lowest included; and the selection's mark is not part of it.
TEST_F(Exporte, LeCircuitEntierSansLaMarqueDeSelection) {
  ASSERT_TRUE(OuvrirCircuit(Fixture("verin.gct")));
  Composants.resize(2);
  int32_t x = 40;
  for (uint8_t genre = 1; genre <= 10; ++genre)
    for (uint8_t direction = 1; direction <= 4; ++direction) {
      TComposant c;
      c.Genre = genre;
      c.X = x;
      c.Y = 60 + 90 * direction;
      c.Numero = genre;
      c.Direction = direction;
      c.Etat = 1;
      c.Couleur = 0x00AA0000;
      c.Taille = 70;
      c.Param = 20;
      Composants.insert(Composants.end() - 1, c);
      x += direction == 4 ? 90 : 0;
    }
  NbComposants = int32_t(Composants.size()) - 2;
  Reglages[1] = 1;
  Selection = 0;
  FormPaint();
  Exporter(Form1->exporter1, Chemin("sans.png"));
  const QImage sans(Chemin("sans.png"));
  ASSERT_FALSE(sans.isNull());
  BordVide(sans, 4, CouleurFond);

  Selection = uint8_t(NbComposants);  // the rightmost, lowest one
  FormPaint();
  Exporter(Form1->exporter1, Chemin("avec.png"));
  const QImage avec(Chemin("avec.png"));
  ASSERT_EQ(avec.size(), sans.size());
  EXPECT_TRUE(avec == sans);
}
