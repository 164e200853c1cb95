#pragma once
// The main circuit window: the drawing surface, the main menu, the popup menu, the tool bar and
// the status bar. Its handlers only turn Qt events into calls of the plain handlers (form1::).
#include <QMainWindow>
#include <memory>

#include "platform/SurfaceQt.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QScrollBar;
class QToolBar;
class FenetreQt;
class TConduite;
class TCarteModbus;
class TControleExercice;
class TAccueil;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;
  void FormCreate();
  // Copies the plain state (status panel, cursor, marks, enabled buttons) onto the widgets.
  void Rafraichir();

  SurfaceQt* Surface = nullptr;  // the window's drawing surface (CanevasForm1)
  std::unique_ptr<FenetreQt> Adaptateur;

  // MainMenu1
  QMenu *Fichier1 = nullptr, *edition1 = nullptr, *configuraion1 = nullptr, *decamenu1 = nullptr,
        *outil1 = nullptr, *APROPOS1 = nullptr;
  QAction *nouveau = nullptr, *ouvrir1 = nullptr, *Enregistrer1 = nullptr,
          *Enregistrersous1 = nullptr, *Quiter1 = nullptr;
  QAction *exporter1 = nullptr, *imprimer1 = nullptr;
  QMenu* recents1 = nullptr;   // the recent circuits
  QMenu* exemples1 = nullptr;  // the examples, listed each time it opens
  QAction *couper1 = nullptr, *copie1 = nullptr, *coller2 = nullptr, *supprimer1 = nullptr;
  QAction *annuler1 = nullptr, *refaire1 = nullptr;
  QAction* graf71 = nullptr;
  QAction *langage1 = nullptr, *decagauche1 = nullptr, *decadroit1 = nullptr, *decahaut1 = nullptr,
          *decabas1 = nullptr, *nomdescomposant1 = nullptr, *vitessedeverins1 = nullptr,
          *vitessedesmoteurs1 = nullptr, *couleurfond1 = nullptr, *couleurpolice1 = nullptr;
  QAction* createur1 = nullptr;
  // The zoom of the circuit drawing, x1 to x4: a submenu of the configuration menu.
  QMenu* zoom1 = nullptr;
  QAction *zoomAvant1 = nullptr, *zoomArriere1 = nullptr, *zoomReel1 = nullptr,
          *zoomAjuste1 = nullptr;
  void Zoomer(int zoom);  // 1 to 4: the drawing made again at that zoom
  void ZoomAjuste();      // the largest zoom at which the whole circuit fits the view
  // Presentation (F11, from either window): the circuit beside the GRAFCET window on one screen,
  // the area shared between them so that each shows its whole drawing at the largest zoom it
  // can; again, back to the maximized window and the GRAFCET window as they were, both at x1.
  QAction* presentation1 = nullptr;
  void Presenter(bool oui);
  QAction* controle1 = nullptr;  // check the circuit and the chart against an exercise
  QAction* modbus1 = nullptr;    // the fieldbus map and server
  QAction *aide1 = nullptr, *APROPOS2 = nullptr;
  // PopupMenu1
  QMenu* PopupMenu1 = nullptr;
  QAction *ajout = nullptr, *modifier1 = nullptr, *copy1 = nullptr, *coupper = nullptr,
          *coler = nullptr, *suprimer1 = nullptr;
  // ToolBar1
  QToolBar* ToolBar1 = nullptr;
  QAction *ToolButton4 = nullptr, *ToolButton6 = nullptr, *ToolButton8 = nullptr,
          *ToolButton10 = nullptr, *ToolButton12 = nullptr, *ToolButton14 = nullptr,
          *ToolButton17 = nullptr, *ToolButton16 = nullptr, *ToolButton19 = nullptr,
          *ToolButton1 = nullptr;
  // StatusBar1's only panel
  QLabel* Panneau = nullptr;
  QLabel* PanneauMarche = nullptr;  // after it: what the run is doing (paused at which tick, why)
  // The run controls: a menu of their own after the others, and buttons after the tool bar's.
  QMenu* Marche1 = nullptr;
  TConduite* Conduite = nullptr;
  QTimer* TimerMaintienQt = nullptr;  // mirrors TimerMaintien: a held cylinder keeps moving
  // The check of an exercise, made when first asked for.
  TControleExercice* Controle = nullptr;
  void controle1Click();
  // The welcome window of a first start (made when first shown).
  TAccueil* Accueil = nullptr;
  void MontrerAccueil();
  // The fieldbus map window, made when first asked for.
  TCarteModbus* CarteModbus = nullptr;
  void modbus1Click();
  // Beside the surface when the circuit reaches beyond it; they move the view offset.
  QScrollBar *DefilementH = nullptr, *DefilementV = nullptr;
  void AjusterDefilement();  // the bars' range and place from the circuit and the view
  // The drawing's keys (TClavierCircuit.cpp): Tab through the components, the arrow keys, Space,
  // Enter, Shift+F10 or the Menu key.
  void CreerClavier();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // A .gct or .g7 dropped on the window opens as Open does.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  void CreerMenus();
  void CreerBarreOutils();
  uint32_t annonceMontree_ = 0;  // EtatForm1.NumeroAnnonce last shown
};

inline TForm1* Form1 = nullptr;
