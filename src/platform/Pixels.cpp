#include "platform/Pixels.h"

#include <cstdlib>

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
  const int64_t k = px.Echelle;
  if (a.x >= 0 && a.x < w && b.x >= 0 && b.x < w && a.y >= 0 && a.y < h && b.y >= 0 && b.y < h &&
      (k == 1 || (px.Largeur % k == 0 && px.Hauteur % k == 0))) {
    // Both ends inside, so every pixel between them, each a whole square of device pixels: the
    // walk of Parcourir on a pointer, each step along x, y or both.
    const int64_t dx = std::abs(int64_t(b.x) - a.x), dy = -std::abs(int64_t(b.y) - a.y);
    const int64_t sx = a.x < b.x ? k : -k, pas = a.y < b.y ? k * px.Pas : -k * px.Pas;
    int64_t err = dx + dy;
    uint32_t* p = px.Ligne(int64_t(a.y) * k) + int64_t(a.x) * k;
    const uint64_t deux = uint64_t(mot) << 32 | mot;
    auto poser = [&](uint32_t* q) {
      if (k == 1) {
        *q = mot;
      } else if (k == 2) {
        std::memcpy(q, &deux, sizeof deux);
        std::memcpy(q + px.Pas, &deux, sizeof deux);
      } else {
        for (int64_t j = 0; j < k; ++j) std::fill_n(q + j * px.Pas, k, mot);
      }
    };
    const int64_t n = std::max(dx, -dy);
    for (int64_t i = n; i > 0; --i) {
      poser(p);
      const int64_t e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        p += sx;
      }
      if (e2 <= dx) {
        err += dx;
        p += pas;
      }
    }
    return uint64_t(n);
  }
  if (px.Echelle == 1) {
    // One word a pixel, inside the picture once clipped.
    return Parcourir(a, b, 0, 0, w, h, [&px, mot](int64_t x, int64_t y) { px.Ligne(y)[x] = mot; });
  }
  return Parcourir(a, b, 0, 0, w, h, [&px, mot, k](int64_t x, int64_t y) {
    RemplirAppareil(px, x * k, y * k, x * k + k, y * k + k, mot);
  });
}
