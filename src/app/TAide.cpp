#include "app/TAide.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "circuit/Composant.h"
#include "form1/TForm1.h"
#include "platform/ApplicationQt.h"
#include "platform/Chemins.h"
#include "platform/CheminsQt.h"
#include "platform/Dialogues.h"
#include "platform/Guide.h"
#include "platform/NomsOctets.h"
#include "platform/Shell.h"
#include "textes/Langue.h"

namespace {

QString CheminGuide() {
  return CheminVersQt(CheminDonnees("guide/guide.md"));
}

// Each item of the table of contents keeps the position of its heading in the document.
constexpr int RolePosition = Qt::UserRole + 1;

// The guide's pictures are drawn at twice the size they take on the page (crisp on a screen of
// ratio 2 and in print): each is shown at half its pixels, as the PDF shows it.
void TaillerImages(QTextBrowser& texte) {
  QTextDocument& doc = *texte.document();
  struct Image {
    int debut, longueur;
    QTextImageFormat format;
  };
  // Collected first: changing a fragment's format while walking the fragments would split them.
  std::vector<Image> images;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.isValid() && f.charFormat().isImageFormat())
        images.push_back({f.position(), f.length(), f.charFormat().toImageFormat()});
    }
  for (Image& i : images) {
    const QUrl nom(i.format.name());
    const QVariant v = texte.loadResource(QTextDocument::ImageResource, nom);
    // The browser reads a local picture as the bytes of its file.
    QImage image =
        v.typeId() == QMetaType::QByteArray ? QImage::fromData(v.toByteArray()) : v.value<QImage>();
    if (image.isNull()) continue;  // shown as the browser shows a missing picture
    image.setDevicePixelRatio(2.0);
    doc.addResource(QTextDocument::ImageResource, nom, image);
    i.format.setWidth(image.width() / 2.0);
    i.format.setHeight(image.height() / 2.0);
    // A picture within a line of text (a tool bar button) sits on the middle of the line.
    i.format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    QTextCursor c(&doc);
    c.setPosition(i.debut);
    c.setPosition(i.debut + i.longueur, QTextCursor::KeepAnchor);
    c.setCharFormat(i.format);
  }
}

}  // namespace

TAide::TAide(QWidget* parent)
    // A dialog of the window it belongs to, never modal: the desktop keeps it above that window,
    // which takes the focus back when the help command's message closes.
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      Texte(new QTextBrowser(this)),
      Sommaire(new QTreeWidget(this)),
      Label1(new QLabel("Sommaire", this)),
      BoutonPrecedent(new QPushButton("Précédent", this)),
      BoutonSuivant(new QPushButton("Suivant", this)),
      BoutonPdf(new QPushButton("Guide PDF à imprimer", this)),
      BoutonFermer(new QPushButton("Fermer", this)),
      Fenetre(this, 3171) {
  setObjectName("Aide");
  setWindowTitle("Guide de l'utilisateur");
  FixerTag(Label1, 1172);
  FixerTag(BoutonPdf, 1173);
  FixerTag(BoutonFermer, 1174);
  FixerTag(BoutonPrecedent, 1175);
  FixerTag(BoutonSuivant, 1176);

  Texte->setOpenExternalLinks(true);
  Sommaire->setHeaderHidden(true);
  Sommaire->setColumnCount(1);
  auto* gauche = new QWidget(this);
  auto* colonne = new QVBoxLayout(gauche);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->addWidget(Label1);
  colonne->addWidget(Sommaire);
  auto* partage = new QSplitter(this);
  partage->addWidget(gauche);
  partage->addWidget(Texte);
  partage->setStretchFactor(1, 1);
  partage->setSizes({260, 740});

  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BoutonPrecedent);
  boutons->addWidget(BoutonSuivant);
  boutons->addStretch(1);
  boutons->addWidget(BoutonPdf);
  boutons->addWidget(BoutonFermer);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(partage, 1);
  tout->addLayout(boutons);
  resize(1000, 720);

  connect(BoutonPrecedent, &QPushButton::clicked, this, [this] { BoutonPrecedentClick(); });
  connect(BoutonSuivant, &QPushButton::clicked, this, [this] { BoutonSuivantClick(); });
  BoutonPrecedent->setEnabled(false);
  BoutonSuivant->setEnabled(false);
  connect(BoutonPdf, &QPushButton::clicked, this,
          [this] { Proteger([this] { BoutonPdfClick(); }); });
  connect(BoutonFermer, &QPushButton::clicked, this, &QWidget::hide);
  connect(Sommaire, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { SommaireClick(item); });
  // From the keyboard: the arrow keys through the contents, Enter to go there.
  connect(Sommaire, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { SommaireClick(item); });
  Label1->setBuddy(Sommaire);
  auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(echap, &QShortcut::activated, this, &QWidget::hide);
}

TAide::~TAide() {
  if (Aide == this) Aide = nullptr;
}

bool TAide::Charger() {
  const QString chemin = CheminGuide();
  if (!QFile::exists(chemin)) return false;
  Texte->setSource(QUrl::fromLocalFile(chemin), QTextDocument::MarkdownResource);
  if (Texte->document()->isEmpty()) return false;
  TaillerImages(*Texte);

  // The table of contents: headings of levels 1 to 3, each under the last heading above it.
  Sommaire->clear();
  moities_.clear();
  QTreeWidgetItem* parents[4] = {};
  for (QTextBlock b = Texte->document()->begin(); b.isValid(); b = b.next()) {
    const int niveau = b.blockFormat().headingLevel();
    if (niveau < 1 || niveau > 3) continue;
    QTreeWidgetItem* parent = nullptr;
    for (int n = niveau - 1; n >= 1 && !parent; --n) parent = parents[n];
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Sommaire);
    item->setText(0, b.text());
    item->setData(0, RolePosition, b.position());
    parents[niveau] = item;
    for (int n = niveau + 1; n <= 3; ++n) parents[n] = nullptr;
    if (niveau == 1) moities_.push_back(item);
  }
  charge_ = !moities_.empty();
  return charge_;
}

bool TAide::Montrer(int langue) {
  if (!charge_ && !Charger()) {
    LesDialogues().Message(Formater(Messages[80], NomLisible(CheminDonnees("guide/guide.md"))));
    return false;
  }
  ChargerLangue(Fenetre, Reglages[0]);
  const int moitie = std::clamp(langue, 1, NbMoities()) - 1;
  for (int i = 0; i < NbMoities(); ++i) moities_[size_t(i)]->setExpanded(i == moitie);
  Sommaire->setCurrentItem(moities_[size_t(moitie)]);
  const bool visible = isVisible();
  show();
  raise();
  activateWindow();
  // Opened again on a guide already read: the place left is kept for the Back button.
  if (visible)
    Sauter(moities_[size_t(moitie)]->data(0, RolePosition).toInt());
  else
    AllerA(moities_[size_t(moitie)]->data(0, RolePosition).toInt());
  return true;
}

void TAide::AllerA(int position) {
  QTextDocument* doc = Texte->document();
  const QTextBlock b = doc->findBlock(position);
  // Laid out at the width the text is shown at, so that the heading's place is known however
  // the window was sized.
  doc->setTextWidth(Texte->viewport()->width());
  const QRectF r = doc->documentLayout()->blockBoundingRect(b);
  Texte->verticalScrollBar()->setValue(int(r.top()));
  Texte->setTextCursor(QTextCursor(b));
}

void TAide::Sauter(int position) {
  precedents_.push_back(Texte->verticalScrollBar()->value());
  suivants_.clear();
  AllerA(position);
  MajBoutons();
}

void TAide::BoutonPrecedentClick() {
  if (precedents_.empty()) return;
  suivants_.push_back(Texte->verticalScrollBar()->value());
  Texte->verticalScrollBar()->setValue(precedents_.back());
  precedents_.pop_back();
  MajBoutons();
}

void TAide::BoutonSuivantClick() {
  if (suivants_.empty()) return;
  precedents_.push_back(Texte->verticalScrollBar()->value());
  Texte->verticalScrollBar()->setValue(suivants_.back());
  suivants_.pop_back();
  MajBoutons();
}

void TAide::MajBoutons() {
  BoutonPrecedent->setEnabled(!precedents_.empty());
  BoutonSuivant->setEnabled(!suivants_.empty());
}

int TAide::MoitieAffichee() const {
  const int haut = Texte->verticalScrollBar()->value();
  int moitie = -1;
  for (int i = 0; i < NbMoities(); ++i) {
    const QTextBlock b =
        Texte->document()->findBlock(moities_[size_t(i)]->data(0, RolePosition).toInt());
    if (Texte->document()->documentLayout()->blockBoundingRect(b).top() <= haut + 1) moitie = i;
  }
  return moitie;
}

void TAide::SommaireClick(QTreeWidgetItem* item) {
  if (item) Sauter(item->data(0, RolePosition).toInt());
}

void TAide::BoutonPdfClick() {
  const std::string pdf = CheminDonnees("help.pdf");
  if (!QFile::exists(CheminVersQt(pdf))) {
    LesDialogues().Message(Formater(Messages[81], pdf));
    return;
  }
  if (!Shell.Ouvrir || !Shell.Ouvrir(pdf, DossierDonnees()))
    LesDialogues().Message(Formater(Messages[82], pdf));
}

void InstallerAide() {
  Guide.Montrer = [] {
    if (!Aide) {
      // Above the main window, which takes the focus back when the help command's message closes.
      Aide = new TAide(Form1);
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete Aide; });
    }
    return Aide->Montrer(Reglages[0]);
  };
  Guide.SuivreLangue = [] {
    if (!Aide) return;
    ChargerLangue(Aide->Fenetre, Reglages[0]);
    if (Aide->isVisible()) Aide->Montrer(Reglages[0]);
  };
  // The help item of the main window answers F1 wherever the focus is in the program.
  if (Form1 && Form1->aide1) {
    Form1->aide1->setShortcut(QKeySequence::HelpContents);
    Form1->aide1->setShortcutContext(Qt::ApplicationShortcut);
  }
}
