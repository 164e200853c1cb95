// The creator's file commands: New, Open, Save and Save as of the library, Import and Export of
// its text form, and the question before unsaved work is dropped.
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>

#include "createur/TCreateur.h"
#include "createur/TextesCreateur.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/FichierType.h"
#include "platform/NomsOctets.h"

namespace {
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
QString T(int k) {
  return Q(Texte(k));
}
}  // namespace

bool TCreateur::PeutQuitter() {
  if (!doc_.Modifie()) return true;
  // A library with no path yet is asked about under the text SansTitre, any other by its file name
  // without the folder.
  const std::string nom = doc_.Chemin().empty() ? Texte(SansTitre) : NomSansDossier(doc_.Chemin());
  QMessageBox boite(QMessageBox::Question, T(TitreCreateur),
                    Q(Texte(NonEnregistre, {NomLisible(nom)})),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  // Enter saves, and Escape or closing the box counts as Cancel, so neither drops the work.
  boite.setDefaultButton(QMessageBox::Yes);
  boite.setEscapeButton(QMessageBox::Cancel);
  switch (boite.exec()) {
    case QMessageBox::Yes:
      // Yes counts only when the save succeeds: a refused write or a dismissed Save as dialog
      // gives false, and the caller stops with the work still in memory.
      return Enregistrer();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void TCreateur::closeEvent(QCloseEvent* e) {
  // An ignored close event leaves the window open.
  if (PeutQuitter())
    e->accept();
  else
    e->ignore();
}

bool TCreateur::OuvrirBibliotheque(const std::string& chemin) {
  // The file is read into a separate document, so a refusal leaves doc_ and the selection as they
  // were.
  DocumentCreateur essai;
  if (TRefus r = essai.Ouvrir(chemin)) {
    Refuser(r);
    return false;
  }
  doc_ = std::move(essai);
  // SIZE_MAX stands for no element: it fails the test in Existe(), which guards the use of
  // Courante().
  courant_ = doc_.Nombre() > 0 ? 0 : SIZE_MAX;
  forme_ = 0;
  dessin_ = 1;
  statusBar()->showMessage(Q(Texte(Ouvert, {NomLisible(chemin)})));
  Rafraichir();
  return true;
}

void TCreateur::NouvelleBibliotheque() {
  if (!PeutQuitter()) return;
  doc_.Nouveau();
  courant_ = SIZE_MAX;
  Rafraichir();
}

void TCreateur::Ouvrir() {
  // The question comes before the file dialog, because OuvrirBibliotheque replaces doc_ without
  // asking.
  if (!PeutQuitter()) return;
  FiltreFichier f{Texte(FiltreLna) + "|*.lna", "lna", DossierUtilisateur, false};
  if (auto chemin = LesDialogues().Ouvrir(f)) OuvrirBibliotheque(*chemin);
}

bool TCreateur::Enregistrer() {
  nom_->clearFocus();  // a name being typed is taken first
  NomChange();
  const std::string chemin = doc_.CheminEnregistrement();
  // With no place to save to, the person chooses one, and that outcome becomes the result of this
  // save.
  if (chemin.empty()) return EnregistrerSous();
  if (TRefus r = doc_.Enregistrer(chemin)) {
    Refuser(r);
    return false;
  }
  statusBar()->showMessage(Q(Texte(Enregistre, {NomLisible(chemin)})));
  Rafraichir();
  return true;
}

bool TCreateur::EnregistrerSous() {
  FiltreFichier f{Texte(FiltreLna) + "|*.lna", "lna", DossierUtilisateur, true};
  const auto chemin = LesDialogues().Enregistrer(f);
  // A dismissed dialog counts as not saved, which also makes PeutQuitter keep the work.
  if (!chemin) return false;
  if (TRefus r = doc_.Enregistrer(*chemin)) {
    Refuser(r);
    return false;
  }
  statusBar()->showMessage(Q(Texte(Enregistre, {NomLisible(*chemin)})));
  Rafraichir();
  return true;
}

void TCreateur::Importer() {
  FiltreFichier f{Texte(FiltreTxt) + "|*.txt", "txt", DossierUtilisateur, false};
  const auto chemin = LesDialogues().Ouvrir(f);
  if (!chemin) return;
  std::string raison;
  // The read is given the bound BorneTexte; on failure, raison travels in the refusal beside the
  // path.
  const auto octets = EssayerLireFichier(*chemin, BorneTexte, &raison);
  if (!octets) {
    Refuser({OuvertureImpossible, {*chemin}, raison});
    return;
  }
  if (TRefus r = doc_.Importer(std::string(octets->begin(), octets->end()), *chemin)) {
    Refuser(r);
    return;
  }
  // The old index may not fit the imported list, so the selection restarts at the first element
  // with no shape chosen.
  courant_ = doc_.Nombre() > 0 ? 0 : SIZE_MAX;
  forme_ = 0;
  Rafraichir();
}

void TCreateur::Exporter() {
  FiltreFichier f{Texte(FiltreTxt) + "|*.txt", "txt", DossierUtilisateur, true};
  const auto chemin = LesDialogues().Enregistrer(f);
  if (!chemin) return;
  const std::string texte = doc_.Exporter();
  // A failed write arrives as an exception; it is turned into a refusal here so that it does not
  // escape into Qt's event loop.
  try {
    EcrireFichier(*chemin, texte);
  } catch (const std::exception& e) {
    Refuser({EnregistrementImpossible, {e.what()}});
  }
}
