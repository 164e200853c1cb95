#pragma once
// Building a circuit directly in the tables, for the tests of every subsystem.
#include <vector>

#include "circuit/Composant.h"

// Puts these components in the circuit as 1, 2, ... keeping the NbComposants + 2 records.
inline void PoserCircuit(const std::vector<TComposant>& liste) {
  NbComposants = int32_t(liste.size());
  AjusterComposants();
  for (size_t i = 0; i < liste.size(); ++i) Composants[i + 1] = liste[i];
}
