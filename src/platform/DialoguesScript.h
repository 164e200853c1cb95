#pragma once
// The scripted double of the dialogs, for tests. A test loads the answers in the order the
// questions will come; every box shown is recorded, one line each:
//   "Message <texte>", "Erreur <texte>", "Question <texte>", "Saisie <titre>|<invite>|<defaut>",
//   "Ouvrir <filtre>", "Enregistrer <filtre>", "Couleur <initiale>" (and "|<titre>" when it has
//   one), "Police <nom>".
// A question with no answer loaded (or an answer of the wrong kind next) is recorded in Fautes and
// answered No / Cancel; answers left over at the end are faults too (see Fautes()).
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Dialogues.h"

class DialoguesScript : public Dialogues {
 public:
  std::vector<std::string> Affiches;  // every box shown, in order

  // Answers, consumed in order.
  void RepondreQuestion(bool oui);
  void RepondreQuestionAnnulable(Reponse r);               // recorded as "Question <texte>" too
  void RepondreSaisie(bool ok, const std::string& texte);  // texte typed, then OK or Cancel
  void RepondreOuvrir(std::optional<std::string> chemin);  // nullopt: cancelled
  void RepondreEnregistrer(std::optional<std::string> chemin);
  void RepondreCouleur(std::optional<TCouleur> c);
  void RepondrePolice(std::optional<TPolice> p);

  // Unscripted questions, and the answers nobody asked for.
  std::vector<std::string> Fautes() const;
  // The texts of the boxes of one kind ("Message", "Erreur", ...), in order.
  std::vector<std::string> Textes(const std::string& sorte) const;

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
  struct RepQuestion {
    bool Oui;
  };
  struct RepQuestionAnnulable {
    Reponse R;
  };
  struct RepSaisie {
    bool Ok;
    std::string Texte;
  };
  struct RepOuvrir {
    std::optional<std::string> Chemin;
  };
  struct RepEnregistrer {
    std::optional<std::string> Chemin;
  };
  struct RepCouleur {
    std::optional<TCouleur> C;
  };
  struct RepPolice {
    std::optional<TPolice> P;
  };
  using Attendue = std::variant<RepQuestion, RepQuestionAnnulable, RepSaisie, RepOuvrir,
                                RepEnregistrer, RepCouleur, RepPolice>;
  template <class R>
  std::optional<R> Prendre(const std::string& question);
  std::deque<Attendue> reponses_;
  std::vector<std::string> fautes_;
};
