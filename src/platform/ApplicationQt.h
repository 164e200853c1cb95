#pragma once
// The Qt application: the top-level error report, and the hooks that give the logic's
// Application and Shell their Qt behaviour.
#include <QApplication>
#include <exception>
#include <functional>
#include <string>

// The text of the top-level error report for an exception that ended a handler.
std::string TexteErreur(const std::exception& e);

// Runs a handler; an I/O error, a conversion error or any other std::exception it raises ends the
// handler and is shown in an error box (LesDialogues().Erreur) saying what failed; the program
// goes on. False when the handler was ended so. The windows use it for work done outside the
// event loop (their creation handlers); inside the loop ApplicationQt does it for every event.
bool Proteger(const std::function<void()>& gestionnaire);

class ApplicationQt : public QApplication {
 public:
  ApplicationQt(int& argc, char** argv);
  // Dispatches every event of the program through Proteger.
  bool notify(QObject* destinataire, QEvent* evenement) override;
};

// Shell.Ouvrir over Qt: a program (an executable file) is started detached in the working folder
// with the path as the program itself and no arguments, never through a command line; any other
// file is opened with the desktop's viewer for it.
bool OuvrirAvecQt(const std::string& chemin, const std::string& dossierTravail);

// Qt's own texts (standard buttons, file, colour and font dialogs) in language 1 French,
// 2 English or 3 Spanish, from Qt's translation files; any other number: Qt's English.
void TraduireQt(int langue);

// Installs Shell.Ouvrir, the export hooks, Application.SurTitre (the windows that carry the
// application title show it again), Application.SurLangue (TraduireQt) and
// Application.SurTerminer (ends the event loop at once, without closing the windows: whoever ends
// the program has asked about unsaved work).
void InstallerCrochetsQt();
