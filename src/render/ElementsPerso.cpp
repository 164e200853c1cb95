#include "render/ElementsPerso.h"

#include "render/Dessin.h"

void ReinitialiserRendu() {
  ElementsPerso.clear();
  NbElementsPerso = 0;
  CanevasCourant = CanevasForm1;
}

#include "platform/Octets.h"

// Placeholder until the record codec lands: keeps the bytes only.
TElementPerso LireElementPerso(Lecteur& l) {
  TElementPerso e;
  auto o = l.Octets(TailleElementPerso);
  e.Brut.assign(o.begin(), o.end());
  return e;
}
