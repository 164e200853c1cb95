/*
 * Gathers the terms or actions of one chart element in Saisie and stores them in the chart's
 * tables on OK. FormActivate must run first: it fixes ModeSaisie, empties the slots and fills
 * EtatFormR. The button handlers then add or remove entries at RangSaisie and call Signaler so
 * that the widgets follow. On a standard chart the element can be typed instead, and okClick
 * parses that text into a tree or an action list as well as into slots.
 */
#include "grafcet/Editeur.h"

#include "circuit/Composant.h"
#include "grafcet/AnnulationGraf.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Norme.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "textes/Langue.h"

namespace {

constexpr uint8_t EntreesSaisie = 10;

void Signaler() {
  if (SurEtatFormR) SurEtatFormR();
}

void Refuser(const std::string& texte) {
  LesDialogues().Message(texte);
  Signaler();
}

int Intervalle() {
  // A tick length below 1 is refused where it is set; never divide by it here.
  return Timer1Graf.Interval > 0 ? Timer1Graf.Interval : 1;
}

// Writes the selected component in the next free slot with the operator towards the following
// entry (1 OR, 2 AND). List items count from 0, components from 1: item 0 with NON ticked, added
// by ouClick, becomes {1, 2, 1}. The selection is then cleared, or okClick would add the same
// component again.
void Ajouter(uint8_t lien) {
  if (EtatFormR.SelectionLISTE >= 0) {
    if (RangSaisie > EntreesSaisie) {
      LesDialogues().Message(Messages[36]);
    } else {
      Saisie[RangSaisie] = {uint8_t(EtatFormR.SelectionLISTE + 1),
                            uint8_t(EtatFormR.NONCoche ? 2 : 1), lien};
      ++RangSaisie;
      EtatFormR.SelectionLISTE = -1;
    }
  }
  EtatFormR.Label1 = TexteSaisie();
  Signaler();
}

// All ten slots are copied, unused ones too, so an edit leaves nothing of a longer earlier list.
void CopierVersEtape(uint8_t s) {
  if (s < 1 || s > MaxEtapes) return;
  for (size_t k = 1; k <= EntreesSaisie; ++k)
    Etapes[s][k] = {Saisie[k].Objet, Saisie[k].Mode, Saisie[k].Lien};
}

void CopierVersTransition(uint8_t t) {
  if (t < 1 || t > MaxTransitions) return;
  for (size_t k = 1; k <= EntreesSaisie; ++k) Transitions[t][k] = Saisie[k];
}

// The last entry carries no operator to a following one.
void SansOperateurFinal() {
  if (RangSaisie <= EntreesSaisie) Saisie[RangSaisie].Lien = 0;
}

std::string Nommer(uint8_t c) {
  return LibelleComposant(c);
}

// The element's text when the editor opens on it: what is written, or its record's form.
std::string TexteElement() {
  if (EditionGraf != 1) return {};
  if (ModeSaisie == 1 && EditionNumero >= 1 && EditionNumero <= MaxEtapes) {
    const auto& a = GrafNorme.Actions[EditionNumero];
    return TexteActionsNorme(a ? *a : ActionsDuRecord(Etapes[EditionNumero]), Nommer);
  }
  // For a jump, EditionNumero is the jump's own number, so its receptivity is found through
  // EditionTransition; 0 means no transition and fails the range test.
  const uint8_t t = ModeSaisie == 2 ? EditionNumero : ModeSaisie == 10 ? EditionTransition : 0;
  if (t < 1 || t > MaxTransitions) return {};
  const auto& r = GrafNorme.Receptivites[t];
  return TexteExpression(r ? *r : ReceptiviteDesTermes(Transitions[t], Intervalle()), Nommer);
}

bool Blanc(const std::string& t) {
  return t.find_first_not_of(" \t") == std::string::npos;
}

uint8_t TransitionEditee() {
  if (EditionGraf != 1) return 0;
  return ModeSaisie == 2 ? EditionNumero : ModeSaisie == 10 ? EditionTransition : 0;
}

void NoterErreur(const TErreurLangage& e, bool franchissement) {
  EtatFormR.ErreurTexte =
      Formater(Messages[140], std::to_string(e.Colonne)) + Messages[MessageRaison(e.Raison)];
  EtatFormR.ColonneErreur = e.Colonne;
  EtatFormR.ErreurFranchissement = franchissement;
}

// The actions on clearing of a standard chart's transition; false with the error noted.
bool LireFranchissement(std::vector<TActionNorme>& actions) {
  if (!EtatFormR.FranchissementVisible) return true;
  TErreurLangage e;
  if (LireActions(EtatFormR.Franchissement, actions, e, NomsDesComposants(), true)) return true;
  NoterErreur(e, true);
  return false;
}

// The text read when one is given: its tree (or actions) and, in Saisie, the record's nearest
// form of it, so that OK stores both. False with the error noted when it does not read.
bool LireTexte(std::optional<TNoeud>& receptivite,
               std::optional<std::vector<TActionNorme>>& actions) {
  EtatFormR.ErreurTexte.clear();
  EtatFormR.ColonneErreur = 0;
  EtatFormR.ErreurFranchissement = false;
  // Entries made with the buttons (or a component chosen) are what the user did last.
  if (!EtatFormR.TexteVisible || Blanc(EtatFormR.Texte) || RangSaisie > 1 ||
      EtatFormR.SelectionLISTE >= 0)
    return true;
  TErreurLangage e;
  const auto noms = NomsDesComposants();
  bool lu = false;
  if (ModeSaisie == 1) {
    std::vector<TActionNorme> a;
    lu = LireActions(EtatFormR.Texte, a, e, noms);
    if (lu) {
      const TEtape proches = ActionsProches(a);
      for (size_t k = 1; k <= EntreesSaisie; ++k)
        Saisie[k] = {proches[k].Composant, proches[k].Sens, proches[k].Lien};
      actions = std::move(a);
    }
  } else {
    TNoeud r;
    lu = LireReceptivite(EtatFormR.Texte, r, e, noms);
    if (lu) {
      // The terms are derived before the move, after which r is no longer to be read.
      const TReceptivite proches = TermesProches(r, Intervalle(), NbComposants);
      for (size_t k = 1; k <= EntreesSaisie; ++k) Saisie[k] = proches[k];
      receptivite = std::move(r);
    }
  }
  if (lu) return true;
  NoterErreur(e, false);
  return false;
}

}  // namespace

std::vector<TNomComposant> NomsDesComposants() {
  std::vector<TNomComposant> noms;
  // Component numbers are bytes: past 255 the cast would wrap and give a name to the wrong
  // component.
  for (int i = 1; i <= NbComposants && i <= 255; ++i) {
    const uint8_t c = uint8_t(i);
    noms.push_back({LibelleComposant(c), c});
    if (LibelleTypeComposant(c) != LibelleComposant(c))
      noms.push_back({LibelleTypeComposant(c), c});
  }
  return noms;
}

// Joins the slots in order, passing over those whose Objet is 0. Each operator follows its term:
// {A, 1, 1} then {B, 2, 0} reads "A+NON.B" in a receptivity.
std::string TexteSaisie() {
  std::string t;
  for (size_t k = 1; k <= EntreesSaisie; ++k) {
    const TTerme& e = Saisie[k];
    if (e.Objet == 0) continue;
    // Tested before any component lookup, because Objet is here a step number and Lien a count of
    // ticks. With a 100 ms tick, Objet 3 and Lien 5 give "t/3/500ms".
    if (e.Mode == 3) {
      t += "t/" + std::to_string(e.Objet) + "/" + std::to_string(int(e.Lien) * Intervalle()) + "ms";
      continue;
    }
    if (e.Objet <= NbComposants && size_t(e.Objet) < Composants.size() &&
        Composants[e.Objet].Genre == Temporisateur) {
      t += "T=" + std::to_string(Composants[e.Objet].Param);
      continue;
    }
    if (e.Mode == 2) t += "NON.";
    t += LibelleComposant(e.Objet);
    if (ModeSaisie == 2 || ModeSaisie == 10) {
      if (e.Lien == 1) t += "+";
      if (e.Lien == 2) t += "*";
    } else if (ModeSaisie == 1) {
      t += " | ";
    }
  }
  return t;
}

void ReinitialiserEditeur() {
  Saisie.fill({});
  RangSaisie = 1;
  ModeSaisie = 0;
  EtatFormR = {};
  // The editor window installs these again when it is created.
  SurEtatFormR = nullptr;
  MontrerFormR = nullptr;
}

namespace Editeur {

// An edit takes its mode from EditionCode, a new element from the palette. The slots start empty
// even for an edit, since OK replaces the whole element.
void FormActivate() {
  RangSaisie = 1;
  ModeSaisie = EditionGraf == 1 ? EditionCode : ModePalette;
  Saisie.fill({});
  EtatFormR.Fermer = false;
  EtatFormR.LISTE.clear();
  EtatFormR.SelectionLISTE = -1;
  // The position in the list is what gives the component number, so no component may be skipped or
  // moved.
  for (int i = 1; i <= NbComposants; ++i) EtatFormR.LISTE.push_back(LibelleComposant(uint8_t(i)));
  const bool receptivite = ModeSaisie == 2 || ModeSaisie == 10;
  if (ModeSaisie == 1 || receptivite) {
    EtatFormR.ouVisible = receptivite;
    EtatFormR.SpeedButton2Visible = receptivite;
    EtatFormR.LegendeNON = receptivite ? "NON" : "-";
    EtatFormR.TaillePoliceNON = receptivite ? 8 : 24;
  }
  if (ModeSaisie == 10) {
    EtatFormR.listeetape.clear();
    for (int n = 1; n <= NbEtapes; ++n)
      EtatFormR.listeetape.push_back("etape n :" + std::to_string(n));
    EtatFormR.Selectionlisteetape = -1;
    EtatFormR.listeetapeVisible = true;
  }
  EtatFormR.Label1.clear();
  EtatFormR.TexteVisible = GrafNorme.Mode == TModeEvolution::Norme &&
                           (ModeSaisie == 1 || ModeSaisie == 2 || ModeSaisie == 10);
  EtatFormR.Texte = EtatFormR.TexteVisible ? TexteElement() : std::string();
  EtatFormR.ErreurTexte.clear();
  EtatFormR.ColonneErreur = 0;
  EtatFormR.ErreurFranchissement = false;
  EtatFormR.FranchissementVisible = EtatFormR.TexteVisible && (ModeSaisie == 2 || ModeSaisie == 10);
  const uint8_t t = TransitionEditee();
  EtatFormR.Franchissement = EtatFormR.FranchissementVisible && t >= 1 && t <= MaxTransitions
                                 ? TexteActionsNorme(GrafNorme.Franchissements[t], Nommer)
                                 : std::string();
  Signaler();
}

void ouClick() {
  Ajouter(1);
}

void ETClick() {
  Ajouter(2);
}

void SpeedButton2Click() {
  if (RangSaisie > EntreesSaisie) {
    Refuser(Messages[36]);
    return;
  }
  TTerme& e = Saisie[RangSaisie];
  e.Mode = 3;
  auto duree = LesDialogues().DemanderTexte(Messages[23], Messages[23] + "(ms) :", "0");
  if (!duree.Ok) return;
  // Whole ticks only, the remainder being dropped: with a 100 ms tick, 550 becomes 5 and shows as
  // 500 ms. The limit quoted in the refusal is then 25500 ms.
  const int32_t tops = LireEntier(duree.Texte) / Intervalle();
  // The delay is one byte of ticks.
  if (tops < 0 || tops > 255) {
    Refuser(Formater(Messages[39], std::to_string(255 * Intervalle())));
    return;
  }
  e.Lien = uint8_t(tops);
  // Cancel, or a number that names no possible step, asks again.
  int32_t etape = 0;
  // The bound is MaxEtapes, not NbEtapes, so a step not drawn yet can be named; NbEtapes is only
  // the value proposed.
  do {
    auto n = LesDialogues().DemanderTexte("N etape",
                                          "Stage number (N'etape =)   :", std::to_string(NbEtapes));
    etape = n.Ok ? LireEntier(n.Texte) : 0;
  } while (etape < 1 || etape > MaxEtapes);
  e.Objet = uint8_t(etape);
  ++RangSaisie;
  EtatFormR.Label1 = TexteSaisie();
  Signaler();
}

// Setting Objet to 0 is what takes the entry out of the label, as TexteSaisie skips such slots.
// RangSaisie steps back so that the next entry reuses the slot: from 4, slot 3 is emptied and
// becomes the next free one.
void SpeedButton1Click() {
  if (RangSaisie > 1) {
    const uint8_t j = RangSaisie - 1;
    Saisie[j].Objet = 0;
    Saisie[j].Lien = 0;
    // Also the operator of the entry before it (index 0 is never an entry).
    Saisie[j - 1].Lien = 0;
    EtatFormR.Label1 = TexteSaisie();
    RangSaisie = j;
    EtatFormR.SelectionLISTE = -1;
  }
  Signaler();
}

void okClick() {
  std::optional<TNoeud> receptivite;
  std::optional<std::vector<TActionNorme>> actions;
  std::vector<TActionNorme> franchissement;
  // A text read puts its record form in the entries; a refusal further on (no room, no target)
  // must leave the entries as the buttons made them, so that the next OK reads the text again.
  const auto saisie = Saisie;
  // The destructor runs on every return, so no refusal below has to undo anything by hand. The
  // reference stays valid because saisie is declared before retour and destroyed after it.
  struct Retour {
    const std::array<TTerme, 11>& avant;
    bool garder = false;
    ~Retour() {
      if (!garder) Saisie = avant;
    }
  } retour{saisie};
  // The clearing line is read first: when it fails, the short circuit skips LireTexte, which would
  // start by erasing the error just noted.
  if (!LireFranchissement(franchissement) || !LireTexte(receptivite, actions)) {
    Signaler();
    return;
  }
  const bool texte = receptivite || actions;
  const int selection = texte ? -1 : EtatFormR.SelectionLISTE;
  // A component still selected counts as the last entry without a click on an add button.
  // RangSaisie does not move for it, which is why sansCondition tests the selection as well.
  if (selection >= 0) {
    if (RangSaisie > EntreesSaisie) {
      Refuser(Messages[36]);
      return;
    }
    Saisie[RangSaisie].Objet = uint8_t(selection + 1);
    Saisie[RangSaisie].Mode = EtatFormR.NONCoche ? 2 : 1;
  }
  const bool edition = EditionGraf == 1;
  // Reading a text leaves RangSaisie at 1, so the text has to be ruled out separately before the
  // entries are called empty.
  const bool sansCondition = !texte && selection < 0 && RangSaisie == 1;
  const int cible = EtatFormR.Selectionlisteetape;
  uint8_t numero = 0;  // the step or transition stored
  switch (ModeSaisie) {
    case 1:
      if (edition) {
        CopierVersEtape(EditionNumero);
      } else {
        // Room is asked for before the counter moves, so a refusal leaves the chart as it was. The
        // counter then rises before the copy, because the new number is also the slot. A step
        // without any action is accepted.
        if (!RestePlace(1, 1, 0, 0)) return Refuser(Messages[35]);
        ++NbEtapes;
        CopierVersEtape(NbEtapes);
        AjouterElement(CodeEtape, NbEtapes);
      }
      numero = edition ? EditionNumero : NbEtapes;
      break;
    case 2:
      if (sansCondition) return Refuser(edition ? " au moin une condition " : Messages[29]);
      if (!edition && !RestePlace(1, 0, 1, 0)) return Refuser(Messages[35]);
      if (!texte) SansOperateurFinal();
      if (edition) {
        CopierVersTransition(EditionNumero);
      } else {
        ++NbTransitions;
        CopierVersTransition(NbTransitions);
        AjouterElement(CodeTransition, NbTransitions);
      }
      numero = edition ? EditionNumero : NbTransitions;
      break;
    case 10:
      if (sansCondition || cible < 0) return Refuser(" au moin une condition et n etape");
      if (!edition && !RestePlace(1, 0, 1, 1)) return Refuser(Messages[35]);
      if (!texte) SansOperateurFinal();
      numero = edition ? EditionTransition : uint8_t(NbTransitions + 1);
      if (edition) {
        CopierVersTransition(EditionTransition);
        if (EditionNumero >= 1 && EditionNumero <= MaxSauts)
          Sauts[EditionNumero] = {uint8_t(cible + 1), EditionTransition};
      } else {
        // A new jump fills two tables but adds a single element: the transition holds the
        // condition, and the jump pairs it with its target. Item 2 of the step list is stored as
        // step 3.
        ++NbTransitions;
        CopierVersTransition(NbTransitions);
        ++NbSauts;
        Sauts[NbSauts] = {uint8_t(cible + 1), NbTransitions};
        AjouterElement(CodeSaut, NbSauts);
      }
      EtatFormR.listeetapeVisible = false;
      break;
    default:
      break;
  }
  // A standard chart keeps the text; entries from the buttons are the record's own form.
  if (EtatFormR.TexteVisible) {
    // After entries made with the buttons, actions is empty, and storing it drops the older text
    // form; TexteElement then falls back on the record.
    if (ModeSaisie == 1 && numero >= 1 && numero <= MaxEtapes)
      GrafNorme.Actions[numero] = std::move(actions);
    if ((ModeSaisie == 2 || ModeSaisie == 10) && numero >= 1 && numero <= MaxTransitions) {
      GrafNorme.Receptivites[numero] = std::move(receptivite);
      GrafNorme.Franchissements[numero] = std::move(franchissement);
    }
  }
  retour.garder = true;
  ConfirmerGraf();
  GrafModifie = true;  // an edit in place as well as a new element
  EtatFormR.Fermer = true;
  Signaler();
  DessinerGraf();
}

}  // namespace Editeur
