// The GRAFCET window from the keyboard: the palette's buttons in a column the arrow keys walk,
// one stop of Tab, Enter choosing as Space does; the chart picture's cursor (grafcet/CurseurGraf.h)
// and its popup. Only keys are mapped here: what they do is the plain logic's.
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "circuit/Composant.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "grafcet/CurseurGraf.h"
#include "grafcet/Graf.h"
#include "platform/ApplicationQt.h"
#include "platform/FenetreQt.h"
#include "platform/SurfaceQt.h"

namespace {

std::optional<TToucheGraf> ToucheDuCurseur(const QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  switch (e->key()) {
    case Qt::Key_Left:
      return TToucheGraf::Gauche;
    case Qt::Key_Right:
      return TToucheGraf::Droite;
    case Qt::Key_Up:
      return TToucheGraf::Haut;
    case Qt::Key_Down:
      return TToucheGraf::Bas;
    case Qt::Key_PageUp:
      return TToucheGraf::PageHaut;
    case Qt::Key_PageDown:
      return TToucheGraf::PageBas;
    case Qt::Key_Home:
      return TToucheGraf::Debut;
    case Qt::Key_End:
      return TToucheGraf::Fin;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return TToucheGraf::Entree;
    default:
      return {};
  }
}

// Watches the window, the palette's buttons and the chart picture. The window's own members are
// read only for the keys: the events of its destruction (a focus lost, a hide) come while it is
// no longer a Tgrafcet.
class FiltreClavier : public QObject {
 public:
  FiltreClavier(Tgrafcet* f, std::vector<QToolButton*> palette)
      : QObject(f), f_(f), fenetre_(f), image_(f->Image1), palette_(std::move(palette)) {}

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override {
    // The window taking the keyboard for the first time starts on the palette, or on the chart
    // before there is one; Qt would give it to the first control of its own choosing.
    if (objet == fenetre_) {
      if (e->type() == QEvent::WindowActivate && !fenetre_->focusWidget()) {
        QToolButton* b = Retenu();
        (b && b->isVisible() ? static_cast<QWidget*>(b) : image_)->setFocus(Qt::TabFocusReason);
      }
      return false;
    }
    if (objet == image_) return Image(e);
    if (e->type() == QEvent::KeyPress) return Palette(objet, static_cast<QKeyEvent*>(e));
    return false;
  }

 private:
  bool Image(QEvent* e) {
    switch (e->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut: {
        // The frame stays while the cursor's own popup is up.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) return false;
        const bool visible = e->type() == QEvent::FocusIn;
        Proteger([&] { MontrerCurseurGraf(visible); });
        return false;
      }
      case QEvent::ContextMenu:
        // Qt's own keyboard popup opens at no cell: it opens at the cursor's instead.
        if (static_cast<QContextMenuEvent*>(e)->reason() != QContextMenuEvent::Keyboard)
          return false;
        f_->PopupAuCurseur();
        return true;
      case QEvent::KeyPress: {
        const auto* touche = static_cast<QKeyEvent*>(e);
        if (ToucheDePopup(touche)) {
          f_->PopupAuCurseur();
          return true;
        }
        const auto t = ToucheDuCurseur(touche);
        if (!t) return false;
        // What the picture shows at its zoom: a larger zoom shows fewer cells.
        const auto* image = static_cast<SurfaceQt*>(image_);
        const TVueGraf vue{image->LargeurVue(), image->HauteurVue()};
        bool prise = false;
        Proteger([&] { prise = ToucheCurseurGraf(*t, vue); });
        SignalerEtatGrafcet();
        SignalerEtatForm1();
        return prise;
      }
      default:
        return false;
    }
  }

  bool Palette(QObject* objet, const QKeyEvent* e) {
    auto* bouton = qobject_cast<QToolButton*>(objet);
    const auto ici = std::find(palette_.begin(), palette_.end(), bouton);
    if (ici == palette_.end() || (e->modifiers() & ~Qt::KeypadModifier)) return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      bouton->click();
      return true;
    }
    int pas = 0;
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Left) pas = -1;
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Right) pas = 1;
    if (pas == 0) return false;
    // The next button that can take the keyboard, round the column.
    const int n = int(palette_.size());
    int i = int(ici - palette_.begin());
    for (int k = 1; k < n; ++k) {
      QToolButton* b = palette_[size_t(((i + pas * k) % n + n) % n)];
      if (b->isVisible() && b->isEnabled()) {
        Retenir(b);
        b->setFocus(Qt::TabFocusReason);
        break;
      }
    }
    return true;
  }

 public:
  // The palette is one stop of Tab, the button last reached by the arrow keys; the others take a
  // click only, so that Tab goes on to the chart at once.
  void Retenir(QToolButton* retenu) {
    for (QToolButton* b : palette_)
      b->setFocusPolicy(b == retenu ? Qt::StrongFocus : Qt::ClickFocus);
  }
  QToolButton* Retenu() const {
    for (QToolButton* b : palette_)
      if (b->focusPolicy() == Qt::StrongFocus) return b;
    return nullptr;
  }

 private:
  Tgrafcet* f_;
  QWidget* fenetre_;
  QWidget* image_;
  std::vector<QToolButton*> palette_;
};

}  // namespace

void Tgrafcet::CreerClavier() {
  const std::vector<QToolButton*> palette = {
      Buttonetapei, Buttonetape,  Buttontransition, Buttondiverou, Buttonconverou,
      Buttondivet,  Buttonconvet, Buttonsautetape,  SpeedButton9,  Buttonfingraf};
  auto* filtre = new FiltreClavier(this, palette);
  for (QToolButton* b : palette) b->installEventFilter(filtre);
  filtre->Retenir(palette.front());
  installEventFilter(filtre);
  Image1->setFocusPolicy(Qt::StrongFocus);
  Image1->installEventFilter(filtre);
  // Named for a screen reader by a label of its own that shows nowhere: the picture's hint is
  // the pointer's cell.
  auto* nom = new QLabel("Diagramme GRAFCET", Fond);
  FixerTag(nom, 1341);
  nom->setBuddy(Image1);
  nom->hide();
  // Tab goes down the palette, then to the chart, then along the strip under it.
  QWidget* avant = palette.back();
  for (QWidget* w : std::initializer_list<QWidget*>{Image1, BoutonMode, SpeedButton2, Buttonh,
                                                    Buttonb, SpeedButton1}) {
    setTabOrder(avant, w);
    avant = w;
  }
  for (size_t i = 1; i < palette.size(); ++i) setTabOrder(palette[i - 1], palette[i]);
  // The cursor is drawn last, over the marks of a run.
  ApresDessinGraf = [suivi = ApresDessinGraf] {
    if (suivi) suivi();
    DessinerCurseurGraf();
  };
}

void Tgrafcet::PopupAuCurseur() {
  if (PopupGraf->isVisible()) return;
  TPoint p{};
  Proteger([&] { p = PointCurseurGraf(); });
  const int zoom = Image1->Zoom();
  // Through the picture's own request, as the mouse's right click opens it.
  emit Image1->customContextMenuRequested(QPoint(p.x * zoom, p.y * zoom));
}
