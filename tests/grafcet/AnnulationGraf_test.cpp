#include "grafcet/AnnulationGraf.h"

#include <gtest/gtest.h>

#include "commun/Fixture.h"
#include "grafcet/Aides.h"
#include "grafcet/Editeur.h"
#include "grafcet/FichierG7.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Palette.h"
#include "platform/CanevasTrace.h"
#include "platform/Fenetres.h"

namespace {

class AnnulationGraf : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    MessagesNumerotes();
    Circuit({Composant(Verin, 1), Composant(Lampe, 1)});
    CanevasImage1 = CanevasGraf = &trace;
    FenetreGrafcet = &fenetre;
    // The editor confirmed at once with the chosen component.
    MontrerFormR = [this] {
      Editeur::FormActivate();
      EtatFormR.SelectionLISTE = composant;
      EtatFormR.Selectionlisteetape = 0;
      Editeur::okClick();
    };
  }
  void TearDown() override {
    CanevasImage1 = nullptr;
    CanevasGraf = nullptr;
    FenetreGrafcet = nullptr;
    Grafsim::TearDown();
  }
  CanevasTrace trace;
  FenetreMemoire fenetre;
  int composant = 0;
};

}  // namespace

// Every insertion from the palette, undone one after the other, gives back the chart's record
// as it was before it, byte for byte; redone, the records it made.
TEST_F(AnnulationGraf, ChaqueInsertionDefaiteRendLeRecordDAvant) {
  // Palette modes (0: the link button): an OR then an AND divergence and their convergences, a
  // link, and the chart closed by an end or by a jump.
  const std::vector<uint8_t> suites[] = {
      {1, 3, 2, 1, 2, 5, 2, 1, 2, 4, 1, 6, 0, 2}, {1, 2, 9}, {1, 2, 1, 10}};
  for (const auto& choix : suites) {
    NouveauGraf();
    ViderHistoriqueGraf();
    std::vector<std::vector<uint8_t>> etats{OctetsGraf()};
    int nb = NbElementsGraf;
    for (uint8_t m : choix) {
      SCOPED_TRACE(int(m));
      if (m == 0)
        Palette::SpeedButton9Click();
      else
        Palette::Choisir(m);
      ASSERT_GT(NbElementsGraf, nb) << "refused";
      nb = NbElementsGraf;
      etats.push_back(OctetsGraf());
    }
    for (size_t i = etats.size() - 1; i > 0; --i) {
      ASSERT_TRUE(GrafAnnulable());
      AnnulerGraf();
      EXPECT_EQ(OctetsGraf(), etats[i - 1]) << "after undoing insertion " << i;
    }
    EXPECT_FALSE(GrafAnnulable());
    EXPECT_FALSE(GrafModifie);
    for (size_t i = 1; i < etats.size(); ++i) {
      RefaireGraf();
      EXPECT_EQ(OctetsGraf(), etats[i]);
    }
    EXPECT_TRUE(GrafModifie);
  }
}

TEST_F(AnnulationGraf, UneModificationParLEditeurDefaite) {
  Palette::Choisir(1);
  DessinerGraf();
  const auto avant = OctetsGraf();
  // The step's cell under the pointer, then a double-click; the editor gives it the lamp.
  for (int l = 1; l <= LignesGrille && LigneSouris == 0; ++l)
    for (int c = 1; c <= ColonnesGrille; ++c)
      if (CodeCase(l, c) == CodeEtape) {
        LigneSouris = uint8_t(l);
        ColonneSouris = uint8_t(c);
        break;
      }
  composant = 1;
  Palette::Image1DblClick();
  ASSERT_NE(OctetsGraf(), avant);
  AnnulerGraf();
  EXPECT_EQ(OctetsGraf(), avant);
}

TEST_F(AnnulationGraf, UnNouveauGrafDefaitRendLeGrafEtSonFichier) {
  Palette::Choisir(1);
  NomFichierGraf = "cycle.g7";
  GrafModifie = false;  // as saved
  const auto avant = OctetsGraf();
  Palette::Nouveau1Click();
  ASSERT_EQ(NbElementsGraf, 0);
  AnnulerGraf();
  EXPECT_EQ(OctetsGraf(), avant);
  EXPECT_EQ(NomFichierGraf, "cycle.g7");
  EXPECT_EQ(fenetre.Legende(), "cycle.g7");
  RefaireGraf();
  EXPECT_EQ(NbElementsGraf, 0);
  EXPECT_EQ(NomFichierGraf, "");
  EXPECT_EQ(fenetre.Legende(), LegendeNouveauGraf);
}

TEST_F(AnnulationGraf, NiPendantLExecutionNiApresOuverture) {
  Palette::Choisir(1);
  Timer1Graf.Enabled = true;
  EXPECT_FALSE(GrafAnnulable());
  AnnulerGraf();
  EXPECT_EQ(NbElementsGraf, 1);
  Timer1Graf.Enabled = false;
  EXPECT_TRUE(GrafAnnulable());
  ViderHistoriqueGraf();
  EXPECT_FALSE(GrafAnnulable());
}
