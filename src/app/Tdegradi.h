#pragma once
// The splash window, also the About window: borderless, its picture's size, centred; it fades in
// on Timer1 and hands over to the main window (app/Demarrage.h holds the logic).
#include <QTimer>
#include <QWidget>

#include "platform/FenetreQt.h"

class Tdegradi : public QWidget {
  Q_OBJECT

 public:
  explicit Tdegradi(QWidget* parent = nullptr);
  ~Tdegradi() override;
  void FormCreate();
  void FormPaint();
  void FormClick();
  void FormDeactivate();
  void Timer1Timer();

  QTimer* Timer1;
  FenetreQt Fenetre;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;  // Escape closes it as a click does
  void changeEvent(QEvent* e) override;

 private:
  bool appuye_ = false;
};

inline Tdegradi* degradi = nullptr;
