// On the real surface, drawing a component and then erasing it leaves only CouleurFond.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/CanevasQt.h"
#include "render/AideRendu.h"

namespace {
class RenduQt : public Grafsim {
 protected:
  QImage image{900, 700, QImage::Format_RGB32};
  CanevasQt surface{&image};

  void SetUp() override {
    Grafsim::SetUp();
    CanevasForm1 = CanevasCourant = &surface;
    for (int k = 1; k <= 20; ++k) NomsElements[size_t(k)] = "Type" + std::to_string(k);
  }
  void TearDown() override {
    CanevasForm1 = CanevasCourant = nullptr;
    Grafsim::TearDown();
  }
  void Remplir() {
    image.fill(VersQColor(CouleurFond));
    surface.Pinceau(CouleurFond);
  }
  // The pixels that are not CouleurFond.
  int Autres() const {
    const QRgb fond = VersQColor(CouleurFond).rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) n += (ligne[x] & 0xFFFFFF) != (fond & 0xFFFFFF);
    }
    return n;
  }
};

TComposant Etat(TComposant c, uint8_t etat, uint8_t direction, uint8_t param = 0,
                uint8_t doubleEffet = 0) {
  c.Etat = etat;
  c.Direction = direction;
  c.Param = param;
  c.DoubleEffet = doubleEffet;
  c.Couleur = 0x2040C0;
  return c;
}
}  // namespace

TEST_F(RenduQt, DessinerPuisEffacerNeLaisseQueLeFond) {
  PoserBibliotheque(
      {Definition("Distributeur", {Forme(2, 0, 0, 30, 20, 1), Forme(1, 5, 18, 20, -16)},
                  {Forme(3, 0, 0, 40, 30), Forme(4, 2, 2, 20, 10, 1)}),
       Definition("Vide", {}, {Forme(4, 0, 0, 20, 20)})});
  std::vector<std::pair<std::string, TComposant>> cas;
  const int32_t x = 400, y = 300;
  for (uint8_t d = 1; d <= 4; ++d)
    for (uint8_t s : {0, 13, 50})
      for (uint8_t de : {0, 1}) cas.push_back({"cylinder", Etat(Compo(Verin, x, y), s, d, 0, de)});
  for (uint8_t s : {0, 50}) cas.push_back({"press", Etat(Compo(Presse, x, 100), s, 3)});
  for (uint8_t a : {0, 7, 40, 199}) {
    cas.push_back({"motor", Etat(Compo(Moteur, x, y), a, 1)});
    cas.push_back({"conveyor", Etat(Compo(Tapis, 100, y), a, 1)});
  }
  for (uint8_t e : {1, 2, 0}) {
    cas.push_back({"button", Etat(Compo(BoutonPoussoir, x, y), e, 1)});
    cas.push_back({"workpiece", Etat(Compo(Piece, x, y), e, 1)});
    cas.push_back({"lamp", Etat(Compo(Lampe, x, y), e, 1)});
    cas.push_back({"switch", Etat(Compo(Interrupteur, x, y), e, 1)});
    cas.push_back({"element", Etat(Compo(ElementPerso, x, y), e, 1, 1)});
    cas.push_back({"element without drawing 1", Etat(Compo(ElementPerso, x, y), e, 1, 2)});
  }
  for (uint8_t t : {0, 200, 255})
    cas.push_back({"timer", Etat(Compo(Temporisateur, x, y), 2, 1, t)});
  for (uint8_t d = 1; d <= 4; ++d) cas.push_back({"sensor", Etat(Compo(Capteur, x, y), 2, d)});
  cas.push_back({"unknown type", Etat(Compo(42, x, y), 2, 1)});
  cas.push_back({"element of another library", Etat(Compo(ElementPerso, x, y), 1, 1, 9)});

  for (bool noms : {true, false}) {
    Reglages[1] = noms ? 1 : 0;
    for (const auto& [nom, c] : cas) {
      SCOPED_TRACE(nom + " state " + std::to_string(c.Etat) + " direction " +
                   std::to_string(c.Direction) + (noms ? " with names" : ""));
      PoserCircuit({c});
      Selection = 1;
      Remplir();
      DessinerComposant(1, false, false);
      ASSERT_GT(Autres(), 0) << "something is drawn";
      DessinerComposant(1, false, true);
      EXPECT_EQ(Autres(), 0);
      EXPECT_EQ(Composants[1].Couleur, 0x2040C0u);
    }
  }
}

// Erasing a component with a non-default background and a coloured font still leaves only it.
TEST_F(RenduQt, FondChangeEtPoliceColoree) {
  CouleurFond = 0x103050;
  surface.CouleurPolice(0x00FF00);
  PoserCircuit({Etat(Compo(Temporisateur, 50, 60), 2, 1, 200), Etat(Compo(Verin, 200, 60), 20, 2)});
  Remplir();
  RedessinerCircuit();
  ASSERT_GT(Autres(), 0);
  DessinerComposant(2, false, true);
  DessinerComposant(1, false, true);
  EXPECT_EQ(Autres(), 0);
  EXPECT_EQ(surface.PoliceCourante().Couleur, 0x00FF00u);
}
