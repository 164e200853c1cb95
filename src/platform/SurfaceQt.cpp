#include "platform/SurfaceQt.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

SurfaceQt::SurfaceQt(QWidget* parent)
    : QWidget(parent), canevas_(&image_, [this](const QRect& r) { Marquer(r); }) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  Agrandir();
}

void SurfaceQt::Effacer(TCouleur fond) {
  fond_ = fond;
  if (!image_.isNull()) image_.fill(VersQColor(fond));
  update();
}

void SurfaceQt::Agrandir() {
  qreal ratio = devicePixelRatioF();
  int l = std::max(1, int(std::ceil(width() * ratio)));
  int h = std::max(1, int(std::ceil(height() * ratio)));
  if (!image_.isNull() && image_.devicePixelRatio() == ratio && image_.width() >= l &&
      image_.height() >= h)
    return;
  if (!image_.isNull()) {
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
  const QRect dedans = r & rect();
  if (dedans.isEmpty()) return;
  for (int j = dedans.top() / Tuile; j <= dedans.bottom() / Tuile; ++j)
    for (int i = dedans.left() / Tuile; i <= dedans.right() / Tuile; ++i)
      tuiles_[size_t(j) * size_t(colonnes_) + size_t(i)] = true;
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
  const qreal ratio = image_.devicePixelRatio();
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
  if (e->type() == QEvent::ScreenChangeInternal) Agrandir();
  QWidget::changeEvent(e);
}

void SurfaceQt::mousePressEvent(QMouseEvent* e) {
  if (SurAppui) SurAppui(e->button(), e->position().toPoint());
}

void SurfaceQt::mouseReleaseEvent(QMouseEvent* e) {
  if (SurRelache) SurRelache(e->button(), e->position().toPoint());
}

void SurfaceQt::mouseDoubleClickEvent(QMouseEvent* e) {
  if (SurDoubleClic) SurDoubleClic(e->button(), e->position().toPoint());
}

void SurfaceQt::mouseMoveEvent(QMouseEvent* e) {
  if (SurDeplacement) SurDeplacement(e->buttons(), e->position().toPoint());
}
