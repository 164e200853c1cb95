// A chart file of any bytes, opened against a small fixed circuit: decoded and checked, laid
// out, drawn (also scrolled, and on the Qt surface at device pixel ratios 1 and 2), analysed, then
// run for 50 ticks of the evolution timer.
#include <cstddef>
#include <cstdint>

#include "Commun.h"
#include "execution/Analyse.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Erreurs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  const OubliEnFin oubli;
  Depart();
  CircuitFixe();
  const std::string chemin = EcrireEssai("essai.g7", octets, taille);
  try {
    if (!OuvrirGrafDepuis(chemin)) {
      Exiger(NbElementsGraf == 0 && NbEtapes == 0 && NbTransitions == 0 && NbSauts == 0 &&
                 NomFichierGraf.empty(),
             "a refused chart changes nothing: the empty chart of the start stays");
      return 0;
    }
    Exiger(taille >= TailleFichierGraf, "a chart is read from a whole record");
    Exiger(NbElementsGraf <= MaxElementsGraf && NbEtapes <= MaxEtapes &&
               NbTransitions <= MaxTransitions && NbSauts <= MaxSauts,
           "a loaded chart fits its tables");
    MiseEnPage();
    Exiger(NbLignes >= 1 && NbLignes <= LignesGrille + 1, "the layout stays in the grid");
    for (const auto& ligne : Grille)
      for (uint8_t e : ligne) Exiger(e < ElementsGraf.size(), "a cell names an element entry");
    DessinerGraf();
    DecalageLigne = 2;
    DecalageColonne = 1;
    DessinerGraf();
    DecalageLigne = DecalageColonne = 0;
    // The same chart on the real surface at both ratios.
    for (int ratio : {1, 2}) {
      CanevasGraf = &SurfaceGrafQt(ratio);
      DessinBorne("drawing the chart", [] { DessinerGraf(); });
    }
    CanevasGraf = &SurfaceGraf();
    AnalyseGraf();
    for (const TSuite& s : Suites)
      Exiger(s.EtapeSuivante <= MaxEtapes && s.EtapeSuivante2 <= MaxEtapes &&
                 s.Etape3 <= MaxEtapes && s.Etape4 <= MaxEtapes &&
                 s.TransitionSuivante <= MaxTransitions && s.TransitionSuivante2 <= MaxTransitions,
             "the successors name steps and transitions of the tables");

    CircuitMuet();
    GrafMuet();
    // The execute command, then the timer's ticks for as long as the run goes on (a step that
    // cannot be found stops it).
    Excuter2Click();
    for (int tick = 0; tick < 50 && Timer1Graf.Enabled; ++tick) {
      TickMarche();
    }
    for (const TSuite& s : Suites) Exiger(s.Active <= 1, "a step is active or not");
    if (Timer1Graf.Enabled) Excuter2Click();
  } catch (const ErreurES&) {
    // A clean refusal: the top-level error report of the program.
  } catch (const ErreurConversion&) {
  }
  return 0;
}
