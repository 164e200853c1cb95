#include "fenetregrafcet/TChronogrammeFenetre.h"

#include <QAction>
#include <QBuffer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "circuit/Composant.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "execution/HistoriqueMarche.h"
#include "grafcet/Graf.h"
#include "platform/ApplicationQt.h"
#include "platform/Dialogues.h"
#include "platform/EcritureQt.h"
#include "platform/Erreurs.h"
#include "platform/FenetreQt.h"
#include "platform/FichierType.h"
#include "textes/Langue.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Milliseconds as seconds, with no more decimals than needed: "0", "0.5", "12.25".
std::string Secondes(int64_t ms) {
  std::string s = std::to_string(ms / 1000);
  const int64_t reste = ms % 1000;
  if (reste == 0) return s;
  std::string d = std::to_string(reste);
  d = std::string(3 - d.size(), '0') + d;
  while (d.back() == '0') d.pop_back();
  return s + "." + d;
}

// A round number of ticks (1, 2, 5, 10, 20, 50 ...) whose labels lie at least `ecart` pixels
// apart.
int64_t PasAxe(double pixelsParTick, int ecart) {
  int64_t pas = 1;
  for (int k = 0; k < 60; ++k) {
    const int64_t p = pas * (k % 3 == 1 ? 2 : k % 3 == 2 ? 5 : 1);
    if (double(p) * pixelsParTick >= ecart) return p;
    if (k % 3 == 2) pas *= 10;
  }
  return pas;
}

const QColor CouleurEtape(58, 110, 232), CouleurComposant(42, 157, 74), CouleurCourbe(192, 57, 43),
    CouleurMarque(230, 126, 34), CouleurGrille(221, 221, 221), CouleurFondPair(246, 248, 250);

// Where the plot maps ticks: x of the start of tick t.
struct Echelle {
  double Ppt = 1;
  int64_t Debut = 0;
  int Gauche = chrono::LargeurNoms;
  int X(int64_t t) const { return Gauche + int(std::floor(double(t - Debut) * Ppt)); }
};

// The index of the change in force at tick t (the last one at or before it; 0 before them all).
size_t ChangementAu(const std::vector<TChangement>& ch, int64_t t) {
  auto p = std::upper_bound(ch.begin(), ch.end(), t,
                            [](int64_t v, const TChangement& x) { return v < x.Tick; });
  return p == ch.begin() ? 0 : size_t(p - ch.begin()) - 1;
}

}  // namespace

namespace chrono {

int Hauteur(const TChronogramme& c, const std::vector<size_t>& lignes) {
  int h = HautMarques + HautAxe;
  for (size_t k : lignes)
    if (k < c.Lignes.size()) h += EnBande(c.Lignes[k]) ? HautBande : HautCourbe;
  return h;
}

void Dessiner(QPainter& p, const TChronogramme& c, const std::vector<size_t>& lignes,
              const TVueChrono& vue, int largeur) {
  const int hauteur = Hauteur(c, lignes);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(0, 0, largeur, hauteur, Qt::white);
  if (c.DernierTick < 0) return;
  Echelle e;
  e.Ppt = std::max(vue.PixelsParTick, 1e-6);
  e.Debut = vue.Debut;
  const int droite = std::max(e.Gauche + 1, largeur);
  // The ticks the plot shows, within the run.
  const int64_t premier = std::max<int64_t>(0, vue.Debut);
  const int64_t dernier = std::min<int64_t>(
      c.DernierTick, vue.Debut + int64_t(std::ceil(double(droite - e.Gauche) / e.Ppt)));
  const int64_t finRun = int64_t(c.DernierTick) + 1;  // the last value holds one tick
  p.setClipRect(0, 0, largeur, hauteur);
  QFont police = p.font();
  police.setPixelSize(11);
  p.setFont(police);
  const QFontMetrics mesure(police);

  // The firings: a mark at each tick that fired, one per pixel column.
  {
    p.setPen(CouleurMarque);
    p.drawText(QRect(4, 0, LargeurNoms - 8, HautMarques), Qt::AlignVCenter | Qt::AlignLeft,
               mesure.elidedText(Q(Messages[114]), Qt::ElideRight, LargeurNoms - 8));
    const auto& f = c.Franchissements;
    int derniere = -1;
    for (auto it = std::lower_bound(f.begin(), f.end(), int32_t(premier));
         it != f.end() && *it <= dernier; ++it) {
      const int x = e.X(*it);
      if (x == derniere) continue;
      derniere = x;
      p.drawLine(x, 3, x, HautMarques - 3);
    }
  }

  int y = HautMarques;
  int rang = 0;
  std::vector<QRect> bandes;
  QPolygon courbe;
  for (size_t k : lignes) {
    if (k >= c.Lignes.size()) continue;
    const TLigneChrono& l = c.Lignes[k];
    const bool bande = EnBande(l);
    const int h = bande ? HautBande : HautCourbe;
    if (rang++ % 2 == 1) p.fillRect(0, y, droite, h, CouleurFondPair);
    p.setPen(CouleurGrille);
    p.drawLine(e.Gauche, y + h - 1, droite, y + h - 1);
    // The name, and the value at the cursor in the names' column.
    const uint8_t valeur = ValeurAuTick(c, k, vue.Curseur);
    p.setPen(Qt::black);
    const QString texteValeur = QString::number(int(valeur));
    const int lv = mesure.horizontalAdvance(texteValeur) + 8;
    p.drawText(QRect(4, y, LargeurNoms - lv - 8, h), Qt::AlignVCenter | Qt::AlignLeft,
               mesure.elidedText(Q(l.Nom), Qt::ElideRight, LargeurNoms - lv - 8));
    p.drawText(QRect(LargeurNoms - lv - 4, y, lv, h), Qt::AlignVCenter | Qt::AlignRight,
               texteValeur);

    const auto& ch = l.Changements;
    if (ch.empty() || premier > dernier) {
      y += h;
      continue;
    }
    const size_t debut = ChangementAu(ch, premier);
    if (bande) {
      // Stretches of "on" (a step active, a component's Etat 1), joined where they touch.
      bandes.clear();
      int x0run = -1, x1run = -1;
      for (size_t j = debut; j < ch.size() && ch[j].Tick <= dernier; ++j) {
        const bool allume = l.Composant ? ch[j].Valeur == 1 : ch[j].Valeur != 0;
        if (!allume) continue;
        const int64_t de = std::max<int64_t>(ch[j].Tick, premier);
        const int64_t a = j + 1 < ch.size() ? ch[j + 1].Tick : finRun;
        const int x0 = e.X(de), x1 = std::max(e.X(a), x0 + 1);
        if (x0run >= 0 && x0 <= x1run) {
          x1run = std::max(x1run, x1);
          continue;
        }
        if (x0run >= 0) bandes.push_back(QRect(x0run, y + 4, x1run - x0run, h - 8));
        x0run = x0;
        x1run = x1;
      }
      if (x0run >= 0) bandes.push_back(QRect(x0run, y + 4, x1run - x0run, h - 8));
      const QColor couleur = l.Composant ? CouleurComposant : CouleurEtape;
      for (const QRect& r : bandes)
        p.fillRect(r.intersected(QRect(e.Gauche, y, droite, h)), couleur);
    } else {
      // A step line through the values: per pixel column where it starts, its lowest and
      // highest values and where it ends.
      uint8_t plusHaut = 1;
      for (const auto& x : ch) plusHaut = std::max(plusHaut, x.Valeur);
      auto Y = [&](uint8_t v) { return y + h - 4 - int(v) * (h - 8) / plusHaut; };
      courbe.clear();
      int dernierY = Y(ch[debut].Valeur);
      courbe << QPoint(e.Gauche, dernierY);
      auto point = [&](int px, int py) {
        if (py == dernierY) return;
        courbe << QPoint(px, dernierY) << QPoint(px, py);
        dernierY = py;
      };
      size_t j = debut + 1;
      while (j < ch.size() && ch[j].Tick <= dernier) {
        const int x = std::max(e.Gauche, e.X(ch[j].Tick));
        int bas = Y(ch[j].Valeur), haut = bas, fin = bas;
        for (; j < ch.size() && ch[j].Tick <= dernier && e.X(ch[j].Tick) <= x; ++j) {
          const int py = Y(ch[j].Valeur);
          bas = std::max(bas, py);
          haut = std::min(haut, py);
          fin = py;
        }
        if (bas != haut) {
          point(x, haut);
          point(x, bas);
        }
        point(x, fin);
      }
      courbe << QPoint(std::min(droite, e.X(finRun)), dernierY);
      p.setPen(QPen(CouleurCourbe, 1));
      p.drawPolyline(courbe);
      p.setPen(QColor(136, 136, 136));
      QFont petite = police;
      petite.setPixelSize(9);
      p.setFont(petite);
      p.drawText(QRect(e.Gauche + 2, y, 40, 12), Qt::AlignLeft | Qt::AlignTop,
                 QString::number(int(plusHaut)));
      p.setFont(police);
    }
    y += h;
  }

  // The axis: ticks above, seconds below, at round numbers of ticks.
  p.setPen(Qt::black);
  p.drawLine(e.Gauche, y + 2, droite, y + 2);
  p.drawText(QRect(4, y + 4, LargeurNoms - 8, 14), Qt::AlignLeft | Qt::AlignVCenter, "tick");
  const int64_t pas = PasAxe(e.Ppt, 70);
  for (int64_t t = (premier + pas - 1) / pas * pas; t <= dernier + 1; t += pas) {
    const int x = e.X(t);
    if (x > droite) break;
    p.setPen(Qt::black);
    p.drawLine(x, y + 2, x, y + 6);
    // A label that would run past the right edge is left out rather than cut.
    const QString ticks = QString::number(t),
                  secondes = Q(Secondes(t * int64_t(c.Intervalle)) + " s");
    const int demi =
        std::max(mesure.horizontalAdvance(ticks), mesure.horizontalAdvance(secondes)) / 2;
    if (x + demi + 1 > droite) continue;
    p.drawText(QRect(x - 40, y + 6, 80, 13), Qt::AlignHCenter | Qt::AlignTop, ticks);
    p.setPen(QColor(85, 85, 85));
    p.drawText(QRect(x - 40, y + 19, 80, 13), Qt::AlignHCenter | Qt::AlignTop, secondes);
  }

  // The ticks going back cannot reach, greyed over the rows.
  auto ombre = [&](int64_t de, int64_t a) {
    de = std::max(de, premier);
    a = std::min(a, dernier + 1);
    if (de < a)
      p.fillRect(QRect(e.X(de), HautMarques, e.X(a) - e.X(de), y - HautMarques),
                 QColor(120, 120, 120, 70));
  };
  ombre(0, vue.PremierAtteint);
  if (vue.DernierAtteint >= 0) ombre(vue.DernierAtteint + 1, finRun);

  // The cursor, over everything, across the rows.
  if (vue.Curseur >= premier && vue.Curseur <= dernier + 1) {
    const int x0 = e.X(vue.Curseur), x1 = std::max(x0 + 1, e.X(int64_t(vue.Curseur) + 1));
    p.fillRect(QRect(x0, 0, x1 - x0, y + 2), QColor(0, 0, 0, 40));
    p.setPen(QColor(20, 20, 20));
    p.drawLine(x0, 0, x0, y + 2);
  }
  // The names' column stays clear of the plot.
  p.setPen(CouleurGrille);
  p.drawLine(e.Gauche - 1, 0, e.Gauche - 1, y + 2);
}

}  // namespace chrono

// The plot: draws through chrono::Dessiner; a click or a drag sets the cursor, Ctrl + wheel zooms.
class TChronogrammeFenetre::Traceur : public QWidget {
 public:
  explicit Traceur(TChronogrammeFenetre* f) : QWidget(nullptr), f_(f) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    chrono::Dessiner(p, f_->M(), f_->lignes_, f_->vue_, width());
  }
  // A new width shows another span of ticks.
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    f_->MiseAJour();
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) Poser(e->position().toPoint().x());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() & Qt::LeftButton) Poser(e->position().toPoint().x());
  }
  // The cursor's keys, before the scroll area around the plot takes the arrows for itself.
  void keyPressEvent(QKeyEvent* e) override { f_->keyPressEvent(e); }
  void wheelEvent(QWheelEvent* e) override {
    if (!(e->modifiers() & Qt::ControlModifier)) {
      e->ignore();  // the rows scroll
      return;
    }
    const int d = e->angleDelta().y();
    if (d != 0) f_->Zoomer(d > 0 ? 1.25 : 0.8);
    e->accept();
  }

 private:
  void Poser(int x) {
    if (x < chrono::LargeurNoms) return;
    Proteger([&] { f_->Deplacer(int32_t(std::clamp<int64_t>(f_->TickDuX(x), 0, INT32_MAX))); });
  }
  TChronogrammeFenetre* f_;
};

TChronogrammeFenetre::TChronogrammeFenetre(QWidget* parent) : QMainWindow(parent) {
  setWindowFlag(Qt::Window, true);
  setWindowTitle("Chronogramme");
  setObjectName("chronogramme");
  resize(1000, 560);

  Outils = addToolBar("Outils");
  Outils->setMovable(false);
  Outils->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto action = [this](const char* texte, int32_t tag, std::function<void()> g) {
    auto* a = new QAction(QString::fromUtf8(texte), Outils);
    FixerTag(a, tag);
    Outils->addAction(a);
    connect(a, &QAction::triggered, a, [g = std::move(g)] { Proteger(g); });
    return a;
  };
  ZoomPlus = action("Zoom +", 213, [this] { Zoomer(2); });
  ZoomMoins = action("Zoom -", 214, [this] { Zoomer(0.5); });
  Tout = action("Toute la marche", 215, [this] { ToutMontrer(); });
  Outils->addSeparator();
  ExportCsv = action("Exporter en CSV...", 216, [this] { ExporterCsvClick(); });
  ExportSvg = action("Exporter en SVG...", 217, [this] { ExporterSvgClick(); });
  ExportPng = action("Exporter en PNG...", 218, [this] { ExporterPngClick(); });
  ZoomPlus->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
  ZoomMoins->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  // The window has no menu: its tool buttons take Tab like any button, and Escape closes it.
  for (QAction* a : Outils->actions())
    if (QWidget* b = Outils->widgetForAction(a); b && !a->isSeparator())
      b->setFocusPolicy(Qt::TabFocus);
  auto* fermer = new QAction(this);
  fermer->setShortcut(QKeySequence(Qt::Key_Escape));
  addAction(fermer);
  connect(fermer, &QAction::triggered, this, &QWidget::close);

  auto* fond = new QSplitter(this);
  auto* gauche = new QWidget(fond);
  auto* colonne = new QVBoxLayout(gauche);
  colonne->setContentsMargins(4, 4, 4, 4);
  TitreComposants = new QLabel("Composants", gauche);
  FixerTag(TitreComposants, 1219);
  Composants = new QListWidget(gauche);
  TitreComposants->setBuddy(Composants);
  colonne->addWidget(TitreComposants);
  colonne->addWidget(Composants);
  connect(Composants, &QListWidget::itemChanged, this, [this] {
    if (!remplissage_) Proteger([this] { LignesChoisies(); });
  });

  auto* droite = new QWidget(fond);
  auto* pile = new QVBoxLayout(droite);
  pile->setContentsMargins(0, 0, 0, 0);
  pile->setSpacing(0);
  vue = new Traceur(this);
  defilement_ = new QScrollArea(droite);
  defilement_->setWidget(vue);
  defilement_->setWidgetResizable(true);
  defilement_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  barre_ = new QScrollBar(Qt::Horizontal, droite);
  connect(barre_, &QScrollBar::valueChanged, this, [this](int v) {
    if (v != vue_.Debut) Defiler(v);
  });
  pile->addWidget(defilement_);
  pile->addWidget(barre_);
  fond->addWidget(gauche);
  fond->addWidget(droite);
  fond->setStretchFactor(1, 1);
  fond->setSizes({190, 810});
  setCentralWidget(fond);

  Etat = new QLabel(this);
  Etat->setTextInteractionFlags(Qt::TextSelectableByMouse);
  statusBar()->addWidget(Etat, 1);

  adaptateur_ = std::make_unique<FenetreQt>(this, 3212);

  QPointer<TChronogrammeFenetre> moi(this);
  // Step back, Single tick and the pauses move the cursor with the tick the history shows.
  SurEtatExecution.push_back([moi] {
    if (moi) moi->SuivreHistorique();
  });
  SurDebutHistorique.push_back([moi] {
    if (moi) moi->nouvelleMarche_ = true;
  });
}

TChronogrammeFenetre::~TChronogrammeFenetre() = default;

QWidget* TChronogrammeFenetre::Trace() const {
  return vue;
}

int TChronogrammeFenetre::XDuTick(int64_t tick) const {
  Echelle e;
  e.Ppt = vue_.PixelsParTick;
  e.Debut = vue_.Debut;
  return e.X(tick);
}

int64_t TChronogrammeFenetre::TickDuX(int x) const {
  return vue_.Debut + int64_t(std::floor(double(x - chrono::LargeurNoms) / vue_.PixelsParTick));
}

void TChronogrammeFenetre::Montrer(TChronogramme modele, int32_t curseur) {
  if (suivi_) suivi_->stop();
  copie_ = std::move(modele);
  source_ = &copie_;
  Presenter(curseur);
}

void TChronogrammeFenetre::Suivre(const TChronogramme& vivant) {
  source_ = &vivant;
  Presenter(vivant.DernierTick);
  if (!suivi_) {
    // While it is shown, the run goes on being drawn as it grows.
    suivi_ = new QTimer(this);
    connect(suivi_, &QTimer::timeout, this, [this] {
      if (!isVisible() || source_ == &copie_) return;
      // A new run started since: another chart or circuit, its rows afresh.
      if (nouvelleMarche_ || int(M().Lignes.size()) != M().NbEtapes + Composants->count())
        Remplir();
      // A cursor on the last tick stays on the last tick, so the newest ticks stay in view; so
      // does one on the tick a new branch of the history went on from. A cursor that went back
      // stays with the tick shown until the run goes on.
      if (EtatMarche() == TMarche::EnMarche) retour_ = false;
      const bool auBout = !retour_ && (vue_.Curseur >= dernierVu_ || M().DernierTick < dernierVu_);
      dernierVu_ = M().DernierTick;
      if (auBout)
        FixerCurseur(M().DernierTick);
      else
        MiseAJour();
    });
  }
  suivi_->start(200);
}

void TChronogrammeFenetre::Remplir() {
  // The components that move during the run are shown at first; the others wait in the list.
  // A sensor, a button or a switch is shown as the chart reads it (its value row): its Etat says
  // nothing a student can read (a sensor's never changes, a released button's is 2).
  remplissage_ = true;
  Composants->clear();
  auto parValeur = [](uint8_t genre) {
    return genre == Capteur || genre == BoutonPoussoir || genre == Interrupteur;
  };
  for (int32_t i = 1; i <= M().NbComposants + M().NbValeurs; ++i) {
    const size_t k = size_t(M().NbEtapes + i - 1);
    if (k >= M().Lignes.size()) break;
    const TLigneChrono& l = M().Lignes[k];
    auto* item = new QListWidgetItem(Q(l.Nom), Composants);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    const bool montre = parValeur(l.Genre) ? l.Valeur : !l.Valeur && l.Changements.size() > 1;
    item->setCheckState(montre ? Qt::Checked : Qt::Unchecked);
  }
  remplissage_ = false;
  nouvelleMarche_ = false;
  retour_ = false;
  LignesChoisies();
  dernierVu_ = M().DernierTick;
}

void TChronogrammeFenetre::Presenter(int32_t curseur) {
  ChargerLangue(*adaptateur_, Reglages[0]);
  Remplir();
  show();
  // Laid out first, so that the plot's width is known to the zoom.
  ensurePolished();
  if (QLayout* l = centralWidget()->layout()) l->activate();
  const int plot = std::max(100, vue->width() - chrono::LargeurNoms);
  const double toutTenir = double(plot) / double(std::max(M().DernierTick, 0) + 1);
  vue_.PixelsParTick = toutTenir >= 2 ? std::min(toutTenir, 32.0) : 4;
  vue_.Debut = 0;
  FixerCurseur(curseur);
  raise();
  activateWindow();
}

void TChronogrammeFenetre::LignesChoisies() {
  lignes_.clear();
  for (int32_t e = 0; e < M().NbEtapes && size_t(e) < M().Lignes.size(); ++e)
    lignes_.push_back(size_t(e));
  for (int i = 0; i < Composants->count(); ++i)
    if (Composants->item(i)->checkState() == Qt::Checked)
      lignes_.push_back(size_t(M().NbEtapes + i));
  MiseAJour();
}

void TChronogrammeFenetre::ChoisirComposant(int32_t i, bool montre) {
  if (i < 1 || i > Composants->count()) return;
  Composants->item(i - 1)->setCheckState(montre ? Qt::Checked : Qt::Unchecked);
}

void TChronogrammeFenetre::FixerCurseur(int32_t tick) {
  vue_.Curseur = std::clamp(tick, 0, std::max(M().DernierTick, 0));
  const int plot = std::max(1, vue->width() - chrono::LargeurNoms);
  const int64_t visibles = std::max<int64_t>(1, int64_t(double(plot) / vue_.PixelsParTick));
  if (vue_.Curseur < vue_.Debut || vue_.Curseur >= vue_.Debut + visibles)
    vue_.Debut = std::max<int64_t>(0, vue_.Curseur - visibles / 2);
  MiseAJour();
}

void TChronogrammeFenetre::Deplacer(int32_t tick) {
  if (!Vivant() || EtatMarche() == TMarche::EnMarche || NbInstantanes() == 0)
    return FixerCurseur(tick);
  const int64_t dernier = std::min<int64_t>(DernierTickHistorique(), M().DernierTick);
  const int64_t t = std::clamp<int64_t>(tick, PremierTickHistorique(), dernier);
  // False when an edit closed the history since: the tick shown stays.
  if (t != TickHistorique() || t != vue_.Curseur) AllerAuTick(t);
  retour_ = true;
  FixerCurseur(int32_t(TickHistorique()));
  SignalerMarche();
}

void TChronogrammeFenetre::SuivreHistorique() {
  if (!Vivant() || !isVisible() || EtatMarche() != TMarche::EnPause || NbInstantanes() == 0) return;
  retour_ = true;
  FixerCurseur(int32_t(std::min<int64_t>(TickHistorique(), INT32_MAX)));
}

void TChronogrammeFenetre::Atteignables() {
  vue_.PremierAtteint = 0;
  vue_.DernierAtteint = -1;
  if (!Vivant() || NbInstantanes() == 0 || EtatMarche() == TMarche::EnMarche) return;
  vue_.PremierAtteint = PremierTickHistorique();
  vue_.DernierAtteint = DernierTickHistorique();
}

void TChronogrammeFenetre::Zoomer(double facteur) {
  const int plot = std::max(1, vue->width() - chrono::LargeurNoms);
  const double minimum = std::min(1.0, double(plot) / double(std::max(M().DernierTick, 0) + 1));
  const double avant = vue_.PixelsParTick;
  const double apres = std::clamp(avant * facteur, minimum, 64.0);
  // The tick under the cursor (or the middle of the plot) stays where it is.
  const int64_t visibles = int64_t(double(plot) / avant);
  const bool curseurVu = vue_.Curseur >= vue_.Debut && vue_.Curseur < vue_.Debut + visibles;
  const int64_t pivot = curseurVu ? vue_.Curseur : vue_.Debut + visibles / 2;
  const double decalage = double(pivot - vue_.Debut) * avant;
  vue_.PixelsParTick = apres;
  vue_.Debut = std::max<int64_t>(0, pivot - int64_t(decalage / apres));
  MiseAJour();
}

void TChronogrammeFenetre::ToutMontrer() {
  const int plot = std::max(1, vue->width() - chrono::LargeurNoms);
  vue_.PixelsParTick = double(plot) / double(std::max(M().DernierTick, 0) + 1);
  vue_.Debut = 0;
  MiseAJour();
}

void TChronogrammeFenetre::Defiler(int64_t debut) {
  vue_.Debut = std::max<int64_t>(0, debut);
  MiseAJour();
}

void TChronogrammeFenetre::MiseAJour() {
  vue->setMinimumHeight(chrono::Hauteur(M(), lignes_));
  const int plot = std::max(1, vue->width() - chrono::LargeurNoms);
  const int64_t visibles = std::max<int64_t>(1, int64_t(double(plot) / vue_.PixelsParTick));
  const int64_t maximum = std::max<int64_t>(0, int64_t(M().DernierTick) + 1 - visibles);
  vue_.Debut = std::min(vue_.Debut, maximum);
  Atteignables();
  {
    const QSignalBlocker bloque(barre_);
    barre_->setRange(0, int(std::min<int64_t>(maximum, INT32_MAX)));
    barre_->setPageStep(int(std::min<int64_t>(visibles, INT32_MAX)));
    barre_->setSingleStep(int(std::max<int64_t>(1, visibles / 10)));
    barre_->setValue(int(vue_.Debut));
  }
  Etat->setText(Q(Lecture()));
  vue->update();
}

std::string TChronogrammeFenetre::Lecture() const {
  std::string s = "tick " + std::to_string(vue_.Curseur) + " · " +
                  Secondes(int64_t(vue_.Curseur) * M().Intervalle) + " s";
  for (size_t k : lignes_) {
    if (k >= M().Lignes.size()) continue;
    std::string nom = M().Lignes[k].Nom;
    if (M().Lignes[k].Composant) nom = nom.substr(0, nom.find(' '));
    s += " · " + nom + " = " + std::to_string(int(ValeurAuTick(M(), k, vue_.Curseur)));
  }
  if (vue_.PremierAtteint > 0)
    s += " · " + Formater(Messages[115], std::to_string(vue_.PremierAtteint));
  return s;
}

void TChronogrammeFenetre::keyPressEvent(QKeyEvent* e) {
  const int32_t pas = (e->modifiers() & Qt::ShiftModifier) ? 10 : 1;
  switch (e->key()) {
    case Qt::Key_Left:
      Deplacer(std::max(0, vue_.Curseur - pas));
      return;
    case Qt::Key_Right:
      Deplacer(vue_.Curseur + std::min(pas, INT32_MAX - vue_.Curseur));
      return;
    case Qt::Key_Home:
      Deplacer(0);
      return;
    case Qt::Key_End:
      Deplacer(M().DernierTick);
      return;
    default:
      QMainWindow::keyPressEvent(e);
  }
}

void TChronogrammeFenetre::EcrireImage(const std::string& chemin, bool svg) const {
  const int largeur = std::max(chrono::LargeurNoms + 1, vue->width());
  const int hauteur = chrono::Hauteur(M(), lignes_);
  auto peindre = [&](QPainter& p) { chrono::Dessiner(p, M(), lignes_, vue_, largeur); };
  std::vector<uint8_t> octets;
  try {
    if (svg) {
      octets = OctetsSvg(QSize(largeur, hauteur), windowTitle(), peindre);
    } else {
      QImage image(largeur, hauteur, QImage::Format_RGB32);
      {
        QPainter p(&image);
        peindre(p);
      }
      octets = OctetsPng(image);
    }
  } catch (const ErreurFichier&) {
    throw;
  } catch (const ErreurES& e) {
    throw ErreurFichier("cannot write " + chemin + ": " + e.what(), chemin, e.what());
  }
  EcrireFichier(chemin, octets);
}

namespace {

std::optional<std::string> DemanderFichier(const char* filtre, const char* extension) {
  return LesDialogues().Enregistrer({filtre, extension, ".", true});
}

}  // namespace

void TChronogrammeFenetre::ExporterCsvClick() {
  auto choisi = DemanderFichier("CSV|*.csv", "csv");
  if (!choisi) return;
  try {
    EcrireFichier(*choisi, ChronogrammeCsv(M()));
  } catch (const ErreurES& e) {
    LesDialogues().Message(Formater(Messages[110], NomSansDossier(*choisi)) + "\n" + e.what());
  }
}

void TChronogrammeFenetre::ExporterSvgClick() {
  auto choisi = DemanderFichier("SVG|*.svg", "svg");
  if (!choisi) return;
  try {
    EcrireImage(*choisi, true);
  } catch (const ErreurES& e) {
    LesDialogues().Message(Formater(Messages[90], NomSansDossier(*choisi)) + "\n" + e.what());
  }
}

void TChronogrammeFenetre::ExporterPngClick() {
  auto choisi = DemanderFichier("PNG|*.png", "png");
  if (!choisi) return;
  try {
    EcrireImage(*choisi, false);
  } catch (const ErreurES& e) {
    LesDialogues().Message(Formater(Messages[90], NomSansDossier(*choisi)) + "\n" + e.what());
  }
}

TMarcheChrono::TMarcheChrono(QObject* parent) : QObject(parent) {
  QPointer<TMarcheChrono> moi(this);
  // Told when a run starts and when Reset puts it back to its start.
  SurDebutHistorique.push_back([moi] {
    if (!moi || !Timer1Graf.Enabled) return;
    CommencerChronogramme(moi->modele_, Timer1Graf.Interval);
    moi->changements_ = moi->modele_.Lignes.size();
    moi->enCours_ = true;
  });
  SurTick.push_back([moi] {
    if (moi) moi->Tick();
  });
}

void TMarcheChrono::Tick() {
  if (!enCours_) return;
  // The tick just run follows the one the history showed: a tick run from a point in the past
  // starts a new branch, and the ticks recorded after that point go. The history counts the
  // tick run when the run goes on, not the one during which it stopped itself.
  const int64_t montre = Timer1Graf.Enabled ? TickHistorique() - 1 : TickHistorique();
  if (montre >= 0 && montre < modele_.DernierTick) {
    CouperChronogramme(modele_, int32_t(montre));
    changements_ = 0;
    for (const auto& l : modele_.Lignes) changements_ += l.Changements.size();
  }
  if (changements_ <= MaxChangements) {
    size_t avant = 0, apres = 0;
    for (const auto& l : modele_.Lignes) avant += l.Changements.size();
    NoterTick(modele_, TickFranchi);
    for (const auto& l : modele_.Lignes) apres += l.Changements.size();
    changements_ += apres - avant;
  }
  // The tick that stopped the run (a step not found) is the last one recorded.
  if (!Timer1Graf.Enabled) enCours_ = false;
}

bool TMarcheChrono::Enregistre() const {
  return enCours_ && Timer1Graf.Enabled;
}
