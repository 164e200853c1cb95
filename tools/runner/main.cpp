// grafsim-run: the headless runner. See Lanceur.h and README.md.
#include <QGuiApplication>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Lanceur.h"
#include "Service.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/DialoguesSortie.h"

namespace {

// Qt wants a private runtime folder and warns on standard error when the session has none (a
// shell over ssh, a cron job, the grader's children under some service managers); standard error
// is for the program's own messages, one line each. Without one, a fresh private folder of our
// own serves for this run and goes with it.
struct DossierExecution {
  std::filesystem::path Chemin;
  DossierExecution() {
    const char* existant = std::getenv("XDG_RUNTIME_DIR");
    if (existant && *existant) return;
    std::string modele = (std::filesystem::temp_directory_path() / "grafsim-run-XXXXXX").string();
    if (!mkdtemp(modele.data())) return;  // Qt then says why itself
    Chemin = modele;
    setenv("XDG_RUNTIME_DIR", modele.c_str(), 1);
  }
  ~DossierExecution() {
    std::error_code e;
    if (!Chemin.empty()) std::filesystem::remove_all(Chemin, e);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // No screen is needed: the surfaces are images.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const DossierExecution dossierExecution;
  QGuiApplication application(argc, argv);
  DossierExecutable = TrouverDossierExecutable();
  DialoguesSortie dialogues(std::cerr);
  InstallerDialogues(&dialogues);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // The grader's server: its requests on standard input, its answers on standard output.
  if (arguments == std::vector<std::string>{"--serve"}) return Servir(0, 1);
  try {
    return Lancer(arguments, std::cout, std::cerr);
  } catch (const std::exception& e) {
    // What a window would have shown in the application's error box.
    std::cerr << "Erreur: " << e.what() << '\n';
    return 1;
  }
}
