/*
 * Checks an exercise by running a separate program on it and showing one row per expectation.
 * Commencer stores the name and calls Recommencer, which clears the window and calls Lancer; the
 * process then reports through its signals, Fin turns its output into bilan_, and Afficher draws
 * it. A non-null processus_ is what marks a run in progress, so each way of ending one must set it
 * back to null. Annuler ends a run without going through Fin.
 */
#include "form1/TControleExercice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>

#include "fenetregrafcet/TChronogrammeFenetre.h"
#include "platform/ApplicationQt.h"
#include "platform/CheminsQt.h"
#include "platform/FenetreQt.h"
#include "platform/FichierType.h"
#include "platform/NomsOctets.h"
#include "textes/Langue.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QPushButton* Bouton(QWidget* parent, const char* texte, int32_t tag) {
  auto* b = new QPushButton(QString::fromUtf8(texte), parent);
  FixerTag(b, tag);
  return b;
}

}  // namespace

TControleExercice::TControleExercice(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Contrôle de l'exercice");
  setObjectName("controle");
  setModal(false);
  resize(620, 420);
  auto* pile = new QVBoxLayout(this);
  Titre = new QLabel(this);
  QFont gras = Titre->font();
  gras.setBold(true);
  Titre->setFont(gras);
  pile->addWidget(Titre);

  auto* ligne = new QHBoxLayout;
  Progression = new QProgressBar(this);
  Progression->setRange(0, 1);
  BoutonAnnuler = Bouton(this, "Annuler", 1221);
  ligne->addWidget(Progression, 1);
  ligne->addWidget(BoutonAnnuler);
  pile->addLayout(ligne);

  Etat = new QLabel(this);
  Etat->setWordWrap(true);
  Etat->setTextInteractionFlags(Qt::TextSelectableByMouse);
  pile->addWidget(Etat);

  auto* defilement = new QScrollArea(this);
  defilement->setWidgetResizable(true);
  // Created without a parent because setWidget below gives it to the scroll area, which then owns
  // it and the rows placed in it.
  liste_ = new QWidget;
  grille_ = new QGridLayout(liste_);
  grille_->setColumnStretch(0, 1);
  grille_->setAlignment(Qt::AlignTop);
  auto* enTete1 = enTeteAttente_ = new QLabel("Attendu", liste_);
  auto* enTete2 = enTeteResultat_ = new QLabel("Résultat", liste_);
  FixerTag(enTete1, 1223);
  FixerTag(enTete2, 1224);
  enTete1->setFont(gras);
  enTete2->setFont(gras);
  grille_->addWidget(enTete1, 0, 0);
  grille_->addWidget(enTete2, 0, 1);
  defilement->setWidget(liste_);
  pile->addWidget(defilement, 1);

  auto* bas = new QHBoxLayout;
  BoutonRecommencer = Bouton(this, "Recommencer", 1226);
  BoutonFermer = Bouton(this, "Fermer", 1225);
  // Enter closes, as Escape does; a button that has the keyboard takes its own Enter.
  BoutonFermer->setDefault(true);
  bas->addStretch(1);
  bas->addWidget(BoutonRecommencer);
  bas->addWidget(BoutonFermer);
  pile->addLayout(bas);

  connect(BoutonAnnuler, &QPushButton::clicked, this, [this] { Proteger([this] { Annuler(); }); });
  connect(BoutonRecommencer, &QPushButton::clicked, this,
          [this] { Proteger([this] { Recommencer(); }); });
  connect(BoutonFermer, &QPushButton::clicked, this, [this] { reject(); });

  adaptateur_ = std::make_unique<FenetreQt>(this, 3220);
}

TControleExercice::~TControleExercice() {
  // The signals are cut before the kill, otherwise the end of the process would call Fin on a
  // dialog being destroyed. The wait is limited to two seconds so that closing cannot hang.
  if (processus_) {
    processus_->disconnect(this);
    processus_->kill();
    processus_->waitForFinished(2000);
  }
}

bool TControleExercice::EnCours() const {
  return processus_ != nullptr;
}

void TControleExercice::Commencer(const std::string& exercice) {
  exercice_ = exercice;
  Recommencer();
}

void TControleExercice::Recommencer() {
  // One run at a time: a second would overwrite processus_ and the folder the first is working in.
  if (EnCours() || exercice_.empty()) return;
  ChargerLangue(*adaptateur_, Reglages[0]);
  Titre->setText(Q(NomSansDossier(exercice_)));
  ViderResultats();
  bilan_ = TBilan{};
  show();
  raise();
  activateWindow();
  Lancer();
}

void TControleExercice::Lancer() {
  // Held in a member because the process works in this folder and Fin reads the CSV after it ends.
  // Replacing the pointer deletes the previous run's folder.
  dossier_ = std::make_unique<QTemporaryDir>();
  std::string message;
  if (!dossier_->isValid()) {
    bilan_.Erreur = true;
    bilan_.Message = Formater(Messages[110], NomLisible(CheminDeQt(dossier_->path())));
    Afficher();
    return;
  }
  // Failures up to here leave processus_ null, so Afficher can offer a new try at once.
  if (!PreparerVerification(exercice_, CheminDeQt(dossier_->path()), verif_, message)) {
    bilan_.Erreur = true;
    bilan_.Message = message;
    Afficher();
    return;
  }
  // These three go together: lu_ and tick_ describe how far sortie_ has been read, so none may be
  // reset alone.
  sortie_.clear();
  lu_ = 0;
  tick_ = 0;
  // The bar counts in int, hence the upper bound. The lower one matters too: a range of 0 to 0
  // would turn it into a busy indicator with no progress.
  Progression->setRange(0, int(std::clamp<int64_t>(verif_.Ticks, 1, INT32_MAX)));
  Progression->setValue(0);
  Etat->setText(Q(Messages[111]));
  Etat->setStyleSheet("");
  BoutonAnnuler->setEnabled(true);
  BoutonRecommencer->setEnabled(false);

  processus_ = new QProcess(this);
  processus_->setWorkingDirectory(dossier_->path());
  processus_->setProgram(Q(verif_.Programme));
  QStringList arguments;
  for (const auto& a : ArgumentsVerification(verif_)) arguments << Q(a);
  processus_->setArguments(arguments);
  connect(processus_, &QProcess::readyReadStandardOutput, this, [this] {
    // Output arrives in arbitrary pieces and a line may be split between two of them, so the text
    // is accumulated and searched as a whole.
    const QByteArray o = processus_->readAllStandardOutput();
    sortie_.append(o.constData(), size_t(o.size()));
    tick_ = TickAtteint(sortie_, lu_, tick_);
    Progression->setValue(int(std::min<int64_t>(tick_, Progression->maximum())));
  });
  connect(processus_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus etat) {
    Proteger([&] { Fin(code, etat == QProcess::CrashExit); });
  });
  connect(processus_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    // A process that fails to start never emits finished, so this is the only way to Fin in that
    // case. Other errors are left out: a crash also emits finished and would be handled twice.
    if (e == QProcess::FailedToStart) Proteger([&] { Fin(-1, true); });
  });
  processus_->start();
}

void TControleExercice::Fin(int code, bool plante) {
  // Guards against a second call once a run has been concluded.
  if (!processus_) return;
  // Takes what is still in the buffers; after deleteLater it would be lost.
  const QByteArray o = processus_->readAllStandardOutput();
  sortie_.append(o.constData(), size_t(o.size()));
  const QByteArray e = processus_->readAllStandardError();
  // The pair (-1, true) is what the errorOccurred handler passes for a failed start. A crash
  // reported with another code counts as started and gets the other message.
  const bool demarre = !(plante && code == -1);
  processus_->disconnect(this);
  // Deleted later, not here, because this method runs inside a signal sent by that very object.
  processus_->deleteLater();
  processus_ = nullptr;
  if (!demarre) {
    bilan_ = TBilan{};
    bilan_.Erreur = true;
    bilan_.Message = Formater(Messages[103], verif_.Programme);
  } else if (plante) {
    bilan_ = TBilan{};
    bilan_.Erreur = true;
    bilan_.Message = Formater(Messages[112], "crash");
  } else {
    const auto csv = EssayerLireFichier(verif_.Csv, BorneCsv);
    // A CSV that could not be read becomes an empty text, and ConclureVerification still gets to
    // judge the run.
    const std::string texteCsv = csv ? std::string(csv->begin(), csv->end()) : std::string();
    bilan_ = ConclureVerification(verif_, code, sortie_,
                                  std::string_view(e.constData(), size_t(e.size())), texteCsv);
  }
  Progression->setValue(Progression->maximum());
  Afficher();
}

void TControleExercice::Annuler() {
  if (!processus_) return;
  // Disconnected first, so that the kill does not reach Fin and show up as a crash. The wait can
  // hold the interface for up to two seconds.
  processus_->disconnect(this);
  processus_->kill();
  processus_->waitForFinished(2000);
  processus_->deleteLater();
  processus_ = nullptr;
  bilan_ = TBilan{};
  ViderResultats();
  Progression->setValue(0);
  Etat->setText(Q(Messages[108]));
  Etat->setStyleSheet("");
  BoutonAnnuler->setEnabled(false);
  BoutonRecommencer->setEnabled(true);
}

// Fermer, Escape and the window's close box all come through here, so no process outlives the
// closed window. With no run in progress Annuler returns at once and the results stay.
void TControleExercice::reject() {
  Annuler();
  QDialog::reject();
}

void TControleExercice::ViderResultats() {
  enTeteAttente_->hide();
  enTeteResultat_->hide();
  // Deleting a widget also takes it out of the grid. The vectors are cleared afterwards so that no
  // dangling pointer is deleted at the next call; the two headings are only hidden, since they
  // serve again.
  for (auto* w : Attentes) delete w;
  for (auto* w : Resultats) delete w;
  for (auto* w : BoutonsChrono) delete w;
  Attentes.clear();
  Resultats.clear();
  BoutonsChrono.clear();
}

void TControleExercice::Afficher() {
  // Done before the error return, so that a failed check can be started again.
  BoutonAnnuler->setEnabled(false);
  BoutonRecommencer->setEnabled(true);
  ViderResultats();
  if (bilan_.Erreur) {
    Etat->setText(Q(Formater(Messages[102], bilan_.Message)));
    Etat->setStyleSheet("color: #b00020;");
    return;
  }
  const size_t n = bilan_.Lignes.size();
  enTeteAttente_->setVisible(n > 0);
  enTeteResultat_->setVisible(n > 0);
  // Shows passed over total: 5 lines with 2 failures give "3/5".
  Etat->setText(Q(Formater(Messages[113],
                           std::to_string(n - size_t(bilan_.Echecs)) + "/" + std::to_string(n))));
  Etat->setStyleSheet(bilan_.Echecs == 0 ? "color: #1b7a35;" : "color: #b00020;");
  for (size_t k = 0; k < n; ++k) {
    const TLigneVerification& l = bilan_.Lignes[k];
    auto* attente = new QLabel(Q(l.AttenteLue), liste_);
    attente->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* resultat = new QLabel(Q(l.Texte), liste_);
    resultat->setStyleSheet(l.Reussie ? "color: #1b7a35;" : "color: #b00020; font-weight: bold;");
    auto* bouton = Bouton(liste_, "Chronogramme", 1222);
    bouton->setEnabled(bilan_.AvecChrono);
    // The button keeps the index, not a reference to the line, because bilan_ is replaced at each
    // run; MontrerChronogramme checks it again.
    connect(bouton, &QPushButton::clicked, this,
            [this, k] { Proteger([this, k] { MontrerChronogramme(k); }); });
    const int rang = int(k) + 1;
    grille_->addWidget(attente, rang, 0);
    grille_->addWidget(resultat, rang, 1);
    grille_->addWidget(bouton, rang, 2);
    Attentes.push_back(attente);
    Resultats.push_back(resultat);
    BoutonsChrono.push_back(bouton);
  }
  // The new buttons take their caption in the user's language.
  ChargerLangue(*adaptateur_, Reglages[0]);
}

void TControleExercice::MontrerChronogramme(size_t k) {
  if (!bilan_.AvecChrono || k >= bilan_.Lignes.size()) return;
  // Created at the first request and reused for the following ones; as a child of this dialog it
  // is destroyed with it.
  if (!chrono_) chrono_ = new TChronogrammeFenetre(this);
  chrono_->Montrer(bilan_.Chrono, bilan_.Lignes[k].Tick);
}
