#include "commun/Fixture.h"

#include "app/Fenetres.h"
#include "app/Langue.h"
#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "grafcet/Graf.h"
#include "platform/Application.h"
#include "platform/Chemins.h"
#include "render/ElementsPerso.h"

namespace {
FenetreMemoire degradiMemoire, form1Memoire, grafcetMemoire, form2Memoire, formRMemoire;
}

void ReinitialiserTout() {
  DossierExecutable = GRAFSIM_DONNEES "/..";
  degradiMemoire = {};
  form1Memoire = {};
  grafcetMemoire = {};
  form2Memoire = {};
  formRMemoire = {};
  FenetreDegradi = &degradiMemoire;
  FenetreForm1 = &form1Memoire;
  FenetreGrafcet = &grafcetMemoire;
  FenetreForm2 = &form2Memoire;
  FenetreFormR = &formRMemoire;
  Application = {};
  ReinitialiserLangue();
  ReinitialiserCircuit();
  ReinitialiserRendu();
  ReinitialiserGraf();
  ReinitialiserExecution();
}
