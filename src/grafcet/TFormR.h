/*
 * A bare dialog, with a program-wide pointer to it that starts null.
 */
#pragma once
#include <QDialog>

class TFormR : public QDialog {
  Q_OBJECT

 public:
  explicit TFormR(QWidget* parent = nullptr);
  void FormCreate();
};

inline TFormR* FormR = nullptr;
