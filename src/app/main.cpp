#include <QApplication>
#include <QIcon>

#include "app/TAide.h"
#include "app/Tdegradi.h"
#include "circuit/TForm1.h"
#include "circuit/TForm2.h"
#include "grafcet/TFormR.h"
#include "grafcet/Tgrafcet.h"
#include "platform/Application.h"
#include "platform/ApplicationQt.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/DialoguesQt.h"

int main(int argc, char** argv) {
  ApplicationQt application(argc, argv);
  QCoreApplication::setApplicationName("grafsim");
  DossierExecutable = TrouverDossierExecutable();
  // The desktop entry names the program in the task bar; the windows carry its icon.
  QGuiApplication::setDesktopFileName("grafsim");
  QApplication::setWindowIcon(QIcon(QString::fromStdString(CheminDonnees("grafsim.png"))));
  DialoguesQt dialogues;
  InstallerDialogues(&dialogues);
  InstallerCrochetsQt();
  Application.FixerTitre("grafsim");

  // The five windows, in this order: each creation handler relies on the windows before it (the
  // main window's on the splash, the later ones on the language and tables the main window set).
  bool cree = Proteger([] { degradi = new Tdegradi; }) && Proteger([] { Form1 = new TForm1; }) &&
              Proteger([] { grafcet = new Tgrafcet; }) && Proteger([] { Form2 = new TForm2; }) &&
              Proteger([] { FormR = new TFormR; });
  if (!cree) return 1;  // a window that could not be built: nothing can run without it
  InstallerAide();
  // The splash window is the first one: the event loop starts with it on screen.
  degradi->show();
  return application.exec();
}
