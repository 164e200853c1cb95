// grafsim-splash OUT.bmp: draws the splash picture of the program. White pixels become the
// window's colour when the splash shows the picture; the top rows stay clear for the credit line.
#include <iostream>
#include <string>

#include "platform/Bmp.h"
#include "platform/FichierType.h"

namespace {
constexpr int32_t Largeur = 360, Hauteur = 200;
constexpr TCouleur Ciel = 0xF3E6D2, Bande = 0x7A3A1E, Trait = 0x202020, Rouge = 0x2020D0,
                   Gris = 0xA0A0A0;

// 5 x 7 letters of the program's name, one row a byte (bit 4 is the left column).
struct Lettre {
  char c;
  uint8_t lignes[7];
};
constexpr Lettre Lettres[] = {
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
};

struct Dessin {
  TImage image{Largeur, Hauteur, std::vector<TCouleur>(size_t(Largeur) * Hauteur, clBlanc)};
  void Point(int32_t x, int32_t y, TCouleur c) {
    if (x >= 0 && y >= 0 && x < Largeur && y < Hauteur)
      image.Pixels[size_t(y) * Largeur + size_t(x)] = c;
  }
  void Plein(int32_t l, int32_t t, int32_t r, int32_t b, TCouleur c) {
    for (int32_t y = t; y < b; ++y)
      for (int32_t x = l; x < r; ++x) Point(x, y, c);
  }
  void Cadre(int32_t l, int32_t t, int32_t r, int32_t b, TCouleur c) {
    Plein(l, t, r, t + 2, c);
    Plein(l, b - 2, r, b, c);
    Plein(l, t, l + 2, b, c);
    Plein(r - 2, t, r, b, c);
  }
  void Texte(int32_t x, int32_t y, const std::string& t, int32_t pas, TCouleur c) {
    for (char ch : t) {
      for (const auto& l : Lettres)
        if (l.c == ch)
          for (int32_t j = 0; j < 7; ++j)
            for (int32_t i = 0; i < 5; ++i)
              if (l.lignes[j] & (0x10 >> i))
                Plein(x + i * pas, y + j * pas, x + (i + 1) * pas, y + (j + 1) * pas, c);
      x += 6 * pas;
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: grafsim-splash OUT.bmp\n";
    return 2;
  }
  Dessin d;
  d.Plein(0, 16, Largeur, Hauteur, Ciel);
  d.Plein(0, 16, Largeur, 90, Bande);
  d.Texte(36, 32, "GRAFSIM", 6, clBlanc);
  // A small chart: initial step (double box), transition, step, transition.
  d.Cadre(40, 104, 72, 136, Trait);
  d.Cadre(44, 108, 68, 132, Trait);
  d.Plein(55, 136, 57, 160, Trait);
  d.Plein(46, 150, 66, 153, Trait);
  d.Cadre(40, 160, 72, 192, Trait);
  d.Plein(78, 170, 120, 182, clBlanc);
  d.Cadre(78, 170, 120, 182, Trait);
  // A cylinder pushing a workpiece.
  d.Cadre(170, 130, 250, 160, Trait);
  d.Plein(200, 132, 206, 158, Gris);
  d.Plein(206, 143, 290, 147, Trait);
  d.Plein(290, 125, 320, 165, Rouge);
  try {
    EcrireFichier(argv[1], EncoderBmp(d.image));
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
