#include "platform/Chemins.h"

#include <filesystem>
#include <system_error>

std::string CheminDonnees(const std::string& nom) {
  return DossierExecutable + "/data/" + nom;
}

std::string TrouverDossierExecutable() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}
