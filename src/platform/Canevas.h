#pragma once
// A GDI-like drawing surface: a 1-pixel solid pen, a solid brush and a font.
// Conventions of the surface every drawing of the program was designed for:
//  - a rectangle or ellipse (l, t, r, b) covers l..r-1 and t..b-1: right and bottom lie outside;
//  - LigneVers paints from the pen position up to, not including, the end point;
//  - closed shapes are filled with the brush and outlined with the pen;
//  - EcrireTexte fills the text's background with the brush (this is how erasing text works).
// Texts are UTF-8.
#include <array>
#include <string>
#include <vector>

#include "platform/Types.h"

// A picture held in memory, 0x00BBGGRR per pixel, row by row.
struct TImage {
  int32_t Largeur = 0;
  int32_t Hauteur = 0;
  std::vector<TCouleur> Pixels;
  TCouleur Pixel(int32_t x, int32_t y) const {
    return Pixels[size_t(y) * size_t(Largeur) + size_t(x)];
  }
};

// A drawing a surface may keep and paint again (Canevas::DessinDeplacable): everything it
// reads besides the surface's state, its origin and its colour, in words chosen by the caller.
struct CleDessin {
  std::array<uint32_t, 4> Mots{};
  friend bool operator==(const CleDessin&, const CleDessin&) = default;
};

// The drawing of a key, made from the key alone: draws with its origin at `origine` in `couleur`
// (used only as the colour of pixels, pen or brush) on the surface that asked for it, and
// answers whether
// its own roundings are the same wherever the origin lies.
using DessinDeCle = bool (*)(const CleDessin& cle, TPoint origine, TCouleur couleur);

class Canevas {
 public:
  Canevas();
  Canevas(const Canevas& autre);
  Canevas& operator=(const Canevas&) = default;
  virtual ~Canevas();

  // A surface may keep what it drew to draw it again faster (shapes, texts, whole drawings).
  // Oublier empties all of it: what is drawn next is the same, only slower the first time.
  virtual void Oublier() {}

  // State. The setters are virtual so that the recording surface can list them.
  virtual void Stylo(TCouleur c) { CouleurStylo_ = c; }
  virtual void Pinceau(TCouleur c) { CouleurPinceau_ = c; }
  virtual void Police(const TPolice& p) { Police_ = p; }
  virtual void CouleurPolice(TCouleur c) { Police_.Couleur = c; }
  virtual void GrasPolice(bool gras) { Police_.Gras = gras; }
  TCouleur CouleurStylo() const { return CouleurStylo_; }
  TCouleur CouleurPinceau() const { return CouleurPinceau_; }
  const TPolice& PoliceCourante() const { return Police_; }
  TPoint PositionStylo() const { return Position_; }

  // Drawing.
  virtual void DeplacerVers(int32_t x, int32_t y) { Position_ = {x, y}; }
  virtual void LigneVers(int32_t x, int32_t y) = 0;  // moves the pen position to (x, y)
  virtual void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) = 0;
  // The rectangle in the brush alone, as a blank: the pen takes the brush's colour for it and
  // comes back. (Outlined in the pen, the circuit's blank of the whole surface left a line along
  // its top and left edges in whatever pen the last drawing left, as thick as the zoom.)
  void Blanchir(int32_t l, int32_t t, int32_t r, int32_t b);
  virtual void RectangleArrondi(int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                                int32_t he) = 0;
  virtual void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) = 0;
  // Pie of the ellipse (l, t, r, b), counter-clockwise from the ray through (x1, y1) to the ray
  // through (x2, y2).
  virtual void Secteur(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1,
                       int32_t x2, int32_t y2) = 0;
  virtual void Polygone(const std::vector<TPoint>& points) = 0;
  virtual void Polyligne(const std::vector<TPoint>& points) = 0;
  virtual void EcrireTexte(int32_t x, int32_t y, const std::string& texte) = 0;
  virtual int32_t LargeurTexte(const std::string& texte) = 0;
  virtual int32_t HauteurTexte(const std::string& texte) = 0;
  // Copies the picture at (x, y), pixels of colour `transparente` replaced by the brush colour.
  virtual void DessinerImage(int32_t x, int32_t y, const TImage& image, TCouleur transparente) = 0;

  // A drawing that can be moved: draws what `dessiner(cle, origine, couleur)` draws. A surface
  // may keep its pixels and, for the same key, paint them again at another origin, in another
  // colour, pen and brush, instead of calling `dessiner` (the Qt surface does:
  // DessinsGardesQt.h); this one simply calls it.
  virtual void DessinDeplacable(const CleDessin& cle, TPoint origine, TCouleur couleur,
                                DessinDeCle dessiner) {
    dessiner(cle, origine, couleur);
  }

 protected:
  TCouleur CouleurStylo_ = clNoir;
  TCouleur CouleurPinceau_ = clBlanc;
  TPolice Police_;
  TPoint Position_;
};

// Every surface alive forgets what it keeps (Canevas::Oublier): the start-up reset calls it, so
// that each test starts from surfaces that keep nothing.
void OublierToutesLesSurfaces();
