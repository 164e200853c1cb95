// grafsim-creator [LIBRARY.lna]: the element creator. Without a file it opens the library the
// simulator reads (the user's when there is one, else the program's own).
#include <QLocale>
#include <QScreen>
#include <algorithm>

#include "createur/TCreateur.h"
#include "createur/TextesCreateur.h"
#include "platform/ApplicationQt.h"
#include "platform/Chemins.h"
#include "platform/CheminsQt.h"
#include "platform/Dialogues.h"
#include "platform/DialoguesQt.h"
#include "platform/FichierType.h"

int main(int argc, char** argv) {
  ApplicationQt application(argc, argv);
  QCoreApplication::setApplicationName("grafsim-creator");
  DossierExecutable = TrouverDossierExecutable();
  DossierUtilisateur = TrouverDossierUtilisateur();
  DialoguesQt dialogues;
  InstallerDialogues(&dialogues);

  const QLocale::Language l = QLocale::system().language();
  const int langue = l == QLocale::English ? 2 : l == QLocale::Spanish ? 3 : 1;
  ChargerTextesCreateur(langue);
  TraduireQt(langue);
  TCreateur fenetre;
  const std::string chemin = argc > 1 ? std::string(argv[1]) : CheminBibliotheque();
  if (argc > 1 || EssayerLireFichier(chemin, BorneBibliotheque)) fenetre.OuvrirBibliotheque(chemin);
  // The window fits the screen's available area, frame included, centred in it.
  const QRect libre = fenetre.screen()->availableGeometry();
  fenetre.resize(std::min(1400, libre.width() - 40), std::min(860, libre.height() - 60));
  fenetre.move(libre.center() - fenetre.rect().center());
  fenetre.show();
  return application.exec();
}
