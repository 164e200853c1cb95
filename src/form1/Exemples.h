#pragma once
// The examples a teacher starts from: File › Examples lists them, and opening one puts its circuit
// and chart in the windows as read-only copies (Save asks for a new name) and shows its statement.
// An example is a folder of the examples' folder (DossierExemples) holding NAME.gct, NAME.g7,
// the exercise NAME.txt and a statement per language (enonce.fr.txt, enonce.en.txt,
// enonce.es.txt): a title line, then the text.
#include <string>
#include <vector>

struct TExemple {
  std::string Nom;      // the folder's name, which its files carry
  std::string Dossier;  // the folder, with the examples' folder before it
  std::string Titre;    // the statement's first line in the current language
  std::string Enonce;   // the rest of the statement
  std::string Circuit() const { return Dossier + "/" + Nom + ".gct"; }
  std::string Graf() const { return Dossier + "/" + Nom + ".g7"; }
  std::string Exercice() const { return Dossier + "/" + Nom + ".txt"; }
};

// The examples whose circuit and chart are there, in the order of their folders' names, with the
// statement of language `langue` (1 fr, 2 en, 3 es), the English one when it has none of its
// own, the folder's name as the title when it has no statement at all.
std::vector<TExemple> ListerExemples(int langue);

// After the question about unsaved work: the example's circuit, then its chart, both marked as
// the example's (Save asks for a name), the tick length its exercise sets, the GRAFCET window
// shown, then the statement in a box
// with the exercise's file (message 226). False when the question was cancelled or a file could
// not be opened (its own message said why).
bool OuvrirExemple(const TExemple& e);
