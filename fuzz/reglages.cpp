// Kept settings of any text, as a person may leave them by editing the settings file by hand or
// as GTK's settings.ini holds them: the recent files and the last folder read from them, one
// more file noted, and the dark theme asked or not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Commun.h"
#include "platform/Preferences.h"
#include "platform/Recents.h"
#include "platform/Theme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  Depart();
  const std::string texte(reinterpret_cast<const char*>(octets), taille);
  PreferencesMemoire reglages;
  InstallerPreferences(&reglages);
  reglages.Ecrire("recents/circuits", texte);
  reglages.Ecrire("dossiers/circuits", texte);
  const auto liste = FichiersRecents(TGenreFichier::Circuit);
  Exiger(liste.size() <= MaxFichiersRecents, "no more recent files than the bound");
  for (const auto& f : liste)
    Exiger(!f.empty() && f.find('\n') == std::string::npos, "one path a line");
  (void)DernierDossier(TGenreFichier::Circuit);
  NoterFichierRecent(TGenreFichier::Circuit, "/tp/essai.gct");
  Exiger(FichiersRecents(TGenreFichier::Circuit).front() == "/tp/essai.gct",
         "the file noted comes first");
  (void)BureauSombre(texte, texte);
  InstallerPreferences(nullptr);
  return 0;
}
