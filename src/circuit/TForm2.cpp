/*
 * A dialog whose construction goes through FormCreate, which does nothing.
 */
#include "circuit/TForm2.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  FormCreate();
}

void TForm2::FormCreate() {}
