#include "execution/Entrees.h"

#include <cstddef>

#include "circuit/Composant.h"
#include "simulation/Actionnement.h"

bool EtatComposant(uint8_t objet, bool compter) {
  if (objet < 1 || objet > NbComposants || size_t(objet) >= Composants.size()) return false;
  TComposant& c = Composants[objet];
  switch (c.Genre) {
    case 0:
      return true;
    case Temporisateur:
      if (c.Etat > 2) {
        if (compter) c.Etat = uint8_t(c.Etat - 1);
        return false;
      }
      if (compter) c.Etat = c.Param;
      return true;
    case Capteur: {
      // An object is seen when anything but the frames a sensor is mounted on (the press and
      // the belt) overlaps it, whatever their numbers: the collision query of the pushes, the
      // sensor's box taken once, since nothing moves during the test.
      const ToucheComposant toucheCapteur(objet);
      for (int32_t i = 1; i <= NbComposants && size_t(i) < Composants.size(); ++i) {
        const uint8_t g = Composants[size_t(i)].Genre;
        if (g == Presse || g == Tapis) continue;
        if (toucheCapteur(uint8_t(i))) return true;
      }
      return false;
    }
    case Verin:
    case Moteur:
    case BoutonPoussoir:
    case Piece:
    case Lampe:
    case Presse:
    case Interrupteur:
      return c.Etat == 1;
    default:
      return false;
  }
}
