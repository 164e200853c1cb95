/*
 * Turns drawing calls into text entries appended to Appels, in the order they arrive. Setters of
 * pen, brush, font and position run the Canevas version first and then record, so the inherited
 * state is updated as well as listed. Shapes, texts and images are only recorded, and the two text
 * measures return fixed figures without adding an entry.
 */
#include "platform/CanevasTrace.h"

namespace {
// Writes no point count, so an empty list gives the bare name; points (1,2) and (3,4) give
// "Polyligne 1 2 3 4".
std::string Points(const char* nom, const std::vector<TPoint>& points) {
  std::string s = nom;
  for (const auto& p : points) s += " " + std::to_string(p.x) + " " + std::to_string(p.y);
  return s;
}
std::string Entiers(const char* nom, std::initializer_list<int64_t> valeurs) {
  std::string s = nom;
  for (auto v : valeurs) s += " " + std::to_string(v);
  return s;
}
}  // namespace

void CanevasTrace::Stylo(TCouleur c) {
  Canevas::Stylo(c);
  Appels.push_back(Entiers("Stylo", {c}));
}
void CanevasTrace::Pinceau(TCouleur c) {
  Canevas::Pinceau(c);
  Appels.push_back(Entiers("Pinceau", {c}));
}
void CanevasTrace::Police(const TPolice& p) {
  Canevas::Police(p);
  Appels.push_back("Police " + p.Nom + " " + std::to_string(p.Taille) + " " +
                   std::to_string(int(p.Gras)) + " " + std::to_string(p.Couleur));
}
void CanevasTrace::CouleurPolice(TCouleur c) {
  Canevas::CouleurPolice(c);
  Appels.push_back(Entiers("CouleurPolice", {c}));
}
void CanevasTrace::GrasPolice(bool gras) {
  Canevas::GrasPolice(gras);
  Appels.push_back(Entiers("GrasPolice", {int(gras)}));
}
void CanevasTrace::DeplacerVers(int32_t x, int32_t y) {
  Canevas::DeplacerVers(x, y);
  Appels.push_back(Entiers("DeplacerVers", {x, y}));
}
void CanevasTrace::LigneVers(int32_t x, int32_t y) {
  // The current point is stored directly here, without going through the base class, so it follows
  // the line's end.
  Position_ = {x, y};
  Appels.push_back(Entiers("LigneVers", {x, y}));
}
void CanevasTrace::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  Appels.push_back(Entiers("Rectangle", {l, t, r, b}));
}
void CanevasTrace::RectangleArrondi(int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                                    int32_t he) {
  Appels.push_back(Entiers("RectangleArrondi", {l, t, r, b, le, he}));
}
void CanevasTrace::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  Appels.push_back(Entiers("Ellipse", {l, t, r, b}));
}
void CanevasTrace::Secteur(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1,
                           int32_t x2, int32_t y2) {
  Appels.push_back(Entiers("Secteur", {l, t, r, b, x1, y1, x2, y2}));
}
void CanevasTrace::Polygone(const std::vector<TPoint>& points) {
  Appels.push_back(Points("Polygone", points));
}
void CanevasTrace::Polyligne(const std::vector<TPoint>& points) {
  Appels.push_back(Points("Polyligne", points));
}
void CanevasTrace::EcrireTexte(int32_t x, int32_t y, const std::string& texte) {
  // The text goes last and unquoted, so spaces in it cannot shift the two coordinates before it.
  Appels.push_back(Entiers("Texte", {x, y}) + " " + texte);
}
int32_t CanevasTrace::LargeurTexte(const std::string& texte) {
  // Counts bytes, not characters: "Verin1" gives 36, and a letter taking two bytes in UTF-8 counts
  // for 12.
  return int32_t(texte.size()) * 6;
}
int32_t CanevasTrace::HauteurTexte(const std::string&) {
  return 13;
}
void CanevasTrace::DessinerImage(int32_t x, int32_t y, const TImage& image, TCouleur transparente) {
  // Only the size is listed, so two images of equal size with different pixels leave the same
  // entry.
  Appels.push_back(Entiers("Image", {x, y, image.Largeur, image.Hauteur, transparente}));
}
