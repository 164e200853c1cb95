/*
 * Lets the user set up, start and stop a Modbus server and watch the circuit's address map. The
 * controls feed Reglages(); Demarrer copies that into enService_ and launches the server, Arreter
 * ends it, and both finish in Rafraichir, which redraws from the global ModeBus rather than from a
 * state of its own. Montrer starts a 200 ms timer that repeats Rafraichir, and hiding the window
 * stops that timer but not the server.
 */
#include "form1/TCarteModbus.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "bus/Carte.h"
#include "bus/Image.h"
#include "circuit/Composant.h"
#include "execution/Conduite.h"
#include "platform/ApplicationQt.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/FenetreQt.h"
#include "platform/FichierType.h"
#include "textes/Langue.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QLabel* Legende(QWidget* parent, const char* texte, int32_t tag) {
  auto* l = new QLabel(QString::fromUtf8(texte), parent);
  FixerTag(l, tag);
  return l;
}

QPushButton* Bouton(QWidget* parent, const char* texte, int32_t tag) {
  auto* b = new QPushButton(QString::fromUtf8(texte), parent);
  FixerTag(b, tag);
  return b;
}

QSpinBox* Nombre(QWidget* parent, int min, int max, int valeur) {
  auto* s = new QSpinBox(parent);
  // The range comes before the value: a new QSpinBox accepts 0 to 99, so a port of 1502 set first
  // would be cut to 99.
  s->setRange(min, max);
  s->setValue(valeur);
  return s;
}

// The titles, the heading labels and the texts of a row in Rafraichir all have this size and share
// one column order; change them together.
constexpr int NbColonnes = 7;

}  // namespace

TCarteModbus::TCarteModbus(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Carte Modbus");
  setObjectName("carteModbus");
  setModal(false);
  resize(860, 560);
  serveur_ = NouveauServeurModbus();
  auto* pile = new QVBoxLayout(this);

  auto* reglages = new QGridLayout;
  auto* textePort = Legende(this, "Port", 1267);
  reglages->addWidget(textePort, 0, 0);
  Port = Nombre(this, 1, 65535, 1502);
  reglages->addWidget(Port, 0, 1);
  texteUnite_ = Legende(this, "Unité", 1268);
  reglages->addWidget(texteUnite_, 0, 2);
  Unite = Nombre(this, 1, 247, 1);
  reglages->addWidget(Unite, 0, 3);
  auto* texteChien = Legende(this, "Chien de garde (ms)", 1269);
  reglages->addWidget(texteChien, 0, 4);
  Chien = Nombre(this, 0, 60000, 500);
  // Each field is named by its caption for a screen reader.
  textePort->setBuddy(Port);
  texteUnite_->setBuddy(Unite);
  texteChien->setBuddy(Chien);
  Chien->setSingleStep(100);
  reglages->addWidget(Chien, 0, 5);
  reglages->setColumnStretch(6, 1);
  Pilote = new QRadioButton("Piloté par l'automate", this);
  FixerTag(Pilote, 1271);
  Pilote->setChecked(true);
  Observe = new QRadioButton("Observé par l'automate", this);
  FixerTag(Observe, 1272);
  reglages->addWidget(Pilote, 1, 0, 1, 3);
  reglages->addWidget(Observe, 1, 3, 1, 4);
  ToutesInterfaces = new QCheckBox("Écouter sur toutes les interfaces", this);
  FixerTag(ToutesInterfaces, 1270);
  reglages->addWidget(ToutesInterfaces, 2, 0, 1, 7);
  Avertissement = new QLabel(this);
  Avertissement->setStyleSheet("color: #b00000");
  Avertissement->setWordWrap(true);
  Avertissement->hide();
  reglages->addWidget(Avertissement, 3, 0, 1, 7);
  pile->addLayout(reglages);

  auto* commandes = new QHBoxLayout;
  BoutonDemarrer = Bouton(this, "Démarrer le serveur", 1273);
  // The port typed, Enter starts the server.
  BoutonDemarrer->setDefault(true);
  BoutonArreter = Bouton(this, "Arrêter le serveur", 1274);
  commandes->addWidget(BoutonDemarrer);
  commandes->addWidget(BoutonArreter);
  commandes->addStretch(1);
  pile->addLayout(commandes);
  Etat = new QLabel(this);
  Etat->setWordWrap(true);
  Etat->setTextInteractionFlags(Qt::TextSelectableByMouse);
  pile->addWidget(Etat);

  Table = new QTableWidget(0, NbColonnes, this);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The arrow keys go through the table; Tab goes on to the next control.
  Table->setTabKeyNavigation(false);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->verticalHeader()->hide();
  Table->setWordWrap(false);
  Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
  Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Table->horizontalHeader()->setStretchLastSection(true);
  const char* const colonnes[NbColonnes] = {
      "Zone", "Adresse", "Référence", "Composant", "Signification", "Valeur", "Dernier écrivain"};
  // Tags run from 1276 for the first column to 1282 for the seventh, just before the 1283 of
  // BoutonFermer, so an added column needs a tag from elsewhere.
  for (int i = 0; i < NbColonnes; ++i) {
    auto* l = Legende(this, colonnes[i], 1276 + i);
    l->hide();
    enTetes_.push_back(l);
  }
  pile->addWidget(Table, 1);

  auto* bas = new QHBoxLayout;
  BoutonExporter = Bouton(this, "Exporter en CSV...", 1275);
  BoutonFermer = Bouton(this, "Fermer", 1283);
  bas->addWidget(BoutonExporter);
  bas->addStretch(1);
  bas->addWidget(BoutonFermer);
  pile->addLayout(bas);

  connect(BoutonDemarrer, &QPushButton::clicked, this,
          [this] { Proteger([this] { Demarrer(); }); });
  connect(BoutonArreter, &QPushButton::clicked, this, [this] { Proteger([this] { Arreter(); }); });
  connect(BoutonExporter, &QPushButton::clicked, this,
          [this] { Proteger([this] { Exporter(); }); });
  connect(BoutonFermer, &QPushButton::clicked, this, [this] { hide(); });
  // Connected before the kept settings are applied below, so a box ticked from them also shows the
  // warning.
  connect(ToutesInterfaces, &QCheckBox::toggled, this,
          [this](bool coche) { Avertissement->setVisible(coche); });

  affichage_ = new QTimer(this);
  affichage_->setInterval(200);
  connect(affichage_, &QTimer::timeout, this, [this] { Proteger([this] { Rafraichir(); }); });

  adaptateur_ = std::make_unique<FenetreQt>(this, 3284);

  // The spin boxes bring a kept value outside their range back to the nearest bound.
  const TReglagesBus garde = ReglagesBusGardes();
  Port->setValue(garde.Port);
  Unite->setValue(garde.Unite);
  Chien->setValue(garde.ChienMs);
  ToutesInterfaces->setChecked(garde.Hote == "0.0.0.0");
  // The two radio buttons share a parent and exclude each other: checking Observe unchecks Pilote,
  // while passing false leaves Pilote checked as set above.
  Observe->setChecked(garde.Mode == TModeBus::Observe);
}

TCarteModbus::~TCarteModbus() {
  // The program is closing: the server stops, and nothing is released or drawn, since the
  // main window's surface may be gone already.
  ModeBus = TModeBus::Arret;
  SansGrafcet = false;
  serveur_->Arreter();
}

// Runs however the window gets hidden, so the table is not rebuilt five times a second for nobody.
// Only Montrer starts the timer again.
void TCarteModbus::hideEvent(QHideEvent* e) {
  affichage_->stop();
  QDialog::hideEvent(e);
}

void TCarteModbus::Langue() {
  // The :: is needed: inside the class, Reglages names the method that reads the controls, not the
  // global settings.
  langue_ = ::Reglages[0];
  ChargerLangue(*adaptateur_, langue_);
  QStringList titres;
  // The headings are read from the hidden labels after ChargerLangue has run on the window; read
  // earlier, they would still be in the previous language.
  for (QLabel* l : enTetes_) titres << l->text();
  Table->setHorizontalHeaderLabels(titres);
  Avertissement->setText(Q(Messages[193]));
}

// Langue is called outright because langue_ starts at 0: for language 0, the comparison in
// Rafraichir would find no change and the headings would never be set. Filling the table before
// show() avoids a first display with nothing in it.
void TCarteModbus::Montrer() {
  Langue();
  Rafraichir();
  show();
  raise();
  activateWindow();
  affichage_->start();
}

// The ranges set in the constructor (1 to 65535, 1 to 247) make both narrowing casts lossless.
TReglagesBus TCarteModbus::Reglages() const {
  TReglagesBus r;
  r.Hote = ToutesInterfaces->isChecked() ? "0.0.0.0" : "127.0.0.1";
  r.Port = uint16_t(Port->value());
  r.Unite = uint8_t(Unite->value());
  r.ChienMs = Chien->value();
  r.Mode = Observe->isChecked() ? TModeBus::Observe : TModeBus::Pilote;
  return r;
}

void TCarteModbus::Demarrer() {
  // The settings are copied at the start so that the status line describes what the server was
  // launched with. They go to GarderReglagesBus before the launch, so a refused start does not
  // skip that step.
  enService_ = Reglages();
  GarderReglagesBus(enService_);
  std::string erreur;
  if (!LancerBus(*serveur_, enService_, erreur))
    LesDialogues().Erreur(Formater(Messages[188], erreur));
  Rafraichir();
}

void TCarteModbus::Arreter() {
  FinirBus(*serveur_);
  Rafraichir();
}

void TCarteModbus::Exporter() {
  auto chemin = LesDialogues().Enregistrer({"CSV|*.csv", "csv", ".", true});
  // No path means the dialog was cancelled. The CSV is built after this point, so it describes the
  // map as it is once the file is chosen.
  if (!chemin) return;
  const std::string csv = CsvCarte();
  try {
    // Only ErreurES is turned into a message here; another exception goes on to the caller.
    EcrireFichier(*chemin, std::vector<uint8_t>(csv.begin(), csv.end()));
  } catch (const ErreurES&) {
    LesDialogues().Message(Formater(Messages[110], *chemin));
  }
}

void TCarteModbus::Rafraichir() {
  // The language changed in the main window while this one stayed open.
  if (langue_ != ::Reglages[0]) Langue();
  // Read afresh at each refresh, so a mode changed outside this window also updates the buttons
  // and fields by the next timer tick.
  const bool enMarche = ModeBus != TModeBus::Arret;
  for (QWidget* w :
       std::initializer_list<QWidget*>{Port, Unite, Chien, Pilote, Observe, ToutesInterfaces})
    w->setEnabled(!enMarche);
  BoutonDemarrer->setEnabled(!enMarche);
  BoutonArreter->setEnabled(enMarche);
  // While the server is stopped, the status follows the controls as they are being edited; while
  // it runs, it keeps to enService_.
  Etat->setText(
      Q(TexteEtatBus(enMarche ? enService_ : Reglages(), texteUnite_->text().toStdString())));

  // The map is asked for again each time, so a change in the circuit adds or drops rows without
  // this window being told.
  const std::vector<TAdresse> carte = CarteCircuit();
  Table->setRowCount(int(carte.size()));
  for (size_t i = 0; i < carte.size(); ++i) {
    const TAdresse& a = carte[i];
    const QString textes[NbColonnes] = {QString::fromLatin1(NomZone(a.Zone)),
                                        QString::number(a.Adresse),
                                        Q(Reference(a.Zone, a.Adresse)),
                                        Q(TexteComposantCarte(a.Composant)),
                                        Q(TexteSignal(a.Signal)),
                                        enMarche ? QString::number(ValeurAdresse(a)) : QString(),
                                        Q(EcrivainAdresse(a))};
    for (int c = 0; c < NbColonnes; ++c) {
      QTableWidgetItem* item = Table->item(int(i), c);
      // A row just added has no items yet. Existing ones are reused, and a text is set only when
      // it differs: each change makes the table repaint and, with columns sized to their contents,
      // may mean measuring again, which would otherwise happen for every cell every 200 ms.
      if (!item) {
        item = new QTableWidgetItem;
        Table->setItem(int(i), c, item);
      }
      if (item->text() != textes[c]) item->setText(textes[c]);
    }
  }
}
