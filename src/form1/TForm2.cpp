#include "form1/TForm2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>
#include <initializer_list>

#include "form1/DialogueComposant.h"
#include "platform/ApplicationQt.h"
#include "platform/FenetreQt.h"
#include "platform/Fenetres.h"
#include "platform/MesuresQt.h"
#include "platform/ModalQt.h"
#include "platform/SurfaceQt.h"
#include "textes/Langue.h"

namespace {
QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
std::string S(const QString& q) {
  return q.toUtf8().toStdString();
}
}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  FormCreate();
}

TForm2::~TForm2() {
  if (FenetreForm2 == Adaptateur.get()) FenetreForm2 = nullptr;
  if (CanevasForm2 == &Apercu->Toile()) CanevasForm2 = nullptr;
  MontrerForm2 = nullptr;
  SurControlesForm2 = nullptr;
}

void TForm2::FormCreate() {
  setWindowTitle("AJOUTER OU MODIFIER UN COMPOSANT");
  setModal(true);
  setFixedSize(272, 264);

  // The preview surface spans the whole client area, so that the preview's coordinates are the
  // dialog's; the group box covers its left part.
  Apercu = new SurfaceQt(this);
  Apercu->setGeometry(0, 0, 272, 264);
  Apercu->Effacer(clBlanc);

  detail = new QGroupBox(this);
  detail->setGeometry(0, 0, 110, 264);
  Label1 = new QLabel("TYPE", detail);
  FixerTag(Label1, 1029);
  Label1->setGeometry(6, 4, 98, 16);
  ComboBox1 = new QComboBox(detail);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setGeometry(6, 20, 98, 22);
  Label2 = new QLabel("Direction", detail);
  FixerTag(Label2, 1030);
  Label2->setGeometry(6, 46, 98, 16);
  choiitidjah = new QComboBox(detail);
  choiitidjah->setEditable(true);
  choiitidjah->setInsertPolicy(QComboBox::NoInsert);
  choiitidjah->addItems({">", "V", "<", "A"});
  choiitidjah->setCurrentIndex(0);
  choiitidjah->setGeometry(6, 62, 98, 22);
  Label3 = new QLabel("couleur", detail);
  FixerTag(Label3, 1031);
  Label3->setGeometry(6, 88, 98, 16);
  Shape1 = new QFrame(detail);
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setAutoFillBackground(true);
  Shape1->setGeometry(6, 106, 58, 14);
  Shape1->installEventFilter(this);
  // The swatch takes the keyboard too: Space or Enter asks for the colour as a click does.
  Shape1->setFocusPolicy(Qt::StrongFocus);
  Label3->setBuddy(Shape1);  // which names it for a screen reader
  CheckBox1 = new QCheckBox("double effet", detail);
  FixerTag(CheckBox1, 1032);
  CheckBox1->setGeometry(6, 126, 98, 20);
  Label4 = new QLabel("Temp", detail);
  FixerTag(Label4, 1017);
  Label4->setGeometry(6, 150, 98, 16);
  Edit1 = new QLineEdit("1", detail);
  Edit1->setGeometry(6, 166, 98, 22);
  Edit1->installEventFilter(this);
  Button1 = new QPushButton("VALIDER", detail);
  FixerTag(Button1, 2033);
  Button1->setGeometry(6, 200, 98, 26);
  // Enter validates, except on ANNULER, which it clicks, and in the time's field, where it shows
  // the time in the preview as designed (the filter below keeps it from the dialog).
  Button1->setDefault(true);
  Button3 = new QPushButton("ANNULER", detail);
  FixerTag(Button3, 2034);
  Button3->setGeometry(6, 232, 98, 26);

  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setGeometry(196, 240, 72, 22);
  auto* nPanel = new QLabel(QString::fromUtf8("N=°"), Panel1);
  QFont gras = nPanel->font();
  gras.setBold(true);
  nPanel->setFont(gras);
  nPanel->setGeometry(4, 2, 30, 18);
  Label5 = new QLabel(Panel1);
  Label5->setFont(gras);
  Label5->setStyleSheet("color: red");
  Label5->setGeometry(36, 2, 34, 18);
  Form2Controles.HauteurLabel5 = 18;
  // Under the designed dialog, which grows by its height when the type has addresses.
  LabelAdresses = new QLabel(this);
  LabelAdresses->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelAdresses->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Form2Controles.LargeurDetail = 110;

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (copie_) return;
    Form2Controles.IndexType = i;
    Form2Controles.TexteType = S(ComboBox1->currentText());
    Proteger(form2::ComboBox1Change);
  });
  connect(ComboBox1, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (copie_) return;
    Form2Controles.TexteType = S(t);
    int i = ComboBox1->currentIndex();
    if (i >= 0 && ComboBox1->itemText(i) == t) return;  // a choice in the list
    Form2Controles.IndexType = -1;
    Proteger(form2::ComboBox1Change);
  });
  connect(choiitidjah, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (copie_) return;
    Form2Controles.IndexDirection = i;
    Proteger(form2::choiitidjahChange);
  });
  connect(choiitidjah, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (copie_) return;
    int i = choiitidjah->currentIndex();
    if (i >= 0 && choiitidjah->itemText(i) == t) return;
    Form2Controles.IndexDirection = -1;
    Proteger(form2::choiitidjahChange);
  });
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool coche) {
    if (copie_) return;
    Form2Controles.DoubleEffet = coche;
    Proteger(form2::CheckBox1Click);
  });
  connect(Edit1, &QLineEdit::textChanged, this,
          [](const QString& t) { Form2Controles.TexteTemps = S(t); });
  connect(Button1, &QPushButton::clicked, this, [this] {
    bool fermer = false;
    Proteger([&] { fermer = form2::Button1Click(); });
    if (fermer) accept();
  });
  connect(Button3, &QPushButton::clicked, this, [this] {
    Proteger(form2::Button3Click);
    reject();
  });

  CanevasForm2 = &Apercu->Toile();
  Adaptateur = std::make_unique<FenetreQt>(this, 3025);
  FenetreForm2 = Adaptateur.get();
  QPointer<TForm2> moi(this);
  MontrerForm2 = [moi] {
    if (moi) ExecuterModal(*moi);
  };
  SurControlesForm2 = [moi] {
    if (moi) moi->Rafraichir();
  };

  Proteger([] { ChargerLangue(*FenetreForm2, Reglages[0]); });
  Rafraichir();
}

void TForm2::Rafraichir() {
  const auto& f = Form2Controles;
  copie_ = true;
  // The list is filled again only when it changed, so that a copy made while the user types over
  // the type leaves the field as it is being typed.
  bool memeListe = ComboBox1->count() == int(f.Types.size());
  for (int i = 0; memeListe && i < ComboBox1->count(); ++i)
    memeListe = ComboBox1->itemText(i) == Q(f.Types[size_t(i)]);
  if (!memeListe) {
    ComboBox1->clear();
    for (const auto& t : f.Types) ComboBox1->addItem(Q(t));
  }
  if (ComboBox1->currentIndex() != f.IndexType) ComboBox1->setCurrentIndex(f.IndexType);
  const QString texteType = f.IndexType >= 0 ? ComboBox1->itemText(f.IndexType) : Q(f.TexteType);
  if (ComboBox1->currentText() != texteType) ComboBox1->setEditText(texteType);
  if (f.IndexDirection >= 0) choiitidjah->setCurrentIndex(f.IndexDirection);
  CheckBox1->setChecked(f.DoubleEffet);
  if (Edit1->text() != Q(f.TexteTemps)) Edit1->setText(Q(f.TexteTemps));
  Label4->setVisible(f.TempsVisible);
  Edit1->setVisible(f.TempsVisible);
  QPalette p = Shape1->palette();
  p.setColor(QPalette::Window, VersQColor(f.CouleurShape1));
  Shape1->setPalette(p);
  Label5->setText(Q(f.TexteLabel5));
  if (LabelAdresses->text() != Q(f.TexteAdresses)) LabelAdresses->setText(Q(f.TexteAdresses));
  copie_ = false;
}

void TForm2::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Rafraichir();  // Label5 as the caller set it
  Proteger(form2::FormActivate);
  Dimensionner();
  // The preview of a painted dialog. The surface keeps its picture, so it is drawn once shown
  // and after every change, not from each paint event (a report from inside a paint would be
  // uncovered and reported again).
  QPointer<TForm2> moi(this);
  QTimer::singleShot(0, this, [moi] {
    if (moi && moi->isVisible()) Proteger(ApercuComposant);
  });
}

void TForm2::Dimensionner() {
  // The designed sizes are the smallest: the group box 110 wide with controls 98 wide, the
  // preview 162 wide right of it, the window 272 x 264.
  constexpr int Marge = 6, LargeurApercu = 162, Hauteur = 264;
  int controles = 98;
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, CheckBox1, Button1, Button3})
    controles = std::max(controles, w->sizeHint().width());
  // The closed type list shows the chosen name whole too, up to a width that keeps the preview
  // beside it; the list that drops down is as wide as its longest name anyway.
  constexpr int ListeAuPlus = 180;
  QStyleOptionComboBox option;
  option.initFrom(ComboBox1);
  option.editable = true;
  const QRect champ = ComboBox1->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, ComboBox1);
  const int cadre = ComboBox1->width() - champ.width() + 6;  // the arrow, the frame, the margins
  const QFontMetrics fm(ComboBox1->font());
  for (int i = 0; i < ComboBox1->count(); ++i)
    controles = std::max(
        controles, std::min(ListeAuPlus, fm.horizontalAdvance(ComboBox1->itemText(i)) + cadre));
  const int largeurDetail = controles + 2 * Marge;
  const int largeur =
      std::max({272, largeurDetail + LargeurApercu, LargeurPourLegende(this, windowTitle())});
  // Room for the most addresses a type has (five, a double-acting cylinder's), whatever the type
  // shown: the dialog keeps its size while the type changes, so the preview, drawn from the
  // window's size, never meets a resize the window manager has not made yet.
  constexpr int LignesAdresses = 5;
  const int adresses = LignesAdresses * LabelAdresses->fontMetrics().lineSpacing() + 2 * Marge;
  setFixedSize(largeur, Hauteur + adresses);
  Form2Controles.HauteurAdresses = adresses;
  LabelAdresses->setGeometry(Marge, Hauteur + Marge, largeur - 2 * Marge,
                             std::max(0, adresses - 2 * Marge));
  Apercu->setGeometry(0, 0, largeur, Hauteur);
  detail->setGeometry(0, 0, largeurDetail, Hauteur);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, ComboBox1, Label2, choiitidjah, Label3,
                                                    CheckBox1, Label4, Edit1, Button1, Button3})
    w->setGeometry(Marge, w->y(), controles, w->height());
  Panel1->move(largeur - 76, Panel1->y());
  ListeAuxTextes(ComboBox1);
  Form2Controles.LargeurDetail = largeurDetail;
}

void TForm2::hideEvent(QHideEvent* e) {
  // Reset only once the dialog is gone: the colour dialog and message boxes it opens take the
  // activation too, and resetting then would turn a modification into an add.
  Proteger(form2::FormDeactivate);
  QDialog::hideEvent(e);
}

void TForm2::done(int resultat) {
  // Before the dialog hides: hiding resets EnModification, which FormClose reads.
  Proteger(form2::FormClose);
  QDialog::done(resultat);
}

bool TForm2::eventFilter(QObject* objet, QEvent* e) {
  if (objet == Shape1 && e->type() == QEvent::MouseButtonRelease) {
    Proteger(form2::Shape1MouseUp);
    return true;
  }
  const auto entree = [e] {
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
  };
  if (objet == Shape1 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Space && !entree()) return false;
    Proteger(form2::Shape1MouseUp);
    return true;
  }
  // The swatch's frame thickens while it has the keyboard, as a button shows its focus.
  if (objet == Shape1 && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
    Shape1->setLineWidth(e->type() == QEvent::FocusIn ? 3 : 1);
  if (objet == Edit1 && e->type() == QEvent::KeyPress && entree()) return true;
  if (objet == Edit1 && e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    const int32_t touche =
        k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? form2::ToucheEntree : 0;
    Proteger([touche] { form2::Edit1KeyUp(touche); });
  }
  return QDialog::eventFilter(objet, e);
}
