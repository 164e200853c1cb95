#include "platform/Recents.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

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

std::string CheminCanonique(const std::string& chemin) {
  if (chemin.empty()) return chemin;
  std::error_code ec;
  std::filesystem::path p =
      std::filesystem::weakly_canonical(std::filesystem::absolute(chemin, ec), ec);
  if (ec) p = std::filesystem::absolute(chemin, ec).lexically_normal();
  return ec ? chemin : p.string();
}

void NoterFichierRecent(TGenreFichier genre, const std::string& nom) {
  if (nom.empty() || nom.find('\n') != std::string::npos) return;
  // Kept whole and canonical: "./a.gct" typed in one folder is the same file named from anywhere,
  // and one file is in the list once however it was named.
  const std::string chemin = CheminCanonique(nom);
  std::vector<std::string> liste = FichiersRecents(genre);
  for (auto& l : liste) l = CheminCanonique(l);
  liste.erase(std::remove(liste.begin(), liste.end(), chemin), liste.end());
  // Older lists may hold the same file twice under two names.
  std::vector<std::string> uniques;
  for (const auto& l : liste)
    if (std::find(uniques.begin(), uniques.end(), l) == uniques.end()) uniques.push_back(l);
  liste = std::move(uniques);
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
