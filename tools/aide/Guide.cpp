#include "Guide.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/Erreurs.h"
#include "platform/FichierType.h"

// The guide's Markdown, all three languages: far below this.
constexpr TBorne BorneGuide{8 << 20, "a guide"};

namespace {

// The width of the text on an A4 page with the 2 cm margins that printing gives an unpaginated
// document, in layout units (1/96 inch): 210 mm less 40 mm.
constexpr double LargeurTexte = (210.0 - 40.0) / 25.4 * 96.0;

struct Image {
  int debut;
  int longueur;
  QTextImageFormat format;
};

// Loads every picture the guide names and sets its shown size; false when one cannot be read.
bool ChargerImages(QTextDocument& doc, const QDir& dossier, QString& erreur) {
  // Collected first: changing a fragment's format while walking the fragments would split them.
  std::vector<Image> images;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.isValid() && f.charFormat().isImageFormat())
        images.push_back({f.position(), f.length(), f.charFormat().toImageFormat()});
    }
  }
  for (auto& i : images) {
    const QString nom = i.format.name();
    const QString chemin = dossier.filePath(nom);
    QImage image(chemin);
    if (image.isNull()) {
      erreur = QString("picture %1 of the guide cannot be read (%2)").arg(nom, chemin);
      return false;
    }
    doc.addResource(QTextDocument::ImageResource, QUrl(nom), image);
    const double largeur = std::min(image.width() / 2.0, LargeurTexte);
    i.format.setWidth(largeur);
    i.format.setHeight(largeur * image.height() / image.width());
    // A picture within a line of text (a tool bar button) sits on the middle of the line.
    i.format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    QTextCursor c(&doc);
    c.setPosition(i.debut);
    c.setPosition(i.debut + i.longueur, QTextCursor::KeepAnchor);
    c.setCharFormat(i.format);
  }
  return true;
}

void SautsDePage(QTextDocument& doc) {
  bool premier = true;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() != 1) continue;
    if (premier) {
      premier = false;
      continue;
    }
    QTextBlockFormat f = b.blockFormat();
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(b).setBlockFormat(f);
  }
}

}  // namespace

int CompterPages(const QByteArray& pdf) {
  // Page objects are "/Type /Page"; the page tree is "/Type /Pages".
  static const QRegularExpression page("/Type\\s*/Page(?![A-Za-z])");
  int n = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
  return n;
}

bool PreparerGuide(QTextDocument& doc, const QString& guide, QString& erreur) {
  std::string raison;
  const auto source = EssayerLireFichier(guide.toStdString(), BorneGuide, &raison);
  if (!source) {
    erreur = QString("the guide cannot be read: %1").arg(QString::fromStdString(raison));
    return false;
  }
  const QString texte =
      QString::fromUtf8(reinterpret_cast<const char*>(source->data()), qsizetype(source->size()));

  QFont police("DejaVu Sans");
  police.setPointSizeF(10);
  doc.setDefaultFont(police);
  doc.setMarkdown(texte, QTextDocument::MarkdownDialectGitHub);
  if (!ChargerImages(doc, QFileInfo(guide).absoluteDir(), erreur)) return false;
  SautsDePage(doc);
  return true;
}

bool ConstruireAide(const QString& guide, const QString& pdf, QString& erreur, int& pages) {
  QTextDocument doc;
  if (!PreparerGuide(doc, guide, erreur)) return false;

  // Printed into memory first: the PDF engine closes its device when it ends, and the target is
  // only replaced once the whole document is there.
  QByteArray octets;
  {
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter ecrivain(&tampon);
    ecrivain.setPageSize(QPageSize(QPageSize::A4));
    ecrivain.setResolution(300);
    ecrivain.setTitle("grafsim");
    ecrivain.setCreator("grafsim-aide");
    doc.print(&ecrivain);
  }
  pages = CompterPages(octets);
  if (!octets.startsWith("%PDF") || pages == 0) {
    erreur = QString("laying out %1 gave no page").arg(guide);
    return false;
  }

  try {
    EcrireFichier(pdf.toStdString(), std::vector<uint8_t>(octets.begin(), octets.end()));
  } catch (const ErreurES& e) {
    erreur = QString::fromStdString(e.what());
    return false;
  }
  return true;
}
