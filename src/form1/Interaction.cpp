/*
 * Turns mouse, keyboard and menu events into changes of the circuit and of the view offset. A
 * press holds the component under the pointer, moves drag it, and the release selects it; modify,
 * copy, delete and the arrow keys then work on that selection. In view-scroll mode the same mouse
 * events move the offset instead. Edits call the undo history before they touch a record, so that
 * it sees the earlier state.
 */
#include "form1/Interaction.h"

#include <algorithm>
#include <string>

#include "circuit/Composant.h"
#include "form1/Annulation.h"
#include "form1/DialogueComposant.h"
#include "grafcet/Graf.h"
#include "platform/Dialogues.h"
#include "render/Dessin.h"
#include "render/Geometrie.h"
#include "simulation/Actionnement.h"
#include "textes/Langue.h"

bool SurComposant(uint8_t i, int32_t x, int32_t y) {
  const TComposant& c = Composants[i];
  const int32_t gauche = c.X + DecalageX, haut = c.Y + DecalageY;
  // The bounds are strict: with an anchor at 100 and no offset, 101 to 129 hit, 100 and 130 do
  // not.
  return gauche < x && x < gauche + 30 && haut < y && y < haut + 30;
}

namespace form1 {

namespace {

// Component numbers are one byte: the loops over the circuit run over the low byte of the count.
uint8_t Nombre() {
  // The loops count with an int against this byte: a one-byte counter could never pass 255 and
  // would not end on a full count.
  return uint8_t(NbComposants);
}

void FixerCurseur(TCurseur c) {
  EtatForm1.Curseur = c;
  SignalerEtatForm1();
}

bool SelectionValide() {
  // 0 means no selection. The upper bound rejects a number left over from a larger circuit.
  return Selection != 0 && Selection <= NbComposants;
}

void Decaler(int32_t dx, int32_t dy) {
  const uint8_t n = Nombre();
  // This first pass needs the old offset, where the components stand on the surface; the second
  // draws them at the new one.
  for (int i = 1; i <= n; ++i) DessinerComposant(uint8_t(i), false, true);
  DecalageX += dx;
  DecalageY += dy;
  for (int i = 1; i <= n; ++i) DessinerComposant(uint8_t(i), false, false);
}

}  // namespace

void FormMouseDown(TBouton bouton, int32_t x, int32_t y) {
  if (ModeDefilement) {
    if (bouton == TBouton::Gauche) {
      DefilementX = x;
      DefilementY = y;
      DefilementEnCours = true;
    } else {
      ToolButton1Click();
    }
    return;
  }
  if (bouton != TBouton::Gauche) return;
  // The state before the presses: a drag that follows is undone to it.
  PreparerCircuit();
  const uint8_t n = Nombre();
  // Positions are read afresh for each component: a press may push the ones after it.
  for (int i = 1; i <= n; ++i) {
    if (SurComposant(uint8_t(i), x, y)) {
      Appuyer(uint8_t(i), false);
      // Overlapping components under the pointer are each pressed, but the last one found, with
      // the highest number, is the one held for the drag.
      ComposantTenu = uint8_t(i);
    }
  }
}

void FormMouseMove(int32_t x, int32_t y) {
  EtatForm1.Panneau = "X=" + std::to_string(x - DecalageX) + " Y=" + std::to_string(y - DecalageY);
  SignalerEtatForm1();
  if (ModeDefilement) {
    if (!DefilementEnCours) return;
    // The reference point follows the pointer, so each move adds only its own step: from 50 to 53
    // adds 3, then to 55 adds 2.
    DecalageX += x - DefilementX;
    DecalageY += y - DefilementY;
    DefilementX = x;
    DefilementY = y;
    if (NbComposants > 0) {
      EffacerSurface();
      RedessinerCircuit();
    }
    return;
  }
  if (NbComposants == 0) return;
  DernierX = x;
  DernierY = y;
  // The engine moves components on its own ticks: no drag while the chart runs. A component
  // deleted while held is no longer dragged.
  if (ComposantTenu != 0 && ComposantTenu <= NbComposants && !Timer1Graf.Enabled) {
    ConfirmerCircuit();  // the first move of a drag
    DessinerComposant(ComposantTenu, false, true);
    // The anchor is set 20 pixels left of and above the pointer, which keeps the pointer inside
    // the 30-pixel square: at 120 with no offset, X becomes 100.
    Composants[ComposantTenu].X = x - 20 - DecalageX;
    Composants[ComposantTenu].Y = y - 20 - DecalageY;
    CircuitModifie = true;
    DessinerComposant(ComposantTenu, true, false);
  }
  const uint8_t n = Nombre();
  bool touche = false;
  for (int i = 1; i <= n && !touche; ++i) touche = SurComposant(uint8_t(i), x, y);
  if (touche) {
    // The cursor is set only when it changes, which spares a signal to the window on every move.
    if (EtatForm1.Curseur != TCurseur::Main) FixerCurseur(TCurseur::Main);
  } else if (EtatForm1.Curseur != TCurseur::Defaut) {
    FixerCurseur(TCurseur::Defaut);
  }
}

void FormMouseUp(TBouton bouton, int32_t x, int32_t y) {
  if (ModeDefilement) {
    DefilementEnCours = false;
    return;
  }
  if (bouton == TBouton::Gauche) {
    const uint8_t n = Nombre();
    for (int i = 1; i <= n; ++i) {
      if (SurComposant(uint8_t(i), x, y)) {
        // Each hit shifts the selection back by one: with components 4 and 6 under the pointer, 6
        // ends up selected and 4 is the previous one.
        SelectionPrecedente = Selection;
        Selection = uint8_t(i);
        Relacher(uint8_t(i));
      }
    }
  }
  if (ComposantTenu != 0) {
    ComposantTenu = 0;
    RedessinerCircuit();
  }
}

void FormKeyDown(int32_t touche) {
  if (touche == ToucheSuppr) ToolButton16Click();
  int32_t dx = 0, dy = 0;
  if (touche == ToucheGauche) dx = -1;
  if (touche == ToucheDroite) dx = 1;
  if (touche == ToucheHaut) dy = -1;
  if (touche == ToucheBas) dy = 1;
  // Delete and keys that are not arrows arrive here with (0, 0), which DeplacerSelection ignores.
  DeplacerSelection(dx, dy);
}

void DeplacerSelection(int32_t dx, int32_t dy) {
  // The engine moves components on its own ticks: as with the drag, not while the chart runs.
  if ((dx == 0 && dy == 0) || !SelectionValide() || Timer1Graf.Enabled) return;
  NoterCircuit();
  DessinerComposant(Selection, false, true);
  Composants[Selection].X += dx;
  Composants[Selection].Y += dy;
  CircuitModifie = true;
  RedessinerCircuit();
}

void ToolButton1Click() {
  ModeDefilement = !ModeDefilement;
  EtatForm1.ToolButton1Enfonce = ModeDefilement;
  FixerCurseur(ModeDefilement ? TCurseur::Deplacement : TCurseur::Defaut);
}

void ajoutClick() {
  if (NbComposants >= MaxComposants) {
    LesDialogues().Message(Messages[31]);
    return;
  }
  EnModification = 0;
  PreparerCircuit();
  // The blank record joins the circuit before the dialog opens, so that NumeroEdite already names
  // a slot that exists. CircuitModifie is left alone here.
  ++NbComposants;
  AjusterComposants();
  Composants[size_t(NbComposants)] = {};
  NumeroEdite = uint8_t(NbComposants);
  Form2Controles.TexteLabel5 = std::to_string(NumeroEdite);
  if (MontrerForm2) MontrerForm2();
}

void modifier1Click() {
  if (!SelectionValide()) {
    LesDialogues().Message(Messages[2]);
    return;
  }
  EnModification = 1;
  PreparerCircuit();
  NumeroEdite = Selection;
  Form2Controles.TexteLabel5 = std::to_string(NumeroEdite);
  if (MontrerForm2) MontrerForm2();
}

void copy1Click() {
  if (!SelectionValide()) {
    LesDialogues().Message(Messages[2]);
    return;
  }
  PressePapiers = Composants[Selection];
  // The shift is made once, on the copy, so that a paste does not cover the original.
  PressePapiers.X += 20;
  PressePapiers.Y += 20;
}

void coupperClick() {
  copy1Click();
  ToolButton16Click();
}

void colerClick() {
  if (PressePapiers.Genre == 0) return;
  if (NbComposants >= MaxComposants) {
    LesDialogues().Message(Messages[31]);
    return;
  }
  const uint8_t n = Nombre();
  // The number is the rank within the same Genre: pasting Genre 2 into a circuit of Genres 2, 5, 2
  // gives 1 + 2 = 3.
  int32_t rang = 1;
  for (int i = 1; i <= n; ++i)
    if (Composants[size_t(i)].Genre == PressePapiers.Genre) ++rang;
  NoterCircuit();
  PressePapiers.Numero = uint8_t(rang);
  ++NbComposants;
  AjusterComposants();
  Composants[size_t(NbComposants)] = PressePapiers;
  CircuitModifie = true;
  EffacerSurface();
  RedessinerCircuit();
}

void ToolButton16Click() {
  if (!SelectionValide()) {
    LesDialogues().Message(Messages[2]);
  } else {
    NoterCircuit();
    // Later components move down one place, and each gets its rank within its Genre again.
    // Deleting the first of Genres A, B, A, A leaves B, A, A numbered 1, 1, 2.
    const int32_t s = Selection;
    for (int32_t i = s; i <= NbComposants; ++i) {
      // The last pass copies the spare record, which stops being a component below.
      Composants[size_t(i)] = Composants[size_t(i) + 1];
      int32_t rang = 0;
      for (int32_t j = 1; j <= i; ++j)
        if (Composants[size_t(j)].Genre == Composants[size_t(i)].Genre) ++rang;
      Composants[size_t(i)].Numero = uint8_t(rang);
    }
    --NbComposants;
    AjusterComposants();
    // The old number would now name the component that followed, or none, so the selection is
    // cleared before the redraw.
    Selection = 0;
    SelectionPrecedente = 0;
    CircuitModifie = true;
  }
  EffacerSurface();
  if (NbComposants > 0) RedessinerCircuit();
}

void decagauche1Click() {
  Decaler(-1, 0);
}
void decadroit1Click() {
  Decaler(1, 0);
}
void decahaut1Click() {
  Decaler(0, -1);
}
void decabas1Click() {
  Decaler(0, 1);
}

TRect EtendueCircuit() {
  TRect e;
  bool premier = true;
  const uint8_t n = Nombre();
  for (int i = 1; i <= n; ++i) {
    TRect b;
    CalculerBoite(Composants[size_t(i)], b);
    // A box may run either way from its anchor; the sensitive square is part of it too.
    const TComposant& c = Composants[size_t(i)];
    // With an anchor at 100 and a box running from 130 back to 90, the sides are 90 and 130.
    const int32_t gauche = std::min({b.Left, b.Right, c.X}),
                  droite = std::max({b.Left, b.Right, c.X + 30});
    const int32_t haut = std::min({b.Top, b.Bottom, c.Y}),
                  bas = std::max({b.Top, b.Bottom, c.Y + 30});
    if (premier) {
      e = {gauche, haut, droite, bas};
      premier = false;
    } else {
      e = {std::min(e.Left, gauche), std::min(e.Top, haut), std::max(e.Right, droite),
           std::max(e.Bottom, bas)};
    }
  }
  return e;
}

void DefilerVers(int32_t decalageX, int32_t decalageY) {
  // An unchanged offset returns early, which spares a full redraw.
  if (decalageX == DecalageX && decalageY == DecalageY) return;
  DecalageX = decalageX;
  DecalageY = decalageY;
  if (NbComposants > 0) {
    EffacerSurface();
    RedessinerCircuit();
  }
}

}  // namespace form1
