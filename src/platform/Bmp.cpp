/*
 * Turns the bytes of a bitmap into a TImage and a TImage back into bytes. Reading goes from the
 * path to the file's bytes and then to the decoder, which checks the header, the sizes and the
 * palette before it allocates any pixels, and answers nothing for a form it does not take. Decoded
 * rows run from the top down with red in the low byte, whatever the row order in the file.
 */
#include "platform/Bmp.h"

#include "platform/FichierType.h"
#include "platform/Octets.h"

// File header, 14 bytes: 0 "BM" | 2 u32 file size | 6 u32 reserved | 10 u32 offset of the pixels.
// Info header from 14: 0 u32 header size (40 or more) | 4 i32 width | 8 i32 height (negative:
// top-down) | 12 u16 planes | 14 u16 bits per pixel | 16 u32 compression (0 none, 3 bit fields)
// | 20 u32 image size | 24 i32 x ppm | 28 i32 y ppm | 32 u32 colours used | 36 u32 important.
// For bit fields the three masks follow the 40 bytes. Rows are padded to 4 bytes.
namespace {
constexpr int64_t MaxPixels = int64_t(1) << 26;

// The low byte is read in its own statement because C++ does not fix which operand of | is
// evaluated first.
uint16_t U16(Lecteur& l) {
  uint16_t b0 = l.U8();
  return uint16_t(b0 | uint16_t(l.U8()) << 8);
}
}  // namespace

std::optional<TImage> DecoderBmp(std::span<const uint8_t> octets) {
  try {
    Lecteur l(octets, "bitmap");
    if (l.U8() != 'B' || l.U8() != 'M') return std::nullopt;
    l.Sauter(8);
    uint32_t debutPixels = l.U32();
    uint32_t tailleEntete = l.U32();
    if (tailleEntete < 40) return std::nullopt;
    int32_t largeur = l.I32();
    int32_t hauteur = l.I32();
    uint16_t plans = U16(l);
    uint16_t bits = U16(l);
    uint32_t compression = l.U32();
    l.Sauter(12);
    uint32_t nbCouleurs = l.U32();
    l.Sauter(4);
    // The height of INT32_MIN is refused because its opposite does not fit the image's 32-bit
    // height.
    if (plans != 1 || largeur <= 0 || hauteur == 0 || hauteur == INT32_MIN) return std::nullopt;
    bool basEnHaut = hauteur > 0;
    int64_t h = basEnHaut ? hauteur : -int64_t(hauteur);
    if (int64_t(largeur) * h > MaxPixels) return std::nullopt;
    if (bits == 32 && compression == 3) {
      uint32_t r = l.U32(), g = l.U32(), b = l.U32();
      // Only the masks that match the byte order blue, green, red are taken, since the pixel loop
      // reads q[0] as blue without looking at them.
      if (r != 0x00FF0000 || g != 0x0000FF00 || b != 0x000000FF) return std::nullopt;
    } else if (compression != 0 || (bits != 24 && bits != 32 && bits != 8)) {
      return std::nullopt;
    }
    std::vector<TCouleur> palette;
    if (bits == 8) {
      size_t n = nbCouleurs == 0 ? 256 : nbCouleurs;
      if (n > 256) return std::nullopt;
      // A second reader starts again from the first byte, so the palette is found after a header
      // of any length: at 14 + 40 = 54 for the shortest.
      Lecteur lp(octets, "bitmap palette");
      lp.Sauter(14 + size_t(tailleEntete));
      for (size_t i = 0; i < n; ++i) {
        uint8_t b = lp.U8(), g = lp.U8(), r = lp.U8();
        lp.U8();
        palette.push_back(TCouleur(r) | TCouleur(g) << 8 | TCouleur(b) << 16);
      }
    }
    // Bytes per row, rounded up to a multiple of 4: 5 pixels of 24 bits take 15 bytes, so 16.
    size_t ligne = (size_t(largeur) * bits / 8 + 3) / 4 * 4;
    // The offset is tested first, so the subtraction cannot wrap; past this point the row pointers
    // stay inside the file.
    if (debutPixels > octets.size() || ligne * size_t(h) > octets.size() - debutPixels)
      return std::nullopt;
    TImage image;
    image.Largeur = largeur;
    image.Hauteur = int32_t(h);
    image.Pixels.resize(size_t(largeur) * size_t(h));
    for (int64_t y = 0; y < h; ++y) {
      // In a bottom-up file the picture's top row, y = 0, is the last one stored, h - 1.
      const uint8_t* p = octets.data() + debutPixels + ligne * size_t(basEnHaut ? h - 1 - y : y);
      for (int32_t x = 0; x < largeur; ++x) {
        TCouleur c;
        if (bits == 8) {
          uint8_t i = p[x];
          // A short palette leaves some indexes without a colour; one such pixel refuses the whole
          // picture.
          if (i >= palette.size()) return std::nullopt;
          c = palette[i];
        } else {
          const uint8_t* q = p + size_t(x) * (bits / 8);
          c = TCouleur(q[2]) | TCouleur(q[1]) << 8 | TCouleur(q[0]) << 16;
        }
        image.Pixels[size_t(y) * size_t(largeur) + size_t(x)] = c;
      }
    }
    return image;
  } catch (const ErreurES&) {
    return std::nullopt;  // a header cut short
  }
}

std::optional<TImage> LireBmp(const std::string& chemin) {
  auto octets = EssayerLireFichier(chemin, BorneImage);
  if (!octets) return std::nullopt;
  return DecoderBmp(*octets);
}

std::vector<uint8_t> EncoderBmp(const TImage& image) {
  size_t ligne = (size_t(image.Largeur) * 3 + 3) / 4 * 4;
  uint32_t taillePixels = uint32_t(ligne * size_t(image.Hauteur));
  std::vector<uint8_t> o;
  Ecrivain e(o);
  e.U8('B');
  e.U8('M');
  e.U32(54 + taillePixels);
  e.U32(0);
  e.U32(54);
  e.U32(40);
  e.I32(image.Largeur);
  e.I32(image.Hauteur);
  // Planes (1) and bits per pixel (24) are 16-bit fields, written low byte first.
  e.U8(1);
  e.U8(0);
  e.U8(24);
  e.U8(0);
  e.U32(0);
  e.U32(taillePixels);
  e.I32(2835);
  e.I32(2835);
  e.U32(0);
  e.U32(0);
  for (int32_t y = image.Hauteur - 1; y >= 0; --y) {
    for (int32_t x = 0; x < image.Largeur; ++x) {
      TCouleur c = image.Pixel(x, y);
      e.U8(uint8_t(c >> 16));
      e.U8(uint8_t(c >> 8));
      e.U8(uint8_t(c));
    }
    // Pads the row to the size counted in the header: 1 zero byte for 5 pixels.
    e.Zeros(ligne - size_t(image.Largeur) * 3);
  }
  return o;
}
