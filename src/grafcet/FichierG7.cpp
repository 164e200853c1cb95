/*
 * Moves the chart between memory and its file, from a given path or through the dialogs. Opening
 * checks local copies in turn (size, structure, trailing block, component numbers) and only then
 * replaces the chart; saving writes first and updates the name, caption and flags afterwards. Both
 * leave NomFichierGraf and GrafExemple describing the same file, which EnregistrerGraf later uses
 * to choose between a direct save and the dialog.
 */
#include "grafcet/FichierG7.h"

#include <span>

#include "circuit/Composant.h"
#include "grafcet/AnnulationGraf.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Norme.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "platform/Recents.h"
#include "textes/Langue.h"

namespace {

FiltreFichier FiltreGraf() {
  FiltreFichier f;
  f.Filtre = "fichier grafcet|*.g7";
  f.ExtensionDefaut = "g7";
  f.Dossier = DernierDossier(TGenreFichier::Graf);
  f.ConfirmerEcrasement = false;
  return f;
}

}  // namespace

bool OuvrirGrafDepuis(const std::string& chemin, std::string* raison) {
  // Read and checked whole before anything changes: a refused file leaves the chart, its file
  // and the caption as they were.
  TFichierGraf f;
  TGrafNorme norme;
  std::optional<std::string> refus;
  std::optional<std::vector<uint8_t>> octets;
  std::string phrase;  // the refusal as the window shows it, naming the file
  try {
    octets = LireFichier(chemin, BorneGraf);
  } catch (const ErreurFichier& e) {
    refus = e.Raison;
    phrase = e.what();
  }
  // The read failed and refus already says why; the empty branch keeps the tests below from using
  // octets.
  if (!octets) {
  } else if (octets->size() < TailleFichierGraf) {
    refus = std::to_string(octets->size()) + " bytes, fewer than the " +
            std::to_string(TailleFichierGraf) + " of a chart";
  } else {
    // The record is the first 6319 bytes; what follows may be the block of a standard chart.
    Lecteur l(std::span<const uint8_t>(octets->data(), TailleFichierGraf), chemin);
    f = LireFichierGraf(l);
    // Comes before the block, whose reading is given the record's step and transition counts.
    refus = RefusStructureGraf(f);
    if (!refus) {
      const auto apres = std::span<const uint8_t>(*octets).subspan(TailleFichierGraf);
      if (auto bloc = LireBlocGraf(apres, f, norme)) {
        const std::string ligne = Formater(Messages[141], std::to_string(bloc->Ligne));
        refus = ligne + bloc->Raison;
      }
    }
  }
  if (refus) {
    if (raison) *raison = *refus;
    LesDialogues().Message(Messages[25] + "\n" +
                           (phrase.empty() ? chemin + ": " + *refus : phrase));
    return false;
  }
  // Depends on the circuit in memory as well as on the file, hence a message of its own.
  auto composant = RefusComposantsGraf(f);
  if (!composant) composant = RefusComposantsNorme(norme, NbComposants);
  if (composant) {
    if (raison) *raison = *composant;
    LesDialogues().Message(Messages[26] + "\n" + chemin + ": " + *composant);
    return false;
  }
  // The reset comes first: run later, it would undo what is installed below.
  NouveauGraf();
  ViderHistoriqueGraf();
  InstallerGraf(f);
  GrafNorme = std::move(norme);
  NomFichierGraf = chemin;
  GrafExemple = false;
  if (FenetreGrafcet) FenetreGrafcet->FixerLegende(chemin);
  DessinerGraf();
  NoterFichierRecent(TGenreFichier::Graf, chemin);
  // The window shows the mode the file gave (NouveauGraf told it the new chart's).
  SignalerEtatGrafcet();
  Annoncer(Formater(Messages[92], chemin));
  return true;
}

void OuvrirGraf() {
  auto chemin = LesDialogues().Ouvrir(FiltreGraf());
  if (!chemin) {
    DessinerGraf();
    return;
  }
  OuvrirGrafDepuis(*chemin);
}

namespace {
bool EnregistrerGrafDans(const std::string& chemin) {
  // If the write throws, nothing below runs: the chart keeps its old name and its modified mark.
  EcrireFichier(chemin, OctetsGraf());
  // Needs the old name, so it precedes the assignment.
  RenommerHistoriqueGraf(NomFichierGraf, chemin);
  NomFichierGraf = chemin;
  GrafModifie = false;
  GrafExemple = false;
  if (FenetreGrafcet) FenetreGrafcet->FixerLegende(chemin);
  NoterFichierRecent(TGenreFichier::Graf, chemin);
  Annoncer(Formater(Messages[91], chemin));
  return true;
}
}  // namespace

bool EnregistrerGraf() {
  // An example chart has a path but is not saved over it; it goes through the dialog like an
  // unnamed one.
  if (!NomFichierGraf.empty() && !GrafExemple) return EnregistrerGrafDans(NomFichierGraf);
  return EnregistrerGrafSous();
}

bool EnregistrerGrafSous() {
  auto chemin = LesDialogues().Enregistrer(FiltreGraf());
  if (!chemin) return false;
  return EnregistrerGrafDans(*chemin);
}

std::string NomDuGraf() {
  return NomFichierGraf.empty() ? Messages[43] : NomSansDossier(NomFichierGraf);
}

bool PeutAbandonnerGraf() {
  if (!GrafModifie) return true;
  return AbandonAccepte(Formater(Messages[41], NomDuGraf()), EnregistrerGraf);
}
