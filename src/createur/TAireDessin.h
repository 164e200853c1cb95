#pragma once
// The creator's drawing area: the definition being edited, magnified pixel for pixel.
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <functional>

#include "circuit/Composant.h"
#include "platform/Canevas.h"
#include "render/ElementsPerso.h"

// The magnified drawing: the element drawn by DessinerElement at 1x on the program's Qt canvas,
// then shown enlarged with a pixel grid, the anchor and the handles of the selected shape.
// Draws definition d as a placed element of the given state and colour, on the background
// colour fond, as the simulator draws a loaded one (DessinerElement).
// The definition placed as element 1 at (x, y) in a state and colour: how the creator's pictures
// place it.
TComposant ElementPlace(int32_t x, int32_t y, uint8_t etat, TCouleur couleur);
void DessinerDefinition(const TElementPerso& d, const TComposant& r, TCouleur fond, Canevas& s);

class TAireDessin : public QWidget {
 public:
  static constexpr int Marge = 16;     // logical pixels shown left of and above the anchor
  static constexpr int Etendue = 288;  // logical pixels shown, margin included

  explicit TAireDessin(QWidget* parent = nullptr);
  // What to show: the definition, which drawing, the selected shape (0: none), colours.
  void Montrer(const TElementPerso& d, int dessin, int selection, TCouleur couleur, TCouleur fond);
  void FixerLoupe(int loupe);
  int Loupe() const { return loupe_; }
  // The drawing at 1x: Etendue x Etendue pixels, the anchor at (Marge, Marge).
  QImage ImageUnPourUn() const;
  // The point of the element (relative to its anchor) under a point of the widget.
  QPointF VersElement(QPoint p) const;
  QPoint VersEcran(int x, int y) const;

  std::function<void(QPoint, Qt::KeyboardModifiers)> SurAppui;
  std::function<void(QPoint)> SurDeplacement, SurRelache;
  std::function<void(int touche, Qt::KeyboardModifiers)> SurTouche;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TElementPerso definition_;
  int dessin_ = 1, selection_ = 0, loupe_ = 3;
  TCouleur couleur_ = clBleu, fond_ = 0xF0FAFF;
};
