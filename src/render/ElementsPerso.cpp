#include "render/ElementsPerso.h"

#include "render/Dessin.h"

void ReinitialiserRendu() {
  ElementsPerso.clear();
  NbElementsPerso = 0;
  CanevasCourant = CanevasForm1;
}
