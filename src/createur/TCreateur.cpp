/*
 * Runs the window in which element definitions and the shapes of their two drawings are edited.
 * The constructor creates the widgets, then fills in their texts, then shows the document; from
 * there an edit goes to doc_ first and Rafraichir reads the result back into the controls. The
 * methods share the choice: courant_ counts definitions from 0, dessin_ is 1 or 2, and forme_
 * counts shapes from 1, with 0 for none. While rafraichissement_ is set, the handlers that
 * refilling the controls would trigger return at once. A mouse gesture runs through Appui,
 * Deplacement and Relache, lives in apercu_ and reaches doc_ at the release.
 */
#include "createur/TCreateur.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "createur/Gestes.h"
#include "createur/TextesCreateur.h"
#include "platform/ApplicationQt.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/FichierType.h"
#include "platform/NomsOctets.h"
#include "platform/SurfaceQt.h"
#include "render/ElementsPerso.h"

namespace {
// fromStdString reads the bytes as UTF-8, so the strings passed here must be UTF-8.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
// Looks the text up at each call, so after a change of language the callers have to set their
// texts again, which Traduire does.
QString T(int k) {
  return Q(Texte(k));
}

// Without keyboard tracking valueChanged waits for Enter or the loss of focus: typing 120 makes
// one edit of the shape, not three with 1, 12 and 120. The range is that of int, so setValue does
// not cut a number read from a definition.
QSpinBox* Nombre(QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  s->setKeyboardTracking(false);
  return s;
}
}  // namespace

// The order matters: Traduire writes to widgets that Construire creates, and it also fills
// sorteNouvelle_, from which Appui takes the kind of a new shape.
TCreateur::TCreateur() {
  Construire();
  Traduire();
  Rafraichir();
}

// The three columns and the menus come before the two Relier methods, which connect to the widgets
// and would otherwise use pointers not yet set. The stretch of 1 gives the middle column the spare
// width.
void TCreateur::Construire() {
  auto* centre = new QWidget(this);
  setCentralWidget(centre);
  auto* rangee = new QHBoxLayout(centre);
  rangee->addLayout(ConstruireListe(centre));
  rangee->addLayout(ConstruireDefinition(centre), 1);
  rangee->addLayout(ConstruireFormes(centre));
  ConstruireMenus();
  RelierElements();
  RelierDessin();
  // The element that Actionner works on starts at (8, 8) in state 2, the state every release
  // returns it to.
  travail_ = ElementPlace(8, 8, 2, couleur_);
}

// Left: the definitions and what can be done to them.
QLayout* TCreateur::ConstruireListe(QWidget* centre) {
  auto* gauche = new QVBoxLayout;
  etiquetteListe_ = new QLabel(centre);
  liste_ = new QListWidget(centre);
  liste_->setMinimumWidth(220);
  liste_->setWordWrap(true);
  liste_->setResizeMode(QListView::Adjust);
  gauche->addWidget(etiquetteListe_);
  gauche->addWidget(liste_, 1);
  auto* grilleBoutons = new QGridLayout;
  boutonNouveau_ = new QPushButton(centre);
  boutonDupliquer_ = new QPushButton(centre);
  boutonSupprimer_ = new QPushButton(centre);
  boutonMonter_ = new QPushButton(centre);
  boutonDescendre_ = new QPushButton(centre);
  grilleBoutons->addWidget(boutonNouveau_, 0, 0);
  grilleBoutons->addWidget(boutonDupliquer_, 0, 1);
  grilleBoutons->addWidget(boutonSupprimer_, 1, 0);
  grilleBoutons->addWidget(boutonMonter_, 2, 0);
  grilleBoutons->addWidget(boutonDescendre_, 2, 1);
  gauche->addLayout(grilleBoutons);
  return gauche;
}

// Middle: the definition and its magnified drawing.
QLayout* TCreateur::ConstruireDefinition(QWidget* centre) {
  auto* milieu = new QVBoxLayout;
  auto* ligneNom = new QGridLayout;
  etiquetteNom_ = new QLabel(centre);
  nom_ = new QLineEdit(centre);
  etiquetteComportement_ = new QLabel(centre);
  comportement_ = new QComboBox(centre);
  comportement_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  explication_ = new QLabel(centre);
  explication_->setWordWrap(true);
  ligneNom->addWidget(etiquetteNom_, 0, 0);
  ligneNom->addWidget(nom_, 0, 1);
  ligneNom->addWidget(etiquetteComportement_, 1, 0);
  ligneNom->addWidget(comportement_, 1, 1, Qt::AlignLeft);
  ligneNom->addWidget(explication_, 2, 0, 1, 2);
  milieu->addLayout(ligneNom);
  auto* ligneDessin = new QHBoxLayout;
  dessin1_ = new QRadioButton(centre);
  dessin2_ = new QRadioButton(centre);
  // The group makes the two buttons exclusive, so checking one unchecks the other; RelierDessin
  // relies on this and listens to dessin1_ alone.
  auto* groupe = new QButtonGroup(this);
  groupe->addButton(dessin1_);
  groupe->addButton(dessin2_);
  dessin1_->setChecked(true);
  ligneDessin->addWidget(dessin1_);
  ligneDessin->addWidget(dessin2_);
  ligneDessin->addStretch(1);
  milieu->addLayout(ligneDessin);
  aire_ = new TAireDessin;
  defilement_ = new QScrollArea(centre);
  // The scroll area takes ownership of aire_, which is why it was created without a parent.
  defilement_->setWidget(aire_);
  defilement_->setMinimumSize(320, 320);
  milieu->addWidget(defilement_, 1);
  auto* ligneOutils = new QHBoxLayout;
  etiquetteSorteNouvelle_ = new QLabel(centre);
  sorteNouvelle_ = new QComboBox(centre);
  sorteNouvelle_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  pleinNouvelle_ = new QCheckBox(centre);
  etiquetteLoupe_ = new QLabel(centre);
  loupe_ = new QComboBox(centre);
  // The magnification travels as item data, so the handler reads it from there and the list can
  // change without a table to keep in step.
  for (int z : {1, 2, 3, 4, 6, 8}) loupe_->addItem(QString("%1×").arg(z), z);
  // Index 2 is 3×, the value loupe_ of TAireDessin starts with. The handler is not connected yet,
  // so this line does not call FixerLoupe and the two defaults must agree.
  loupe_->setCurrentIndex(2);
  etiquetteGrille_ = new QLabel(centre);
  grille_ = new QSpinBox(centre);
  // The minimum of 1 matters: Accroche divides by this value.
  grille_->setRange(1, 50);
  boutonCouleur_ = new QPushButton(centre);
  boutonFond_ = new QPushButton(centre);
  // Two rows, so that the window fits a 1280-pixel screen in every language: what a new shape
  // is, then how the drawing is shown and coloured.
  for (QWidget* w :
       std::initializer_list<QWidget*>{etiquetteSorteNouvelle_, sorteNouvelle_, pleinNouvelle_})
    ligneOutils->addWidget(w);
  ligneOutils->addStretch(1);
  milieu->addLayout(ligneOutils);
  auto* ligneVue = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{etiquetteLoupe_, loupe_, etiquetteGrille_,
                                                    grille_, boutonCouleur_, boutonFond_})
    ligneVue->addWidget(w);
  ligneVue->addStretch(1);
  milieu->addLayout(ligneVue);
  etiquetteAncre_ = new QLabel(centre);
  milieu->addWidget(etiquetteAncre_);
  return milieu;
}

// Right: the shapes of the drawing, the selected one's numbers, the real size.
QLayout* TCreateur::ConstruireFormes(QWidget* centre) {
  auto* droite = new QVBoxLayout;
  etiquetteFormes_ = new QLabel(centre);
  formes_ = new QListWidget(centre);
  formes_->setMinimumWidth(300);
  droite->addWidget(etiquetteFormes_);
  droite->addWidget(formes_, 1);
  auto* boutonsFormes = new QHBoxLayout;
  boutonSupprimerForme_ = new QPushButton(centre);
  boutonMonterForme_ = new QPushButton(centre);
  boutonDescendreForme_ = new QPushButton(centre);
  boutonsFormes->addWidget(boutonSupprimerForme_);
  boutonsFormes->addWidget(boutonMonterForme_);
  boutonsFormes->addWidget(boutonDescendreForme_);
  droite->addLayout(boutonsFormes);
  auto* nombres = new QGridLayout;
  etiquetteSorte_ = new QLabel(centre);
  sorte_ = new QComboBox(centre);
  sorte_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  plein_ = new QCheckBox(centre);
  etiquetteDX_ = new QLabel(centre);
  etiquetteDY_ = new QLabel(centre);
  etiquetteLargeur_ = new QLabel(centre);
  etiquetteHauteur_ = new QLabel(centre);
  dx_ = Nombre(centre);
  dy_ = Nombre(centre);
  largeur_ = Nombre(centre);
  hauteur_ = Nombre(centre);
  nombres->addWidget(etiquetteSorte_, 0, 0);
  nombres->addWidget(sorte_, 0, 1, 1, 2);
  nombres->addWidget(plein_, 0, 3);
  nombres->addWidget(etiquetteDX_, 1, 0);
  nombres->addWidget(dx_, 1, 1);
  nombres->addWidget(etiquetteDY_, 1, 2);
  nombres->addWidget(dy_, 1, 3);
  nombres->addWidget(etiquetteLargeur_, 2, 0);
  nombres->addWidget(largeur_, 2, 1);
  nombres->addWidget(etiquetteHauteur_, 2, 2);
  nombres->addWidget(hauteur_, 2, 3);
  droite->addLayout(nombres);
  etiquetteReelle_ = new QLabel(centre);
  droite->addWidget(etiquetteReelle_);
  // The three pictures take the element's size; a large element scrolls.
  auto* cadreReels = new QWidget;
  auto* reels = new QHBoxLayout(cadreReels);
  // Makes the frame follow the size of its contents, so that when RafraichirDessin resizes the
  // three pictures the frame grows with them and the scroll area can scroll it.
  reels->setSizeConstraint(QLayout::SetFixedSize);
  reel1_ = new SurfaceQt(cadreReels);
  reel2_ = new SurfaceQt(cadreReels);
  actionne_ = new SurfaceQt(cadreReels);
  for (SurfaceQt* s : {reel1_, reel2_, actionne_}) {
    // A starting size; RafraichirDessin sets the real one from the element's box.
    s->setFixedSize(100, 100);
    reels->addWidget(s);
  }
  auto* defilementReels = new QScrollArea(centre);
  defilementReels->setWidget(cadreReels);
  defilementReels->setMinimumHeight(130);
  defilementReels->setMaximumHeight(320);
  droite->addWidget(defilementReels);
  boutonActionner_ = new QPushButton(centre);
  droite->addWidget(boutonActionner_);
  boite_ = new QLabel(centre);
  alerte_ = new QLabel(centre);
  alerte_->setWordWrap(true);
  alerte_->setStyleSheet("color: #b00000");
  droite->addWidget(boite_);
  droite->addWidget(alerte_);
  return droite;
}

// Titles and texts stay empty here because Traduire sets them, at the start and at each change of
// language. The actions are kept in members for that, and so that RafraichirListe can enable or
// disable some of them.
void TCreateur::ConstruireMenus() {
  menuFichier_ = menuBar()->addMenu("");
  actionNouvelle_ =
      menuFichier_->addAction("", QKeySequence::New, [this] { NouvelleBibliotheque(); });
  actionOuvrir_ = menuFichier_->addAction("", QKeySequence::Open, [this] { Ouvrir(); });
  actionEnregistrer_ = menuFichier_->addAction("", QKeySequence::Save, [this] { Enregistrer(); });
  actionEnregistrerSous_ =
      menuFichier_->addAction("", QKeySequence::SaveAs, [this] { EnregistrerSous(); });
  menuFichier_->addSeparator();
  actionImporter_ = menuFichier_->addAction("", [this] { Importer(); });
  actionExporter_ = menuFichier_->addAction("", [this] { Exporter(); });
  menuFichier_->addSeparator();
  actionQuitter_ = menuFichier_->addAction("", QKeySequence::Quit, [this] { close(); });
  menuEdition_ = menuBar()->addMenu("");
  // Undoing can remove the chosen definition or shape; Rafraichir brings courant_ and forme_ back
  // into range before they are used as indexes.
  actionAnnuler_ = menuEdition_->addAction("", QKeySequence::Undo, [this] {
    doc_.Annuler();
    Rafraichir();
  });
  actionRefaire_ = menuEdition_->addAction("", QKeySequence::Redo, [this] {
    doc_.Refaire();
    Rafraichir();
  });
  menuElement_ = menuBar()->addMenu("");
  actionNouvelElement_ = menuElement_->addAction("", [this] { NouvelElement(); });
  actionDupliquer_ = menuElement_->addAction("", [this] { DupliquerElement(); });
  actionSupprimer_ = menuElement_->addAction("", [this] { SupprimerElement(); });
  // -1 moves towards the start of the list, 1 towards its end.
  actionMonter_ = menuElement_->addAction("", [this] { DeplacerElement(-1); });
  actionDescendre_ = menuElement_->addAction("", [this] { DeplacerElement(1); });
  menuLangue_ = menuBar()->addMenu("");
  // Each language is named in itself, so these entries are not touched by Traduire. The position
  // counted from 1 is the number given to ChoisirLangue.
  const char* const langues[] = {"Français", "English", "Español"};
  for (int l = 1; l <= 3; ++l)
    menuLangue_->addAction(QString::fromUtf8(langues[l - 1]), [this, l] { ChoisirLangue(l); });
}

// What the controls of the list and of the definition do.
void TCreateur::RelierElements() {
  // Clearing the list reports row -1 and refilling it reports others; neither is a choice by the
  // user, and -1 would turn into a huge size_t.
  connect(liste_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!rafraichissement_ && r >= 0) ChoisirElement(size_t(r));
  });
  connect(boutonNouveau_, &QPushButton::clicked, this, [this] { NouvelElement(); });
  connect(boutonDupliquer_, &QPushButton::clicked, this, [this] { DupliquerElement(); });
  connect(boutonSupprimer_, &QPushButton::clicked, this, [this] { SupprimerElement(); });
  connect(boutonMonter_, &QPushButton::clicked, this, [this] { DeplacerElement(-1); });
  connect(boutonDescendre_, &QPushButton::clicked, this, [this] { DeplacerElement(1); });
  connect(nom_, &QLineEdit::editingFinished, this, [this] { NomChange(); });
  // A character outside Windows-1252 or a 21st character is refused as it is typed.
  connect(nom_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const TRefus r = RefusNom(t.toStdString());
    // Two refusals are acted on while typing. Any other is let through, since a name may pass
    // through such a state before it is finished; NomChange submits the finished name to the
    // document.
    if (r.Texte != NomTropLong && r.Texte != NomHorsAnsi) {
      nomValide_ = t;
      return;
    }
    const int curseur = std::min<int>(nom_->cursorPosition(), nomValide_.size());
    nom_->setText(nomValide_);
    nom_->setCursorPosition(std::max(0, curseur - 1));
    Refuser(r);
  });
  // activated is sent for a choice by the user and not for setCurrentIndex, so no test of
  // rafraichissement_ is needed. The value comes from the item data because the fifth item, when
  // there is one, holds a behaviour that differs from its index.
  connect(comportement_, &QComboBox::activated, this, [this](int index) {
    if (!Existe()) return;
    doc_.FixerComportement(courant_, uint8_t(comportement_->itemData(index).toInt()));
    Rafraichir();
  });
}

// What the controls of the drawing and of its shapes do.
void TCreateur::RelierDessin() {
  // Choosing drawing 2 unchecks this button, so one connection sees both directions. The selection
  // is dropped because a shape number has a meaning within one drawing.
  connect(dessin1_, &QRadioButton::toggled, this, [this](bool oui) {
    if (rafraichissement_) return;
    dessin_ = oui ? 1 : 2;
    forme_ = 0;
    Rafraichir();
  });
  connect(formes_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (rafraichissement_) return;
    // Rows count from 0 and shapes from 1; row -1, no row, gives 0, no selection.
    forme_ = r + 1;
    Rafraichir();
  });
  connect(boutonSupprimerForme_, &QPushButton::clicked, this, [this] { SupprimerForme(); });
  connect(boutonMonterForme_, &QPushButton::clicked, this, [this] { DeplacerForme(-1); });
  connect(boutonDescendreForme_, &QPushButton::clicked, this, [this] { DeplacerForme(1); });
  // All six controls lead to the same method, which reads them together and writes the whole
  // shape.
  for (QSpinBox* s : {dx_, dy_, largeur_, hauteur_})
    connect(s, &QSpinBox::valueChanged, this, [this] { NombresChanges(); });
  connect(sorte_, &QComboBox::activated, this, [this] { NombresChanges(); });
  connect(plein_, &QCheckBox::toggled, this, [this] { NombresChanges(); });
  connect(loupe_, &QComboBox::currentIndexChanged, this,
          [this] { aire_->FixerLoupe(loupe_->currentData().toInt()); });
  connect(boutonCouleur_, &QPushButton::clicked, this, [this] {
    // Without a chosen colour nothing changes. Both colours belong to the view and not to the
    // document, so redrawing is enough and no undo step is involved.
    if (auto c = LesDialogues().Couleur(couleur_)) {
      couleur_ = *c;
      RafraichirDessin();
    }
  });
  connect(boutonFond_, &QPushButton::clicked, this, [this] {
    if (auto c = LesDialogues().Couleur(fond_)) {
      fond_ = *c;
      RafraichirDessin();
    }
  });
  // pressed and released are used rather than clicked, so that the element stays actuated for as
  // long as the button is held down.
  connect(boutonActionner_, &QPushButton::pressed, this, [this] { Actionner(true); });
  connect(boutonActionner_, &QPushButton::released, this, [this] { Actionner(false); });
  aire_->SurAppui = [this](QPoint p, Qt::KeyboardModifiers m) { Appui(p, m); };
  aire_->SurDeplacement = [this](QPoint p) { Deplacement(p); };
  aire_->SurRelache = [this](QPoint p) { Relache(p); };
  aire_->SurTouche = [this](int t, Qt::KeyboardModifiers m) { Touche(t, m); };
}

// Rewrites every text from the current language. The texts that depend on the document, such as
// the list lines and the title, are left to the Rafraichir at the end.
void TCreateur::Traduire() {
  menuFichier_->setTitle(T(MenuFichier));
  // The prefix is needed where a method of this class has the same name as the text: inside the
  // class the plain name would find the method.
  actionNouvelle_->setText(T(TexteCreateur::NouvelleBibliotheque));
  actionOuvrir_->setText(T(OuvrirBib));
  actionEnregistrer_->setText(T(EnregistrerBib));
  actionEnregistrerSous_->setText(T(TexteCreateur::EnregistrerSous));
  actionImporter_->setText(T(ImporterTexte));
  actionExporter_->setText(T(ExporterTexte));
  actionQuitter_->setText(T(Quitter));
  menuEdition_->setTitle(T(MenuEdition));
  actionAnnuler_->setText(T(AnnulerTexte));
  actionRefaire_->setText(T(Retablir));
  menuElement_->setTitle(T(MenuElement));
  actionNouvelElement_->setText(T(NouvelElementTexte));
  actionDupliquer_->setText(T(DupliquerTexte));
  actionSupprimer_->setText(T(SupprimerTexte));
  actionMonter_->setText(T(Monter));
  actionDescendre_->setText(T(Descendre));
  menuLangue_->setTitle(T(MenuLangue));
  etiquetteListe_->setText(T(Definitions));
  boutonNouveau_->setText(T(NouvelElementTexte));
  boutonDupliquer_->setText(T(DupliquerTexte));
  boutonSupprimer_->setText(T(SupprimerTexte));
  boutonMonter_->setText(T(Monter));
  boutonDescendre_->setText(T(Descendre));
  etiquetteNom_->setText(T(EtiquetteNom));
  etiquetteComportement_->setText(T(EtiquetteComportement));
  dessin1_->setText(T(Dessin1));
  dessin2_->setText(T(Dessin2));
  etiquetteSorteNouvelle_->setText(T(FormeATracer));
  // The index survives the refilling because the four kinds keep their order in every language. On
  // the first call the list is empty and gives -1, raised to 0 so that a kind is chosen from the
  // start.
  const int choix = std::max(0, sorteNouvelle_->currentIndex());
  sorteNouvelle_->clear();
  for (uint8_t s = 1; s <= 4; ++s) sorteNouvelle_->addItem(Q(NomSorte(s)), s);
  sorteNouvelle_->setCurrentIndex(choix);
  pleinNouvelle_->setText(T(Plein));
  plein_->setText(T(Plein));
  etiquetteLoupe_->setText(T(Loupe));
  etiquetteGrille_->setText(T(Grille));
  boutonCouleur_->setText(T(CouleurTexte));
  boutonFond_->setText(T(FondTexte));
  etiquetteAncre_->setText(T(Ancre));
  etiquetteFormes_->setText(T(Formes));
  boutonSupprimerForme_->setText(T(TexteCreateur::SupprimerForme));
  boutonMonterForme_->setText(T(Monter));
  boutonDescendreForme_->setText(T(Descendre));
  etiquetteSorte_->setText(T(EtiquetteSorte));
  etiquetteDX_->setText(T(EtiquetteDX));
  etiquetteDY_->setText(T(EtiquetteDY));
  etiquetteLargeur_->setText(T(EtiquetteLargeur));
  etiquetteHauteur_->setText(T(EtiquetteHauteur));
  etiquetteReelle_->setText(T(TailleReelle) + "  (1 · 2 · " + T(TexteCreateur::Actionner) + ")");
  boutonActionner_->setText(T(TexteCreateur::Actionner));
  Rafraichir();
}

// If the texts cannot be loaded, the method returns before changing any label. Traduire comes last
// because it reads the texts just loaded.
void TCreateur::ChoisirLangue(int langue) {
  if (!ChargerTextesCreateur(langue)) return;
  TraduireQt(langue);
  Traduire();
}

// Shows the state of the document again after any edit. The order matters: the choice is corrected
// first, RafraichirDefinition then limits forme_, and RafraichirNombres uses it as an index. The
// flag is a plain bool, so this method must not be called again between setting and clearing it.
void TCreateur::Rafraichir() {
  rafraichissement_ = true;
  // With three definitions and the last one deleted, courant_ is 2 for a count of 2 and becomes 1.
  // An empty library gives SIZE_MAX, meaning none chosen.
  if (courant_ >= doc_.Nombre()) courant_ = doc_.Nombre() == 0 ? SIZE_MAX : doc_.Nombre() - 1;
  if (courant_ == SIZE_MAX && doc_.Nombre() > 0) courant_ = 0;
  RafraichirListe();
  RafraichirDefinition();
  RafraichirNombres();
  const std::string nomFichier =
      doc_.Chemin().empty() ? Texte(SansTitre) : NomSansDossier(doc_.Chemin());
  // Qt replaces [*] with an asterisk while the window is marked as modified, and with nothing
  // otherwise.
  setWindowTitle(Q(NomLisible(nomFichier)) + "[*] — " + T(TitreCreateur));
  setWindowModified(doc_.Modifie());
  rafraichissement_ = false;
  RafraichirDessin();
}

// The definitions, and what can be done to the chosen one.
void TCreateur::RafraichirListe() {
  liste_->clear();
  for (size_t i = 0; i < doc_.Nombre(); ++i) {
    const TElementPerso& d = doc_.Element(i);
    liste_->addItem(
        QString("%1. %2 — %3").arg(i + 1).arg(Q(d.Nom)).arg(Q(NomComportement(d.Comportement))));
  }
  if (Existe()) liste_->setCurrentRow(int(courant_));
  // Wide enough for its longest line, in every language; on a narrow screen at most a
  // fifth of it, the longer lines wrapped, so that the whole window shows.
  const int largeur = liste_->sizeHintForColumn(0) + 2 * liste_->frameWidth() +
                      liste_->verticalScrollBar()->sizeHint().width() + 4;
  // Without a known screen the full width serves as the limit, so the list is not narrowed.
  const int cinquieme = screen() ? screen()->availableGeometry().width() / 5 : largeur;
  // On a 1280-pixel screen the limit is 256: lines needing 300 get 256 and are wrapped, lines
  // needing 180 get the floor of 220. Below 1100 pixels the floor exceeds the fifth and wins.
  liste_->setMinimumWidth(std::max(220, std::min(largeur, cinquieme)));

  const bool existe = Existe();
  for (QWidget* w : std::initializer_list<QWidget*>{
           nom_, comportement_, dessin1_, dessin2_, formes_, aire_, sorte_, plein_, dx_, dy_,
           largeur_, hauteur_, boutonDupliquer_, boutonSupprimer_, boutonMonter_, boutonDescendre_,
           boutonActionner_})
    w->setEnabled(existe);
  actionDupliquer_->setEnabled(existe);
  actionSupprimer_->setEnabled(existe);
  actionMonter_->setEnabled(existe && courant_ > 0);
  actionDescendre_->setEnabled(existe && courant_ + 1 < doc_.Nombre());
  // Narrows what the loop above enabled: the first definition cannot go up and the last cannot go
  // down. This must stay after the loop, which would otherwise enable both buttons again.
  boutonMonter_->setEnabled(existe && courant_ > 0);
  boutonDescendre_->setEnabled(existe && courant_ + 1 < doc_.Nombre());
  actionAnnuler_->setEnabled(doc_.PeutAnnuler());
  actionRefaire_->setEnabled(doc_.PeutRefaire());
}

// The chosen definition's name, behaviour and the shapes of the drawing edited.
void TCreateur::RafraichirDefinition() {
  const bool existe = Existe();
  comportement_->clear();
  formes_->clear();
  if (existe) {
    const TElementPerso& d = Courante();
    // With the focus and an unchanged text the field is left alone: setText would move the cursor,
    // drop the selection and clear the field's own undo history.
    if (!nom_->hasFocus() || nom_->text() != Q(d.Nom)) nom_->setText(Q(d.Nom));
    // The text to return to when a typed character is refused.
    nomValide_ = nom_->text();
    for (uint8_t c = 0; c <= 3; ++c) comportement_->addItem(Q(NomComportement(c)), c);
    // A behaviour beyond the four listed gets an item of its own, so that it is shown as it is
    // instead of as another one: 7 becomes the fifth item, index 4.
    if (d.Comportement > 3)
      comportement_->addItem(Q(NomComportement(d.Comportement)), d.Comportement);
    comportement_->setCurrentIndex(d.Comportement > 3 ? 4 : d.Comportement);
    explication_->setText(T(Explication(d.Comportement)));
    dessin1_->setChecked(dessin_ == 1);
    dessin2_->setChecked(dessin_ == 2);
    const int n = NbFormesDessin(d, dessin_);
    // The drawing may have fewer shapes than before, after an undo for example. With none left
    // this gives 0, no selection.
    if (forme_ > n) forme_ = n;
    for (int j = 1; j <= n; ++j) {
      // Shapes are indexed from 1, while drawings 1 and 2 are in columns 0 and 1.
      const TForme& f = d.Formes[size_t(j)][size_t(dessin_ - 1)];
      QString t = QString("%1. %2  %3, %4  %5 × %6")
                      .arg(j)
                      .arg(Q(NomSorte(f.Sorte)))
                      .arg(f.DX)
                      .arg(f.DY)
                      .arg(f.Largeur)
                      .arg(f.Hauteur);
      if (f.Plein != 0) t += "  " + T(Plein);
      formes_->addItem(t);
    }
    if (forme_ >= 1) formes_->setCurrentRow(forme_ - 1);
  } else {
    nom_->clear();
    explication_->clear();
    forme_ = 0;
  }
}

// The numbers of the selected shape.
void TCreateur::RafraichirNombres() {
  // forme_ was limited to the shapes present by RafraichirDefinition, so testing for at least 1 is
  // enough before the indexing below.
  const bool choisie = Existe() && forme_ >= 1;
  for (QWidget* w : std::initializer_list<QWidget*>{sorte_, plein_, dx_, dy_, largeur_, hauteur_,
                                                    boutonSupprimerForme_, boutonMonterForme_,
                                                    boutonDescendreForme_})
    w->setEnabled(choisie);
  sorte_->clear();
  if (choisie) {
    const TForme& f = Courante().Formes[size_t(forme_)][size_t(dessin_ - 1)];
    for (uint8_t s = 1; s <= 4; ++s) sorte_->addItem(Q(NomSorte(s)), s);
    // As for behaviours, a kind outside 1 to 4 gets a fifth item with its value as data, so
    // NombresChanges writes the same kind back when another number is edited.
    if (f.Sorte < 1 || f.Sorte > 4) sorte_->addItem(Q(NomSorte(f.Sorte)), f.Sorte);
    sorte_->setCurrentIndex(f.Sorte >= 1 && f.Sorte <= 4 ? f.Sorte - 1 : 4);
    plein_->setChecked(f.Plein != 0);
    // Each setValue can send valueChanged. Without the flag set by Rafraichir, NombresChanges
    // would run after the first one and store the new DX with the numbers of the shape shown
    // before.
    dx_->setValue(f.DX);
    dy_->setValue(f.DY);
    largeur_->setValue(f.Largeur);
    hauteur_->setValue(f.Hauteur);
  }
}

// Redraws the magnified area and the three real-size pictures, the box and the warning, without
// touching the lists or the number fields. That makes it enough for mouse moves, colours and the
// actuated element.
void TCreateur::RafraichirDessin() {
  if (!Existe()) {
    aire_->Montrer(TElementPerso{}, dessin_, 0, couleur_, fond_);
    for (SurfaceQt* s : {reel1_, reel2_, actionne_}) s->Effacer(fond_);
    boite_->clear();
    alerte_->clear();
    return;
  }
  // A copy, so that the shape being dragged can be put into it and shown while the document stays
  // as it was.
  TElementPerso d = Courante();
  // Moving or stretching replaces the selected shape by its preview. A new shape has forme_ at 0
  // and takes the next branch.
  if (geste_ != Geste::Aucun && forme_ >= 1)
    d.Formes[size_t(forme_)][size_t(dessin_ - 1)] = apercu_;
  if (geste_ == Geste::Ajout) {
    // n refers to the count inside the copy. It is raised before use because shapes start at 1:
    // with three shapes the preview becomes the fourth. A full drawing shows no preview.
    uint8_t& n = NbFormesDessin(d, dessin_);
    if (n < MaxFormes) d.Formes[size_t(++n)][size_t(dessin_ - 1)] = apercu_;
  }
  aire_->Montrer(d, dessin_, geste_ == Geste::Ajout ? 0 : forme_, couleur_, fond_);

  // The box and the warning are those of the simulator: EtendueElement of the definition.
  const TRect e = EtendueElement(d);

  // Real size: the element at (8, 8), with room up to its box's far side (at most 255 pixels on).
  const int largeur = int(std::clamp<int64_t>(int64_t(e.Right) + 16, 48, 280));
  // The 16 is the offset of 8 plus as much on the far side: a Bottom of 20 gives 36, raised to 48,
  // and one of 100 gives 116. The sum is made in 64 bits so that an extreme coordinate cannot
  // overflow before it is clamped.
  const int hauteur = int(std::clamp<int64_t>(int64_t(e.Bottom) + 16, 48, 280));
  for (SurfaceQt* s : {reel1_, reel2_, actionne_}) s->setFixedSize(largeur, hauteur);
  reel1_->Effacer(fond_);
  reel2_->Effacer(fond_);
  actionne_->Effacer(fond_);
  DessinerDefinition(d, ElementPlace(8, 8, 1, couleur_), fond_, reel1_->Toile());
  DessinerDefinition(d, ElementPlace(8, 8, 2, couleur_), fond_, reel2_->Toile());
  // Only the colour is renewed; the state and position left by Actionner are kept from one redraw
  // to the next.
  travail_.Couleur = couleur_;
  DessinerDefinition(d, travail_, fond_, actionne_->Toile());
  boite_->setText(
      Q(Texte(Boite, {"(" + std::to_string(e.Left) + ", " + std::to_string(e.Top) + ") – (" +
                      std::to_string(e.Right) + ", " + std::to_string(e.Bottom) + ")"})));
  // Both drawings are checked, whichever is being edited, and on the copy, so the warning already
  // appears during a drag.
  bool dehors = false;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= NbFormesDessin(d, k); ++j) {
      const TForme& f = d.Formes[size_t(j)][size_t(k - 1)];
      // A width or height can be negative, so the second point may lie on either side of the
      // first. DX 250 with width 10 reaches 260, over 255; DX 10 with width -12 reaches -2, under
      // 0. Both raise the warning. 64 bits keep the sums from overflowing.
      const int64_t x2 = int64_t(f.DX) + f.Largeur, y2 = int64_t(f.DY) + f.Hauteur;
      if (std::min<int64_t>(f.DX, x2) < 0 || std::min<int64_t>(f.DY, y2) < 0 ||
          std::max<int64_t>(f.DX, x2) > 255 || std::max<int64_t>(f.DY, y2) > 255)
        dehors = true;
    }
  alerte_->setText(dehors ? T(Alerte) : QString());
}

// Editing: the definitions of the library, then the shapes of the drawing edited.

void TCreateur::Refuser(const TRefus& r) {
  LesDialogues().Message(r.Message(), Texte(TitreCreateur));
}

// Choosing the same definition again keeps the selected shape. Another one starts without a
// selection and with a fresh actuated element, so that the position and state of the previous one
// do not carry over.
void TCreateur::ChoisirElement(size_t i) {
  if (i == courant_) return;
  courant_ = i;
  forme_ = 0;
  travail_ = ElementPlace(8, 8, 2, couleur_);
  Rafraichir();
}

// Runs when editing ends, by Enter or loss of focus. An unchanged name returns early, so merely
// leaving the field does not reach the document.
void TCreateur::NomChange() {
  if (!Existe() || rafraichissement_) return;
  const std::string nom = nom_->text().toStdString();
  if (nom == Courante().Nom) return;
  // A TRefus that tests true means the name was refused. The field goes back to the stored name
  // before the message is shown.
  if (TRefus r = doc_.Renommer(courant_, nom)) {
    nom_->setText(Q(Courante().Nom));
    nomValide_ = nom_->text();
    Refuser(r);
    return;
  }
  Rafraichir();
}

void TCreateur::NouvelElement() {
  courant_ = doc_.NouvelElement(Texte(NomNouveau));
  forme_ = 0;
  dessin_ = 1;
  Rafraichir();
  // Comes after Rafraichir, which enables the field and fills it: a disabled field cannot take the
  // focus. With the provisional name selected, typing replaces it.
  nom_->setFocus();
  nom_->selectAll();
}

void TCreateur::DupliquerElement() {
  if (!Existe()) return;
  // The returned index becomes the choice. forme_ is kept, limited by Rafraichir to the shapes of
  // the new choice.
  courant_ = doc_.Dupliquer(courant_);
  Rafraichir();
}

void TCreateur::SupprimerElement() {
  if (!Existe()) return;
  // n is the number shown to the user, counted from 1. Deleting 3 of 5 announces that 4 to 5
  // become 3 to 4; deleting the last one has nothing to renumber and gets the other sentence.
  const size_t n = courant_ + 1, total = doc_.Nombre();
  std::string question =
      Texte(QuestionSupprimer, {Courante().Nom, std::to_string(n)}) + "\n" + Texte(EffetSupprimer);
  // One sentence: what the circuits lose, then what the numbers after it become.
  if (n < total)
    question += " " + Texte(Renumerotation, {std::to_string(n + 1), std::to_string(total),
                                             std::to_string(n), std::to_string(total - 1)});
  else
    question += ".\n" + Texte(LeDernier);
  if (!LesDialogues().Question(question)) return;
  // courant_ keeps its value and so designates the definition that followed. If there was none,
  // Rafraichir steps back to the new last one.
  doc_.SupprimerElement(courant_);
  forme_ = 0;
  Rafraichir();
}

void TCreateur::DeplacerElement(int sens) {
  if (!Existe()) return;
  // size_t has no negative values: from 0 upwards the subtraction wraps to a huge number, so the
  // next line tests that case before anything uses it.
  const size_t vers = sens < 0 ? courant_ - 1 : courant_ + 1;
  if ((sens < 0 && courant_ == 0) || vers >= doc_.Nombre()) return;
  const std::string question =
      Texte(QuestionDeplacer,
            {Courante().Nom, std::to_string(courant_ + 1), std::to_string(vers + 1)}) +
      "\n" + Texte(EffetDeplacer, {std::to_string(courant_ + 1), std::to_string(vers + 1)});
  if (!LesDialogues().Question(question)) return;
  doc_.EchangerElements(courant_, vers);
  // The choice follows the definition that was moved, so repeated presses carry the same one
  // further.
  courant_ = vers;
  Rafraichir();
}

void TCreateur::SupprimerForme() {
  if (!Existe() || forme_ < 1) return;
  doc_.SupprimerForme(courant_, dessin_, forme_);
  // The same number now designates the next shape: deleting 2 of 4 selects the former 3. Deleting
  // 4 of 4 selects 3, and deleting the sole shape gives 0.
  forme_ = std::min(forme_, int(NbFormesDessin(Courante(), dessin_)));
  Rafraichir();
}

// Swaps with the neighbour and keeps the moved shape selected. The order also decides which shape
// a click takes: Appui searches from the highest number down, so a later place in the list goes
// first.
void TCreateur::DeplacerForme(int sens) {
  if (!Existe() || forme_ < 1) return;
  const int vers = forme_ + sens;
  if (vers < 1 || vers > NbFormesDessin(Courante(), dessin_)) return;
  doc_.EchangerFormes(courant_, dessin_, forme_, vers);
  forme_ = vers;
  Rafraichir();
}

void TCreateur::NombresChanges() {
  if (rafraichissement_ || !Existe() || forme_ < 1) return;
  // Starts from the stored shape, so that the filled flag can keep its exact value when its box
  // has not changed.
  TForme f = Courante().Formes[size_t(forme_)][size_t(dessin_ - 1)];
  f.Sorte = uint8_t(sorte_->currentData().toInt());
  // A filled flag the file gave with another value than 1 stays as it was while it is ticked.
  if ((f.Plein != 0) != plein_->isChecked()) f.Plein = plein_->isChecked() ? 1 : 0;
  f.DX = dx_->value();
  f.DY = dy_->value();
  f.Largeur = largeur_->value();
  f.Hauteur = hauteur_->value();
  doc_.ModifierForme(courant_, dessin_, forme_, f);
  Rafraichir();
}

// The mouse and the keys in the drawing area (the shapes as they move: Gestes.h).

TPoint TCreateur::Accroche(QPoint p) const {
  const QPointF e = aire_->VersElement(p);
  const int g = grille_->value();
  // Rounds to the nearest multiple of the grid: with a grid of 5, 12.6 gives 2.52, then 3, then
  // 15, while 12.4 gives 10.
  return {int32_t(std::lround(e.x() / g) * g), int32_t(std::lround(e.y() / g) * g)};
}

// Decides which gesture begins and records its starting values. The document is not changed here:
// Relache does that, so a drag gives it one edit however many moves it has.
void TCreateur::Appui(QPoint p, Qt::KeyboardModifiers m) {
  if (!Existe()) return;
  const TElementPerso& d = Courante();
  const int n = NbFormesDessin(d, dessin_);
  depart_ = Accroche(p);
  // A handle of the selected shape, then the topmost shape under the point, else a new shape;
  // with Ctrl always a new shape, also over others.
  const bool ajout = m & Qt::ControlModifier;
  if (!ajout && forme_ >= 1 && forme_ <= n) {
    const TForme& f = d.Formes[size_t(forme_)][size_t(dessin_ - 1)];
    const auto poignees = Poignees(f);
    for (size_t c = 0; c < poignees.size(); ++c) {
      // The comparison is made in screen pixels, so a handle is as easy to catch at 1× as at 8×,
      // where 4 pixels are half a pixel of the element.
      const QPoint e = aire_->VersEcran(poignees[c].x, poignees[c].y);
      if (std::abs(e.x() - p.x()) <= 4 && std::abs(e.y() - p.y()) <= 4) {
        geste_ = Geste::Poignee;
        poignee_ = int(c);
        // origine_ keeps the shape as it was and apercu_ follows the mouse. No refresh is needed,
        // since the selection does not change.
        origine_ = apercu_ = f;
        return;
      }
    }
  }
  // The hit test takes the exact point, not the one rounded to the grid, which with a coarse grid
  // could fall on another shape.
  const QPointF e = aire_->VersElement(p);
  // With Ctrl the loop starts at 0 and so does not run.
  for (int j = ajout ? 0 : n; j >= 1; --j) {
    const TForme& f = d.Formes[size_t(j)][size_t(dessin_ - 1)];
    if (SurLaForme(f, e.x(), e.y())) {
      forme_ = j;
      geste_ = Geste::Deplacement;
      origine_ = apercu_ = f;
      Rafraichir();
      return;
    }
  }
  geste_ = Geste::Ajout;
  apercu_ = TForme{};
  apercu_.Sorte = uint8_t(sorteNouvelle_->currentData().toInt());
  // The filled option is ignored for a kind that is not closed, even if its box is ticked.
  apercu_.Plein = pleinNouvelle_->isChecked() && Fermee(apercu_.Sorte) ? 1 : 0;
  apercu_.DX = depart_.x;
  apercu_.DY = depart_.y;
  // Required for the preview: with a shape still selected, RafraichirDessin would show the new one
  // in its place as well.
  forme_ = 0;
  Rafraichir();
}

// Moving and stretching start again from origine_ at each call rather than from the previous
// preview, so roundings to the grid do not add up. Without a gesture the mouse changes nothing.
void TCreateur::Deplacement(QPoint p) {
  const TPoint q = Accroche(p);
  switch (geste_) {
    case Geste::Ajout:
      apercu_ = FormeTracee(apercu_, depart_, q);
      break;
    case Geste::Deplacement:
      apercu_ = FormeDeplacee(origine_, depart_, q);
      break;
    case Geste::Poignee:
      apercu_ = FormeEtiree(origine_, poignee_, q);
      break;
    case Geste::Aucun:
      return;
  }
  RafraichirDessin();
}

void TCreateur::Relache(QPoint p) {
  if (geste_ == Geste::Aucun) return;
  // Takes in the release point, which may differ from the last reported move.
  Deplacement(p);
  const Geste geste = geste_;
  // Cleared before any refresh: otherwise RafraichirDessin would add the preview once more to a
  // definition that already holds the new shape.
  geste_ = Geste::Aucun;
  if (!Existe()) return;
  if (geste == Geste::Ajout) {
    // An empty shape, such as one from a click without a drag, is dropped without a message and
    // leaves nothing selected.
    if (!FormeVide(apercu_)) {
      if (TRefus r = doc_.AjouterForme(courant_, dessin_, apercu_)) {
        Rafraichir();
        Refuser(r);
        return;
      }
      // The new shape is the last of its drawing, so the count is also its number.
      forme_ = NbFormesDessin(Courante(), dessin_);
    }
  } else {
    doc_.ModifierForme(courant_, dessin_, forme_, apercu_);
  }
  Rafraichir();
}

void TCreateur::Touche(int touche, Qt::KeyboardModifiers m) {
  if (!Existe() || forme_ < 1) return;
  if (touche == Qt::Key_Delete) {
    SupprimerForme();
    return;
  }
  const TForme& f = Courante().Formes[size_t(forme_)][size_t(dessin_ - 1)];
  const int g = grille_->value();
  // An arrow moves by one grid step: with a grid of 5, Left gives -5 across and 0 down.
  const int ddx = touche == Qt::Key_Left ? -g : touche == Qt::Key_Right ? g : 0;
  const int ddy = touche == Qt::Key_Up ? -g : touche == Qt::Key_Down ? g : 0;
  // Shift resizes (the far corner moves), otherwise the whole shape moves.
  doc_.ModifierForme(courant_, dessin_, forme_,
                     FormePoussee(f, ddx, ddy, bool(m & Qt::ShiftModifier)));
  Rafraichir();
}

// As a press works an element: kinds 1 and 3 show drawing 1 while pressed, kind 2 moves one pixel
// to the left on each press as the mouse moves it; every release shows drawing 2.
void TCreateur::Actionner(bool appui) {
  if (!Existe()) return;
  const uint8_t c = Courante().Comportement;
  if (appui) {
    if (c == 1 || c == 3) travail_.Etat = 1;
    // Successive presses take X from 8 to 7 and on down to 0, and the next one puts it back at 8,
    // so the element does not leave the picture on the left.
    if (c == 2) travail_.X = travail_.X > 0 ? travail_.X - 1 : 8;
  } else {
    travail_.Etat = 2;
  }
  // travail_ is not part of the document, so redrawing the pictures is enough.
  RafraichirDessin();
}

// Draws again once the base class has handled the event; the constructor's drawing was made before
// the window was shown.
void TCreateur::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  RafraichirDessin();
}
