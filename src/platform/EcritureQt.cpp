/*
 * Encodes pictures into byte vectors through a QBuffer laid over a QByteArray. For SVG and PDF the
 * caller's function paints between begin and end, and a failure there throws instead of returning
 * partial bytes. EcrireImagePng calls EcrireFichier only once the encoding has succeeded.
 */
#include "platform/EcritureQt.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "platform/Erreurs.h"
#include "platform/FichierType.h"

namespace {
std::vector<uint8_t> Octets(const QByteArray& a) {
  return std::vector<uint8_t>(a.begin(), a.end());
}
}  // namespace

std::vector<uint8_t> OctetsPng(const QImage& image) {
  QByteArray a;
  QBuffer b(&a);
  b.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&b, "PNG"))
    throw ErreurES("the picture cannot be encoded as PNG");
  return Octets(a);
}

std::vector<uint8_t> OctetsSvg(QSize taille, const QString& titre,
                               const std::function<void(QPainter&)>& dessiner) {
  QByteArray a;
  QBuffer b(&a);
  b.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&b);
  svg.setSize(taille);
  // A view box equal to the size makes one drawing unit one pixel.
  svg.setViewBox(QRect(QPoint(0, 0), taille));
  svg.setTitle(titre);
  svg.setResolution(96);
  QPainter p;
  if (!p.begin(&svg)) throw ErreurES("the SVG document cannot be drawn");
  dessiner(p);
  // Ended explicitly because the painter's destructor would lose the result.
  if (!p.end()) throw ErreurES("the SVG document cannot be drawn");
  return Octets(a);
}

std::vector<uint8_t> OctetsPdf(QSize taille, const QString& titre,
                               const std::function<void(QPainter&)>& dessiner) {
  QByteArray a;
  QBuffer b(&a);
  b.open(QIODevice::WriteOnly);
  {
    // The inner block destroys the painter, then the writer, before the bytes are checked and
    // copied.
    QPdfWriter pdf(&b);
    pdf.setTitle(titre);
    pdf.setCreator("grafsim");
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Converts pixels to points: 960 x 480 gives 720 x 360. ExactMatch prevents snapping to a
    // nearby standard page size.
    pdf.setPageSize(QPageSize(QSizeF(taille.width() * 72.0 / 96.0, taille.height() * 72.0 / 96.0),
                              QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter p;
    if (!p.begin(&pdf)) throw ErreurES("the PDF document cannot be drawn");
    dessiner(p);
    if (!p.end()) throw ErreurES("the PDF document cannot be drawn");
  }
  if (a.isEmpty()) throw ErreurES("the PDF document cannot be drawn");
  return Octets(a);
}

void EcrireImagePng(const std::string& chemin, const QImage& image) {
  std::vector<uint8_t> octets;
  try {
    octets = OctetsPng(image);
  } catch (const ErreurES& e) {
    // Adds the path to encoding errors only; those of EcrireFichier pass unchanged.
    throw ErreurFichier("cannot write " + chemin + ": " + e.what(), chemin, e.what());
  }
  EcrireFichier(chemin, octets);
}
