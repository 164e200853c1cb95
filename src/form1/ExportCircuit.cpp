/*
 * Builds a picture of the whole circuit and hands it to the export or print service. The circuit's
 * extent gives the picture's size and a temporary view offset; the drawing itself is a callback
 * that runs the ordinary redraw on another canvas. It borrows the global canvas and offset for
 * that time, then puts them back.
 */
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
};

TEtendue EtendueCircuit() {
  TEtendue e;
  bool premiere = true;
  for (int32_t i = 1; i <= NbComposants; ++i) {
    TRect b;
    CalculerBoite(Composants[size_t(i)], b);
    const int64_t g = std::min<int64_t>(b.Left, b.Right), d = std::max<int64_t>(b.Left, b.Right);
    // The room for the name is taken above each box: a top at 100 counts as 78.
    const int64_t h = std::min<int64_t>(b.Top, b.Bottom) - PlaceDuNom,
                  bas = std::max<int64_t>(b.Top, b.Bottom);
    // The first box replaces the zeros of e; merging with them would stretch the picture to the
    // circuit's origin.
    if (premiere) {
      e = {g, h, d, bas};
      premiere = false;
    } else {
      e = {std::min(e.Gauche, g), std::min(e.Haut, h), std::max(e.Droite, d), std::max(e.Bas, bas)};
    }
  }
  return e;
}
}  // namespace

TDessinExporte DessinCircuitEntier() {
  TDessinExporte d;
  d.Fond = CouleurFond;
  d.Titre = NomSansDossier(NomFichier);
  // Leaves before a size is set: the click handlers read a width of 0 or less as an empty circuit.
  // The clamp below gives any other circuit at least 1.
  if (NbComposants <= 0) return d;
  const TEtendue e = EtendueCircuit();
  d.Largeur = int32_t(std::clamp<int64_t>(e.Droite - e.Gauche + 2 * Marge, 1, LimiteExport));
  d.Hauteur = int32_t(std::clamp<int64_t>(e.Bas - e.Haut + 2 * Marge, 1, LimiteExport));
  // The view is moved so that the circuit's top-left corner lies at the margin, then put back.
  const int32_t decalageX = int32_t(std::clamp<int64_t>(Marge - e.Gauche, INT32_MIN, INT32_MAX));
  const int32_t decalageY = int32_t(std::clamp<int64_t>(Marge - e.Haut, INT32_MIN, INT32_MAX));
  d.OrigineX = DecalageX - decalageX;
  d.OrigineY = DecalageY - decalageY;
  // The offsets are captured by value, as the callback outlives this function. The components are
  // read when it runs, so the circuit must not change between the measuring and the drawing.
  d.Dessiner = [decalageX, decalageY](Canevas& c) {
    Canevas* avant = CanevasCourant;
    const int32_t x = DecalageX, y = DecalageY;
    CanevasCourant = &c;
    DecalageX = decalageX;
    DecalageY = decalageY;
    // The picture takes the font of the canvas in use, or a default one when there is none.
    c.Police(avant ? avant->PoliceCourante() : TPolice{});
    RedessinerCircuit();
    CanevasCourant = avant;
    DecalageX = x;
    DecalageY = y;
  };
  return d;
}

namespace form1 {

void ExporterClick() {
  // With no writer set the command does nothing, not even the message for an empty circuit.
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
