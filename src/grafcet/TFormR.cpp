/*
 * Builds a dialog with nothing on it; the constructor's creation step is empty.
 */
#include "grafcet/TFormR.h"

TFormR::TFormR(QWidget* parent) : QDialog(parent) {
  FormCreate();
}

void TFormR::FormCreate() {}
