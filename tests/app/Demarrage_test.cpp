/*
 * Checks the start of the program up to its main window: the fade of the splash, driven by calling
 * its timer handler by hand, the loading of the library 1.lna when the fade ends, and the placing,
 * sizing and painting of the splash. The fade fixture writes a one-record library, shows the
 * splash and collects the opacities sent to it. The library test runs the loader alone over good,
 * missing, empty, cut and oversized files. Results are read from global state and from the
 * scripted message boxes.
 */
#include "app/Demarrage.h"

#include <gtest/gtest.h>

#include "commun/DossierEssai.h"
#include "platform/CanevasTrace.h"
#include "platform/Fenetres.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

namespace {
// Library records whose name is "E<k>": the byte at offset 1 tells them apart.
std::vector<uint8_t> Bibliotheque(size_t n, size_t octetsEnPlus = 0) {
  std::vector<uint8_t> o(n * TailleElementPerso + octetsEnPlus, 0);
  for (size_t k = 0; k < n; ++k) {
    o[k * TailleElementPerso] = 2;
    o[k * TailleElementPerso + 1] = 'E';
    // The digit follows the 1-based index, modulo 10: the first record gets '1', the tenth '0',
    // the 255th '5'.
    o[k * TailleElementPerso + 2] = uint8_t('0' + (k + 1) % 10);
  }
  return o;
}
}  // namespace

class Fondu : public DossierEssai {
 protected:
  void SetUp() override {
    DossierEssai::SetUp();
    Ecrire("1.lna", Bibliotheque(1));
    SurOpaciteDegradi = [this](uint8_t n) { opacites.push_back(n); };
    FenetreDegradi->Montrer();
  }
  std::vector<int> opacites;
};

TEST_F(Fondu, DeuxCent56TicksJusquALaMainFenetre) {
  for (int tick = 1; tick <= 255; ++tick) {
    TickFondu();
    ASSERT_FALSE(FenetreForm1->Visible()) << tick;
  }
  std::vector<int> attendues;
  for (int n = 1; n <= 255; ++n) attendues.push_back(n);
  EXPECT_EQ(opacites, attendues);
  EXPECT_TRUE(FenetreDegradi->Visible());
  // Still 0 after 255 ticks: the library is loaded by the tick that ends the fade, not during it.
  EXPECT_EQ(NbElementsPerso, 0);

  TickFondu();  // the 256th
  EXPECT_TRUE(FenetreForm1->Visible());
  EXPECT_FALSE(FenetreDegradi->Visible());
  EXPECT_FALSE(Timer1Degradi.Enabled);
  EXPECT_EQ(NbElementsPerso, 1);
  // The last tick swaps the windows without sending an opacity, so the count stays at 255.
  EXPECT_EQ(opacites.size(), 255u);

  // The timer stays off: a late tick neither shows the splash again nor reloads the library.
  FenetreForm1->Cacher();
  TickFondu();
  EXPECT_FALSE(FenetreForm1->Visible());
  EXPECT_EQ(NiveauFondu, 255);
}

// The click hides only the splash. The tick count goes on, so the main window still comes at the
// 256th tick, not earlier.
TEST_F(Fondu, UnClicPendantLeFonduCacheLaFenetreEtLesTicksContinuent) {
  for (int tick = 1; tick <= 100; ++tick) TickFondu();
  DegradiClick();
  EXPECT_FALSE(FenetreDegradi->Visible());
  for (int tick = 101; tick <= 255; ++tick) TickFondu();
  EXPECT_FALSE(FenetreForm1->Visible());
  TickFondu();
  EXPECT_TRUE(FenetreForm1->Visible());
  EXPECT_EQ(opacites.size(), 255u);
}

TEST_F(DossierEssai, ChargerBibliotheque) {
  struct Cas {
    const char* nom;
    // An empty vector is different: it writes a file of zero bytes.
    std::optional<std::vector<uint8_t>> fichier;  // nothing: no file
    int nb;
    std::vector<std::string> messages;
  };
  Messages[34] = "plus de 255";
  const Cas cas[] = {
      {"three whole records", Bibliotheque(3), 3, {}},
      {"missing",
       std::nullopt,
       0,
       {" NO NEW COMPONENT \ncannot open %/1.lna: No such file or directory"}},
      {"empty", std::vector<uint8_t>{}, 0, {" NO NEW COMPONENT \n%/1.lna: no whole element"}},
      {"two and a partial one",
       Bibliotheque(2, 500),
       2,
       {" NO NEW COMPONENT \n%/1.lna: its last element is cut short"}},
      {"256 records", Bibliotheque(256), 255, {"plus de 255"}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Script().Affiches.clear();
    // Without this the "missing" case would find the file of the case before it.
    std::filesystem::remove(racine / "data" / "1.lna");
    if (k.fichier) Ecrire("1.lna", *k.fichier);
    // A stale count that no case expects, so a load that leaves the count alone fails, even where
    // 0 is expected.
    NbElementsPerso = 9;
    ChargerBibliotheque();
    EXPECT_EQ(NbElementsPerso, k.nb);
    // Elements are numbered from 1, so the vector has one more entry than the count. The loop
    // below indexes up to nb, hence the ASSERT.
    ASSERT_EQ(ElementsPerso.size(), size_t(k.nb) + 1);
    for (int i = 1; i <= k.nb; ++i) {
      ASSERT_EQ(ElementsPerso[size_t(i)].Brut.size(), TailleElementPerso);
      EXPECT_EQ(ElementsPerso[size_t(i)].Brut[2], uint8_t('0' + i % 10)) << "element " << i;
    }
    // % stands for the data folder, named in the reason.
    std::vector<std::string> attendus;
    for (std::string m : k.messages) {
      if (auto p = m.find('%'); p != std::string::npos) m.replace(p, 1, (racine / "data").string());
      attendus.push_back(m);
    }
    EXPECT_EQ(Script().Textes("Message"), attendus);
  }
}

TEST(Demarrage, PositionCentreeParMoitiesEntieres) {
  struct Cas {
    int32_t el, eh, l, h;
    TPoint attendu;
  };
  // Half of the window is taken from half of the outer size: 1025 / 2 - 361 / 2 = 512 - 180 = 332.
  // A window wider than the outer size gets a negative position: 150 - 180 = -30.
  const Cas cas[] = {
      {1024, 768, 360, 200, {332, 284}},
      {1025, 769, 361, 201, {332, 284}},
      {300, 200, 361, 201, {-30, 0}},
  };
  for (const auto& k : cas) EXPECT_EQ(PositionCentree(k.el, k.eh, k.l, k.h), k.attendu);
}

TEST_F(Grafsim, LaFenetreDAccueilPrendLaTailleDeSonImageEtLaPeint) {
  EXPECT_EQ(TailleDegradi().Largeur, 360);  // the picture the build draws
  EXPECT_EQ(TailleDegradi().Hauteur, 200);
  CanevasTrace c;
  PeindreDegradi(c, 0xC0C0C0);
  // The trace writes colours in decimal: 0xC0C0C0 is 12632256.
  EXPECT_EQ(c.Appels, (std::vector<std::string>{"Pinceau 12632256", "Image 0 0 360 200 16777215",
                                                "Texte 1 0 " + TexteCredit}));
}

// This fixture's data folder has no picture, so the size comes from the two constants and the
// trace has no Image call between the brush and the text.
TEST_F(DossierEssai, SansImageUneFenetreSimpleQuiMontreLeCredit) {
  EXPECT_EQ(TailleDegradi().Largeur, LargeurDegradiSansImage);
  EXPECT_EQ(TailleDegradi().Hauteur, HauteurDegradiSansImage);
  CanevasTrace c;
  PeindreDegradi(c, 0xC0C0C0);
  EXPECT_EQ(c.Appels, (std::vector<std::string>{"Pinceau 12632256", "Texte 1 0 " + TexteCredit}));
}
