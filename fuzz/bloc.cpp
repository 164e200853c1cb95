// The text after a chart's record, of any bytes: read as the block of a chart of 12 steps and 12
// transitions. What is accepted prints back to a block that reads to the same chart and prints to
// the same text; every tree it holds reads back from its own canonical text, and goes to the
// record's terms and back without leaving the record's bounds. The same bytes are also read as a
// lone receptivity and a list of actions, with the labels of the fixed circuit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Commun.h"
#include "grafcet/Langage.h"
#include "grafcet/Norme.h"

namespace {

void ExigerRelecture(const TNoeud& n) {
  const std::string texte = TexteExpression(n);
  TNoeud relu;
  TErreurLangage e;
  Exiger(LireReceptivite(texte, relu, e), "a canonical receptivity reads back");
  Exiger(relu == n, "a canonical receptivity reads back to the same tree");
  const TReceptivite r = TermesProches(n, 10, 20);
  for (size_t k = 1; k <= 10; ++k) Exiger(r[k].Objet <= 255, "a term names a component");
  (void)ReceptiviteDesTermes(r, 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  const OubliEnFin oubli;
  Depart();
  const std::string_view texte(reinterpret_cast<const char*>(octets), taille);

  TGrafNorme g;
  g.Stabilite = true;
  TRefusBloc refus;
  if (LireBloc(texte, 12, 12, g, refus)) {
    const std::string ecrit = TexteBloc(g);
    TGrafNorme relu;
    Exiger(LireBloc(ecrit, 12, 12, relu, refus), "a written block reads back");
    Exiger(relu == g, "a written block reads back to the same chart");
    Exiger(TexteBloc(relu) == ecrit, "a block is written the same twice");
    for (const auto& r : g.Receptivites)
      if (r) ExigerRelecture(*r);
    for (const auto& e : g.Initiales) Exiger(e >= 1 && e <= 12, "initial steps are steps");
    (void)RefusComposantsNorme(g, 5);
  } else {
    Exiger(refus.Ligne >= 1 && !refus.Raison.empty(), "a refusal names its line and reason");
    Exiger(g.Stabilite, "a refused block changes nothing");
  }

  const std::vector<TNomComposant> noms = {{"Verin1", 1}, {"Bouton Marche1", 2}, {"Lampe1", 3}};
  TNoeud n;
  TErreurLangage e;
  if (LireReceptivite(texte, n, e, noms))
    ExigerRelecture(n);
  else
    Exiger(e.Raison != TRaisonLangage::Aucune && e.Colonne >= 1, "an error has its column");
  std::vector<TActionNorme> actions;
  if (LireActions(texte, actions, e, noms)) {
    std::vector<TActionNorme> relues;
    Exiger(LireActions(TexteActionsNorme(actions), relues, e), "canonical actions read back");
    Exiger(relues == actions, "canonical actions read back the same");
    (void)ActionsProches(actions);
  }
  return 0;
}
