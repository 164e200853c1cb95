#include "platform/Pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace {
using Points = std::vector<std::pair<int64_t, int64_t>>;

// Bresenham step by step over the whole segment, b excluded: the walk the clipped one must match
// wherever it is cut.
Points PasAPas(TPoint a, TPoint b) {
  const int64_t dx = std::llabs(int64_t(b.x) - a.x), dy = -std::llabs(int64_t(b.y) - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int64_t err = dx + dy, x = a.x, y = a.y;
  Points r;
  while (x != b.x || y != b.y) {
    r.push_back({x, y});
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return r;
}
}  // namespace

// The walk clipped to a box visits exactly the pixels of the whole walk that lie in it, in the
// same order, for segments of every slope inside, across and outside the box.
TEST(Pixels, LaMarcheCoupeeEstLaMarcheEntiere) {
  std::mt19937 alea(12345);
  std::uniform_int_distribution<int32_t> coord(-40, 80);
  for (int i = 0; i < 20000; ++i) {
    const TPoint a{coord(alea), coord(alea)}, b{coord(alea), coord(alea)};
    const int64_t l = 0, t = 5, r = 37, bas = 29;
    Points attendus;
    for (const auto& p : PasAPas(a, b))
      if (p.first >= l && p.first < r && p.second >= t && p.second < bas) attendus.push_back(p);
    Points vus;
    const uint64_t n = Parcourir(a, b, l, t, r, bas, [&](int64_t x, int64_t y) {
      vus.push_back({x, y});
    });
    ASSERT_EQ(vus, attendus) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    ASSERT_EQ(n, vus.size());
  }
}

// A line is clipped before it is walked: one far outside the picture visits nothing, one that
// crosses it from far away visits no more than it paints, and neither writes outside.
TEST(Pixels, UneLigneLointaineNeParcourtQueLImage) {
  struct Cas {
    const char* Quoi;
    TPoint A, B;
    uint64_t Max;  // pixels visited at most
  };
  const Cas cas[] = {
      {"wholly outside, far", {0, -5}, {-2000000000, 2000000000}, 6},
      {"across the picture from far away",
       {-2000000000, -1999999990},
       {2000000000, 2000000010},
       64},
      {"at the ends of 32 bits", {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, 64},
      {"a far row", {INT32_MIN, 10}, {INT32_MAX, 10}, 64},
      {"a far column", {3, INT32_MAX}, {3, INT32_MIN}, 48},
  };
  for (int32_t echelle : {1, 2}) {
    std::vector<uint32_t> memoire(size_t(64 * echelle) * size_t(48 * echelle) + 64, 0);
    Pixels px;
    px.Bits = memoire.data();
    px.Pas = 64 * echelle;
    px.Largeur = 64 * echelle;
    px.Hauteur = 48 * echelle;
    px.Echelle = echelle;
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.Quoi);
      EXPECT_LE(Segment(px, c.A, c.B, 0xFF112233), c.Max);
      EXPECT_LE(Segment(px, c.B, c.A, 0xFF112233), c.Max);
    }
    for (size_t i = size_t(px.Pas * px.Hauteur); i < memoire.size(); ++i)
      EXPECT_EQ(memoire[i], 0u) << "written past the picture";
  }
}
