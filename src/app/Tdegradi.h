#pragma once
#include <QWidget>

class Tdegradi : public QWidget {
  Q_OBJECT

 public:
  explicit Tdegradi(QWidget* parent = nullptr);
  void FormCreate();
};

inline Tdegradi* degradi = nullptr;
