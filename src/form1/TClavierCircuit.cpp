// The main window's circuit from the keyboard (form1/ClavierCircuit.h): the keys the drawing
// takes while it has the keyboard. Only keys are mapped here.
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

#include "circuit/Composant.h"
#include "execution/Conduite.h"
#include "form1/ClavierCircuit.h"
#include "form1/Interaction.h"
#include "form1/TForm1.h"
#include "grafcet/Graf.h"
#include "platform/ApplicationQt.h"
#include "platform/SurfaceQt.h"

namespace {

// What the work by hand changed shows in both windows, and a paused run reads it again.
void Apres(const std::function<void()>& g) {
  Proteger([&] {
    g();
    ApresActionManuelle();
  });
  SignalerEtatForm1();
  SignalerEtatGrafcet();
}

class FiltreClavier : public QObject {
 public:
  explicit FiltreClavier(TForm1* f) : QObject(f), f_(f) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        return Appui(static_cast<QKeyEvent*>(e));
      case QEvent::KeyRelease: {
        const auto* t = static_cast<QKeyEvent*>(e);
        if (t->key() != Qt::Key_Space) return false;
        if (!t->isAutoRepeat()) Apres(form1::RelacherSelection);
        return true;
      }
      case QEvent::FocusOut:
        // Space held while the keyboard went elsewhere: the release would never come.
        if (ComposantTenu != 0 && espace_) Apres(form1::RelacherSelection);
        espace_ = false;
        return false;
      case QEvent::ContextMenu:
        // Qt's own keyboard popup opens at the drawing's corner: it opens at the selection.
        if (static_cast<QContextMenuEvent*>(e)->reason() != QContextMenuEvent::Keyboard)
          return false;
        Popup();
        return true;
      default:
        return false;
    }
  }

 private:
  bool Appui(QKeyEvent* e) {
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (ToucheDePopup(e)) {
      Popup();
      return true;
    }
    SurfaceQt* s = f_->Surface;
    switch (e->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab: {
        if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const bool arriere = e->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        bool prise = false;
        Proteger(
            [&] { prise = form1::SelectionSuivante(arriere, s->LargeurVue(), s->HauteurVue()); });
        SignalerEtatForm1();
        return prise;
      }
      case Qt::Key_Space:
        if (mods != Qt::NoModifier) return false;
        if (!e->isAutoRepeat()) {
          espace_ = true;
          Apres(form1::AppuyerSelection);
        }
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (mods != Qt::NoModifier) return false;
        Apres(form1::modifier1Click);
        return true;
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down: {
        if (mods & ~Qt::ShiftModifier) return false;
        // A pixel at a time, to place it exactly, as always; with Shift a longer step.
        const int pas = (mods & Qt::ShiftModifier) ? form1::PasClavier : 1;
        const int dx = e->key() == Qt::Key_Left ? -pas : e->key() == Qt::Key_Right ? pas : 0;
        const int dy = e->key() == Qt::Key_Up ? -pas : e->key() == Qt::Key_Down ? pas : 0;
        Apres([&] { form1::DeplacerSelection(dx, dy); });
        return true;
      }
      default:
        return false;
    }
  }

  void Popup() {
    if (f_->PopupMenu1->isVisible()) return;
    SurfaceQt* s = f_->Surface;
    TPoint p{};
    Proteger([&] { p = form1::PointPopupClavier(s->LargeurVue(), s->HauteurVue()); });
    emit s->customContextMenuRequested(QPoint(p.x * s->Zoom(), p.y * s->Zoom()));
  }

  TForm1* f_;
  bool espace_ = false;  // Space went down on the drawing and has not come up
};

}  // namespace

void TForm1::CreerClavier() {
  Surface->installEventFilter(new FiltreClavier(this));
}
