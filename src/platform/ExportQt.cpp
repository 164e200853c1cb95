#include "platform/ExportQt.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "platform/CanevasQt.h"
#include "platform/CanevasVectorielQt.h"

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

// The screen's own surface on a picture of the drawing's size: the same pixels as the window.
bool EcrirePng(const QString& chemin, const TDessinExporte& d) {
  QImage image(d.Largeur, d.Hauteur, QImage::Format_RGB32);
  image.fill(VersQColor(d.Fond));
  {
    CanevasQt c(&image);
    c.Pinceau(d.Fond);
    d.Dessiner(c);
  }
  QSaveFile f(chemin);
  return f.open(QIODevice::WriteOnly) && image.save(&f, "PNG") && f.commit();
}

bool EcrireSvg(const QString& chemin, const TDessinExporte& d) {
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QSvgGenerator svg;
  svg.setOutputDevice(&f);
  svg.setSize(QSize(d.Largeur, d.Hauteur));
  svg.setViewBox(QRect(0, 0, d.Largeur, d.Hauteur));
  svg.setTitle(Q(d.Titre));
  svg.setResolution(96);
  {
    QPainter p(&svg);
    DessinerSurPeintre(p, d);
  }
  return f.commit();
}

// The page is the drawing's size at 96 pixels an inch, so that it prints at its screen size.
bool EcrirePdf(const QString& chemin, const TDessinExporte& d) {
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) return false;
  {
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
  }
  return f.commit();
}
}  // namespace

bool EcrireDessin(const std::string& chemin, const TDessinExporte& d, std::string& erreur) {
  const QString c = Q(chemin);
  const QString extension = QFileInfo(c).suffix().toLower();
  if (d.Largeur <= 0 || d.Hauteur <= 0 || !d.Dessiner) {
    erreur = "nothing to draw";
    return false;
  }
  bool ecrit = false;
  if (extension == "png")
    ecrit = EcrirePng(c, d);
  else if (extension == "svg")
    ecrit = EcrireSvg(c, d);
  else if (extension == "pdf")
    ecrit = EcrirePdf(c, d);
  else {
    erreur = chemin + ": not a .png, .svg or .pdf file";
    return false;
  }
  if (!ecrit) erreur = chemin + ": cannot be written";
  return ecrit;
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
