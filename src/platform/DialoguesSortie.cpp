/*
 * Sends each box through Ligne, which writes one line to the stream. Questions are answered at
 * once with a fixed refusal, and that reply is put after "->" in the line, so the output shows
 * both what was asked and what the caller received. Nothing is read from the user.
 */
#include "platform/DialoguesSortie.h"

#include <iostream>

// The stream is held by reference and must outlive this object.
DialoguesSortie::DialoguesSortie(std::ostream& sortie) : sortie_(sortie) {}
DialoguesSortie::DialoguesSortie() : sortie_(std::cerr) {}

void DialoguesSortie::Ligne(const std::string& sorte, const std::string& texte) {
  // Edited on a copy, character by character: "\r\n" becomes two spaces.
  std::string t = texte;
  for (char& c : t)
    if (c == '\n' || c == '\r') c = ' ';  // multi-line messages (About) stay on one line
  sortie_ << sorte << ": " << t << '\n';
  // Flushed each time, so the line is out even if the run stops abruptly afterwards.
  sortie_.flush();
}

void DialoguesSortie::Message(const std::string& texte, const std::string&) {
  Ligne("Message", texte);
}
void DialoguesSortie::Erreur(const std::string& texte) {
  Ligne("Erreur", texte);
}
bool DialoguesSortie::Question(const std::string& texte) {
  Ligne("Question", texte + " -> Non");
  return false;
}
Dialogues::Reponse DialoguesSortie::QuestionAnnulable(const std::string& texte) {
  // Cancel: a run never drops work on its own.
  Ligne("Question", texte + " -> Annuler");
  return Reponse::Annuler;
}
Dialogues::Saisie DialoguesSortie::DemanderTexte(const std::string& titre,
                                                 const std::string& invite,
                                                 const std::string& defaut) {
  Ligne("Saisie", titre + " | " + invite + " -> Annuler");
  return {false, defaut};
}
std::optional<std::string> DialoguesSortie::Ouvrir(const FiltreFichier& f) {
  Ligne("Ouvrir", f.Filtre + " -> Annuler");
  return std::nullopt;
}
std::optional<std::string> DialoguesSortie::Enregistrer(const FiltreFichier& f) {
  Ligne("Enregistrer", f.Filtre + " -> Annuler");
  return std::nullopt;
}
// The title is not printed, only the initial colour as a number.
std::optional<TCouleur> DialoguesSortie::Couleur(TCouleur initiale, const std::string&) {
  Ligne("Couleur", std::to_string(initiale) + " -> Annuler");
  return std::nullopt;
}
std::optional<TPolice> DialoguesSortie::Police(const TPolice& initiale) {
  Ligne("Police", initiale.Nom + " -> Annuler");
  return std::nullopt;
}
