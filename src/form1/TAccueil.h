#pragma once
// The welcome window of a first start: the examples to open, a new circuit, the guide. Modal over
// the main window; each of its three ways closes it first, then does what it says.
#include <QDialog>
#include <vector>

#include "form1/Exemples.h"
#include "platform/FenetreQt.h"

class QLabel;
class QListWidget;
class QPushButton;

// No signals or slots of its own (its controls are wired to lambdas), hence no Q_OBJECT.
class TAccueil : public QDialog {
 public:
  explicit TAccueil(QWidget* parent = nullptr);

  // The texts of the current language and the examples' titles in it, then the window, modal.
  void Montrer();

  // The example chosen in the list (the first when none is), as its button and a double-click do.
  void BoutonExempleClick();
  void BoutonNouveauClick();
  void BoutonGuideClick();

  QLabel* Label1;
  QListWidget* Liste;
  QPushButton *BoutonExemple, *BoutonNouveau, *BoutonGuide;
  FenetreQt Fenetre;

 private:
  std::vector<TExemple> exemples_;
};
