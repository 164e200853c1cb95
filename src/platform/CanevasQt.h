#pragma once
// The Qt drawing surface: a Canevas painting into a persistent picture (a QImage, which may carry
// a device pixel ratio: coordinates are logical pixels), with antialiasing off, so that drawing a
// shape again in the background colour leaves nothing.
//
// Each call takes the fastest way that paints the same pixels as QPainter would:
//  - on a picture of one 32-bit word per pixel at a whole device pixel ratio, lines, rectangles
//    and the background of texts are written straight into the pixels (Pixels.h), and ellipses,
//    polygons and texts from the shapes the surface keeps (FormesGardeesQt.h);
//  - whole drawings that are the same wherever they lie are kept as their pixels and painted
//    again (DessinsGardesQt.h);
//  - whatever no fast path takes goes through QPainter (PeintreQt.h).
#include <QImage>
#include <functional>
#include <memory>

#include "platform/Canevas.h"
#include "platform/CouleursQt.h"

class FormesGardees;
struct Gabarit;
class DessinsGardes;
struct TraceDessin;

// `touche` is told each rectangle drawn on, in logical pixels, clipped to about the picture.
class CanevasQt : public Canevas {
 public:
  // The picture's size, format and ratio are read now and when ImageChangee is called.
  explicit CanevasQt(QImage* image, std::function<void(const QRect&)> touche = {});
  // The picture was given another size, format, ratio or resolution (a widget that grows it).
  void ImageChangee();
  ~CanevasQt() override;
  CanevasQt(const CanevasQt&) = delete;
  CanevasQt& operator=(const CanevasQt&) = delete;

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
  void Oublier() override;

  void DessinDeplacable(const CleDessin& cle, TPoint origine, TCouleur couleur,
                        DessinDeCle dessiner) override;
  // Whether whole drawings may be kept (the default); without, every drawing is drawn.
  void GarderDessins(bool oui) { garder_ = oui; }
  uint64_t DessinsRepeints() const;  // kept drawings painted again so far
  // The logical pixels the lines have visited so far, inside the picture or not: a line is
  // clipped before it is walked, so a line far outside visits none.
  uint64_t PixelsParcourus() const { return parcourus_; }

 private:
  class Traceur;  // draws a drawing being kept on the kept drawings' scratch picture
  // The device pixels per logical pixel when the fast paths may write into the picture: a 32-bit
  // picture at a whole ratio; 0 otherwise.
  int32_t Echelle() const { return mesures_.Echelle; }
  FormesGardees& Formes() { return *formes_; }
  // The rectangle l..r-1, t..b-1 was drawn on (64-bit bounds, clipped here).
  void Toucher(int64_t l, int64_t t, int64_t r, int64_t b);
  // The same box joined to the pixels of a kept shape whose origin is (ox, oy).
  void ToucherAvec(const Gabarit& g, int64_t ox, int64_t oy, int64_t l, int64_t t, int64_t r,
                   int64_t b);
  void Repli();  // a shape went through QPainter
  // Whether the box l..r-1, t..b-1, widened by `marge` pixels, misses the picture: nothing it
  // holds can be seen.
  bool Hors(int64_t l, int64_t t, int64_t r, int64_t b, int64_t marge = 0) const;
  // What the calls read of the picture (of the scratch picture while a drawing is kept).
  struct Mesures {
    int32_t Echelle = 0;
    int64_t Largeur = 0, Hauteur = 0;  // in logical pixels, a last partial one counted
  };
  static Mesures Mesurer(const QImage* image);
  QImage* image_;
  Mesures mesures_;
  std::function<void(const QRect&)> touche_;
  std::unique_ptr<FormesGardees> formes_;
  std::unique_ptr<DessinsGardes> dessins_;
  bool garder_ = true;
  TraceDessin* trace_ = nullptr;  // while a drawing is drawn to be kept
  uint64_t parcourus_ = 0;
};
