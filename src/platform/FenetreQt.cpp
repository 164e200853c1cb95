/*
 * Adapts a Qt window to the Fenetre interface: its title, size, visibility, background and the
 * texts of its tagged controls. The shown title is either the plain Qt window title or one
 * composed from a caption kept apart, and a shared list lets a change of application title reach
 * the windows that carry it. Tagged objects are addressed by their index in a list cached from a
 * walk of the object tree. The Qt window is held by a guarded pointer, so the methods still answer
 * after Qt has destroyed it.
 */
#include "platform/FenetreQt.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QVariant>
#include <algorithm>

#include "platform/Application.h"
#include "platform/SurfaceQt.h"

namespace {
constexpr const char* ProprieteTag = "Tag";

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The windows that carry the application title after their caption.
std::vector<FenetreQt*>& Porteurs() {
  static std::vector<FenetreQt*> p;
  return p;
}

// Depth first, a parent before its children, so the order of the tree fixes the indexes. An
// untagged object is not listed but its children are still searched.
void Parcourir(const QObject* o, std::vector<QPointer<QObject>>& liste) {
  for (QObject* enfant : o->children()) {
    if (enfant->property(ProprieteTag).isValid()) liste.emplace_back(enfant);
    Parcourir(enfant, liste);
  }
}
}  // namespace

void FixerTag(QObject* objet, int32_t tag) {
  // A tag of 0 is still a valid property: the object stays in the list and reports 0.
  objet->setProperty(ProprieteTag, QVariant(int(tag)));
}

int32_t TagDe(const QObject* objet) {
  QVariant v = objet->property(ProprieteTag);
  return v.isValid() ? int32_t(v.toInt()) : 0;
}

FenetreQt::FenetreQt(QWidget* fenetre, int32_t tag) : fenetre_(fenetre), tag_(tag) {}

FenetreQt::~FenetreQt() {
  auto& p = Porteurs();
  // The list holds plain pointers, so a window must leave it before it dies or the next title
  // change would call a destroyed object.
  p.erase(std::remove(p.begin(), p.end(), this), p.end());
}

void FenetreQt::PorterTitreApplication() {
  // A second call would list the window twice and read the composed title back as its caption.
  if (porteTitre_) return;
  porteTitre_ = true;
  if (fenetre_) legende_ = fenetre_->windowTitle().toStdString();
  Porteurs().push_back(this);
  MontrerTitre();
}

void FenetreQt::FixerTitreMontre(TTitreMontre f) {
  // The caption is saved before the first function takes over, while the Qt title still holds it
  // alone; afterwards legende_ is the source.
  if (fenetre_ && !porteTitre_ && !TitreMontre) legende_ = fenetre_->windowTitle().toStdString();
  TitreMontre = std::move(f);
  MontrerTitre();
}

void FenetreQt::TitreApplicationChange() {
  for (FenetreQt* f : Porteurs()) f->MontrerTitre();
}

void FenetreQt::MontrerTitre() {
  if (!fenetre_) return;
  const std::string titre = porteTitre_ ? Application.Titre : std::string();
  if (TitreMontre) {
    fenetre_->setWindowTitle(Q(TitreMontre(legendeLangue_, legende_, titre)));
    return;
  }
  // "SIMULATION" and "Nouveau" give "SIMULATION — Nouveau"; an empty caption gives the application
  // title without a dash.
  std::string t = legende_;
  if (!titre.empty()) t += (t.empty() ? "" : " \u2014 ") + titre;
  fenetre_->setWindowTitle(Q(t));
}

int32_t FenetreQt::Largeur() const {
  return fenetre_ ? fenetre_->frameGeometry().width() : 0;
}

int32_t FenetreQt::Hauteur() const {
  return fenetre_ ? fenetre_->frameGeometry().height() : 0;
}

void FenetreQt::FixerLargeur(int32_t l) {
  if (!fenetre_) return;
  // Widths include the frame but resize() does not: with a frame of 810 around 800, asking for 600
  // resizes to 590. The floor of 0 covers a request narrower than the frame.
  int cadre = fenetre_->frameGeometry().width() - fenetre_->width();
  fenetre_->resize(std::max(0, l - cadre), fenetre_->height());
}

std::string FenetreQt::Legende() const {
  if (porteTitre_ || TitreMontre) return legende_;
  // The modified mark's place holder is the window's, not part of the caption.
  return fenetre_ ? fenetre_->windowTitle().remove("[*]").toStdString() : std::string();
}

void FenetreQt::FixerLegendeLangue(const std::string& t) {
  // Stored first, since FixerLegende may rebuild the title from it at once.
  legendeLangue_ = t;
  FixerLegende(t);
}

void FenetreQt::FixerLegende(const std::string& t) {
  if (porteTitre_ || TitreMontre) {
    legende_ = t;
    MontrerTitre();
  } else if (fenetre_) {
    fenetre_->setWindowTitle(Q(t));
  }
}

bool FenetreQt::Visible() const {
  return fenetre_ && fenetre_->isVisible();
}

void FenetreQt::Montrer() {
  if (SurMontrer)
    SurMontrer();
  else if (fenetre_)
    fenetre_->show();
}

void FenetreQt::Cacher() {
  if (fenetre_) fenetre_->hide();
}

void FenetreQt::Repeindre(TCouleur fond) {
  if (!fenetre_) return;
  // A window with a drawing surface gives the colour to the surface only: its menus, tool bar
  // and status bar keep the desktop's colours, light or dark.
  QWidget* cible = surface_ ? static_cast<QWidget*>(surface_) : fenetre_.data();
  QPalette p = cible->palette();
  p.setColor(QPalette::Window, VersQColor(fond));
  cible->setPalette(p);
  // Without this a child widget would not paint its palette's background by itself.
  cible->setAutoFillBackground(true);
  // Clearing comes before the paint handler, which would otherwise have its drawing wiped.
  if (surface_) surface_->Effacer(fond);
  if (SurRepeindre) SurRepeindre();
  fenetre_->update();
}

void FenetreQt::Recenser() const {
  tagues_.clear();
  if (fenetre_) Parcourir(fenetre_, tagues_);
}

QObject* FenetreQt::Tague(int32_t i) const {
  // The entry may also be null inside the range, when the object was deleted since the walk; the
  // other indexes do not shift.
  if (i < 0 || size_t(i) >= tagues_.size()) return nullptr;
  return tagues_[size_t(i)].data();
}

int32_t FenetreQt::NbTagues() const {
  // Counting always walks the tree again, so controls added since are seen. TagDe and FixerTexte
  // reuse that list, so a loop over the tags should ask for the count first.
  Recenser();
  return int32_t(tagues_.size());
}

int32_t FenetreQt::TagDe(int32_t i) const {
  if (tagues_.empty()) Recenser();
  QObject* o = Tague(i);
  return o ? ::TagDe(o) : 0;
}

void FenetreQt::FixerTexte(int32_t i, ProprieteTexte p, const std::string& texte) {
  if (tagues_.empty()) Recenser();
  QObject* o = Tague(i);
  if (!o) return;
  QString t = Q(texte);
  // An action is not a widget, so it is handled first; its menu text and its caption are the same
  // text.
  if (auto* a = qobject_cast<QAction*>(o)) {
    if (p == ProprieteTexte::Bulle)
      a->setToolTip(t);
    else
      a->setText(t);
    return;
  }
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return;
  if (p == ProprieteTexte::Bulle) {
    w->setToolTip(t);
    // A button that shows only a glyph is named by its hint for a screen reader.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text().isEmpty())
      b->setAccessibleName(t);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(t);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(t);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(t);
  } else if (auto* m = qobject_cast<QMenu*>(w)) {
    m->setTitle(t);
  } else if (w->metaObject()->indexOfProperty("text") >= 0) {
    // Reached only when the class declares "text", as QLineEdit does; setting an undeclared name
    // would merely attach a dynamic property that nothing displays.
    w->setProperty("text", t);
  }
}
