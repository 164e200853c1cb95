#include "grafcet/MiseEnPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "commun/Fixture.h"
#include "grafcet/Aides.h"
#include "grafcet/ExportGraf.h"
#include "grafcet/Palette.h"
#include "platform/CanevasTrace.h"

namespace {

// The grid row by row, each cell shown by its element's code ("." for empty), up to NbLignes-1.
std::vector<std::string> Rangees() {
  std::vector<std::string> r;
  for (int i = 1; i < NbLignes; ++i) {
    std::string ligne;
    for (int j = 1; j <= ColonnesGrille; ++j) {
      uint8_t code = CodeCase(i, j);
      ligne += (j > 1 ? " " : "") + (code ? std::to_string(code) : std::string("."));
    }
    while (ligne.size() >= 2 && ligne.substr(ligne.size() - 2) == " .")
      ligne.resize(ligne.size() - 2);
    r.push_back(ligne);
  }
  return r;
}

class Dessin : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    Circuit({Composant(Verin, 1), Composant(Lampe, 2), Composant(Temporisateur, 1, 12),
             Composant(ElementPerso, 3, 1)});
    ElementsPerso.resize(2);
    ElementsPerso[1].Nom = "Pince";
    NbElementsPerso = 1;
    CanevasImage1 = &trace;
    // The drawing of the designed chart, pixel for pixel; a standard chart's is tested apart.
    ModeNouveauxGraf = TModeEvolution::Concu;
  }
  void TearDown() override {
    CanevasImage1 = nullptr;
    CanevasGraf = nullptr;
    Grafsim::TearDown();
  }
  bool ADessine(const std::string& appel) const {
    return std::find(trace.Appels.begin(), trace.Appels.end(), appel) != trace.Appels.end();
  }
  CanevasTrace trace;
};

}  // namespace

TEST_F(Grafsim, MiseEnPageDesStructures) {
  struct Cas {
    const char* nom;
    std::initializer_list<uint8_t> codes;
    std::vector<std::string> rangees;
  };
  const Cas cas[] = {
      {"une etape", {1}, {"1"}},
      {"un lien n'est pas place", {1, 60, 2}, {"1", "2"}},
      {"OU, branche gauche plus longue",
       {1, 3, 2, 1, 2, 5, 2, 55},
       {"1", "3 51", "2 2", "1 60", "2 60", "5 55"}},
      {"OU, branche droite plus longue",
       {1, 3, 2, 5, 2, 1, 2, 55},
       {"1", "3 51", "2 2", "60 1", "60 2", "5 55"}},
      {"ET",
       {1, 2, 4, 1, 2, 1, 6, 1, 66, 2, 1},
       {"1", "2", "4 61", "1 1", "2 60", "1 60", "6 66", "2", "1"}},
      // Only from a file: a second first-convergence element closes the junction below the
      // longer branch, the element itself in the left column.
      {"second 5", {1, 3, 2, 1, 2, 5, 2, 5}, {"1", "3 51", "2 2", "1 60", "2 60", "5 55"}},
      {"fermeture sans branche droite", {1, 55}, {"1"}},
      {"colonne 6 jamais ecrite",
       {1, 3, 5, 3, 5, 3, 5, 3, 5, 3, 5, 2},
       {"1", "3 51", ". 3 51", ". . 3 51", ". . . 3 51", ". . . . 3"}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Chaine(k.codes);
    EXPECT_EQ(MiseEnPage(), k.rangees.size() + 1);
    EXPECT_EQ(Rangees(), k.rangees);
    for (const auto& ligne : Grille) EXPECT_EQ(ligne[0], 0) << "column 0 is outside the grid";
  }
}

TEST_F(Grafsim, LaJonctionPointeLesPseudoElements) {
  Chaine({1, 3, 2, 1, 2, 5, 2, 55});
  MiseEnPage();
  EXPECT_EQ(Grille[2][2], 103);
  EXPECT_EQ(Grille[4][2], 100);
  EXPECT_EQ(Grille[6][1], 105);
  EXPECT_EQ(Grille[6][2], 8);
  // The second-5 form: the element on the left, 102 on the right.
  Chaine({1, 3, 2, 1, 2, 5, 2, 5});
  MiseEnPage();
  EXPECT_EQ(Grille[6][1], 8);
  EXPECT_EQ(Grille[6][2], 102);
}

TEST_F(Grafsim, PlusDeDixDivergencesImbriquees) {
  NouveauGraf();
  AjouterElement(CodeEtape, 1);
  for (int i = 0; i < 11; ++i) AjouterElement(CodeDivOu, 0);
  AjouterElement(CodeTransition, 1);
  EXPECT_EQ(MiseEnPage(), 13);
  EXPECT_EQ(CodeCase(11, 1), CodeDivOu);
  EXPECT_EQ(CodeCase(12, 1), CodeTransition) << "the eleventh divergence is left out";
}

TEST_F(Grafsim, CentLignesAuPlus) {
  NouveauGraf();
  for (int i = 1; i <= MaxElementsGraf; ++i)
    AjouterElement(i % 2 ? CodeEtape : CodeTransition, uint8_t((i + 1) / 2));
  EXPECT_EQ(MiseEnPage(), 100);
}

TEST_F(Dessin, UneEtape) {
  Chaine({CodeEtape});
  Etapes[1][1] = {1, 1, 0};
  DessinerGraf();
  const std::vector<std::string> attendu = {
      "Rectangle 0 0 375 460",
      // the entry link into the initial step
      "DeplacerVers 10 20", "LigneVers 10 10", "LigneVers 32 10", "LigneVers 32 20", "Stylo 0",
      "CouleurPolice 0", "GrasPolice 0",
      // the double frame, the number, the action box with its text
      "Rectangle 20 20 45 40", "Rectangle 22 22 43 38", "Texte 23 23 1", "Texte 50 23 Verin1+ ",
      "Rectangle 48 20 101 40", "Texte 50 23 Verin1+ ",
      // the return line beside row 1
      "DeplacerVers 10 20", "LigneVers 10 40",
      // the red dot at (MargeX, MargeY + 2h)
      "Stylo 255", "Ellipse 20 60 25 65", "Stylo 0"};
  EXPECT_EQ(trace.Appels, attendu);
}

// A picture wider than 15 cells (its window widened, a presentation): the designed blank, then
// the rest of the picture in the brush alone, so that what a scroll sideways moved away leaves
// nothing at its right. A picture no wider gets the designed blank alone.
TEST_F(Dessin, UneImagePlusLargeEstBlanchieEntiere) {
  Chaine({CodeEtape});
  LargeurImage1 = 700;
  DessinerGraf();
  ASSERT_GE(trace.Appels.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(trace.Appels.begin(), trace.Appels.begin() + 4),
            (std::vector<std::string>{"Rectangle 0 0 375 460", "Stylo 16777215",
                                      "Rectangle 375 0 700 460", "Stylo 0"}));
  LargeurImage1 = 375;
  trace.Vider();
  DessinerGraf();
  ASSERT_GE(trace.Appels.size(), 2u);
  EXPECT_EQ(trace.Appels[0], "Rectangle 0 0 375 460");
  EXPECT_EQ(trace.Appels[1].rfind("DeplacerVers", 0), 0u);
}

TEST_F(Dessin, UnSautEtSaCible) {
  Chaine({CodeEtape, CodeSaut});
  Sauts[1] = {1, 1};
  Transitions[1][1] = {2, 1, 0};
  trace.Vider();
  DessinerCase(20, 40, 2, false);
  // receptivity "Lampe2" ends at 45 + 36 = 81
  const std::vector<std::string> attendu = {
      "DeplacerVers 32 40", "LigneVers 32 60",    "DeplacerVers 42 55", "LigneVers 42 65",
      "Texte 45 46 Lampe2", "Texte 84 58 1",      "DeplacerVers 32 60", "LigneVers 83 60",
      "LigneVers 83 57",    "DeplacerVers 83 60", "LigneVers 83 63",    "DeplacerVers 10 40",
      "LigneVers 10 60"};
  EXPECT_EQ(trace.Appels, attendu);
}

TEST_F(Dessin, DivergenceEtEtFin) {
  Chaine({CodeEtape, CodeTransition, CodeDivEt, CodeFin});
  trace.Vider();
  DessinerCase(20, 20, 3, true);
  DessinerCase(20, 20, 4, false);
  const std::vector<std::string> attendu = {
      // AND divergence: no return line while scrolled sideways
      "DeplacerVers 32 20", "LigneVers 32 40", "DeplacerVers 182 40", "LigneVers 182 30",
      "DeplacerVers 20 28", "LigneVers 195 28", "DeplacerVers 20 30", "LigneVers 195 30",
      // the end: down, left to the margin, up; then the return line
      "DeplacerVers 32 20", "LigneVers 32 40", "LigneVers 10 40", "LigneVers 10 20",
      "DeplacerVers 10 20", "LigneVers 10 40"};
  EXPECT_EQ(trace.Appels, attendu);
}

TEST_F(Dessin, UneEtapeSansActionGardeUneBoiteVide) {
  Chaine({CodeEtape, CodeTransition, CodeEtape});
  DessinerGraf();
  EXPECT_TRUE(ADessine("Rectangle 48 60 53 80")) << "5 pixels wide, from x + w + 3 to x + w + 8";
  EXPECT_FALSE(ADessine("Rectangle 22 62 43 78")) << "only element 1 has the double frame";
}

TEST_F(Dessin, DecaleSurLeCote) {
  // A right branch ending in an end cell (only from a file).
  Chaine({CodeEtape, CodeDivOu, CodeTransition, CodeConvOu, CodeTransition, CodeFin});
  DecalageColonne = 1;
  DessinerGraf();
  EXPECT_FALSE(ADessine("LigneVers 10 10")) << "no entry link";
  for (const auto& a : trace.Appels) EXPECT_NE(a.rfind("DeplacerVers 10 ", 0), 0u) << a;
  EXPECT_TRUE(ADessine("DeplacerVers 23 70")) << "the right branch's transition in screen column 1";
  EXPECT_FALSE(ADessine("LigneVers 10 100")) << "no end cell";
  // The dot below the end cell, which counts as drawn.
  EXPECT_EQ(trace.Appels[trace.Appels.size() - 2], "Ellipse 20 120 25 125");
}

TEST_F(Dessin, DecaleVersLeBasLesCouleursSuiventLaGrille) {
  Chaine({CodeEtape, CodeTransition, CodeEtape, CodeTransition});
  PositionsActives[1] = {3, 1};
  PositionsAttente[1] = {4, 1};
  DecalageLigne = 1;
  DessinerGraf();
  EXPECT_FALSE(ADessine("LigneVers 10 10")) << "no entry link";
  auto appel = [&](const std::string& a) {
    return std::find(trace.Appels.begin(), trace.Appels.end(), a) - trace.Appels.begin();
  };
  // Step 2 (grid row 3) on screen row 2, in blue and bold; transition 2 below it in red.
  auto boite = appel("Rectangle 20 40 45 60");
  ASSERT_LT(boite, std::ptrdiff_t(trace.Appels.size()));
  EXPECT_EQ(trace.Appels[size_t(boite) - 3], "Stylo 16711680");
  EXPECT_EQ(trace.Appels[size_t(boite) - 1], "GrasPolice 1");
  auto barre = appel("DeplacerVers 32 60");
  EXPECT_EQ(trace.Appels[size_t(barre) - 3], "Stylo 255");
  // Transition 1 (row 2, screen row 1) is black again.
  auto premier = appel("DeplacerVers 32 20");
  EXPECT_EQ(trace.Appels[size_t(premier) - 3], "Stylo 0");
}

TEST_F(Dessin, UnLienLaisseLImageInchangee) {
  Chaine({CodeEtape, CodeTransition});
  DessinerGraf();
  const auto avant = trace.Appels;
  trace.Vider();
  Palette::SpeedButton9Click();
  EXPECT_EQ(NbElementsGraf, 3);
  EXPECT_EQ(trace.Appels, avant);
}

TEST_F(Dessin, GrafVideNeDessineRien) {
  NouveauGraf();
  DessinerGraf();
  EXPECT_TRUE(trace.Appels.empty());
}

TEST_F(Dessin, TextesDesReceptivitesEtDesActions) {
  struct Cas {
    const char* nom;
    std::vector<TTerme> termes;
    int32_t intervalle;
    std::string attendu;
  };
  const Cas cas[] = {
      {"duree d'etape", {{3, 3, 100}}, 10, "t/3/1000ms"},
      {"duree au pas de 20 ms", {{3, 3, 100}}, 20, "t/3/2000ms"},
      {"preset de temporisateur fois le pas", {{3, 2, 2}}, 10, "T=120"},
      {"negation et operateurs",
       {{1, 2, 1}, {2, 1, 2}, {1, 1, 0}},
       10,
       " NON.Verin1+Lampe2*Verin1"},
      {"element perso nomme par son type", {{4, 1, 0}}, 10, "Perso3"},
      {"termes vides sautes", {{0, 1, 1}, {1, 1, 0}}, 10, "Verin1"},
      {"composant disparu", {{9, 1, 0}}, 10, "?9"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Chaine({CodeEtape, CodeTransition});
    for (size_t i = 0; i < k.termes.size(); ++i) Transitions[1][i + 1] = k.termes[i];
    Timer1Graf.Interval = k.intervalle;
    EXPECT_EQ(TexteReceptivite(2), k.attendu);
  }
  // A jump shows the receptivity of its own transition.
  Chaine({CodeEtape, CodeTransition, CodeSaut});
  Transitions[2][1] = {2, 2, 0};
  EXPECT_EQ(TexteReceptivite(3), " NON.Lampe2");

  // Actions name a user-defined element by its definition, and stop at the first empty one.
  Etapes[1][1] = {1, 1, 0};
  Etapes[1][2] = {4, 2, 0};
  Etapes[1][4] = {2, 1, 0};
  EXPECT_EQ(TexteActions(1), "Verin1+ Pince3- ");
}

// A standard chart writes its elements in its language with the components' labels (the edges
// as arrows, the stored actions with theirs, the conditions after their action) and draws every
// initial step with the double frame.
TEST_F(Dessin, UnGrafStandard) {
  ModeNouveauxGraf = TModeEvolution::Norme;
  Chaine({CodeEtape, CodeTransition, CodeEtape, CodeTransition, CodeEtape});
  TErreurLangage e;
  TNoeud r;
  ASSERT_TRUE(LireReceptivite("\u2191#1 * /#2 + 3s/X2", r, e));
  GrafNorme.Receptivites[1] = r;
  std::vector<TActionNorme> a;
  ASSERT_TRUE(LireActions("S\u2193 #2+; #1- [C1>=2]", a, e));
  GrafNorme.Actions[2] = a;
  Transitions[2][1] = {2, 2, 0};  // no text: the record's terms in the language
  GrafNorme.Initiales = {1, 3};
  DessinerGraf();
  EXPECT_TRUE(ADessine("Texte 45 47 \u2191Verin1 * /Lampe2 + 3s/X2"));
  // Step 2: its link past the receptivity above (a condition is written on that line), then one
  // box per action; the stored one's arrow points down under its box (on deactivation); the
  // condition above its own box.
  const std::vector<std::string> etape2 = {
      "DeplacerVers 45 70",      "LigneVers 213 70",
      "Rectangle 213 60 289 80", "Texte 215 63 S\u2193 Lampe2+",
      "DeplacerVers 217 80",     "LigneVers 217 86",
      "DeplacerVers 217 86",     "LigneVers 215 83",
      "DeplacerVers 217 86",     "LigneVers 219 83",
      "Rectangle 289 60 335 80", "Texte 291 63 Verin1-",
      "Texte 291 47 C1>=2"};
  const auto debut =
      std::search(trace.Appels.begin(), trace.Appels.end(), etape2.begin(), etape2.end());
  EXPECT_NE(debut, trace.Appels.end());
  // Step 1 has no action: the empty box against it, as designed.
  EXPECT_TRUE(ADessine("Rectangle 48 20 53 40"));
  EXPECT_TRUE(ADessine("Texte 45 87 /Lampe2"));
  // Steps 1 and 3 framed twice, step 2 once.
  EXPECT_TRUE(ADessine("Rectangle 22 22 43 38"));
  EXPECT_FALSE(ADessine("Rectangle 22 62 43 78"));
  EXPECT_TRUE(ADessine("Rectangle 22 102 43 118"));
}

// The whole chart drawn for an export borrows the chart's canvas and view: however the drawing
// ends, even by an exception out of it, the window's canvas and scroll come back.
TEST_F(Dessin, LExportRendLaToileEtLaVueDuGraf) {
  Chaine({CodeEtape, CodeTransition, CodeEtape});
  CanevasGraf = &trace;
  DecalageLigne = 2;
  const TDessinExporte d = DessinGrafEntier();
  ASSERT_TRUE(d.Dessiner);
  CanevasTrace image;
  d.Dessiner(image);
  EXPECT_EQ(CanevasGraf, &trace);
  EXPECT_EQ(DecalageLigne, 2);
  ApresDessinGraf = [] { throw std::runtime_error("drawing stopped"); };
  EXPECT_THROW(d.Dessiner(image), std::runtime_error);
  ApresDessinGraf = nullptr;
  EXPECT_EQ(CanevasGraf, &trace);
  EXPECT_EQ(DecalageLigne, 2);
}
