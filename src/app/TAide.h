#pragma once
// The guide window: the user guide (data/guide/guide.md with its pictures) shown by the program
// itself, so that help works on a machine without a PDF viewer. The guide holds one half per
// language, each under a level-1 heading (French, English, Spanish); the window opens at the
// half of the current language, with the table of contents of every half beside the text, and a
// button that hands the printable PDF (data/help.pdf, all three halves) to the shell.
// Built on the first help command, then shown and hidden like the other windows.
#include <QTextBrowser>
#include <QWidget>
#include <vector>

#include "platform/FenetreQt.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// No signals or slots of its own (its controls are wired to lambdas), hence no Q_OBJECT.
class TAide : public QWidget {
 public:
  explicit TAide(QWidget* parent = nullptr);
  ~TAide() override;

  // Loads the guide when it is not loaded yet, applies the current language to the window's
  // texts and shows it at the half of language `langue` (1 fr, 2 en, 3 es; the last half when the
  // guide has fewer). False, with message 80 shown, when the guide cannot be read.
  bool Montrer(int langue);
  // The printable guide through the shell: message 81 when it is missing, 82 when nothing opens it.
  void BoutonPdfClick();
  // A heading of the table of contents: the text moves to it, the place left is kept.
  void SommaireClick(QTreeWidgetItem* item);
  // Back to the place left by the last move, and forward again, as in a browser.
  void BoutonPrecedentClick();
  void BoutonSuivantClick();

  // The level-1 headings of the guide, one per language, in the order of the file.
  int NbMoities() const { return int(moities_.size()); }
  // The half whose heading is at the top of the text (0 first), -1 before the first heading.
  int MoitieAffichee() const;

  QTextBrowser* Texte;
  QTreeWidget* Sommaire;
  QLabel* Label1;
  QPushButton *BoutonPrecedent, *BoutonSuivant, *BoutonPdf, *BoutonFermer;
  FenetreQt Fenetre;

 private:
  bool Charger();
  void AllerA(int position);  // the text scrolled to the heading at `position`
  void Sauter(int position);  // the same, keeping the place left
  void MajBoutons();
  std::vector<QTreeWidgetItem*> moities_;
  std::vector<int> precedents_, suivants_;  // places left (scroll positions), last at the back
  bool charge_ = false;
};

// The guide window, created by the first help command (nullptr before).
inline TAide* Aide = nullptr;

// Makes the help command show the guide window (the hook of platform/Guide.h) and gives it F1,
// the desktop's key for help, in every window of the program. Run once by main after the five
// windows are created.
void InstallerAide();
