#pragma once
// The GRAFCET window: the chart picture, the palette, the scroll buttons, the tool bar and the
// main menu. Its handlers turn Qt events into calls of the plain handlers (Palette::, Evolution).
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <memory>

#include "platform/SurfaceQt.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

class FenetreQt;
class TConduite;
class TChronogrammeFenetre;
class TMarcheChrono;

// Where the window goes: its frame (the margins around the client area) against the right edge of
// the area, its full height, `largeur` wide frame included. The client geometry that gives it.
QRect PlacementGrafcet(const QRect& zone, const QMargins& cadre, int largeur);

// The presentation command (F11 from either window), made by the main window: this window's zoom
// menu shows it too.
inline QAction* ActionPresentation = nullptr;

class Tgrafcet : public QMainWindow {
  Q_OBJECT

 public:
  // The window's outer width as designed; it stands at the right edge of the screen, full height.
  static constexpr int LargeurFenetre = 372;
  explicit Tgrafcet(QWidget* parent = nullptr);
  ~Tgrafcet() override;
  void FormCreate();
  // Copies the plain state (palette shown, scroll buttons enabled, hint, translucency, execute
  // pictures) onto the widgets.
  void Rafraichir();

  std::unique_ptr<FenetreQt> Adaptateur;
  // The client area, top to bottom: the tool bar; the palette beside the chart picture, which
  // takes the height left; the strip of commands under the picture; the credit label. Nothing
  // overlaps, whatever the window's height.
  QWidget* Fond = nullptr;
  // The strip under the picture: the scroll buttons at its right end. More commands go to its
  // left: BandeCommandes->layout() is a QHBoxLayout (insertWidget(0, ...)).
  QWidget* BandeCommandes = nullptr;

  SurfaceQt* Image1 = nullptr;
  QWidget* menu1 = nullptr;
  QToolButton *Buttonetapei = nullptr, *Buttonetape = nullptr, *Buttontransition = nullptr,
              *Buttondiverou = nullptr, *Buttonconverou = nullptr, *Buttondivet = nullptr,
              *Buttonconvet = nullptr, *Buttonsautetape = nullptr, *SpeedButton9 = nullptr,
              *Buttonfingraf = nullptr;
  QToolButton *Buttonh = nullptr, *Buttonb = nullptr, *SpeedButton2 = nullptr,
              *SpeedButton1 = nullptr;
  QLabel* Label1 = nullptr;

  // ToolBar1
  QToolBar* ToolBar1 = nullptr;
  QAction *ToolButton2 = nullptr, *ToolButton4 = nullptr, *ToolButton6 = nullptr,
          *ToolButton8 = nullptr, *ToolButton10 = nullptr;
  // MainMenu1
  QMenu *Fichier1 = nullptr, *Excuter1 = nullptr, *configuration1 = nullptr;
  QMenu* edition1 = nullptr;  // undo and redo of the chart
  QAction *annuler1 = nullptr, *refaire1 = nullptr;
  QAction *Nouveau1 = nullptr, *Ouvrire1 = nullptr, *Enregistrer1 = nullptr,
          *Enregistrersous1 = nullptr, *Quiter1 = nullptr;
  QAction *Excuter2 = nullptr, *tempdexecution1 = nullptr, *RANSPARENT1 = nullptr;
  QAction *exporter1 = nullptr, *imprimer1 = nullptr;
  QAction *exporterplcopen1 = nullptr, *exporterst1 = nullptr, *exporteres1 = nullptr;
  // The chart's evolution mode, shown at the left of the strip under the picture: the button of
  // the mode in force (a click switches), the stability option, the mode of new charts.
  QToolButton* BoutonMode = nullptr;
  QAction *ModeNorme = nullptr, *ModeConcu = nullptr;  // the names of the modes, as the tables give
  QAction *stabilite1 = nullptr, *nouveaux1 = nullptr;
  QAction* EtapeInitiale1 = nullptr;  // the popup on a standard chart's step
  QMenu* recents1 = nullptr;          // the recent charts

  QTimer* Timer1 = nullptr;  // mirrors Timer1Graf

  // The run controls in the Exécuter menu and in a tool bar of their own, upright below the
  // palette (ToolBar1 is full).
  QToolBar* ToolBar2 = nullptr;
  TConduite* Conduite = nullptr;
  // The chart's popup menu: a breakpoint on the cell under the pointer, or none anywhere.
  QMenu* PopupGraf = nullptr;
  QAction *PointArret = nullptr, *EffacerPointsArret = nullptr;
  int LignePopup = 0, ColonnePopup = 0;  // the cell the popup was opened on
  // The chronogram of the chart's own run, recorded tick by tick, and the window that shows it.
  TMarcheChrono* Marche = nullptr;
  TChronogrammeFenetre* FenetreMarche = nullptr;
  QAction* chronogramme1 = nullptr;
  void chronogramme1Click();
  // The keyboard (TClavierGrafcet.cpp): Tab to the palette, the arrow keys through it, Space or
  // Enter to choose; on the chart the cursor's keys, Enter, Shift+F10 or the Menu key for the
  // popup at the cursor's cell.
  void PopupAuCurseur();

  // The zoom of the chart, x1 to x4: a submenu of the configuration menu, the desktop's keys
  // while this window is active, and Ctrl with the wheel on the chart. The cells keep their size
  // in the drawing's pixels: a larger zoom shows fewer of them, the scroll buttons reach the rest.
  QMenu* zoom1 = nullptr;
  QAction *zoomAvant1 = nullptr, *zoomArriere1 = nullptr, *zoomReel1 = nullptr,
          *zoomAjuste1 = nullptr;
  void Zoomer(int zoom);  // 1 to 4: the chart drawn again at that zoom
  void ZoomAjuste();      // from its first row and column, the largest zoom that shows it whole
  // What the whole chart's drawing covers from its first row and column, texts included, in the
  // drawing's pixels; empty for an empty chart.
  QSize EtendueGraf();
  // The window's frame and controls around the picture: its outer size less the picture's.
  QSize Pourtour() const;
  // Presentation: the window against the screen's right edge, `largeur` wide frame included, the
  // picture as wide as that leaves. 0 gives back the window as it was, x1.
  void Presenter(int largeur);
  // Where the window stands and whether it shows, taken before a presentation shows or moves it
  // (kept once per presentation): what the end of the presentation gives back.
  void RetenirAvantPresentation();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // A .gct or .g7 dropped on the window opens as Open does.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // Puts the window against the right edge of the screen's available area, frame included.
  void Placer();
  void PlacerSiLeCadreAChange();
  QMargins Cadre() const;  // the frame the window manager gives (none known before the first show)
  void Disposer();
  QMargins cadrePlace_;          // the frame the last placement allowed for
  int largeurPresentation_ = 0;  // the outer width while presenting; 0 otherwise
  QRect avantPresentation_;      // where the window stood, and whether it showed
  bool visibleAvantPresentation_ = false;
  bool avantRetenu_ = false;  // the two above are taken for the presentation under way
  bool cree_ = false;
  void CreerMenus();
  void CreerZoom();
  void CreerBarreOutils();
  void CreerPalette();
  void CreerDefilement();
  void SuivreMinuterie();
  // The real timer's wake-up: the ticks due by the clock since the run (re)started at its period.
  void ReveilMinuterie();
  QElapsedTimer horloge_;      // since the period last started
  int64_t ticksDepuis_ = 0;    // ticks run since then
  int64_t periodeSuivie_ = 0;  // the period the clock counts in (ns); 0 while it does not tick
  void CreerSuivi();
  void CreerClavier();
};

inline Tgrafcet* grafcet = nullptr;
