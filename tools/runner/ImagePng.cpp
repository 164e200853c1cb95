// Indexed pictures. A circuit or a chart is drawn in few colours (the background, the
// components' own, black and the highlights): rarely more than a few dozen. Such a picture is
// written as a PNG of one byte a pixel with its exact palette rather than three bytes of RGB, a
// third of the data to compress: about three times faster to encode, and a smaller file. It is
// the same picture because the palette holds every colour the picture has, exactly, and each
// pixel its own colour's index: decoded, the PNG gives back every pixel as it was drawn. A
// picture of more than 256 colours is written as RGB, as before.
#include "ImagePng.h"

#include <QBuffer>
#include <QByteArray>
#include <unordered_map>

#include "platform/EcritureQt.h"
#include "platform/Erreurs.h"

namespace {

// The picture with an index a pixel into its own colours, or a null image when they are more
// than 256.
QImage Indexee(const QImage& rgb) {
  QImage r(rgb.size(), QImage::Format_Indexed8);
  QVector<QRgb> palette;
  std::unordered_map<QRgb, uint8_t> index;
  QRgb derniere = 0;
  uint8_t dernierIndex = 0;
  bool premier = true;
  const int largeur = rgb.width(), hauteur = rgb.height();
  for (int y = 0; y < hauteur; ++y) {
    const QRgb* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uint8_t* cible = r.scanLine(y);
    for (int x = 0; x < largeur; ++x) {
      const QRgb c = source[x] | 0xFF000000u;
      // Runs of one colour are the rule: the last colour needs no look-up.
      if (premier || c != derniere) {
        auto [i, nouveau] = index.try_emplace(c, uint8_t(palette.size()));
        if (nouveau) {
          if (palette.size() == 256) return QImage();
          palette.push_back(c);
        }
        derniere = c;
        dernierIndex = i->second;
        premier = false;
      }
      cible[x] = dernierIndex;
    }
  }
  r.setColorTable(palette);
  return r;
}

}  // namespace

std::vector<uint8_t> OctetsPngRapides(const QImage& image) {
  if (image.format() != QImage::Format_RGB32 || image.isNull()) return OctetsPng(image);
  const QImage indexee = Indexee(image);
  if (indexee.isNull()) return OctetsPng(image);
  // A lighter compression than the default: these pictures are mostly long runs of one colour,
  // which it packs nearly as well (some kilobytes more) in two thirds of the time.
  QByteArray a;
  QBuffer b(&a);
  b.open(QIODevice::WriteOnly);
  if (!indexee.save(&b, "PNG", 80)) throw ErreurES("the picture cannot be encoded as PNG");
  return std::vector<uint8_t>(a.begin(), a.end());
}
