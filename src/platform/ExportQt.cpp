#include "platform/ExportQt.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>

#include "platform/CanevasQt.h"
#include "platform/CanevasVectorielQt.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/NomsOctets.h"

namespace {
QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void DessinerSurPeintre(QPainter& p, const TDessinExporte& d) {
  p.fillRect(QRect(0, 0, d.Largeur, d.Hauteur), VersQColor(d.Fond));
  CanevasVectoriel c(&p);
  c.Pinceau(d.Fond);
  d.Dessiner(c);
}

// Each format is made in memory and written as every file of the program is (a temporary file
// renamed over the target): the path never passes through a QString.
bool Ecrire(const std::string& chemin, const QByteArray& octets) {
  try {
    EcrireFichier(chemin, std::vector<uint8_t>(octets.begin(), octets.end()));
    return true;
  } catch (const ErreurES&) {
    return false;
  }
}

// The screen's own surface on a picture of the drawing's size: the same pixels as the window.
bool EcrirePng(QIODevice& f, const TDessinExporte& d) {
  QImage image(d.Largeur, d.Hauteur, QImage::Format_RGB32);
  image.fill(VersQColor(d.Fond));
  {
    CanevasQt c(&image);
    c.Pinceau(d.Fond);
    d.Dessiner(c);
  }
  return image.save(&f, "PNG");
}

bool EcrireSvg(QIODevice& f, const TDessinExporte& d) {
  QSvgGenerator svg;
  svg.setOutputDevice(&f);
  svg.setSize(QSize(d.Largeur, d.Hauteur));
  svg.setViewBox(QRect(0, 0, d.Largeur, d.Hauteur));
  svg.setTitle(Q(d.Titre));
  svg.setResolution(96);
  QPainter p(&svg);
  DessinerSurPeintre(p, d);
  return p.end();
}

// The page is the drawing's size at 96 pixels an inch, so that it prints at its screen size.
bool EcrirePdf(QIODevice& f, const TDessinExporte& d) {
  QPdfWriter pdf(&f);
  pdf.setTitle(Q(d.Titre));
  pdf.setCreator("grafsim");
  pdf.setResolution(96);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setPageSize(QPageSize(QSizeF(d.Largeur * 72.0 / 96.0, d.Hauteur * 72.0 / 96.0),
                            QPageSize::Point, QString(), QPageSize::ExactMatch));
  QPainter p(&pdf);
  if (!p.isActive()) return false;
  DessinerSurPeintre(p, d);
  return p.end();
}

std::string Minuscules(std::string t) {
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return t;
}
}  // namespace

bool EcrireDessin(const std::string& chemin, const TDessinExporte& d, std::string& erreur) {
  const std::string nom = NomSansDossier(chemin);
  const size_t point = nom.rfind('.');
  const std::string extension =
      point == std::string::npos || point == 0 ? std::string() : Minuscules(nom.substr(point + 1));
  if (d.Largeur <= 0 || d.Hauteur <= 0 || !d.Dessiner) {
    erreur = "nothing to draw";
    return false;
  }
  if (extension != "png" && extension != "svg" && extension != "pdf") {
    erreur = NomLisible(chemin) + ": not a .png, .svg or .pdf file";
    return false;
  }
  QByteArray octets;
  bool fait = false;
  {
    QBuffer tampon(&octets);
    if (tampon.open(QIODevice::WriteOnly))
      fait = extension == "png"   ? EcrirePng(tampon, d)
             : extension == "svg" ? EcrireSvg(tampon, d)
                                  : EcrirePdf(tampon, d);
  }
  fait = fait && Ecrire(chemin, octets);
  if (!fait) erreur = NomLisible(chemin) + ": cannot be written";
  return fait;
}

bool ImprimerDessin(const TDessinExporte& d) {
  if (d.Largeur <= 0 || d.Hauteur <= 0 || !d.Dessiner) return false;
  QPrinter imprimante(QPrinter::HighResolution);
  imprimante.setDocName(Q(d.Titre));
  QPrintDialog dialogue(&imprimante, QApplication::activeWindow());
  if (dialogue.exec() != QDialog::Accepted) return false;
  QPainter p(&imprimante);
  if (!p.isActive()) return false;
  // Scaled to fit the page, never beyond twice the screen size.
  const QRectF page = imprimante.pageRect(QPrinter::DevicePixel);
  const double echelle = std::min(
      {page.width() / d.Largeur, page.height() / d.Hauteur, 2.0 * imprimante.resolution() / 96.0});
  p.scale(echelle, echelle);
  DessinerSurPeintre(p, d);
  return true;
}

void InstallerExportQt() {
  Export.Ecrire = EcrireDessin;
  Export.Imprimer = ImprimerDessin;
}
