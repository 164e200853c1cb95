/*
 * Holds undo and redo as two stacks of whole snapshots, with Taille following their combined
 * weight through every push, pop and rename. Noter opens a new branch and drops redo, while
 * Annuler and Refaire share Passer, which moves one step between the stacks. Borner runs after
 * each change that can add weight.
 */
#include "platform/Historique.h"

#include <utility>

namespace {
size_t Poids(const TInstantane& e) {
  return e.Octets.size() + e.Fichier.size();
}
}  // namespace

void Historique::Voir(const TInstantane& etat, bool modifie) {
  if (!modifie) Enregistre = etat;
}

void Historique::Empiler(std::deque<TInstantane>& liste, TInstantane etat) {
  Taille += Poids(etat);
  liste.push_back(std::move(etat));
}

// With a bound of 100 and undo weights 40, 40 and 30, the first goes and 70 remain. A lone
// snapshot above the bound is dropped too.
void Historique::Borner() {
  // The oldest undo steps go first; redo steps only when no undo step is left to drop.
  while (Taille > Plafond && !Annulables.empty()) {
    Taille -= Poids(Annulables.front());
    Annulables.pop_front();
  }
  // The front of the redo list is the state furthest ahead, so the nearest redo steps survive
  // longest.
  while (Taille > Plafond && !Refaisables.empty()) {
    Taille -= Poids(Refaisables.front());
    Refaisables.pop_front();
  }
}

void Historique::Noter(TInstantane avant, bool modifie) {
  Prepare.reset();
  Voir(avant, modifie);
  for (const auto& e : Refaisables) Taille -= Poids(e);
  Refaisables.clear();
  Empiler(Annulables, std::move(avant));
  Borner();
}

void Historique::Preparer(TInstantane avant, bool modifie) {
  Prepare = std::move(avant);
  PrepareModifie = modifie;
}

bool Historique::Confirmer() {
  if (!Prepare) return false;
  TInstantane avant = std::move(*Prepare);
  Noter(std::move(avant), PrepareModifie);
  return true;
}

void Historique::OublierPrepare() {
  Prepare.reset();
}

std::optional<TRetour> Historique::Passer(std::deque<TInstantane>& depuis,
                                          std::deque<TInstantane>& vers, TInstantane courant,
                                          bool modifie) {
  Prepare.reset();
  if (depuis.empty()) return std::nullopt;
  // Must come before the comparison below: undoing from a saved state records that state, so the
  // older one counts as modified and a redo back to it as unmodified.
  Voir(courant, modifie);
  TRetour r;
  r.Etat = std::move(depuis.back());
  depuis.pop_back();
  Taille -= Poids(r.Etat);
  r.Modifie = !(Enregistre && *Enregistre == r.Etat);
  Empiler(vers, std::move(courant));
  Borner();
  return r;
}

std::optional<TRetour> Historique::Annuler(TInstantane courant, bool modifie) {
  return Passer(Annulables, Refaisables, std::move(courant), modifie);
}

std::optional<TRetour> Historique::Refaire(TInstantane courant, bool modifie) {
  return Passer(Refaisables, Annulables, std::move(courant), modifie);
}

void Historique::Vider() {
  Annulables.clear();
  Refaisables.clear();
  Taille = 0;
  Enregistre.reset();
  Prepare.reset();
}

void Historique::Renommer(const std::string& ancien, const std::string& nouveau) {
  if (ancien == nouveau) return;
  for (auto* liste : {&Annulables, &Refaisables})
    for (auto& e : *liste)
      if (e.Fichier == ancien) {
        // Taille already includes the old name, so the unsigned subtraction cannot wrap: 500 with
        // a name going from 8 to 12 bytes gives 504.
        Taille = Taille - e.Fichier.size() + nouveau.size();
        e.Fichier = nouveau;
      }
  // Equality compares the file name too, so without this the saved state would no longer match its
  // renamed snapshot.
  if (Enregistre && Enregistre->Fichier == ancien) Enregistre->Fichier = nouveau;
  Borner();
}
