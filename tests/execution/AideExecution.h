#pragma once
// What the engine tests share: charts built from their element list and laid out as the window
// lays them out, actions and receptivities written straight into the tables.
#include <initializer_list>
#include <vector>

#include "execution/Analyse.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "simulation/AideSimulation.h"

// The elements in insertion order; the counts follow the highest numbers used. Laid out. The
// chart is a designed one, as every file without the standard's additions is; a test of the
// standard engine sets its mode afterwards.
inline void ConstruireGraf(std::initializer_list<TElementGraf> elements) {
  NouveauGraf();
  GrafNorme.Mode = TModeEvolution::Concu;
  for (const auto& e : elements) {
    AjouterElement(e.Code, e.Numero);
    if (e.Code == CodeEtape && e.Numero > NbEtapes) NbEtapes = e.Numero;
    if (e.Code == CodeTransition && e.Numero > NbTransitions) NbTransitions = e.Numero;
    if (e.Code == CodeSaut && e.Numero > NbSauts) NbSauts = e.Numero;
  }
  MiseEnPage();
}

inline TElementGraf E(uint8_t n) {
  return {CodeEtape, n};
}
inline TElementGraf T(uint8_t n) {
  return {CodeTransition, n};
}
inline TElementGraf C(uint8_t code) {
  return {code, 0};
}

// The actions of step s: (component, Sens) pairs from the first one.
inline void Actions(uint8_t s, std::initializer_list<TAction> actions) {
  size_t k = 1;
  for (const auto& a : actions) {
    Etapes[s][k].Composant = a.Composant;
    Etapes[s][k].Sens = a.Sens;
    ++k;
  }
}

// The terms of transition t, from the first one.
inline void Termes(uint8_t t, std::initializer_list<TTerme> termes) {
  Transitions[t].fill({});
  size_t k = 1;
  for (const auto& x : termes) Transitions[t][k++] = x;
  if (t > NbTransitions) NbTransitions = t;
}

// A receptivity that is true while lamp l is on.
inline void SiAllume(uint8_t t, uint8_t l) {
  Termes(t, {{l, 1, 0}});
}

inline void Ticks(int n) {
  for (int i = 0; i < n; ++i) Timer1Timer();
}

inline std::vector<uint8_t> EtapesActives() {
  std::vector<uint8_t> v;
  for (int s = 1; s <= NbEtapes; ++s)
    if (Suites[size_t(s)].Active == 1) v.push_back(uint8_t(s));
  return v;
}

class Execution : public Simulation {
 protected:
  CanevasTrace image;

  void SetUp() override {
    Simulation::SetUp();
    CanevasImage1 = CanevasGraf = &image;
  }
  void TearDown() override {
    CanevasImage1 = CanevasGraf = nullptr;
    Simulation::TearDown();
  }
};
