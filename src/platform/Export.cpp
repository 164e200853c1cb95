/*
 * Asks for a file name, then passes it with the drawing to Export.Ecrire; nonEcrit and raison are
 * set only on failure.
 */
#include "platform/Export.h"

#include "platform/Dialogues.h"

bool DemanderEtEcrire(const TDessinExporte& d, std::string& nonEcrit, std::string* raison) {
  if (!Export.Ecrire) return true;
  auto chemin = LesDialogues().Enregistrer({FiltreExport, "png", ".", true});
  if (!chemin) return true;
  std::string erreur;
  if (Export.Ecrire(*chemin, d, erreur)) return true;
  nonEcrit = *chemin;
  if (raison) *raison = erreur;
  return false;
}
