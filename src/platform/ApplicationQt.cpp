#include "platform/ApplicationQt.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/Application.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/ExportQt.h"
#include "platform/Shell.h"

std::string TexteErreur(const std::exception& e) {
  if (dynamic_cast<const ErreurES*>(&e)) return std::string("Erreur d'entrée-sortie : ") + e.what();
  if (dynamic_cast<const ErreurConversion*>(&e)) return e.what();
  return std::string("Erreur : ") + e.what();
}

bool Proteger(const std::function<void()>& gestionnaire) {
  std::string texte;
  try {
    gestionnaire();
    return true;
  } catch (const std::exception& e) {
    texte = TexteErreur(e);
  }
  // Shown once the exception is gone, so that the box's own events run on a clean stack.
  LesDialogues().Erreur(texte);
  return false;
}

ApplicationQt::ApplicationQt(int& argc, char** argv) : QApplication(argc, argv) {}

bool ApplicationQt::notify(QObject* destinataire, QEvent* evenement) {
  bool r = false;
  Proteger([&] { r = QApplication::notify(destinataire, evenement); });
  return r;
}

bool OuvrirAvecQt(const std::string& chemin, const std::string& dossierTravail) {
  QString c = QString::fromStdString(chemin);
  QFileInfo f(c);
  if (f.isFile() && f.isExecutable())
    return QProcess::startDetached(f.absoluteFilePath(), {},
                                   QString::fromStdString(dossierTravail));
  return QDesktopServices::openUrl(QUrl::fromLocalFile(f.absoluteFilePath()));
}

void InstallerCrochetsQt() {
  Shell.Ouvrir = OuvrirAvecQt;
  InstallerExportQt();
  Application.SurTitre = [](const std::string& t) {
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(t));
  };
  // exit, not quit: Qt's quit closes every window first, which would run the main window's close
  // query again after a Quit command has already asked, and a refused close would keep the
  // program running.
  Application.SurTerminer = [] { QCoreApplication::exit(0); };
}
