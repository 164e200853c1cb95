#pragma once
// The run controls one window carries (the main window and the GRAFCET window carry the same):
// Pause/Resume (F6), Single tick (F10), Step back (Shift+F10), Run until the next firing (F8),
// Reset (Ctrl+F5) and the speed choice, as menu items and as tool bar buttons. They follow the run
// through SurEtatExecution.
#include <QObject>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QWidget;

class TConduite : public QObject {
  Q_OBJECT

 public:
  // Appends the items to `menu` and the buttons to `barre`, in this order, each after a separator
  // when it already holds something.
  TConduite(QWidget* fenetre, QMenu* menu, QToolBar* barre);
  void Rafraichir();

  // Menu items, with the shortcuts.
  QAction *Pause = nullptr, *PasUnique = nullptr, *Arriere = nullptr, *Franchissement = nullptr,
          *Remettre = nullptr;
  QMenu* Vitesse = nullptr;
  std::array<QAction*, 6> Vitesses{};
  // Where the window shows what the run is doing (the main window's status bar); none by default.
  QLabel* Etat = nullptr;
  // Tool bar buttons; the speed button opens the same submenu.
  QAction *BoutonPause = nullptr, *BoutonArriere = nullptr, *BoutonPas = nullptr,
          *BoutonFranchissement = nullptr, *BoutonRemettre = nullptr, *BoutonVitesse = nullptr;
};
