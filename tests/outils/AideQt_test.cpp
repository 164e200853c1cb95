// The help builder, run as the build runs it: a small guide gives a PDF of several pages with
// its picture embedded; a guide that cannot be built leaves the target as it was.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "commun/Fixture.h"

namespace {

const QString Outil = QStringLiteral(GRAFSIM_BIN "/grafsim-aide");

struct Resultat {
  int code;
  QString erreurs;
};

Resultat Lancer(const QStringList& arguments) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(Outil, arguments);
  if (!p.waitForFinished(60000)) return {-1, "the builder did not finish"};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromLocal8Bit(p.readAllStandardError())};
}

QByteArray Lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecrire(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(octets);
}

int Pages(const QByteArray& pdf) {
  static const QRegularExpression page("/Type\\s*/Page(?![A-Za-z])");
  int n = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
  return n;
}

// A whole PDF: its header, its end-of-file mark and a cross-reference table or stream.
void AttendrePdf(const QByteArray& pdf) {
  EXPECT_TRUE(pdf.startsWith("%PDF-1."));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  EXPECT_TRUE(pdf.contains("startxref"));
}

// A guide in two languages: each level-1 heading starts a page, so it takes two pages at least.
const char* const PetitGuide =
    "# Guide\n\nUn circuit se construit par un clic droit.\n\n"
    "![une figure](images/figure.png)\n\n"
    "| image | commande |\n|---|---|\n| ![](images/figure.png) | Nouveau |\n\n"
    "# Guide (English)\n\nA circuit is built with a right click.\n";

class Aide : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    ASSERT_TRUE(dossier.isValid());
    ASSERT_TRUE(QDir(dossier.path()).mkdir("images"));
    QImage figure(120, 60, QImage::Format_RGB32);
    figure.fill(QColor(40, 120, 220));
    ASSERT_TRUE(figure.save(dossier.filePath("images/figure.png")));
    Ecrire(dossier.filePath("guide.md"), PetitGuide);
  }
  QTemporaryDir dossier;
};

}  // namespace

TEST_F(Aide, UnPetitGuideDonneUnPdfDePlusieursPagesAvecSesImages) {
  const QString pdf = dossier.filePath("help.pdf");
  const Resultat r = Lancer({dossier.filePath("guide.md"), pdf});
  ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
  const QByteArray octets = Lire(pdf);
  AttendrePdf(octets);
  EXPECT_GE(Pages(octets), 2);
  EXPECT_TRUE(octets.contains("/Subtype /Image"));
}

TEST_F(Aide, UnGuideQuiNePeutEtreConstruitLaisseLaCibleIntacte) {
  struct Cas {
    const char* nom;
    QStringList arguments;   // relative to the test folder; the target is always help.pdf
    const char* motAttendu;  // a word the message must name
    int code;
  };
  const QByteArray guideSansImage = "# Guide\n\n![absente](images/absente.png)\n";
  Ecrire(dossier.filePath("sans-image.md"), guideSansImage);
  const Cas cas[] = {
      {"guide absent", {"absent.md", "help.pdf"}, "absent.md", 1},
      {"image absente", {"sans-image.md", "help.pdf"}, "absente.png", 1},
      {"arguments manquants", {"guide.md"}, "usage", 2},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const QString pdf = dossier.filePath("help.pdf");
    Ecrire(pdf, "ancien guide");
    QStringList arguments;
    for (const QString& a : k.arguments) arguments << dossier.filePath(a);
    const Resultat r = Lancer(arguments);
    EXPECT_EQ(r.code, k.code);
    EXPECT_TRUE(r.erreurs.contains(k.motAttendu)) << r.erreurs.toStdString();
    EXPECT_EQ(Lire(pdf), QByteArray("ancien guide"));
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dossier.path()).entryList({"help.pdf*"}, QDir::Files), QStringList{"help.pdf"});
  }
}

TEST_F(Grafsim, LeGuideLivreEstUnPdfIllustre) {
  // help.pdf of the data folder, built from docs/guide with every build.
  const QByteArray octets = Lire(GRAFSIM_DONNEES "/help.pdf");
  ASSERT_FALSE(octets.isEmpty());
  AttendrePdf(octets);
  EXPECT_GE(Pages(octets), 8);
  EXPECT_TRUE(octets.contains("/Subtype /Image"));
}

// The guide's pictures are what the program draws today: drawn again by the tool (the program's
// drawing code for the components and charts), each is the picture the guide carries. A change
// to a drawing fails here until the pictures are drawn again (grafsim-aide --figures).
TEST_F(Aide, LesImagesDuGuideSontCeQueLeProgrammeDessine) {
  ASSERT_TRUE(QDir(dossier.path()).mkdir("figures"));
  const Resultat r = Lancer({"--figures", dossier.filePath("figures")});
  ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
  const QDir guide(GRAFSIM_SOURCES "/docs/guide/images");
  const QStringList noms = guide.entryList({"*.png"}, QDir::Files);
  ASSERT_GE(noms.size(), 20);
  for (const QString& nom : noms) {
    SCOPED_TRACE(nom.toStdString());
    const QImage attendue(guide.filePath(nom));
    const QImage dessinee(dossier.filePath("figures/" + nom));
    ASSERT_FALSE(dessinee.isNull());
    EXPECT_EQ(dessinee.size(), attendue.size());
    EXPECT_TRUE(dessinee.convertToFormat(QImage::Format_RGB32) ==
                attendue.convertToFormat(QImage::Format_RGB32));
  }
}
