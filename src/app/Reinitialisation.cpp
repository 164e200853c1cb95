#include "app/Reinitialisation.h"

#include "app/Demarrage.h"
#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "form1/DialogueComposant.h"
#include "form1/Maintien.h"
#include "grafcet/Editeur.h"
#include "grafcet/Graf.h"
#include "platform/Application.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

void ReinitialiserGlobales() {
  Application = {};
  ReinitialiserLangue();
  ReinitialiserCircuit();
  ReinitialiserDialogueComposant();
  ReinitialiserMaintien();
  ReinitialiserRendu();
  ReinitialiserGraf();
  ReinitialiserEditeur();
  ReinitialiserExecution();
  ReinitialiserDemarrage();
}
