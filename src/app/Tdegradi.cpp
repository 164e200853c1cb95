/*
 * Shows the splash picture and ties it to the start-up logic through shared globals. The
 * constructor installs the window pointer and the hooks, and the destructor takes them out. The
 * logic changes Timer1Degradi, a hook copies that to the real QTimer, and each timeout goes back
 * to the logic through TickFondu. Clicks, closing keys and loss of activation all end in
 * DegradiClick.
 */
#include "app/Tdegradi.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "app/Demarrage.h"
#include "platform/ApplicationQt.h"
#include "platform/CanevasQt.h"
#include "platform/Fenetres.h"

Tdegradi::Tdegradi(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      Timer1(new QTimer(this)),
      Fenetre(this) {
  setWindowOpacity(0.0);
  FenetreDegradi = &Fenetre;
  // The logic counts opacity from 0 to 255 and Qt from 0 to 1: 51 gives 0.2.
  SurOpaciteDegradi = [this](uint8_t n) { setWindowOpacity(n / 255.0); };
  connect(Timer1, &QTimer::timeout, this, &Tdegradi::Timer1Timer);
  Timer1Degradi.SurChangement = [this] {
    Timer1->setInterval(Timer1Degradi.Interval);
    if (Timer1Degradi.Enabled)
      Timer1->start();
    else
      Timer1->stop();
  };
  Proteger([this] { FormCreate(); });
  // Run once by hand, so that the QTimer takes the interval and state Timer1Degradi already holds.
  Timer1Degradi.SurChangement();
}

Tdegradi::~Tdegradi() {
  // Cleared only while it still points here, so another window's registration is kept.
  if (FenetreDegradi == &Fenetre) FenetreDegradi = nullptr;
  SurOpaciteDegradi = {};
  Timer1Degradi.SurChangement = {};
}

void Tdegradi::FormCreate() {
  TTaille t = TailleDegradi();
  setFixedSize(t.Largeur, t.Hauteur);
  QRect ecran(0, 0, 0, 0);
  if (QScreen* s = QGuiApplication::primaryScreen()) ecran = s->geometry();
  TPoint p = PositionCentree(ecran.width(), ecran.height(), t.Largeur, t.Hauteur);
  // The primary screen need not start at (0, 0) on the desktop, so its origin is added to the
  // centred position.
  move(ecran.x() + p.x, ecran.y() + p.y);
}

void Tdegradi::FormPaint() {
  // Drawn at the screen's real pixels: a 300 by 200 window at ratio 2 gets a 600 by 400 image,
  // while drawing keeps window coordinates.
  QImage image(size() * devicePixelRatioF(), QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatioF());
  QColor fond = palette().color(QPalette::Window);
  image.fill(fond);
  CanevasQt toile(&image);
  PeindreDegradi(toile, DepuisQColor(fond));
  QPainter(this).drawImage(QPoint(0, 0), image);
}

void Tdegradi::FormClick() {
  DegradiClick();
}

void Tdegradi::FormDeactivate() {
  DegradiClick();
}

void Tdegradi::Timer1Timer() {
  TickFondu();
}

void Tdegradi::paintEvent(QPaintEvent*) {
  FormPaint();
}

void Tdegradi::mousePressEvent(QMouseEvent* e) {
  appuye_ = e->button() == Qt::LeftButton;
}

void Tdegradi::mouseReleaseEvent(QMouseEvent* e) {
  // A click needs the left button both pressed and released within the window; dragging out before
  // the release cancels it.
  bool clic = appuye_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  appuye_ = false;
  if (clic) FormClick();
}

void Tdegradi::keyPressEvent(QKeyEvent* e) {
  // The keys that close a box close it as a click does.
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
      e->key() == Qt::Key_Space) {
    FormClick();
    return;
  }
  QWidget::keyPressEvent(e);
}

void Tdegradi::changeEvent(QEvent* e) {
  // Hiding the window can change its activation too; the visibility test keeps that from counting
  // as a click.
  if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) FormDeactivate();
  QWidget::changeEvent(e);
}
