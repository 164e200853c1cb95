// A chart file of any bytes, opened against a small fixed circuit: decoded and checked, laid
// out, drawn (also scrolled), analysed, then run for 50 ticks of the evolution timer.
#include <cstddef>
#include <cstdint>

#include "Commun.h"
#include "execution/Analyse.h"
#include "execution/Evolution.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Erreurs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  Depart();
  CircuitFixe();
  const std::string chemin = EcrireEssai("essai.g7", octets, taille);
  try {
    if (!OuvrirGrafDepuis(chemin)) return 0;
    MiseEnPage();
    DessinerGraf();
    DecalageLigne = 2;
    DecalageColonne = 1;
    DessinerGraf();
    DecalageLigne = DecalageColonne = 0;
    AnalyseGraf();

    CircuitMuet();
    GrafMuet();
    // The execute command, then the timer's ticks for as long as the run goes on (a step that
    // cannot be found stops it).
    Excuter2Click();
    for (int tick = 0; tick < 50 && Timer1Graf.Enabled; ++tick) {
      Timer1Timer();
    }
    if (Timer1Graf.Enabled) Excuter2Click();
  } catch (const ErreurES&) {
    // A clean refusal: the top-level error report of the program.
  } catch (const ErreurConversion&) {
  }
  return 0;
}
