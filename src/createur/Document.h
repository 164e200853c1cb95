#pragma once
// The creator's document: an element library as the vector of its definitions (definition n of
// the file, its number in every circuit, is Elements()[n - 1]), edited by commands that can be
// undone and redone. A refused edit leaves the document as it was and says why. The bytes of a
// definition that the simulator does not read stay as they were read (TElementPerso::Brut), so
// that opening and saving a library gives it back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/ElementsPerso.h"

// Why an edit or a file operation was refused: a text of the creator's table and its arguments.
// Texte == 0: accepted.
struct TRefus {
  int Texte = 0;
  std::vector<std::string> Arguments;
  std::string Raison = {};  // the system's or the reader's, on a line of its own after the text
  explicit operator bool() const { return Texte != 0; }
  std::string Message() const;
};

class DocumentCreateur {
 public:
  DocumentCreateur();

  const std::vector<TElementPerso>& Elements() const { return historique_[position_]; }
  size_t Nombre() const { return Elements().size(); }
  const TElementPerso& Element(size_t i) const { return Elements()[i]; }
  const std::string& Chemin() const { return chemin_; }  // empty for a new library
  bool Modifie() const { return position_ != enregistre_; }

  // Files. A refused open or import changes nothing.
  void Nouveau();
  TRefus Ouvrir(const std::string& chemin);
  // Where Save writes: the file opened, except the program's own library, whose changes go to the
  // user's copy (an installed program's data folder is never written); empty when there is none.
  std::string CheminEnregistrement() const;
  // Writes the library atomically; refused with more than 255 definitions (numbers are one byte)
  // and into the program's data folder.
  TRefus Enregistrer(const std::string& chemin);
  TRefus Importer(const std::string& texte, const std::string& fichier);  // a command
  std::string Exporter() const;

  // Commands on definition i (0-based) and shape j (1-based) of drawing k (1 or 2).
  TRefus Renommer(size_t i, const std::string& nom);
  void FixerComportement(size_t i, uint8_t comportement);
  TRefus AjouterForme(size_t i, int k, const TForme& f);
  void ModifierForme(size_t i, int k, int j, const TForme& f);
  void SupprimerForme(size_t i, int k, int j);
  void EchangerFormes(size_t i, int k, int j1, int j2);
  size_t NouvelElement(const std::string& nom);  // at the end: no other number changes
  size_t Dupliquer(size_t i);                    // the copy at the end, unread bytes included
  void SupprimerElement(size_t i);
  void EchangerElements(size_t i1, size_t i2);

  bool PeutAnnuler() const { return position_ > 0; }
  bool PeutRefaire() const { return position_ + 1 < historique_.size(); }
  void Annuler();
  void Refaire();

 private:
  void Appliquer(std::vector<TElementPerso> nouveaux);
  void Recommencer(std::vector<TElementPerso> elements, std::string chemin);
  // Every state the document went through, the current one at position_; a command drops the
  // states after it. The oldest are forgotten past a bound on the memory they take.
  std::vector<std::vector<TElementPerso>> historique_;
  size_t position_ = 0;
  size_t enregistre_ = 0;  // the position saved or opened; SIZE_MAX once it is forgotten
  std::string chemin_;
};

// The shape count of drawing k as read (at most 20), and shape j of it.
uint8_t& NbFormesDessin(TElementPerso& d, int k);
uint8_t NbFormesDessin(const TElementPerso& d, int k);
// The refusal of a name, or none: 1 to 20 characters of Windows-1252.
TRefus RefusNom(const std::string& nom);
