// An exercise file of any bytes: read (its circuit line reading the scratch folder's circuit),
// and when it is accepted, applied to a run of a small fixed chart on a fixed circuit for the
// ticks it asks, at most 200: its presses and releases, its expectations read after each tick.
#include "exercice/Exercice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Commun.h"
#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "exercice/Correction.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/FichierType.h"

namespace {

// Step 1, then steps 2 and 3 in turn, each waiting on a component of the fixed circuit.
void GrafFixe() {
  NouveauGraf();
  const TElementGraf liste[] = {{CodeEtape, 1},      {CodeTransition, 1}, {CodeEtape, 2},
                                {CodeTransition, 2}, {CodeEtape, 3},      {CodeTransition, 3},
                                {CodeFin, 0}};
  for (const auto& e : liste) AjouterElement(e.Code, e.Numero);
  NbEtapes = 3;
  NbTransitions = 3;
  Etapes[1][1] = {1, 1, 0};
  Etapes[2][1] = {2, 2, 0};
  Etapes[3][1] = {5, 1, 0};
  Transitions[1][1] = {3, 1, 0};
  Transitions[2][1] = {9, 2, 0};
  Transitions[3][1] = {3, 3, 4};
  MiseEnPage();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  Depart();
  CircuitFixe();
  // The circuit an exercise may name, beside it.
  EcrireFichier(DossierEssai() + "/classe.gct", EncoderCircuit());
  TExercice ex;
  std::string refus;
  const std::string_view texte(reinterpret_cast<const char*>(octets), taille);
  if (!LireExercice(texte, "essai.txt", DossierEssai(), ex, refus)) {
    Exiger(refus.rfind("essai.txt:", 0) == 0, "a refusal names the file and the line");
    Exiger(ex.Actions.empty() && ex.Attentes.empty() && !ex.Circuit, "a refusal keeps nothing");
    return 0;
  }
  Exiger(std::is_sorted(ex.Actions.begin(), ex.Actions.end(),
                        [](const TActionExercice& a, const TActionExercice& b) {
                          return a.Tick != b.Tick ? a.Tick < b.Tick : a.Ligne < b.Ligne;
                        }),
         "the actions come in the order they apply");
  for (const auto& a : ex.Actions) Exiger(a.Tick >= 1 && a.Composant >= 1, "actions in range");
  for (const auto& a : ex.Attentes)
    Exiger(!a.Texte.empty() && a.Texte.front() != ' ' && a.Texte.back() != ' ' &&
               a.Texte.find("  ") == std::string::npos,
           "an expectation's text is its words joined by single blanks");
  if (ex.Circuit) {
    Exiger(ComposantDifferent(*ex.Circuit) == 0, "the circuit itself does not differ");
  }
  if (ComposantManquant(ex) != 0) return 0;

  GrafFixe();
  CircuitMuet();
  GrafMuet();
  TCorrection c;
  CommencerCorrection(c, ex);
  Excuter2Click();
  ObserverTick(c, 0);
  const int64_t ticks = std::min<int64_t>(ex.Ticks.value_or(200), 200);
  for (int64_t t = 1; t <= ticks && Timer1Graf.Enabled; ++t) {
    AppliquerActions(c, t);
    TickMarche();
    ObserverTick(c, t);
  }
  Conclure(c);
  for (size_t k = 0; k < ex.Attentes.size(); ++k) {
    Exiger(c.Resultats[k].Decide, "every expectation is decided");
    Exiger(LigneResultat(c, k).rfind("expect " + ex.Attentes[k].Texte + " ", 0) == 0,
           "a result line starts with its expectation");
  }
  if (Timer1Graf.Enabled) Excuter2Click();
  return 0;
}
