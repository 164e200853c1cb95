#include "fenetregrafcet/Tgrafcet.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "circuit/Composant.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "exportplc/CommandesExport.h"
#include "fenetregrafcet/TChronogrammeFenetre.h"
#include "fenetregrafcet/TConduite.h"
#include "grafcet/AnnulationGraf.h"
#include "grafcet/ExportGraf.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Palette.h"
#include "platform/ApplicationQt.h"
#include "platform/BureauQt.h"
#include "platform/CanevasQt.h"
#include "platform/FenetreQt.h"
#include "platform/Fenetres.h"
#include "platform/ImagesOutilsQt.h"
#include "platform/SurfaceQt.h"
#include "platform/ThemeQt.h"
#include "textes/Langue.h"

namespace {

// The picture's width as designed: 15 cells of 20 pixels. The cells keep that width when the
// picture is wider (a wider window, a presentation).
constexpr int LargeurImage = 308;
// The main window, narrowed to leave room for this one, still reaches 10 pixels over its left
// edge (Palette::FormShow): no control lies there.
constexpr int RecouvrementForm1 = 10;

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Afterwards both windows show what the command changed (undo offered, unsaved changes marked).
void Relier(QAction* a, std::function<void()> gestionnaire) {
  QObject::connect(a, &QAction::triggered, a, [g = std::move(gestionnaire)] {
    Proteger(g);
    SignalerEtatGrafcet();
    SignalerEtatForm1();
  });
}

void Relier(QToolButton* b, std::function<void()> gestionnaire) {
  QObject::connect(b, &QToolButton::clicked, b, [g = std::move(gestionnaire)] {
    Proteger(g);
    SignalerEtatGrafcet();
    SignalerEtatForm1();
  });
}

QAction* Element(QMenu* menu, const char* texte, int32_t tag, int image, std::function<void()> g) {
  auto* a = new QAction(QString::fromUtf8(texte), menu);
  if (tag != 0) FixerTag(a, tag);
  if (image >= 0) a->setIcon(ImageOutil(image));
  menu->addAction(a);
  Relier(a, std::move(g));
  return a;
}

int LargeurEcran(const QWidget* w) {
  const QScreen* e = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return e ? e->geometry().width() : 0;
}

// Our own pictures of the chart symbols and of the scroll arrows, drawn on a 32 x 32 grid.
enum class Glyphe {
  EtapeInitiale,
  Etape,
  Transition,
  DivOu,
  ConvOu,
  DivEt,
  ConvEt,
  Saut,
  Liaison,
  Fin,
  Haut,
  Bas,
  Gauche,
  Droite
};

QIcon Dessin(Glyphe g) {
  QPixmap image(32, 32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The lines in the window's text colour, so that they show on a dark theme as on a light one.
  const QColor trait =
      PaletteSombre(QApplication::palette()) ? QColor(225, 225, 225) : QColor(20, 20, 20);
  p.setPen(QPen(trait, 2));
  p.setBrush(Qt::white);
  auto fleche = [&](QPointF a, QPointF b, QPointF c) {
    p.setBrush(PaletteSombre(QApplication::palette()) ? QColor(110, 160, 255)
                                                      : QColor(40, 90, 200));
    p.drawPolygon(QPolygonF({a, b, c}));
  };
  switch (g) {
    case Glyphe::EtapeInitiale:
      p.drawRect(6, 6, 20, 20);
      p.drawRect(9, 9, 14, 14);
      break;
    case Glyphe::Etape:
      p.drawLine(16, 2, 16, 8);
      p.drawRect(7, 8, 18, 16);
      p.drawLine(16, 24, 16, 30);
      break;
    case Glyphe::Transition:
      p.drawLine(16, 3, 16, 29);
      p.setPen(QPen(trait, 4));
      p.drawLine(7, 16, 25, 16);
      break;
    case Glyphe::DivOu:
    case Glyphe::DivEt:
      p.drawLine(16, 3, 16, 14);
      p.drawLine(4, 16, 28, 16);
      if (g == Glyphe::DivEt) p.drawLine(4, 12, 28, 12);
      p.drawLine(6, 16, 6, 29);
      p.drawLine(26, 16, 26, 29);
      break;
    case Glyphe::ConvOu:
    case Glyphe::ConvEt:
      p.drawLine(6, 3, 6, 16);
      p.drawLine(26, 3, 26, 16);
      p.drawLine(4, 16, 28, 16);
      if (g == Glyphe::ConvEt) p.drawLine(4, 20, 28, 20);
      p.drawLine(16, 18, 16, 29);
      break;
    case Glyphe::Saut:
      p.drawLine(10, 3, 10, 22);
      p.drawLine(5, 12, 15, 12);
      p.drawLine(10, 22, 26, 22);
      p.drawLine(26, 22, 26, 6);
      fleche({21, 10}, {31, 10}, {26, 3});
      break;
    case Glyphe::Liaison:
      p.drawLine(16, 3, 16, 29);
      break;
    case Glyphe::Fin:
      p.drawLine(20, 3, 20, 24);
      p.drawLine(20, 24, 5, 24);
      p.drawLine(5, 24, 5, 8);
      fleche({1, 12}, {9, 12}, {5, 4});
      break;
    case Glyphe::Haut:
      fleche({6, 22}, {26, 22}, {16, 8});
      break;
    case Glyphe::Bas:
      fleche({6, 10}, {26, 10}, {16, 24});
      break;
    case Glyphe::Gauche:
      fleche({22, 6}, {22, 26}, {8, 16});
      break;
    case Glyphe::Droite:
      fleche({10, 6}, {10, 26}, {24, 16});
      break;
  }
  p.end();
  return QIcon(image);
}

QToolButton* Bouton(QWidget* parent, int x, int y, int l, int h, Glyphe g) {
  auto* b = new QToolButton(parent);
  b->setGeometry(x, y, l, h);
  b->setIcon(Dessin(g));
  b->setIconSize(QSize(std::min(l, h) - 6, std::min(l, h) - 6));
  b->setAutoRaise(true);
  return b;
}

}  // namespace

Tgrafcet::Tgrafcet(QWidget* parent) : QMainWindow(parent) {
  FormCreate();
}

Tgrafcet::~Tgrafcet() {
  if (FenetreGrafcet == Adaptateur.get()) FenetreGrafcet = nullptr;
  if (CanevasGraf == &Image1->Toile()) CanevasGraf = nullptr;
  if (CanevasImage1 == &Image1->Toile()) CanevasImage1 = nullptr;
  SurEtatGrafcet = nullptr;
  Timer1Graf.SurChangement = nullptr;
  ApresDessinGraf = nullptr;
}

void Tgrafcet::CreerMenus() {
  QMenuBar* barre = menuBar();  // MainMenu1
  Fichier1 = barre->addMenu("Fichier");
  FixerTag(Fichier1, 1);
  Nouveau1 = Element(Fichier1, "Nouveau", 2, 0, Palette::Nouveau1Click);
  Ouvrire1 = Element(Fichier1, "Ouvrire", 3, 1, Palette::Ouvrire1Click);
  Enregistrer1 = Element(Fichier1, "Enregistrer", 4, 2, Palette::Enregistrer1Click);
  Enregistrersous1 =
      Element(Fichier1, "Enregistrer sous...", 111, -1, Palette::Enregistrersous1Click);
  Quiter1 = Element(Fichier1, "Quiter", 6, 3, Palette::Quiter1Click);
  // The picture of the whole chart, as a file or on paper, before Quit.
  exporter1 = Element(Fichier1, "Exporter l'image...", 181, -1, Palette::ExporterClick);
  imprimer1 = Element(Fichier1, "Imprimer...", 182, -1, Palette::ImprimerClick);
  Fichier1->insertActions(Quiter1, {exporter1, imprimer1});
  // The chart for a controller: a PLCopen project, Structured Text, the table of its I/O.
  exporterplcopen1 =
      Element(Fichier1, "Exporter en PLCopen XML…", 296, -1, ExportAutomate::ExporterPlcopenClick);
  exporterst1 =
      Element(Fichier1, "Exporter en texte structuré…", 297, -1, ExportAutomate::ExporterStClick);
  exporteres1 = Element(Fichier1, "Exporter la table des entrées-sorties…", 298, -1,
                        ExportAutomate::ExporterEntreesSortiesClick);
  Fichier1->insertActions(Quiter1, {exporterplcopen1, exporterst1, exporteres1});
  Fichier1->insertSeparator(Quiter1);
  recents1 = MenuRecents(Fichier1, exporter1, TGenreFichier::Graf, 185, 186,
                         [](const std::string& chemin) {
                           Proteger([&] { Palette::OuvrirGrafChoisi(chemin); });
                           SignalerEtatGrafcet();
                           SignalerEtatForm1();
                         });

  edition1 = barre->addMenu("edition");
  FixerTag(edition1, 40);
  annuler1 = Element(edition1, "Annuler", 183, -1, AnnulerGraf);
  refaire1 = Element(edition1, "Rétablir", 184, -1, RefaireGraf);

  Excuter1 = barre->addMenu("Exécuter");
  FixerTag(Excuter1, 13);
  Excuter2 = Element(Excuter1, "Exécuter", 13, 5, Excuter2Click);
  tempdexecution1 = Element(Excuter1, "temp d'execution", 123, -1, tempdexecution1Click);

  configuration1 = barre->addMenu("configuration");
  FixerTag(configuration1, 10);
  RANSPARENT1 = Element(configuration1, "TRANSPARENT", 15, -1, Palette::RANSPARENT1Click);
  stabilite1 = Element(configuration1, "Recherche de stabilité", 234, -1, Palette::StabiliteClick);
  stabilite1->setCheckable(true);
  nouveaux1 =
      Element(configuration1, "Nouveaux GRAFCET normalisés", 235, -1, Palette::ModeNouveauxClick);
  nouveaux1->setCheckable(true);
  CreerZoom();
  // The run so far, on a time axis.
  chronogramme1 =
      Element(Excuter1, "Chronogramme de la marche", 227, -1, [this] { chronogramme1Click(); });

  // The desktop's keys beside the designed menus, shown in them.
  Nouveau1->setShortcut(QKeySequence::New);
  Ouvrire1->setShortcut(QKeySequence::Open);
  Enregistrer1->setShortcut(QKeySequence::Save);
  Enregistrersous1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  // Qt has no standard key for Quit on some desktops: Ctrl+Q is given outright.
  Quiter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  annuler1->setShortcut(QKeySequence::Undo);
  refaire1->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // Excuter2 starts and stops: its key is shown on it, and F5 only starts, Escape and Shift+F5
  // only stop, so that a key never does the opposite of what it says.
  Excuter2->setShortcut(QKeySequence(Qt::Key_F5));
  Excuter2->setShortcutContext(Qt::WidgetShortcut);
  auto touche = [this](QKeySequence k, std::function<void()> g) {
    auto* s = new QShortcut(k, this);
    connect(s, &QShortcut::activated, this, [g = std::move(g)] {
      Proteger(g);
      SignalerEtatGrafcet();
      SignalerEtatForm1();
    });
  };
  touche(QKeySequence(Qt::Key_F5), [] {
    if (!Timer1Graf.Enabled) Excuter2Click();
  });
  for (QKeySequence k : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::SHIFT | Qt::Key_F5)})
    touche(k, [] {
      if (Timer1Graf.Enabled) Excuter2Click();
    });
}

void Tgrafcet::chronogramme1Click() {
  if (!FenetreMarche) FenetreMarche = new TChronogrammeFenetre(this);
  FenetreMarche->Suivre(Marche->Modele());
}

void Tgrafcet::CreerBarreOutils() {
  // A plain child of the client area, so that the other controls keep their designed places.
  ToolBar1 = new QToolBar("ToolBar1", Fond);
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  auto separateur = [this](int largeur) {
    auto* s = new QWidget(ToolBar1);
    s->setFixedWidth(largeur);
    ToolBar1->addWidget(s);
  };
  auto bouton = [this](int32_t tag, int image, std::function<void()> g) {
    auto* a = new QAction(ToolBar1);
    if (tag != 0) FixerTag(a, tag);
    a->setIcon(ImageOutil(image));
    ToolBar1->addAction(a);
    Relier(a, std::move(g));
    return a;
  };
  separateur(8);  // ToolButton1
  ToolButton2 = bouton(502, 0, Palette::Nouveau1Click);
  separateur(8);  // ToolButton3
  ToolButton4 = bouton(503, 1, Palette::Ouvrire1Click);
  separateur(8);  // ToolButton5
  ToolButton6 = bouton(504, 2, Palette::Enregistrer1Click);
  separateur(8);  // ToolButton7
  ToolButton8 = bouton(506, 3, Palette::Quiter1Click);
  separateur(110);  // ToolButton9
  ToolButton10 = bouton(0, 5, Excuter2Click);
  ToolBar1->setFixedHeight(29);
}

void Tgrafcet::CreerPalette() {
  menu1 = new QWidget(Fond);
  menu1->setFixedSize(35, 377);
  // Hidden until the first chart, yet its place stays: the picture does not move when it shows.
  QSizePolicy place = menu1->sizePolicy();
  place.setRetainSizeWhenHidden(true);
  menu1->setSizePolicy(place);
  menu1->setVisible(false);
  struct Choix {
    QToolButton** bouton;
    int32_t tag;
    const char* bulle;
    Glyphe glyphe;
    int mode;  // 0: the link button
  };
  const Choix choix[] = {
      {&Buttonetapei, 601, "ETAPE INITIALE", Glyphe::EtapeInitiale, 1},
      {&Buttonetape, 601, "ETAPE", Glyphe::Etape, 1},
      {&Buttontransition, 602, "TRANSITION", Glyphe::Transition, 2},
      {&Buttondiverou, 603, "", Glyphe::DivOu, 3},
      {&Buttonconverou, 606, "", Glyphe::ConvOu, 5},
      {&Buttondivet, 604, "", Glyphe::DivEt, 4},
      {&Buttonconvet, 605, "", Glyphe::ConvEt, 6},
      {&Buttonsautetape, 607, "", Glyphe::Saut, 10},
      {&SpeedButton9, 0, "", Glyphe::Liaison, 0},
      {&Buttonfingraf, 608, "", Glyphe::Fin, 9},
  };
  int y = 1;
  for (const auto& c : choix) {
    const bool premier = c.bouton == &Buttonetapei;
    QToolButton* b = Bouton(menu1, 1, y, premier ? 33 : 34, premier ? 33 : 30, c.glyphe);
    y += b->height();
    if (c.tag != 0) FixerTag(b, c.tag);
    b->setToolTip(QString::fromUtf8(c.bulle));
    if (c.mode == 0)
      Relier(b, Palette::SpeedButton9Click);
    else if (premier)
      Relier(b, Palette::ChoisirEtapeInitiale);
    else
      Relier(b, [m = uint8_t(c.mode)] { Palette::Choisir(m); });
    *c.bouton = b;
  }
}

void Tgrafcet::CreerDefilement() {
  BandeCommandes = new QWidget(Fond);
  Buttonh = Bouton(BandeCommandes, 0, 0, 23, 23, Glyphe::Haut);
  Buttonb = Bouton(BandeCommandes, 0, 0, 23, 23, Glyphe::Bas);
  SpeedButton2 = Bouton(BandeCommandes, 0, 0, 23, 23, Glyphe::Gauche);
  SpeedButton1 = Bouton(BandeCommandes, 0, 0, 23, 23, Glyphe::Droite);
  for (QToolButton* b : {Buttonh, Buttonb, SpeedButton2, SpeedButton1}) b->setFixedSize(23, 23);
  // Hints of their own, which a screen reader reads as their names: they show only a glyph.
  FixerTag(Buttonh, 829);
  FixerTag(Buttonb, 830);
  FixerTag(SpeedButton2, 831);
  FixerTag(SpeedButton1, 832);
  Relier(Buttonh, Palette::ButtonhClick);
  Relier(Buttonb, Palette::ButtonbClick);
  Relier(SpeedButton2, Palette::SpeedButton2Click);
  Relier(SpeedButton1, Palette::SpeedButton1Click);
  // The mode in force, as a button with its name: a click switches to the other.
  BoutonMode = new QToolButton(BandeCommandes);
  BoutonMode->setToolButtonStyle(Qt::ToolButtonTextOnly);
  BoutonMode->setFixedHeight(23);
  BoutonMode->setMaximumWidth(170);
  Relier(BoutonMode, Palette::BasculerModeClick);
  ModeNorme = new QAction("GRAFCET normalisé", this);
  FixerTag(ModeNorme, 231);
  ModeConcu = new QAction("GRAFCET d'origine", this);
  FixerTag(ModeConcu, 232);
  for (QAction* a : {ModeNorme, ModeConcu})
    connect(a, &QAction::changed, this, [this] { Rafraichir(); });
}

// The ticks follow the clock, not the count of the real timer's wake-ups. A wake-up that comes
// late (the event loop busy repainting a large window, a chronogram following the run, a button
// held with the mouse) makes Qt drop the timeouts it missed and start the next period from the
// late one: every late tick then cost a whole period more, and the run went at half its rate. So
// each wake-up runs the ticks the clock says are due since the period started: those of the last
// tenth of a second at most, four at least (a modal box or a stall is not made up in a burst:
// beyond that the count starts again).
constexpr int64_t RattrapageNs = 100'000'000, RattrapageMin = 4;

void Tgrafcet::SuivreMinuterie() {
  if (!Timer1) return;
  // A paused run keeps its timer enabled but the real one off; the pace divides the period only.
  if (!Timer1Graf.Tourne()) {
    Timer1->stop();
    periodeSuivie_ = 0;
    return;
  }
  // In nanoseconds: at x4 a 10 ms tick lasts 2.5 ms, which the real timer's whole milliseconds
  // cannot say; it wakes at least that often and the clock decides.
  const int64_t vitesse = Timer1Graf.Vitesse > 0 ? Timer1Graf.Vitesse : 100;
  const int64_t periode =
      std::max<int64_t>(1, int64_t(Timer1Graf.Interval) * 100'000'000 / vitesse);
  if (Timer1->isActive() && periode == periodeSuivie_) return;  // the same run at the same pace
  periodeSuivie_ = periode;
  ticksDepuis_ = 0;
  horloge_.start();
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->start(Timer1Graf.Periode());
}

void Tgrafcet::ReveilMinuterie() {
  if (periodeSuivie_ <= 0) return;
  const int64_t dus = horloge_.nsecsElapsed() / periodeSuivie_;
  const int64_t rattrapage = std::max(RattrapageMin, RattrapageNs / periodeSuivie_);
  if (dus - ticksDepuis_ > rattrapage) ticksDepuis_ = dus - rattrapage;
  // A tick may pause or stop the run, or change its pace: the count then starts again.
  const int64_t periode = periodeSuivie_;
  while (ticksDepuis_ < dus && Timer1Graf.Tourne() && periodeSuivie_ == periode) {
    ++ticksDepuis_;
    Proteger(TickMinuterie);
  }
}

// Breakpoints are set and cleared on the chart with Ctrl and a click, or from its popup menu;
// the values of a paused run and the marks are drawn over the chart, and the pointer's hint over
// a transition reads its last evaluation out.
void Tgrafcet::CreerSuivi() {
  ToolBar2 = new QToolBar("ToolBar2", Fond);
  ToolBar2->setOrientation(Qt::Vertical);
  ToolBar2->setMovable(false);
  ToolBar2->setIconSize(QSize(16, 16));
  Conduite = new TConduite(this, Excuter1, ToolBar2);
  ApresDessinGraf = DessinerSuivi;
  Image1->installEventFilter(this);
  PopupGraf = new QMenu(this);
  PointArret = new QAction("Point d'arrêt", PopupGraf);
  FixerTag(PointArret, 136);
  PointArret->setCheckable(true);
  EffacerPointsArret = new QAction("Effacer les points d'arrêt", PopupGraf);
  FixerTag(EffacerPointsArret, 137);
  PopupGraf->addAction(PointArret);
  Relier(PointArret, [this] { BasculerPointArret(LignePopup, ColonnePopup); });
  PopupGraf->addAction(EffacerPointsArret);
  Relier(EffacerPointsArret, ::EffacerPointsArret);
  EtapeInitiale1 = new QAction("Étape initiale", PopupGraf);
  EtapeInitiale1->setCheckable(true);
  FixerTag(EtapeInitiale1, 236);
  PopupGraf->addAction(EtapeInitiale1);
  Relier(EtapeInitiale1, [this] { Palette::BasculerEtapeInitiale(LignePopup, ColonnePopup); });
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Image1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    const QPoint d = Image1->Logique(p);  // the cell under the pointer at any zoom
    const TPosition c = CaseSous(d.x(), d.y());
    PointArret->setEnabled(PointArretPossible(c.Ligne, c.Colonne));
    PointArret->setChecked(PointArretEn(c.Ligne, c.Colonne));
    EtapeInitiale1->setVisible(Palette::EtapeInitialePossible(c.Ligne, c.Colonne));
    EtapeInitiale1->setChecked(Palette::EtapeInitialeEn(c.Ligne, c.Colonne));
    LignePopup = c.Ligne;
    ColonnePopup = c.Colonne;
    PopupGraf->popup(Image1->mapToGlobal(p));
  });
}

void Tgrafcet::FormCreate() {
  setWindowTitle("grafcet");
  setToolTip("EXECUTION");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // The chart is read beside the circuit while the circuit is worked: a transition's tooltip
  // shows under the pointer whichever of the two windows has the focus.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  Fond = new QWidget(this);
  setCentralWidget(Fond);
  setAcceptDrops(true);
  CreerMenus();
  CreerBarreOutils();

  Image1 = new SurfaceQt(Fond);
  // At least its designed width; wider with the window (a zoomed chart's texts then show further
  // right), the cells keeping their designed width.
  Image1->setMinimumWidth(LargeurImage);
  Image1->setMinimumHeight(22);
  Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  Image1->setToolTip("please");
  Image1->SurDeplacement = [](Qt::MouseButtons, QPoint p) {
    Proteger([&] {
      Palette::Image1MouseMove(p.x(), p.y());
      // While a chart runs, the hint over a transition says why it waits.
      const std::string suivi = BulleSuivi(LigneSouris, ColonneSouris);
      if (!suivi.empty() && suivi != EtatGrafcet.BulleImage1) {
        EtatGrafcet.BulleImage1 = suivi;
        SignalerEtatGrafcet();
      }
    });
  };
  Image1->SurDoubleClic = [](Qt::MouseButton, QPoint) { Proteger(Palette::Image1DblClick); };
  CanevasImage1 = &Image1->Toile();

  CreerPalette();
  CreerDefilement();
  CreerSuivi();
  CreerClavier();

  Label1 = new QLabel(Fond);
  Label1->setEnabled(false);
  QFont police = Label1->font();
  police.setBold(true);
  police.setPixelSize(13);
  Label1->setFont(police);
  Label1->setFixedHeight(QFontMetrics(police).height() + 2);
  Label1->setContentsMargins(0, 0, 6, 0);
  Image1->installEventFilter(this);
  Image1->SurRoueZoom = [this](int cran) { Zoomer(Image1->Zoom() + cran); };

  Timer1 = new QTimer(this);
  connect(Timer1, &QTimer::timeout, this, [this] { ReveilMinuterie(); });
  Timer1Graf.SurChangement = [this] { SuivreMinuterie(); };
  // Connected after the tick's own handler, so that it reads what the tick did.
  Marche = new TMarcheChrono(this);
  SuivreMinuterie();

  Disposer();
  Placer();

  Adaptateur = std::make_unique<FenetreQt>(this, 3016);
  FenetreGrafcet = Adaptateur.get();
  // The window's name in the current language, then the chart's file, or the name of a chart
  // never saved: whatever New, Open or a language change put in the caption.
  Adaptateur->FixerTitreMontre(
      [](const std::string& langue, const std::string& legende, const std::string&) {
        return (langue.empty() ? legende : langue) + " \u2014 " + NomDuGraf();
      });

  QPointer<Tgrafcet> moi(this);
  SurEtatGrafcet = [moi] {
    if (moi) moi->Rafraichir();
  };
  SurEtatExecution.push_back([moi] {
    if (moi) moi->Rafraichir();
  });

  // The cells are sized from the picture, which takes the height the other controls leave.
  for (QWidget* w : {static_cast<QWidget*>(this), Fond, BandeCommandes}) w->layout()->activate();
  Palette::DimensionnerCases(LargeurImage, Image1->height());
  LargeurImage1 = Image1->width();
  cree_ = true;
  Proteger([] { ChargerLangue(*FenetreGrafcet, Reglages[0]); });
  Label1->setText(Q(TexteCredit));
  Rafraichir();
}

void Tgrafcet::Rafraichir() {
  if (Adaptateur) Adaptateur->Retitrer();  // a save names a chart without changing the caption
  menu1->setVisible(EtatGrafcet.Menu1Visible);
  Buttonh->setEnabled(EtatGrafcet.ButtonhActif);
  Buttonb->setEnabled(EtatGrafcet.ButtonbActif);
  Image1->setToolTip(EtatGrafcet.BullesImage1 ? Q(EtatGrafcet.BulleImage1) : QString());
  const qreal opacite = EtatGrafcet.Transparent ? 150.0 / 255.0 : 1.0;
  if (windowOpacity() != opacite) {
    update();
    setWindowOpacity(opacite);
  }
  RANSPARENT1->setIcon(EtatGrafcet.ImageRANSPARENT1 >= 0 ? ImageOutil(EtatGrafcet.ImageRANSPARENT1)
                                                         : QIcon());
  Excuter2->setIcon(ImageOutil(ImageExcuter2));
  ToolButton10->setIcon(ImageOutil(ImageExcuter2));
  annuler1->setEnabled(GrafAnnulable());
  refaire1->setEnabled(GrafRefaisable());
  const bool norme = GrafNorme.Mode == TModeEvolution::Norme;
  const QString mode = (norme ? ModeNorme : ModeConcu)->text();
  if (BoutonMode->text() != mode) {
    BoutonMode->setText(mode);
    // Its new width at once: a language switch changes the name under the person's eyes.
    if (BandeCommandes->layout()) BandeCommandes->layout()->activate();
  }
  BoutonMode->setEnabled(!Timer1Graf.Enabled);
  stabilite1->setEnabled(norme && !Timer1Graf.Enabled);
  stabilite1->setChecked(norme && GrafNorme.Stabilite);
  nouveaux1->setChecked(ModeNouveauxGraf == TModeEvolution::Norme);
}

void Tgrafcet::Disposer() {
  auto* colonne = new QVBoxLayout(Fond);
  colonne->setContentsMargins(RecouvrementForm1, 0, 0, 0);
  colonne->setSpacing(3);
  colonne->addWidget(ToolBar1);
  auto* milieu = new QHBoxLayout;
  milieu->setContentsMargins(0, 0, 6, 0);
  milieu->setSpacing(4);
  auto* gauche = new QVBoxLayout;  // the palette's column, from its designed place
  gauche->setContentsMargins(0, 1, 0, 0);
  gauche->addWidget(menu1);
  // The run controls stand upright below the palette.
  gauche->addSpacing(8);
  gauche->addWidget(ToolBar2, 0, Qt::AlignLeft);
  gauche->addStretch(1);
  milieu->addLayout(gauche);
  milieu->addWidget(Image1, 1);
  colonne->addLayout(milieu, 1);
  auto* bande = new QHBoxLayout(BandeCommandes);
  bande->setContentsMargins(0, 0, 6, 0);
  bande->setSpacing(2);
  bande->addStretch(1);
  bande->insertWidget(0, BoutonMode);
  for (QToolButton* b : {SpeedButton2, Buttonh, Buttonb, SpeedButton1}) bande->addWidget(b);
  colonne->addWidget(BandeCommandes);
  colonne->addWidget(Label1);
}

QRect PlacementGrafcet(const QRect& zone, const QMargins& cadre, int largeur) {
  const int l = std::max(1, largeur - cadre.left() - cadre.right());
  const int h = std::max(1, zone.height() - cadre.top() - cadre.bottom());
  return {zone.right() - cadre.right() - l + 1, zone.top() + cadre.top(), l, h};
}

QMargins Tgrafcet::Cadre() const {
  const QWindow* w = windowHandle();
  return w ? w->frameMargins() : QMargins();
}

void Tgrafcet::Placer() {
  const QScreen* e = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!e) {
    resize(LargeurFenetre, 600);
    return;
  }
  cadrePlace_ = Cadre();
  const int largeur = largeurPresentation_ > 0 ? largeurPresentation_ : LargeurFenetre;
  setGeometry(PlacementGrafcet(e->availableGeometry(), cadrePlace_, largeur));
}

void Tgrafcet::PlacerSiLeCadreAChange() {
  // A window manager gives the frame only once it has the window on the screen (it may move the
  // window, or just draw its frame around it): placed again then, once, so the title bar is on
  // the screen. A move by the user afterwards stays.
  if (isVisible() && windowState() == Qt::WindowNoState && Cadre() != cadrePlace_) Placer();
}

void Tgrafcet::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  PlacerSiLeCadreAChange();
}

void Tgrafcet::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  PlacerSiLeCadreAChange();
}

void Tgrafcet::showEvent(QShowEvent* e) {
  Placer();
  if (QWindow* w = windowHandle()) w->installEventFilter(this);
  QMainWindow::showEvent(e);
  Proteger([this] { Palette::FormShow(LargeurEcran(this)); });
}

void Tgrafcet::hideEvent(QHideEvent* e) {
  QMainWindow::hideEvent(e);
  Proteger([this] { Palette::FormHide(LargeurEcran(this)); });
}

void Tgrafcet::dragEnterEvent(QDragEnterEvent* e) {
  AccepterGlisser(e);
}

void Tgrafcet::dropEvent(QDropEvent* e) {
  OuvrirDepot(this, e, OuvrirFichierDepose, [] {
    SignalerEtatForm1();
    SignalerEtatGrafcet();
  });
}

bool Tgrafcet::eventFilter(QObject* objet, QEvent* e) {
  if (objet == windowHandle() && e->type() == QEvent::Expose)
    QMetaObject::invokeMethod(this, &Tgrafcet::PlacerSiLeCadreAChange, Qt::QueuedConnection);
  // A picture of a new height (the window placed with its frame, another screen) gets cells that
  // fill it, and the chart is drawn again with them; a wider picture is drawn again over its new
  // width.
  if (objet == Image1 && e->type() == QEvent::Resize && cree_) {
    Proteger([this] {
      const int32_t avant = HauteurCase, largeurAvant = LargeurImage1;
      Palette::DimensionnerCases(LargeurImage, Image1->height());
      LargeurImage1 = Image1->width();
      if ((HauteurCase != avant || LargeurImage1 != largeurAvant) && NbElementsGraf > 0)
        DessinerGraf();
    });
  }
  // Ctrl and a left click on a step or a transition sets or clears its breakpoint.
  if (objet == Image1 && e->type() == QEvent::MouseButtonPress) {
    const auto* souris = static_cast<QMouseEvent*>(e);
    if (souris->button() == Qt::LeftButton && (souris->modifiers() & Qt::ControlModifier)) {
      const QPoint p = Image1->Logique(souris->position());
      Proteger([&] {
        const TPosition c = CaseSous(p.x(), p.y());
        BasculerPointArret(c.Ligne, c.Colonne);
      });
      return true;
    }
  }
  return QMainWindow::eventFilter(objet, e);
}

// ---- Zoom and presentation ----------------------------------------------------------------

void Tgrafcet::CreerZoom() {
  // The main window's texts (same Tags) and keys; the keys act while this window is active, the
  // main window's while it is.
  zoom1 = configuration1->addMenu("Zoom");
  FixerTag(zoom1, 323);
  zoomAvant1 = Element(zoom1, "Zoom avant", 324, -1, [this] { Zoomer(Image1->Zoom() + 1); });
  zoomArriere1 = Element(zoom1, "Zoom arrière", 325, -1, [this] { Zoomer(Image1->Zoom() - 1); });
  zoomReel1 = Element(zoom1, "Taille réelle", 326, -1, [this] { Zoomer(1); });
  zoomAjuste1 = Element(zoom1, "Ajuster à la fenêtre", 327, -1, [this] { ZoomAjuste(); });
  RaccourcisZoom(zoomAvant1, zoomArriere1, zoomReel1);
  zoomArriere1->setEnabled(false);
  if (ActionPresentation) {
    zoom1->addSeparator();
    zoom1->addAction(ActionPresentation);
  }
}

void Tgrafcet::Zoomer(int zoom) {
  zoom = std::clamp(zoom, 1, 4);
  if (zoom == Image1->Zoom()) return;
  Image1->FixerZoom(zoom);  // emptied in white: drawn again at the new resolution
  Proteger(DessinerGraf);
  zoomAvant1->setEnabled(zoom < 4);
  zoomArriere1->setEnabled(zoom > 1);
}

void Tgrafcet::ZoomAjuste() {
  const QSize etendue = EtendueGraf();
  if (etendue.isEmpty()) return Zoomer(1);
  const int zoom = Image1->ZoomQuiMontre(etendue.width(), etendue.height());
  // From the first row and column, as it was measured.
  DecalageLigne = DecalageColonne = 0;
  EtatGrafcet.ButtonhActif = true;
  Zoomer(zoom);
  Proteger(DessinerGraf);
  SignalerEtatGrafcet();
}

QSize Tgrafcet::EtendueGraf() {
  if (NbElementsGraf == 0) return {};
  const TDessinExporte d = DessinGrafEntier();
  if (d.Largeur <= 0 || d.Hauteur <= 0) return {};
  // Drawn on white, wide enough for the texts right of the last column, and measured: the
  // right-most and lowest pixels that are not white. The blank's frame, outlined in the pen the
  // drawing starts with, is drawn white here: it frames the picture, not the chart.
  QImage image(d.Largeur + 2 * PasColonne, d.Hauteur, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    CanevasQt toile(&image);
    toile.Stylo(clBlanc);
    Proteger([&] { d.Dessiner(toile); });
  }
  const QRgb blanc = qRgb(255, 255, 255);
  int droite = -1, bas = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = image.width() - 1; x > droite; --x) {
      if (ligne[x] != blanc) {
        droite = x;
        break;
      }
    }
    if (std::any_of(ligne, ligne + image.width(), [&](QRgb p) { return p != blanc; })) bas = y;
  }
  if (droite < 0) return {};
  // A margin as wide as the left one.
  return {droite + 1 + MargeX / 2, bas + 1 + MargeY / 2};
}

QSize Tgrafcet::Pourtour() const {
  return frameGeometry().size() - Image1->size();
}

void Tgrafcet::RetenirAvantPresentation() {
  if (avantRetenu_) return;
  avantRetenu_ = true;
  avantPresentation_ = geometry();
  visibleAvantPresentation_ = isVisible();
}

void Tgrafcet::Presenter(int largeur) {
  if (largeur > 0) {
    RetenirAvantPresentation();
    largeurPresentation_ = largeur;
    show();
    Placer();
    return;
  }
  if (largeurPresentation_ == 0) return;
  largeurPresentation_ = 0;
  avantRetenu_ = false;
  Zoomer(1);
  if (!visibleAvantPresentation_) {
    hide();
    Placer();
  } else {
    setGeometry(avantPresentation_);
  }
}
