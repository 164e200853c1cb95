#pragma once
// The main window's mouse work and editing commands: pressing, releasing, selecting and dragging
// components, the view-scroll mode, add, modify, copy, cut, paste, delete and the view shifts.
#include <cstdint>

#include "platform/Types.h"

enum class TBouton { Gauche, Droit, Milieu };

// The open 30 x 30 square right of and below the anchor, shifted by the view offset.
bool SurComposant(uint8_t i, int32_t x, int32_t y);

namespace form1 {
constexpr int32_t ToucheSuppr = 46;
constexpr int32_t ToucheGauche = 37, ToucheHaut = 38, ToucheDroite = 39, ToucheBas = 40;

void FormMouseDown(TBouton bouton, int32_t x, int32_t y);
void FormMouseMove(int32_t x, int32_t y);
void FormMouseUp(TBouton bouton, int32_t x, int32_t y);
// Delete deletes the selection; an arrow moves it by a pixel (an edit, undone as one).
void FormKeyDown(int32_t touche);
// The selection moved by (dx, dy) pixels: an edit, undone as one; not while the chart runs.
void DeplacerSelection(int32_t dx, int32_t dy);

void ToolButton1Click();   // view-scroll mode on or off
void ajoutClick();         // Add
void modifier1Click();     // Modify; ToolButton19 clicks it
void copy1Click();         // Copy; copie1 clicks it
void coupperClick();       // Cut; couper1 does the same
void colerClick();         // Paste; coller2 clicks it
void ToolButton16Click();  // Delete; suprimer1, supprimer1 and the Delete key click it
void decagauche1Click();
void decadroit1Click();
void decahaut1Click();
void decabas1Click();

// The box that holds every component's box, in circuit coordinates; an empty box for an empty
// circuit.
TRect EtendueCircuit();
// The scroll bars: the view offset set outright, the circuit drawn again as the view-scroll drag
// draws it.
void DefilerVers(int32_t decalageX, int32_t decalageY);
}  // namespace form1
