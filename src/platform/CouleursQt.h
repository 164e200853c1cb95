#pragma once
// The program's colours (0x00BBGGRR) and fonts as Qt's.
#include <QColor>
#include <QFont>

#include "platform/Types.h"

QColor VersQColor(TCouleur c);
TCouleur DepuisQColor(const QColor& c);
// The font of a TPolice: "MS Sans Serif" (the designed font) maps to the system's sans font; the
// size in points becomes pixels at 96 per inch, as the designed surface measured it.
QFont VersQFont(const TPolice& p);
