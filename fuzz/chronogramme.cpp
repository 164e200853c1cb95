// A chronogram CSV of any bytes, read as the check of an exercise reads the runner's file; when
// it is accepted, every row is read at every tick and the model is written back as CSV and SVG.
#include "execution/Chronogramme.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Commun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  Depart();
  CircuitFixe();
  const std::string_view texte(reinterpret_cast<const char*>(octets), taille);
  TChronogramme c;
  c.DernierTick = 12345;
  std::string refus;
  if (!LireChronogrammeCsv(texte, 10, c, refus)) {
    Exiger(refus.rfind("line ", 0) == 0, "a refusal names its line");
    Exiger(c.DernierTick == 12345 && c.Lignes.empty(), "a refusal keeps the model as it was");
    return 0;
  }
  Exiger(c.DernierTick >= 0 && c.Intervalle >= 1, "a tick 0 and an interval");
  Exiger(c.Lignes.size() == size_t(c.NbEtapes + c.NbComposants + c.NbValeurs),
         "one row per column");
  Exiger(c.NbValeurs == 0 || c.NbValeurs == c.NbComposants, "a value per component, or none");
  for (size_t k = 0; k < c.Lignes.size(); ++k) {
    const auto& ch = c.Lignes[k].Changements;
    Exiger(!ch.empty() && ch.front().Tick == 0, "every row starts at tick 0");
    for (size_t j = 1; j < ch.size(); ++j)
      Exiger(ch[j].Tick > ch[j - 1].Tick && ch[j].Valeur != ch[j - 1].Valeur,
             "a row holds its changes, in order");
    for (int32_t t = -1; t <= c.DernierTick + 1 && t < 5000; ++t) (void)ValeurAuTick(c, k, t);
  }
  NommerComposants(c);
  const std::string csv = ChronogrammeCsv(c);
  TChronogramme relu;
  Exiger(LireChronogrammeCsv(csv, 10, relu, refus), "what the writer writes is read");
  Exiger(ChronogrammeCsv(relu) == csv, "read again, the same CSV");
  if (c.DernierTick < 20000) (void)ChronogrammeSvg(c);
  return 0;
}
