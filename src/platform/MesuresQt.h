#pragma once
// Widths measured from the texts a window shows, so that nothing is cut in any language: a
// window's caption in its title bar, a drop-down list's longest entry.
#include <QString>

class QComboBox;
class QWidget;

// The width a window needs for its caption to show whole in the title bar: the caption in the
// bold title font, plus room for the icon and the window manager's buttons; at
// most four fifths of the screen.
int LargeurPourLegende(const QWidget* fenetre, const QString& legende);
// Lets the list drop down as wide as its longest entry (the closed box keeps its width).
void ListeAuxTextes(QComboBox* liste);
