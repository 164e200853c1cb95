#include <functional>

#include "exportplc/AideExport.h"
#include "platform/FichierType.h"

namespace {

TTerme Direct(uint8_t c, uint8_t lien = 0) {
  return {c, 1, lien};
}
TTerme Non(uint8_t c, uint8_t lien = 0) {
  return {c, 2, lien};
}
TTerme Duree(uint8_t etape, uint8_t ticks) {
  return {etape, 3, ticks};
}

struct CasGraf {
  const char* nom;
  std::function<void()> construire;
};

// The small charts of the export, each built on CircuitExport. The designed chart's forms only
// (#N, /#N, t/N/d, continuous actions).
const CasGraf casGrafs[] = {
    {"lineaire",
     [] {
       ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
       Termes(1, {Direct(1)});
       Actions(2, {{2, 1, 0}, {3, 1, 0}});
       Termes(2, {Direct(5, 1), Non(4)});
     }},
    {"ou",
     [] {
       ConstruireGraf({E(1), C(CodeDivOu), T(1), E(2), T(2), C(CodeConvOu), T(3), E(3), T(4),
                       C(CodeFermeOu), E(4), T(5), C(CodeFin)});
       Termes(1, {Direct(1, 2), Direct(6)});
       Termes(3, {Direct(4, 2), Direct(6)});
       Termes(2, {Direct(5)});
       Termes(4, {Non(5)});
       Termes(5, {Duree(4, 100)});
       Actions(2, {{3, 1, 0}});
       Actions(3, {{3, 2, 0}});
       Actions(4, {{2, 1, 0}});
     }},
    {"ou_exclusif",
     [] {
       ConstruireGraf({E(1), C(CodeDivOu), T(1), E(2), T(2), C(CodeConvOu), T(3), E(3), T(4),
                       C(CodeFermeOu), E(4), T(5), C(CodeFin)});
       Termes(1, {Direct(1, 2), Direct(4)});
       Termes(3, {Non(1)});
       Termes(2, {Direct(5)});
       Termes(4, {Direct(5)});
       Termes(5, {Direct(1)});
     }},
    {"et",
     [] {
       ConstruireGraf({E(1), T(1), C(CodeDivEt), E(2), T(2), E(3), T(3), E(4), C(CodeConvEt),
                       E(5), C(CodeFermeEt), T(4), E(6), T(5), C(CodeFin)});
       Termes(1, {Direct(1)});
       Termes(2, {Direct(5)});
       Termes(3, {Direct(4)});
       Termes(4, {Non(1)});
       Termes(5, {Duree(6, 50)});
       Actions(2, {{3, 1, 0}});
       Actions(5, {{2, 1, 0}});
       Actions(4, {{2, 1, 0}});
       Actions(6, {{3, 2, 0}, {8, 1, 0}});
     }},
    {"saut",
     [] {
       ConstruireGraf({E(1), T(1), E(2), T(2), E(3), {CodeSaut, 1}, T(4), E(4), T(5), C(CodeFin)});
       Sauts[1] = {2, 3};
       NbTransitions = 5;
       Termes(1, {Direct(1)});
       Termes(2, {Direct(5)});
       Termes(3, {Non(4)});
       Termes(4, {Direct(4)});
       Termes(5, {Direct(6)});
       Actions(2, {{9, 1, 0}});
       Actions(3, {{7, 1, 0}, {7, 2, 0}});
       Actions(4, {{6, 1, 0}});
     }},
    {"sans_equivalent",
     [] {
       ConstruireGraf({E(1), T(1), E(2), T(2), E(3), T(3), C(CodeFin)});
       Termes(1, {Direct(3, 1), Direct(8)});
       Termes(2, {Direct(9, 2), Direct(10, 1), Direct(6)});
       Termes(3, {Direct(6, 2), Direct(2)});
       Actions(1, {{1, 1, 0}, {4, 1, 0}});
       Actions(2, {{10, 1, 0}, {10, 2, 0}, {8, 2, 0}});
       Actions(3, {{42, 1, 0}});
     }},
    {"inacheve",
     [] {
       ConstruireGraf({E(1), T(1), E(2), T(2)});
       Termes(1, {Direct(1, 1)});
       Actions(2, {{2, 1, 0}});
     }},
};

std::string Attendu(const std::string& nom) {
  return std::string(GRAFSIM_FIXTURES) + "/exportplc/" + nom + ".st";
}

}  // namespace

// Each chart's Structured Text against the one kept beside the tests (GRAFSIM_REGENERER=1 writes
// them again, to be read over before they are kept), and its project against the schema and the
// links.
TEST_F(Export, GrafsDuTableau) {
  for (const auto& k : casGrafs) {
    SCOPED_TRACE(k.nom);
    CircuitExport();
    k.construire();
    const TProgrammeExport p = ConstruireProgramme(std::string("/tmp/") + k.nom + ".g7");
    const std::string st = EcritureSt(p);
    if (std::getenv("GRAFSIM_REGENERER")) {
      std::ofstream(Attendu(k.nom), std::ios::binary) << st << "(* summary:\n" << TexteResume(p) << "*)\n";
    }
    const std::string attendu = TexteDuFichierExport(Attendu(k.nom));
    EXPECT_EQ(st + "(* summary:\n" + TexteResume(p) + "*)\n", attendu);
    const std::string xml = EcriturePlcopen(p, "2026-12-25T08:50:00");
    if (std::getenv("GRAFSIM_REGENERER")) std::ofstream(std::string("/tmp/") + k.nom + ".xml") << xml;
    VerifierProjet(xml);
  }
}
