#pragma once
// The receptivity and action editor: a modal dialog over the plain editor logic (Editeur::). The
// widgets mirror TEtatFormR; the user's selections and the NON box are copied back into it
// before each handler runs.
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class FenetreQt;

class TFormR : public QDialog {
  Q_OBJECT

 public:
  explicit TFormR(QWidget* parent = nullptr);
  ~TFormR() override;
  void FormCreate();
  void Rafraichir();  // TEtatFormR onto the widgets; closes the dialog once OK has stored
  void Lire();        // the user's choices into TEtatFormR

  std::unique_ptr<FenetreQt> Adaptateur;
  QComboBox* LISTE = nullptr;
  QCheckBox* NON = nullptr;
  QPushButton* ou = nullptr;
  QPushButton* ET = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QComboBox* listeetape = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* ok = nullptr;
  // A standard chart's element as text, and why OK refused it (the cursor goes where it stopped).
  QLineEdit* Texte = nullptr;
  QLabel* ErreurTexte = nullptr;
  // A standard chart's transition: its actions on clearing, under their caption.
  QLabel* LegendeFranchissement = nullptr;
  QLineEdit* Franchissement = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Appeler(void (*gestionnaire)());
  void Dimensionner();  // to the caption and to the lines of Label1
  bool rafraichit_ = false;
};

inline TFormR* FormR = nullptr;
