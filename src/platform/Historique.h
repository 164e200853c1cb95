#pragma once
// Undo and redo of one document, kept as snapshots of its file form: before each editing command
// the document's bytes (and the file it belongs to) are noted; undo puts the last snapshot back
// and keeps the state it replaced for redo. A snapshot is the document exactly as it would be
// saved, so what undo gives back is byte for byte what was there before the command.
//
// Whether a state has unsaved changes is told by comparing it with the last state known to be
// saved: a state seen while the document's change flag was clear (after Open, New or a save,
// before the next command). A state equal to it is the saved document again.
//
// The history is unlimited in steps but bounded in memory: when the snapshots together exceed
// the bound, the oldest undo steps are dropped first.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct TInstantane {
  std::vector<uint8_t> Octets;  // the document's file form
  std::string Fichier;          // the file it belongs to, as the document names it
  friend bool operator==(const TInstantane&, const TInstantane&) = default;
};

// The state undo or redo puts back, and whether it differs from the saved document.
struct TRetour {
  TInstantane Etat;
  bool Modifie = true;
};

class Historique {
 public:
  explicit Historique(size_t plafondOctets) : Plafond(plafondOctets) {}

  // Before a command changes the document: its state then and its change flag. Redo is lost.
  void Noter(TInstantane avant, bool modifie);
  // Before a command that changes it later or not at all (a dialog, a press that may become a
  // drag): the state is kept aside, and noted by Confirmer when the change comes. Noter, undo,
  // redo and Vider drop what is kept aside.
  void Preparer(TInstantane avant, bool modifie);
  bool Confirmer();       // false when nothing was kept aside
  void OublierPrepare();  // the change did not come
  bool PeutAnnuler() const { return !Annulables.empty(); }
  bool PeutRefaire() const { return !Refaisables.empty(); }
  // The current state and its change flag go to the other list; nothing when there is no step.
  std::optional<TRetour> Annuler(TInstantane courant, bool modifie);
  std::optional<TRetour> Refaire(TInstantane courant, bool modifie);
  // Another document (Open, New of the circuit): no step back into the one before.
  void Vider();
  // A save under another name: the states that belonged to the old file belong to the new one.
  void Renommer(const std::string& ancien, const std::string& nouveau);

  size_t Octets() const { return Taille; }  // the snapshots held, in bytes
  size_t Pas() const { return Annulables.size(); }

 private:
  void Voir(const TInstantane& etat, bool modifie);
  void Empiler(std::deque<TInstantane>& liste, TInstantane etat);
  void Borner();
  std::optional<TRetour> Passer(std::deque<TInstantane>& depuis, std::deque<TInstantane>& vers,
                                TInstantane courant, bool modifie);

  size_t Plafond;
  size_t Taille = 0;
  std::deque<TInstantane> Annulables, Refaisables;  // the latest at the back
  std::optional<TInstantane> Enregistre;            // the last state seen saved
  std::optional<TInstantane> Prepare;               // kept aside by Preparer
  bool PrepareModifie = false;
};
