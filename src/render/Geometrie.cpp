#include "render/Geometrie.h"

#include <array>
#include <bit>
#include <cmath>

#include "render/ElementsPerso.h"

namespace {
// Pi to the precision of the 80-bit extended type, as the angle was always computed.
constexpr long double Pi = 3.14159265358979323851L;

// Nearest integer, an exact half to the even neighbour; clamped to the 32-bit range so that a
// far point cannot make the conversion undefined.
int32_t ArrondiPair(long double v) {
  if (!(v >= -2147483648.0L)) return INT32_MIN;  // also NaN
  if (v >= 2147483647.0L) return INT32_MAX;
  // The rounding of the default floating-point mode is to the nearest, halves to even.
  const long long n = std::llrint(v);
  return int32_t(n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : n);
}

// Bounds inside which the floating formula of a quarter turn is provably exact once rounded: for
// |angle| <= 23040 degrees the residue of cos and sin stays below 1e-13, so offsets of up to 2^20
// pixels move the result by less than 1e-6 before rounding. Every angle the drawings and the
// boxes use (cylinder directions up to 255 x 90) lies well inside.
constexpr int32_t AngleQuartMax = 23040;
constexpr int32_t EcartQuartMax = 1 << 20;
}  // namespace

namespace {
struct CosSin {
  long double Cos, Sin;
};

// The cosine and sine of the last angles turned by, by the angle's exact bits.
struct AngleConnu {
  uint64_t Bits = 0;
  bool Valide = false;
  CosSin Valeur{};
};
thread_local std::array<AngleConnu, 64> AnglesConnus;

// cos and sin of the angle in degrees, as the formula takes them. The drawings turn points by
// the same few angles over and over (blades, dial ticks, roller teeth), so the last ones are
// kept, by the angle's exact bits: a kept pair is the pair computing it again would give.
CosSin CosSinAngle(double angle) {
  const uint64_t bits = std::bit_cast<uint64_t>(angle);
  // The angles differ in their upper bits: a multiplicative hash spreads them.
  AngleConnu& g = AnglesConnus[(bits * 0x9E3779B97F4A7C15ull) >> 58];
  if (g.Valide && g.Bits == bits) return g.Valeur;
  const double theta = double(static_cast<long double>(angle) * Pi / 180.0L);
  g.Valeur = {std::cos(static_cast<long double>(theta)), std::sin(static_cast<long double>(theta))};
  g.Bits = bits;
  g.Valide = true;
  return g.Valeur;
}
}  // namespace

namespace {
thread_local uint64_t Fragiles = 0;

// Whether the offset f from the centre, once the centre c is added (v) and v rounded (r), could
// round otherwise with the centre elsewhere: v within a millionth of a half (adding another
// centre rounds differently in the last bits), or the offset or the centre far out. Elsewhere
// the sum rounds to the centre plus the same integer offset.
bool Fragile(long double f, int32_t c, long double v, int32_t r) {
  constexpr long double Loin = 1 << 20, Marge = 0.5L - 1e-6L;
  const long double e = v - r;
  return !(f > -Loin && f < Loin) || c < -(1 << 20) || c > (1 << 20) || e > Marge || e < -Marge;
}
}  // namespace

void OublierBoites() {
  BoitesConnues = {};
  AnglesConnus = {};
}

uint64_t ToursFragiles() {
  return Fragiles;
}

TPoint TournerPointCalcule(TPoint p, TPoint centre, double angle) {
  const CosSin cs = CosSinAngle(angle);
  const long double c = cs.Cos;
  const long double s = cs.Sin;
  const long double dx = static_cast<long double>(p.x) - centre.x;
  const long double dy = static_cast<long double>(p.y) - centre.y;
  const long double fx = dx * c - dy * s, fy = dx * s + dy * c;
  const long double vx = fx + centre.x, vy = fy + centre.y;
  const TPoint r{ArrondiPair(vx), ArrondiPair(vy)};
  if (Fragile(fx, centre.x, vx, r.x) || Fragile(fy, centre.y, vy, r.y)) ++Fragiles;
  return r;
}

namespace {
// P turned by `quarts` quarter turns about the centre in exact integers: false when an offset or
// the result lies outside the bounds where this is the formula's own result.
bool TournerQuarts(TPoint p, TPoint centre, int32_t quarts, TPoint& r) {
  const int64_t dx = int64_t(p.x) - centre.x;
  const int64_t dy = int64_t(p.y) - centre.y;
  if (dx < -EcartQuartMax || dx > EcartQuartMax || dy < -EcartQuartMax || dy > EcartQuartMax)
    return false;
  int64_t rx = p.x, ry = p.y;
  switch ((quarts % 4 + 4) % 4) {
    case 1:
      rx = centre.x - dy;
      ry = centre.y + dx;
      break;
    case 2:
      rx = centre.x - dx;
      ry = centre.y - dy;
      break;
    case 3:
      rx = centre.x + dy;
      ry = centre.y - dx;
      break;
    default:
      break;
  }
  if (rx < INT32_MIN || rx > INT32_MAX || ry < INT32_MIN || ry > INT32_MAX) return false;
  r = {int32_t(rx), int32_t(ry)};
  return true;
}
}  // namespace

TPoint TournerPoint(TPoint p, TPoint centre, double angle) {
  // Quarter turns run on every press of every tick (cylinder boxes): exact integers, no sines.
  if (angle >= -AngleQuartMax && angle <= AngleQuartMax) {
    const int32_t degres = int32_t(angle);
    TPoint r;
    if (double(degres) == angle && degres % 90 == 0 && TournerQuarts(p, centre, degres / 90, r))
      return r;
  }
  return TournerPointCalcule(p, centre, angle);
}

TRect BoiteVerin(int32_t x, int32_t y, uint8_t course, uint8_t direction) {
  const TPoint c{Somme32(x, 10), Somme32(y, 10)};
  // (direction - 1) quarter turns: at most 254 x 90 degrees, well within the exact path.
  const int32_t quarts = int32_t(direction) - 1;
  const TPoint pa{x, y}, pb{Somme32(x, 78 + course), Somme32(y, 23)};
  TPoint a, b;
  if (!TournerQuarts(pa, c, quarts, a)) a = TournerPointCalcule(pa, c, double(quarts * 90));
  if (!TournerQuarts(pb, c, quarts, b)) b = TournerPointCalcule(pb, c, double(quarts * 90));
  return {a.x, a.y, b.x, b.y};
}

void CalculerBoite(const TComposant& c, TRect& boite) {
  const int32_t x = c.X, y = c.Y;
  boite.Left = x;
  boite.Top = y;
  switch (c.Genre) {
    case Verin:
      boite = BoiteVerin(x, y, c.Etat, c.Direction);
      return;
    case Presse:
      // A press always points down, whatever its Direction.
      boite = BoiteVerin(x, y, c.Etat, 2);
      return;
    case Moteur:
    case BoutonPoussoir:
    case Lampe:
      boite.Right = Somme32(x, 40);
      boite.Bottom = Somme32(y, 40);
      return;
    case Piece:
    case Capteur:
      boite.Right = Somme32(x, 20);
      boite.Bottom = Somme32(y, 20);
      return;
    case Temporisateur:
    case Interrupteur:
      boite.Right = Somme32(x, 50);
      boite.Bottom = Somme32(y, 50);
      return;
    case Tapis:
      boite.Top = Somme32(y, -10);
      boite.Right = Somme32(x, 350);
      boite.Bottom = Somme32(y, 10);
      return;
    case ElementPerso: {
      // EtendueElement answers the 20 x 20 square for a definition that is not loaded.
      const TRect e = EtendueElement(c.Param);
      boite = {Somme32(e.Left, x), Somme32(e.Top, y), Somme32(e.Right, x), Somme32(e.Bottom, y)};
      return;
    }
    default:
      // A code without a shape: the box of the placeholder square it is drawn as.
      boite.Right = Somme32(x, 20);
      boite.Bottom = Somme32(y, 20);
      return;
  }
}

namespace {
// The last index of the circuit that may be read.
int32_t DernierIndex() {
  const int32_t tenus = int32_t(Composants.size()) - 1;
  return NbComposants < tenus ? NbComposants : tenus;
}
}  // namespace

uint8_t ComposantTouche(uint8_t n) {
  const int32_t dernier = DernierIndex();
  if (n == 0 || n > dernier) return 0;
  const TRect bn = BoiteConnueDe(n);
  for (int32_t i = 1; i <= dernier; ++i) {
    if (i == n) continue;
    if (Chevauchent(BoiteConnueDe(uint8_t(i)), bn)) return uint8_t(i);
  }
  return 0;
}

bool SeTouchent(uint8_t i, uint8_t n) {
  const int32_t dernier = DernierIndex();
  if (i == n || i == 0 || n == 0 || i > dernier || n > dernier) return false;
  return Chevauchent(BoiteConnueDe(i), BoiteConnueDe(n));
}
