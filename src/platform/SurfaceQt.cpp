/*
 * Keeps a picture that the canvas draws into and that paint events copy to the widget. Each
 * rectangle drawn on goes to Marquer, which marks tiles and queues one Publier; Publier turns the
 * marks into a single update region, and paintEvent copies just that region. Agrandir replaces the
 * picture when the widget, the screen's ratio or the zoom asks for it, and tells the canvas each
 * time. Mouse positions pass through Logique, so the owner's callbacks get drawing pixels.
 */
#include "platform/SurfaceQt.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

SurfaceQt::SurfaceQt(QWidget* parent)
    : QWidget(parent), canevas_(&image_, [this](const QRect& r) { Marquer(r); }) {
  // The picture covers the whole widget, so Qt need not fill the background before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without this, moves would arrive only while a button is held.
  setMouseTracking(true);
  Agrandir();
}

void SurfaceQt::Effacer(TCouleur fond) {
  fond_ = fond;
  if (!image_.isNull()) image_.fill(VersQColor(fond));
  update();
}

void SurfaceQt::FixerZoom(int zoom) {
  zoom = std::clamp(zoom, 1, 4);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  // A null picture makes Agrandir start afresh: no old drawing is copied and no old size is kept
  // as a minimum.
  image_ = QImage();
  Agrandir();
  update();
}

QPoint SurfaceQt::Logique(const QPointF& p) const {
  // Rounded down, not towards zero: at zoom 2, a drag to x = -1 outside the widget gives -1, where
  // a plain cast would give 0.
  return QPoint(int(std::floor(p.x() / zoom_)), int(std::floor(p.y() / zoom_)));
}

void SurfaceQt::Agrandir() {
  // Device pixels per logical pixel of the drawing.
  qreal ratio = devicePixelRatioF() * zoom_;
  int l = std::max(1, int(std::ceil(width() * devicePixelRatioF())));
  int h = std::max(1, int(std::ceil(height() * devicePixelRatioF())));
  if (!image_.isNull() && image_.devicePixelRatio() == ratio && image_.width() >= l &&
      image_.height() >= h)
    return;
  if (!image_.isNull()) {
    // The old logical size is carried to the new ratio: a picture 800 wide at ratio 1 needs at
    // least 1600 at ratio 2, or the copy below would lose its edge.
    l = std::max(l, int(std::ceil(image_.width() / image_.devicePixelRatio() * ratio)));
    h = std::max(h, int(std::ceil(image_.height() / image_.devicePixelRatio() * ratio)));
  }
  QImage nouvelle(l, h, QImage::Format_RGB32);
  nouvelle.setDevicePixelRatio(ratio);
  nouvelle.fill(VersQColor(fond_));
  if (!image_.isNull()) {
    QPainter p(&nouvelle);
    p.drawImage(QPoint(0, 0), image_);
  }
  image_ = std::move(nouvelle);
  // The canvas holds a pointer to image_, whose pixels have just been replaced.
  canevas_.ImageChangee();
}

void SurfaceQt::Marquer(const QRect& r) {
  const int colonnes = (width() + Tuile - 1) / Tuile, lignes = (height() + Tuile - 1) / Tuile;
  if (colonnes != colonnes_ || lignes != lignes_) {
    // Resized since the last marks: Qt repaints the whole widget for the resize itself.
    colonnes_ = colonnes;
    lignes_ = lignes;
    tuiles_.assign(size_t(colonnes) * size_t(lignes), false);
  }
  // The drawing's rectangle, in the widget's pixels.
  const QRect dedans =
      QRect(r.x() * zoom_, r.y() * zoom_, r.width() * zoom_, r.height() * zoom_) & rect();
  // Clipping to the widget keeps the tile indices below inside the grid: a width of 100 makes 4
  // columns, and its last pixel, 99, falls in column 3.
  if (dedans.isEmpty()) return;
  for (int j = dedans.top() / Tuile; j <= dedans.bottom() / Tuile; ++j)
    for (int i = dedans.left() / Tuile; i <= dedans.right() / Tuile; ++i)
      tuiles_[size_t(j) * size_t(colonnes_) + size_t(i)] = true;
  // One queued call serves all the marks made before it runs; Publier lowers the flag so that the
  // next mark queues another.
  if (!publication_) {
    publication_ = true;
    QMetaObject::invokeMethod(this, &SurfaceQt::Publier, Qt::QueuedConnection);
  }
}

void SurfaceQt::Publier() {
  publication_ = false;
  // Each row of tiles as runs of marked tiles: a few dozen rectangles at most.
  QRegion region;
  for (int j = 0; j < lignes_; ++j) {
    for (int i = 0; i < colonnes_;) {
      if (!tuiles_[size_t(j) * size_t(colonnes_) + size_t(i)]) {
        ++i;
        continue;
      }
      // Marked tiles 2, 3 and 4 of a row become one rectangle at x = 64, 96 wide.
      int fin = i;
      while (fin < colonnes_ && tuiles_[size_t(j) * size_t(colonnes_) + size_t(fin)]) ++fin;
      region += QRect(i * Tuile, j * Tuile, (fin - i) * Tuile, Tuile);
      i = fin;
    }
  }
  std::fill(tuiles_.begin(), tuiles_.end(), false);
  if (!region.isEmpty()) update(region);
}

void SurfaceQt::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // Device pixels of the picture per pixel of the widget.
  const qreal ratio = image_.devicePixelRatio() / zoom_;
  // At screen ratio 2 and zoom 3 the picture's ratio is 6, which leaves 2 picture pixels for each
  // widget pixel.
  for (const QRect& r : e->region()) {
    QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
    p.drawImage(QRectF(r), image_, source);
  }
}

void SurfaceQt::resizeEvent(QResizeEvent* e) {
  Agrandir();
  QWidget::resizeEvent(e);
}

void SurfaceQt::changeEvent(QEvent* e) {
  // Another screen may have another pixel ratio, with no resize to bring the picture up to it.
  if (e->type() == QEvent::ScreenChangeInternal) Agrandir();
  QWidget::changeEvent(e);
}

void SurfaceQt::mousePressEvent(QMouseEvent* e) {
  if (SurAppui) SurAppui(e->button(), Logique(e->position()));
}

void SurfaceQt::mouseReleaseEvent(QMouseEvent* e) {
  if (SurRelache) SurRelache(e->button(), Logique(e->position()));
}

void SurfaceQt::mouseDoubleClickEvent(QMouseEvent* e) {
  if (SurDoubleClic) SurDoubleClic(e->button(), Logique(e->position()));
}

void SurfaceQt::mouseMoveEvent(QMouseEvent* e) {
  if (SurDeplacement) SurDeplacement(e->buttons(), Logique(e->position()));
}

void SurfaceQt::wheelEvent(QWheelEvent* e) {
  const int d = e->angleDelta().y();
  if (!SurRoueZoom || !(e->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(e);
  // A purely sideways turn has d == 0: it zooms nothing but is still consumed.
  if (d != 0) SurRoueZoom(d > 0 ? 1 : -1);
  e->accept();
}

int SurfaceQt::ZoomQuiMontre(int64_t largeur, int64_t hauteur) const {
  // The answer is 1 even when the drawing does not fit. A drawing 400 wide in a widget 1000 wide
  // gets 2 if the height allows: 800 fits, 1200 does not.
  int zoom = 1;
  while (zoom < 4 && largeur * (zoom + 1) <= width() && hauteur * (zoom + 1) <= height()) ++zoom;
  return zoom;
}

void RaccourcisZoom(QAction* avant, QAction* arriere, QAction* reel) {
  avant->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  arriere->setShortcut(QKeySequence::ZoomOut);
  reel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  for (QAction* a : {avant, arriere, reel}) a->setShortcutContext(Qt::WindowShortcut);
}

bool ToucheDePopup(const QKeyEvent* e) {
  return e->key() == Qt::Key_Menu ||
         (e->key() == Qt::Key_F10 && (e->modifiers() & Qt::ShiftModifier));
}
