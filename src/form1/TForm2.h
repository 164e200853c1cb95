#pragma once
// The component dialog: the type, direction, colour, double-acting flag and timer time of a
// component, with a live preview. Its handlers turn Qt events into calls of the plain handlers
// (form2::) and copy Form2Controles back onto the widgets.
#include <QDialog>
#include <memory>

#include "platform/SurfaceQt.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FenetreQt;

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;
  void FormCreate();
  // Copies Form2Controles onto the widgets without running their change handlers.
  void Rafraichir();

  std::unique_ptr<FenetreQt> Adaptateur;
  SurfaceQt* Apercu = nullptr;  // the dialog's own surface, under the controls (CanevasForm2)
  QGroupBox* detail = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
         *Label5 = nullptr;
  QComboBox *ComboBox1 = nullptr, *choiitidjah = nullptr;
  QFrame* Shape1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton *Button1 = nullptr, *Button3 = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* LabelAdresses = nullptr;  // the fieldbus addresses, under the designed dialog

  void done(int resultat) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  // Sizes the window, the group box and the type list to the texts of the current language.
  void Dimensionner();
  bool copie_ = false;  // Rafraichir is copying: the widgets' signals are not the user's
};

inline TForm2* Form2 = nullptr;
