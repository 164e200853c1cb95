// The command line and the settings kept between runs.
#include "app/Session.h"

#include <gtest/gtest.h>

#include "circuit/Composant.h"
#include "commun/Fixture.h"
#include "grafcet/Graf.h"
#include "grafcet/Palette.h"
#include "platform/CanevasTrace.h"
#include "platform/Preferences.h"
#include "render/Dessin.h"

TEST(LigneCommande, FichiersParLeurExtensionDansNImporteQuelOrdre) {
  struct Cas {
    const char* nom;
    std::vector<std::string> arguments;
    std::string circuit, graf;
    bool oublier;
    size_t ignores;
  };
  // Paths come back as typed, while the extension is matched in either case. In the last case
  // three arguments are ignored: the second circuit, the .txt file and ".gct", which has an
  // extension but no name before it.
  const Cas cas[] = {
      {"rien", {}, "", "", false, 0},
      {"circuit puis graf", {"a.gct", "b.g7"}, "a.gct", "b.g7", false, 0},
      {"graf puis circuit", {"b.g7", "a.gct"}, "a.gct", "b.g7", false, 0},
      {"majuscules", {"/x/A.GCT", "B.G7"}, "/x/A.GCT", "B.G7", false, 0},
      {"graf seul", {"b.g7"}, "", "b.g7", false, 0},
      {"oubli des reglages", {"--reset-settings", "a.gct"}, "a.gct", "", true, 0},
      {"autres fichiers et deuxieme circuit",
       {"a.gct", "c.gct", "notes.txt", ".gct"},
       "a.gct",
       "",
       false,
       3},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    const TLigneCommande l = LireLigneCommande(k.arguments);
    EXPECT_EQ(l.Circuit, k.circuit);
    EXPECT_EQ(l.Graf, k.graf);
    EXPECT_EQ(l.OublierReglages, k.oublier);
    EXPECT_EQ(l.Ignores.size(), k.ignores);
  }
}

TEST(Police, TexteEtRetour) {
  TPolice p;
  // A name with spaces, to check that it comes back whole from a text whose fields are themselves
  // separated by spaces.
  p.Nom = "DejaVu Sans Mono";
  p.Taille = 11;
  p.Gras = true;
  p.Barre = true;
  p.Couleur = 0x123456;
  auto lue = PoliceDeTexte(TexteDePolice(p));
  ASSERT_TRUE(lue);
  EXPECT_EQ(*lue, p);
  // Refused in turn: nothing, a size alone, a size that is not a number, a size of 0, a missing
  // name, and 16777216, one more than the largest 24-bit value 0xFFFFFF.
  for (const char* faux : {"", "11", "x 0 0 0 0 0 Arial", "0 0 0 0 0 0 Arial", "11 0 0 0 0 0",
                           "11 0 0 0 0 16777216 Arial"}) {
    SCOPED_TRACE(faux);
    EXPECT_FALSE(PoliceDeTexte(faux));
  }
}

// Inside this fixture its own name hides the global array, which is why the tests write
// ::Reglages. The global canvas pointer refers to a member, so TearDown clears it before the
// fixture goes away.
class Reglages : public Grafsim {
 protected:
  CanevasTrace surface;
  void SetUp() override {
    Grafsim::SetUp();
    CanevasForm1 = &surface;
  }
  void TearDown() override {
    CanevasForm1 = nullptr;
    Grafsim::TearDown();
  }
};

TEST_F(Reglages, GardesPuisRestaures) {
  ::Reglages[0] = 3;
  CouleurFond = 0x00FF00;
  TPolice p;
  p.Nom = "Serif";
  p.Taille = 14;
  surface.Police(p);
  GarderReglages();
  // A copy, not a reference, so the values survive the reset below and can be written back.
  const auto gardees = dynamic_cast<PreferencesMemoire&>(LesPreferences()).Valeurs;

  ReinitialiserTout();  // a second start: the designed defaults, then what was kept
  CanevasForm1 = &surface;
  // Puts the default font back on the surface, so the font found at the end can only come from the
  // restored settings.
  surface.Police(TPolice{});
  for (const auto& [cle, valeur] : gardees) LesPreferences().Ecrire(cle, valeur);
  RestaurerReglages();
  EXPECT_EQ(::Reglages[0], 3);
  EXPECT_EQ(CouleurFond, 0x00FF00u);
  EXPECT_EQ(surface.PoliceCourante(), p);
}

TEST_F(Reglages, UnPremierDemarrageGardeLesValeursDeDepart) {
  RestaurerReglages();
  EXPECT_EQ(::Reglages[0], 1);
  EXPECT_EQ(CouleurFond, 0xF0FAFFu);
  // Values that cannot be used: a language outside 1..3, a colour that is not a number and a text
  // that is no font. The restore must leave the current settings as they are.
  LesPreferences().Ecrire("langue", "9");
  LesPreferences().Ecrire("circuit/fond", "rouge");
  LesPreferences().Ecrire("circuit/police", "n'importe quoi");
  RestaurerReglages();
  EXPECT_EQ(::Reglages[0], 1);
  EXPECT_EQ(CouleurFond, 0xF0FAFFu);
  EXPECT_EQ(surface.PoliceCourante(), TPolice{});
}

// The mode of new charts, kept by its command (the GRAFCET window's configuration menu): back at
// the next start; any other value leaves the standard mode of a first start.
TEST_F(Reglages, LeModeDesNouveauxGraf) {
  RestaurerReglages();
  EXPECT_EQ(ModeNouveauxGraf, TModeEvolution::Norme);
  Palette::ModeNouveauxClick();
  // Read without a call to GarderReglages: the command itself writes its choice at once.
  const auto gardees = dynamic_cast<PreferencesMemoire&>(LesPreferences()).Valeurs;
  EXPECT_EQ(gardees.at("grafcet/nouveaux"), "designed");
  ReinitialiserTout();  // a second start
  CanevasForm1 = &surface;
  for (const auto& [cle, valeur] : gardees) LesPreferences().Ecrire(cle, valeur);
  RestaurerReglages();
  EXPECT_EQ(ModeNouveauxGraf, TModeEvolution::Concu);
  // The restored mode is only a default; it reaches a chart when a new one is made.
  NouveauGraf();
  EXPECT_EQ(GrafNorme.Mode, TModeEvolution::Concu);
  LesPreferences().Ecrire("grafcet/nouveaux", "standard");
  RestaurerReglages();
  EXPECT_EQ(ModeNouveauxGraf, TModeEvolution::Norme);
}
