#include "grafcet/CurseurGraf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "commun/Fixture.h"
#include "grafcet/Aides.h"
#include "grafcet/Editeur.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Palette.h"
#include "platform/CanevasTrace.h"

namespace {

class CurseurGraf_ : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    MessagesNumerotes();
    Circuit({Composant(Verin, 1)});
    CanevasImage1 = &trace;
    // The picture as the window makes it: 20 x 20 cells, 21 rows and 2 columns in view.
    Palette::DimensionnerCases(308, 457);
    ApresDessinGraf = DessinerCurseurGraf;  // as the window chains it
    MontrerFormR = [this] {
      ++editeurs;
      Editeur::FormActivate();
      EtatFormR.SelectionLISTE = 0;
      Editeur::okClick();
    };
  }
  void TearDown() override {
    CanevasImage1 = nullptr;
    CanevasGraf = nullptr;
    Grafsim::TearDown();
  }
  // A straight chart of `n` steps and transitions, one a row.
  void Long(int n) {
    NouveauGraf();
    for (int i = 0; i < n; ++i) {
      if (i % 2 == 0)
        AjouterElement(CodeEtape, ++NbEtapes);
      else
        AjouterElement(CodeTransition, ++NbTransitions);
    }
    MiseEnPage();
  }
  // The frame's polylines in the last drawing.
  std::vector<std::string> Cadres() const {
    std::vector<std::string> c;
    bool orange = false;
    for (const auto& a : trace.Appels) {
      if (a.rfind("Stylo ", 0) == 0) orange = a == "Stylo " + std::to_string(0x0090FF);
      if (orange && a.rfind("Polyligne", 0) == 0) c.push_back(a);
    }
    return c;
  }
  CanevasTrace trace;
  int editeurs = 0;
  const TVueGraf vue{308, 457};  // what the window shows at zoom 1
};

}  // namespace

TEST_F(CurseurGraf_, LaVueMontreUnePageDeCases) {
  struct Cas {
    TVueGraf vue;
    int lignes, colonnes;
  };
  const Cas cas[] = {{{308, 457}, 21, 2},  // the window as designed, at zoom 1
                     {{154, 228}, 10, 1},  // at zoom 2
                     {{800, 457}, 21, 6},  // widened (a presentation)
                     {{10, 10}, 1, 1}};    // smaller than a cell
  for (const auto& k : cas) {
    SCOPED_TRACE(std::to_string(k.vue.Largeur) + "x" + std::to_string(k.vue.Hauteur));
    EXPECT_EQ(LignesVues(k.vue), k.lignes);
    EXPECT_EQ(ColonnesVues(k.vue), k.colonnes);
  }
}

// Each key from a start: where the cursor goes and how far the view follows it.
TEST_F(CurseurGraf_, LesFlechesDeplacentLeCurseurEtLaVueLeSuit) {
  Long(40);  // rows 1..40, and row 41 below them where the chart goes on
  ASSERT_EQ(NbLignes, 41);
  struct Cas {
    const char* nom;
    TPosition depuis;
    uint8_t decalageLigne, decalageColonne;
    TToucheGraf touche;
    TPosition attendu;
    uint8_t ligneVue, colonneVue;
  };
  using enum TToucheGraf;
  const Cas cas[] = {
      {"down in view", {1, 1}, 0, 0, Bas, {2, 1}, 0, 0},
      {"up at the top stays", {1, 1}, 0, 0, Haut, {1, 1}, 0, 0},
      {"left at the edge stays", {1, 1}, 0, 0, Gauche, {1, 1}, 0, 0},
      {"down off the last row in view", {21, 1}, 0, 0, Bas, {22, 1}, 1, 0},
      {"up off the first row in view", {6, 1}, 5, 0, Haut, {5, 1}, 4, 0},
      {"right off the view", {3, 2}, 0, 0, Droite, {3, 3}, 0, 1},
      {"right at the last column stays", {3, 5}, 0, 3, Droite, {3, 5}, 0, 3},
      {"left off the view", {3, 4}, 0, 3, Gauche, {3, 3}, 0, 2},
      {"down at the row below the chart stays", {41, 1}, 20, 0, Bas, {41, 1}, 20, 0},
      {"page down", {1, 1}, 0, 0, PageBas, {22, 1}, 1, 0},
      {"page down near the end", {30, 1}, 10, 0, PageBas, {41, 1}, 20, 0},
      {"page up", {30, 2}, 10, 0, PageHaut, {9, 2}, 8, 0},
      {"home", {30, 4}, 10, 3, Debut, {1, 1}, 0, 0},
      {"end: the last element", {1, 2}, 0, 0, Fin, {40, 1}, 19, 0},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    CurseurGraf = k.depuis;
    DecalageLigne = k.decalageLigne;
    DecalageColonne = k.decalageColonne;
    EXPECT_TRUE(ToucheCurseurGraf(k.touche, vue));
    EXPECT_EQ(CurseurGraf, k.attendu);
    EXPECT_EQ(DecalageLigne, k.ligneVue);
    EXPECT_EQ(DecalageColonne, k.colonneVue);
  }
}

TEST_F(CurseurGraf_, UnGrafVideNePrendQueEntree) {
  NouveauGraf();
  for (TToucheGraf t : {TToucheGraf::Bas, TToucheGraf::Droite, TToucheGraf::Fin})
    EXPECT_FALSE(ToucheCurseurGraf(t, vue));
  EXPECT_EQ(CurseurGraf, (TPosition{1, 1}));
}

// Enter on a step, a transition or a jump opens the editor on it as the double-click does;
// elsewhere nothing.
TEST_F(CurseurGraf_, EntreeSurUnElementOuvreLEditeurDessus) {
  Chaine({CodeEtape, CodeTransition, CodeEtape, CodeSaut, CodeFin});
  DessinerGraf();
  MontrerFormR = [this] { ++editeurs; };
  struct Cas {
    uint8_t ligne, colonne;
    uint8_t code, numero, transition;
  };
  const Cas cas[] = {{1, 1, CodeEtape, 1, 0}, {2, 1, CodeTransition, 1, 0},
                     {3, 1, CodeEtape, 2, 0}, {4, 1, CodeSaut, 1, 2},
                     {5, 1, 0, 0, 0},   // the end
                     {2, 2, 0, 0, 0}};  // an empty cell
  for (const auto& k : cas) {
    SCOPED_TRACE(std::to_string(k.ligne) + " " + std::to_string(k.colonne));
    editeurs = 0;
    EditionGraf = EditionCode = EditionNumero = EditionTransition = 0;
    CurseurGraf = {k.ligne, k.colonne};
    EXPECT_TRUE(ToucheCurseurGraf(TToucheGraf::Entree, vue));
    EXPECT_EQ(editeurs, k.code ? 1 : 0);
    EXPECT_EQ(EditionCode, k.code);
    EXPECT_EQ(EditionNumero, k.numero);
    EXPECT_EQ(EditionTransition, k.transition);
  }
  EXPECT_EQ(NbElementsGraf, 5) << "the palette's last choice (none) appended nothing";
}

// Enter off the elements applies the palette's last choice where the rules put it, at the
// chart's end, and the cursor goes onto what it appended; a refusal is shown and nothing moves.
TEST_F(CurseurGraf_, EntreeAilleursAppliqueLeDernierChoixDeLaPalette) {
  Chaine({CodeEtape});
  EtatGrafcet.Menu1Visible = true;
  ModePalette = 2;  // the transition button, last chosen
  CurseurGraf = {3, 2};
  ToucheCurseurGraf(TToucheGraf::Entree, vue);
  EXPECT_EQ(editeurs, 1);
  ASSERT_EQ(NbElementsGraf, 2);
  EXPECT_EQ(ElementsGraf[2].Code, CodeTransition);
  EXPECT_EQ(CurseurGraf, (TPosition{2, 1}));

  CurseurGraf = {3, 2};
  ToucheCurseurGraf(TToucheGraf::Entree, vue);
  EXPECT_EQ(Script().Textes("Erreur"), std::vector<std::string>{M(17)}) << "twice a transition";
  EXPECT_EQ(NbElementsGraf, 2);
  EXPECT_EQ(CurseurGraf, (TPosition{3, 2}));
}

TEST_F(CurseurGraf_, EntreeSansChoixNiPaletteNAjouteRien) {
  Chaine({CodeEtape});
  for (bool palette : {false, true}) {
    EtatGrafcet.Menu1Visible = palette;
    ModePalette = palette ? 0 : 2;
    CurseurGraf = {2, 1};
    ToucheCurseurGraf(TToucheGraf::Entree, vue);
    EXPECT_EQ(NbElementsGraf, 1);
  }
  EXPECT_EQ(editeurs, 0);
}

// The frame: drawn while shown, around the cell's symbol as the view shows it, never in an
// export (which draws on another surface) nor when its cell is scrolled out of view.
TEST_F(CurseurGraf_, LeCadreSeDessineSurLImageSeulement) {
  Long(30);
  CanevasGraf = &trace;
  CurseurGraf = {3, 1};
  trace.Vider();
  DessinerGraf();
  EXPECT_TRUE(Cadres().empty()) << "not shown before the picture has the keyboard";

  trace.Vider();
  MontrerCurseurGraf(true);
  // Row 3, column 1: x 20, y 60, a cell of 20 x 20; two nested frames.
  EXPECT_EQ(Cadres(), (std::vector<std::string>{"Polyligne 15 60 44 60 44 79 15 79 15 60",
                                                "Polyligne 16 61 43 61 43 78 16 78 16 61"}));

  trace.Vider();
  DecalageLigne = 2;
  DessinerGraf();
  EXPECT_EQ(Cadres().front(), "Polyligne 15 20 44 20 44 39 15 39 15 20") << "row 3 at the top";
  trace.Vider();
  DecalageLigne = 3;
  DessinerGraf();
  EXPECT_TRUE(Cadres().empty()) << "scrolled out";

  DecalageLigne = 0;
  CanevasTrace ailleurs;
  CanevasGraf = &ailleurs;
  DessinerGraf();
  trace.Appels = ailleurs.Appels;
  EXPECT_TRUE(Cadres().empty()) << "an export's surface";
  CanevasGraf = &trace;

  trace.Vider();
  MontrerCurseurGraf(false);
  EXPECT_TRUE(Cadres().empty());
  EXPECT_FALSE(trace.Appels.empty()) << "drawn again without it";
}

TEST_F(CurseurGraf_, LePopupSOuvreAuMilieuDeLaCase) {
  Long(30);
  CurseurGraf = {5, 2};
  DecalageLigne = 2;
  DecalageColonne = 1;
  EXPECT_EQ(PointCurseurGraf(), (TPoint{20 + 10, 20 + 2 * 20 + 10}));
}
