#pragma once
// The standard dialogs and message boxes, as the logic asks for them. The windows install the
// Qt implementation; tests install the scripted double (DialoguesScript.h); the headless runner
// installs one that prints messages on stderr and cancels every question.
#include <functional>
#include <optional>
#include <string>

#include "platform/Types.h"

struct FiltreFichier {
  std::string Filtre;           // "fichier grafcet|*.gct"
  std::string ExtensionDefaut;  // "gct", or empty
  std::string Dossier = ".";    // where the dialog starts
  bool ConfirmerEcrasement = false;
};

class Dialogues {
 public:
  virtual ~Dialogues() = default;
  virtual void Message(const std::string& texte, const std::string& titre = "") = 0;  // plain, OK
  virtual void Erreur(const std::string& texte) = 0;    // error icon, OK
  virtual bool Question(const std::string& texte) = 0;  // Yes / No; true for Yes
  // Yes / No / Cancel, Escape and the close box answering Cancel.
  enum class Reponse { Oui, Non, Annuler };
  virtual Reponse QuestionAnnulable(const std::string& texte) = 0;
  // A one-line input box: whether OK was pressed, and the text then in the box; after Cancel the
  // text is the default, so a command that reads it either way changes nothing.
  struct Saisie {
    bool Ok = false;
    std::string Texte;
  };
  virtual Saisie DemanderTexte(const std::string& titre, const std::string& invite,
                               const std::string& defaut) = 0;
  virtual std::optional<std::string> Ouvrir(const FiltreFichier& f) = 0;
  virtual std::optional<std::string> Enregistrer(const FiltreFichier& f) = 0;
  // The colour dialog; its title, when given, says what the colour is for.
  virtual std::optional<TCouleur> Couleur(TCouleur initiale, const std::string& titre = "") = 0;
  virtual std::optional<TPolice> Police(const TPolice& initiale) = 0;
};

// The dialogs in use; never null once the program or a test has started.
Dialogues& LesDialogues();
void InstallerDialogues(Dialogues* d);

// The one rule before unsaved work is dropped (a way out, a New, an Open): asks the question once
// with Yes, No and Cancel. Yes runs the save, and the caller goes on only when it saved; No goes
// on without saving; Cancel stays. A save that fails with an error ends the caller there too.
bool AbandonAccepte(const std::string& question, const std::function<bool()>& enregistrer);
