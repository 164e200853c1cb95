/*
 * Tries the pairs of zooms, keeps the best one that fits, then turns its two widths into a split
 * of the available width. Besoin rejects a pair or fills in its widths; PartagerEcran ranks the
 * accepted pairs and does the sharing. Nothing is kept between calls, and the products are taken
 * in 64 bits so that they cannot overflow.
 */
#include "form1/Presentation.h"

#include <algorithm>

namespace {

struct TBesoin {
  int64_t LargeurCircuit = 0, LargeurGraf = 0;
};

// The outer widths the two zooms need; none when a drawing would be taller than the area.
bool Besoin(TTailleEcran zone, TTailleEcran circuit, TTailleEcran pc, TTailleEcran graf,
            TTailleEcran pg, int32_t minGraf, int zc, int zg, TBesoin& b) {
  if (int64_t(circuit.Hauteur) * zc + pc.Hauteur > zone.Hauteur) return false;
  if (int64_t(graf.Hauteur) * zg + pg.Hauteur > zone.Hauteur) return false;
  b.LargeurCircuit = int64_t(circuit.Largeur) * zc + pc.Largeur;
  b.LargeurGraf = std::max<int64_t>(int64_t(graf.Largeur) * zg + pg.Largeur, minGraf);
  return b.LargeurCircuit + b.LargeurGraf <= zone.Largeur;
}

bool Vide(TTailleEcran t) {
  return t.Largeur <= 0 || t.Hauteur <= 0;
}

}  // namespace

TPartageEcran PartagerEcran(TTailleEcran zone, TTailleEcran circuit, TTailleEcran pourtourCircuit,
                            TTailleEcran graf, TTailleEcran pourtourGraf, int32_t largeurMinGraf) {
  // A window with nothing drawn stays at x1: any zoom would "fit".
  if (Vide(circuit)) circuit = {};
  if (Vide(graf)) graf = {};
  const int maxCircuit = Vide(circuit) ? 1 : 4, maxGraf = Vide(graf) ? 1 : 4;
  TPartageEcran r;
  TBesoin meilleur;
  bool trouve = false;
  for (int zc = 1; zc <= maxCircuit; ++zc) {
    for (int zg = 1; zg <= maxGraf; ++zg) {
      TBesoin b;
      if (!Besoin(zone, circuit, pourtourCircuit, graf, pourtourGraf, largeurMinGraf, zc, zg, b))
        continue;
      // The sum is at most 8, so the smaller zoom decides first: (2,2) ranks 24 and beats (1,4) at
      // 15. On a tie the pair found earlier stays, so (1,2) wins over (2,1).
      const auto rang = [](int a, int c) { return std::min(a, c) * 10 + a + c; };
      if (trouve && rang(zc, zg) <= rang(r.ZoomCircuit, r.ZoomGraf)) continue;
      trouve = true;
      meilleur = b;
      r.ZoomCircuit = zc;
      r.ZoomGraf = zg;
    }
  }
  if (!trouve) {
    r.ZoomCircuit = r.ZoomGraf = 1;
    meilleur.LargeurCircuit = int64_t(circuit.Largeur) + pourtourCircuit.Largeur;
    meilleur.LargeurGraf =
        std::max<int64_t>(int64_t(graf.Largeur) + pourtourGraf.Largeur, largeurMinGraf);
  }
  // What is left over (or missing) shared in proportion to the two widths.
  const int64_t total = std::max<int64_t>(1, meilleur.LargeurCircuit + meilleur.LargeurGraf);
  // With 1000 pixels and needs of 300 and 500, the circuit gets 375 and the chart the other 625.
  int64_t circuitLarge = int64_t(zone.Largeur) * meilleur.LargeurCircuit / total;
  // Negative when the zone is narrower than largeurMinGraf; the floor at 0 then leaves the chart
  // the whole width.
  circuitLarge = std::min<int64_t>(circuitLarge, int64_t(zone.Largeur) - largeurMinGraf);
  r.LargeurCircuit = int32_t(std::max<int64_t>(0, circuitLarge));
  r.LargeurGraf = zone.Largeur - r.LargeurCircuit;
  return r;
}
