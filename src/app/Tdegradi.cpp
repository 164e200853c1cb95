#include "app/Tdegradi.h"

Tdegradi::Tdegradi(QWidget* parent) : QWidget(parent) {
  FormCreate();
}

void Tdegradi::FormCreate() {}
