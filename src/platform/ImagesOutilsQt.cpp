// The tool bar and menu pictures, drawn by code so that they stay sharp at every size.
//
// Each picture is designed on a 32 x 32 grid and rendered at several pixel sizes. Every shape is
// filled with a light or saturated colour and outlined in near-black: on a light desktop theme the
// outline carries the shape, on a dark one the fill does. Lines (links, the tick, the cross) get
// the same treatment, a dark halo under a coloured stroke.
#include "platform/ImagesOutilsQt.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>

namespace {

const QColor Contour(28, 28, 30);
const QColor Blanc(252, 252, 252);

// Pixel sizes put in every icon: 16, 24 and 32 for the tool bars and menus, the larger ones for
// scaled screens (Qt picks the size times the device pixel ratio).
const int Tailles[] = {16, 20, 24, 32, 40, 48, 64};

QPen PlumeContour(qreal trait) {
  return QPen(Contour, trait, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A closed shape: coloured inside, dark outline.
void Forme(QPainter& p, const QPainterPath& chemin, const QColor& fond, qreal trait) {
  p.setPen(PlumeContour(trait));
  p.setBrush(fond);
  p.drawPath(chemin);
}

void Rect(QPainter& p, const QRectF& r, const QColor& fond, qreal trait) {
  QPainterPath c;
  c.addRect(r);
  Forme(p, c, fond, trait);
}

void Polygone(QPainter& p, const QPolygonF& points, const QColor& fond, qreal trait) {
  QPainterPath c;
  c.addPolygon(points);
  c.closeSubpath();
  Forme(p, c, fond, trait);
}

// An open line of a given width: a dark halo, then the colour on top.
void Trait(QPainter& p, const QPainterPath& chemin, const QColor& couleur, qreal largeur,
           qreal trait) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Contour, largeur + 2 * trait, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(chemin);
  p.setPen(QPen(couleur, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(chemin);
}

QPainterPath Segment(QPointF a, QPointF b) {
  QPainterPath c(a);
  c.lineTo(b);
  return c;
}

void Nouveau(QPainter& p, qreal t) {
  Polygone(p, QPolygonF({{6, 3}, {18, 3}, {24, 9}, {24, 29}, {6, 29}}), Blanc, t);
  Polygone(p, QPolygonF({{18, 3}, {18, 9}, {24, 9}}), QColor(200, 204, 210), t);
  QPainterPath rond;
  rond.addEllipse(QPointF(23, 23), 7, 7);
  Forme(p, rond, QColor(52, 178, 82), t);
  p.setPen(QPen(Blanc, 2.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(23, 19), QPointF(23, 27));
  p.drawLine(QPointF(19, 23), QPointF(27, 23));
}

void Ouvrir(QPainter& p, qreal t) {
  Polygone(p, QPolygonF({{3, 7}, {12, 7}, {14.5, 10}, {27, 10}, {27, 27}, {3, 27}}),
           QColor(214, 150, 38), t);
  Polygone(p, QPolygonF({{3, 27}, {8, 15}, {30, 15}, {25, 27}}), QColor(255, 211, 92), t);
}

void Enregistrer(QPainter& p, qreal t) {
  Polygone(p, QPolygonF({{4, 4}, {24, 4}, {28, 8}, {28, 28}, {4, 28}}), QColor(47, 111, 214), t);
  Rect(p, QRectF(10, 4, 12, 8), QColor(214, 218, 226), t);
  Rect(p, QRectF(17, 6, 2.5, 4), Contour, t * 0.5);
  Rect(p, QRectF(8, 16, 16, 12), Blanc, t);
}

void Quitter(QPainter& p, qreal t) {
  Rect(p, QRectF(4, 3, 14, 26), QColor(196, 126, 62), t);
  QPainterPath poignee;
  poignee.addEllipse(QPointF(8, 17), 1.5, 1.5);
  Forme(p, poignee, Contour, t * 0.5);
  Polygone(p, QPolygonF({{12, 13}, {20, 13}, {20, 7.5}, {30, 16}, {20, 24.5}, {20, 19}, {12, 19}}),
           QColor(60, 196, 90), t);
}

void Etape(QPainter& p, const QRectF& r, const QColor& fond, qreal t) {
  Rect(p, r, fond, t);
}

void Grafcet(QPainter& p, qreal t) {
  Trait(p, Segment({16, 10}, {16, 22}), Blanc, 2, t);
  Trait(p, Segment({10, 16}, {22, 16}), QColor(232, 64, 47), 3, t);
  Etape(p, QRectF(9, 2, 14, 9), QColor(255, 236, 150), t);
  Etape(p, QRectF(11, 4, 10, 5), QColor(255, 236, 150), t * 0.7);
  Etape(p, QRectF(9, 21, 14, 9), QColor(255, 236, 150), t);
}

void Executer(QPainter& p, qreal t) {
  Polygone(p, QPolygonF({{8, 4}, {27, 16}, {8, 28}}), QColor(46, 184, 75), t);
}

void Supprimer(QPainter& p, qreal t) {
  QPainterPath croix = Segment({8, 8}, {24, 24});
  croix.moveTo(24, 8);
  croix.lineTo(8, 24);
  Trait(p, croix, QColor(239, 68, 50), 5, t);
}

void Modifier(QPainter& p, qreal t) {
  // Drawn lying to the right, then turned so that the point goes to the bottom left.
  p.save();
  p.translate(16, 16);
  p.rotate(135);
  p.translate(-16, -16);
  Rect(p, QRectF(2, 11.5, 5, 9), QColor(240, 138, 160), t);
  Rect(p, QRectF(7, 11.5, 3, 9), QColor(190, 196, 204), t);
  Rect(p, QRectF(10, 11.5, 13, 9), QColor(255, 201, 60), t);
  Polygone(p, QPolygonF({{23, 11.5}, {30.5, 16}, {23, 20.5}}), QColor(241, 210, 160), t);
  Polygone(p, QPolygonF({{27.5, 14.2}, {30.5, 16}, {27.5, 17.8}}), Contour, t * 0.5);
  p.restore();
}

void Arreter(QPainter& p, qreal t) {
  QPolygonF octogone;
  for (const auto& [x, y] : {std::pair{11.0, 3.0},
                             {21.0, 3.0},
                             {29.0, 11.0},
                             {29.0, 21.0},
                             {21.0, 29.0},
                             {11.0, 29.0},
                             {3.0, 21.0},
                             {3.0, 11.0}})
    octogone << QPointF(x, y);
  Polygone(p, octogone, QColor(240, 70, 58), t);
  Rect(p, QRectF(8, 13.5, 16, 5), Blanc, t * 0.5);
}

void EtapeSeule(QPainter& p, qreal t) {
  Trait(p, Segment({16, 2}, {16, 30}), Blanc, 2, t);
  Etape(p, QRectF(7, 8, 18, 16), QColor(170, 206, 255), t);
}

void Marque(QPainter& p, qreal t) {
  QPainterPath coche({6, 17});
  coche.lineTo(13, 24);
  coche.lineTo(26, 8);
  Trait(p, coche, QColor(47, 191, 79), 5, t);
}

void Defiler(QPainter& p, qreal t) {
  // A cross with an arrow head at each end; (u, v) offsets about the centre, clockwise from the
  // inner corner left of the upward arm.
  const qreal bras = 2.5, tete = 6.5, pointe = 14, base = 7.5;
  const QPointF quart[] = {{-bras, -bras}, {-bras, -base}, {-tete, -base},
                           {0, -pointe},   {tete, -base},  {bras, -base}};
  QPolygonF forme;
  for (int k = 0; k < 4; ++k) {
    for (QPointF q : quart) {
      // A quarter turn clockwise per arm: (u, v) -> (-v, u).
      for (int i = 0; i < k; ++i) q = QPointF(-q.y(), q.x());
      forme << QPointF(16, 16) + q;
    }
  }
  Polygone(p, forme, QColor(74, 144, 226), t);
}

void Dessiner(QPainter& p, int index, qreal t) {
  switch (index) {
    case 0:
      Nouveau(p, t);
      break;
    case 1:
      Ouvrir(p, t);
      break;
    case 2:
      Enregistrer(p, t);
      break;
    case 3:
      Quitter(p, t);
      break;
    case 4:
      Grafcet(p, t);
      break;
    case 5:
      Executer(p, t);
      break;
    case 6:
      Supprimer(p, t);
      break;
    case 7:
      Modifier(p, t);
      break;
    case 8:
      Arreter(p, t);
      break;
    case 9:
      EtapeSeule(p, t);
      break;
    case 10:
      Marque(p, t);
      break;
    case 11:
      Defiler(p, t);
      break;
  }
}

QPixmap Rendu(int index, int taille) {
  QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal echelle = taille / 32.0;
  p.scale(echelle, echelle);
  // The outline never gets thinner than one device pixel.
  Dessiner(p, index, std::max(1.5, 1.0 / echelle));
  p.end();
  return QPixmap::fromImage(image);
}

}  // namespace

QIcon ImageOutil(int index) {
  if (index < 0 || index > 11) return QIcon();
  QIcon icone;
  for (int taille : Tailles) icone.addPixmap(Rendu(index, taille));
  return icone;
}
