#pragma once
// The fieldbus map window ("outil" menu): the server's settings (port, unit id, watchdog, every
// interface or this machine only, driven or watched), its start and stop, and the map of the
// circuit's addresses with their live values and last writers; the map exports as CSV for the
// PLC programmer's symbol table. The server answers between the ticks in this, the GUI thread.
#include <QDialog>
#include <memory>
#include <vector>

#include "bus/Serveur.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class FenetreQt;

class TCarteModbus : public QDialog {
  Q_OBJECT

 public:
  explicit TCarteModbus(QWidget* parent = nullptr);
  ~TCarteModbus() override;

  void Montrer();   // shown and raised, in the current language
  void Demarrer();  // the server started with the settings shown; a refusal is reported
  void Arreter();
  void Exporter();    // the CSV, through the save dialog
  void Rafraichir();  // the table and the status from the map and the image
  TReglagesBus Reglages() const;

  QSpinBox *Port = nullptr, *Unite = nullptr, *Chien = nullptr;
  QCheckBox* ToutesInterfaces = nullptr;
  QLabel* Avertissement = nullptr;  // under ToutesInterfaces when it is ticked
  QRadioButton *Pilote = nullptr, *Observe = nullptr;
  QPushButton *BoutonDemarrer = nullptr, *BoutonArreter = nullptr, *BoutonExporter = nullptr,
              *BoutonFermer = nullptr;
  QLabel* Etat = nullptr;
  QTableWidget* Table = nullptr;

 protected:
  void hideEvent(QHideEvent* e) override;

 private:
  void Langue();
  std::unique_ptr<ServeurModbus> serveur_;
  std::unique_ptr<FenetreQt> adaptateur_;
  QLabel* texteUnite_ = nullptr;
  std::vector<QLabel*> enTetes_;  // hidden: the column headings' texts, from the tables
  QTimer* affichage_ = nullptr;   // the live values' refresh while the window is shown
  TReglagesBus enService_;        // the settings the server was started with
  uint8_t langue_ = 0;            // the language the texts are in
};
