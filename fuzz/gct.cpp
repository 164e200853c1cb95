// A circuit file of any bytes: refused when a record is of no known type, else opened, drawn whole
// (on the silent surface, or for one input in 1024 on the recording surface and on the Qt surface
// at device pixel ratios 1 and 2), then every component worked by hand a few times (presses forward
// and backward, releases), as the mouse and a running chart would, and drawn again there.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Commun.h"
#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "form1/Fichiers.h"
#include "platform/Erreurs.h"
#include "render/Dessin.h"
#include "simulation/Actionnement.h"

namespace {
// One input in 1024 is drawn on the real surfaces (see EchantillonQt).
constexpr uint32_t UnSurQt = 1024;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  const OubliEnFin oubli;
  const DepartEnFin fin;
  Depart();
  // Elements of a circuit name their definitions by number: some of these exist, others not.
  BibliothequeFixe();
  const std::string chemin = EcrireEssai("essai.gct", octets, taille);
  // Most inputs are drawn on the silent surface, which works out every shape and paints nothing;
  // a sample on the recording surface, then on the real one at both ratios.
  const bool qt = EchantillonQt(octets, taille, UnSurQt);
  if (!qt) {
    CircuitMuet();
    GrafMuet();
  }
  try {
    const size_t records = std::min<size_t>(taille / TailleComposant, MaxComposants);
    bool circuit = true;
    for (size_t i = 0; i < records; ++i)
      circuit = circuit && GenreConnu(octets[i * TailleComposant]);
    // Bytes that hold a type no circuit has are refused whole, and nothing changes.
    if (!circuit) {
      Exiger(!OuvrirCircuit(chemin), "a record of an unknown type refuses the file");
      Exiger(NbComposants == 0 && NomFichier == "Nouveau", "a refused file changes nothing");
      return 0;
    }
    Exiger(OuvrirCircuit(chemin), "a circuit file that exists is opened");
    Exiger(NbComposants == int32_t(records), "one component per whole record, 255 at most");
    Exiger(Composants.size() == size_t(NbComposants) + 2, "the table holds the count + 2");
    Exiger(NomFichier == chemin, "the circuit is named after its file");
    // Opening drew the circuit once. On the real surface every shape must be clipped before it
    // is walked: a component anywhere in 32 bits draws in no time.
    Canevas* surface = nullptr;
    if (qt) {
      for (int ratio : {1, 2}) {
        CanevasCourant = &SurfaceCircuitQt(ratio);
        DessinBorne("drawing the circuit", [] { RedessinerCircuit(); });
      }
      surface = CanevasCourant;
      CircuitMuet();
    } else {
      // Worked with no surface at all, as the runner works a circuit: nothing is drawn.
      CanevasCourant = CanevasForm1 = nullptr;
    }
    const int32_t n = NbComposants;
    for (int32_t i = 1; i <= n; ++i) {
      const uint8_t c = uint8_t(i);
      // A cylinder's stroke moves on the press after its divider (Param, from the file) reaches
      // 4; backward presses retract a double-acting one.
      for (bool avant : {true, false}) {
        Appuyer(c, avant);
        Appuyer(c, avant);
        Relacher(c);
      }
    }
    // Drawn again where the first drawings were kept: those of unchanged components are painted
    // from what the surface kept, the others drawn and kept anew.
    if (surface) {
      CanevasCourant = surface;
      DessinBorne("drawing the circuit again", [] { RedessinerCircuit(); });
    }
    Exiger(NbComposants == int32_t(records) && Composants.size() == records + 2,
           "working the components does not change the circuit's size");
  } catch (const ErreurES&) {
    // A clean refusal: the top-level error report of the program.
  } catch (const ErreurConversion&) {
  }
  return 0;
}
