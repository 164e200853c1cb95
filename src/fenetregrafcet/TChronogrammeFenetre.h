#pragma once
// The chronogram window: a run on a time axis in ticks and seconds. One row per step (its
// activity as a band, X1, X2, ...), one per component the user ticks in the list beside it (an
// on/off component as a band, a cylinder's or a press's stroke, a timer's count, a motor's or a
// belt's angle as a line), the ticks during which a transition fired as marks along the top.
// The user zooms, scrolls, and sets a cursor on a tick (a click or a drag on the plot, the arrow
// keys) that reads every shown row's value there; the run exports as CSV, SVG and PNG.
//
// On the program's own run, paused or stopped, the cursor also goes back in time: the circuit and
// the chart show its tick, Step back and Single tick move it, and a tick run from there starts a
// new branch, the ticks after it dropped from the picture. The whole run stays drawn; the ticks
// the history can no longer show (before an edit of the circuit or the chart or a change of a
// setting closed it, or the oldest once its bound is reached) are shaded, the cursor stops at
// the first one it can show, and the status line names that tick.
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "execution/Chronogramme.h"

class QAction;
class QLabel;
class QListWidget;
class QPainter;
class QScrollArea;
class QScrollBar;
class QTimer;
class QToolBar;
class FenetreQt;

// What part of the run is shown: the pixels one tick takes, the first tick at the left edge of
// the plot, and the cursor's tick.
struct TVueChrono {
  double PixelsParTick = 1;
  int64_t Debut = 0;
  int32_t Curseur = 0;
  // The ticks going back can show, on the program's own run: those outside are shaded (before an
  // edit closed the history, or past its end). -1 for the last: the whole run.
  int64_t PremierAtteint = 0, DernierAtteint = -1;
};

namespace chrono {
constexpr int LargeurNoms = 150;  // the names of the rows and their values at the cursor
constexpr int HautMarques = 18, HautBande = 20, HautCourbe = 40, HautAxe = 34;
// The height of the drawing of these rows, the firings and the axis included.
int Hauteur(const TChronogramme& c, const std::vector<size_t>& lignes);
// Draws the rows `lignes` of the model on a surface `largeur` pixels wide from the top, as the
// window shows them. Only the ticks the plot shows are visited: each row's first change there is
// found by binary search, and each pixel column is drawn once whatever the changes inside it.
void Dessiner(QPainter& p, const TChronogramme& c, const std::vector<size_t>& lignes,
              const TVueChrono& vue, int largeur);
}  // namespace chrono

class TChronogrammeFenetre : public QMainWindow {
  Q_OBJECT

 public:
  explicit TChronogrammeFenetre(QWidget* parent = nullptr);
  ~TChronogrammeFenetre() override;

  // Shows this run, the cursor on `curseur` and in view; the components whose value changes
  // during the run are ticked at first. The window comes up in front.
  void Montrer(TChronogramme modele, int32_t curseur);
  // Shows a run that goes on (the GRAFCET window's own), drawn again as it grows while the
  // window is shown; the cursor on its last tick.
  void Suivre(const TChronogramme& vivant);
  void FixerCurseur(int32_t tick);  // kept within the run and scrolled into view
  // The user moves the cursor (a click or a drag on the plot, the arrow keys). On the program's
  // own run, paused or stopped, the circuit and the chart show that tick (AllerAuTick of the
  // history) and the cursor stops at the ticks the history can show.
  void Deplacer(int32_t tick);
  bool Vivant() const { return source_ != &copie_; }  // the program's own run is followed
  void Zoomer(double facteur);                        // about the cursor when it is in view
  void ToutMontrer();                                 // the whole run in the plot's width
  // Ticks or clears component row i (1 .. NbComposants).
  void ChoisirComposant(int32_t i, bool montre);

  const TChronogramme& Modele() const { return *source_; }
  const TVueChrono& Vue() const { return vue_; }
  const std::vector<size_t>& LignesMontrees() const { return lignes_; }
  // The cursor's line of the status bar: "tick 120 · 1.2 s · X2 = 1 · C1 = 30 ..."
  std::string Lecture() const;
  // The plot: the rows' area, to the right of the names; x of a tick on it, and back.
  QWidget* Trace() const;
  int XDuTick(int64_t tick) const;
  int64_t TickDuX(int x) const;

  // Export commands: ask for a file, then write it (through a temporary file renamed over it).
  void ExporterCsvClick();
  void ExporterSvgClick();
  void ExporterPngClick();
  // The shown rows and span, as a picture file; ErreurES naming it when it cannot be written.
  void EcrireImage(const std::string& chemin, bool svg) const;

  QToolBar* Outils = nullptr;
  QAction *ZoomPlus = nullptr, *ZoomMoins = nullptr, *Tout = nullptr, *ExportCsv = nullptr,
          *ExportSvg = nullptr, *ExportPng = nullptr;
  QListWidget* Composants = nullptr;
  QLabel* TitreComposants = nullptr;
  QLabel* Etat = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  class Traceur;
  const TChronogramme& M() const { return *source_; }
  void Remplir();                   // the component list, from the run's rows
  void Presenter(int32_t curseur);  // shown, the zoom fitted, the cursor set
  void MiseAJour();                 // after any change: sizes, scroll bar, status line, repaint
  void Defiler(int64_t debut);
  void LignesChoisies();
  void SuivreHistorique();  // the cursor on the tick the history shows, while paused
  void Atteignables();      // vue_'s reachable ticks, from the history

  std::unique_ptr<FenetreQt> adaptateur_;
  TChronogramme copie_;                    // the run shown by Montrer
  const TChronogramme* source_ = &copie_;  // the run shown: copie_ or the one followed
  QTimer* suivi_ = nullptr;
  int32_t dernierVu_ = -1;
  bool nouvelleMarche_ = false;  // a run started since the list was filled
  bool retour_ = false;          // the cursor shows the history's tick, not the newest one
  TVueChrono vue_;
  std::vector<size_t> lignes_;
  Traceur* vue = nullptr;
  QScrollArea* defilement_ = nullptr;
  QScrollBar* barre_ = nullptr;
  bool remplissage_ = false;  // while the list is filled: its signals change nothing
};

// The chronogram of the program's own run, as the GRAFCET window keeps it: from each start of the
// chart (tick 0, as the runner's) and after each tick run control runs (SurTick), whoever asked
// for it; a tick run from a point the history went back to drops the ticks recorded after it. A run
// that has changed more than MaxChangements values stops being recorded there (32 MB at most); what
// was recorded stays.
class TMarcheChrono : public QObject {
 public:
  static constexpr size_t MaxChangements = 4'000'000;
  explicit TMarcheChrono(QObject* parent);
  const TChronogramme& Modele() const { return modele_; }
  bool Enregistre() const;  // a run under way is being recorded

 private:
  void Tick();
  TChronogramme modele_;
  bool enCours_ = false;
  size_t changements_ = 0;
};
