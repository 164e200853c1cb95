#pragma once
// What the drawing tests share: a recording surface installed as the main window's, named
// type names, builders of components and of element definitions.
#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "commun/Circuits.h"
#include "commun/Construction.h"
#include "commun/Fixture.h"
#include "platform/CanevasTrace.h"
#include "render/Dessin.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

inline TElementPerso Definition(const std::string& nom, std::vector<TForme> dessin1,
                                std::vector<TForme> dessin2, uint8_t comportement = 1) {
  TElementPerso d;
  d.Nom = nom;
  d.NbFormes1 = uint8_t(dessin1.size());
  d.NbFormes2 = uint8_t(dessin2.size());
  for (size_t j = 0; j < dessin1.size(); ++j) d.Formes[j + 1][0] = dessin1[j];
  for (size_t j = 0; j < dessin2.size(); ++j) d.Formes[j + 1][1] = dessin2[j];
  d.Comportement = comportement;
  return d;
}

// Loads these definitions as the library 1, 2, ...
inline void PoserBibliotheque(const std::vector<TElementPerso>& liste) {
  ElementsPerso.assign(1, TElementPerso{});
  ElementsPerso.insert(ElementsPerso.end(), liste.begin(), liste.end());
  NbElementsPerso = uint8_t(liste.size());
}

class Rendu : public Grafsim {
 protected:
  CanevasTrace trace;

  void SetUp() override {
    Grafsim::SetUp();
    CanevasForm1 = CanevasCourant = &trace;
    trace.Pinceau(CouleurFond);
    trace.Vider();
    for (int k = 1; k <= 20; ++k) NomsElements[size_t(k)] = "type" + std::to_string(k);
  }
  void TearDown() override {
    CanevasForm1 = CanevasCourant = nullptr;
    Grafsim::TearDown();
  }
  // The calls recorded since the last Vider, then cleared.
  std::vector<std::string> Releve() {
    auto a = trace.Appels;
    trace.Vider();
    return a;
  }
};
