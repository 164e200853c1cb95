#include "grafcet/FichierG7.h"

#include <span>

#include "circuit/Composant.h"
#include "grafcet/AnnulationGraf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Dialogues.h"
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

bool CodeConnu(uint8_t code) {
  switch (code) {
    case CodeEtape:
    case CodeTransition:
    case CodeDivOu:
    case CodeDivEt:
    case CodeConvOu:
    case CodeConvEt:
    case CodeFin:
    case CodeSaut:
    case CodeDepartOu:
    case CodeFermeOu:
    case CodeLiaison:
    case CodeDepartEt:
    case CodeFermeEt:
      return true;
    default:
      return false;
  }
}

}  // namespace

TFichierGraf LireFichierGraf(Lecteur& l) {
  TFichierGraf f;
  for (size_t i = 1; i <= 104; ++i) {
    f.Elements[i].Code = l.U8();
    f.Elements[i].Numero = l.U8();
  }
  for (auto& o : f.Reserve) o = l.U8();
  for (size_t s = 1; s <= MaxEtapes; ++s)
    for (size_t k = 1; k <= 10; ++k) {
      f.Etapes[s][k].Composant = l.U8();
      f.Etapes[s][k].Sens = l.U8();
      f.Etapes[s][k].Lien = l.U8();
    }
  for (size_t t = 1; t <= MaxTransitions; ++t)
    for (size_t k = 1; k <= 10; ++k) {
      f.Transitions[t][k].Objet = l.U8();
      f.Transitions[t][k].Mode = l.U8();
      f.Transitions[t][k].Lien = l.U8();
    }
  for (size_t j = 1; j <= MaxSauts; ++j) {
    f.Sauts[j].EtapeCible = l.U8();
    f.Sauts[j].Transition = l.U8();
  }
  f.NbElementsGraf = l.U8();
  f.NbEtapes = l.U8();
  f.NbTransitions = l.U8();
  f.BranchesOu = l.U8();
  f.BranchesEt = l.U8();
  f.NbSauts = l.U8();
  f.ModePalette = l.U8();
  return f;
}

void EcrireFichierGraf(Ecrivain& e, const TFichierGraf& f) {
  for (size_t i = 1; i <= 104; ++i) {
    e.U8(f.Elements[i].Code);
    e.U8(f.Elements[i].Numero);
  }
  for (uint8_t o : f.Reserve) e.U8(o);
  for (size_t s = 1; s <= MaxEtapes; ++s)
    for (size_t k = 1; k <= 10; ++k) {
      e.U8(f.Etapes[s][k].Composant);
      e.U8(f.Etapes[s][k].Sens);
      e.U8(f.Etapes[s][k].Lien);
    }
  for (size_t t = 1; t <= MaxTransitions; ++t)
    for (size_t k = 1; k <= 10; ++k) {
      e.U8(f.Transitions[t][k].Objet);
      e.U8(f.Transitions[t][k].Mode);
      e.U8(f.Transitions[t][k].Lien);
    }
  for (size_t j = 1; j <= MaxSauts; ++j) {
    e.U8(f.Sauts[j].EtapeCible);
    e.U8(f.Sauts[j].Transition);
  }
  e.U8(f.NbElementsGraf);
  e.U8(f.NbEtapes);
  e.U8(f.NbTransitions);
  e.U8(f.BranchesOu);
  e.U8(f.BranchesEt);
  e.U8(f.NbSauts);
  e.U8(f.ModePalette);
}

TFichierGraf GrafCourant() {
  TFichierGraf f;
  for (size_t i = 1; i <= 104; ++i) f.Elements[i] = ElementsGraf[i];
  f.Etapes = Etapes;
  f.Transitions = Transitions;
  f.Sauts = Sauts;
  f.NbElementsGraf = NbElementsGraf;
  f.NbEtapes = NbEtapes;
  f.NbTransitions = NbTransitions;
  f.BranchesOu = BranchesOu;
  f.BranchesEt = BranchesEt;
  f.NbSauts = NbSauts;
  f.ModePalette = ModePalette;
  return f;
}

void InstallerGraf(const TFichierGraf& f) {
  for (size_t i = 1; i <= 104; ++i) ElementsGraf[i] = f.Elements[i];
  Etapes = f.Etapes;
  Transitions = f.Transitions;
  Sauts = f.Sauts;
  NbSauts = f.NbSauts;
  NbElementsGraf = f.NbElementsGraf;
  NbEtapes = f.NbEtapes;
  NbTransitions = f.NbTransitions;
  BranchesOu = f.BranchesOu;
  BranchesEt = f.BranchesEt;
  ModePalette = f.ModePalette;
}

bool StructureGrafValide(const TFichierGraf& f) {
  if (f.NbElementsGraf > MaxElementsGraf || f.NbEtapes > MaxEtapes ||
      f.NbTransitions > MaxTransitions || f.NbSauts > MaxSauts)
    return false;
  for (size_t i = 1; i <= f.NbElementsGraf; ++i) {
    const TElementGraf& e = f.Elements[i];
    if (!CodeConnu(e.Code)) return false;
    if (e.Code == CodeEtape && e.Numero > f.NbEtapes) return false;
    if (e.Code == CodeTransition && e.Numero > f.NbTransitions) return false;
    if (e.Code == CodeSaut && e.Numero > f.NbSauts) return false;
    // Only steps, transitions and jumps are numbered: the analysis reads the number of whatever
    // cell lies where it expects a step, so a number elsewhere would name a step that is not one.
    if (e.Code != CodeEtape && e.Code != CodeTransition && e.Code != CodeSaut && e.Numero != 0)
      return false;
  }
  // The layout points grid cells at entries 100..104; a chart saved before any new chart holds
  // zeros there, and an opened one may hold either.
  const uint8_t pseudo[] = {CodeLiaison, CodeFermeEt, CodeFermeOu, CodeDepartOu, CodeDepartEt};
  for (size_t i = 0; i < 5; ++i) {
    const TElementGraf& e = f.Elements[100 + i];
    if ((e.Code != 0 && e.Code != pseudo[i]) || e.Numero != 0) return false;
  }
  for (size_t j = 1; j <= f.NbSauts; ++j) {
    const TSaut& s = f.Sauts[j];
    if (s.EtapeCible < 1 || s.EtapeCible > f.NbEtapes) return false;
    if (s.Transition < 1 || s.Transition > f.NbTransitions) return false;
  }
  return true;
}

bool ComposantsGrafValides(const TFichierGraf& f) {
  for (size_t s = 1; s <= f.NbEtapes; ++s)
    for (size_t k = 1; k <= 10; ++k)
      if (f.Etapes[s][k].Composant > NbComposants) return false;
  for (size_t t = 1; t <= f.NbTransitions; ++t)
    for (size_t k = 1; k <= 10; ++k)
      if (f.Transitions[t][k].Objet > NbComposants) return false;
  return true;
}

bool OuvrirGrafDepuis(const std::string& chemin) {
  // Read and checked whole before anything changes: a refused file leaves the chart, its file
  // and the caption as they were.
  TFichierGraf f;
  bool lu = false;
  if (auto octets = LireFichier(chemin); octets && octets->size() >= TailleFichierGraf) {
    // A longer file is read from its first record only.
    Lecteur l(std::span<const uint8_t>(octets->data(), TailleFichierGraf), chemin);
    f = LireFichierGraf(l);
    lu = StructureGrafValide(f);
  }
  if (!lu) {
    LesDialogues().Message(Messages[25]);
    return false;
  }
  if (!ComposantsGrafValides(f)) {
    LesDialogues().Message(Messages[26]);
    return false;
  }
  NouveauGraf();
  ViderHistoriqueGraf();
  InstallerGraf(f);
  NomFichierGraf = chemin;
  if (FenetreGrafcet) FenetreGrafcet->FixerLegende(chemin);
  DessinerGraf();
  NoterFichierRecent(TGenreFichier::Graf, chemin);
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

std::vector<uint8_t> OctetsGraf() {
  std::vector<uint8_t> octets;
  octets.reserve(TailleFichierGraf);
  Ecrivain e(octets);
  EcrireFichierGraf(e, GrafCourant());
  return octets;
}

namespace {
bool EnregistrerGrafDans(const std::string& chemin) {
  EcrireFichier(chemin, OctetsGraf());
  RenommerHistoriqueGraf(NomFichierGraf, chemin);
  NomFichierGraf = chemin;
  GrafModifie = false;
  if (FenetreGrafcet) FenetreGrafcet->FixerLegende(chemin);
  NoterFichierRecent(TGenreFichier::Graf, chemin);
  Annoncer(Formater(Messages[91], chemin));
  return true;
}
}  // namespace

bool EnregistrerGraf() {
  if (!NomFichierGraf.empty()) return EnregistrerGrafDans(NomFichierGraf);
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
