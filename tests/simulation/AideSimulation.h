#pragma once
// What the actuation and engine tests share: a recording main-window surface, numbered message
// texts, and builders of components and circuits.
#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "commun/Circuits.h"
#include "commun/Construction.h"
#include "commun/Fixture.h"
#include "platform/CanevasTrace.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

inline TComposant Verin1(int32_t x, int32_t y, uint8_t etat, uint8_t param, bool doubleEffet,
                         uint8_t direction = 1) {
  TComposant c = CompoEnEtat(Verin, x, y, etat);
  c.Param = param;
  c.DoubleEffet = doubleEffet ? 1 : 0;
  c.Direction = direction;
  return c;
}

class Simulation : public Grafsim {
 protected:
  CanevasTrace surface;

  void SetUp() override {
    Grafsim::SetUp();
    CanevasForm1 = CanevasCourant = &surface;
    for (int n = 1; n <= NbMessages; ++n) Messages[size_t(n)] = "message " + std::to_string(n);
  }
  void TearDown() override {
    CanevasForm1 = CanevasCourant = nullptr;
    Grafsim::TearDown();
  }
};
