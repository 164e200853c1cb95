/*
 * Sets the execution layer's globals back one by one; a global added later keeps its old value
 * unless it is reset here or in a function called here.
 */
#include "execution/Initialisation.h"

#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "execution/EvolutionNorme.h"
#include "execution/HistoriqueMarche.h"

void ReinitialiserExecution() {
  EtatEvolution = {};
  MoteurImpose.reset();
  PositionsActives.fill({});
  PositionsAttente.fill({});
  ToolButton14Actif = true;
  ToolButton17Actif = false;
  ImageExcuter2 = 5;
  ReinitialiserConduite();
  SurEtatExecution.clear();
  SurTick.clear();
  AvantTick.clear();
  ApresTick.clear();
  SansGrafcet = false;
  SurDebutHistorique.clear();
}
