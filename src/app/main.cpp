#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>

#include "app/Session.h"
#include "app/TAide.h"
#include "app/Tdegradi.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "platform/Application.h"
#include "platform/ApplicationQt.h"
#include "platform/Chemins.h"
#include "platform/CheminsQt.h"
#include "platform/Dialogues.h"
#include "platform/DialoguesQt.h"
#include "platform/PreferencesQt.h"
#include "platform/ThemeQt.h"

namespace {
// The main window opens on the screen it was last closed on, when that screen is still there.
void PlacerSurEcranGarde() {
  auto nom = LesPreferences().Lire("fenetre/ecran");
  if (!nom) return;
  for (QScreen* e : QGuiApplication::screens())
    if (e->name().toStdString() == *nom) Form1->move(e->availableGeometry().topLeft());
}

void GarderEcran() {
  if (QScreen* e = Form1->screen())
    LesPreferences().Ecrire("fenetre/ecran", e->name().toStdString());
}
}  // namespace

int main(int argc, char** argv) {
  ApplicationQt application(argc, argv);
  QCoreApplication::setApplicationName("grafsim");
  SuivreThemeBureau();
  DossierExecutable = TrouverDossierExecutable();
  DossierUtilisateur = TrouverDossierUtilisateur();
  // The desktop entry names the program in the task bar; the windows carry its icon.
  QGuiApplication::setDesktopFileName("grafsim");
  QApplication::setWindowIcon(QIcon(CheminVersQt(CheminDonnees("grafsim.png"))));
  DialoguesQt dialogues;
  InstallerDialogues(&dialogues);
  InstallerCrochetsQt();
  Application.FixerTitre("grafsim");
  // Qt has taken its own options out of argv; the rest are ours.
  FichiersDemandes = LireLigneCommande({argv + 1, argv + argc});
  for (const auto& a : FichiersDemandes.Ignores)
    std::fprintf(stderr, "grafsim: %s is neither a .gct nor a .g7 file; left alone\n", a.c_str());
  PreferencesQt preferences;
  InstallerPreferences(&preferences);
  if (FichiersDemandes.OublierReglages) preferences.Oublier();

  // The five windows, in this order: each creation handler relies on the windows before it (the
  // main window's on the splash, the later ones on the language and tables the main window set).
  bool cree = Proteger([] { degradi = new Tdegradi; }) && Proteger([] { Form1 = new TForm1; }) &&
              Proteger([] { grafcet = new Tgrafcet; }) && Proteger([] { Form2 = new TForm2; }) &&
              Proteger([] { FormR = new TFormR; });
  if (!cree) return 1;  // a window that could not be built: nothing can run without it
  Proteger(RestaurerReglages);
  PlacerSurEcranGarde();
  InstallerAide();
  // The splash window is the first one: the event loop starts with it on screen.
  degradi->show();
  const int code = application.exec();
  Proteger(GarderReglages);
  GarderEcran();
  InstallerPreferences(nullptr);
  return code;
}
