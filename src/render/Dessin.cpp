#include "render/Dessin.h"

#include <string>

#include "circuit/Composant.h"
#include "platform/Fenetres.h"
#include "render/ElementsPerso.h"
#include "render/Formes.h"
#include "render/Geometrie.h"
#include "textes/Langue.h"

namespace {
constexpr TCouleur CouleurMarque = clRouge;

bool Existe(uint8_t n) {
  return n != 0 && n <= NbComposants && size_t(n) < Composants.size();
}

TPoint Ancre(const TComposant& c) {
  return {Somme32(c.X, DecalageX), Somme32(c.Y, DecalageY)};
}

// The selection marker: a small disc just up and left of the anchor.
void DessinerMarque(uint8_t k) {
  if (!Existe(k)) return;
  const TPoint a = Ancre(Composants[k]);
  CanevasCourant->Ellipse(Somme32(a.x, -4), Somme32(a.y, -4), a.x, a.y);
}

void EcrireNom(const TPoint& a, const std::string& nom, uint8_t numero) {
  CanevasCourant->EcrireTexte(a.x, Somme32(a.y, -20), nom + std::to_string(numero));
}

// What a record this program cannot draw looks like: a type code without a shape (a damaged or
// foreign file), or an element of a library that is not the one loaded.
void DessinerInconnu(const TPoint& a, TCouleur couleur) {
  CanevasCourant->Stylo(couleur);
  CanevasCourant->Rectangle(a.x, a.y, Somme32(a.x, 20), Somme32(a.y, 20));
}

// What the drawing of a built-in type reads of its record: the same Forme is the same drawing,
// wherever it lies (with the same background colour and surface state).
struct Forme {
  uint8_t Genre = 0, Etat = 0, Direction = 0, DoubleEffet = 0;
  TCouleur Couleur = 0;
};

Forme FormeDe(const TComposant& c) {
  Forme f;
  f.Genre = c.Genre;
  f.Couleur = c.Couleur;
  switch (c.Genre) {
    case Verin:
      f.Etat = c.Etat;
      f.Direction = c.Direction;
      f.DoubleEffet = c.DoubleEffet;
      break;
    case Temporisateur:
      f.Etat = c.Param;  // the dial shows the preset time
      break;
    case Moteur:
    case BoutonPoussoir:
    case Lampe:
    case Presse:
    case Interrupteur:
    case Tapis:
      f.Etat = c.Etat;
      break;
    default:  // a workpiece and a sensor look the same in every state and direction
      break;
  }
  return f;
}

void DessinerForme(Forme f, TPoint a, TCouleur couleur) {
  f.Couleur = couleur;
  switch (f.Genre) {
    case Verin:
      DessinerVerin(a.x, a.y, 70, f.Etat, f.Direction, f.DoubleEffet, f.Couleur);
      break;
    case Moteur:
      DessinerMoteur(a.x, a.y, 40, f.Etat, f.Couleur);
      break;
    case BoutonPoussoir:
      DessinerBouton(a.x, a.y, f.Etat, f.Couleur);
      break;
    case Piece:
      DessinerPiece(a.x, a.y, f.Etat, f.Couleur);
      break;
    case Lampe:
      DessinerLampe(a.x, a.y, f.Etat, f.Couleur);
      break;
    case Temporisateur:
      DessinerTemporisateur(a.x, a.y, 50, f.Etat, f.Couleur);
      break;
    case Presse:
      DessinerPresse(a.x, a.y, 70, f.Etat, f.Direction, f.Couleur);
      break;
    case Interrupteur:
      DessinerInterrupteur(a.x, a.y, 50, f.Etat, f.Couleur);
      break;
    case Capteur:
      DessinerCapteur(a.x, a.y, 40, f.Direction, f.Couleur);
      break;
    case Tapis:
      DessinerTapis(a.x, a.y, 350, f.Etat, f.Couleur);
      break;
    default:
      break;
  }
}

// A built-in shape as the surface may keep it (Canevas::DessinDeplacable). The key holds the
// whole Forme but its colour, and the background colour, which the drawings read; the drawing is
// made from the key alone, so it can read nothing of the shape the key leaves out. Its colour is
// only the colour of its pixels, except when erasing (drawn in CouleurFond, the black details
// turn to CouleurFond as well): the key tells erasing apart, and an erasing drawing takes its
// colour from the key.
CleDessin CleDe(const Forme& f) {
  return {{uint32_t(f.Genre) | uint32_t(f.Etat) << 8 | uint32_t(f.Direction) << 16 |
               uint32_t(f.DoubleEffet) << 24,
           CouleurFond, f.Couleur == CouleurFond, 0}};
}

// Draws the shape of a key, and answers whether none of its turns rounded in a way the centre's
// place could change (ToursFragiles): then it is the same drawing, moved, wherever it lies.
bool DessinerCle(const CleDessin& cle, TPoint origine, TCouleur couleur) {
  Forme f;
  f.Genre = uint8_t(cle.Mots[0]);
  f.Etat = uint8_t(cle.Mots[0] >> 8);
  f.Direction = uint8_t(cle.Mots[0] >> 16);
  f.DoubleEffet = uint8_t(cle.Mots[0] >> 24);
  const bool efface = cle.Mots[2] != 0;
  const uint64_t fragiles = ToursFragiles();
  DessinerForme(f, origine, efface ? TCouleur(cle.Mots[1]) : couleur);
  return ToursFragiles() == fragiles;
}

bool AUneForme(const TComposant& c) {
  if (c.Genre == ElementPerso) return DefinitionElement(c.Param) != nullptr;
  return c.Genre >= Verin && c.Genre <= Tapis;
}
}  // namespace

void DessinerComposant(uint8_t n, bool AvecVoisin, bool Effacer) {
  if (!CanevasCourant || !Existe(n)) return;
  Canevas& s = *CanevasCourant;
  TComposant& c = Composants[n];
  const TCouleur couleurAvant = c.Couleur;
  const TCouleur policeAvant = s.PoliceCourante().Couleur;
  if (Effacer) {
    c.Couleur = CouleurFond;
    s.Pinceau(CouleurFond);
    s.CouleurPolice(CouleurFond);
  }

  if (n == Selection) {
    if (SelectionPrecedente != 0) {
      s.Pinceau(CouleurFond);
      s.Stylo(CouleurFond);
      DessinerMarque(SelectionPrecedente);
    }
    s.Pinceau(Effacer ? CouleurFond : CouleurMarque);
    s.Stylo(Effacer ? CouleurFond : clNoir);
    DessinerMarque(n);
    s.Pinceau(CouleurFond);
  }

  const TPoint a = Ancre(c);
  const bool noms = Reglages[1] != 0;
  if (!AUneForme(c)) {
    DessinerInconnu(a, c.Couleur);
    if (noms) EcrireNom(a, "?", c.Numero);
  } else {
    if (c.Genre == ElementPerso) {
      // AUneForme: its definition is loaded.
      DessinerElement(*DefinitionElement(c.Param), a, c.Etat, c.Couleur, CouleurFond, s);
    } else {
      const Forme f = FormeDe(c);
      s.DessinDeplacable(CleDe(f), a, f.Couleur, DessinerCle);
    }
    if (noms) {
      const std::string& nom =
          c.Genre == ElementPerso ? DefinitionElement(c.Param)->Nom : NomsElements[c.Genre];
      EcrireNom(a, nom, c.Numero);
    }
  }

  if (AvecVoisin) {
    const uint8_t k = ComposantTouche(n);
    if (k != 0) DessinerComposant(k, false, false);
  }

  if (Effacer) {
    // The neighbour redraw does not move the circuit, so the reference still holds.
    Composants[n].Couleur = couleurAvant;
    s.CouleurPolice(policeAvant);
  }
}

void RedessinerCircuit() {
  const uint8_t nb = uint8_t(NbComposants);
  auto dessinerType = [nb](auto estDuType) {
    for (int i = 1; i <= nb; ++i)
      if (Existe(uint8_t(i)) && estDuType(Composants[size_t(i)]))
        DessinerComposant(uint8_t(i), false, false);
  };
  // User-defined elements at the bottom, cylinders on top; the placeholders (a type without a
  // shape, an element whose definition is not loaded) over everything, where they cannot hide.
  dessinerType([](const TComposant& c) { return c.Genre == ElementPerso && AUneForme(c); });
  for (uint8_t genre : {Moteur, Interrupteur, Piece, Capteur, BoutonPoussoir, Lampe, Temporisateur,
                        Presse, Tapis, Verin})
    dessinerType([genre](const TComposant& c) { return c.Genre == genre; });
  dessinerType([](const TComposant& c) { return !AUneForme(c); });
}

void EffacerSurface() {
  if (!CanevasCourant || !FenetreForm1) return;
  CanevasCourant->Blanchir(0, 0, FenetreForm1->Largeur(), FenetreForm1->Hauteur());
}

void FormPaint() {
  if (NbComposants > 0) {
    EffacerSurface();
    RedessinerCircuit();
  }
}

void ReinitialiserRendu() {
  ElementsPerso.clear();
  NbElementsPerso = 0;
  CanevasCourant = CanevasForm1;
  OublierToutesLesSurfaces();
  OublierBoites();
}
