/*
 * Translates colours by moving bytes and fonts by filling a QFont; a colour's alpha is dropped on
 * the way back from Qt.
 */
#include "platform/CouleursQt.h"

#include <algorithm>
#include <cmath>

QColor VersQColor(TCouleur c) {
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TCouleur DepuisQColor(const QColor& c) {
  return TCouleur(c.red()) | TCouleur(c.green()) << 8 | TCouleur(c.blue()) << 16;
}

QFont VersQFont(const TPolice& p) {
  QFont f;
  if (p.Nom == "MS Sans Serif" || p.Nom.empty()) {
    f.setFamily("Sans Serif");
    f.setStyleHint(QFont::SansSerif);
  } else {
    f.setFamily(QString::fromStdString(p.Nom));
  }
  // 8 points give 10.67, rounded to 11 pixels; at least 1, since Qt refuses a pixel size of zero.
  f.setPixelSize(std::max(1, int(std::lround(p.Taille * 96.0 / 72.0))));
  f.setBold(p.Gras);
  f.setItalic(p.Italique);
  f.setUnderline(p.Souligne);
  f.setStrikeOut(p.Barre);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}
