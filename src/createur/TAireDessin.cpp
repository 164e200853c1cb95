/*
 * Shows one element definition enlarged and passes mouse and key input on through callbacks.
 * Montrer copies what is to be shown and asks for a repaint; painting draws the element at its
 * real size into an image, enlarges that, then lays the grid, anchor and handles over it at screen
 * scale. The widget does not edit the definition: whoever sets the callbacks does, and calls
 * Montrer again to show the result. The mouse callbacks get widget pixels, which VersElement
 * converts.
 */
#include "createur/TAireDessin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "createur/Document.h"
#include "createur/Gestes.h"
#include "platform/CanevasQt.h"

// Builds a component apart from Composants, so that a definition can be drawn without touching the
// circuit.
TComposant ElementPlace(int32_t x, int32_t y, uint8_t etat, TCouleur couleur) {
  TComposant r;
  r.Genre = ElementPerso;
  r.X = x;
  r.Y = y;
  r.Etat = etat;
  r.Param = 1;
  r.Numero = 1;
  r.Couleur = couleur;
  return r;
}

void DessinerDefinition(const TElementPerso& d, const TComposant& r, TCouleur fond, Canevas& s) {
  s.Pinceau(fond);
  DessinerElement(d, {r.X, r.Y}, r.Etat, r.Couleur, fond, s);
}

TAireDessin::TAireDessin(QWidget* parent) : QWidget(parent) {
  // Focus comes by click or Tab, which the arrow, Delete and Insert keys need to arrive here.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  FixerLoupe(3);
}

void TAireDessin::Montrer(const TElementPerso& d, int dessin, int selection, TCouleur couleur,
                          TCouleur fond) {
  definition_ = d;
  dessin_ = dessin;
  selection_ = selection;
  couleur_ = couleur;
  fond_ = fond;
  update();
}

void TAireDessin::FixerLoupe(int loupe) {
  // Held to at least 1 because VersElement divides by it and the widget's size is a multiple of
  // it.
  loupe_ = std::max(1, loupe);
  setFixedSize(Etendue * loupe_, Etendue * loupe_);
  update();
}

QImage TAireDessin::ImageUnPourUn() const {
  QImage image(Etendue, Etendue, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before the element is drawn.
  image.fill(VersQColor(fond_));
  CanevasQt canevas(&image);
  DessinerDefinition(definition_, ElementPlace(Marge, Marge, uint8_t(dessin_), couleur_), fond_,
                     canevas);
  return image;
}

QPointF TAireDessin::VersElement(QPoint p) const {
  // Divides as double to keep the part of a pixel: at a magnification of 4, widget pixel 10 is 2.5
  // before the margin is taken off.
  return {double(p.x()) / loupe_ - Marge, double(p.y()) / loupe_ - Marge};
}

QPoint TAireDessin::VersEcran(int x, int y) const {
  return {(x + Marge) * loupe_, (y + Marge) * loupe_};
}

void TAireDessin::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(rect(), ImageUnPourUn());  // enlarged pixel for pixel, no smoothing
  // The pixel grid, once the pixels are large enough to see it.
  if (loupe_ >= 4) {
    p.setPen(QColor(0, 0, 0, 28));
    for (int i = 0; i <= Etendue; ++i) {
      p.drawLine(i * loupe_, 0, i * loupe_, height());
      p.drawLine(0, i * loupe_, width(), i * loupe_);
    }
  }
  // The anchor, where the element is placed.
  const QPoint a = VersEcran(0, 0);
  p.setPen(QPen(QColor(200, 0, 0), 1));
  p.drawLine(a.x() - 6, a.y(), a.x() + 6, a.y());
  p.drawLine(a.x(), a.y() - 6, a.x(), a.y() + 6);
  // The 0..255 square that a redraw clears, its edges just outside those pixels.
  p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  // The right edge falls at a.x() + 256 * loupe_, the first screen pixel after the square; the
  // bottom edge likewise.
  p.drawRect(a.x() - 1, a.y() - 1, 256 * loupe_ + 1, 256 * loupe_ + 1);
  const int n = NbFormesDessin(definition_, dessin_);
  // A selection of 0, or one past the shape count, draws no handles and never indexes Formes.
  if (selection_ >= 1 && selection_ <= n) {
    const TForme& f = definition_.Formes[size_t(selection_)][size_t(dessin_ - 1)];
    p.setPen(QPen(QColor(0, 120, 215), 1));
    p.setBrush(Qt::white);
    for (const TPoint& c : Poignees(f)) {
      const QPoint e = VersEcran(c.x, c.y);
      // Sized in screen pixels, so handles stay equally easy to grab at any magnification.
      p.drawRect(e.x() - 3, e.y() - 3, 6, 6);
    }
  }
  if (hasFocus()) {
    p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // Drawn one pixel short, as drawRect would otherwise put the right and bottom edges outside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void TAireDessin::mousePressEvent(QMouseEvent* e) {
  setFocus();
  if (e->button() == Qt::LeftButton && SurAppui) SurAppui(e->position().toPoint(), e->modifiers());
}

void TAireDessin::mouseMoveEvent(QMouseEvent* e) {
  // Qt reports no single button for a move, so the held buttons are tested instead.
  if ((e->buttons() & Qt::LeftButton) && SurDeplacement) SurDeplacement(e->position().toPoint());
}

void TAireDessin::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && SurRelache) SurRelache(e->position().toPoint());
}

void TAireDessin::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
      // These keys are consumed even when no callback is set; other keys go to QWidget, which lets
      // the parent have them.
      if (SurTouche) SurTouche(e->key(), e->modifiers());
      return;
    default:
      QWidget::keyPressEvent(e);
  }
}
