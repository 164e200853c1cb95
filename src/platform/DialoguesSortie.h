#pragma once
// The dialogs of the headless runner: every box is printed on stderr, one line each
// ("Message: <texte>", "Erreur: <texte>", "Question: <texte>" ...), and every question is
// answered No or Cancel (Cancel where Cancel is offered), so a run never waits for a user.
#include <ostream>

#include "platform/Dialogues.h"

class DialoguesSortie : public Dialogues {
 public:
  explicit DialoguesSortie(std::ostream& sortie);
  DialoguesSortie();  // on stderr

  void Message(const std::string& texte, const std::string& titre = "") override;
  void Erreur(const std::string& texte) override;
  bool Question(const std::string& texte) override;
  Reponse QuestionAnnulable(const std::string& texte) override;
  Saisie DemanderTexte(const std::string& titre, const std::string& invite,
                       const std::string& defaut) override;
  std::optional<std::string> Ouvrir(const FiltreFichier& f) override;
  std::optional<std::string> Enregistrer(const FiltreFichier& f) override;
  std::optional<TCouleur> Couleur(TCouleur initiale, const std::string& titre = "") override;
  std::optional<TPolice> Police(const TPolice& initiale) override;

 private:
  void Ligne(const std::string& sorte, const std::string& texte);
  std::ostream& sortie_;
};
