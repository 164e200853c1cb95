#pragma once
// The check of an exercise: a window beside the main window that runs grafsim-run on copies of
// the circuit and the chart in the background (a progress bar, Cancel ends it), then lists each
// expectation with its result and a button that opens the run's chronogram at the tick that
// decided it. The logic it runs is in form1/Verification.h.
#include <QDialog>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "form1/Verification.h"

class QGridLayout;
class QLabel;
class QProcess;
class QProgressBar;
class QPushButton;
class QTemporaryDir;
class FenetreQt;
class TChronogrammeFenetre;

class TControleExercice : public QDialog {
  Q_OBJECT

 public:
  explicit TControleExercice(QWidget* parent = nullptr);
  ~TControleExercice() override;

  // Checks the circuit and the chart in memory against this exercise file; the window comes up.
  void Commencer(const std::string& exercice);
  void Recommencer();  // the same exercise again, on the circuit and the chart as they are now
  void Annuler();      // ends a run under way; nothing is shown of it
  bool EnCours() const;
  const TBilan& Bilan() const { return bilan_; }
  // Opens the chronogram of the last run with its cursor on result k's tick.
  void MontrerChronogramme(size_t k);
  TChronogrammeFenetre* Chronogramme() const { return chrono_; }

  QLabel* Titre = nullptr;  // the exercise's name
  QProgressBar* Progression = nullptr;
  QPushButton *BoutonAnnuler = nullptr, *BoutonRecommencer = nullptr, *BoutonFermer = nullptr;
  QLabel* Etat = nullptr;  // the summary, or the error
  std::vector<QLabel*> Attentes, Resultats;
  std::vector<QPushButton*> BoutonsChrono;

 protected:
  void reject() override;  // Escape and the close box: a run under way ends first

 private:
  void Lancer();
  void Fin(int code, bool plante);
  void ViderResultats();
  void Afficher();

  std::unique_ptr<FenetreQt> adaptateur_;
  std::unique_ptr<QTemporaryDir> dossier_;
  QProcess* processus_ = nullptr;
  QGridLayout* grille_ = nullptr;
  QLabel *enTeteAttente_ = nullptr, *enTeteResultat_ = nullptr;  // shown above results only
  QWidget* liste_ = nullptr;
  TChronogrammeFenetre* chrono_ = nullptr;
  std::string exercice_;
  TVerification verif_;
  TBilan bilan_;
  std::string sortie_;
  size_t lu_ = 0;
  int64_t tick_ = 0;
};
