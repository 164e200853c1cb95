#pragma once
// The element creator's window for the guide's pictures, apart from the other figures: the
// creator's texts and the chart's tables share names, so they are never included together.
#include <QPixmap>
#include <QSize>
#include <QString>

// The creator's window in language `langue` (1 to 3), of the given size in layout units, as a
// teacher finds it: the library shipped with the program open, its first element chosen with
// its first shape selected. `vue` is its picture, `titre` its title; the error when the
// creator's texts or the library cannot be read, else empty.
QString FenetreCreateur(int langue, QSize taille, QPixmap& vue, QString& titre);
