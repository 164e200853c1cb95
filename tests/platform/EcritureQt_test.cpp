// Pictures made in memory, then written as every file is: over an earlier file on a full disk,
// the earlier file stays.
#include "platform/EcritureQt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QSvgRenderer>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/Canevas.h"
#include "platform/Erreurs.h"
#include "platform/Export.h"
#include "platform/ExportQt.h"
#include "platform/FichierType.h"

namespace fs = std::filesystem;

namespace {
// Fails as write(2) does on a full disk: -1 with the reason in errno, from which the expected
// message gets its "No space left on device".
ssize_t DisquePlein(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}

std::string Texte(const std::string& c) {
  std::ifstream f(c, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// This QByteArray constructor copies the bytes, so the result stays valid after a temporary vector
// passed in is gone.
QByteArray Octets(const std::vector<uint8_t>& o) {
  return QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
}

TDessinExporte Dessin() {
  TDessinExporte d;
  d.Largeur = 40;
  d.Hauteur = 30;
  d.Titre = "essai";
  d.Dessiner = [](Canevas& c) { c.Rectangle(5, 5, 30, 20); };
  return d;
}
}  // namespace

TEST(EcritureQt, LesOctetsSontFaitsEnMemoire) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::red);
  // PNG loses nothing, so the decoded pixel must equal the one that went in.
  const QImage relue = QImage::fromData(Octets(OctetsPng(image)), "PNG");
  EXPECT_EQ(relue.size(), image.size());
  EXPECT_EQ(relue.pixel(3, 3), image.pixel(3, 3));
  EXPECT_THROW(OctetsPng(QImage()), ErreurES);
  const auto svg = OctetsSvg(QSize(40, 30), "t", [](QPainter& p) { p.drawLine(0, 0, 40, 30); });
  EXPECT_TRUE(QSvgRenderer(Octets(svg)).isValid());
  const auto pdf = OctetsPdf(QSize(40, 30), "t", [](QPainter& p) { p.drawLine(0, 0, 40, 30); });
  EXPECT_TRUE(Octets(pdf).startsWith("%PDF-"));
}

TEST(EcritureQt, UnExportSurUnDisquePleinGardeLImagePrecedente) {
  // mkdtemp writes the name it chose over the XXXXXX, so it needs a modifiable string, and the
  // folder's path is read from it afterwards.
  std::string modele = (fs::temp_directory_path() / "grafsim-export-XXXXXX").string();
  ASSERT_NE(mkdtemp(modele.data()), nullptr);
  const fs::path dossier = modele;
  for (const char* nom : {"c.png", "c.svg", "c.pdf"}) {
    SCOPED_TRACE(nom);
    const std::string c = (dossier / nom).string();
    std::string erreur;
    ASSERT_TRUE(EcrireDessin(c, Dessin(), erreur)) << erreur;
    // The first export went through the real write; its bytes are what the failed one must leave
    // in place.
    const std::string avant = Texte(c);
    EcrireBloc = DisquePlein;
    // EXPECT, not ASSERT: a failure must not return before the next line puts the real write back,
    // or later tests would still meet the full disk.
    EXPECT_FALSE(EcrireDessin(c, Dessin(), erreur));
    EcrireBloc = nullptr;
    EXPECT_EQ(erreur, "cannot write " + c + ": No space left on device");
    EXPECT_EQ(Texte(c), avant);
  }
  // One file per format is expected, so a fourth entry would be a temporary that the failed write
  // did not remove.
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier)) ++n;
  EXPECT_EQ(n, 3u) << "a temporary file was left";
  fs::remove_all(dossier);
}
