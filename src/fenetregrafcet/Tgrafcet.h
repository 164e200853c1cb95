#pragma once
// The GRAFCET window: the chart picture, the palette, the scroll cross, the tool bar and the main
// menu. Its handlers turn Qt events into calls of the plain handlers (Palette::, Evolution).
#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class SurfaceQt;
class FenetreQt;

class Tgrafcet : public QMainWindow {
  Q_OBJECT

 public:
  explicit Tgrafcet(QWidget* parent = nullptr);
  ~Tgrafcet() override;
  void FormCreate();
  // Copies the plain state (palette shown, scroll buttons enabled, hint, translucency, execute
  // pictures) onto the widgets.
  void Rafraichir();

  std::unique_ptr<FenetreQt> Adaptateur;
  QWidget* Fond = nullptr;  // the client area; the controls sit at their designed places on it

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
  QMenu* recents1 = nullptr;  // the recent charts

  QTimer* Timer1 = nullptr;  // mirrors Timer1Graf

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
  // A .gct or .g7 dropped on the window opens as Open does.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void CreerMenus();
  void CreerBarreOutils();
  void CreerPalette();
  void CreerDefilement();
  void SuivreMinuterie();
};

inline Tgrafcet* grafcet = nullptr;
