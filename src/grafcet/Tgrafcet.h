/*
 * A bare main window, with a program-wide pointer that starts null.
 */
#pragma once
#include <QMainWindow>

class Tgrafcet : public QMainWindow {
  Q_OBJECT

 public:
  explicit Tgrafcet(QWidget* parent = nullptr);
  void FormCreate();
};

inline Tgrafcet* grafcet = nullptr;
