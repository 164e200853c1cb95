#pragma once
// Driven tests: the real program on Qt's offscreen platform. The five real windows are created
// in the program's order with the real Qt dialogs installed, the splash hands over to the main
// window, and a test works them with real mouse and key events (QTest). A modal box or dialog is
// answered by a step given beforehand with Repondre: it runs when the box is up, as a person
// reads it and clicks.
#include <gtest/gtest.h>

#include <QAction>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>

class QAbstractButton;

// One answer to the next modal widget that comes up (a message box, an input box, a file, colour
// or font dialog, the component dialog, the editor). Answers are used in the order given.
void Repondre(std::function<void(QWidget* boite)> reponse);
// The answers given and not used yet.
int ReponsesEnAttente();

// What a person does in a box. A standard button (OK, Cancel, Yes, No, Save...) is also found
// by its English text, whatever the language its text is in.
QAbstractButton* Bouton(QWidget* boite, const QString& texte);  // by its text, & marks ignored
void Appuyer(QWidget* boite, const QString& texte);             // clicks the button so named
void Taper(QWidget* boite, const QString& texte);  // selects the focused field's text, types over
void Echap(QWidget* boite);                        // Escape
// Clicks the box's confirming (OK) or cancelling (Cancel) button, whatever its text in the
// language Qt speaks.
void Confirmer(QWidget* boite);
void Annuler(QWidget* boite);
void Entree(QWidget* boite);  // Return
// The text a box shows (a message box's text, an input box's label), for checks.
QString TexteDe(QWidget* boite);
// In a file dialog: types the path into its file name field and presses Return.
void DonnerFichier(QWidget* boite, const QString& chemin);

// Chooses a menu item as a person does: opens the menu bar's menu (and submenu) holding it with
// the mouse and clicks the item; a tool bar button is clicked on the bar.
void Choisir(QAction* action);
// The same with the keyboard alone: Alt, the arrow keys along the menu bar and down the menus,
// Enter.
void ChoisirAuClavier(QAction* action);
// Right click at p on w, then the item of the popup menu that comes up.
void ChoisirDansPopup(QWidget* w, QPoint p, QAction* action);

class Pilote : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Times the program asked to end since the test started (Application.Terminer).
  int Fins() const;
  // Runs once the windows are created, before the splash hands over to the main window (the
  // program's own start-up work between the two: the kept settings, the command line's files).
  virtual void AvantPriseEnMain() {}
};

// A lamp added at p of the main window's surface from the popup menu and the component dialog,
// as a person adds it: the type list by the keyboard, then VALIDER.
void AjouterUneLampe(QPoint p);

// The driven fixture with a scratch folder of its own, removed after the test.
class PiloteDossier : public Pilote {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString Chemin(const std::string& nom) const;  // a file of the scratch folder
  std::filesystem::path dossier;
};
