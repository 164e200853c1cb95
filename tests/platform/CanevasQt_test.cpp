#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/SurfaceQt.h"

namespace {
constexpr TCouleur Fond = 0xF0FAFF;

class Toile : public ::testing::Test {
 protected:
  QImage image{80, 60, QImage::Format_RGB32};
  CanevasQt c{&image};
  void SetUp() override { image.fill(VersQColor(Fond)); }
  TCouleur Px(int x, int y) const { return DepuisQColor(QColor(image.pixel(x, y))); }
  // The box of every pixel that is not background: left, top, right, bottom, inclusive.
  QRect Trace() const {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Px(x, y) != Fond) r |= QRect(x, y, 1, 1);
    return r;
  }
};
}  // namespace

TEST_F(Toile, RectangleCouvreLaRMoins1AvecLeContourDedans) {
  c.Stylo(clRouge);
  c.Pinceau(clBleu);
  c.Rectangle(10, 10, 20, 15);
  EXPECT_EQ(Trace(), QRect(QPoint(10, 10), QPoint(19, 14)));
  EXPECT_EQ(Px(10, 10), clRouge);
  EXPECT_EQ(Px(19, 14), clRouge);
  EXPECT_EQ(Px(15, 12), clBleu);
}

TEST_F(Toile, EllipseEtRectangleArrondiDansLaMemeBoite) {
  c.Ellipse(10, 10, 30, 25);
  EXPECT_EQ(Trace(), QRect(QPoint(10, 10), QPoint(29, 24)));
  image.fill(VersQColor(Fond));
  c.RectangleArrondi(5, 5, 40, 30, 8, 8);
  EXPECT_EQ(Trace(), QRect(QPoint(5, 5), QPoint(39, 29)));
}

TEST_F(Toile, UneLigneNePeintPasSonPointDArrivee) {
  c.DeplacerVers(5, 5);
  c.LigneVers(15, 5);
  EXPECT_EQ(Trace(), QRect(QPoint(5, 5), QPoint(14, 5)));
  EXPECT_EQ(c.PositionStylo(), (TPoint{15, 5}));
  image.fill(VersQColor(Fond));
  c.Polyligne({{5, 5}, {5, 20}, {30, 20}});
  EXPECT_EQ(Trace(), QRect(QPoint(5, 5), QPoint(29, 20)));
}

TEST_F(Toile, LeTexteRemplitSonFondAvecLePinceau) {
  TCouleur vert = 0x00C000;
  c.Pinceau(vert);
  c.EcrireTexte(2, 30, "Verin1");
  int l = c.LargeurTexte("Verin1"), h = c.HauteurTexte("Verin1");
  ASSERT_GT(l, 0);
  EXPECT_EQ(Trace(), QRect(2, 30, l, h));
  EXPECT_EQ(Px(2, 30), vert);  // a corner of the cell, no glyph there
  bool encre = false;
  for (int y = 30; y < 30 + h; ++y)
    for (int x = 2; x < 2 + l; ++x) encre = encre || Px(x, y) == clNoir;
  EXPECT_TRUE(encre);
}

TEST_F(Toile, RedessinerEnCouleurDeFondNeLaisseQueLeFond) {
  auto dessiner = [&] {
    c.DeplacerVers(3, 3);
    c.LigneVers(70, 50);
    c.Rectangle(10, 10, 30, 20);
    c.Ellipse(40, 5, 70, 35);
    c.RectangleArrondi(5, 30, 35, 55, 6, 6);
    c.Secteur(40, 30, 75, 58, 75, 44, 57, 30);
    c.Polygone({{50, 50}, {60, 40}, {70, 55}});
    c.EcrireTexte(12, 40, "Moteur2");
  };
  c.Stylo(clRouge);
  c.Pinceau(clBleu);
  c.CouleurPolice(clNoir);
  dessiner();
  ASSERT_FALSE(Trace().isEmpty());
  c.Stylo(Fond);
  c.Pinceau(Fond);
  c.CouleurPolice(Fond);
  dessiner();
  EXPECT_TRUE(Trace().isEmpty()) << "left behind in " << Trace().x() << "," << Trace().y();
}

TEST_F(Toile, ImageAvecUneCouleurTransparente) {
  c.Pinceau(clBleu);
  c.DessinerImage(4, 6, TImage{2, 1, {clBlanc, clRouge}}, clBlanc);
  EXPECT_EQ(Px(4, 6), clBleu);
  EXPECT_EQ(Px(5, 6), clRouge);
  EXPECT_EQ(Trace(), QRect(4, 6, 2, 1));
}

TEST_F(Toile, SecteurDansLeSensInverseDesAiguilles) {
  // From the ray to the right to the ray upwards: the top-right quarter only.
  c.Secteur(10, 10, 51, 51, 60, 30, 30, 0);
  QRect t = Trace();
  EXPECT_GE(t.left(), 29);
  EXPECT_LE(t.bottom(), 31);
  EXPECT_EQ(t.right(), 50);
  EXPECT_EQ(t.top(), 10);
}

namespace {
// Drawings inside an 80 x 60 picture, across its edges and wholly outside.
std::vector<std::pair<const char*, std::function<void(Canevas&)>>> DessinsDEssai() {
  return {
      {"lines in every direction",
       [](Canevas& c) {
         for (int k = 0; k < 48; ++k) {
           const double a = k * 3.14159265358979 / 24;
           c.DeplacerVers(40, 30);
           c.LigneVers(40 + int(std::lround(37 * std::cos(a))),
                       30 + int(std::lround(27 * std::sin(a))));
         }
       }},
      {"lines across the edges",
       [](Canevas& c) {
         c.DeplacerVers(-10, -7);
         c.LigneVers(90, 70);
         c.DeplacerVers(85, 5);
         c.LigneVers(-5, 40);
         c.DeplacerVers(-20, 50);
         c.LigneVers(-3, 59);
         c.Polyligne({{79, 0}, {79, 59}, {0, 59}, {0, 0}, {120, -40}});
       }},
      {"rectangles",
       [](Canevas& c) {
         c.Rectangle(3, 4, 30, 20);
         c.Rectangle(35, 10, 36, 50);
         c.Rectangle(70, 50, 95, 75);
         c.Rectangle(-5, 40, 12, 58);
       }},
      {"ellipses and polygons",
       [](Canevas& c) {
         c.Ellipse(2, 2, 42, 30);
         c.Ellipse(60, 40, 90, 70);
         c.Polygone({{50, 5}, {75, 12}, {62, 28}, {48, 20}});
         c.Polygone({{70, 45}, {95, 50}, {75, 70}});
         c.Secteur(10, 30, 40, 58, 40, 44, 25, 30);
       }},
      {"shapes in one colour, as erasing draws them",
       [](Canevas& c) {
         c.Stylo(clBleu);
         c.Ellipse(5, 5, 45, 35);
         c.Polygone({{50, 5}, {75, 12}, {62, 28}, {48, 20}});
         c.Pinceau(clRouge);
         c.Stylo(clRouge);
         c.Ellipse(30, 20, 60, 50);
         c.Polygone({{40, 40}, {79, 45}, {60, 59}});
       }},
      {"texts",
       [](Canevas& c) {
         c.EcrireTexte(3, 3, "Verin12");
         c.EcrireTexte(50, 45, "Tapis3");
         c.EcrireTexte(-12, 20, "Moteur1");
       }},
  };
}

// The direct writes and QPainter on two pictures of 80 x 60 logical pixels at this device pixel
// ratio: the drawings' pixels that differ.
int DifferencesAuRatio(const std::function<void(Canevas&)>& dessiner, int ratio) {
  QImage directe(80 * ratio, 60 * ratio, QImage::Format_RGB32),
      peinte(80 * ratio, 60 * ratio, QImage::Format_RGB888);
  for (QImage* i : {&directe, &peinte}) {
    i->setDevicePixelRatio(ratio);
    i->fill(VersQColor(Fond));
  }
  CanevasQt a(&directe), b(&peinte);
  for (Canevas* c : {static_cast<Canevas*>(&a), static_cast<Canevas*>(&b)}) {
    c->Stylo(clRouge);
    c->Pinceau(clBleu);
    c->CouleurPolice(clNoir);
    dessiner(*c);
    dessiner(*c);  // the second time from the kept shapes
  }
  int differents = 0;
  for (int y = 0; y < directe.height(); ++y)
    for (int x = 0; x < directe.width(); ++x)
      differents += directe.pixel(x, y) != peinte.pixel(x, y);
  return differents;
}
}  // namespace

// On an RGB32 image lines, rectangles, kept shapes and texts are written straight into the
// pixels; any other image goes through QPainter. Both must paint the same pixels, whether the
// shape lies inside the image, across its edges or wholly outside.
TEST(ToileDirecte, PeintCeQuePeintQPainter) {
  for (const auto& [quoi, dessiner] : DessinsDEssai())
    EXPECT_EQ(DifferencesAuRatio(dessiner, 1), 0) << quoi;
}

// On a scaled screen the picture holds several device pixels per logical pixel: the direct
// writes and the kept shapes paint what QPainter scaled by the ratio paints.
TEST(ToileDirecte, PeintCeQuePeintQPainterAuRatio) {
  for (int ratio : {2, 3})
    for (const auto& [quoi, dessiner] : DessinsDEssai())
      EXPECT_EQ(DifferencesAuRatio(dessiner, ratio), 0) << quoi << " at ratio " << ratio;
}

// A shape of a damaged file may lie anywhere in 32 bits: it is clipped to the picture before it
// is walked, so it visits no more pixels than the picture holds, and its widths do not overflow.
TEST(ToileDirecte, UneFormeLointaineNeParcourtRien) {
  for (qreal ratio : {1.0, 2.0, 1.5}) {
    SCOPED_TRACE(ratio);
    QImage image(int(80 * ratio), int(60 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(VersQColor(Fond));
    CanevasQt c(&image);
    constexpr int32_t Loin = 2147483642, Min = INT32_MIN, Max = INT32_MAX;
    c.DeplacerVers(0, 0);
    c.LigneVers(-2000000000, 2000000000);
    c.Polyligne({{Min, Min}, {Max, Max}, {Max, Min}, {Min, Max}});
    c.Polygone({{Loin, 5}, {Max, 40}, {Loin, 40}});
    c.Polygone({{Min, Min}, {Max, Min}, {Max, Max}, {Min, Max}});
    c.Rectangle(Min, Min, Max, Max);
    c.Rectangle(Loin, 10, Max, 30);
    c.Ellipse(Loin, 10, Max, 30);
    c.RectangleArrondi(Loin, 10, Max, 30, 4, 4);
    c.Secteur(Loin, 10, Max, 30, 0, 0, 5, 5);
    c.Secteur(Min, Min, Max, Max, 0, 0, 5, 5);
    c.EcrireTexte(Loin, 20, "Interrupteur1");
    c.DessinerImage(Loin, 20, TImage{4, 4, std::vector<TCouleur>(16, clNoir)}, clBlanc);
    // The picture's whole outline twice over is more than any of these lines can cover in it.
    EXPECT_LE(c.PixelsParcourus(), 8u * (80 + 60));
  }
}

// A blank of the whole picture, as the circuit is blanked before it is drawn again, leaves the
// brush alone at every zoom: no outline along the top and left edges (one logical pixel of
// whatever pen the last drawing left was a line there, as thick as the zoom).
TEST(ToileDirecte, UnBlancNeLaissePasDeContour) {
  for (int ratio : {1, 2, 3, 4}) {
    SCOPED_TRACE(ratio);
    QImage image(80 * ratio, 60 * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    CanevasQt c(&image);
    c.Stylo(clRouge);
    c.Pinceau(clBlanc);
    c.Blanchir(0, 0, 100, 100);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(c.CouleurStylo(), clRouge) << "the pen comes back";
  }
}

// At every whole ratio an ellipse's and a rounded rectangle's outline is one logical pixel thick,
// as a rectangle's edge is: a circle does not thin to a hairline beside the lines on a scaled
// screen or at a zoom. Both the kept-shape path (small shapes) and QPainter's (large ones).
TEST(ToileDirecte, UnContourArrondiEstAussiEpaisQuUnTrait) {
  // The pen's pixels met going right from the middle of the left edge.
  const auto epaisseur = [](const QImage& image, int y) {
    int x = 0, n = 0;
    while (x < image.width() && image.pixel(x, y) != qRgb(255, 0, 0)) ++x;
    while (x < image.width() && image.pixel(x, y) == qRgb(255, 0, 0)) ++x, ++n;
    return n;
  };
  for (int ratio : {1, 2, 3, 4}) {
    for (int taille : {40, 300}) {
      SCOPED_TRACE(std::to_string(ratio) + " " + std::to_string(taille));
      QImage image((taille + 20) * ratio, (taille + 20) * ratio, QImage::Format_RGB32);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::white);
      CanevasQt c(&image);
      c.Stylo(clRouge);
      c.Pinceau(clBlanc);
      c.Ellipse(10, 10, 10 + taille, 10 + taille);
      EXPECT_EQ(epaisseur(image, (10 + taille / 2) * ratio), ratio) << "ellipse";
      image.fill(Qt::white);
      c.RectangleArrondi(10, 10, 10 + taille, 10 + taille, 8, 8);
      EXPECT_EQ(epaisseur(image, (10 + taille / 2) * ratio), ratio) << "rounded rectangle";
    }
  }
}

TEST(SurfaceQt, GranditAvecLeWidgetEtGardeSonContenu) {
  SurfaceQt s;
  s.resize(40, 30);
  s.Effacer(Fond);
  s.Toile().Pinceau(clBleu);
  s.Toile().Stylo(clBleu);
  s.Toile().Rectangle(2, 2, 6, 6);
  s.resize(100, 90);
  const QImage& i = s.Image();
  EXPECT_GE(i.width(), 100);
  EXPECT_GE(i.height(), 90);
  EXPECT_EQ(DepuisQColor(QColor(i.pixel(3, 3))), clBleu);
  EXPECT_EQ(DepuisQColor(QColor(i.pixel(90, 80))), Fond);
}

// Every shape drawn on a shown surface reaches the screen at the next pass of the event loop,
// in one repaint that covers them all and little else.
TEST(SurfaceQt, RepeintCeQuiADessineEnUneFois) {
  SurfaceQt s;
  s.resize(400, 300);
  s.Effacer(Fond);
  s.show();
  QCoreApplication::processEvents();
  struct Peintures : QObject {
    std::vector<QRegion> Regions;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) Regions.push_back(static_cast<QPaintEvent*>(e)->region());
      return false;
    }
  } peintures;
  s.installEventFilter(&peintures);
  Canevas& c = s.Toile();
  c.Pinceau(clBleu);
  for (int k = 0; k < 200; ++k) c.Rectangle(10 + k % 20, 10, 30 + k % 20, 40);
  c.DeplacerVers(300, 250);
  c.LigneVers(390, 290);
  c.EcrireTexte(200, 100, "Lampe4");
  EXPECT_TRUE(peintures.Regions.empty()) << "nothing is painted before the event loop runs";
  // The repaint asked for on this pass is painted on the next.
  for (int passe = 0; passe < 3; ++passe) QCoreApplication::processEvents();
  ASSERT_EQ(peintures.Regions.size(), 1u);
  const QRegion& r = peintures.Regions[0];
  for (const QRect& dessine : {QRect(10, 10, 40, 30), QRect(300, 250, 90, 40),
                               QRect(200, 100, c.LargeurTexte("Lampe4"), c.HauteurTexte("L"))})
    EXPECT_TRUE(r.contains(dessine)) << dessine.x() << "," << dessine.y();
  EXPECT_FALSE(r.contains(QRect(100, 200, 1, 1))) << "far from every shape";
  EXPECT_EQ(DepuisQColor(QColor(s.grab().toImage().pixel(40, 25))), clBleu);
}

TEST(SurfaceQt, DonneLesClicsASaFenetre) {
  SurfaceQt s;
  s.resize(50, 50);
  std::vector<std::string> vus;
  s.SurAppui = [&](Qt::MouseButton b, QPoint p) {
    vus.push_back("appui " + std::to_string(int(b)) + " " + std::to_string(p.x()) + " " +
                  std::to_string(p.y()));
  };
  s.SurRelache = [&](Qt::MouseButton, QPoint p) {
    vus.push_back("relache " + std::to_string(p.x()));
  };
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(12, 7), QPointF(12, 7), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(13, 7), QPointF(13, 7), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&s, &appui);
  QCoreApplication::sendEvent(&s, &relache);
  EXPECT_EQ(vus, (std::vector<std::string>{"appui 1 12 7", "relache 13"}));
}
