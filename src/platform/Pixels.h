#pragma once
// The pixel writer: fills, runs and lines written straight into a picture of one 32-bit word per
// pixel, which is what a painter's fill of an opaque colour does there, without a painter. The
// picture may hold several device pixels per logical pixel (`Echelle`, a whole device pixel
// ratio): the shapes of the surface lie in logical pixels, and each logical pixel is a square of
// Echelle x Echelle device pixels, as a painter scaled by that ratio fills it.
//
// Every shape is clipped to the picture once, before anything is walked, with its extents in
// 64 bits: a shape far outside the picture costs nothing, and no width or height of 32-bit
// coordinates can overflow.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Types.h"

struct Pixels {
  uint32_t* Bits = nullptr;
  int64_t Pas = 0;                   // words from one row to the next
  int64_t Largeur = 0, Hauteur = 0;  // in device pixels
  int32_t Echelle = 1;               // device pixels per logical pixel, along each axis
  uint32_t* Ligne(int64_t y) const { return Bits + y * Pas; }
  // The picture's size in logical pixels (a last partial logical pixel counts).
  int64_t LargeurLogique() const { return (Largeur + Echelle - 1) / Echelle; }
  int64_t HauteurLogique() const { return (Hauteur + Echelle - 1) / Echelle; }
};

// Fills the device pixels l..r-1, t..b-1 (any of them outside the picture) with the word.
void RemplirAppareil(const Pixels& px, int64_t l, int64_t t, int64_t r, int64_t b, uint32_t mot);
// Fills the logical pixels l..r-1, t..b-1.
inline void Remplir(const Pixels& px, int64_t l, int64_t t, int64_t r, int64_t b, uint32_t mot) {
  const int64_t k = px.Echelle;
  // Far bounds are brought to the picture first, so that scaling them cannot overflow.
  auto borne = [](int64_t v, int64_t n) { return std::clamp<int64_t>(v, -1, n + 1); };
  l = borne(l, px.LargeurLogique());
  r = borne(r, px.LargeurLogique());
  t = borne(t, px.HauteurLogique());
  b = borne(b, px.HauteurLogique());
  RemplirAppareil(px, l * k, t * k, r * k, b * k, mot);
}

// The pixels of the line from a to b, b itself excluded (so that the segments of a polyline meet
// without painting a pixel twice), by Bresenham's walk, in logical pixels. Only the part of the
// walk inside `bornes` (l, t, r, b, right and bottom out) is visited: `poser(x, y)` is called for
// each of its pixels, in the walk's order, and their number is returned. The pixels are those the
// whole walk would give there: the walk is entered at its first pixel inside, its state there
// computed in closed form.
template <class Poser>
uint64_t Parcourir(TPoint a, TPoint b, int64_t l, int64_t t, int64_t r, int64_t bas, Poser poser);

// Parcourir over the whole picture, each logical pixel filled with the word; the pixels visited.
uint64_t Segment(const Pixels& px, TPoint a, TPoint b, uint32_t mot);

// n device pixels from p in one word. Most runs of kept shapes and drawings are a few pixels long
// (outlines, glyph stems), too short for the vector loop of std::fill_n to pay off: up to 16
// pixels are written as two or four overlapping stores of two pixels.
inline void EcrireRun(uint32_t* p, int64_t n, uint32_t c) {
  const uint64_t deux = uint64_t(c) << 32 | c;
  auto poser = [deux](uint32_t* q) { std::memcpy(q, &deux, sizeof deux); };
  if (n <= 1) {
    if (n == 1) *p = c;
  } else if (n <= 4) {
    poser(p);
    poser(p + n - 2);
  } else if (n <= 8) {
    poser(p);
    poser(p + 2);
    poser(p + n - 4);
    poser(p + n - 2);
  } else if (n <= 16) {
    for (int i = 0; i < 8; i += 2) poser(p + i);
    for (int64_t i = n - 8; i < n; i += 2) poser(p + i);
  } else {
    std::fill_n(p, n, c);
  }
}

// n device pixels from s to p (apart), short copies as overlapping 8-byte moves as above.
inline void CopierRun(uint32_t* p, const uint32_t* s, int64_t n) {
  auto lire = [s](int64_t i) {
    uint64_t v;
    std::memcpy(&v, s + i, sizeof v);
    return v;
  };
  auto ecrire = [p](int64_t i, uint64_t v) { std::memcpy(p + i, &v, sizeof v); };
  if (n <= 1) {
    if (n == 1) *p = *s;
  } else if (n <= 4) {
    const uint64_t a = lire(0), b = lire(n - 2);
    ecrire(0, a);
    ecrire(n - 2, b);
  } else if (n <= 8) {
    const uint64_t a = lire(0), b = lire(2), c = lire(n - 4), d = lire(n - 2);
    ecrire(0, a);
    ecrire(2, b);
    ecrire(n - 4, c);
    ecrire(n - 2, d);
  } else {
    std::memcpy(p, s, size_t(n) * sizeof(uint32_t));
  }
}

// The walk. From a, each step moves one pixel along the major axis (the longer of |dx| and |dy|;
// x when they are equal) and, now and then, one along the other: after k steps the minor
// coordinate has moved by m(k) = floor((2 k dmin + dmaj) / (2 dmaj)), which is where the error
// term of the step-by-step walk crosses its threshold. That gives the range of steps inside the
// bounds (the major coordinate moves every step, the minor one never backwards) and the state to
// resume the walk at its first step inside, so the walk visits only what it paints.
template <class Poser>
uint64_t Parcourir(TPoint a, TPoint b, int64_t l, int64_t t, int64_t r, int64_t bas, Poser poser) {
  const int64_t dx = b.x > a.x ? int64_t(b.x) - a.x : int64_t(a.x) - b.x;
  const int64_t dy = b.y > a.y ? int64_t(b.y) - a.y : int64_t(a.y) - b.y;
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  const bool xMajeur = dx >= dy;
  const int64_t dmaj = xMajeur ? dx : dy, dmin = xMajeur ? dy : dx;
  const int64_t n = dmaj;  // steps, b excluded
  if (n == 0 || l >= r || t >= bas) return 0;
  const int64_t maj0 = xMajeur ? a.x : a.y, min0 = xMajeur ? a.y : a.x;
  const int smaj = xMajeur ? sx : sy, smin = xMajeur ? sy : sx;
  const int64_t majDebut = xMajeur ? l : t, majFin = xMajeur ? r : bas;
  const int64_t minDebut = xMajeur ? t : l, minFin = xMajeur ? bas : r;
  auto m = [&](int64_t k) {
    return int64_t((__int128(2) * k * dmin + dmaj) / (__int128(2) * dmaj));
  };
  auto marcher = [&](int64_t k0, int64_t k1, int64_t maj, int64_t mn, int64_t erreur) {
    // The step-by-step walk from step k0, the error 2 k dmin + dmaj - 2 dmaj m(k) in
    // 0..2 dmaj - 1: the minor coordinate moves when it reaches 2 dmaj.
    for (int64_t k = k0; k < k1; ++k) {
      if (xMajeur)
        poser(maj, mn);
      else
        poser(mn, maj);
      maj += smaj;
      erreur += 2 * dmin;
      if (erreur >= 2 * dmaj) {
        erreur -= 2 * dmaj;
        mn += smin;
      }
    }
    return uint64_t(k1 - k0);
  };
  const auto dedans = [&](TPoint p) { return p.x >= l && p.x < r && p.y >= t && p.y < bas; };
  // Both ends inside: every pixel between them too, from the first step.
  if (dedans(a) && dedans(b)) return marcher(0, n, maj0, min0, dmaj);
  // Steps whose major coordinate lies inside: maj0 + smaj k in [majDebut, majFin).
  int64_t k0 = 0, k1 = n;  // k0..k1-1
  if (smaj > 0) {
    k0 = std::max(k0, majDebut - maj0);
    k1 = std::min(k1, majFin - maj0);
  } else {
    k0 = std::max(k0, maj0 - (majFin - 1));
    k1 = std::min(k1, maj0 - majDebut + 1);
  }
  if (k0 >= k1) return 0;
  // Then those whose minor coordinate min0 + smin m(k) lies inside; m never decreases, so the
  // first step at or past an offset is found by halving.
  auto premier = [&](int64_t decalage) {  // the first k in k0..k1 with m(k) >= decalage
    int64_t bas_ = k0, haut = k1;
    while (bas_ < haut) {
      const int64_t milieu = bas_ + (haut - bas_) / 2;
      if (m(milieu) >= decalage)
        haut = milieu;
      else
        bas_ = milieu + 1;
    }
    return bas_;
  };
  if (smin > 0) {
    if (minDebut - min0 > 0) k0 = premier(minDebut - min0);
    if (minFin - min0 <= m(k1 - 1)) k1 = premier(minFin - min0);
  } else {
    if (min0 - (minFin - 1) > 0) k0 = premier(min0 - (minFin - 1));
    if (min0 - minDebut + 1 <= m(k1 - 1)) k1 = premier(min0 - minDebut + 1);
  }
  if (k0 >= k1) return 0;
  const int64_t m0 = m(k0);
  return marcher(k0, k1, maj0 + smaj * k0, min0 + smin * m0,
                 int64_t(__int128(2) * k0 * dmin + dmaj - __int128(2) * dmaj * m0));
}
