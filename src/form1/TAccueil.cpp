/*
 * Builds a modal dialog once and fills it at each showing. Montrer loads the texts and the
 * examples, then hands the dialog to ExecuterModal; the buttons act from inside that modal run, so
 * each handler calls accept() before its action. Row i of Liste stands for exemples_[i], so the
 * two must be filled together and in the same order.
 */
#include "form1/TAccueil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "circuit/Composant.h"
#include "form1/Commandes.h"
#include "form1/Fichiers.h"
#include "grafcet/Graf.h"
#include "platform/ApplicationQt.h"
#include "platform/ModalQt.h"
#include "textes/Langue.h"

namespace {
QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
}  // namespace

TAccueil::TAccueil(QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel(this)),
      Liste(new QListWidget(this)),
      BoutonExemple(new QPushButton("Ouvrir l'exemple", this)),
      BoutonNouveau(new QPushButton("Nouveau circuit", this)),
      BoutonGuide(new QPushButton("Guide de l'utilisateur", this)),
      Fenetre(this, 3317) {
  setObjectName("Accueil");
  setWindowTitle("Bienvenue dans grafsim");
  FixerTag(Label1, 1318);
  FixerTag(BoutonExemple, 1319);
  FixerTag(BoutonNouveau, 1320);
  FixerTag(BoutonGuide, 1321);
  Label1->setWordWrap(true);
  Label1->setBuddy(Liste);
  BoutonExemple->setDefault(true);

  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BoutonExemple);
  boutons->addStretch(1);
  boutons->addWidget(BoutonNouveau);
  boutons->addWidget(BoutonGuide);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(Label1);
  tout->addWidget(Liste, 1);
  tout->addLayout(boutons);
  resize(560, 380);

  connect(BoutonExemple, &QPushButton::clicked, this,
          [this] { Proteger([this] { BoutonExempleClick(); }); });
  connect(BoutonNouveau, &QPushButton::clicked, this,
          [this] { Proteger([this] { BoutonNouveauClick(); }); });
  connect(BoutonGuide, &QPushButton::clicked, this,
          [this] { Proteger([this] { BoutonGuideClick(); }); });
  // Activating a row (a double-click or Enter, depending on the platform) takes the same path as
  // the button.
  connect(Liste, &QListWidget::itemActivated, this,
          [this](QListWidgetItem*) { Proteger([this] { BoutonExempleClick(); }); });
}

void TAccueil::Montrer() {
  ChargerLangue(Fenetre, Reglages[0]);
  exemples_ = ListerExemples(Reglages[0]);
  Liste->clear();
  for (const auto& e : exemples_) Liste->addItem(Q(e.Titre));
  // The first row is made current because BoutonExempleClick reads currentRow(), which is -1 when
  // no row is, and then returns with the dialog still open.
  if (Liste->count() > 0) Liste->setCurrentRow(0);
  BoutonExemple->setEnabled(!exemples_.empty());
  Liste->setFocus();
  ExecuterModal(*this);
}

void TAccueil::BoutonExempleClick() {
  const int i = Liste->currentRow();
  if (i < 0 || size_t(i) >= exemples_.size()) return;
  // A copy, so that what is being opened does not depend on exemples_ once the dialog has been
  // accepted.
  const TExemple e = exemples_[size_t(i)];
  accept();
  OuvrirExemple(e);
  SignalerEtatForm1();
  SignalerEtatGrafcet();
}

void TAccueil::BoutonNouveauClick() {
  accept();
  form1::nouveauClick();
  SignalerEtatForm1();
}

void TAccueil::BoutonGuideClick() {
  accept();
  form1::aide1Click();
}
