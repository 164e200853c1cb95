// The guide's pictures. The components and charts are drawn the way the program draws them (the
// same shapes, sizes and cell layout), the dialogs as simplified sketches. Every picture is drawn
// in layout units and saved at twice that resolution; the builder shows it at half its pixels.
// Texts inside the pictures are only the program's own (captions, chart texts) or numbers that
// the guide refers to, so one picture serves both languages.
#include "Figures.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <functional>
#include <vector>

#include "platform/ImagesOutilsQt.h"

namespace {

const QColor Fond(255, 250, 240);  // the circuit's background at start, 0xF0FAFF
const QColor Noir(0, 0, 0);
const QColor Rouge(255, 0, 0);
const QColor Bleu(0, 0, 255);
const QColor Gris(212, 208, 200);
const QColor Titre(10, 36, 106);

QFont Police(int pixels, bool gras = false) {
  QFont f("DejaVu Sans");
  f.setPixelSize(pixels);
  f.setBold(gras);
  return f;
}

// The point p turned by `angle` degrees about c, clockwise on the screen (y grows downwards).
QPointF Tourner(QPointF p, QPointF c, double angle) {
  const double a = qDegreesToRadians(angle);
  const double dx = p.x() - c.x(), dy = p.y() - c.y();
  return {dx * std::cos(a) - dy * std::sin(a) + c.x(), dx * std::sin(a) + dy * std::cos(a) + c.y()};
}

void Plume(QPainter& p, const QColor& c) {
  p.setPen(QPen(c, 1));
}

// ---- components ----

// A cylinder of size s at stroke `course`, pointing in direction d (1 right .. 4 up); returns the
// rod end. The brush fills the barrel (the background in the circuit).
QPointF Verin(QPainter& p, int x, int y, int S, int course, int d, bool doubleEffet,
              const QColor& c) {
  const int a = S / 3, b = S / 12, g = S / 9, k = S / 7, m = S / 5;
  p.save();
  p.translate(x + 10, y + 10);
  p.rotate((d - 1) * 90);
  p.translate(-(x + 10), -(y + 10));
  Plume(p, c);
  p.setBrush(Fond);
  p.drawPolygon(
      QPolygonF({QPointF(x, y), QPointF(x + S, y), QPointF(x + S, y + a), QPointF(x, y + a)}));
  const int r = x + course;
  p.drawPolygon(QPolygonF({QPointF(r, y), QPointF(r + b, y), QPointF(r + b, y + g),
                           QPointF(r + b + S, y + g), QPointF(r + b + S, y + b),
                           QPointF(r + b + S + 3, y + b), QPointF(r + b + S + 3, y + k + g),
                           QPointF(r + b + S, y + k + g), QPointF(r + b + S, y + m),
                           QPointF(r + b, y + m), QPointF(r + b, y + a), QPointF(r, y + a)}));
  if (!doubleEffet) {
    Plume(p, Noir);
    const int pas = (S - course) / 5;
    QPointF t(x + S + b - 5, y), u(x + S + b - 5, y + a);
    QPainterPath ressort(t);
    for (int i = 0; i < 6; ++i) {
      ressort.lineTo(u);
      u.rx() -= pas;
      ressort.lineTo(t);
      t.rx() -= pas;
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(ressort);
  }
  p.restore();
  return Tourner(QPointF(x + S + b + course + 3, y + a), QPointF(x + 10, y + 10), (d - 1) * 90);
}

void Moteur(QPainter& p, int x, int y, int angle, const QColor& c) {
  const int D = 40, h = D / 2;
  const QPointF z(x + h, y + h);
  Plume(p, c);
  p.setBrush(c);
  p.drawRect(x + h - 8, y - 5, 16, 5);
  p.drawRect(x + h - 8, y + D, 16, 5);
  p.setBrush(Fond);
  p.drawEllipse(x, y, D, D);
  p.drawEllipse(x + h - 10, y + h - 10, 20, 20);
  p.drawLine(z, QPointF(x + 2 * h + 5, y + h));
  for (int i = 0; i < 10; ++i) {
    const double a = angle + 40.0 * i;
    const QPointF p1 = Tourner({x + h + 12.0, y + h + 0.0}, z, a);
    const QPointF q1 = Tourner({x + D - 4.0, y + h + 0.0}, z, a);
    const QPointF p2 = Tourner(p1, z, 20), q2 = Tourner(q1, z, 20);
    p.drawPolyline(QPolygonF({p1, q1, q2, p2, p1}));
  }
}

void Bouton(QPainter& p, int x, int y, bool appuye, const QColor& c) {
  Plume(p, c);
  p.setBrush(Fond);
  p.drawRect(x + 5, y + 15, 20, 25);
  p.drawPie(QRect(x, appuye ? y + 10 : y, 30, 30), 0, 180 * 16);
}

void Piece(QPainter& p, int x, int y, const QColor& c) {
  Plume(p, c);
  p.setBrush(c);
  p.drawRect(x, y, 20, 20);
  p.setBrush(Fond);
}

void Lampe(QPainter& p, int x, int y, bool allumee, const QColor& c) {
  Plume(p, c);
  p.setBrush(Fond);
  p.drawRect(x + 7, y, 6, 3);
  p.drawRect(x + 5, y + 3, 10, 7);
  p.setBrush(allumee ? c : Fond);
  p.drawEllipse(x, y + 10, 20, 20);
  p.setBrush(Fond);
}

void Temporisateur(QPainter& p, int x, int y, int temps, const QColor& c) {
  const int D = 50, h = D / 2;
  const QPointF z(x + h, y + h);
  Plume(p, c);
  p.setBrush(Fond);
  p.drawEllipse(x, y, D, D);
  for (int i = 0; i < 30; ++i)
    p.drawLine(Tourner({x + 9.0 * (D / 10), y + h + 0.0}, z, 12.0 * i),
               Tourner({x + D + 0.0, y + h + 0.0}, z, 12.0 * i));
  for (int i = 0; i < 12; ++i)
    p.drawLine(Tourner({x + 6.0 * (D / 7), y + h + 0.0}, z, 30.0 * i),
               Tourner({x + D + 0.0, y + h + 0.0}, z, 30.0 * i));
  p.setFont(Police(9));
  p.setPen(Noir);
  p.drawText(QPointF(x + D / 7, y + D / 3 + 10), QString("%1m.s").arg(5 * temps));
}

void Presse(QPainter& p, int x, int y, int course, const QColor& c) {
  const int S = 70;
  Plume(p, Noir);
  p.setBrush(Fond);
  p.drawRect(x - 20, y, 17, 2 * S);
  p.drawRect(x - 20, y + 2 * S, S / 5 + 40, 30);
  const QPointF r = Verin(p, x, y, S, course, 2, false, c);
  const double e = r.x() + 10, f = r.y();
  Plume(p, c);
  p.drawPolyline(
      QPolygonF({QPointF(e, f), QPointF(e + 7, f), QPointF(e + 3, f + 14), QPointF(e - 5, f)}));
}

void Interrupteur(QPainter& p, int x, int y, bool ferme, const QColor& c) {
  const int u = 5, v = 2;
  Plume(p, c);
  p.setBrush(Fond);
  p.drawRect(x, y + 2 * u, 7 * u, 7 * u);
  p.drawLine(x, y + u, x + u, y + u);
  p.drawLine(x + 6 * u, y + u, x + 7 * u, y + u);
  p.drawLine(QPoint(x + u, y + v), ferme ? QPoint(x + 6 * u, y + v) : QPoint(x + 5 * u, y));
  p.drawEllipse(x + u, y + v, u, 2 * v);
  p.drawEllipse(x + 5 * u, y + v, u, 2 * v);
  const int w = ferme ? 4 * u : 7 * u;
  p.drawPolygon(QPolygonF(
      {QPointF(x + u, y + w), QPointF(x + 2 * u, y + 8 * u), QPointF(x + 5 * u, y + 8 * u),
       QPointF(x + 5 * u, y + 3 * u), QPointF(x + 2 * u, y + 3 * u), QPointF(x + u, y + w),
       QPointF(x + 2 * u, y + 8 * u), QPointF(x + 5 * u, y + 8 * u), QPointF(x + 4 * u, y + w),
       QPointF(x + 5 * u, y + 3 * u), QPointF(x + 4 * u, y + w)}));
}

void Capteur(QPainter& p, int x, int y, const QColor& c) {
  const int k = 4;
  Plume(p, c);
  p.setBrush(Fond);
  p.drawPolygon(QPolygonF({QPointF(x + 9 * k, y + k), QPointF(x + 10 * k, y + 3 * k / 2),
                           QPointF(x + 2 * k, y + 4 * k + k / 2), QPointF(x + k, y + 4 * k)}));
  p.drawRect(x, y + 4 * k, 8 * k, 6 * k);
  p.drawEllipse(x + 7 * k, y, 3 * k, 3 * k);
  p.drawEllipse(x + 2 * k, y + 3 * k, 2 * k, 2 * k);
  p.drawLine(x + k, y + 6 * k, x + 2 * k, y + 6 * k);
  p.drawPolyline(QPolygonF({QPointF(x + 7 * k, y + 6 * k), QPointF(x + 5 * k, y + 6 * k),
                            QPointF(x + 4 * k, y + 8 * k), QPointF(x + 3 * k, y + 7 * k),
                            QPointF(x + 5 * k, y + 6 * k), QPointF(x + 2 * k, y + 8 * k)}));
}

void Rouleau(QPainter& p, int x, int y, int D, int angle) {
  const int e = D / 10;
  const QPointF z(x + 5 * e, y + 5 * e);
  for (int i = 0; i < 18; ++i) {
    const double a = angle + 20.0 * i;
    const QPointF t = Tourner({x + 9.0 * e + e / 2, y + 5.0 * e}, z, a);
    const QPointF u = Tourner({x + D + 0.0, y + 5.0 * e}, z, a);
    p.drawPolygon(
        QPolygonF({Tourner(t, z, 10), Tourner(t, z, -10), Tourner(u, z, -3), Tourner(u, z, 3)}));
  }
  p.drawEllipse(x + e, y + e, 8 * e, 8 * e);
  p.drawEllipse(x + 2 * e, y + 2 * e, 6 * e, 6 * e);
  p.drawEllipse(x + 4 * e, y + 4 * e, 2 * e, 2 * e);
}

void Tapis(QPainter& p, int x, int y, int L, int angle, const QColor& c) {
  const int e = L / 8, h = e / 2, q = e / 4, H = e + q;
  Plume(p, c);
  p.setBrush(Fond);
  p.drawLine(x + h, y, x + L - h, y);
  p.drawLine(x + h, y + H, x + L - h, y + H);
  p.drawLine(x + h + 2, y + 2, x + L - h - 2, y + 2);
  p.drawLine(x + h + 2, y + H - 2, x + L - h - 2, y + H - 2);
  Rouleau(p, x, y, H, angle);
  Rouleau(p, x + L - e, y, H, angle);
}

// A number in a circle, as the guide's text refers to it.
void Repere(QPainter& p, QPointF centre, int n) {
  p.save();
  p.setPen(QPen(QColor(200, 60, 0), 1.2));
  p.setBrush(QColor(255, 236, 200));
  p.drawEllipse(centre, 7.5, 7.5);
  p.setFont(Police(10, true));
  p.setPen(QColor(160, 40, 0));
  p.drawText(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), Qt::AlignCenter, QString::number(n));
  p.restore();
}

void Texte(QPainter& p, QPointF coin, const QString& t, const QColor& c = Noir, int pixels = 11,
           bool gras = false) {
  p.setFont(Police(pixels, gras));
  p.setPen(c);
  p.drawText(QRectF(coin, QSizeF(400, 20)), Qt::AlignLeft | Qt::AlignTop, t);
}

void Composants(QPainter& p) {
  p.fillRect(QRect(0, 0, 620, 430), Fond);
  Verin(p, 20, 40, 70, 20, 1, false, QColor(220, 0, 0));
  Moteur(p, 170, 30, 10, QColor(0, 0, 200));
  Bouton(p, 280, 30, false, QColor(0, 140, 0));
  Piece(p, 390, 40, QColor(150, 90, 20));
  Lampe(p, 500, 30, true, QColor(230, 160, 0));
  Temporisateur(p, 30, 160, 10, QColor(120, 0, 160));
  Presse(p, 190, 130, 10, QColor(220, 0, 0));
  Interrupteur(p, 300, 160, true, QColor(0, 120, 160));
  Capteur(p, 420, 160, QColor(0, 100, 0));
  Tapis(p, 40, 350, 350, 0, QColor(60, 60, 60));
  Piece(p, 150, 330, QColor(150, 90, 20));
  const QPointF reperes[] = {{55, 105}, {190, 105}, {295, 105}, {400, 105}, {510, 105},
                             {55, 230}, {170, 320}, {318, 230}, {440, 230}, {420, 375}};
  for (int i = 0; i < 10; ++i) Repere(p, reperes[i], i + 1);
}

void Directions(QPainter& p) {
  p.fillRect(QRect(0, 0, 500, 210), Fond);
  const QColor c(220, 0, 0);
  Verin(p, 20, 60, 70, 20, 1, false, c);
  Verin(p, 180, 20, 70, 20, 2, false, c);
  Verin(p, 330, 60, 70, 20, 3, true, c);
  Verin(p, 420, 140, 70, 20, 4, true, c);
  const std::pair<int, const char*> textes[] = {{60, ">"}, {185, "V"}, {300, "<"}, {425, "A"}};
  for (const auto& [x, t] : textes) Texte(p, QPointF(x, 180), t, Noir, 16, true);
}

// A sunken edit or list field with its text.
void Champ(QPainter& p, QRectF r, const QString& t, bool liste) {
  p.setPen(QColor(128, 128, 128));
  p.setBrush(Qt::white);
  p.drawRect(r);
  Texte(p, r.topLeft() + QPointF(4, 3), t);
  if (liste) {
    const QRectF bouton(r.right() - 16, r.top() + 1, 15, r.height() - 2);
    p.fillRect(bouton, Gris);
    p.setBrush(Noir);
    p.setPen(Qt::NoPen);
    const QPointF m = bouton.center();
    p.drawPolygon(QPolygonF({m + QPointF(-4, -2), m + QPointF(4, -2), m + QPointF(0, 2)}));
  }
}

void BoutonFenetre(QPainter& p, QRectF r, const QString& t) {
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Gris);
  p.drawRect(r);
  p.setPen(Qt::white);
  p.drawLine(r.topLeft() + QPointF(1, 1), r.topRight() + QPointF(-1, 1));
  p.drawLine(r.topLeft() + QPointF(1, 1), r.bottomLeft() + QPointF(1, -1));
  p.setFont(Police(11));
  p.setPen(Noir);
  p.drawText(r, Qt::AlignCenter, t);
}

void CaseACocher(QPainter& p, QPointF coin, const QString& t, bool cochee) {
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(coin, QSizeF(12, 12)));
  if (cochee) {
    p.setPen(QPen(Noir, 1.6));
    p.drawPolyline(
        QPolygonF({coin + QPointF(2.5, 6), coin + QPointF(5, 9), coin + QPointF(10, 3)}));
  }
  Texte(p, coin + QPointF(17, -1), t);
}

// A window frame with its title bar; returns the client area.
QRectF Fenetre(QPainter& p, QRectF cadre, const QString& titre) {
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Gris);
  p.drawRect(cadre);
  const QRectF barre(cadre.left() + 3, cadre.top() + 3, cadre.width() - 6, 18);
  p.fillRect(barre, Titre);
  p.setFont(Police(10, true));
  p.setPen(Qt::white);
  p.drawText(barre.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, titre);
  const QRectF croix(barre.right() - 16, barre.top() + 2, 14, 14);
  BoutonFenetre(p, croix, "x");
  return QRectF(cadre.left() + 3, barre.bottom() + 1, cadre.width() - 6,
                cadre.bottom() - barre.bottom() - 4);
}

void Dialogue(QPainter& p) {
  p.fillRect(QRect(0, 0, 300, 300), Qt::white);
  const QRectF client = Fenetre(p, QRectF(10, 6, 278, 288), "AJOUTER OU MODIFIER UN COMPOSANT");
  const QPointF o = client.topLeft();
  p.setPen(QColor(128, 128, 128));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(o + QPointF(3, 3), QSizeF(104, client.height() - 6)));
  Texte(p, o + QPointF(10, 10), "TYPE");
  Champ(p, QRectF(o + QPointF(10, 26), QSizeF(90, 20)), "Verin", true);
  Texte(p, o + QPointF(10, 54), "Direction");
  Champ(p, QRectF(o + QPointF(10, 70), QSizeF(50, 20)), ">", true);
  Texte(p, o + QPointF(10, 98), "couleur");
  p.setPen(Noir);
  p.setBrush(QColor(255, 0, 0));
  p.drawRect(QRectF(o + QPointF(10, 114), QSizeF(58, 14)));
  CaseACocher(p, o + QPointF(10, 140), "double effet", false);
  BoutonFenetre(p, QRectF(o + QPointF(10, 196), QSizeF(88, 24)), "VALIDER");
  BoutonFenetre(p, QRectF(o + QPointF(10, 228), QSizeF(88, 24)), "ANNULER");
  const QRectF apercu(o + QPointF(110, 3), QSizeF(client.width() - 113, 230));
  p.fillRect(apercu, Qt::white);
  Verin(p, int(o.x() + 150), int(o.y() + 60), 60, 10, 1, false, QColor(255, 0, 0));
  Texte(p, o + QPointF(150, 150), "Verin");
  Texte(p, o + QPointF(190, 205), "400300");
  p.setPen(QColor(128, 128, 128));
  p.setBrush(Gris);
  p.drawRect(QRectF(o + QPointF(200, 236), QSizeF(64, 22)));
  Texte(p, o + QPointF(206, 240), "N=°", Noir, 11, true);
  Texte(p, o + QPointF(236, 240), "3", Rouge, 11, true);
  Repere(p, o + QPointF(118, 36), 1);
  Repere(p, o + QPointF(72, 80), 2);
  Repere(p, o + QPointF(80, 121), 3);
  Repere(p, o + QPointF(104, 146), 4);
  Repere(p, o + QPointF(130, 90), 5);
  Repere(p, o + QPointF(190, 247), 6);
}

void Editeur(QPainter& p) {
  p.fillRect(QRect(0, 0, 380, 180), Qt::white);
  const QRectF client = Fenetre(p, QRectF(6, 6, 368, 168), "");
  const QPointF o = client.topLeft();
  Champ(p, QRectF(o + QPointF(10, 12), QSizeF(120, 20)), "Bouton1", true);
  CaseACocher(p, o + QPointF(142, 16), "NON", false);
  BoutonFenetre(p, QRectF(o + QPointF(200, 10), QSizeF(30, 24)), "+");
  BoutonFenetre(p, QRectF(o + QPointF(236, 10), QSizeF(40, 24)), "AND");
  // The two picture buttons: a step duration and the removal of the last entry.
  const QRectF duree(o + QPointF(282, 10), QSizeF(26, 24)),
      retrait(o + QPointF(314, 10), QSizeF(26, 24));
  BoutonFenetre(p, duree, "");
  BoutonFenetre(p, retrait, "");
  p.setPen(QPen(Noir, 1.2));
  p.setBrush(Qt::white);
  p.drawEllipse(duree.center(), 7, 7);
  p.drawLine(duree.center(), duree.center() + QPointF(0, -5));
  p.drawLine(duree.center(), duree.center() + QPointF(4, 0));
  const QPointF m = retrait.center();
  p.drawLine(m + QPointF(6, 0), m + QPointF(-6, 0));
  p.drawPolyline(QPolygonF({m + QPointF(-2, -4), m + QPointF(-6, 0), m + QPointF(-2, 4)}));
  Texte(p, o + QPointF(10, 56), "Bouton1*NON.Capteur1+t/2/1500ms");
  BoutonFenetre(p, QRectF(o + QPointF(270, 110), QSizeF(70, 26)), "OK");
  Repere(p, o + QPointF(70, 45), 1);
  Repere(p, o + QPointF(157, 45), 2);
  Repere(p, o + QPointF(215, 45), 3);
  Repere(p, o + QPointF(256, 45), 4);
  Repere(p, o + QPointF(295, 45), 5);
  Repere(p, o + QPointF(327, 45), 6);
  Repere(p, o + QPointF(40, 82), 7);
  Repere(p, o + QPointF(255, 123), 8);
}

// ---- charts, laid out as the GRAFCET window lays them out ----

struct Case {
  int ligne, colonne, code;
  QString texte;  // step number for a step
  QString cote;   // the actions of a step, the receptivity of a transition
  bool initiale = false;
  QColor couleur = Noir;
};

constexpr int MargeX = 20, MargeY = 20, W = 20, H = 20, Pas = 150;

void DessinerCase(QPainter& p, const Case& k) {
  const int x = MargeX + (k.colonne - 1) * Pas, y = MargeY + (k.ligne - 1) * H;
  const bool gras = k.couleur != Noir;
  p.setPen(QPen(k.couleur, 1));
  p.setBrush(Qt::white);
  p.setFont(Police(10, gras));
  const QFontMetrics fm(p.font());
  auto ecrire = [&](int tx, int ty, const QString& t) {
    p.setPen(k.couleur);
    p.drawText(QPointF(tx, ty + fm.ascent()), t);
    p.setPen(QPen(k.couleur, 1));
  };
  switch (k.code) {
    case 1: {
      p.drawRect(x, y, W, H);
      if (k.initiale) p.drawRect(x + 2, y + 2, W - 4, H - 4);
      ecrire(x + 5, y + 3, k.texte);
      const int e = x + W + 5 + fm.horizontalAdvance(k.cote);
      p.drawRect(x + W + 3, y, e + 3 - (x + W + 3), H);
      ecrire(x + W + 5, y + 3, k.cote);
      break;
    }
    case 2:
      p.drawLine(x + W / 2, y, x + W / 2, y + H);
      p.drawLine(x + 3, y + H / 2, x + W - 3, y + H / 2);
      ecrire(x + W, y + H / 2 - 3, k.cote);
      break;
    case 3:
    case 4:
      p.drawLine(x + W / 2, y, x + W / 2, y + H);
      p.drawLine(x + Pas + W / 2, y + H, x + Pas + W / 2, y + H / 2);
      if (k.code == 4) p.drawLine(x, y + H / 2 - 2, x + Pas + W, y + H / 2 - 2);
      p.drawLine(x, y + H / 2, x + Pas + W, y + H / 2);
      break;
    case 5:
      p.drawLine(x + W / 2, y, x + W / 2, y + H);
      p.drawLine(x + Pas + W / 2, y, x + Pas + W / 2, y + H / 2);
      p.drawLine(x, y + H / 2, x + Pas + W, y + H / 2);
      break;
    case 6:
      p.drawLine(x + W / 2, y, x + W / 2, y + H - 2);
      p.drawLine(x + Pas + W / 2, y, x + Pas + W / 2, y + H / 2);
      p.drawLine(x, y + H / 2 - 2, x + Pas + W, y + H / 2 - 2);
      p.drawLine(x, y + H / 2, x + Pas + W, y + H / 2);
      break;
    case 9:
      p.drawPolyline(QPolygonF({QPointF(x + W / 2, y), QPointF(x + W / 2, y + H),
                                QPointF(MargeX / 2, y + H), QPointF(MargeX / 2, y)}));
      break;
    case 51:
    case 61:
      p.drawLine(x + W / 2, y + H / 2, x + W / 2, y + H);
      p.drawLine(x - 6, y + H / 2, x + W - 3, y + H / 2);
      if (k.code == 61) p.drawLine(x - 6, y + H / 2 - 2, x + W - 3, y + H / 2 - 2);
      break;
    case 55:
    case 66:
      p.drawLine(x + W / 2, y, x + W / 2, y + H / 2);
      p.drawLine(x - 6, y + H / 2, x + W - 3, y + H / 2);
      if (k.code == 66) p.drawLine(x - 6, y + H / 2 - 2, x + W - 3, y + H / 2 - 2);
      break;
    case 60:
      p.drawLine(x + W / 2, y, x + W / 2, y + H);
      break;
  }
  // The return line along the left margin, beside every row that holds a cell.
  p.setPen(QPen(Noir, 1));
  p.drawLine(MargeX / 2, y, MargeX / 2, y + H);
}

void Graf(QPainter& p, QSize taille, const std::vector<Case>& cases) {
  p.fillRect(QRect(QPoint(0, 0), taille), Qt::white);
  p.setPen(QPen(Noir, 1));
  p.drawPolyline(QPolygonF({QPointF(MargeX / 2, MargeY), QPointF(MargeX / 2, MargeY / 2),
                            QPointF(MargeX + W / 2, MargeY / 2), QPointF(MargeX + W / 2, MargeY)}));
  for (const Case& k : cases) DessinerCase(p, k);
}

// An OR divergence after step 1; its two branches join again before step 4.
std::vector<Case> GrafOu(int etapeActive) {
  std::vector<Case> g = {
      {1, 1, 1, "1", "", true},
      {2, 1, 3, "", ""},
      {2, 2, 51, "", ""},
      {3, 1, 2, "", "Bouton1"},
      {4, 1, 1, "2", "Verin1+ "},
      {5, 1, 2, "", "Capteur1"},
      {3, 2, 2, "", "Bouton2"},
      {4, 2, 1, "3", "Lampe1+ "},
      {5, 2, 2, "", "t/3/2000ms"},
      {6, 1, 5, "", ""},
      {6, 2, 55, "", ""},
      {7, 1, 1, "4", "Moteur1+ "},
      {8, 1, 2, "", " NON.Capteur2"},
      {9, 1, 9, "", ""},
  };
  for (Case& k : g) {
    if (k.code == 1 && k.texte == QString::number(etapeActive)) {
      k.couleur = Bleu;
      for (Case& t : g)
        if (t.ligne == k.ligne + 1 && t.colonne == k.colonne) t.couleur = Rouge;
    }
  }
  return g;
}

void GrafcetOu(QPainter& p) {
  Graf(p, QSize(330, 220), GrafOu(0));
  Repere(p, QPointF(100, 118), 1);
  Repere(p, QPointF(270, 118), 2);
}

void GrafcetExecution(QPainter& p) {
  Graf(p, QSize(330, 220), GrafOu(3));
}

void GrafcetEt(QPainter& p) {
  Graf(p, QSize(330, 200),
       {
           {1, 1, 1, "1", "", true},
           {2, 1, 2, "", "Bouton1"},
           {3, 1, 4, "", ""},
           {3, 2, 61, "", ""},
           {4, 1, 1, "2", "Verin1+ "},
           {5, 1, 2, "", "Capteur1"},
           {6, 1, 1, "4", ""},
           {4, 2, 1, "3", "Moteur1+ "},
           {5, 2, 2, "", "t/3/1000ms"},
           {6, 2, 1, "5", ""},
           {7, 1, 6, "", ""},
           {7, 2, 66, "", ""},
           {8, 1, 2, "", "Bouton2"},
           {9, 1, 9, "", ""},
       });
  Repere(p, QPointF(70, 138), 1);
  Repere(p, QPointF(220, 138), 2);
}

// The symbols of the palette, top to bottom, each as it appears in the chart.
void Palette(QPainter& p) {
  p.fillRect(QRect(0, 0, 600, 110), Qt::white);
  auto symbole = [&](int n, int cx, const std::function<void(int x, int y)>& dessin) {
    dessin(cx, 30);
    Repere(p, QPointF(cx + 10, 94), n);
  };
  p.setPen(QPen(Noir, 1));
  p.setBrush(Qt::white);
  symbole(1, 10, [&](int x, int y) {
    p.drawRect(x, y, 20, 20);
    p.drawRect(x + 2, y + 2, 16, 16);
  });
  symbole(2, 60, [&](int x, int y) { p.drawRect(x, y, 20, 20); });
  symbole(3, 110, [&](int x, int y) {
    p.drawLine(x + 10, y - 10, x + 10, y + 30);
    p.drawLine(x + 3, y + 10, x + 17, y + 10);
  });
  auto barre = [&](int x, int y, bool double_, bool haut) {
    const int d = haut ? -1 : 1;
    p.drawLine(x + 5, y + 10 - d * 15, x + 5, y + 10);
    p.drawLine(x, y + 10, x + 40, y + 10);
    if (double_) p.drawLine(x, y + 10 - 3, x + 40, y + 10 - 3);
    p.drawLine(x + 5, y + 10, x + 5, y + 10 + d * 15);
    p.drawLine(x + 35, y + 10, x + 35, y + 10 + d * 15);
  };
  symbole(4, 150, [&](int x, int y) { barre(x, y, false, false); });
  symbole(5, 210, [&](int x, int y) { barre(x, y, false, true); });
  symbole(6, 270, [&](int x, int y) { barre(x, y, true, false); });
  symbole(7, 330, [&](int x, int y) { barre(x, y, true, true); });
  symbole(8, 400, [&](int x, int y) {
    p.drawLine(x + 10, y - 10, x + 10, y + 20);
    p.drawLine(x + 3, y + 5, x + 17, y + 5);
    p.drawLine(x + 10, y + 20, x + 30, y + 20);
    p.drawLine(x + 30, y + 20, x + 30, y + 14);
    p.drawLine(x + 30, y + 20, x + 30, y + 26);
  });
  symbole(9, 460, [&](int x, int y) { p.drawLine(x + 10, y - 10, x + 10, y + 30); });
  symbole(10, 510, [&](int x, int y) {
    p.drawPolyline(QPolygonF({QPointF(x + 40, y - 10), QPointF(x + 40, y + 20), QPointF(x, y + 20),
                              QPointF(x, y - 10)}));
    p.drawLine(x - 4, y - 4, x, y - 10);
    p.drawLine(x + 4, y - 4, x, y - 10);
  });
}

// The picture is saved at `facteur` pixels per unit and shown at half its pixels: 2 shows it at
// its drawn size, 3 half as large again (the charts, whose texts are small).
bool Ecrire(const QDir& dossier, const QString& nom, QSize taille, int facteur,
            const std::function<void(QPainter&)>& dessin, QString& erreur) {
  QImage image(taille * facteur, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(facteur, facteur);
  dessin(p);
  p.end();
  if (!image.save(dossier.filePath(nom), "PNG")) {
    erreur = QString("%1 cannot be written").arg(dossier.filePath(nom));
    return false;
  }
  return true;
}

}  // namespace

bool EcrireFigures(const QString& chemin, QString& erreur) {
  const QDir dossier(chemin);
  if (!dossier.exists()) {
    erreur = QString("the folder %1 does not exist").arg(chemin);
    return false;
  }
  // The tool bar pictures at 48 pixels, shown at 24 units beside their commands.
  for (int i = 0; i < 12; ++i) {
    const QString nom = dossier.filePath(QString("outil-%1.png").arg(i));
    if (!ImageOutil(i).pixmap(48).save(nom, "PNG")) {
      erreur = QString("%1 cannot be written").arg(nom);
      return false;
    }
  }
  struct Figure {
    const char* nom;
    QSize taille;
    int facteur;
    void (*dessin)(QPainter&);
  };
  // clang-format off
  const Figure figures[] = {
      {"composants.png", {620, 430}, 2, Composants},
      {"directions.png", {500, 210}, 2, Directions},
      {"dialogue.png",   {300, 300}, 2, Dialogue},
      {"editeur.png",    {380, 180}, 2, Editeur},
      {"palette.png",    {600, 110}, 2, Palette},
      {"grafcet-ou.png", {330, 220}, 3, GrafcetOu},
      {"grafcet-et.png", {330, 200}, 3, GrafcetEt},
      {"execution.png",  {330, 220}, 3, GrafcetExecution},
  };
  // clang-format on
  for (const Figure& f : figures)
    if (!Ecrire(dossier, f.nom, f.taille, f.facteur, f.dessin, erreur)) return false;
  return true;
}
