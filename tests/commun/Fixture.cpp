/*
 * Holds the one dialog script and the five in-memory windows that the tests share, and renews them
 * on every reset so that no case sees another's answers or window state.
 */
#include "commun/Fixture.h"

#include "app/Reinitialisation.h"
#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "grafcet/Graf.h"
#include "platform/Application.h"
#include "platform/Chemins.h"
#include "platform/DialoguesScript.h"
#include "platform/Fenetres.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

namespace {
DialoguesScript* script = nullptr;
FenetreMemoire degradiMemoire, form1Memoire, grafcetMemoire, form2Memoire, formRMemoire;
}  // namespace

DialoguesScript& Script() {
  return *script;
}

void ReinitialiserTout() {
  // A reference kept from Script() dangles after this. On the first call the pointer is null,
  // which delete accepts.
  delete script;
  script = new DialoguesScript;
  InstallerDialogues(script);
  DossierExecutable = GRAFSIM_DONNEES "/..";
  DossierUtilisateur.clear();  // no user's library unless a test makes one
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
  ReinitialiserGlobales();
}
