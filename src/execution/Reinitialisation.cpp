/*
 * Replaces Application whole, its SurTitre callback included, then has each layer reset its own
 * globals, the execution layer last.
 */
#include "execution/Reinitialisation.h"

#include "app/Langue.h"
#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "grafcet/Graf.h"
#include "platform/Application.h"
#include "render/ElementsPerso.h"

void ReinitialiserGlobales() {
  Application = {};
  ReinitialiserLangue();
  ReinitialiserCircuit();
  ReinitialiserRendu();
  ReinitialiserGraf();
  ReinitialiserExecution();
}
