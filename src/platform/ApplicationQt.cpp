#include "platform/ApplicationQt.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTranslator>
#include <QUrl>
#include <memory>

#include "platform/Application.h"
#include "platform/CheminsQt.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/ExportQt.h"
#include "platform/FenetreQt.h"
#include "platform/Shell.h"

std::string TexteErreur(const std::exception& e) {
  if (dynamic_cast<const ErreurES*>(&e)) {
    std::string t = FormatErreurES;
    const auto p = t.find("%s");
    return p == std::string::npos ? t + " " + e.what() : t.replace(p, 2, e.what());
  }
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
  QString c = CheminVersQt(chemin);
  QFileInfo f(c);
  if (f.isFile() && f.isExecutable())
    return QProcess::startDetached(f.absoluteFilePath(), {}, CheminVersQt(dossierTravail));
  return QDesktopServices::openUrl(QUrl::fromLocalFile(f.absoluteFilePath()));
}

namespace {
// Qt's own texts in the current language; none: Qt's English.
QTranslator* traducteur = nullptr;
int langueQt = 0;
}  // namespace

void TraduireQt(int langue) {
  if (langue == langueQt) return;
  langueQt = langue;
  if (traducteur) {
    QCoreApplication::removeTranslator(traducteur);
    delete traducteur;
    traducteur = nullptr;
  }
  static const char* const codes[] = {"", "fr", "en", "es"};
  if (langue < 1 || langue > 3) return;
  auto t = std::make_unique<QTranslator>();
  // Without the translation files Qt speaks English; nothing more is said.
  if (!t->load(QStringLiteral("qtbase_") + QLatin1String(codes[langue]),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  traducteur = t.release();
  QCoreApplication::installTranslator(traducteur);
}

void InstallerCrochetsQt() {
  Shell.Ouvrir = OuvrirAvecQt;
  InstallerExportQt();
  Application.SurTitre = [](const std::string&) { FenetreQt::TitreApplicationChange(); };
  // exit, not quit: Qt's quit closes every window first, which would run the main window's close
  // query again after a Quit command has already asked, and a refused close would keep the
  // program running.
  Application.SurTerminer = [] { QCoreApplication::exit(0); };
  Application.SurLangue = TraduireQt;
}
