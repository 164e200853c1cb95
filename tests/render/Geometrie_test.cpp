#include "render/Geometrie.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <set>
#include <vector>

#include "render/AideRendu.h"

namespace {
struct CasTour {
  const char* nom;
  TPoint p, c;
  double angle;
  TPoint attendu;
};
const CasTour casTours[] = {
    {"0 leaves the point", {13, -7}, {5, 5}, 0, {13, -7}},
    {"90 turns clockwise on screen", {6, 5}, {5, 5}, 90, {5, 6}},
    {"90 general", {12, 9}, {10, 10}, 90, {11, 12}},
    {"180", {12, 9}, {10, 10}, 180, {8, 11}},
    {"270", {12, 9}, {10, 10}, 270, {9, 8}},
    {"360 is 0", {12, 9}, {10, 10}, 360, {12, 9}},
    {"-90 is 270", {12, 9}, {10, 10}, -90, {9, 8}},
    {"450 is 90", {12, 9}, {10, 10}, 450, {11, 12}},
    {"45 rounds to the nearest", {10, 0}, {0, 0}, 45, {7, 7}},
    {"20 of a motor blade", {132, 120}, {120, 120}, 20, {131, 124}},
    {"-10 of a roller tooth", {147, 125}, {125, 125}, -10, {147, 121}},
};
TComposant Regle(TComposant c, uint8_t etat, uint8_t direction, uint8_t param = 0) {
  c.Etat = etat;
  c.Direction = direction;
  c.Param = param;
  return c;
}
}  // namespace

TEST(Geometrie, TournerPoint) {
  for (const auto& k : casTours) {
    SCOPED_TRACE(k.nom);
    EXPECT_EQ(TournerPoint(k.p, k.c, k.angle), k.attendu);
  }
}

// Why a kept drawing needs ToursFragiles: a point one pixel from the centre turned by 30 degrees
// (the timer's dial) has the offset sin 30 degrees as computed, a half and some 5e-17. Near the
// origin the sum with the centre keeps those bits and rounds up; a centre past about a thousand
// pixels swallows them, and the half then goes to the even neighbour, so the offset drawn depends
// on where the centre lies. Every such turn is counted; a turn whose offset lies far from a half
// is the same offset at every centre and is not counted.
TEST(Geometrie, UnTourPresDUnDemiDependDuCentreEtEstCompte) {
  std::set<int32_t> ecarts;
  for (int32_t x = -3000; x <= 3000; x += 37) {
    const TPoint c{x, 3 * x + 11};
    const uint64_t avant = ToursFragiles();
    const TPoint r = TournerPoint({c.x + 1, c.y}, c, 30);
    EXPECT_EQ(ToursFragiles(), avant + 1) << x;
    ecarts.insert(r.y - c.y);
    const TPoint stable = TournerPoint({c.x + 12, c.y}, c, 20);
    EXPECT_EQ(ToursFragiles(), avant + 1) << x;
    EXPECT_EQ(stable, (TPoint{c.x + 11, c.y + 4})) << x;
  }
  EXPECT_EQ(ecarts, (std::set<int32_t>{0, 1})) << "the tip moves with the centre";
}

// The integer path of quarter turns must give exactly what the floating formula gives, for
// every multiple of 90 up to the largest cylinder direction, near and far from the centre.
TEST(Geometrie, QuartsDeTourCommeLaFormule) {
  const int32_t ecarts[] = {
      0,    1,     -1,      2,       7,          -13,           23,     128, -255,
      1000, 65535, -100000, 1 << 20, -(1 << 20), (1 << 20) + 1, 5000000};
  const TPoint centres[] = {{0, 0}, {110, 60}, {-3000, 77}, {2147483000, -2147483000}};
  uint32_t graine = 12345;
  auto hasard = [&graine]() {
    graine = graine * 1103515245u + 12345u;
    return int32_t((graine >> 8) % 4000001) - 2000000;
  };
  for (int32_t angle = -24000; angle <= 24000; angle += 90) {
    for (const TPoint& c : centres) {
      for (int32_t dx : ecarts)
        for (int32_t dy : ecarts) {
          const TPoint p{int32_t(int64_t(c.x) + dx), int32_t(int64_t(c.y) + dy)};
          ASSERT_EQ(TournerPoint(p, c, angle), TournerPointCalcule(p, c, angle))
              << "angle " << angle << " point " << p.x << "," << p.y;
        }
      for (int i = 0; i < 20; ++i) {
        const TPoint p{c.x / 2 + hasard(), c.y / 2 + hasard()};
        ASSERT_EQ(TournerPoint(p, c, angle), TournerPointCalcule(p, c, angle))
            << "angle " << angle << " point " << p.x << "," << p.y;
      }
    }
  }
}

TEST(Geometrie, BoiteVerinParDirection) {
  struct Cas {
    const char* nom;
    uint8_t course, direction;
    TRect attendu;
  } cas[] = {
      {"> rod in", 0, 1, {100, 50, 178, 73}},
      {"> rod out", 50, 1, {100, 50, 228, 73}},
      {"V", 0, 2, {120, 50, 97, 128}},
      {"V rod out", 50, 2, {120, 50, 97, 178}},
      {"<", 0, 3, {120, 70, 42, 47}},
      {"< rod out", 50, 3, {120, 70, -8, 47}},
      {"A", 0, 4, {100, 70, 123, -8}},
      {"A rod out", 50, 4, {100, 70, 123, -58}},
      {"direction 5 turns like 1", 0, 5, {100, 50, 178, 73}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    EXPECT_EQ(BoiteVerin(100, 50, k.course, k.direction), k.attendu);
  }
}

TEST_F(Rendu, BoiteComposantParType) {
  PoserBibliotheque({Definition("E", {Forme(2, -5, 3, 30, 10)}, {Forme(1, 10, -8, 4, 40)})});
  struct Cas {
    const char* nom;
    TComposant c;
    TRect attendu;
  } cas[] = {
      {"cylinder follows its stroke", Regle(Compo(Verin, 100, 50), 50, 3), {120, 70, -8, 47}},
      {"press always points down", Regle(Compo(Presse, 100, 50), 10, 4), {120, 50, 97, 138}},
      {"motor", Compo(Moteur, 10, 20), {10, 20, 50, 60}},
      {"push button", Compo(BoutonPoussoir, 10, 20), {10, 20, 50, 60}},
      {"lamp", Compo(Lampe, 10, 20), {10, 20, 50, 60}},
      {"workpiece", Compo(Piece, 10, 20), {10, 20, 30, 40}},
      {"sensor", Compo(Capteur, 10, 20), {10, 20, 30, 40}},
      {"timer", Compo(Temporisateur, 10, 20), {10, 20, 60, 70}},
      {"switch", Compo(Interrupteur, 10, 20), {10, 20, 60, 70}},
      {"conveyor band", Compo(Tapis, 10, 20), {10, 10, 360, 30}},
      {"element: both drawings, shifted",
       Regle(Compo(ElementPerso, 100, 50), 1, 1, 1),
       {95, 42, 125, 82}},
      {"element of another library",
       Regle(Compo(ElementPerso, 100, 50), 1, 1, 2),
       {100, 50, 120, 70}},
      {"element number 0", Regle(Compo(ElementPerso, 100, 50), 1, 1, 0), {100, 50, 120, 70}},
      {"type 0", Compo(0, 100, 50), {100, 50, 120, 70}},
      {"type 15", Compo(15, 100, 50), {100, 50, 120, 70}},
      {"type 200", Compo(200, 100, 50), {100, 50, 120, 70}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    PoserCircuit({k.c});
    TRect b{1, 2, 3, 4};
    BoiteComposant(1, b);
    EXPECT_EQ(b, k.attendu);
  }
  TRect b{1, 2, 3, 4};
  BoiteComposant(5, b);  // outside the circuit: nothing is read
  EXPECT_EQ(b, TRect{});
}

TEST(Geometrie, Chevauchent) {
  struct Cas {
    const char* nom;
    TRect a, b;
    bool attendu;
  } cas[] = {
      {"shared edge", {0, 0, 10, 10}, {10, 0, 20, 10}, true},
      {"shared corner only", {0, 0, 10, 10}, {10, 10, 20, 20}, true},
      {"apart", {0, 0, 10, 10}, {11, 0, 20, 10}, false},
      {"one inside the other", {0, 0, 100, 100}, {10, 10, 20, 20}, true},
      {"plus sign: no corner inside", {0, 10, 30, 20}, {10, 0, 20, 30}, false},
      {"the right-bottom edge is outside", {0, 0, 10, 10}, {10, 10, 10, 10}, false},
      {"just inside the right-bottom edge", {0, 0, 10, 10}, {9, 9, 9, 9}, true},
      // A cylinder pointing down holds no point: only its own corners can make an overlap.
      {"reversed box, its corner in the other", {120, 50, 97, 128}, {90, 40, 100, 60}, true},
      {"reversed box around a small one", {120, 50, 97, 128}, {105, 60, 110, 70}, false},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    EXPECT_EQ(Chevauchent(k.a, k.b), k.attendu);
    EXPECT_EQ(Chevauchent(k.b, k.a), k.attendu);
  }
}

// The rule as it reads, corner by corner, against every pair of boxes on a small grid, reversed
// boxes and empty ones included.
TEST(Geometrie, ChevauchentCoinParCoin) {
  auto dans = [](int32_t x, int32_t y, const TRect& r) {
    return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
  };
  auto regle = [&](const TRect& a, const TRect& b) {
    return dans(b.Left, b.Top, a) || dans(b.Right, b.Top, a) || dans(b.Right, b.Bottom, a) ||
           dans(b.Left, b.Bottom, a) || dans(a.Left, a.Top, b) || dans(a.Right, a.Top, b) ||
           dans(a.Right, a.Bottom, b) || dans(a.Left, a.Bottom, b);
  };
  std::vector<TRect> boites;
  for (int32_t l = 0; l < 4; ++l)
    for (int32_t t = 0; t < 4; ++t)
      for (int32_t r = 0; r < 4; ++r)
        for (int32_t b = 0; b < 4; ++b) boites.push_back({l, t, r, b});
  int differences = 0;
  for (const TRect& a : boites)
    for (const TRect& b : boites) differences += Chevauchent(a, b) != regle(a, b);
  EXPECT_EQ(differences, 0);
}

TEST_F(Rendu, ComposantToucheEtSeTouchent) {
  PoserCircuit({Compo(Piece, 0, 0), Compo(Piece, 500, 500), Compo(Piece, 110, 110),
                Compo(Moteur, 100, 100), Compo(Piece, 90, 90), Compo(Piece, 300, 0)});
  EXPECT_EQ(ComposantTouche(4), 3) << "5 and 3 overlap 4: the lowest wins";
  EXPECT_EQ(ComposantTouche(5), 3) << "a shared corner is enough, and 3 comes before 4";
  EXPECT_EQ(ComposantTouche(2), 0);
  EXPECT_EQ(ComposantTouche(0), 0);
  EXPECT_EQ(ComposantTouche(7), 0) << "outside the circuit";
  EXPECT_TRUE(SeTouchent(5, 4));
  EXPECT_TRUE(SeTouchent(4, 5));
  EXPECT_FALSE(SeTouchent(4, 4));
  EXPECT_FALSE(SeTouchent(1, 4));
  EXPECT_FALSE(SeTouchent(9, 4));

  // The cylinder's box follows its stroke: rod out, it reaches the workpiece at 6.
  Composants[1] = Compo(Verin, 150, 0);
  EXPECT_EQ(ComposantTouche(6), 0);
  Composants[1].Etat = 80;
  EXPECT_EQ(ComposantTouche(6), 1);
}

// The collision queries run on every press of every tick: they must not allocate.
namespace {
bool compterAllocations = false;
int allocations = 0;
}  // namespace
void* operator new(size_t n) {
  if (compterAllocations) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

TEST_F(Rendu, RequetesSansAllocation) {
  PoserBibliotheque({Definition("E", {Forme(2, 0, 0, 30, 10)}, {})});
  std::vector<TComposant> liste;
  for (int i = 0; i < 255; ++i) {
    auto c = Compo(uint8_t(i % 11 == 10 ? ElementPerso : i % 11 + 1), 1000 * i, 0);
    c.Param = 1;
    liste.push_back(c);
  }
  PoserCircuit(liste);
  allocations = 0;
  compterAllocations = true;
  uint32_t total = 0;
  for (int n = 1; n <= 255; ++n) total += ComposantTouche(uint8_t(n)) + SeTouchent(1, uint8_t(n));
  compterAllocations = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(total, 0u);
}
