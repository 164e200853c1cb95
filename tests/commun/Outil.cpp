/*
 * Builds one shell command for a tool, runs it through popen and gathers its output, errors and
 * exit status into a Sortie; Guillemets quotes each variable part, so spaces in a path or argument
 * do not split it.
 */
#include "commun/Outil.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/FichierType.h"

std::string Guillemets(const std::string& texte) {
  std::string r = "'";
  // Single quotes have no escape in the shell, so a quote closes the word, adds \' and opens it
  // again: it's becomes 'it'\''s'.
  for (char c : texte) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

std::string TexteDuFichier(const std::string& chemin) {
  const auto octets = EssayerLireFichier(chemin, BorneSortieEssai);
  return octets ? std::string(octets->begin(), octets->end()) : std::string();
}

Sortie LancerOutil(const std::string& outil, const std::string& dossier,
                   const std::vector<std::string>& arguments) {
  // popen pipes back standard output only, so the errors pass through a file; the process id in
  // its name keeps parallel runs apart.
  const auto erreurs =
      std::filesystem::temp_directory_path() / (outil + "-" + std::to_string(::getpid()) + ".err");
  // A tool that hangs (a read that waits for ever) fails its test instead of the whole suite.
  std::string commande = "cd " + Guillemets(dossier) + " && timeout -k 5 120 " +
                         Guillemets(std::string(GRAFSIM_BIN) + "/" + outil);
  for (const auto& a : arguments) commande += " " + Guillemets(a);
  commande += " 2>" + Guillemets(erreurs.string());
  Sortie s;
  FILE* f = popen(commande.c_str(), "r");
  if (!f) return s;
  char tampon[4096];
  size_t n;
  while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) s.Texte.append(tampon, n);
  const int etat = pclose(f);
  s.Code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  s.Erreurs = TexteDuFichier(erreurs.string());
  std::filesystem::remove(erreurs);
  return s;
}
