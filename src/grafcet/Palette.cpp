/*
 * Carries out the commands of the chart's palette, menu and picture. A palette choice goes through
 * Choisir, which sets the earlier state aside, stores ModePalette and calls InsererElement;
 * RefusChoix judges it against the last element and the open branches, and the element is then
 * either appended at once or left to the editor window. The other commands change the shared chart
 * and view globals, then redraw or signal the new state. Mouse movement records the cell under the
 * pointer, and a double-click edits that cell.
 */
#include "grafcet/Palette.h"

#include <algorithm>
#include <cctype>

#include "grafcet/AnnulationGraf.h"
#include "grafcet/Editeur.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Norme.h"
#include "platform/Application.h"
#include "platform/Dialogues.h"
#include "platform/Fenetres.h"
#include "platform/Preferences.h"
#include "textes/Langue.h"

namespace {

// Room the choice needs: (elements, steps, transitions, jumps).
bool PlacePourChoix(uint8_t m) {
  // Choice 10 needs room for a transition and a jump as well as the element.
  switch (m) {
    case 1:
      return RestePlace(1, 1, 0, 0);
    case 2:
      return RestePlace(1, 0, 1, 0);
    case 10:
      return RestePlace(1, 0, 1, 1);
    default:
      return RestePlace(1, 0, 0, 0);
  }
}

void MontrerEditeur() {
  // The hook may be unset, in which case no editor is shown.
  if (MontrerFormR) MontrerFormR();
}

void LegendeEditeur(const std::string& t) {
  if (FenetreFormR) FenetreFormR->FixerLegende(t);
}

// The nearest element, from the last one back to the first, whose code is one of the two.
uint8_t DernierDe(uint8_t a, uint8_t b) {
  for (int i = NbElementsGraf; i >= 1; --i) {
    uint8_t c = ElementsGraf[size_t(i)].Code;
    if (c == a || c == b) return c;
  }
  // 0 means that neither code is present; InsererElement then appends nothing.
  return 0;
}

}  // namespace

std::optional<std::string> RefusChoix() {
  const bool vide = NbElementsGraf == 0;
  // The last element is at index NbElementsGraf, as entries count from 1. On an empty chart L is
  // 0, which matches none of the codes tested for.
  const uint8_t L = vide ? 0 : ElementsGraf[NbElementsGraf].Code;
  const uint8_t m = ModePalette;
  // Every rule that holds replaces the result: the last one reported.
  std::optional<std::string> r;
  // The order of these rules decides the message. On an empty chart, choice 4 first gets
  // Messages[11], then Messages[18] because L is 0 and not 2, and the second is what the user
  // sees.
  if ((L == 5 || L == 66) && m != 2) r = " ????  1";
  if ((L == 55 || L == 61) && m == 2) r = " ?????  2 ";
  if ((L == 6 || L == 4) && m == 2) r = " ????? 3 ";
  if (L == 10 && m != 2) r = Messages[10];
  if (L == 9) r = Messages[27];
  if (m == 1 && L == 1) r = Messages[16];
  if (m == 1 && L == 3) r = Messages[13];
  if (m == 2 && vide) r = Messages[11];
  if (m == 2 && L == 2) r = Messages[17];
  if (m == 3 && vide) r = Messages[11];
  if (m == 3 && L == 2) r = Messages[21];
  if (m == 4 && vide) r = Messages[11];
  if (m == 4 && L != 2) r = Messages[18];
  if (m == 5 && vide) r = Messages[11];
  if (m == 5 && BranchesOu == 0) r = Messages[19];
  if (m == 5 && L == 1) r = Messages[20];
  if (m == 6 && vide) r = Messages[11];
  if (m == 6 && BranchesEt == 0) r = Messages[14];
  if (m == 6 && L != 1) r = Messages[15];
  if (m == 9 && vide) r = Messages[11];
  if (m == 9 && (BranchesOu != 0 || BranchesEt != 0)) r = Messages[12];
  if (m == 9 && L != 2) r = Messages[13];
  if (m == 10 && vide) r = Messages[11];
  if (m == 10 && L != 4 && L != 1) r = Messages[22];
  // Room is checked only when no rule has refused, so a lack of space never hides a rule's
  // message.
  if (!r && !PlacePourChoix(m)) r = Messages[35];
  return r;
}

std::string VerifierChoix() {
  return RefusChoix().value_or("");
}

void InsererElement() {
  // A refusal leaves before anything is appended or any branch counter changes.
  if (auto refus = RefusChoix()) {
    LesDialogues().Erreur(*refus);
    return;
  }
  EditionGraf = 0;
  // The chart as it was before the choice was kept aside by Choisir: a step, transition or jump
  // notes it at the editor's OK, the rest as it is appended here.
  if (ModePalette >= 3 && ModePalette <= 9 && ModePalette != 7 && ModePalette != 8) ConfirmerGraf();
  switch (ModePalette) {
    case 1:
      LegendeEditeur(Messages[4]);
      MontrerEditeur();
      break;
    case 2:
      LegendeEditeur(Messages[5]);
      MontrerEditeur();
      break;
    case 3:
      // Two branches are now open. Each choice 5 closes one, and RefusChoix refuses a further one
      // once the counter is back to 0.
      BranchesOu = 2;
      AjouterElement(CodeDivOu, 0);
      DessinerGraf();
      break;
    case 4:
      BranchesEt = 2;
      AjouterElement(CodeDivEt, 0);
      DessinerGraf();
      break;
    case 5: {
      // What is appended depends on the nearest earlier mark: after CodeDivOu the first closing
      // adds CodeConvOu, and the second, finding that one, adds CodeFermeOu. d is read once, so
      // the first append cannot trigger the second test.
      uint8_t d = DernierDe(CodeConvOu, CodeDivOu);
      if (d == CodeConvOu) AjouterElement(CodeFermeOu, 0);
      if (d == CodeDivOu) AjouterElement(CodeConvOu, 0);
      --BranchesOu;
      DessinerGraf();
      break;
    }
    case 6: {
      // Same two-stage closing as for the Ou branches, with BranchesEt as the counter.
      uint8_t d = DernierDe(CodeConvEt, CodeDivEt);
      if (d == CodeConvEt) AjouterElement(CodeFermeEt, 0);
      if (d == CodeDivEt) AjouterElement(CodeConvEt, 0);
      --BranchesEt;
      DessinerGraf();
      break;
    }
    case 9:
      AjouterElement(CodeFin, 0);
      DessinerGraf();
      break;
    case 10:
      EditionGraf = 0;
      LegendeEditeur(Messages[4]);
      MontrerEditeur();
      break;
    default:
      break;
  }
}

void OuvrirFichierDepose(const std::string& chemin) {
  auto finitPar = [&](const std::string& fin) {
    // The name must be longer than the ending, so a path that is just ".g7" does not match.
    if (chemin.size() <= fin.size()) return false;
    std::string queue = chemin.substr(chemin.size() - fin.size());
    // Only the copied tail is lowered, so "A.GCT" matches while chemin keeps its case. The cast is
    // needed because tolower is undefined for negative char values.
    for (auto& c : queue) c = char(std::tolower(static_cast<unsigned char>(c)));
    return queue == fin;
  };
  // With no handler set, a ".gct" file falls through to the message at the end.
  if (finitPar(".gct") && OuvrirCircuitDemande)
    OuvrirCircuitDemande(chemin);
  else if (finitPar(".g7"))
    Palette::OuvrirGrafChoisi(chemin);
  else
    LesDialogues().Message(Formater(Messages[93], chemin));
}

namespace Palette {

void Choisir(uint8_t mode) {
  // The palette's mode is part of the chart's record: the state before the choice is taken first.
  PreparerGraf();
  ModePalette = mode;
  InsererElement();
}

void SpeedButton9Click() {
  // No rule applies to a link, but entry 100 onwards are the pseudo-elements.
  if (!RestePlace(1, 0, 0, 0)) {
    LesDialogues().Erreur(Messages[35]);
    return;
  }
  // Noted before the append, so the state kept is the one without the link.
  NoterGraf();
  AjouterElement(CodeLiaison, 0);
  DessinerGraf();
}

void Nouveau1Click() {
  if (!PeutAbandonnerGraf()) return;
  NoterGraf();
  NouveauGraf();
  if (FenetreGrafcet) FenetreGrafcet->FixerLegende(LegendeNouveauGraf);
  // DessinerGraf does nothing while the chart is empty, so the old picture has to be cleared
  // directly.
  if (CanevasGraf) EffacerGraf(*CanevasGraf);
}

void Ouvrire1Click() {
  if (PeutAbandonnerGraf()) OuvrirGraf();
}

void OuvrirGrafChoisi(const std::string& chemin) {
  if (PeutAbandonnerGraf()) OuvrirGrafDepuis(chemin);
}

void Enregistrer1Click() {
  EnregistrerGraf();
}

void Enregistrersous1Click() {
  EnregistrerGrafSous();
}

void Quiter1Click() {
  // When this handler is set it takes over entirely, and PeutAbandonnerGraf is not asked here.
  if (QuitterLeProgramme)
    QuitterLeProgramme();
  else if (PeutAbandonnerGraf())
    Application.Terminer();
}

void RANSPARENT1Click() {
  EtatGrafcet.Transparent = !EtatGrafcet.Transparent;
  EtatGrafcet.ImageRANSPARENT1 = EtatGrafcet.Transparent ? 10 : -1;
  SignalerEtatGrafcet();
}

void BasculerModeClick() {
  // The mode cannot be switched while the chart's timer is enabled.
  if (Timer1Graf.Enabled) return;
  if (GrafNorme.Mode == TModeEvolution::Norme) {
    // Tested before NoterGraf, so a refused switch changes nothing and notes no state.
    if (auto u = UsageNorme(GrafNorme)) {
      LesDialogues().Erreur(Formater(Messages[142], *u));
      return;
    }
    NoterGraf();
    // What is still written says what the record says (UsageNorme found nothing else).
    GrafNorme = {};
  } else {
    NoterGraf();
    GrafNorme.Mode = TModeEvolution::Norme;
  }
  GrafModifie = true;
  DessinerGraf();
  SignalerEtatGrafcet();
}

void StabiliteClick() {
  if (Timer1Graf.Enabled || GrafNorme.Mode != TModeEvolution::Norme) return;
  NoterGraf();
  GrafNorme.Stabilite = !GrafNorme.Stabilite;
  GrafModifie = true;
  SignalerEtatGrafcet();
}

void ModeNouveauxClick() {
  // Changes only the preference for new charts; the open chart keeps its mode and is not marked as
  // modified.
  ModeNouveauxGraf =
      ModeNouveauxGraf == TModeEvolution::Norme ? TModeEvolution::Concu : TModeEvolution::Norme;
  LesPreferences().Ecrire("grafcet/nouveaux",
                          ModeNouveauxGraf == TModeEvolution::Norme ? "standard" : "designed");
  SignalerEtatGrafcet();
}

namespace {
uint8_t EtapeEn(int ligne, int colonne) {
  // Returns the step's number, or 0 when the cell holds no step, which the callers use as "none".
  const uint8_t e = CaseGrille(ligne, colonne);
  return CodeCase(ligne, colonne) == CodeEtape ? ElementsGraf[e].Numero : 0;
}

void RendreInitiale(uint8_t etape, bool initiale) {
  // Starting from EtapesInitiales brings in the implied step 1: marking step 3 on a chart without
  // a list gives {1, 3}, and unmarking it gives {1}, stored as empty. Erasing before adding
  // prevents duplicates. Unmarking the last step also leaves an empty list, which reads as step 1.
  std::vector<uint8_t> i = EtapesInitiales(GrafNorme);
  std::erase(i, etape);
  if (initiale) i.push_back(etape);
  std::sort(i.begin(), i.end());
  // Step 1 alone is what a chart without the line has.
  GrafNorme.Initiales = i == std::vector<uint8_t>{1} ? std::vector<uint8_t>{} : i;
}
}  // namespace

void ChoisirEtapeInitiale() {
  const uint8_t avant = NbEtapes;
  Choisir(1);
  // A refused choice, or an editor closed without adding a step, leaves the count as it was, and
  // nothing is marked. Otherwise the new step's number is NbEtapes.
  if (GrafNorme.Mode == TModeEvolution::Norme && NbEtapes == avant + 1) {
    RendreInitiale(NbEtapes, true);
    DessinerGraf();
  }
}

bool EtapeInitialePossible(int ligne, int colonne) {
  return !Timer1Graf.Enabled && GrafNorme.Mode == TModeEvolution::Norme &&
         EtapeEn(ligne, colonne) != 0;
}

bool EtapeInitialeEn(int ligne, int colonne) {
  // Unlike EtapeInitialePossible this ignores the timer, so the mark can still be read while the
  // chart runs.
  const uint8_t e = EtapeEn(ligne, colonne);
  return e != 0 && GrafNorme.Mode == TModeEvolution::Norme && EstInitiale(GrafNorme, e);
}

void BasculerEtapeInitiale(int ligne, int colonne) {
  if (!EtapeInitialePossible(ligne, colonne)) return;
  const uint8_t e = EtapeEn(ligne, colonne);
  NoterGraf();
  RendreInitiale(e, !EstInitiale(GrafNorme, e));
  GrafModifie = true;
  DessinerGraf();
  SignalerEtatGrafcet();
}

void ButtonhClick() {
  // Scrolling stops with the offset at NbLignes - 1: with 5 rows it reaches 4 at most. The button
  // goes inactive only on the click that can no longer move, and each successful move reactivates
  // the opposite button.
  if (DecalageLigne + 1 < NbLignes) {
    EtatGrafcet.ButtonbActif = true;
    ++DecalageLigne;
    DessinerGraf();
  } else {
    EtatGrafcet.ButtonhActif = false;
  }
  SignalerEtatGrafcet();
}

void ButtonbClick() {
  if (DecalageLigne > 0) {
    --DecalageLigne;
    DessinerGraf();
    EtatGrafcet.ButtonhActif = true;
  } else {
    EtatGrafcet.ButtonbActif = false;
  }
  SignalerEtatGrafcet();
}

void SpeedButton2Click() {
  if (DecalageColonne < ColonnesGrille) {
    ++DecalageColonne;
    DessinerGraf();
  }
}

void SpeedButton1Click() {
  if (DecalageColonne > 0) {
    --DecalageColonne;
    DessinerGraf();
  }
}

void Image1MouseMove(int32_t x, int32_t y) {
  // HauteurCase is a divisor below and is 0 for an image less than 22 high, so that case must
  // leave first.
  if (NbElementsGraf == 0 || HauteurCase == 0) return;
  const int rs = (y - MargeY) / HauteurCase;
  if (rs > NbLignes + DecalageLigne + 1) return;
  // Turns a screen row counted from 0 into a grid row counted from 1: with an offset of 3, screen
  // row 2 is grid row 6.
  const int ligne = rs + DecalageLigne + 1;
  const int colonne = (x - MargeX) / PasColonne + DecalageColonne + 1;
  EtatGrafcet.BullesImage1 = true;
  if (ligne != LigneSouris || colonne != ColonneSouris) {
    LigneSouris = uint8_t(ligne);
    ColonneSouris = uint8_t(colonne);
    EtatGrafcet.BulleImage1 = std::to_string(ligne) + " " + std::to_string(colonne) +
                              std::to_string(CodeCase(ligne, colonne));
    // Switched on again by the next movement, so the tooltip shows the new text.
    EtatGrafcet.BullesImage1 = false;
  }
  SignalerEtatGrafcet();
}

void Image1DblClick() {
  // The click brings no position of its own, so the cell stored by the last Image1MouseMove is
  // used.
  EditerCase(LigneSouris, ColonneSouris);
}

bool EditableEn(int ligne, int colonne) {
  const uint8_t code = CodeCase(ligne, colonne);
  return NbElementsGraf != 0 && (code == CodeEtape || code == CodeTransition || code == CodeSaut);
}

void EditerCase(int ligne, int colonne) {
  if (!EditableEn(ligne, colonne)) return;
  const uint8_t element = CaseGrille(ligne, colonne);
  const uint8_t code = CodeCase(ligne, colonne);
  // 1 marks a change to an existing element; InsererElement sets 0 for a new one.
  EditionGraf = 1;
  EditionCode = code;
  EditionNumero = ElementsGraf[element].Numero;
  if (code == CodeSaut)
    EditionTransition = EditionNumero <= MaxSauts ? Sauts[EditionNumero].Transition : 0;
  // The caption the palette gives the same element, not the one the editor was last shown with.
  LegendeEditeur(code == CodeTransition ? Messages[5] : Messages[4]);
  // The state is set aside before the editor opens, while the element is still unchanged.
  PreparerGraf();
  MontrerEditeur();
}

void DimensionnerCases(int32_t largeurImage, int32_t hauteurImage) {
  // Whole cells only, the remainder being dropped: an image of 610 by 450 gives cells of 40 by 20.
  LargeurCase = uint8_t(largeurImage / 15);
  HauteurCase = uint8_t(hauteurImage / 22);
}

void FormShow(int32_t largeurEcran) {
  if (FenetreForm1 && FenetreGrafcet)
    FenetreForm1->FixerLargeur(largeurEcran - FenetreGrafcet->Largeur() + 10);
}

void FormHide(int32_t largeurEcran) {
  if (FenetreForm1) FenetreForm1->FixerLargeur(largeurEcran);
}

}  // namespace Palette
