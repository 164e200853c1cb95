#pragma once
// The widget showing a persistent picture, with the Qt surface (CanevasQt) that draws into it.
// The picture grows with the widget (never shrinks), keeping what was drawn, new parts in the
// background colour; it is kept at the screen's device pixel ratio so that drawings stay crisp on
// scaled screens. The widget's paint event only copies the picture.
//
// A tick of a running chart draws some ten thousand shapes, and asking Qt to repaint each one's
// rectangle costs far more than drawing it (the widget's dirty region grows by a rectangle at a
// time). The rectangles drawn on are gathered instead on a grid of tiles, and the tiles drawn on
// are asked for once, when the event loop next runs, before it paints.
//
// A zoom of 1 to 4 shows every logical pixel of the drawing as that many pixels a side: the
// picture is then kept at the screen's ratio times the zoom, so the drawing is made again at the
// zoom's resolution (crisp, through the surface's whole-ratio paths) rather than stretched, and
// the mouse reports positions in the drawing's logical pixels whatever the zoom.
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/CanevasQt.h"

class QAction;
class QKeyEvent;

// The keys that open a surface's popup from the keyboard: the Menu key, and Shift+F10.
bool ToucheDePopup(const QKeyEvent* e);

// The desktop's zoom keys on a window's zoom items: Ctrl++ (and Ctrl+=), Ctrl+- and Ctrl+0, acting
// while that window is active, so that each window's keys zoom it alone.
void RaccourcisZoom(QAction* avant, QAction* arriere, QAction* reel);

class SurfaceQt : public QWidget {
  Q_OBJECT

 public:
  explicit SurfaceQt(QWidget* parent = nullptr);
  Canevas& Toile() { return canevas_; }
  const QImage& Image() const { return image_; }
  // Fills the whole picture with the colour, which is also that of the parts the picture grows by.
  void Effacer(TCouleur fond);
  TCouleur Fond() const { return fond_; }

  // 1 to 4. A new zoom empties the picture (in the background colour): the owner draws again.
  void FixerZoom(int zoom);
  int Zoom() const { return zoom_; }
  // The part of the drawing the widget shows, in the drawing's logical pixels.
  int LargeurVue() const { return width() / zoom_; }
  int HauteurVue() const { return height() / zoom_; }
  // The largest zoom, 1 to 4, at which a drawing of that size (logical pixels) shows whole.
  int ZoomQuiMontre(int64_t largeur, int64_t hauteur) const;
  // Ctrl and the wheel: a notch up (+1) or down (-1), for the owner to zoom by; the wheel alone
  // goes on to the parent as usual.
  std::function<void(int)> SurRoueZoom;
  // A point of the widget (as Qt's events give it) in the drawing's logical pixels.
  QPoint Logique(const QPointF& p) const;

  // Mouse events for the window that owns the surface, in logical pixels of the surface.
  std::function<void(Qt::MouseButton, QPoint)> SurAppui, SurRelache, SurDoubleClic;
  std::function<void(Qt::MouseButtons, QPoint)> SurDeplacement;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Agrandir();
  void Marquer(const QRect& r);
  void Publier();
  static constexpr int Tuile = 32;  // logical pixels
  std::vector<bool> tuiles_;        // row by row, the width of the widget in tiles
  int colonnes_ = 0, lignes_ = 0;
  bool publication_ = false;
  QImage image_;
  CanevasQt canevas_;
  TCouleur fond_ = clBlanc;
  int zoom_ = 1;
};
