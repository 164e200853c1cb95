/*
 * Chains the subsystems' resets and clears the application's own hooks and pending state.
 */
#include "app/Reinitialisation.h"

#include "app/Demarrage.h"
#include "app/Session.h"
#include "bus/Image.h"
#include "circuit/Composant.h"
#include "execution/Initialisation.h"
#include "form1/Annulation.h"
#include "form1/DialogueComposant.h"
#include "form1/Maintien.h"
#include "grafcet/AnnulationGraf.h"
#include "grafcet/Editeur.h"
#include "grafcet/Graf.h"
#include "grafcet/Palette.h"
#include "platform/Application.h"
#include "platform/Preferences.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

void ReinitialiserGlobales() {
  Application = {};
  ReinitialiserLangue();
  ReinitialiserCircuit();
  ReinitialiserDialogueComposant();
  ReinitialiserMaintien();
  ReinitialiserAnnulation();
  ReinitialiserAnnulationGraf();
  ReinitialiserRendu();
  ReinitialiserGraf();
  // Emptied so that a hook installed by one case is not called in the next.
  QuitterLeProgramme = nullptr;
  OuvrirCircuitDemande = nullptr;
  ReinitialiserEditeur();
  ReinitialiserExecution();
  ReinitialiserBus();
  ReinitialiserDemarrage();
  // Files left over from one case would be opened by the next call to OuvrirFichiersDemandes.
  FichiersDemandes = {};
  // Drops the installed store, as main does before its own goes out of scope.
  InstallerPreferences(nullptr);
}
