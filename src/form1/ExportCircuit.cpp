#include "form1/ExportCircuit.h"

#include <algorithm>

#include "circuit/Composant.h"
#include "platform/Dialogues.h"
#include "platform/FichierType.h"
#include "render/Dessin.h"
#include "render/Geometrie.h"
#include "textes/Langue.h"

namespace {
constexpr int32_t Marge = 10;
constexpr int32_t PlaceDuNom = 22;  // names are written 20 pixels above the anchor

// The union of every component's box, in circuit coordinates, 64 bits wide: boxes come from
// files and may lie anywhere.
struct TEtendue {
  int64_t Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
  bool Vide = true;
  void Ajouter(int64_t g, int64_t h, int64_t d, int64_t b) {
    if (g > d) std::swap(g, d);
    if (h > b) std::swap(h, b);
    if (Vide) {
      *this = {g, h, d, b, false};
      return;
    }
    Gauche = std::min(Gauche, g);
    Haut = std::min(Haut, h);
    Droite = std::max(Droite, d);
    Bas = std::max(Bas, b);
  }
};

// A surface that draws nothing and keeps the extent of what is drawn on it. A component's box
// does not hold all of its drawing (a name is as wide as its text, a rod reaches past a
// cylinder's box): the picture is sized from the drawing itself. Texts are measured by the
// screen's surface, in the font the picture is drawn in.
class CanevasEtendue : public Canevas {
 public:
  explicit CanevasEtendue(Canevas* mesure) : mesure_(mesure) {}
  TEtendue Etendue;

  void LigneVers(int32_t x, int32_t y) override {
    Etendue.Ajouter(Position_.x, Position_.y, int64_t(x) + 1, int64_t(y) + 1);
    DeplacerVers(x, y);
  }
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override { Ajouter(l, t, r, b); }
  void RectangleArrondi(int32_t l, int32_t t, int32_t r, int32_t b, int32_t, int32_t) override {
    Ajouter(l, t, r, b);
  }
  void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override { Ajouter(l, t, r, b); }
  void Secteur(int32_t l, int32_t t, int32_t r, int32_t b, int32_t, int32_t, int32_t,
               int32_t) override {
    Ajouter(l, t, r, b);
  }
  void Polygone(const std::vector<TPoint>& points) override { Points(points); }
  void Polyligne(const std::vector<TPoint>& points) override { Points(points); }
  void EcrireTexte(int32_t x, int32_t y, const std::string& texte) override {
    Etendue.Ajouter(x, y, int64_t(x) + LargeurTexte(texte), int64_t(y) + HauteurTexte(texte));
  }
  int32_t LargeurTexte(const std::string& texte) override {
    return mesure_ ? mesure_->LargeurTexte(texte) : int32_t(6 * texte.size());
  }
  int32_t HauteurTexte(const std::string& texte) override {
    return mesure_ ? mesure_->HauteurTexte(texte) : 13;
  }
  void DessinerImage(int32_t x, int32_t y, const TImage& image, TCouleur) override {
    Etendue.Ajouter(x, y, int64_t(x) + image.Largeur, int64_t(y) + image.Hauteur);
  }

 private:
  // A rectangle or an ellipse covers l..r-1: the pen's pixel at the far edge is inside r.
  void Ajouter(int32_t l, int32_t t, int32_t r, int32_t b) { Etendue.Ajouter(l, t, r, b); }
  void Points(const std::vector<TPoint>& points) {
    for (const TPoint& p : points) Etendue.Ajouter(p.x, p.y, int64_t(p.x) + 1, int64_t(p.y) + 1);
  }
  Canevas* mesure_;
};

// The drawing of every component as the export draws it: on `c`, with the view offset given and
// no selection mark (the mark belongs to the editing, not to the picture).
void DessinerSur(Canevas& c, int32_t decalageX, int32_t decalageY) {
  Canevas* avant = CanevasCourant;
  const int32_t x = DecalageX, y = DecalageY;
  const uint8_t selection = Selection, precedente = SelectionPrecedente;
  CanevasCourant = &c;
  DecalageX = decalageX;
  DecalageY = decalageY;
  Selection = SelectionPrecedente = 0;
  c.Police(avant ? avant->PoliceCourante() : TPolice{});
  RedessinerCircuit();
  CanevasCourant = avant;
  DecalageX = x;
  DecalageY = y;
  Selection = selection;
  SelectionPrecedente = precedente;
}

// In circuit coordinates (the view offset at 0): the components' boxes with the room of their
// names, and all that their drawing covers.
TEtendue EtendueCircuit() {
  TEtendue e;
  for (int32_t i = 1; i <= NbComposants; ++i) {
    TRect b;
    CalculerBoite(Composants[size_t(i)], b);
    e.Ajouter(std::min(b.Left, b.Right), std::min<int64_t>(b.Top, b.Bottom) - PlaceDuNom,
              std::max(b.Left, b.Right), std::max(b.Top, b.Bottom));
  }
  CanevasEtendue mesure(CanevasCourant);
  DessinerSur(mesure, 0, 0);
  if (!mesure.Etendue.Vide) {
    const TEtendue& d = mesure.Etendue;
    e.Ajouter(d.Gauche, d.Haut, d.Droite, d.Bas);
  }
  return e;
}
}  // namespace

TDessinExporte DessinCircuitEntier() {
  TDessinExporte d;
  d.Fond = CouleurFond;
  d.Titre = NomSansDossier(NomFichier);
  if (NbComposants <= 0) return d;
  const TEtendue e = EtendueCircuit();
  d.Largeur = int32_t(std::clamp<int64_t>(e.Droite - e.Gauche + 2 * Marge, 1, LimiteExport));
  d.Hauteur = int32_t(std::clamp<int64_t>(e.Bas - e.Haut + 2 * Marge, 1, LimiteExport));
  // The view is moved so that the circuit's top-left corner lies at the margin, then put back.
  const int32_t decalageX = int32_t(std::clamp<int64_t>(Marge - e.Gauche, INT32_MIN, INT32_MAX));
  const int32_t decalageY = int32_t(std::clamp<int64_t>(Marge - e.Haut, INT32_MIN, INT32_MAX));
  d.OrigineX = DecalageX - decalageX;
  d.OrigineY = DecalageY - decalageY;
  d.Dessiner = [decalageX, decalageY](Canevas& c) { DessinerSur(c, decalageX, decalageY); };
  return d;
}

namespace form1 {

void ExporterClick() {
  if (!Export.Ecrire) return;
  const TDessinExporte d = DessinCircuitEntier();
  if (d.Largeur <= 0) {
    LesDialogues().Message(Messages[3]);
    return;
  }
  std::string nonEcrit, raison;
  if (!DemanderEtEcrire(d, nonEcrit, &raison))
    LesDialogues().Message(Formater(Messages[90], NomSansDossier(nonEcrit)) + "\n" + raison);
}

void ImprimerClick() {
  if (!Export.Imprimer) return;
  const TDessinExporte d = DessinCircuitEntier();
  if (d.Largeur <= 0) {
    LesDialogues().Message(Messages[3]);
    return;
  }
  Export.Imprimer(d);
}

}  // namespace form1
