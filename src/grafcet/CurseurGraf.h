#pragma once
// The chart from the keyboard: a cursor on the cells of the grid. The arrow keys move it and the
// view follows it; Enter does on its cell what the mouse does (the editor on a step, a
// transition or a jump, as a double-click; elsewhere the palette's last choice, appended where
// the chart's rules put it, at its end). It is framed over the chart while the picture has the
// keyboard, drawn with the chart, so it follows the picture's scale. The window maps its keys.
#include <cstdint>

#include "grafcet/Graf.h"

enum class TToucheGraf { Gauche, Droite, Haut, Bas, PageHaut, PageBas, Debut, Fin, Entree };

// What the picture shows, in the drawing's units (its size divided by its zoom): the window
// gives it with each key.
struct TVueGraf {
  int32_t Largeur = 0, Hauteur = 0;
};
// The view's size in whole cells: the rows and the columns it shows (one at the least).
int LignesVues(const TVueGraf& vue);
int ColonnesVues(const TVueGraf& vue);

// One key on the chart picture; whether it was one of the cursor's.
bool ToucheCurseurGraf(TToucheGraf touche, const TVueGraf& vue);
// The cursor put on a cell (kept inside the grid), the view scrolled to show it, the chart drawn.
void PlacerCurseurGraf(int ligne, int colonne, const TVueGraf& vue);
// The picture took or lost the keyboard: the frame shown or taken away.
void MontrerCurseurGraf(bool visible);
// The frame, over what the drawing pass drew; only on the window's own picture (an export or a
// print of the chart shows no cursor).
void DessinerCurseurGraf();
// The middle of the cursor's cell on the picture (where its popup opens), in the drawing's units.
TPoint PointCurseurGraf();
