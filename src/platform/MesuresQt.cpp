#include "platform/MesuresQt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

int LargeurPourLegende(const QWidget* fenetre, const QString& legende) {
  // The window manager draws the title in a font of its own, usually bold and about the size of
  // the application's; the icon and three buttons take some five title heights.
  QFont police = QApplication::font(fenetre);
  police.setBold(true);
  const QFontMetrics fm(police);
  const int largeur =
      fm.horizontalAdvance(legende) + 5 * (fm.height() + 6) + 2 * fm.averageCharWidth();
  // Never wider than most of the screen, whatever the caption.
  const QScreen* ecran = fenetre->screen();
  return ecran ? std::min(largeur, ecran->availableGeometry().width() * 4 / 5) : largeur;
}

void ListeAuxTextes(QComboBox* liste) {
  const QFontMetrics fm(liste->view()->font());
  int large = 0;
  for (int i = 0; i < liste->count(); ++i)
    large = std::max(large, fm.horizontalAdvance(liste->itemText(i)));
  const int marges = 4 * fm.averageCharWidth() +
                     liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste);
  liste->view()->setMinimumWidth(std::max(liste->width(), large + marges));
}
