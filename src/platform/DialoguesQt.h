#pragma once
// The dialogs of the program, over Qt's standard boxes.
#include <QString>

#include "platform/Dialogues.h"

// The designed filter syntax, pairs of text and patterns separated by '|' ("fichier
// grafcet|*.gct", patterns separated by ';'), in Qt's syntax ("fichier grafcet (*.gct)", several
// filters separated by ";;").
QString VersFiltreQt(const std::string& filtre);

class DialoguesQt : public Dialogues {
 public:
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
};
