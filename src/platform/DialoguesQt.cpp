/*
 * Shows the program's boxes with Qt. Each method builds its dialog on the stack, owned by the
 * active window, runs it through ExecuterModal and turns the result into the plain types of
 * Dialogues, nullopt standing for a cancelled picker. Text enters Qt as UTF-8 through Q, while
 * file paths go through CheminVersQt and CheminDeQt. Opening and saving share Fichier, which first
 * has the filter rewritten by VersFiltreQt.
 */
#include "platform/DialoguesQt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QStyle>

#include "platform/Application.h"
#include "platform/CanevasQt.h"
#include "platform/CheminsQt.h"
#include "platform/MesuresQt.h"
#include "platform/ModalQt.h"

namespace {
// The length is passed along, so a NUL inside the text does not cut it short.
QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The caption of a box that has none of its own: the application title at the time it opens.
QString TitreBoite() {
  return Application.Titre.empty() ? QApplication::applicationName() : Q(Application.Titre);
}

// Null when no window of the application is active; the box then opens without a parent.
QWidget* Proprietaire() {
  return QApplication::activeWindow();
}

// The file dialog of both commands; nothing when cancelled.
std::optional<std::string> Fichier(const FiltreFichier& f, bool enregistrer) {
  QFileDialog d(Proprietaire());
  d.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving must accept a name that does not exist yet; opening takes one existing file.
  d.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  d.setNameFilter(VersFiltreQt(f.Filtre));
  // Qt adds this suffix only to a typed name that has none.
  if (!f.ExtensionDefaut.empty()) d.setDefaultSuffix(Q(f.ExtensionDefaut));
  d.setDirectory(CheminVersQt(f.Dossier.empty() ? "." : f.Dossier));
  // Qt's option is the negative of the field, hence the inversion.
  d.setOption(QFileDialog::DontConfirmOverwrite, !f.ConfirmerEcrasement);
  // The emptiness test protects the front() below.
  if (ExecuterModal(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  return CheminDeQt(d.selectedFiles().front());
}
}  // namespace

QString VersFiltreQt(const std::string& filtre) {
  QStringList morceaux = Q(filtre).split('|');
  QStringList filtres;
  // Walks the pieces two by two: "image PNG|*.png|image SVG|*.svg" gives four pieces, visited at i
  // = 0 and 2, and ends as "image PNG (*.png);;image SVG (*.svg)". Testing i + 1 keeps an odd last
  // piece out of the loop.
  for (qsizetype i = 0; i + 1 < morceaux.size(); i += 2) {
    QString motifs = morceaux[i + 1];
    // Qt separates patterns by spaces, so "*.a; *.b" becomes "*.a *.b" once simplified() has
    // folded the double space.
    motifs.replace(';', ' ');
    filtres << morceaux[i] + " (" + motifs.simplified() + ")";
  }
  // An empty filter still splits into one empty piece, and a trailing '|' leaves one too; the
  // isEmpty test drops both.
  if (morceaux.size() % 2 == 1 && !morceaux.back().isEmpty())
    filtres << morceaux.back();  // a text with no pattern: shown as it stands
  return filtres.join(";;");
}

void DialoguesQt::Message(const std::string& texte, const std::string& titre) {
  QMessageBox b(QMessageBox::NoIcon, titre.empty() ? TitreBoite() : Q(titre), Q(texte),
                QMessageBox::Ok, Proprietaire());
  ExecuterModal(b);
}

void DialoguesQt::Erreur(const std::string& texte) {
  QMessageBox b(QMessageBox::Critical, TitreBoite(), Q(texte), QMessageBox::Ok, Proprietaire());
  ExecuterModal(b);
}

bool DialoguesQt::Question(const std::string& texte) {
  QMessageBox b(QMessageBox::Question, TitreBoite(), Q(texte), QMessageBox::Yes | QMessageBox::No,
                Proprietaire());
  // Any result other than Yes counts as No.
  return ExecuterModal(b) == QMessageBox::Yes;
}

Dialogues::Reponse DialoguesQt::QuestionAnnulable(const std::string& texte) {
  QMessageBox b(QMessageBox::Question, QApplication::applicationDisplayName(), Q(texte),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Proprietaire());
  b.setDefaultButton(QMessageBox::Yes);
  b.setEscapeButton(QMessageBox::Cancel);
  switch (ExecuterModal(b)) {
    case QMessageBox::Yes:
      return Reponse::Oui;
    case QMessageBox::No:
      return Reponse::Non;
    default:
      return Reponse::Annuler;
  }
}

Dialogues::Saisie DialoguesQt::DemanderTexte(const std::string& titre, const std::string& invite,
                                             const std::string& defaut) {
  QInputDialog d(Proprietaire());
  d.setInputMode(QInputDialog::TextInput);
  d.setWindowTitle(Q(titre));
  d.setLabelText(Q(invite));
  d.setTextValue(Q(defaut));
  // The box's layout holds it to its contents' size: the prompt is widened so that the title
  // shows whole in the title bar.
  if (auto* invite = d.findChild<QLabel*>())
    invite->setMinimumWidth(LargeurPourLegende(&d, Q(titre)) -
                            2 * d.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
  // Cancel leaves the text the box was opened with, whatever was typed before it.
  if (ExecuterModal(d) != QDialog::Accepted) return {false, defaut};
  return {true, d.textValue().toStdString()};
}

std::optional<std::string> DialoguesQt::Ouvrir(const FiltreFichier& f) {
  return Fichier(f, false);
}

std::optional<std::string> DialoguesQt::Enregistrer(const FiltreFichier& f) {
  return Fichier(f, true);
}

std::optional<TCouleur> DialoguesQt::Couleur(TCouleur initiale, const std::string& titre) {
  QColorDialog d(VersQColor(initiale), Proprietaire());
  if (!titre.empty()) d.setWindowTitle(Q(titre));
  if (ExecuterModal(d) != QDialog::Accepted) return std::nullopt;
  const QColor c = d.selectedColor();
  // An invalid colour is reported like a cancel, so the caller never converts one.
  if (!c.isValid()) return std::nullopt;
  return DepuisQColor(c);
}

std::optional<TPolice> DialoguesQt::Police(const TPolice& initiale) {
  QFont depart = VersQFont(initiale);
  // Qt refuses a point size of zero or less, so 0 or -3 opens the dialog at 1.
  depart.setPointSize(std::max(1, initiale.Taille));
  QFontDialog d(depart, Proprietaire());
  if (ExecuterModal(d) != QDialog::Accepted) return std::nullopt;
  const QFont f = d.selectedFont();
  TPolice p = initiale;  // the colour is not part of Qt's font dialog: the command asks it next
  // QFontInfo names the family really used on this machine, which may differ from the one
  // requested.
  p.Nom = QFontInfo(f).family().toStdString();
  // pointSize() is -1 for a font sized in pixels; the initial size is then kept.
  p.Taille = f.pointSize() > 0 ? f.pointSize() : initiale.Taille;
  p.Gras = f.bold();
  p.Italique = f.italic();
  p.Souligne = f.underline();
  p.Barre = f.strikeOut();
  return p;
}
