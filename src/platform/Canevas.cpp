#include "platform/Canevas.h"

#include <algorithm>
#include <vector>

namespace {
// The surfaces alive, for OublierToutesLesSurfaces; a few at a time (the windows', the runner's).
// Never destroyed, so that surfaces that are themselves static can leave it at exit.
std::vector<Canevas*>& Vivantes() {
  static auto* vivantes = new std::vector<Canevas*>;
  return *vivantes;
}
}  // namespace

Canevas::Canevas() {
  Vivantes().push_back(this);
}

Canevas::Canevas(const Canevas& autre)
    : CouleurStylo_(autre.CouleurStylo_),
      CouleurPinceau_(autre.CouleurPinceau_),
      Police_(autre.Police_),
      Position_(autre.Position_) {
  Vivantes().push_back(this);
}

void Canevas::Blanchir(int32_t l, int32_t t, int32_t r, int32_t b) {
  const TCouleur stylo = CouleurStylo_;
  Stylo(CouleurPinceau_);
  Rectangle(l, t, r, b);
  Stylo(stylo);
}

Canevas::~Canevas() {
  auto& v = Vivantes();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void OublierToutesLesSurfaces() {
  for (Canevas* c : Vivantes()) c->Oublier();
}
