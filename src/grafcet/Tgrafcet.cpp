/*
 * Builds a main window with nothing on it; its creation step is empty.
 */
#include "grafcet/Tgrafcet.h"

Tgrafcet::Tgrafcet(QWidget* parent) : QMainWindow(parent) {
  FormCreate();
}

void Tgrafcet::FormCreate() {}
