/*
 * Converts between the 988-byte library records and TElementPerso, and draws and measures the
 * shapes held there. LireElementPerso decodes a record and also keeps its raw bytes in Brut, which
 * EcrireElementPerso later uses as the base it writes the fields over. Drawing and measuring go
 * through NbFormes, which bounds their loops, and through DefinitionElement when the caller has
 * only a number. Shapes count from 1 to 20 and drawings from 1 to 2, so row 0 of Formes stays
 * unused while the drawing index is lowered by one.
 */
#include "render/ElementsPerso.h"

#include <algorithm>
#include <span>

#include "platform/Canevas.h"
#include "platform/Erreurs.h"
#include "platform/Octets.h"
#include "platform/TexteAnsi.h"

namespace {
constexpr size_t PositionNbFormes1 = 21;
constexpr size_t PositionNbFormes2 = 22;
constexpr size_t PositionFormes = 24;
constexpr size_t PositionComportement = 984;

// Shapes of the two drawings alternate: (1, 2) is at 48, (2, 1) at 72, and (20, 2) at 960, ending
// exactly at PositionComportement.
constexpr size_t PositionForme(int j, int k) {
  return PositionFormes + 48 * size_t(j - 1) + TailleForme * size_t(k - 1);
}

// Reads must add up to TailleForme (1 + 4 + 4 + 3 + 4 + 4 + 1 + 3 = 24), since one shape starts
// where the previous one stopped; dropping a skip would shift all that follow.
TForme LireForme(Lecteur& l) {
  TForme f;
  f.Sorte = l.U8();     // 0
  f.DX = l.I32();       // 1
  f.DY = l.I32();       // 5
  l.Sauter(3);          // 9
  f.Largeur = l.I32();  // 12
  f.Hauteur = l.I32();  // 16
  f.Plein = l.U8();     // 20
  l.Sauter(3);          // 21
  return f;
}

// Puts the 32-bit value at `pos` of the record, little-endian.
void Placer32(std::vector<uint8_t>& b, size_t pos, int32_t v) {
  // The unsigned copy makes the shifts plain bit moves for negative values: -2 is stored as FE FF
  // FF FF.
  const uint32_t u = uint32_t(v);
  for (size_t i = 0; i < 4; ++i) b[pos + i] = uint8_t(u >> (8 * i));
}

// Clamps again because the counts are plain fields that can change after loading; j then stays
// within the 21 rows of Formes.
int NbFormes(const TElementPerso& d, int k) {
  return std::min<int>(k == 1 ? d.NbFormes1 : d.NbFormes2, MaxFormes);
}
}  // namespace

TElementPerso LireElementPerso(Lecteur& l) {
  TElementPerso d;
  const auto octets = l.Octets(TailleElementPerso);
  d.Brut.assign(octets.begin(), octets.end());
  // A second reader walks the copied-out record, so l has consumed the whole 988 bytes whatever
  // the decoding below does.
  Lecteur r(octets, l.Quoi());

  const size_t longueur = std::min<size_t>(r.U8(), MaxNomElement);
  // The whole 20-byte field is consumed even for a shorter name; otherwise the counts would not be
  // read from bytes 21 and 22.
  const auto nom = r.Octets(MaxNomElement);
  d.Nom = DepuisAnsi(std::string_view(reinterpret_cast<const char*>(nom.data()), longueur));
  d.NbFormes1 = std::min<uint8_t>(r.U8(), MaxFormes);
  d.NbFormes2 = std::min<uint8_t>(r.U8(), MaxFormes);
  r.Sauter(1);
  for (int j = 1; j <= MaxFormes; ++j)
    for (int k = 1; k <= 2; ++k) d.Formes[size_t(j)][size_t(k - 1)] = LireForme(r);
  d.Comportement = r.U8();
  r.Sauter(3);
  return d;
}

void EcrireElementPerso(Ecrivain& e, const TElementPerso& d) {
  // Works on a copy, so d keeps its Brut; a definition with no raw bytes starts from 988 zeros.
  std::vector<uint8_t> b = d.Brut;
  b.resize(TailleElementPerso, 0);

  // The limit applies to the converted name, where an accented letter such as é takes one byte
  // instead of its two in UTF-8. The check comes before anything reaches e, so a refused name
  // writes no part of a record.
  const auto nom = VersAnsi(d.Nom);
  if (!nom || nom->size() > MaxNomElement)
    throw ErreurES("element name \"" + d.Nom + "\" does not fit in 20 Windows-1252 characters");
  // A name length or a count above 20 is read as 20; while the field still reads the same, the
  // byte stays as it was, so that another creator's bytes survive a save.
  const size_t longueurLue = std::min<size_t>(b[0], MaxNomElement);
  const bool memeNom =
      longueurLue == nom->size() && std::equal(nom->begin(), nom->end(), b.begin() + 1,
                                               [](char c, uint8_t o) { return uint8_t(c) == o; });
  // Only the new characters are replaced: "AB" over "MOTEUR" gives length 2 and leaves "TEUR" in
  // the field, beyond what is read back.
  if (!memeNom) {
    b[0] = uint8_t(nom->size());
    std::copy(nom->begin(), nom->end(), b.begin() + 1);
  }
  // With 25 on disk and 20 in the field the byte stays 25; once the field becomes 7, 7 is written.
  if (std::min<uint8_t>(b[PositionNbFormes1], MaxFormes) != d.NbFormes1)
    b[PositionNbFormes1] = d.NbFormes1;
  if (std::min<uint8_t>(b[PositionNbFormes2], MaxFormes) != d.NbFormes2)
    b[PositionNbFormes2] = d.NbFormes2;
  // All 40 slots are written, including those beyond the counts, so unused shapes survive. Bytes 9
  // to 11 and 21 to 23 of each slot keep their values from Brut.
  for (int j = 1; j <= MaxFormes; ++j) {
    for (int k = 1; k <= 2; ++k) {
      const TForme& f = d.Formes[size_t(j)][size_t(k - 1)];
      const size_t p = PositionForme(j, k);
      b[p] = f.Sorte;
      Placer32(b, p + 1, f.DX);
      Placer32(b, p + 5, f.DY);
      Placer32(b, p + 12, f.Largeur);
      Placer32(b, p + 16, f.Hauteur);
      b[p + 20] = f.Plein;
    }
  }
  b[PositionComportement] = d.Comportement;
  e.Octets(b);
}

// The count and the vector are separate globals, so both are checked; as slot 0 is unused, number
// n needs at least n + 1 entries. The pointer refers into ElementsPerso and must not be kept
// across a change of that vector.
const TElementPerso* DefinitionElement(uint8_t n) {
  if (n == 0 || n > NbElementsPerso || size_t(n) >= ElementsPerso.size()) return nullptr;
  return &ElementsPerso[n];
}

void DessinerForme(uint8_t sorte, TPoint p, int32_t largeur, int32_t hauteur, uint8_t plein,
                   TCouleur couleur, TCouleur fond, Canevas& s) {
  // An unfilled shape is painted with the brush already in place, so the caller must arrive with
  // `fond` selected; the last line restores it for the next shape.
  if (plein != 0) s.Pinceau(couleur);
  const int32_t r = Somme32(p.x, largeur), b = Somme32(p.y, hauteur);
  switch (sorte) {
    case 1:
      s.DeplacerVers(p.x, p.y);
      s.LigneVers(r, b);
      break;
    case 2:
      s.Rectangle(p.x, p.y, r, b);
      break;
    case 3:
      s.Ellipse(p.x, p.y, r, b);
      break;
    case 4: {
      // Widened before the sign change, because the lowest 32-bit value has no positive 32-bit
      // counterpart.
      const int64_t l = largeur < 0 ? -int64_t(largeur) : int64_t(largeur);
      const int64_t h = hauteur < 0 ? -int64_t(hauteur) : int64_t(hauteur);
      s.RectangleArrondi(p.x, p.y, r, b, int32_t(l / 2), int32_t(h / 2));
      break;
    }
    default:
      break;
  }
  s.Pinceau(fond);
}

void DessinerElement(const TElementPerso& d, TPoint ancre, uint8_t etat, TCouleur couleur,
                     TCouleur fond, Canevas& s) {
  // Etat 1 and 2 pick their drawing; any other value is shown as drawing 1.
  const int k = etat == 2 ? 2 : 1;
  const int autre = 3 - k;

  // The clearing extents are bytes (a sum of 300 is kept as 44): an element reaching past 255
  // pixels right of or below its anchor is not wholly cleared.
  uint8_t ex = 0, ey = 0;
  // Both drawings are measured so that switching state leaves no trace of the other one. The order
  // counts once a sum passes 255: 300 then 100 ends at 100, but 100 then 300 ends at 44.
  for (int dessin : {k, autre}) {
    for (int j = 1; j <= NbFormes(d, dessin); ++j) {
      const TForme& f = d.Formes[size_t(j)][size_t(dessin - 1)];
      const int32_t bas = Somme32(f.DY, f.Hauteur), droite = Somme32(f.DX, f.Largeur);
      if (bas > ey) ey = uint8_t(bas);
      if (droite > ex) ex = uint8_t(droite);
    }
  }
  s.Stylo(fond);
  // The interior takes the brush in force on entry; only the pen is set here. With the anchor at x
  // = 100 and ex = 40, the rectangle runs from 98 to 142.
  s.Rectangle(Somme32(ancre.x, -2), Somme32(ancre.y, -2), Somme32(ancre.x, ex + 2),
              Somme32(ancre.y, ey + 2));
  s.Stylo(couleur);
  // Shapes are painted in rising order, so a later one covers an earlier one where they overlap.
  for (int j = 1; j <= NbFormes(d, k); ++j) {
    const TForme& f = d.Formes[size_t(j)][size_t(k - 1)];
    DessinerForme(f.Sorte, {Somme32(ancre.x, f.DX), Somme32(ancre.y, f.DY)}, f.Largeur, f.Hauteur,
                  f.Plein, couleur, fond, s);
  }
}

void DessinerElement(const TComposant& r, Canevas& s) {
  if (const TElementPerso* d = DefinitionElement(r.Param))
    DessinerElement(*d, {r.X, r.Y}, r.Etat, r.Couleur, CouleurFond, s);
}

TRect EtendueElement(const TElementPerso& d) {
  // Shape 1 of drawing 1 seeds the box even when the element has no shape at all.
  const TForme& premiere = d.Formes[1][0];
  TRect e{premiere.DX, premiere.DY, Somme32(premiere.DX, premiere.Largeur),
          Somme32(premiere.DY, premiere.Hauteur)};
  // Both drawings count, so the box stays the same whatever the element's state.
  for (int dessin = 1; dessin <= 2; ++dessin) {
    for (int j = 1; j <= NbFormes(d, dessin); ++j) {
      const TForme& f = d.Formes[size_t(j)][size_t(dessin - 1)];
      e.Left = std::min(e.Left, f.DX);
      e.Top = std::min(e.Top, f.DY);
      e.Right = std::max(e.Right, Somme32(f.DX, f.Largeur));
      e.Bottom = std::max(e.Bottom, Somme32(f.DY, f.Hauteur));
    }
  }
  return e;
}

// Both results are relative to the anchor, since CalculerBoite adds the component's X and Y to
// either one.
TRect EtendueElement(uint8_t n) {
  const TElementPerso* d = DefinitionElement(n);
  return d ? EtendueElement(*d) : TRect{0, 0, 20, 20};
}
