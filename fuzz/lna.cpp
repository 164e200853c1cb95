// An element library of any bytes: loaded as at start-up, listed as source text and compiled
// back (which must give the loaded records byte for byte), then every definition measured and
// drawn in both its drawings (and an Etat outside them), and placed in a circuit where its box
// is taken, the circuit drawn, and each element pressed and released.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Commun.h"
#include "app/Demarrage.h"
#include "circuit/Composant.h"
#include "platform/Erreurs.h"
#include "render/Dessin.h"
#include "render/ElementsPerso.h"
#include "render/Geometrie.h"
#include "render/SourceElements.h"
#include "simulation/Actionnement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  Depart();
  EcrireEssai("data/1.lna", octets, taille);
  try {
    ChargerBibliotheque();
    const unsigned n = NbElementsPerso;
    if (n > 0) {
      const std::vector<TElementPerso> lus(ElementsPerso.begin() + 1,
                                           ElementsPerso.begin() + n + 1);
      const std::vector<uint8_t> attendus(octets, octets + size_t(n) * TailleElementPerso);
      try {
        Exiger(OctetsBibliotheque(CompilerElements(ListerElements(lus), "liste")) == attendus,
               "the listing lost a byte");
      } catch (const ErreurSource&) {
        Exiger(false, "the listing does not compile");
      }
    }
    // One past the last definition is not loaded: its placed elements must still be safe.
    for (unsigned d = 0; d <= n + 1 && d <= 255; ++d) {
      (void)EtendueElement(uint8_t(d));
      for (uint8_t etat : {1, 2, 0, 7}) {
        TComposant c;
        c.Genre = ElementPerso;
        c.X = 100;
        c.Y = 80;
        c.Etat = etat;
        c.Param = uint8_t(d);
        c.Couleur = 0x00FF00;
        DessinerElement(c, SurfaceCircuit());
      }
      SurfaceCircuit().Vider();
    }

    NbComposants = int32_t(n);
    AjusterComposants();
    for (unsigned i = 1; i <= n; ++i) {
      TComposant& c = Composants[i];
      c.Genre = ElementPerso;
      c.X = int32_t(40 * (i % 8));
      c.Y = int32_t(40 * (i / 8));
      c.Etat = 1;
      c.Numero = 1;
      c.Param = uint8_t(i);
      c.Couleur = 0x0000FF;
    }
    for (unsigned i = 1; i <= n; ++i) {
      TRect boite;
      BoiteComposant(uint8_t(i), boite);
    }
    RedessinerCircuit();
    for (unsigned i = 1; i <= n; ++i) {
      Appuyer(uint8_t(i), true);
      Appuyer(uint8_t(i), false);
      Relacher(uint8_t(i));
    }
  } catch (const ErreurES&) {
    // A clean refusal: the top-level error report of the program.
  } catch (const ErreurConversion&) {
  }
  return 0;
}
