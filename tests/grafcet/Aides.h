#pragma once
// Small builders shared by the chart tests: a circuit, a chart appended element by element, and
// messages that name their own number.
#include <initializer_list>
#include <string>

#include "circuit/Composant.h"
#include "grafcet/Graf.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

// Messages[n] = "M<n>", so that a refusal shows which message it took.
inline void MessagesNumerotes() {
  for (int n = 1; n <= NbMessages; ++n) Messages[size_t(n)] = "M" + std::to_string(n);
}

inline std::string M(int n) {
  return "M" + std::to_string(n);
}

inline TComposant Composant(uint8_t genre, uint8_t numero, uint8_t param = 0) {
  TComposant c;
  c.Genre = genre;
  c.Numero = numero;
  c.Param = param;
  return c;
}

// The circuit: components 1.. in order, with short type names.
inline void Circuit(std::initializer_list<TComposant> composants) {
  NomsElements[Verin] = "Verin";
  NomsElements[Lampe] = "Lampe";
  NomsElements[Temporisateur] = "Tempo";
  NomsElements[Capteur] = "Capteur";
  NomsElements[ElementPerso] = "Perso";
  NbComposants = int32_t(composants.size());
  AjusterComposants();
  int i = 1;
  for (const auto& c : composants) Composants[size_t(i++)] = c;
}

// A chart after a new-chart reset, appended code by code: each step, transition and jump gets
// the next number of its table (a jump leads to step 1 through a new transition).
inline void Chaine(std::initializer_list<uint8_t> codes) {
  NouveauGraf();
  for (uint8_t code : codes) {
    uint8_t numero = 0;
    if (code == CodeEtape) numero = ++NbEtapes;
    if (code == CodeTransition) numero = ++NbTransitions;
    if (code == CodeSaut) {
      ++NbTransitions;
      numero = ++NbSauts;
      Sauts[numero] = {1, NbTransitions};
    }
    AjouterElement(code, numero);
  }
}
