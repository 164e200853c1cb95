// The guide's pictures, all of them the program's own drawing, so that the guide shows exactly what
// the program draws. A circuit and a chart are built as a person builds them (the component
// records, the palette and the editor), then drawn by DessinerComposant and DessinerGraf on the
// program's surface (CanevasQt) over a picture of device pixel ratio 2, crisp at twice its size;
// the palette and the two dialogs are the program's own windows, at a scale of 2, in a sketched
// window frame with the numbers the guide's lists refer to. The builder shows every picture at half
// its pixels. Texts inside the pictures are only the program's own (names of components in French,
// chart texts) or numbers that the guide refers to, so one picture serves every language; only the
// element creator's window, all texts, is drawn once per language.
#include "Figures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <functional>
#include <optional>
#include <vector>

#include "FigureCreateur.h"
#include "app/Reinitialisation.h"
#include "circuit/Composant.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/DialogueComposant.h"
#include "form1/Interaction.h"
#include "form1/TCarteModbus.h"
#include "form1/TForm2.h"
#include "grafcet/Editeur.h"
#include "grafcet/Graf.h"
#include "grafcet/Langage.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Palette.h"
#include "platform/CanevasQt.h"
#include "platform/Chemins.h"
#include "platform/DialoguesScript.h"
#include "platform/EcritureQt.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "platform/ImagesOutilsQt.h"
#include "render/Dessin.h"
#include "render/Geometrie.h"
#include "textes/Langue.h"

namespace {
// A figure written as every file is; false with the file and the reason in `erreur`.
bool EcrirePngOutil(const QString& chemin, const QImage& image, QString& erreur) {
  try {
    EcrireImagePng(chemin.toStdString(), image);
    return true;
  } catch (const ErreurES& e) {
    erreur = QString::fromStdString(e.what());
    return false;
  }
}
}  // namespace

namespace {

const QColor Noir(0, 0, 0);
const QColor Gris(212, 208, 200);
const QColor Titre(10, 36, 106);

QFont Police(int pixels, bool gras = false) {
  QFont f("DejaVu Sans");
  f.setPixelSize(pixels);
  f.setBold(gras);
  return f;
}

// A number in a circle, as the guide's text refers to it.
void Repere(QPainter& p, QPointF centre, int n) {
  p.save();
  p.setPen(QPen(QColor(200, 60, 0), 1.2));
  p.setBrush(QColor(255, 236, 200));
  p.drawEllipse(centre, 7.5, 7.5);
  p.setFont(Police(10, true));
  p.setPen(QColor(160, 40, 0));
  p.drawText(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), Qt::AlignCenter, QString::number(n));
  p.restore();
}

void Texte(QPainter& p, QPointF coin, const QString& t, const QColor& c = Noir, int pixels = 11,
           bool gras = false) {
  p.setFont(Police(pixels, gras));
  p.setPen(c);
  p.drawText(QRectF(coin, QSizeF(400, 20)), Qt::AlignLeft | Qt::AlignTop, t);
}

void BoutonFenetre(QPainter& p, QRectF r, const QString& t) {
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Gris);
  p.drawRect(r);
  p.setPen(Qt::white);
  p.drawLine(r.topLeft() + QPointF(1, 1), r.topRight() + QPointF(-1, 1));
  p.drawLine(r.topLeft() + QPointF(1, 1), r.bottomLeft() + QPointF(1, -1));
  p.setFont(Police(11));
  p.setPen(Noir);
  p.drawText(r, Qt::AlignCenter, t);
}

// A window frame with its title bar; returns the client area.
QRectF Fenetre(QPainter& p, QRectF cadre, const QString& titre) {
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Gris);
  p.drawRect(cadre);
  const QRectF barre(cadre.left() + 3, cadre.top() + 3, cadre.width() - 6, 18);
  p.fillRect(barre, Titre);
  p.setFont(Police(10, true));
  p.setPen(Qt::white);
  p.drawText(barre.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, titre);
  const QRectF croix(barre.right() - 16, barre.top() + 2, 14, 14);
  BoutonFenetre(p, croix, "x");
  return QRectF(cadre.left() + 3, barre.bottom() + 1, cadre.width() - 6,
                cadre.bottom() - barre.bottom() - 4);
}

// ---- the program's own drawings ----

// The program's state for one picture, set up as the headless runner sets it: the five windows
// kept in memory, scripted dialogs (any box shown is a fault of the figure), the French tables
// (the names of the types), a new circuit and chart. The circuit is drawn on `circuit`, the chart
// on `graf` (a scratch picture when the figure shows only one of them).
class Programme {
 public:
  explicit Programme(QImage& circuit, QImage* graf = nullptr)
      : toile_(&circuit), toileGraf_(graf ? graf : &brouillon_) {
    FenetreDegradi = &fenetres_[0];
    FenetreForm1 = &fenetres_[1];
    FenetreGrafcet = &fenetres_[2];
    FenetreForm2 = &fenetres_[3];
    FenetreFormR = &fenetres_[4];
    CanevasForm1 = &toile_;
    CanevasImage1 = &toileGraf_;
    ReinitialiserGlobales();
    InstallerDialogues(&dialogues_);
    Reglages[0] = 1;
    charge_ = ChargerLangue(fenetres_[1], Reglages[0]);
    NouveauCircuit();
    Reglages[1] = 0;  // no names beside the components: the guide numbers them
    // The pictures of the chapters on the chart as designed: designed charts, edited with the
    // buttons.
    ModeNouveauxGraf = TModeEvolution::Concu;
    NouveauGraf();
    // The editor, as a person fills it: the entries of Remplir, then OK.
    MontrerFormR = [this] {
      Editeur::FormActivate();
      if (remplir_) remplir_();
      Editeur::okClick();
    };
  }
  ~Programme() {
    ReinitialiserGlobales();
    InstallerDialogues(nullptr);
    CanevasForm1 = CanevasImage1 = CanevasCourant = CanevasGraf = nullptr;
    FenetreDegradi = FenetreForm1 = FenetreGrafcet = FenetreForm2 = FenetreFormR = nullptr;
  }

  // What went wrong: the tables missing, a box the program showed (a refused palette choice), or a
  // question nobody answered.
  QString Faute() const {
    if (!charge_) return "the language tables cannot be read (build the data folder first)";
    for (const char* sorte : {"Erreur", "Message"})
      for (const auto& t : dialogues_.Textes(sorte))
        return QString::fromStdString("the program said: " + t);
    for (const auto& f : dialogues_.Fautes()) return QString::fromStdString(f);
    return {};
  }

  // Components 1.. of the circuit, in order.
  void Circuit(const std::vector<TComposant>& composants) {
    NbComposants = int32_t(composants.size());
    AjusterComposants();
    for (size_t i = 0; i < composants.size(); ++i) Composants[i + 1] = composants[i];
  }

  // A palette button, the editor answered with `remplir` (the component selections and buttons
  // a person would use before OK).
  void Poser(uint8_t mode, std::function<void()> remplir = {}) {
    remplir_ = std::move(remplir);
    Palette::Choisir(mode);
    remplir_ = {};
  }
  // A step duration as the editor's duration button asks it: milliseconds, then the step.
  void RepondreDuree(int ms, int etape) {
    dialogues_.RepondreSaisie(true, std::to_string(ms));
    dialogues_.RepondreSaisie(true, std::to_string(etape));
  }

 private:
  std::array<FenetreMemoire, 5> fenetres_;
  DialoguesScript dialogues_;
  QImage brouillon_{308, 457, QImage::Format_RGB32};
  CanevasQt toile_, toileGraf_;
  bool charge_ = false;
  std::function<void()> remplir_;
};

// Chooses component n in the editor's list, with the NON (or "-") box as given.
void Choisir(uint8_t n, bool non = false) {
  EtatFormR.SelectionLISTE = n - 1;
  EtatFormR.NONCoche = non;
}

TComposant Compo(uint8_t genre, uint8_t numero, int32_t x, int32_t y, TCouleur couleur,
                 uint8_t etat = 2, uint8_t direction = 1, uint8_t param = 0,
                 uint8_t doubleEffet = 0) {
  TComposant c;
  c.Genre = genre;
  c.Numero = numero;
  c.X = x;
  c.Y = y;
  c.Taille = 70;
  c.Etat = etat;
  c.Direction = direction;
  c.Couleur = couleur;
  c.Param = param;
  c.DoubleEffet = doubleEffet;
  return c;
}

// Colours as the component dialog keeps them, red in the low byte.
constexpr TCouleur Rouge1 = 0x0000DC, Bleu1 = 0xC80000, Vert1 = 0x008C00, Brun1 = 0x145A96,
                   Orange1 = 0x00A0E6, Violet1 = 0xA00078, Cyan1 = 0xA07800, Vert2 = 0x006400,
                   Gris1 = 0x3C3C3C;

// Draws the circuit on the picture as the main window does (RedessinerCircuit, the background in
// CouleurFond), then `annoter` over it, given the box of every component (BoiteComposant).
QString DessinerCircuit(QImage& image, const std::vector<TComposant>& composants,
                        const std::function<void(QPainter&, const std::vector<TRect>&)>& annoter) {
  QString faute;
  std::vector<TRect> boites(composants.size() + 1);
  {
    Programme programme(image);
    image.fill(VersQColor(CouleurFond));
    programme.Circuit(composants);
    RedessinerCircuit();
    for (size_t n = 1; n <= composants.size(); ++n) BoiteComposant(uint8_t(n), boites[n]);
    faute = programme.Faute();
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  annoter(p, boites);
  return faute;
}

QString FigureComposants(QImage& image) {
  const std::vector<TComposant> c = {
      Compo(Verin, 1, 20, 40, Rouge1, 20),
      Compo(Moteur, 1, 170, 30, Bleu1, 10),
      Compo(BoutonPoussoir, 1, 280, 30, Vert1),
      Compo(Piece, 1, 390, 40, Brun1),
      Compo(Lampe, 1, 500, 30, Orange1, 1),
      Compo(Temporisateur, 1, 30, 160, Violet1, 2, 1, 10),
      Compo(Presse, 1, 190, 130, Rouge1, 10, 2),
      Compo(Interrupteur, 1, 300, 160, Cyan1, 1),
      Compo(Capteur, 1, 420, 160, Vert2),
      Compo(Tapis, 1, 40, 350, Gris1, 0),
      Compo(Piece, 2, 150, 326, Brun1),
  };
  // Each type numbered below its box, as the guide's list numbers them; the press, the sensor and
  // the conveyor reach beyond their boxes, so their numbers sit below their drawings.
  return DessinerCircuit(image, c, [](QPainter& p, const std::vector<TRect>& b) {
    for (size_t n = 1; n <= 10; ++n) {
      QPointF ici(b[n].Left + 10, b[n].Bottom + 14);
      if (n == 7) ici = QPointF(197, 316);
      if (n == 9) ici = QPointF(440, 216);
      if (n == 10) ici = QPointF(220, 420);
      Repere(p, ici, int(n));
    }
  });
}

QString FigureDirections(QImage& image) {
  const std::vector<TComposant> c = {
      Compo(Verin, 1, 20, 60, Rouge1, 20, 1),
      Compo(Verin, 2, 180, 20, Rouge1, 20, 2),
      Compo(Verin, 3, 330, 60, Rouge1, 20, 3, 0, 1),
      Compo(Verin, 4, 420, 140, Rouge1, 20, 4, 0, 1),
  };
  // Each cylinder with the dialog's sign for its direction, below it.
  return DessinerCircuit(image, c, [](QPainter& p, const std::vector<TRect>& b) {
    const char* const fleches[] = {">", "V", "<", "A"};
    for (size_t n = 1; n <= 4; ++n)
      Texte(p, QPointF(b[n].Left + 4, 180), fleches[n - 1], Noir, 16, true);
  });
}

// The circuit the charts name: its components' names are what the chart texts show.
const std::vector<TComposant> CircuitGraf = {
    Compo(Verin, 1, 20, 20, Rouge1),          Compo(BoutonPoussoir, 1, 120, 20, Vert1),
    Compo(BoutonPoussoir, 2, 170, 20, Vert1), Compo(Capteur, 1, 220, 20, Vert2),
    Compo(Capteur, 2, 280, 20, Vert2),        Compo(Lampe, 1, 340, 20, Orange1),
    Compo(Moteur, 1, 380, 20, Bleu1),
};
enum : uint8_t { GVerin1 = 1, GBouton1, GBouton2, GCapteur1, GCapteur2, GLampe1, GMoteur1 };

// An OR divergence after step 1; its two branches join again before step 4.
void GrafOu(Programme& g) {
  g.Poser(1);
  g.Poser(3);
  g.Poser(2, [] { Choisir(GBouton1); });
  g.Poser(1, [] { Choisir(GVerin1); });
  g.Poser(2, [] { Choisir(GCapteur1); });
  g.Poser(5);
  g.Poser(2, [] { Choisir(GBouton2); });
  g.Poser(1, [] { Choisir(GLampe1); });
  g.RepondreDuree(2000, 3);
  g.Poser(2, [] { Editeur::SpeedButton2Click(); });
  g.Poser(5);
  g.Poser(1, [] { Choisir(GMoteur1); });
  g.Poser(2, [] { Choisir(GCapteur2, true); });
  g.Poser(9);
}

// An AND divergence after the first transition; both branches end in a step before the common
// transition.
void GrafEt(Programme& g) {
  g.Poser(1);
  g.Poser(2, [] { Choisir(GBouton1); });
  g.Poser(4);
  g.Poser(1, [] { Choisir(GVerin1); });
  g.Poser(2, [] { Choisir(GCapteur1); });
  g.Poser(1);
  g.Poser(6);
  g.Poser(1, [] { Choisir(GMoteur1); });
  g.RepondreDuree(1000, 3);
  g.Poser(2, [] { Editeur::SpeedButton2Click(); });
  g.Poser(1);
  g.Poser(6);
  g.Poser(2, [] { Choisir(GBouton2); });
  g.Poser(9);
}

// The chart of the chapter on controllers: the button starts the cylinder, which goes out until
// the sensor sees it; then back to the start.
void GrafAutomate(Programme& g) {
  g.Poser(1);
  g.Poser(2, [] { Choisir(GBouton1); });
  g.Poser(1, [] { Choisir(GVerin1); });
  g.Poser(2, [] { Choisir(GCapteur1); });
  g.Poser(9);
}

// The pixel of a chart cell's top left corner, as DessinerGraf places it (no scrolling).
QPointF Case(int ligne, int colonne) {
  return QPointF(MargeX + (colonne - 1) * PasColonne, MargeY + (ligne - 1) * HauteurCase);
}

// The first cell of the grid holding an element of code `code`.
std::optional<std::pair<int, int>> TrouverCase(uint8_t code) {
  for (int i = 1; i <= NbLignes; ++i)
    for (int j = 1; j <= ColonnesGrille; ++j) {
      const uint8_t e = CaseGrille(i, j);
      if (e != 0 && ElementsGraf[e].Code == code) return std::make_pair(i, j);
    }
  return std::nullopt;
}

// The chart built by `construire` on the GRAFCET window's picture (308 x 457, its cells
// laid out from that size), drawn by DessinerGraf; `avant` runs before the drawing (an
// execution), `annoter` over it with the grid still laid out.
QString DessinerGrafcet(QImage& image, const std::function<void(Programme&)>& construire,
                        const std::function<void()>& avant,
                        const std::function<void(QPainter&)>& annoter) {
  // The picture of the GRAFCET window, at ratio 2; the figure is the part the chart fills,
  // inside the frame DessinerGraf draws round the picture.
  QImage graf(QSize(308, 457) * 2, QImage::Format_RGB32);
  graf.setDevicePixelRatio(2.0);
  graf.fill(Qt::white);
  QImage circuit(QSize(1280, 800) * 2, QImage::Format_RGB32);
  circuit.setDevicePixelRatio(2.0);
  QString faute;
  {
    Programme g(circuit, &graf);
    Palette::DimensionnerCases(308, 457);
    g.Circuit(CircuitGraf);
    construire(g);
    if (avant) avant();
    DessinerGraf();
    if (annoter) {
      QPainter p(&graf);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::TextAntialiasing);
      annoter(p);
    }
    const int largeur = 15 * LargeurCase - 1, hauteur = MargeY + NbLignes * HauteurCase + 10;
    faute = g.Faute();
    image = graf.copy(QRect(QPoint(2, 2), QSize(largeur, hauteur) * 2));
    image.setDevicePixelRatio(2.0);
  }
  return faute;
}

// The two clicks of a convergence: above its bar between the branches, and below the bar's
// right end. Positions are those of DessinerGraf's cells, less the frame the figure leaves out.
void ReperesConvergence(QPainter& p, uint8_t gauche, uint8_t droite) {
  if (auto c = TrouverCase(gauche))
    Repere(p, Case(c->first, c->second) + QPointF(PasColonne - 10, HauteurCase / 2.0 - 10), 1);
  if (auto c = TrouverCase(droite))
    Repere(p, Case(c->first, c->second) + QPointF(LargeurCase + 12, HauteurCase / 2.0 + 12), 2);
}

QString FigureOu(QImage& image) {
  return DessinerGrafcet(image, GrafOu, {},
                         [](QPainter& p) { ReperesConvergence(p, CodeConvOu, CodeFermeOu); });
}

QString FigureEt(QImage& image) {
  return DessinerGrafcet(image, GrafEt, {},
                         [](QPainter& p) { ReperesConvergence(p, CodeConvEt, CodeFermeEt); });
}

// The OR chart running: Bouton2 held down, so the right branch is taken; step 3 waits for its
// duration.
QString FigureExecution(QImage& image) {
  return DessinerGrafcet(image, GrafOu,
                         [] {
                           Composants[GBouton2].Etat = 1;
                           Excuter2Click();
                           for (int t = 0; t < 5; ++t) TickMarche();
                         },
                         {});
}

// The OR chart made standard: both branches wait for the rising edge of Bouton1, step 2 stores
// the lamp on, step 3 resets it; Bouton1 pressed after the first tick (no
// edge at the first one), both branches are taken at once (the designed engine takes the left
// one only).
QString FigureNorme(QImage& image) {
  return DessinerGrafcet(
      image,
      [](Programme& g) {
        GrafOu(g);
        GrafNorme.Mode = TModeEvolution::Norme;
        auto ecrire = [](uint8_t t, const char* texte) {
          TNoeud r;
          TErreurLangage e;
          if (LireReceptivite(texte, r, e)) GrafNorme.Receptivites[t] = r;
        };
        ecrire(1, "\u2191#2");
        ecrire(3, "\u2191#2");
        auto agir = [](uint8_t s, const char* texte) {
          std::vector<TActionNorme> a;
          TErreurLangage e;
          if (LireActions(texte, a, e)) GrafNorme.Actions[s] = a;
        };
        agir(2, "S #6+");
        agir(3, "R #6");
      },
      [] {
        Excuter2Click();
        TickMarche();
        Composants[GBouton1].Etat = 1;
        TickMarche();
      },
      {});
}

QString FigureAutomate(QImage& image) {
  return DessinerGrafcet(image, GrafAutomate, {}, {});
}

// A window as it shows, grabbed and drawn in a sketched window frame at the top left of the
// picture; the place of its client area, for the marks drawn over it.
QPoint DessinerSaisie(QPainter& p, QWidget& fenetre) {
  const QPixmap vue = fenetre.grab();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF client =
      Fenetre(p, QRectF(6, 6, fenetre.width() + 6, fenetre.height() + 25), fenetre.windowTitle());
  const QPoint o = client.topLeft().toPoint();
  p.drawPixmap(QRect(o, fenetre.size()), vue);
  return o;
}

// The component dialog itself, adding a cylinder, in a sketched window frame; each control
// numbered as the guide's list numbers them.
QString FigureDialogue(QImage& image) {
  QImage circuit(QSize(1280, 800), QImage::Format_RGB32);
  Programme programme(circuit);
  QString faute;
  {
    TForm2 fenetre;
    MontrerForm2 = [&fenetre] { fenetre.show(); };
    DernierX = 400;  // where the component will be placed, shown under the preview
    DernierY = 300;
    form1::ajoutClick();
    QApplication::processEvents();
    fenetre.ComboBox1->setCurrentIndex(0);  // the cylinder, first in the list
    QApplication::processEvents();
    fenetre.ComboBox1->clearFocus();  // no text cursor in the picture
    QApplication::processEvents();
    QPainter p(&image);
    const QPoint o = DessinerSaisie(p, fenetre);
    const auto coin = [&](const QWidget* c) {
      return o + c->mapTo(&fenetre, c->rect().bottomRight()) + QPoint(8, -4);
    };
    Repere(p, coin(fenetre.ComboBox1), 1);
    Repere(p, coin(fenetre.choiitidjah), 2);
    Repere(p, coin(fenetre.Shape1), 3);
    Repere(p, coin(fenetre.CheckBox1), 4);
    Repere(p, o + QPoint(fenetre.width() - 20, 20), 5);
    Repere(p, o + fenetre.Panel1->geometry().topLeft() + QPoint(-10, 11), 6);
    Repere(p, coin(fenetre.LabelAdresses) + QPoint(-14, 0), 7);
    MontrerForm2 = nullptr;
    faute = programme.Faute();
  }
  return faute;
}

// The fieldbus map window on a small circuit (a double-acting cylinder, a lamp, a push button),
// the server stopped, in a sketched window frame: the settings and the rows of the map.
QString FigureCarte(QImage& image) {
  QImage circuit(QSize(1280, 800), QImage::Format_RGB32);
  Programme programme(circuit);
  programme.Circuit({Compo(Verin, 1, 20, 40, Rouge1, 2, 1, 0, 1), Compo(Lampe, 1, 200, 30, Orange1),
                     Compo(BoutonPoussoir, 1, 300, 30, Vert1)});
  QString faute;
  {
    TCarteModbus fenetre;
    fenetre.resize(720, 330);
    fenetre.Montrer();
    QApplication::processEvents();
    fenetre.Port->clearFocus();  // no text cursor in the picture
    QApplication::processEvents();
    QPainter p(&image);
    DessinerSaisie(p, fenetre);
    fenetre.hide();
    faute = programme.Faute();
  }
  return faute;
}

// The action and receptivity editor itself, in a sketched window frame: a receptivity being
// written as a person writes it, each control numbered as the guide's list numbers them.
QString FigureEditeur(QImage& image) {
  QImage circuit(QSize(1280, 800), QImage::Format_RGB32);
  Programme programme(circuit);
  programme.Circuit(CircuitGraf);
  TFormR fenetre;
  ModePalette = 2;  // the editor opened for a transition: its receptivity
  Editeur::FormActivate();
  Choisir(GBouton1);
  Editeur::ETClick();
  Choisir(GCapteur1, true);
  Editeur::ouClick();
  programme.RepondreDuree(1500, 2);
  Editeur::SpeedButton2Click();
  Choisir(GBouton1);
  fenetre.Rafraichir();

  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF client = Fenetre(p, QRectF(6, 6, 306, 180), fenetre.windowTitle());
  const QPoint o = client.topLeft().toPoint();
  fenetre.render(&p, o, QRegion(), QWidget::DrawChildren);
  // Each number at the bottom right corner of its control; the text's after its end.
  const QWidget* const controles[] = {fenetre.LISTE, fenetre.NON,          fenetre.ou,
                                      fenetre.ET,    fenetre.SpeedButton2, fenetre.SpeedButton1};
  int n = 1;
  for (const QWidget* c : controles) Repere(p, o + c->geometry().bottomRight(), n++);
  const QRect texte = fenetre.Label1->geometry();
  const int fin = fenetre.Label1->fontMetrics().horizontalAdvance(fenetre.Label1->text());
  Repere(p, o + QPoint(texte.left() + fin + 12, texte.top() + 8), n++);
  Repere(p, o + QPoint(fenetre.ok->geometry().left() - 10, fenetre.ok->geometry().center().y()),
         n++);
  return programme.Faute();
}

// The palette of the GRAFCET window: its ten buttons as the window draws them, top to bottom
// laid out left to right, each numbered below as the guide's list numbers them.
QString FigurePalette(QImage& image) {
  QImage circuit(QSize(1280, 800), QImage::Format_RGB32);
  Programme programme(circuit);
  Tgrafcet fenetre;
  const QToolButton* const boutons[] = {fenetre.Buttonetapei,     fenetre.Buttonetape,
                                        fenetre.Buttontransition, fenetre.Buttondiverou,
                                        fenetre.Buttonconverou,   fenetre.Buttondivet,
                                        fenetre.Buttonconvet,     fenetre.Buttonsautetape,
                                        fenetre.SpeedButton9,     fenetre.Buttonfingraf};
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  int n = 1;
  for (const QToolButton* b : boutons) {
    const int x = 14 + (n - 1) * 58;
    // The button's picture at the size the button shows it, on the button's own background.
    const QRect cadre(x, 24, b->width(), b->height());
    p.fillRect(cadre, b->palette().color(QPalette::Button));
    const QSize taille = b->iconSize();
    p.drawPixmap(QRect(cadre.center() - QPoint(taille.width() / 2, taille.height() / 2), taille),
                 b->icon().pixmap(taille, 2.0));
    Repere(p, QPointF(x + b->width() / 2.0, 74), n++);
  }
  return programme.Faute();
}

// The element creator's window in one language, in a sketched window frame. Its texts are the
// creator's own in that language, so each half of the guide has its own picture. The window is
// laid out at a size it is used at (1000 x 645) and shown at 0.62 of it, so that the picture is
// as wide as the others (620) and fits the page and the guide window.
QString FigureCreateur(QImage& image, int langue) {
  QPixmap vue;
  QString titre;
  const QString faute = FenetreCreateur(langue, QSize(1000, 645), vue, titre);
  if (!faute.isEmpty()) return faute;
  const QSize taille(image.width() / 2 - 12, image.height() / 2 - 31);  // 620 x 400
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF client = Fenetre(p, QRectF(6, 6, taille.width() + 6, taille.height() + 25), titre);
  p.drawPixmap(QRect(client.topLeft().toPoint(), taille), vue);
  return {};
}

// Every picture is drawn in layout units on a picture of device pixel ratio 2 (twice as many
// pixels each way) and shown by the guide at half its pixels.
bool Ecrire(const QDir& dossier, const QString& nom, QSize taille,
            const std::function<QString(QImage&)>& dessin, QString& erreur) {
  QImage image(taille * 2, QImage::Format_RGB32);
  image.setDevicePixelRatio(2.0);
  image.fill(Qt::white);
  const QString faute = dessin(image);
  if (!faute.isEmpty()) {
    erreur = QString("%1: %2").arg(nom, faute);
    return false;
  }
  image.setDevicePixelRatio(1.0);
  return EcrirePngOutil(dossier.filePath(nom), image, erreur);
}

}  // namespace

bool EcrireFigures(const QString& chemin, QString& erreur) {
  const QDir dossier(chemin);
  if (!dossier.exists()) {
    erreur = QString("the folder %1 does not exist").arg(chemin);
    return false;
  }
  // The program's tables, beside the tool as beside the program.
  DossierExecutable = TrouverDossierExecutable();
  // The tool bar pictures at 48 pixels, shown at 24 units beside their commands.
  for (int i = 0; i < 12; ++i) {
    const QString nom = dossier.filePath(QString("outil-%1.png").arg(i));
    if (!EcrirePngOutil(nom, ImageOutil(i).pixmap(QSize(48, 48), 1.0).toImage(), erreur))
      return false;
  }
  struct Figure {
    const char* nom;
    QSize taille;
    QString (*dessin)(QImage&);
  };
  // clang-format off
  const Figure figures[] = {
      {"composants.png", {620, 430}, FigureComposants},
      {"directions.png", {500, 210}, FigureDirections},
      {"dialogue.png",   {290, 384}, FigureDialogue},
      {"carte-modbus.png", {738, 368}, FigureCarte},
      {"editeur.png",    {318, 192}, FigureEditeur},
      {"palette.png",    {590, 100}, FigurePalette},
      {"grafcet-ou.png", {330, 220}, FigureOu},
      {"grafcet-et.png", {330, 200}, FigureEt},
      {"execution.png",  {330, 220}, FigureExecution},
      {"grafcet-norme.png", {330, 220}, FigureNorme},
      {"automate.png",   {330, 130}, FigureAutomate},
      {"createur-fr.png", {632, 431}, [](QImage& i) { return FigureCreateur(i, 1); }},
      {"createur-en.png", {632, 431}, [](QImage& i) { return FigureCreateur(i, 2); }},
      {"createur-es.png", {632, 431}, [](QImage& i) { return FigureCreateur(i, 3); }},
  };
  // clang-format on
  for (const Figure& f : figures)
    if (!Ecrire(dossier, f.nom, f.taille, f.dessin, erreur)) return false;
  return true;
}
