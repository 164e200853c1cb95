#pragma once
// The drawing of every built-in component type on CanevasCourant, at a window position (the
// view offset already added), in a colour and a state. Drawing with CouleurFond as the colour
// erases: every outline is then drawn in CouleurFond, not black. The brush is CouleurFond on
// entry in the circuit, and every operation that changes it sets it back before it returns.
#include <cstdint>

#include "platform/Types.h"

// Cylinder of size S (70 in the circuit) with the rod out by `course`, pointing in `direction`
// (1 right, 2 down, 3 left, 4 up), with its return spring when `doubleEffet` is 0. Returns the
// rod-end point.
TPoint DessinerVerin(int32_t x, int32_t y, int32_t taille, uint8_t course, uint8_t direction,
                     uint8_t doubleEffet, TCouleur couleur);
// Press: column, base, a single-acting cylinder always pointing down and its pointed tool.
// Returns the tool point. The direction is not used.
TPoint DessinerPresse(int32_t x, int32_t y, int32_t taille, uint8_t course, uint8_t direction,
                      TCouleur couleur);
void DessinerMoteur(int32_t x, int32_t y, int32_t diametre, uint8_t angle, TCouleur couleur);
void DessinerBouton(int32_t x, int32_t y, uint8_t etat, TCouleur couleur);
void DessinerPiece(int32_t x, int32_t y, uint8_t etat, TCouleur couleur);
void DessinerLampe(int32_t x, int32_t y, uint8_t etat, TCouleur couleur);
// Timer dial with its time, 5 x temps milliseconds, written in the surface's font.
void DessinerTemporisateur(int32_t x, int32_t y, int32_t diametre, uint8_t temps, TCouleur couleur);
void DessinerInterrupteur(int32_t x, int32_t y, int32_t taille, uint8_t etat, TCouleur couleur);
// Limit switch with a roller lever; it looks the same in every direction.
void DessinerCapteur(int32_t x, int32_t y, int32_t taille, uint8_t direction, TCouleur couleur);
void DessinerTapis(int32_t x, int32_t y, int32_t longueur, uint8_t angle, TCouleur couleur);
// Toothed roller of a conveyor end, with the pen and brush the caller left.
void DessinerRouleau(int32_t x, int32_t y, int32_t diametre, uint8_t angle);
