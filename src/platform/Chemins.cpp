/*
 * Resolves folders and files from two globals set at start, testing the disk at each lookup and
 * keeping no result.
 */
#include "platform/Chemins.h"

#include <filesystem>
#include <system_error>

namespace {

bool EstDossier(const std::string& chemin) {
  std::error_code ec;
  // With `ec`, a missing or unreadable path answers false instead of throwing.
  return std::filesystem::is_directory(chemin, ec);
}

}  // namespace

std::string DossierDonnees() {
  const std::string aCote = DossierExecutable + "/data";
  if (EstDossier(aCote)) return aCote;
  const std::string installe = DossierExecutable + "/../share/grafsim/data";
  if (EstDossier(installe)) return installe;
  return aCote;
}

std::string DossierExemples() {
  const std::string aCote = DossierExecutable + "/examples";
  if (EstDossier(aCote)) return aCote;
  const std::string installe = DossierExecutable + "/../share/grafsim/examples";
  if (EstDossier(installe)) return installe;
  return aCote;
}

std::string CheminDonnees(const std::string& nom) {
  return DossierDonnees() + "/" + nom;
}

std::string TrouverDossierExecutable() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  // An executable in /usr/bin gives "/usr/bin", from which "../share" reaches /usr/share.
  return exe.parent_path().string();
}

std::string CheminBibliothequeUtilisateur() {
  // Without the empty case the path would be "/1.lna", at the root of the file system.
  return DossierUtilisateur.empty() ? std::string() : DossierUtilisateur + "/1.lna";
}

std::string CheminBibliotheque() {
  const std::string utilisateur = CheminBibliothequeUtilisateur();
  std::error_code ec;
  // A folder named 1.lna does not count; the data folder's path is then returned unchecked.
  if (!utilisateur.empty() && std::filesystem::is_regular_file(utilisateur, ec)) return utilisateur;
  return CheminDonnees("1.lna");
}
