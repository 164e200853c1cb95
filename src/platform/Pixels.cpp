#include "platform/Pixels.h"

void RemplirAppareil(const Pixels& px, int64_t l, int64_t t, int64_t r, int64_t b, uint32_t mot) {
  l = std::max<int64_t>(l, 0);
  t = std::max<int64_t>(t, 0);
  r = std::min<int64_t>(r, px.Largeur);
  b = std::min<int64_t>(b, px.Hauteur);
  if (l >= r || t >= b) return;
  if (r - l == 1) {
    // A column (the sides of rectangles, vertical lines): one pixel a row.
    uint32_t* p = px.Ligne(t) + l;
    for (int64_t y = t; y < b; ++y, p += px.Pas) *p = mot;
    return;
  }
  for (int64_t y = t; y < b; ++y) std::fill_n(px.Ligne(y) + l, r - l, mot);
}

uint64_t Segment(const Pixels& px, TPoint a, TPoint b, uint32_t mot) {
  const int64_t w = px.LargeurLogique(), h = px.HauteurLogique();
  if (a == b) return 0;
  if (a.y == b.y || a.x == b.x) {
    // Along a row or a column: one fill from a towards b, b excluded.
    const bool ligne = a.y == b.y;
    const int64_t de = ligne ? a.x : a.y, vers = ligne ? b.x : b.y;
    const int64_t debut = de < vers ? de : vers + 1, fin = de < vers ? vers : de + 1;
    const int64_t autre = ligne ? a.y : a.x;
    if (ligne)
      Remplir(px, debut, autre, fin, autre + 1, mot);
    else
      Remplir(px, autre, debut, autre + 1, fin, mot);
    const int64_t borne = ligne ? w : h;
    if (autre < 0 || autre >= (ligne ? h : w)) return 0;
    return uint64_t(std::max<int64_t>(0, std::min(fin, borne) - std::max<int64_t>(debut, 0)));
  }
  // Parcourir visits only pixels inside: one word a pixel, or a square of them on a scaled
  // picture (cut at its edges when its size is not a whole number of logical pixels).
  const int64_t k = px.Echelle;
  if (k == 1)
    return Parcourir(a, b, 0, 0, w, h, [&px, mot](int64_t x, int64_t y) { px.Ligne(y)[x] = mot; });
  if (k == 2 && px.Largeur % 2 == 0 && px.Hauteur % 2 == 0) {
    const uint64_t deux = uint64_t(mot) << 32 | mot;
    return Parcourir(a, b, 0, 0, w, h, [&px, deux](int64_t x, int64_t y) {
      uint32_t* p = px.Ligne(2 * y) + 2 * x;
      std::memcpy(p, &deux, sizeof deux);
      std::memcpy(p + px.Pas, &deux, sizeof deux);
    });
  }
  return Parcourir(a, b, 0, 0, w, h, [&px, mot, k](int64_t x, int64_t y) {
    RemplirAppareil(px, x * k, y * k, x * k + k, y * k + k, mot);
  });
}
