/*
 * Shows the editor's state, EtatFormR, in a modal dialog and carries the user's input back to it.
 * Every button takes the same path through Appeler: Lire copies the controls into the state, a
 * function of Editeur works on that state alone, and Rafraichir writes the result back, closing
 * the dialog when Fermer is set. The editor reaches the dialog through the globals FenetreFormR,
 * SurEtatFormR and MontrerFormR, set by FormCreate and cleared by the destructor. Dimensionner
 * then stacks whichever fields are shown.
 */
#include "fenetregrafcet/TFormR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "circuit/Composant.h"
#include "grafcet/Editeur.h"
#include "platform/ApplicationQt.h"
#include "platform/FenetreQt.h"
#include "platform/Fenetres.h"
#include "platform/MesuresQt.h"
#include "platform/ModalQt.h"
#include "textes/Langue.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Our own pictures: a clock for the step-duration term, a backwards arrow for removing.
QIcon Glyphe(bool horloge) {
  QPixmap image(24, 24);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(20, 20, 20), 2));
  if (horloge) {
    p.setBrush(Qt::white);
    p.drawEllipse(3, 3, 18, 18);
    p.drawLine(12, 12, 12, 6);
    p.drawLine(12, 12, 16, 14);
  } else {
    p.setBrush(QColor(200, 60, 40));
    p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(12, 4), QPointF(12, 9), QPointF(21, 9),
                             QPointF(21, 15), QPointF(12, 15), QPointF(12, 20)}));
  }
  p.end();
  return QIcon(image);
}

// Rebuilds the list only when its texts differ from `items`. The index is checked against the
// count after that: with 3 items, 2 selects the last, while 3 or -1 leaves nothing selected, which
// is when listeetape shows its placeholder.
void Remplir(QComboBox* liste, const std::vector<std::string>& items, int selection) {
  bool pareil = liste->count() == int(items.size());
  for (int i = 0; pareil && i < liste->count(); ++i)
    pareil = liste->itemText(i) == Q(items[size_t(i)]);
  if (!pareil) {
    liste->clear();
    for (const auto& t : items) liste->addItem(Q(t));
  }
  liste->setCurrentIndex(selection < liste->count() ? selection : -1);
}

}  // namespace

TFormR::TFormR(QWidget* parent) : QDialog(parent) {
  FormCreate();
}

// The adapter dies with this object, so the global must stop pointing at it; the test leaves alone
// a pointer that has since been set to another adapter.
TFormR::~TFormR() {
  if (FenetreFormR == Adaptateur.get()) FenetreFormR = nullptr;
  SurEtatFormR = nullptr;
  MontrerFormR = nullptr;
}

void TFormR::FormCreate() {
  setWindowTitle("Rempligrafcet");
  setFixedSize(300, 156);

  LISTE = new QComboBox(this);
  LISTE->setGeometry(8, 8, 190, 24);
  NON = new QCheckBox("NOT", this);
  NON->setGeometry(208, 4, 84, 32);
  ou = new QPushButton("+", this);
  ou->setGeometry(8, 42, 40, 26);
  ET = new QPushButton("AND", this);
  ET->setGeometry(52, 42, 52, 26);
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setGeometry(110, 42, 26, 26);
  SpeedButton2->setIcon(Glyphe(true));
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setGeometry(140, 42, 26, 26);
  SpeedButton1->setIcon(Glyphe(false));
  listeetape = new QComboBox(this);
  listeetape->setGeometry(174, 42, 118, 24);
  listeetape->setPlaceholderText("???????");
  listeetape->setVisible(false);
  Label1 = new QLabel(this);
  Label1->setGeometry(8, 76, 284, 40);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // No geometry for this field, the next one or the error line: their places depend on which are
  // shown, and Dimensionner sets them.
  Texte = new QLineEdit(this);
  Texte->setVisible(false);
  FixerTag(Texte, 733);
  LegendeFranchissement = new QLabel("Au franchissement :", this);
  FixerTag(LegendeFranchissement, 1237);
  LegendeFranchissement->setVisible(false);
  Franchissement = new QLineEdit(this);
  Franchissement->setVisible(false);
  ErreurTexte = new QLabel(this);
  ErreurTexte->setWordWrap(true);
  ErreurTexte->setStyleSheet("color: #b00000");
  ErreurTexte->setVisible(false);
  ok = new QPushButton("OK", this);
  ok->setGeometry(216, 122, 76, 26);
  // Being the default button, it is also pressed by Enter in either line edit.
  ok->setDefault(true);

  connect(ou, &QPushButton::clicked, this, [this] { Appeler(Editeur::ouClick); });
  connect(ET, &QPushButton::clicked, this, [this] { Appeler(Editeur::ETClick); });
  connect(SpeedButton2, &QToolButton::clicked, this,
          [this] { Appeler(Editeur::SpeedButton2Click); });
  connect(SpeedButton1, &QToolButton::clicked, this,
          [this] { Appeler(Editeur::SpeedButton1Click); });
  connect(ok, &QPushButton::clicked, this, [this] { Appeler(Editeur::okClick); });

  // FenetreFormR must be set before ChargerLangue below, which dereferences it, and the controls
  // must exist by then.
  Adaptateur = std::make_unique<FenetreQt>(this, 0);
  FenetreFormR = Adaptateur.get();
  QPointer<TFormR> moi(this);
  SurEtatFormR = [moi] {
    if (moi) moi->Rafraichir();
  };
  MontrerFormR = [moi] {
    if (moi) ExecuterModal(*moi);
  };
  Proteger([] { ChargerLangue(*FenetreFormR, Reglages[0]); });
}

// Does nothing during Rafraichir: the controls are then only partly updated, and reading them
// would put an old text back over the editor's new one.
void TFormR::Lire() {
  if (rafraichit_) return;
  EtatFormR.SelectionLISTE = LISTE->currentIndex();
  EtatFormR.NONCoche = NON->isChecked();
  EtatFormR.Selectionlisteetape = listeetape->currentIndex();
  EtatFormR.Texte = Texte->text().toStdString();
  EtatFormR.Franchissement = Franchissement->text().toStdString();
}

void TFormR::Rafraichir() {
  rafraichit_ = true;
  Remplir(LISTE, EtatFormR.LISTE, EtatFormR.SelectionLISTE);
  ListeAuxTextes(LISTE);
  NON->setChecked(EtatFormR.NONCoche);
  NON->setText(Q(EtatFormR.LegendeNON));
  QFont police = NON->font();
  police.setPointSize(EtatFormR.TaillePoliceNON);
  NON->setFont(police);
  ou->setVisible(EtatFormR.ouVisible);
  SpeedButton2->setVisible(EtatFormR.SpeedButton2Visible);
  Remplir(listeetape, EtatFormR.listeetape, EtatFormR.Selectionlisteetape);
  ListeAuxTextes(listeetape);
  listeetape->setVisible(EtatFormR.listeetapeVisible);
  // A break point after every operator: a long text goes on over several lines, not off the edge.
  QString texte = Q(EtatFormR.Label1);
  // The zero-width spaces are for the label only. EtatFormR.Label1 keeps its text, and Lire never
  // reads the label back.
  texte.replace('+', QStringLiteral("+\u200B")).replace('.', QStringLiteral(".\u200B"));
  Label1->setText(texte);
  Texte->setVisible(EtatFormR.TexteVisible);
  // Set only when different, since setText moves the cursor to the end and clears the undo history
  // even for an equal text.
  if (Texte->text().toStdString() != EtatFormR.Texte) Texte->setText(Q(EtatFormR.Texte));
  LegendeFranchissement->setVisible(EtatFormR.FranchissementVisible);
  Franchissement->setVisible(EtatFormR.FranchissementVisible);
  if (Franchissement->text().toStdString() != EtatFormR.Franchissement)
    Franchissement->setText(Q(EtatFormR.Franchissement));
  ErreurTexte->setText(Q(EtatFormR.ErreurTexte));
  ErreurTexte->setVisible(EtatFormR.TexteVisible && !EtatFormR.ErreurTexte.empty());
  // ColonneErreur counts from 1, and 0 means no position to show: column 1 puts the cursor at 0,
  // before the first character.
  QLineEdit* fautif = EtatFormR.ErreurFranchissement ? Franchissement : Texte;
  if (EtatFormR.ColonneErreur > 0 && fautif->isVisible()) {
    fautif->setFocus();
    fautif->setCursorPosition(EtatFormR.ColonneErreur - 1);
  }
  Dimensionner();
  rafraichit_ = false;
  // Left to the end, once the controls match the state and Lire works again; accept ends the modal
  // run begun by MontrerFormR.
  if (EtatFormR.Fermer && isVisible()) accept();
}

// Lire has to come first: the handler sees only EtatFormR, and Rafraichir would otherwise
// overwrite what was just typed or chosen.
void TFormR::Appeler(void (*gestionnaire)()) {
  Lire();
  Proteger(gestionnaire);
  Rafraichir();
}

// Runs at each opening. Lire comes before FormActivate, so a selection, tick or text the editor
// put in EtatFormR beforehand survives only if Rafraichir has already passed it to the controls.
void TFormR::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Lire();
  Proteger(Editeur::FormActivate);
  Rafraichir();
  Dimensionner();
  // A standard chart's element is written first of all: the keys go to the end of its text,
  // once the window system has given the dialog the focus (which selects a line edit's text).
  // Otherwise they go to the list of components, whatever had them when the dialog last closed.
  QTimer::singleShot(0, this, [this] {
    if (!Texte->isVisible()) {
      LISTE->setFocus(Qt::OtherFocusReason);
      return;
    }
    Texte->setFocus();
    Texte->deselect();
    Texte->end(false);
  });
}

void TFormR::Dimensionner() {
  // Wide enough for the caption the chart editor gave it and tall enough for every line of the
  // text so far (300 x 156 as designed, at the least); OK keeps to the bottom right corner.
  const int largeur = std::max(300, LargeurPourLegende(this, windowTitle()));
  // The width is fixed first because the height of a wrapped text depends on it. At the least size
  // the label is 284 x 40 at y = 76, so y becomes 76 + 40 + 6 = 122, OK goes to x = 300 - 84 =
  // 216, and the height is 122 + 26 + 8 = 156. Showing Texte adds 30 to it.
  Label1->setFixedWidth(largeur - 16);
  Label1->setFixedHeight(std::max(40, Label1->heightForWidth(largeur - 16)));
  int y = Label1->y() + Label1->height() + 6;
  // isVisibleTo and not isVisible: until the dialog itself is on screen isVisible is false for
  // every child, and the fields would get no room.
  if (Texte->isVisibleTo(this)) {
    Texte->setGeometry(8, y, largeur - 16, 24);
    y += 30;
  }
  if (Franchissement->isVisibleTo(this)) {
    LegendeFranchissement->setGeometry(8, y, largeur - 16,
                                       LegendeFranchissement->sizeHint().height());
    y += LegendeFranchissement->height() + 2;
    Franchissement->setGeometry(8, y, largeur - 16, 24);
    y += 30;
  }
  if (ErreurTexte->isVisibleTo(this)) {
    ErreurTexte->setFixedWidth(largeur - 16);
    ErreurTexte->setFixedHeight(ErreurTexte->heightForWidth(largeur - 16));
    ErreurTexte->move(8, y);
    y += ErreurTexte->height() + 4;
  }
  ok->move(largeur - 84, y);
  setFixedSize(largeur, ok->y() + ok->height() + 8);
}
