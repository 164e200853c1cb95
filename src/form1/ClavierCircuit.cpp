#include "form1/ClavierCircuit.h"

#include <algorithm>

#include "circuit/Composant.h"
#include "form1/Interaction.h"
#include "form1/Maintien.h"
#include "grafcet/Graf.h"
#include "render/Dessin.h"
#include "render/Geometrie.h"
#include "simulation/Actionnement.h"

namespace form1 {

namespace {

bool SelectionValide() {
  return Selection != 0 && Selection <= NbComposants;
}

// The view offset that shows the component's box whole (its top-left corner when it is larger
// than the view), the offset changing as little as it can.
void Montrer(uint8_t n, int32_t largeurVue, int32_t hauteurVue) {
  TRect b;
  BoiteComposant(n, b);
  const int32_t gauche = std::min(b.Left, b.Right), droite = std::max(b.Left, b.Right);
  const int32_t haut = std::min(b.Top, b.Bottom), bas = std::max(b.Top, b.Bottom);
  int32_t x = DecalageX, y = DecalageY;
  if (droite + x > largeurVue) x = largeurVue - droite;
  if (gauche + x < 0) x = -gauche;
  if (bas + y > hauteurVue) y = hauteurVue - bas;
  if (haut + y < 0) y = -haut;
  if (x == DecalageX && y == DecalageY) return;
  DecalageX = x;
  DecalageY = y;
  EffacerSurface();
}

}  // namespace

bool SelectionSuivante(bool arriere, int32_t largeurVue, int32_t hauteurVue) {
  const int n = NbComposants;
  if (n <= 0) return false;
  int s = SelectionValide() ? Selection : (arriere ? 1 : 0);
  s = arriere ? (s + n - 2) % n + 1 : s % n + 1;
  SelectionPrecedente = Selection;
  Selection = uint8_t(s);
  Montrer(Selection, largeurVue, hauteurVue);
  RedessinerCircuit();
  return true;
}

void AppuyerSelection() {
  if (!SelectionValide() || ModeDefilement || ComposantTenu != 0) return;
  ComposantTenu = Selection;
  Appuyer(Selection, false);
  // Held still: a cylinder, a press, a motor or the conveyor goes on as under a held button.
  const TComposant& c = Composants[Selection];
  DebutMaintien(TBouton::Gauche, c.X + DecalageX + 15, c.Y + DecalageY + 15);
}

void RelacherSelection() {
  FinMaintien();
  const uint8_t tenu = ComposantTenu;
  if (tenu == 0) return;
  ComposantTenu = 0;
  if (tenu <= NbComposants) Relacher(tenu);
  RedessinerCircuit();
}

TPoint PointPopupClavier(int32_t largeurVue, int32_t hauteurVue) {
  TPoint p{largeurVue / 2, hauteurVue / 2};
  if (SelectionValide()) {
    const TComposant& c = Composants[Selection];
    p = {c.X + DecalageX + 40, c.Y + DecalageY + 15};
  }
  DernierX = p.x;
  DernierY = p.y;
  return p;
}

}  // namespace form1
