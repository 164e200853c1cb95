/*
 * A main window whose construction goes through FormCreate, which does nothing.
 */
#include "circuit/TForm1.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  FormCreate();
}

void TForm1::FormCreate() {}
