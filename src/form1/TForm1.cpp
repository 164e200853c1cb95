#include "form1/TForm1.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "fenetregrafcet/TConduite.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Annulation.h"
#include "form1/Commandes.h"
#include "form1/Exemples.h"
#include "form1/ExportCircuit.h"
#include "form1/Fichiers.h"
#include "form1/Interaction.h"
#include "form1/Maintien.h"
#include "form1/Presentation.h"
#include "form1/TAccueil.h"
#include "form1/TCarteModbus.h"
#include "form1/TControleExercice.h"
#include "grafcet/Graf.h"
#include "grafcet/Palette.h"
#include "platform/ApplicationQt.h"
#include "platform/BureauQt.h"
#include "platform/CanevasQt.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/FenetreQt.h"
#include "platform/Fenetres.h"
#include "platform/ImagesOutilsQt.h"
#include "platform/SurfaceQt.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

namespace {

// A handler's errors reach the top-level report here, before they could cross Qt's own frames.
// Afterwards both windows show what the command changed (undo offered, unsaved changes marked).
void Relier(QAction* a, std::function<void()> gestionnaire) {
  QObject::connect(a, &QAction::triggered, a, [g = std::move(gestionnaire)] {
    Proteger(g);
    SignalerEtatForm1();
    SignalerEtatGrafcet();
  });
}

QAction* Action(QObject* parent, const char* texte, int32_t tag) {
  auto* a = new QAction(QString::fromUtf8(texte), parent);
  if (tag != 0) FixerTag(a, tag);
  return a;
}

QAction* Element(QMenu* menu, const char* texte, int32_t tag, std::function<void()> g) {
  QAction* a = Action(menu, texte, tag);
  menu->addAction(a);
  Relier(a, std::move(g));
  return a;
}

TBouton Bouton(Qt::MouseButton b) {
  if (b == Qt::LeftButton) return TBouton::Gauche;
  if (b == Qt::RightButton) return TBouton::Droit;
  return TBouton::Milieu;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  FormCreate();
}

TForm1::~TForm1() {
  if (FenetreForm1 == Adaptateur.get()) FenetreForm1 = nullptr;
  if (CanevasForm1 == &Surface->Toile()) CanevasForm1 = nullptr;
  if (CanevasCourant == &Surface->Toile()) CanevasCourant = nullptr;
  SurEtatForm1 = nullptr;
  TimerMaintien.SurChangement = nullptr;
  if (ActionPresentation == presentation1) ActionPresentation = nullptr;
}

void TForm1::CreerMenus() {
  QMenuBar* barre = menuBar();
  Fichier1 = barre->addMenu("Fichier");
  FixerTag(Fichier1, 1);
  nouveau = Element(Fichier1, "Nouveau", 2, form1::nouveauClick);
  ouvrir1 = Element(Fichier1, "ouvrir", 3, form1::ouvrir1Click);
  Enregistrer1 = Element(Fichier1, "Enregistrer", 4, form1::Enregistrer1Click);
  Enregistrersous1 = Element(Fichier1, "Enregistrer sous...", 111, form1::Enregistrersous1Click);
  Quiter1 = Element(Fichier1, "Quiter", 6, form1::Quiter1Click);
  // The picture of the whole circuit, as a file or on paper, before Quit.
  exporter1 = Element(Fichier1, "Exporter l'image...", 181, form1::ExporterClick);
  imprimer1 = Element(Fichier1, "Imprimer...", 182, form1::ImprimerClick);
  Fichier1->insertActions(Quiter1, {exporter1, imprimer1});
  Fichier1->insertSeparator(Quiter1);
  recents1 = MenuRecents(Fichier1, exporter1, TGenreFichier::Circuit, 185, 186,
                         [](const std::string& chemin) {
                           Proteger([&] { form1::OuvrirCircuitChoisi(chemin); });
                           SignalerEtatForm1();
                           SignalerEtatGrafcet();
                         });
  // The examples, after the recent circuits: read from their folder each time the menu opens,
  // titled in the current language.
  exemples1 = new QMenu("Exemples", Fichier1);
  FixerTag(exemples1, 316);
  Fichier1->insertMenu(exporter1, exemples1);
  connect(exemples1, &QMenu::aboutToShow, this, [this] {
    exemples1->clear();
    const auto liste = ListerExemples(Reglages[0]);
    if (liste.empty())
      exemples1->addAction(QString::fromStdString(Formater(Messages[227], DossierExemples())))
          ->setEnabled(false);
    for (const auto& e : liste)
      Relier(exemples1->addAction(QString::fromStdString(e.Titre)), [e] { OuvrirExemple(e); });
  });
  nouveau->setIcon(ImageOutil(0));
  ouvrir1->setIcon(ImageOutil(1));
  Enregistrer1->setIcon(ImageOutil(2));
  Quiter1->setIcon(ImageOutil(3));

  edition1 = barre->addMenu("edition");
  FixerTag(edition1, 40);
  couper1 = Element(edition1, "couper", 36, form1::coupperClick);
  copie1 = Element(edition1, "copie", 37, form1::copy1Click);
  coller2 = Element(edition1, "coller", 38, form1::colerClick);
  supprimer1 = Element(edition1, "supprimer", 39, form1::ToolButton16Click);
  annuler1 = Element(edition1, "Annuler", 183, AnnulerCircuit);
  refaire1 = Element(edition1, "Rétablir", 184, RefaireCircuit);
  edition1->insertActions(couper1, {annuler1, refaire1});
  edition1->insertSeparator(couper1);

  graf71 = Action(barre, "graf7", 16);
  barre->addAction(graf71);
  Relier(graf71, form1::ToolButton12Click);

  configuraion1 = barre->addMenu("configuraion");
  FixerTag(configuraion1, 10);
  langage1 = Element(configuraion1, "langage", 21, form1::langage1Click);
  decamenu1 = configuraion1->addMenu("decamenu");
  FixerTag(decamenu1, 43);
  decagauche1 = Element(decamenu1, "decagauche", 44, form1::decagauche1Click);
  decadroit1 = Element(decamenu1, "decadroit", 45, form1::decadroit1Click);
  decahaut1 = Element(decamenu1, "decahaut", 46, form1::decahaut1Click);
  decabas1 = Element(decamenu1, "decabas", 47, form1::decabas1Click);
  nomdescomposant1 =
      Element(configuraion1, "* nom des composant", 24, form1::nomdescomposant1Click);
  vitessedeverins1 = Element(configuraion1, "vitesse des verins", 8, form1::vitessedeverins1Click);
  vitessedesmoteurs1 =
      Element(configuraion1, "vitesse des moteurs", 9, form1::vitessedesmoteurs1Click);
  couleurfond1 = Element(configuraion1, "couleur fond", 22, form1::couleurfond1Click);
  couleurpolice1 = Element(configuraion1, "police", 23, form1::couleurpolice1Click);

  // The zoom: what a class reads on a projector. The desktop's keys, and Ctrl with the wheel.
  zoom1 = configuraion1->addMenu("Zoom");
  FixerTag(zoom1, 323);
  zoomAvant1 = Element(zoom1, "Zoom avant", 324, [this] { Zoomer(Surface->Zoom() + 1); });
  zoomArriere1 = Element(zoom1, "Zoom arrière", 325, [this] { Zoomer(Surface->Zoom() - 1); });
  zoomReel1 = Element(zoom1, "Taille réelle", 326, [this] { Zoomer(1); });
  zoomAjuste1 = Element(zoom1, "Ajuster à la fenêtre", 327, [this] { ZoomAjuste(); });
  RaccourcisZoom(zoomAvant1, zoomArriere1, zoomReel1);
  presentation1 = Action(zoom1, "Mode présentation", 328);
  presentation1->setCheckable(true);
  presentation1->setShortcut(QKeySequence(Qt::Key_F11));
  presentation1->setShortcutContext(Qt::ApplicationShortcut);
  ActionPresentation = presentation1;  // in the GRAFCET window's zoom menu too
  zoom1->addSeparator();
  zoom1->addAction(presentation1);
  connect(presentation1, &QAction::toggled, this, [this](bool oui) { Presenter(oui); });

  outil1 = barre->addMenu("outil");
  FixerTag(outil1, 41);
  createur1 = Element(outil1, "createur", 42, form1::createur1Click);
  controle1 = Element(outil1, "Contrôler avec un exercice...", 211, [this] { controle1Click(); });
  modbus1 = Element(outil1, "Carte Modbus...", 266, [this] { modbus1Click(); });

  APROPOS1 = barre->addMenu("AIDE");
  FixerTag(APROPOS1, 11);
  aide1 = Element(APROPOS1, "aide", 11, form1::aide1Click);
  APROPOS2 = Element(APROPOS1, "A PROPOS", 12, form1::APROPOS2Click);

  // The desktop's keys beside the designed menus, shown in them.
  nouveau->setShortcut(QKeySequence::New);
  ouvrir1->setShortcut(QKeySequence::Open);
  Enregistrer1->setShortcut(QKeySequence::Save);
  Enregistrersous1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  // Qt has no standard key for Quit on some desktops: Ctrl+Q is given outright.
  Quiter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  couper1->setShortcut(QKeySequence::Cut);
  copie1->setShortcut(QKeySequence::Copy);
  coller2->setShortcut(QKeySequence::Paste);
  supprimer1->setShortcut(QKeySequence::Delete);
  annuler1->setShortcut(QKeySequence::Undo);
  refaire1->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  aide1->setShortcut(QKeySequence::HelpContents);

  PopupMenu1 = new QMenu(this);
  ajout = Element(PopupMenu1, "ajouter un composant", 25, form1::ajoutClick);
  modifier1 = Element(PopupMenu1, "modifier", 26, form1::modifier1Click);
  PopupMenu1->addSeparator();  // N1
  copy1 = Element(PopupMenu1, "copy", 37, form1::copy1Click);
  coupper = Element(PopupMenu1, "couper", 36, form1::coupperClick);
  coler = Element(PopupMenu1, "coller", 38, form1::colerClick);
  suprimer1 = Element(PopupMenu1, "suprimer", 39, form1::ToolButton16Click);
}

void TForm1::CreerBarreOutils() {
  ToolBar1 = addToolBar("ToolBar1");
  ToolBar1->setMovable(false);
  struct Bouton {
    QAction** action;
    int32_t tag;
    const char* bulle;
    int image;
    void (*gestionnaire)();
    bool separateur;  // a separator before it
  };
  const Bouton boutons[] = {
      {&ToolButton4, 502, "", 0, form1::nouveauClick, false},
      {&ToolButton6, 503, "", 1, form1::ouvrir1Click, false},
      {&ToolButton8, 504, "", 2, form1::Enregistrer1Click, false},
      {&ToolButton10, 506, "", 3, form1::ToolButton10Click, false},
      {&ToolButton12, 516, "GRAFCET", 4, form1::ToolButton12Click, true},
      {&ToolButton14, 513, "EXECUTER LE GRAFCET", 5, form1::ToolButton14Click, false},
      {&ToolButton17, 0, "", 8, form1::ToolButton17Click, false},
      {&ToolButton16, 527, "SUPPRIMER LE COMPOSANT", 6, form1::ToolButton16Click, true},
      {&ToolButton19, 526, "MODIFIER UN COMPOSANT", 7, form1::modifier1Click, false},
      {&ToolButton1, 0, "", 11, form1::ToolButton1Click, true},
  };
  for (const auto& b : boutons) {
    if (b.separateur) ToolBar1->addSeparator();
    QAction* a = Action(ToolBar1, "", b.tag);
    a->setIcon(ImageOutil(b.image));
    a->setToolTip(QString::fromUtf8(b.bulle));
    ToolBar1->addAction(a);
    Relier(a, b.gestionnaire);
    *b.action = a;
  }
  ToolButton1->setCheckable(true);
  ToolButton17->setEnabled(false);
  // F5 executes, Escape or Shift+F5 stops; neither toggles what the other did.
  auto touche = [this](QKeySequence k, std::function<void()> g) {
    auto* s = new QShortcut(k, this);
    connect(s, &QShortcut::activated, this, [g = std::move(g)] {
      Proteger(g);
      SignalerEtatForm1();
      SignalerEtatGrafcet();
    });
  };
  touche(QKeySequence(Qt::Key_F5), [] {
    if (!Timer1Graf.Enabled) form1::ToolButton14Click();
  });
  for (QKeySequence k : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::SHIFT | Qt::Key_F5)})
    touche(k, [] {
      if (Timer1Graf.Enabled) form1::ToolButton17Click();
    });
}

void TForm1::FormCreate() {
  setWindowTitle("SIMULATION");
  CreerMenus();
  CreerBarreOutils();
  // Before the help menu, which stays the last, as on every desktop.
  Marche1 = new QMenu("Marche", this);
  menuBar()->insertMenu(APROPOS1->menuAction(), Marche1);
  FixerTag(Marche1, 138);
  Conduite = new TConduite(this, Marche1, ToolBar1);
  Panneau = new QLabel(this);
  Panneau->setMinimumWidth(50);
  statusBar()->addWidget(Panneau);
  PanneauMarche = new QLabel(this);
  statusBar()->addWidget(PanneauMarche);
  Conduite->Etat = PanneauMarche;
  Conduite->Rafraichir();

  auto* zone = new QWidget(this);
  auto* grille = new QGridLayout(zone);
  grille->setContentsMargins(0, 0, 0, 0);
  grille->setSpacing(0);
  Surface = new SurfaceQt(zone);
  DefilementH = new QScrollBar(Qt::Horizontal, zone);
  DefilementV = new QScrollBar(Qt::Vertical, zone);
  DefilementH->hide();
  DefilementV->hide();
  grille->addWidget(Surface, 0, 0);
  grille->addWidget(DefilementV, 0, 1);
  grille->addWidget(DefilementH, 1, 0);
  setCentralWidget(zone);
  // Only a person's moves of a bar shift the view; the bars follow the view in AjusterDefilement.
  connect(DefilementH, &QScrollBar::actionTriggered, this, [this](int) {
    Proteger([this] { form1::DefilerVers(-DefilementH->sliderPosition(), DecalageY); });
  });
  connect(DefilementV, &QScrollBar::actionTriggered, this, [this](int) {
    Proteger([this] { form1::DefilerVers(DecalageX, -DefilementV->sliderPosition()); });
  });
  Surface->setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  Surface->installEventFilter(this);
  Surface->SurRoueZoom = [this](int cran) { Zoomer(Surface->Zoom() + cran); };
  CreerClavier();
  // While a run is paused, what the student does by hand is read again beside the transitions.
  Surface->SurAppui = [](Qt::MouseButton b, QPoint p) {
    Proteger([&] {
      form1::FormMouseDown(Bouton(b), p.x(), p.y());
      form1::DebutMaintien(Bouton(b), p.x(), p.y());
      ApresActionManuelle();
    });
  };
  // Qt turns the second press of a double-click into a double-click event: it is a button-down
  // like any other, so quick clicks press and release a component every time.
  Surface->SurDoubleClic = Surface->SurAppui;
  Surface->SurRelache = [this](Qt::MouseButton b, QPoint p) {
    Proteger([&] {
      form1::FinMaintien();
      form1::FormMouseUp(Bouton(b), p.x(), p.y());
      ApresActionManuelle();
    });
    AjusterDefilement();  // a drag may have taken a component beyond the view
  };
  Surface->SurDeplacement = [](Qt::MouseButtons, QPoint p) {
    Proteger([&] {
      form1::DeplacementMaintien(p.x(), p.y());
      form1::FormMouseMove(p.x(), p.y());
    });
  };
  TimerMaintienQt = new QTimer(this);
  connect(TimerMaintienQt, &QTimer::timeout, this, [] { Proteger(form1::TimerMaintienTimer); });
  TimerMaintien.SurChangement = [this] {
    if (TimerMaintien.Enabled)
      TimerMaintienQt->start(std::max(1, int(TimerMaintien.Interval)));
    else
      TimerMaintienQt->stop();
  };
  Surface->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Surface, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(Surface->mapToGlobal(p)); });
  // The popup menu anywhere in the window: over the menu bar, the tool bar and the status bar
  // too, in place of Qt's menu of tool bars (which could hide ToolBar1 with no way back).
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

  CanevasForm1 = &Surface->Toile();
  CanevasCourant = CanevasForm1;
  CanevasForm1->Pinceau(CouleurFond);
  Adaptateur = std::make_unique<FenetreQt>(this, 3014);
  Adaptateur->FixerSurface(Surface);
  // The window's name in the current language, then the circuit's file (or the credit while a
  // chart runs). The caption New and Open put in it names no file, and a circuit never saved is
  // named as the New command is, in the current language.
  Adaptateur->FixerTitreMontre(
      [this](const std::string& langue, const std::string& legende, const std::string& titre) {
        std::string nom = titre;
        if (titre == "Nouveau" && nouveau) nom = nouveau->text().remove('&').toStdString();
        const std::string fenetre = langue.empty() ? legende : langue;
        // The drawing is named for a screen reader as the window is, in its language.
        Surface->setAccessibleName(QString::fromStdString(fenetre));
        if (nom.empty()) return fenetre;
        return fenetre + " \u2014 " + nom;
      });
  Adaptateur->PorterTitreApplication();
  Adaptateur->SurRepeindre = [] { Proteger(FormPaint); };
  // Without a window manager (a bare X server, a kiosk) nothing maximises the window: give it the
  // screen's available area first, so it covers the screen either way.
  Adaptateur->SurMontrer = [this] {
    if (auto* ecran = screen()) setGeometry(ecran->availableGeometry());
    showMaximized();
  };
  FenetreForm1 = Adaptateur.get();

  QPointer<TForm1> moi(this);
  SurEtatForm1 = [moi] {
    if (moi) moi->Rafraichir();
  };
  SurEtatExecution.push_back([moi] {
    if (moi) moi->Rafraichir();
  });

  Proteger(form1::FormCreate);
  Rafraichir();
}

void TForm1::Zoomer(int zoom) {
  zoom = std::clamp(zoom, 1, 4);
  if (zoom == Surface->Zoom()) return;
  Surface->FixerZoom(zoom);
  Surface->Effacer(CouleurFond);
  Proteger(FormPaint);
  AjusterDefilement();
  zoomAvant1->setEnabled(zoom < 4);
  zoomArriere1->setEnabled(zoom > 1);
}

void TForm1::ZoomAjuste() {
  if (NbComposants <= 0) return Zoomer(1);
  // What the picture export takes: all the drawing covers, names included, with its margin;
  // brought to the view's top-left corner.
  const TDessinExporte d = DessinCircuitEntier();
  const int zoom = Surface->ZoomQuiMontre(d.Largeur, d.Hauteur);
  Proteger([&] { form1::DefilerVers(DecalageX - d.OrigineX, DecalageY - d.OrigineY); });
  Zoomer(zoom);
  Proteger(FormPaint);
}

void TForm1::Presenter(bool oui) {
  QScreen* ecran = screen();
  if (!ecran) return;
  const QRect zone = ecran->availableGeometry();
  if (!oui) {
    Zoomer(1);
    if (grafcet) grafcet->Presenter(0);
    setGeometry(zone);
    showMaximized();
    return;
  }
  // Both windows on the screen first, so that their frames and controls are known; the GRAFCET
  // window's place and visibility noted before, so that the end of the presentation gives them
  // back.
  if (grafcet) grafcet->RetenirAvantPresentation();
  if (grafcet && !grafcet->isVisible()) {
    grafcet->show();
    QCoreApplication::processEvents();
  }
  const QSize pourtour = frameGeometry().size() - Surface->size();
  TTailleEcran circuit, graf, pourtourGraf;
  if (NbComposants > 0) {
    const TDessinExporte d = DessinCircuitEntier();
    circuit = {d.Largeur, d.Hauteur};
  }
  if (grafcet) {
    const QSize e = grafcet->EtendueGraf();
    graf = {e.width(), e.height()};
    pourtourGraf = {grafcet->Pourtour().width(), grafcet->Pourtour().height()};
  }
  const TPartageEcran partage =
      PartagerEcran({zone.width(), zone.height()}, circuit, {pourtour.width(), pourtour.height()},
                    graf, pourtourGraf, grafcet ? Tgrafcet::LargeurFenetre : 0);
  // The GRAFCET window against the screen's right edge; the circuit takes the rest, frame
  // included.
  if (grafcet) grafcet->Presenter(partage.LargeurGraf);
  const int droite = grafcet ? grafcet->frameGeometry().left() : zone.right() + 1;
  const QMargins cadre(
      geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
      frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
  showNormal();
  setGeometry(QRect(QPoint(zone.left(), zone.top()), QPoint(droite - 1, zone.bottom()))
                  .marginsRemoved(cadre));
  // Laid out at the new sizes before the zooms are chosen from them.
  if (QLayout* l = layout()) l->activate();
  QCoreApplication::processEvents();
  ZoomAjuste();
  if (grafcet) grafcet->ZoomAjuste();
}

void TForm1::MontrerAccueil() {
  if (!Accueil) Accueil = new TAccueil(this);
  Accueil->Liste->setAccessibleName(exemples1->title().remove('&'));
  Accueil->Montrer();
}

void TForm1::controle1Click() {
  auto choisi = LesDialogues().Ouvrir({"exercice|*.txt", "txt", ".", false});
  if (!choisi) return;
  if (!Controle) Controle = new TControleExercice(this);
  Controle->Commencer(*choisi);
}

void TForm1::modbus1Click() {
  if (!CarteModbus) CarteModbus = new TCarteModbus(this);
  CarteModbus->Montrer();
}

void TForm1::Rafraichir() {
  Panneau->setText(
      QString::fromUtf8(EtatForm1.Panneau.data(), qsizetype(EtatForm1.Panneau.size())));
  switch (EtatForm1.Curseur) {
    case TCurseur::Defaut:
      Surface->setCursor(Qt::ArrowCursor);
      break;
    case TCurseur::Main:
      Surface->setCursor(Qt::PointingHandCursor);
      break;
    case TCurseur::Deplacement:
      Surface->setCursor(Qt::SizeAllCursor);
      break;
  }
  ToolButton1->setChecked(EtatForm1.ToolButton1Enfonce);
  nomdescomposant1->setIcon(EtatForm1.MarqueNoms ? ImageOutil(10) : QIcon());
  ToolButton14->setEnabled(ToolButton14Actif);
  ToolButton17->setEnabled(ToolButton17Actif);
  if (EtatForm1.NumeroAnnonce != annonceMontree_) {
    annonceMontree_ = EtatForm1.NumeroAnnonce;
    statusBar()->showMessage(
        QString::fromUtf8(EtatForm1.Annonce.data(), qsizetype(EtatForm1.Annonce.size())), 8000);
  }
  AjusterDefilement();
  annuler1->setEnabled(CircuitAnnulable());
  refaire1->setEnabled(CircuitRefaisable());
  setWindowModified(CircuitModifie);
}

void TForm1::AjusterDefilement() {
  const TRect e = form1::EtendueCircuit();
  auto ajuster = [](QScrollBar* barre, int32_t debut, int32_t fin, int32_t vue, int32_t page) {
    // The view shows [vue, vue + page) of the circuit; the bar runs over the circuit and the view.
    const bool depasse = NbComposants > 0 && (debut < vue || fin > vue + page);
    const QSignalBlocker bloque(barre);
    barre->setRange(std::min(debut, vue), std::max(fin - page, vue));
    barre->setPageStep(std::max(1, page));
    barre->setSingleStep(20);
    barre->setValue(vue);
    barre->setVisible(depasse);
  };
  ajuster(DefilementH, e.Left, e.Right, -DecalageX, Surface->LargeurVue());
  ajuster(DefilementV, e.Top, e.Bottom, -DecalageY, Surface->HauteurVue());
}

void TForm1::closeEvent(QCloseEvent* e) {
  bool fermer = false;
  Proteger([&] { fermer = form1::FormCloseQuery(); });
  if (!fermer) {
    e->ignore();
    return;
  }
  e->accept();
  Proteger(form1::FormClose);
}

void TForm1::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Proteger(form1::FormActivate);
  // Unsaved changes are marked in the title the desktop's way: Qt shows the "[*]" as "*" while
  // the window is modified and hides it otherwise.
  if (e->type() == QEvent::WindowTitleChange && !windowTitle().startsWith("[*]"))
    setWindowTitle("[*]" + windowTitle());
  QMainWindow::changeEvent(e);
}

void TForm1::keyPressEvent(QKeyEvent* e) {
  // The designed key codes: Delete is 46.
  int32_t touche = e->key() == Qt::Key_Delete ? form1::ToucheSuppr : 0;
  // The arrow keys move the selection; their key codes follow Delete's numbering.
  switch (e->key()) {
    case Qt::Key_Left:
      touche = form1::ToucheGauche;
      break;
    case Qt::Key_Up:
      touche = form1::ToucheHaut;
      break;
    case Qt::Key_Right:
      touche = form1::ToucheDroite;
      break;
    case Qt::Key_Down:
      touche = form1::ToucheBas;
      break;
    default:
      break;
  }
  Proteger([&] { form1::FormKeyDown(touche); });
  QMainWindow::keyPressEvent(e);
}

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
  AccepterGlisser(e);
}

void TForm1::dropEvent(QDropEvent* e) {
  OuvrirDepot(this, e, OuvrirFichierDepose, [] {
    SignalerEtatForm1();
    SignalerEtatGrafcet();
  });
}

bool TForm1::eventFilter(QObject* objet, QEvent* e) {
  // The surface keeps its picture when uncovered; a new size is drawn again by the paint handler
  // once the surface has grown its picture.
  if (objet == Surface && e->type() == QEvent::Resize)
    QMetaObject::invokeMethod(
        this,
        [this] {
          Proteger(FormPaint);
          AjusterDefilement();
        },
        Qt::QueuedConnection);
  return QMainWindow::eventFilter(objet, e);
}
