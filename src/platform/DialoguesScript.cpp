/*
 * Plays the dialogs from a queue, without opening a window. The Repondre methods append typed
 * answers to reponses_; a question records its line in Affiches, then calls Prendre for the answer
 * at the front. Message and Erreur only record and use up no answer. Fautes counts whatever is
 * still queued as a fault, so it is meant to be read after the last question.
 */
#include "platform/DialoguesScript.h"

void DialoguesScript::RepondreQuestion(bool oui) {
  reponses_.push_back(RepQuestion{oui});
}
void DialoguesScript::RepondreQuestionAnnulable(Reponse r) {
  reponses_.push_back(RepQuestionAnnulable{r});
}
void DialoguesScript::RepondreSaisie(bool ok, const std::string& texte) {
  reponses_.push_back(RepSaisie{ok, texte});
}
void DialoguesScript::RepondreOuvrir(std::optional<std::string> c) {
  reponses_.push_back(RepOuvrir{std::move(c)});
}
void DialoguesScript::RepondreEnregistrer(std::optional<std::string> c) {
  reponses_.push_back(RepEnregistrer{std::move(c)});
}
void DialoguesScript::RepondreCouleur(std::optional<TCouleur> c) {
  reponses_.push_back(RepCouleur{c});
}
void DialoguesScript::RepondrePolice(std::optional<TPolice> p) {
  reponses_.push_back(RepPolice{std::move(p)});
}

// Works on a copy, so calling it twice gives the same list. Numbers count from the front of what
// remains: with three answers loaded and one used, the faults are #1 and #2.
std::vector<std::string> DialoguesScript::Fautes() const {
  auto f = fautes_;
  for (size_t i = 0; i < reponses_.size(); ++i)
    f.push_back("answer left over: #" + std::to_string(i + 1));
  return f;
}

std::vector<std::string> DialoguesScript::Textes(const std::string& sorte) const {
  std::vector<std::string> t;
  // The space is part of the comparison, so a kind matches only as a whole word: "Message" turns
  // "Message bonjour" into "bonjour".
  for (const auto& a : Affiches)
    if (a.compare(0, sorte.size() + 1, sorte + " ") == 0) t.push_back(a.substr(sorte.size() + 1));
  return t;
}

template <class R>
std::optional<R> DialoguesScript::Prendre(const std::string& question) {
  // An answer of the wrong kind stays at the front. Later questions of other kinds then fail too,
  // until one of its own kind takes it.
  if (reponses_.empty() || !std::holds_alternative<R>(reponses_.front())) {
    fautes_.push_back("unscripted: " + question);
    return std::nullopt;
  }
  // Copied before pop_front, which destroys the element that get refers to.
  R r = std::get<R>(reponses_.front());
  reponses_.pop_front();
  return r;
}

// The title is not recorded.
void DialoguesScript::Message(const std::string& texte, const std::string&) {
  Affiches.push_back("Message " + texte);
}

void DialoguesScript::Erreur(const std::string& texte) {
  Affiches.push_back("Erreur " + texte);
}

bool DialoguesScript::Question(const std::string& texte) {
  Affiches.push_back("Question " + texte);
  auto r = Prendre<RepQuestion>(Affiches.back());
  return r && r->Oui;
}

Dialogues::Reponse DialoguesScript::QuestionAnnulable(const std::string& texte) {
  // Recorded under the same word as Question, but an answer loaded with RepondreQuestion does not
  // fit here and counts as a fault.
  Affiches.push_back("Question " + texte);
  auto r = Prendre<RepQuestionAnnulable>(Affiches.back());
  return r ? r->R : Reponse::Annuler;
}

Dialogues::Saisie DialoguesScript::DemanderTexte(const std::string& titre,
                                                 const std::string& invite,
                                                 const std::string& defaut) {
  Affiches.push_back("Saisie " + titre + "|" + invite + "|" + defaut);
  auto r = Prendre<RepSaisie>(Affiches.back());
  // Cancel, like an unscripted box, leaves the default text: what was typed before it is lost.
  if (!r || !r->Ok) return {false, defaut};
  return {true, r->Texte};
}

std::optional<std::string> DialoguesScript::Ouvrir(const FiltreFichier& f) {
  Affiches.push_back("Ouvrir " + f.Filtre);
  auto r = Prendre<RepOuvrir>(Affiches.back());
  // Both a scripted cancel and a missing answer give nullopt; only the missing one leaves a fault.
  return r ? r->Chemin : std::nullopt;
}

std::optional<std::string> DialoguesScript::Enregistrer(const FiltreFichier& f) {
  Affiches.push_back("Enregistrer " + f.Filtre);
  auto r = Prendre<RepEnregistrer>(Affiches.back());
  return r ? r->Chemin : std::nullopt;
}

std::optional<TCouleur> DialoguesScript::Couleur(TCouleur initiale, const std::string& titre) {
  Affiches.push_back("Couleur " + std::to_string(initiale) + (titre.empty() ? "" : "|" + titre));
  auto r = Prendre<RepCouleur>(Affiches.back());
  return r ? r->C : std::nullopt;
}

std::optional<TPolice> DialoguesScript::Police(const TPolice& initiale) {
  Affiches.push_back("Police " + initiale.Nom);
  auto r = Prendre<RepPolice>(Affiches.back());
  return r ? r->P : std::nullopt;
}
