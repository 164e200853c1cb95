#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>
#include <deque>

#include "app/Demarrage.h"
#include "app/Tdegradi.h"
#include "circuit/Composant.h"
#include "commun/Fixture.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "platform/Application.h"
#include "platform/ApplicationQt.h"
#include "platform/Dialogues.h"
#include "platform/DialoguesQt.h"
#include "platform/Shell.h"
#include "textes/Langue.h"

namespace {

std::deque<std::function<void(QWidget*)>> reponses;
QPointer<QWidget> dernier;      // the box the last answer went to, while it stays up
QPointer<QWidget> sansReponse;  // a box up with no answer given for it, and since when
int sondagesSansReponse = 0;
int fins = 0;
QTimer* sonde = nullptr;

// A box left with no answer is closed after this many looks (10 ms apart), and the test fails:
// a guard against a test that would otherwise wait for ever, not a measure of time.
constexpr int LimiteSansReponse = 1000;

void Fermer(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w))
    d->reject();
  else
    w->close();
}

// Looks at the modal widget on top: a new one gets the next answer.
void Sonder() {
  QWidget* w = QApplication::activeModalWidget();
  if (!w || !w->isVisible()) {
    sondagesSansReponse = 0;
    return;
  }
  const bool dejaRepondu = w == dernier.data();
  if (dejaRepondu || reponses.empty()) {
    if (w != sansReponse.data()) {
      sansReponse = w;
      sondagesSansReponse = 0;
    }
    if (++sondagesSansReponse >= LimiteSansReponse) {
      ADD_FAILURE() << "a box stayed up with no answer: \"" << w->windowTitle().toStdString()
                    << "\" " << TexteDe(w).toStdString();
      sondagesSansReponse = 0;
      Fermer(w);
    }
    return;
  }
  auto reponse = std::move(reponses.front());
  reponses.pop_front();
  sondagesSansReponse = 0;
  dernier = w;
  // Answered from a timer of its own, not from this one: a box that the answer opens in turn runs
  // its own event loop inside the answer, and only another timer can reach it there.
  QTimer::singleShot(0, sonde, [reponse = std::move(reponse), boite = QPointer<QWidget>(w)] {
    if (!boite) return;
    // A person's keys go to the box on top: it is the active window, its field has the focus.
    boite->activateWindow();
    QApplication::setActiveWindow(boite);
    (void)QTest::qWaitForWindowActive(boite, 1000);
    reponse(boite);
    // The answer closed it (or another box came over it): the same widget shown again later is a
    // new box to answer.
    if (!boite || !boite->isVisible() || QApplication::activeModalWidget() != boite.data())
      if (dernier == boite) dernier = nullptr;
  });
}

QString SansEsperluette(QString t) {
  return t.remove('&');
}

QPoint DansFenetre(QWidget* w, QPoint p) {
  return w->mapTo(w->window(), p);
}

}  // namespace

void Repondre(std::function<void(QWidget* boite)> reponse) {
  reponses.push_back(std::move(reponse));
}

int ReponsesEnAttente() {
  return int(reponses.size());
}

QAbstractButton* Bouton(QWidget* boite, const QString& texte) {
  for (auto* b : boite->findChildren<QAbstractButton*>())
    if (b->isVisible() && SansEsperluette(b->text()) == SansEsperluette(texte)) return b;
  // Qt's standard buttons speak the program's language: named in English, they are found in
  // every language.
  const std::pair<const char*, QDialogButtonBox::StandardButton> standards[] = {
      {"OK", QDialogButtonBox::Ok},
      {"Cancel", QDialogButtonBox::Cancel},
      {"Yes", QDialogButtonBox::Yes},
      {"No", QDialogButtonBox::No},
      {"Save", QDialogButtonBox::Save},
      {"Discard", QDialogButtonBox::Discard},
      {"Open", QDialogButtonBox::Open},
      {"Close", QDialogButtonBox::Close},
      {"Apply", QDialogButtonBox::Apply},
      {"Yes to All", QDialogButtonBox::YesToAll},
      {"No to All", QDialogButtonBox::NoToAll}};
  for (const auto& [anglais, role] : standards) {
    if (SansEsperluette(texte) != anglais) continue;
    for (auto* boutons : boite->findChildren<QDialogButtonBox*>())
      if (QAbstractButton* b = boutons->button(role); b && b->isVisible()) return b;
  }
  return nullptr;
}

void Appuyer(QWidget* boite, const QString& texte) {
  QAbstractButton* b = Bouton(boite, texte);
  if (!b) {
    QStringList vus;
    for (auto* x : boite->findChildren<QAbstractButton*>())
      if (x->isVisible()) vus << x->text();
    ADD_FAILURE() << "no button \"" << texte.toStdString() << "\" in \""
                  << boite->windowTitle().toStdString()
                  << "\"; there are: " << vus.join(", ").toStdString();
    Fermer(boite);
    return;
  }
  QTest::mouseClick(b, Qt::LeftButton);
}

// The field a person types into: the one with the focus when it takes text, else the first
// visible line (a file dialog's name field, an input box's line).
QWidget* Champ(QWidget* boite) {
  QWidget* f = boite->focusWidget();
  if (qobject_cast<QLineEdit*>(f) || (f && f->inherits("QAbstractSpinBox"))) return f;
  for (auto* l : boite->findChildren<QLineEdit*>())
    if (l->isVisible() && l->isEnabled()) {
      l->setFocus();
      return l;
    }
  return f ? f : boite;
}

void Taper(QWidget* boite, const QString& texte) {
  QWidget* champ = Champ(boite);
  QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
  if (texte.isEmpty())
    QTest::keyClick(champ, Qt::Key_Delete);
  else
    QTest::keyClicks(champ, texte);
}

void Echap(QWidget* boite) {
  QTest::keyClick(boite->focusWidget() ? boite->focusWidget() : boite, Qt::Key_Escape);
}

namespace {
void AppuyerRole(QWidget* boite, QDialogButtonBox::ButtonRole role) {
  for (auto* rangee : boite->findChildren<QDialogButtonBox*>())
    for (auto* b : rangee->buttons())
      if (b->isVisible() && rangee->buttonRole(b) == role) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
  ADD_FAILURE() << "no " << (role == QDialogButtonBox::AcceptRole ? "OK" : "Cancel")
                << " button in \"" << boite->windowTitle().toStdString() << "\"";
  Fermer(boite);
}
}  // namespace

void Confirmer(QWidget* boite) {
  AppuyerRole(boite, QDialogButtonBox::AcceptRole);
}

void Annuler(QWidget* boite) {
  AppuyerRole(boite, QDialogButtonBox::RejectRole);
}

void Entree(QWidget* boite) {
  // A completion list that came up while typing (file names) goes first, as Escape sends it.
  if (QWidget* liste = QApplication::activePopupWidget()) QTest::keyClick(liste, Qt::Key_Escape);
  QTest::keyClick(Champ(boite), Qt::Key_Return);
}

QString TexteDe(QWidget* boite) {
  if (auto* m = qobject_cast<QMessageBox*>(boite)) return m->text();
  if (auto* s = qobject_cast<QInputDialog*>(boite)) return s->labelText();
  QStringList textes;
  for (auto* l : boite->findChildren<QLabel*>())
    if (l->isVisible()) textes << l->text();
  return textes.join(" | ");
}

void DonnerFichier(QWidget* boite, const QString& chemin) {
  auto* champ = boite->findChild<QLineEdit*>("fileNameEdit");
  if (!champ) {
    ADD_FAILURE() << "not a file dialog: \"" << boite->windowTitle().toStdString() << "\"";
    Fermer(boite);
    return;
  }
  // Laid out and on screen first: a button not laid out yet has no place to click.
  if (!QTest::qWaitForWindowExposed(boite)) ADD_FAILURE() << "the file dialog is not shown";
  QApplication::processEvents();
  champ->setFocus();
  QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(champ, chemin);
  // The completer's list may have come up over the field: Escape closes it, then the dialog's
  // accept button (Open or Save) is clicked.
  if (QWidget* liste = QApplication::activePopupWidget()) QTest::keyClick(liste, Qt::Key_Escape);
  auto* boutons = boite->findChild<QDialogButtonBox*>("buttonBox");
  QAbstractButton* ok = nullptr;
  if (boutons) {
    for (auto* b : boutons->buttons())
      if (boutons->buttonRole(b) == QDialogButtonBox::AcceptRole) ok = b;
  }
  if (!ok) {
    ADD_FAILURE() << "no accept button in \"" << boite->windowTitle().toStdString() << "\"";
    Fermer(boite);
    return;
  }
  if (champ->text() != chemin) ADD_FAILURE() << "typed \"" << champ->text().toStdString() << "\"";
  QTest::mouseClick(ok, Qt::LeftButton);
}

void Choisir(QAction* action) {
  ASSERT_TRUE(action);
  ASSERT_TRUE(action->isEnabled()) << action->text().toStdString() << " is disabled";
  QMenu* menu = nullptr;
  for (QObject* o : action->associatedObjects()) {
    if (auto* barre = qobject_cast<QToolBar*>(o)) {
      if (QWidget* b = barre->widgetForAction(action); b && b->isVisible()) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    }
    if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
    if (auto* barre = qobject_cast<QMenuBar*>(o); barre && !action->menu()) {
      QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(action).center());
      return;
    }
  }
  ASSERT_TRUE(menu) << action->text().toStdString() << " lies in no menu or tool bar";
  // The chain of menus from the menu bar down to the item's own menu.
  std::vector<QMenu*> chaine{menu};
  QMenuBar* barre = nullptr;
  while (!barre) {
    QMenu* haut = chaine.back();
    QMenu* parent = nullptr;
    for (QObject* o : haut->menuAction()->associatedObjects()) {
      if (auto* b = qobject_cast<QMenuBar*>(o)) barre = b;
      if (auto* m = qobject_cast<QMenu*>(o); m && m != haut) parent = m;
    }
    if (barre) break;
    ASSERT_TRUE(parent) << "the menu of " << action->text().toStdString() << " is in no menu bar";
    chaine.push_back(parent);
  }
  QMenu* haut = chaine.back();
  QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(haut->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return haut->isVisible(); }, 2000));
  for (size_t i = chaine.size() - 1; i > 0; --i) {
    QMenu* sous = chaine[i - 1];
    QTest::mouseClick(chaine[i], Qt::LeftButton, {},
                      chaine[i]->actionGeometry(sous->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sous->isVisible(); }, 2000));
  }
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

void ChoisirAuClavier(QAction* action) {
  ASSERT_TRUE(action);
  ASSERT_TRUE(action->isEnabled()) << action->text().toStdString() << " is disabled";
  QMenu* menu = nullptr;
  for (QObject* o : action->associatedObjects())
    if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
  ASSERT_TRUE(menu) << action->text().toStdString() << " lies in no menu";
  // The chain of menus from the menu bar down to the item's own menu.
  std::vector<QMenu*> chaine{menu};
  QMenuBar* barre = nullptr;
  while (!barre) {
    QMenu* parent = nullptr;
    for (QObject* o : chaine.back()->menuAction()->associatedObjects()) {
      if (auto* b = qobject_cast<QMenuBar*>(o)) barre = b;
      if (auto* m = qobject_cast<QMenu*>(o); m && m != chaine.back()) parent = m;
    }
    if (barre) break;
    ASSERT_TRUE(parent) << "the menu of " << action->text().toStdString() << " is in no menu bar";
    chaine.push_back(parent);
  }
  QWidget* fenetre = barre->window();
  fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
  // Alt alone puts the menu bar under the keyboard; Right goes along it, Down opens a menu.
  QTest::keyPress(fenetre->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(fenetre->windowHandle(), Qt::Key_Alt);
  ASSERT_TRUE(QTest::qWaitFor([barre] { return barre->activeAction() != nullptr; }, 2000));
  QAction* haut = chaine.back()->menuAction();
  for (int i = 0; i < 20 && barre->activeAction() != haut; ++i)
    QTest::keyClick(barre, Qt::Key_Right);
  ASSERT_EQ(barre->activeAction(), haut);
  QTest::keyClick(barre, Qt::Key_Down);
  for (size_t i = chaine.size(); i > 0; --i) {
    QMenu* m = chaine[i - 1];
    ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, 2000));
    QAction* cible = i > 1 ? chaine[i - 2]->menuAction() : action;
    for (int k = 0; k < 40 && m->activeAction() != cible; ++k) QTest::keyClick(m, Qt::Key_Down);
    ASSERT_EQ(m->activeAction(), cible) << cible->text().toStdString();
    QTest::keyClick(m, i > 1 ? Qt::Key_Right : Qt::Key_Return);
  }
}

void ChoisirDansPopup(QWidget* w, QPoint p, QAction* action) {
  QWindow* fenetre = w->window()->windowHandle();
  ASSERT_TRUE(fenetre) << "the window is not shown";
  QTest::mouseClick(fenetre, Qt::RightButton, {}, DansFenetre(w, p));
  QMenu* popup = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return popup != nullptr;
      },
      2000))
      << "no popup menu came up";
  ASSERT_TRUE(popup->actions().contains(action))
      << "the popup menu has no " << action->text().toStdString();
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
}

void Pilote::SetUp() {
  ReinitialiserTout();
  static DialoguesQt qt;
  InstallerDialogues(&qt);
  InstallerCrochetsQt();
  fins = 0;
  Application.SurTerminer = [] { ++fins; };
  Shell.Ouvrir = [](const std::string&, const std::string&) { return true; };
  reponses.clear();
  dernier = nullptr;
  sansReponse = nullptr;
  if (!sonde) {
    sonde = new QTimer;
    QObject::connect(sonde, &QTimer::timeout, Sonder);
  }
  sonde->start(10);

  // The program's order of creation, then the splash's hand-over to the main window.
  degradi = new Tdegradi;
  Form1 = new TForm1;
  grafcet = new Tgrafcet;
  Form2 = new TForm2;
  FormR = new TFormR;
  AvantPriseEnMain();
  degradi->show();
  NiveauFondu = 255;
  TickFondu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
}

void Pilote::TearDown() {
  EXPECT_EQ(ReponsesEnAttente(), 0) << "answers given for boxes that never came up";
  reponses.clear();
  while (QWidget* w = QApplication::activeModalWidget()) {
    ADD_FAILURE() << "a box is still up at the end: " << w->windowTitle().toStdString();
    Fermer(w);
    QApplication::processEvents();
  }
  sonde->stop();
  delete FormR;
  delete Form2;
  delete grafcet;
  delete Form1;
  delete degradi;
  FormR = nullptr;
  Form2 = nullptr;
  grafcet = nullptr;
  Form1 = nullptr;
  degradi = nullptr;
  QApplication::processEvents();
  ReinitialiserTout();
}

int Pilote::Fins() const {
  return fins;
}

void AjouterUneLampe(QPoint p) {
  const int32_t avant = NbComposants;
  Repondre([](QWidget* boite) {
    ASSERT_EQ(boite, Form2);
    Form2->ComboBox1->setFocus();
    const QString lampe = QString::fromStdString(NomsElements[Lampe]);
    for (int i = 0; i < 30 && Form2->ComboBox1->currentText() != lampe; ++i)
      QTest::keyClick(Form2->ComboBox1, Qt::Key_Down);
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
  });
  ChoisirDansPopup(Form1->Surface, p, Form1->ajout);
  ASSERT_TRUE(QTest::qWaitFor([&] { return NbComposants == avant + 1; }, 2000));
}

void PiloteDossier::SetUp() {
  Pilote::SetUp();
  std::string modele = (std::filesystem::temp_directory_path() / "grafsim-pilote-XXXXXX").string();
  ASSERT_NE(mkdtemp(modele.data()), nullptr);
  dossier = modele;
}

void PiloteDossier::TearDown() {
  Pilote::TearDown();
  if (!dossier.empty()) std::filesystem::remove_all(dossier);
}

QString PiloteDossier::Chemin(const std::string& nom) const {
  return QString::fromStdString((dossier / nom).string());
}
