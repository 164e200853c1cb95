#include "platform/Recents.h"

#include <algorithm>
#include <sstream>

#include "platform/Preferences.h"

namespace {

std::string Cle(TGenreFichier genre, const char* quoi) {
  return std::string(quoi) + (genre == TGenreFichier::Circuit ? "/circuits" : "/grafcets");
}

}  // namespace

std::vector<std::string> FichiersRecents(TGenreFichier genre) {
  std::vector<std::string> liste;
  // One path a line: a kept value edited by hand may hold anything, so empty lines, repeats and
  // lines past the bound are left out.
  if (auto texte = LesPreferences().Lire(Cle(genre, "recents"))) {
    std::istringstream i(*texte);
    std::string ligne;
    while (std::getline(i, ligne) && liste.size() < MaxFichiersRecents)
      if (!ligne.empty() && std::find(liste.begin(), liste.end(), ligne) == liste.end())
        liste.push_back(ligne);
  }
  return liste;
}

void NoterFichierRecent(TGenreFichier genre, const std::string& chemin) {
  if (chemin.empty() || chemin.find('\n') != std::string::npos) return;
  std::vector<std::string> liste = FichiersRecents(genre);
  liste.erase(std::remove(liste.begin(), liste.end(), chemin), liste.end());
  liste.insert(liste.begin(), chemin);
  if (liste.size() > MaxFichiersRecents) liste.resize(MaxFichiersRecents);
  std::string texte;
  for (const auto& l : liste) texte += l + "\n";
  LesPreferences().Ecrire(Cle(genre, "recents"), texte);
  const size_t barre = chemin.find_last_of('/');
  LesPreferences().Ecrire(Cle(genre, "dossiers"),
                          barre == std::string::npos ? "." : chemin.substr(0, barre + 1));
}

void OublierFichiersRecents(TGenreFichier genre) {
  LesPreferences().Ecrire(Cle(genre, "recents"), "");
}

std::string DernierDossier(TGenreFichier genre) {
  auto d = LesPreferences().Lire(Cle(genre, "dossiers"));
  return d && !d->empty() ? *d : ".";
}
