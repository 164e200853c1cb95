#include "form1/Fichiers.h"

#include "circuit/FichierGct.h"
#include "platform/Application.h"
#include "platform/Dialogues.h"
#include "platform/FichierType.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

bool OuvrirCircuit(const std::string& chemin) {
  auto octets = LireFichier(chemin);
  if (!octets) {
    LesDialogues().Message("VERSION NON COMPATIBLE");
    return false;
  }
  // Decoded whole before anything in memory changes.
  TCircuitLu lu = DecoderCircuit(*octets, chemin);
  NouveauCircuit();
  Composants = std::move(lu.Composants);
  NbComposants = int32_t(Composants.size()) - 2;
  const std::string nom = NomSansDossier(chemin);
  Application.FixerTitre(nom);
  NomFichier = chemin;
  RedessinerCircuit();
  if (lu.Tronque) LesDialogues().Message(Formater(Messages[32], nom));
  if (lu.TropLong) LesDialogues().Message(Formater(Messages[33], nom));
  return true;
}

bool EnregistrerCircuit() {
  std::string cible = NomFichier;
  if (NomFichier == "Nouveau") {
    auto choisi = LesDialogues().Enregistrer({"fichier grafcet|*.gct", "gct", ".", true});
    if (!choisi) return false;
    cible = *choisi;
  }
  EcrireFichier(cible, EncoderCircuit());
  return true;
}

namespace form1 {

void nouveauClick() {
  NouveauCircuit();
}

void ouvrir1Click() {
  auto choisi = LesDialogues().Ouvrir({"fichier grafcet|*.gct", "gct", ".", false});
  if (choisi) OuvrirCircuit(*choisi);
}

void Enregistrer1Click() {
  EnregistrerCircuit();
}

bool FormCloseQuery() {
  if (NomFichier != "Nouveau" || NbComposants <= 0) return true;
  if (!LesDialogues().Question(Formater(Messages[24], NomFichier))) return true;
  // The user asked to keep the circuit: closing without the save would lose it.
  return EnregistrerCircuit();
}

void FormClose() {
  Application.Terminer();
}

}  // namespace form1
