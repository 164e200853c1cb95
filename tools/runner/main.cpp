// grafsim-run: the headless runner. See Lanceur.h and README.md.
#include <QGuiApplication>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Lanceur.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/DialoguesSortie.h"

int main(int argc, char** argv) {
  // No screen is needed: the surfaces are images.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  DossierExecutable = TrouverDossierExecutable();
  DialoguesSortie dialogues(std::cerr);
  InstallerDialogues(&dialogues);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    return Lancer(arguments, std::cout, std::cerr);
  } catch (const std::exception& e) {
    // What a window would have shown in the application's error box.
    std::cerr << "Erreur: " << e.what() << '\n';
    return 1;
  }
}
