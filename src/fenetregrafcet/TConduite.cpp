/*
 * Builds the run commands as menu items and tool bar buttons and keeps them in step with the run.
 * The constructor makes each command twice, a menu action and a bar action calling the same
 * function; only the speed button is shared, being the submenu's own action. A command goes out
 * through Proteger to the run control, and its effect comes back through SurEtatExecution, which
 * calls Rafraichir. No command sets the look of its own button, so the controls also follow a run
 * driven from another window.
 */
#include "fenetregrafcet/TConduite.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPolygonF>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "execution/HistoriqueMarche.h"
#include "platform/ApplicationQt.h"
#include "platform/FenetreQt.h"

namespace {

// The items' Tags: menu texts 131.., the tool bar hints 631.. read the same records.
constexpr int32_t TagPause = 131, TagPas = 132, TagFranchissement = 133, TagRemettre = 134,
                  TagVitesse = 135, TagPremiereVitesse = 139, TagArriere = 145;

enum class Glyphe { Pause, Reprendre, Pas, Arriere, Franchissement, Remettre, Vitesse };

// Our own pictures, on a 32 x 32 grid: dark outlines around coloured shapes, as the other tool
// bar pictures.
QIcon Dessin(Glyphe g) {
  // Drawn once per size, so that the icon need not be stretched from a single picture. Coordinates
  // stay on the 32 grid whatever the size: at 16 pixels the scale is 0.5, the 2 unit outline comes
  // out 1 pixel wide and a triangle's tip at y = 16 lands on 8.
  QIcon icone;
  for (int taille : {16, 24, 32}) {
    QPixmap image(taille, taille);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(taille / 32.0, taille / 32.0);
    p.setPen(QPen(QColor(28, 28, 30), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QColor vert(60, 170, 80), bleu(50, 110, 210), orange(235, 150, 40);
    auto triangle = [&](qreal x, qreal largeur, const QColor& c) {
      p.setBrush(c);
      p.drawPolygon(QPolygonF({{x, 6}, {x + largeur, 16}, {x, 26}}));
    };
    auto barre = [&](qreal x, const QColor& c) {
      p.setBrush(c);
      p.drawRect(QRectF(x, 6, 6, 20));
    };
    switch (g) {
      case Glyphe::Pause:
        barre(8, orange);
        barre(18, orange);
        break;
      case Glyphe::Reprendre:
        triangle(9, 16, vert);
        break;
      case Glyphe::Pas:
        triangle(5, 14, bleu);
        barre(21, bleu);
        break;
      case Glyphe::Arriere:
        barre(5, bleu);
        p.setBrush(bleu);
        p.drawPolygon(QPolygonF({{27, 6}, {13, 16}, {27, 26}}));
        break;
      case Glyphe::Franchissement:
        triangle(3, 12, vert);
        triangle(15, 12, vert);
        p.setBrush(QColor(28, 28, 30));
        p.drawRect(QRectF(27, 6, 2, 20));
        break;
      case Glyphe::Remettre:
        barre(3, bleu);
        p.setBrush(bleu);
        p.drawPolygon(QPolygonF({{18, 6}, {9, 16}, {18, 26}}));
        p.drawPolygon(QPolygonF({{29, 6}, {20, 16}, {29, 26}}));
        break;
      case Glyphe::Vitesse:
        p.setBrush(QColor(250, 250, 250));
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so 180 *
        // 16 gives the upper half of the disc. Its centre is (16, 20), where the needle below
        // starts.
        p.drawPie(QRectF(3, 7, 26, 26), 0, 180 * 16);
        p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 20), QPointF(24, 11));
        break;
    }
    p.end();
    icone.addPixmap(image);
  }
  return icone;
}

// The action belongs to `parent` and is also the context of its own connection, so the stored
// function goes when the action does.
QAction* Element(QObject* parent, int32_t tag, const char* texte, std::function<void()> g) {
  auto* a = new QAction(QString::fromUtf8(texte), parent);
  FixerTag(a, tag);
  QObject::connect(a, &QAction::triggered, a, [g = std::move(g)] { Proteger(g); });
  return a;
}

}  // namespace

TConduite::TConduite(QWidget* fenetre, QMenu* menu, QToolBar* barre) : QObject(fenetre) {
  if (!menu->actions().isEmpty()) menu->addSeparator();
  Pause = Element(menu, TagPause, "Pause / Reprise", PauseReprendre);
  Pause->setShortcut(QKeySequence(Qt::Key_F6));
  // The :: is needed: inside the class the plain name means the QAction member, which hides the
  // function.
  PasUnique = Element(menu, TagPas, "Un pas", ::PasUnique);
  PasUnique->setShortcut(QKeySequence(Qt::Key_F10));
  Arriere = Element(menu, TagArriere, "Pas en arrière", PasEnArriere);
  Arriere->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
  Franchissement =
      Element(menu, TagFranchissement, "Jusqu'au prochain franchissement", JusquAuFranchissement);
  Franchissement->setShortcut(QKeySequence(Qt::Key_F8));
  Remettre = Element(menu, TagRemettre, "Revenir au départ", RemettreAuDepart);
  Remettre->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
  // Window scope because two windows carry the same keys: with application scope Qt would find F10
  // ambiguous and trigger neither action.
  for (QAction* a : {Pause, PasUnique, Arriere, Franchissement, Remettre}) {
    a->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(a);
  }
  Pause->setIcon(Dessin(Glyphe::Pause));
  PasUnique->setIcon(Dessin(Glyphe::Pas));
  Arriere->setIcon(Dessin(Glyphe::Arriere));
  Franchissement->setIcon(Dessin(Glyphe::Franchissement));
  Remettre->setIcon(Dessin(Glyphe::Remettre));

  Vitesse = menu->addMenu(Dessin(Glyphe::Vitesse), "Vitesse");
  FixerTag(Vitesse, TagVitesse);
  auto* groupe = new QActionGroup(Vitesse);
  // Only the index k ties a label to its value, so `textes`, ::Vitesses and the member array must
  // keep the same order and length. The Tags run from 139 to 144 for the six speeds; a seventh
  // would take 145, which is TagArriere.
  for (size_t k = 0; k < Vitesses.size(); ++k) {
    const int32_t pourcent = ::Vitesses[k];
    static const char* const textes[] = {"\u00d7 0,1", "\u00d7 0,25", "\u00d7 0,5",
                                         "\u00d7 1",   "\u00d7 2",    "\u00d7 4"};
    QAction* a = Element(Vitesse, TagPremiereVitesse + int32_t(k), textes[k],
                         [pourcent] { FixerVitesse(pourcent); });
    a->setCheckable(true);
    groupe->addAction(a);
    Vitesse->addAction(a);
    Vitesses[k] = a;
  }

  if (!barre->actions().isEmpty()) barre->addSeparator();
  // The second action has a Tag of its own (131 + 500 = 631) and no shortcut, which would clash
  // with the menu item's. The icon is copied at this moment only, so a later change must be made
  // on both actions.
  auto bouton = [barre](QAction* modele, int32_t tag, std::function<void()> g) {
    QAction* a = Element(barre, tag, "", std::move(g));
    a->setIcon(modele->icon());
    barre->addAction(a);
    return a;
  };
  BoutonPause = bouton(Pause, TagPause + 500, PauseReprendre);
  BoutonArriere = bouton(Arriere, TagArriere + 500, PasEnArriere);
  BoutonPas = bouton(PasUnique, TagPas + 500, ::PasUnique);
  BoutonFranchissement = bouton(Franchissement, TagFranchissement + 500, JusquAuFranchissement);
  BoutonRemettre = bouton(Remettre, TagRemettre + 500, RemettreAuDepart);
  BoutonVitesse = Vitesse->menuAction();
  barre->addAction(BoutonVitesse);
  // The bar creates the button in addAction, so it can be looked up only afterwards. With Qt's
  // default mode a plain click would trigger the submenu's action, which does nothing here,
  // instead of opening the list.
  if (auto* b = qobject_cast<QToolButton*>(barre->widgetForAction(BoutonVitesse)))
    b->setPopupMode(QToolButton::InstantPopup);

  // The callback stays in SurEtatExecution after this object is gone; the QPointer is then null
  // and the call does nothing.
  QPointer<TConduite> moi(this);
  SurEtatExecution.push_back([moi] {
    if (moi) moi->Rafraichir();
  });
  // Sets the first state without waiting for a change of the run. Etat is still null here, so a
  // label given later gets its text at the next refresh.
  Rafraichir();
}

void TConduite::Rafraichir() {
  const TMarche marche = EtatMarche();
  const QIcon pause = Dessin(marche == TMarche::EnPause ? Glyphe::Reprendre : Glyphe::Pause);
  Pause->setEnabled(marche != TMarche::Arretee);
  BoutonPause->setEnabled(marche != TMarche::Arretee);
  Pause->setIcon(pause);
  BoutonPause->setIcon(pause);
  // Enabled through a whole run: the ticks run do not refresh the controls, and going back from
  // the first tick kept does nothing.
  const bool arriere = marche != TMarche::Arretee;
  Arriere->setEnabled(arriere);
  BoutonArriere->setEnabled(arriere);
  Remettre->setEnabled(DepartConnu());
  BoutonRemettre->setEnabled(DepartConnu());
  // setChecked does not emit triggered, so ticking the current speed does not call FixerVitesse
  // again.
  for (size_t k = 0; k < Vitesses.size(); ++k)
    Vitesses[k]->setChecked(::Vitesses[k] == Timer1Graf.Vitesse);
  if (Etat) {
    const std::string texte = TexteMarche();
    Etat->setText(QString::fromUtf8(texte.data(), qsizetype(texte.size())));
  }
}
