/*
 * Turns a drawing, given as a size, a background colour and a drawing callback, into a PNG, SVG or
 * PDF file or a printed page. SVG, PDF and paper go through one shared painter routine, while PNG
 * is drawn on the screen canvas over an image. InstallerExportQt hooks the two entry points into
 * Export.
 */
#include "platform/ExportQt.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/CanevasQt.h"
#include "platform/CanevasVectorielQt.h"
#include "platform/EcritureQt.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/NomsOctets.h"

namespace {
QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A scale set on the painter beforehand applies to the background and the drawing alike; printing
// relies on this.
void DessinerSurPeintre(QPainter& p, const TDessinExporte& d) {
  p.fillRect(QRect(0, 0, d.Largeur, d.Hauteur), VersQColor(d.Fond));
  CanevasVectoriel c(&p);
  c.Pinceau(d.Fond);
  d.Dessiner(c);
}

// The screen's own surface on a picture of the drawing's size: the same pixels as the window.
std::vector<uint8_t> OctetsPngDessin(const TDessinExporte& d) {
  QImage image(d.Largeur, d.Hauteur, QImage::Format_RGB32);
  image.fill(VersQColor(d.Fond));
  {
    CanevasQt c(&image);
    c.Pinceau(d.Fond);
    d.Dessiner(c);
  }
  return OctetsPng(image);
}
}  // namespace

bool EcrireDessin(const std::string& chemin, const TDessinExporte& d, std::string& erreur) {
  const QString c = Q(chemin);
  // The suffix is what follows the last dot, in lower case: "plan.v2.PNG" gives "png".
  const QString extension = QFileInfo(c).suffix().toLower();
  if (d.Largeur <= 0 || d.Hauteur <= 0 || !d.Dessiner) {
    erreur = "nothing to draw";
    return false;
  }
  if (extension != "png" && extension != "svg" && extension != "pdf") {
    erreur = NomLisible(chemin) + ": not a .png, .svg or .pdf file";
    return false;
  }
  auto peindre = [&d](QPainter& p) { DessinerSurPeintre(p, d); };
  const QSize taille(d.Largeur, d.Hauteur);
  // The bytes are complete in memory before the file is touched, so a drawing that fails leaves an
  // existing file alone.
  try {
    // The page of a PDF is the drawing's size at 96 pixels an inch: it prints at its screen size.
    const std::vector<uint8_t> octets = extension == "png" ? OctetsPngDessin(d)
                                        : extension == "svg"
                                            ? OctetsSvg(taille, Q(d.Titre), peindre)
                                            : OctetsPdf(taille, Q(d.Titre), peindre);
    EcrireFichier(chemin, octets);
  } catch (const ErreurFichier& e) {
    // This text already names the file, unlike that of the broader ErreurES below, which gets the
    // path added.
    erreur = e.what();
    return false;
  } catch (const ErreurES& e) {
    erreur = "cannot write " + NomLisible(chemin) + ": " + e.what();
    return false;
  }
  return true;
}

bool ImprimerDessin(const TDessinExporte& d) {
  if (d.Largeur <= 0 || d.Hauteur <= 0 || !d.Dessiner) return false;
  QPrinter imprimante(QPrinter::HighResolution);
  imprimante.setDocName(Q(d.Titre));
  QPrintDialog dialogue(&imprimante, QApplication::activeWindow());
  // A cancelled dialog returns false just like an empty drawing, with no reason given.
  if (dialogue.exec() != QDialog::Accepted) return false;
  QPainter p(&imprimante);
  if (!p.isActive()) return false;
  // Scaled to fit the page, never beyond twice the screen size.
  const QRectF page = imprimante.pageRect(QPrinter::DevicePixel);
  // At 600 dots an inch the cap is 2 * 600 / 96 = 12.5; an 800 x 600 drawing on a 4800 x 6600 page
  // gets min(6, 11, 12.5) = 6.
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
