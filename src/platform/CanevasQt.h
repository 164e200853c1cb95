#pragma once
// The Qt drawing surface: a persistent picture that the Canevas paints into with QPainter
// (antialiasing off, so that drawing a shape again in the background colour leaves nothing), and
// the widget that shows it. The widget's paint event only copies the picture; every drawing call
// asks the widget to repaint just the rectangle it touched.
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/Canevas.h"

QColor VersQColor(TCouleur c);
TCouleur DepuisQColor(const QColor& c);
// The font of a TPolice: "MS Sans Serif" (the designed font) maps to the system's sans font; the
// size in points becomes pixels at 96 per inch, as the designed surface measured it.
QFont VersQFont(const TPolice& p);

// A Canevas over a QImage (which may carry a device pixel ratio: coordinates are logical
// pixels). `touche` is told each rectangle drawn on, in logical pixels.
class CanevasQt : public Canevas {
 public:
  explicit CanevasQt(QImage* image, std::function<void(const QRect&)> touche = {});
  void FixerImage(QImage* image) { image_ = image; }

  void LigneVers(int32_t x, int32_t y) override;
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void RectangleArrondi(int32_t l, int32_t t, int32_t r, int32_t b, int32_t le,
                        int32_t he) override;
  void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void Secteur(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1, int32_t x2,
               int32_t y2) override;
  void Polygone(const std::vector<TPoint>& points) override;
  void Polyligne(const std::vector<TPoint>& points) override;
  void EcrireTexte(int32_t x, int32_t y, const std::string& texte) override;
  int32_t LargeurTexte(const std::string& texte) override;
  int32_t HauteurTexte(const std::string& texte) override;
  void DessinerImage(int32_t x, int32_t y, const TImage& image, TCouleur transparente) override;
  void DeplacerVers(int32_t x, int32_t y) override;
  void Police(const TPolice& p) override;
  void CouleurPolice(TCouleur c) override;
  void GrasPolice(bool gras) override;

  // A drawing that is the same wherever it lies is drawn once on a scratch picture and kept as
  // its pixels, which are then written again for the same key and state: one run of pixels per
  // stretch of a colour instead of every shape the drawing is made of.
  void DessinGarde(const CleDessin& cle, TPoint origine, TCouleur couleur, bool libre,
                   RefFonction<bool(TPoint, TCouleur)> dessiner) override;
  // Whether drawings may be kept (the default); without, every drawing is drawn.
  void GarderDessins(bool oui) { garder_ = oui; }
  uint64_t DessinsRepeints() const { return repeints_; }  // kept drawings painted again so far
  struct Releve;                                          // a drawing being kept
  struct DessinPixels;                                    // a kept drawing

 private:
  // The drawing kept relative to its origin, or at the origin given when enPlace.
  DessinPixels Garder(TCouleur couleur, bool libre, RefFonction<bool(TPoint, TCouleur)> dessiner,
                      bool enPlace, TPoint origine);
  void Repeindre(DessinPixels& d, TPoint origine, TCouleur couleur);
  void Repli();
  void Toucher(const QRect& r);
  // The pixels of the segment from a to b, b itself excluded.
  void Segment(QPainter& p, TPoint a, TPoint b);
  QImage* image_;
  std::function<void(const QRect&)> touche_;
  bool garder_ = true;
  Releve* releve_ = nullptr;  // while a drawing is drawn to be kept
  uint64_t repeints_ = 0;
};

// The widget showing a persistent picture. The picture grows with the widget (never shrinks),
// keeping what was drawn, new parts in the background colour; it is kept at the screen's device
// pixel ratio so that drawings stay crisp on scaled screens.
//
// A tick of a running chart draws some ten thousand shapes, and asking Qt to repaint each one's
// rectangle costs far more than drawing it (the widget's dirty region grows by a rectangle at a
// time). The rectangles drawn on are gathered instead on a grid of tiles, and the tiles drawn on
// are asked for once, when the event loop next runs, before it paints.
class SurfaceQt : public QWidget {
  Q_OBJECT

 public:
  explicit SurfaceQt(QWidget* parent = nullptr);
  Canevas& Toile() { return canevas_; }
  CanevasQt& ToileQt() { return canevas_; }
  const QImage& Image() const { return image_; }
  // Fills the whole picture with the colour, which is also that of the parts the picture grows by.
  void Effacer(TCouleur fond);
  TCouleur Fond() const { return fond_; }

  // Mouse events for the window that owns the surface, in logical pixels of the surface. These
  // callbacks are an alternative to the signals below; both are given every event.
  std::function<void(Qt::MouseButton, QPoint)> SurAppui, SurRelache, SurDoubleClic;
  std::function<void(Qt::MouseButtons, QPoint)> SurDeplacement;

 signals:
  void appui(Qt::MouseButton bouton, QPoint p);
  void relache(Qt::MouseButton bouton, QPoint p);
  void doubleClic(Qt::MouseButton bouton, QPoint p);
  void deplacement(Qt::MouseButtons boutons, QPoint p);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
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
};
