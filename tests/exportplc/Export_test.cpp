#include <functional>

#include "execution/Conduite.h"
#include "execution/EtatMarche.h"
#include "execution/EvolutionNorme.h"
#include "exportplc/AideExport.h"
#include "exportplc/CommandesExport.h"
#include "exportplc/MiniSt.h"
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

// What a standard chart writes in its language, read as the editor reads it.
void Ecrite(uint8_t t, const char* texte) {
  TNoeud n;
  TErreurLangage e;
  ASSERT_TRUE(LireReceptivite(texte, n, e)) << texte << " col " << e.Colonne;
  GrafNorme.Receptivites[t] = n;
}
void ActionsEcrites(uint8_t s, const char* texte) {
  std::vector<TActionNorme> v;
  TErreurLangage e;
  ASSERT_TRUE(LireActions(texte, v, e)) << texte << " col " << e.Colonne;
  GrafNorme.Actions[s] = v;
}
void AuFranchissement(uint8_t t, const char* texte) {
  TErreurLangage e;
  ASSERT_TRUE(LireActions(texte, GrafNorme.Franchissements[t], e, {}, true)) << texte;
}
void Norme() {
  GrafNorme.Mode = TModeEvolution::Norme;
}

struct CasGraf {
  const char* nom;
  std::function<void()> construire;
  const char* fichier = nullptr;  // the chart's file, when not "<nom>.g7"
};

// The small charts of the export, each built on CircuitExport: charts of the designed engine,
// with the record's terms and actions, then standard charts written in the language.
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
       // Both branches can be active at once in the standard engine: their actions drive
       // different components, or the analysis would refuse the chart for opposite drives.
       Actions(2, {{3, 1, 0}});
       Actions(3, {{7, 1, 0}});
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
       ConstruireGraf({E(1), T(1), C(CodeDivEt), E(2), T(2), E(3), T(3), E(4), C(CodeConvEt), E(5),
                       C(CodeFermeEt), T(4), E(6), T(5), C(CodeFin)});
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
    {"et_temps",
     [] {
       // The right branch's transition reads the time of a step of the left branch, which the
       // designed engine handles first in each tick.
       ConstruireGraf({E(1), T(1), C(CodeDivEt), E(2), T(2), E(3), C(CodeConvEt), E(4), T(3), E(5),
                       C(CodeFermeEt), T(4), E(6), T(5), C(CodeFin)});
       Termes(1, {Direct(1)});
       Termes(2, {Direct(4)});
       Termes(3, {Duree(2, 30)});
       Termes(4, {Non(4)});
       Termes(5, {Duree(6, 20)});
       Actions(3, {{2, 1, 0}});
       Actions(5, {{3, 1, 0}});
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
       Actions(3, {{7, 1, 0}});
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
       Actions(3, {{42, 1, 0}, {7, 2, 0}});
     }},
    {"noms_a_rendre_surs",
     [] {
       // Two definitions of one name give two components of the same label.
       CircuitExport("Pince à 2 doigts");
       ElementsPerso.push_back(ElementsPerso[1]);
       NbElementsPerso = 2;
       TComposant autre = Composants[10];
       autre.Param = 2;
       std::vector<TComposant> v(Composants.begin() + 1, Composants.begin() + 1 + NbComposants);
       v.push_back(autre);
       PoserCircuit(v);
       ConstruireGraf({E(1), T(1), E(2), T(2), C(CodeFin)});
       Termes(1, {Direct(1)});
       Termes(2, {Non(1)});
       Actions(2, {{10, 1, 0}, {11, 2, 0}});
     },
     "Mon graf (v2) été.g7"},
    {"initiales",
     [] {
       ConstruireGraf({E(1), T(1), E(2), T(2), E(3), T(3), E(4), T(4), C(CodeFin)});
       Norme();
       GrafNorme.Initiales = {1, 3};
       Ecrite(1, "#1");
       Ecrite(2, "X4 * #2");  // the lamp its own step lights, as the last cycle left it
       Ecrite(3, "#4");
       Ecrite(4, "/X2 * #5");
       ActionsEcrites(2, "#2+");
       ActionsEcrites(4, "#2+");
     }},
    {"fronts",
     [] {
       ConstruireGraf({E(1), T(1), E(2), T(2), E(3), T(3), C(CodeFin)});
       Norme();
       Ecrite(1, "↑#1");
       Ecrite(2, "↓(#4 + #5) * 1");
       Ecrite(3, "↑#1");
       ActionsEcrites(2, "#2+ [↑#5]");
     }},
    {"retards",
     [] {
       ConstruireGraf({E(1), T(1), E(2), T(2), E(3), T(3), E(4), T(4), C(CodeFin)});
       Norme();
       Ecrite(1, "3s/#1");
       Ecrite(2, "2s/X2");
       Ecrite(3, "1s/#4/500ms + 5ms/X3");
       Ecrite(4, "1.5s/X4 * /#1");
       ActionsEcrites(2, "#2+ [2s/X2]; #8+ [10ms/X2]");
       ActionsEcrites(3, "#3+ [/1s/X3]; S #9+ [2s/#4]; S #2+ [↓X2]");
     }},
    {"memorisees",
     [] {
       ConstruireGraf({E(1), T(1), E(2), T(2), E(3), T(3), E(4), T(4), C(CodeFin)});
       Norme();
       Ecrite(1, "#1");
       Ecrite(2, "C1 >= 3");
       Ecrite(3, "#5");
       Ecrite(4, "C2 = 0 + /#4");
       ActionsEcrites(1, "P C1:=C1+1");
       ActionsEcrites(2, "S #3+; P↓ C2:=5; #2+ [C1 < 2]");
       ActionsEcrites(3, "S #3-; S↓ #9+");
       ActionsEcrites(4, "R #3; R #9; S #1+");
       AuFranchissement(3, "P C2:=C2-1");
     }},
    {"stabilite",
     [] {
       // A step entered and left in one cycle works no continuous action; its stored ones are
       // done. A step entered in the cycle has been active for no time.
       ConstruireGraf({E(1), T(1), E(2), T(2), E(3), T(3), E(4), T(4), C(CodeFin)});
       Norme();
       GrafNorme.Stabilite = true;
       Ecrite(1, "↑#1");
       Ecrite(2, "1");
       Ecrite(3, "10ms/X3 + #4");
       Ecrite(4, "↑#4 + 2s/X4");
       ActionsEcrites(2, "#2+; S #3+");
       ActionsEcrites(3, "#8+");
       ActionsEcrites(4, "R #3; #9+ [5ms/X4]");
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
    const TProgrammeExport p = ConstruireProgramme(
        std::string("/tmp/") + (k.fichier ? k.fichier : std::string(k.nom) + ".g7"));
    std::vector<TNote> notesXml;
    const std::string xml = EcriturePlcopen(p, "2026-12-25T08:50:00", &notesXml);
    // The program, its summary, and what the SFC adds to it.
    std::string obtenu = EcritureSt(p) + "(* summary:\n" + TexteResume(p) + "*)\n";
    if (!notesXml.empty()) obtenu += "(* PLCopen XML:\n" + TexteResume(p, notesXml) + "*)\n";
    if (std::getenv("GRAFSIM_REGENERER")) {
      std::ofstream(Attendu(k.nom), std::ios::binary) << obtenu;
      std::ofstream(std::string("/tmp/") + k.nom + ".xml") << xml;
    }
    EXPECT_EQ(obtenu, TexteDuFichierExport(Attendu(k.nom)));
    VerifierIdentifiants(p);
    VerifierProjet(xml);
    VerifierStructureSfc(xml, p);
  }
}

// One PLC cycle is one tick of the standard engine: the exported Structured Text, run cycle by
// cycle on the inputs the engine read at each tick, has the engine's step activity and drives
// the engine's outputs, tick after tick. Charts of the designed engine are run by the standard
// one here, as their export follows it. The button is held in long runs (the delays of seconds
// clear), the switch flips every few ticks (the edges come and go).
TEST_F(Export, UnCycleEstUnTickDuMoteurNorme) {
  for (const auto& k : casGrafs) {
    if (std::string(k.nom) == "sans_equivalent")
      continue;  // the engine reads what the program cannot
    SCOPED_TRACE(k.nom);
    CircuitExport();
    k.construire();
    const TProgrammeExport p = ConstruireProgramme(std::string(k.nom) + ".g7");
    MiniSt st(EcritureSt(p));
    MoteurImpose = TModeEvolution::Norme;
    Excuter2Click();
    int ecarts = 0;
    for (int64_t t = 1; t <= 1200 && ecarts < 5; ++t) {
      Composants[1].Etat = t % 500 >= 100 ? 1 : 2;  // the push button
      Composants[4].Etat = t % 13 >= 6 ? 1 : 2;     // the switch
      TickMarche();
      ASSERT_TRUE(Timer1Graf.Enabled) << "the engine stopped at tick " << t;
      for (const TPointES& x : p.Points)
        if (x.Sens == TSensES::Entree)
          st[x.Identifiant] = x.Role == TRoleES::Etat ? EtatEvolution.Entrees[x.Composant] : 0;
      st.Cycle((t - 1) * p.Intervalle);
      for (const auto& e : p.Etapes)
        if (st[e.Nom] != Suites[e.Numero].Active) {
          ADD_FAILURE() << "tick " << t << ": " << e.Nom << " " << st[e.Nom] << " in the program";
          ++ecarts;
        }
      for (const TPointES& x : p.Points) {
        if (x.Sens != TSensES::Sortie) continue;
        const uint8_t sens = x.Role == TRoleES::Arriere ? 2 : 1;
        if (st[x.Identifiant] != (EtatEvolution.Entraines[x.Composant] == sens)) {
          ADD_FAILURE() << "tick " << t << ": " << x.Identifiant << " " << st[x.Identifiant]
                        << " in the program";
          ++ecarts;
        }
      }
    }
    if (Timer1Graf.Enabled) Excuter2Click();
    MoteurImpose.reset();
  }
}

// An export while the chart runs leaves the run as it was: the analysis it makes is its own.
TEST_F(Export, ExporterPendantLaMarcheNeChangeRien) {
  casGrafs[3].construire();  // the AND divergence: two steps active after the first clearing
  Excuter2Click();
  Composants[1].Etat = 1;
  TickMarche();
  TickMarche();
  ASSERT_EQ(EtapesActives().size(), 2u);
  const auto avant = Suites;
  const TProgrammeExport p = ConstruireProgramme("et.g7");
  EXPECT_EQ(p.Transitions.size(), 5u);
  for (size_t s = 1; s <= MaxEtapes; ++s) {
    EXPECT_EQ(Suites[s].Active, avant[s].Active) << s;
    EXPECT_EQ(Suites[s].Modele, avant[s].Modele) << s;
  }
  Excuter2Click();
}

// The command of the file menu: the save dialog, the file, the summary; a summary of more notes
// than the box can show keeps its first ones and says there are more.
TEST_F(Export, LaCommandeEtSonResume) {
  const std::string dossier = ::testing::TempDir();
  std::vector<TElementGraf> elements;
  for (uint8_t e = 1; e <= 30; ++e) {
    elements.push_back(E(e));
    elements.push_back(T(e));
  }
  elements.push_back(C(CodeFin));
  NouveauGraf();
  GrafNorme.Mode = TModeEvolution::Concu;
  for (const auto& x : elements) AjouterElement(x.Code, x.Numero);
  NbEtapes = NbTransitions = 30;
  MiseEnPage();
  for (uint8_t e = 1; e <= 30; ++e) {
    Actions(e, {{1, 1, 0}});  // each step presses the push button
    Termes(e, {Direct(4)});
  }
  Script().RepondreEnregistrer(dossier + "/trente.st");
  ExportAutomate::ExporterStClick();
  const auto boites = Script().Textes("Message");
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(std::count(boites[0].begin(), boites[0].end(), '\n'), 26);
  EXPECT_NE(boites[0].find("X25: "), std::string::npos);
  EXPECT_EQ(boites[0].find("X26: "), std::string::npos);
  EXPECT_NE(boites[0].find("…\n"), std::string::npos);
  const std::string st = TexteDuFichierExport(dossier + "/trente.st");
  EXPECT_NE(st.find("(*!! X30: "), std::string::npos);  // the file has every note
  std::filesystem::remove(dossier + "/trente.st");

  // Cancelling the dialog writes nothing and shows nothing more.
  Script().RepondreEnregistrer(std::nullopt);
  ExportAutomate::ExporterPlcopenClick();
  EXPECT_EQ(Script().Textes("Message").size(), 1u);
}
