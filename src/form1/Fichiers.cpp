#include "form1/Fichiers.h"

#include <filesystem>
#include <system_error>

#include "circuit/FichierGct.h"
#include "form1/Annulation.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Application.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/NomsOctets.h"
#include "platform/Recents.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

namespace {
FiltreFichier FiltreCircuit(bool enregistrer) {
  return {"fichier grafcet|*.gct", "gct", DernierDossier(TGenreFichier::Circuit), enregistrer};
}

bool EnregistrerCircuitDans(const std::string& cible) {
  EcrireFichier(cible, EncoderCircuit());
  NomFichier = cible;
  Application.FixerTitre(NomSansDossier(cible));
  CircuitModifie = false;
  CircuitExemple = false;
  NoterFichierRecent(TGenreFichier::Circuit, cible);
  Annoncer(Formater(Messages[91], cible));
  return true;
}
}  // namespace

bool OuvrirCircuit(const std::string& chemin, std::string* raison, bool* enPartie) {
  // Read and decoded whole before anything in memory changes.
  TCircuitLu lu;
  std::string phrase;  // the refusal as the window shows it, naming the file
  try {
    TFichierLu fichier = LireDebut(chemin, BorneCircuit);
    lu = DecoderCircuit(fichier.Octets, chemin);
    lu.TropLong = lu.TropLong || fichier.Plus;
    phrase = chemin + ": " + lu.Raison;
  } catch (const ErreurFichier& e) {
    lu.Refuse = true;
    lu.Raison = e.Raison;
    phrase = e.what();
  }
  if (lu.Refuse) {
    if (raison) *raison = lu.Raison;
    // A file that is not there is named as missing; the designed message is for a file that is
    // there and cannot be read as a circuit.
    std::error_code ec;
    if (!std::filesystem::exists(chemin, ec) && !std::filesystem::is_symlink(chemin, ec))
      LesDialogues().Message(NomLisible(phrase));
    else
      LesDialogues().Message("VERSION NON COMPATIBLE\n" + NomLisible(phrase));
    return false;
  }
  if (enPartie) *enPartie = lu.Tronque || lu.TropLong;
  NouveauCircuit();
  ViderHistoriqueCircuit();
  Composants = std::move(lu.Composants);
  NbComposants = int32_t(Composants.size()) - 2;
  const std::string nom = NomSansDossier(chemin);
  Application.FixerTitre(nom);
  NomFichier = chemin;
  CircuitExemple = false;
  RedessinerCircuit();
  // The chart names the components of the circuit: its texts follow the new one.
  DessinerGraf();
  NoterFichierRecent(TGenreFichier::Circuit, chemin);
  Annoncer(Formater(Messages[92], chemin));
  // A name in the boxes as it can be read whatever its bytes (the runner prints them).
  if (lu.Tronque)
    LesDialogues().Message(
        FormaterParOrdre(Messages[150], {NomLisible(nom), std::to_string(lu.OctetsIgnores)}));
  if (lu.TropLong) LesDialogues().Message(Formater(Messages[33], NomLisible(nom)));
  return true;
}

bool EnregistrerCircuit() {
  if (NomFichier == "Nouveau" || CircuitExemple) return EnregistrerCircuitSous();
  return EnregistrerCircuitDans(NomFichier);
}

bool EnregistrerCircuitSous() {
  auto choisi = LesDialogues().Enregistrer(FiltreCircuit(true));
  if (!choisi) return false;
  return EnregistrerCircuitDans(*choisi);
}

bool PeutAbandonner(bool circuit, bool graf) {
  const bool c = circuit && CircuitModifie, g = graf && GrafModifie;
  if (!c && !g) return true;
  const std::string nom = NomSansDossier(NomFichier);
  std::string question;
  if (c && g)
    question = Formater(Messages[42], nom + ", " + NomDuGraf());
  else if (c)
    question = Formater(Messages[40], nom);
  else
    question = Formater(Messages[41], NomDuGraf());
  // The circuit first: a cancelled save of it leaves the chart unasked.
  return AbandonAccepte(question,
                        [&] { return (!c || EnregistrerCircuit()) && (!g || EnregistrerGraf()); });
}

namespace form1 {

void nouveauClick() {
  if (!PeutAbandonner(true, false)) return;
  NouveauCircuit();
  ViderHistoriqueCircuit();
  DessinerGraf();
}

void ouvrir1Click() {
  if (!PeutAbandonner(true, false)) return;
  auto choisi = LesDialogues().Ouvrir(FiltreCircuit(false));
  if (choisi) OuvrirCircuit(*choisi);
}

void OuvrirCircuitChoisi(const std::string& chemin) {
  if (PeutAbandonner(true, false)) OuvrirCircuit(chemin);
}

void Enregistrer1Click() {
  EnregistrerCircuit();
}

void Enregistrersous1Click() {
  EnregistrerCircuitSous();
}

bool FormCloseQuery() {
  return PeutAbandonner(true, true);
}

void FormClose() {
  Application.Terminer();
}

}  // namespace form1
