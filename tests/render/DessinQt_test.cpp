// On the real surface, drawing a component and then erasing it leaves only CouleurFond.
#include <gtest/gtest.h>

#include <QImage>
#include <tuple>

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

// A drawing kept by the surface and painted again is, pixel for pixel and in the state it leaves,
// the drawing itself: at the place it was first drawn, moved elsewhere, across every edge of the
// picture and far outside it, over a background it must leave alone around its own pixels, in
// another colour (black, the colour of its details, among them) and with another pen and brush.
namespace {
// The drawings of every type kept by `surface` (over `image`) and painted again, against the same
// drawings drawn each time on a surface that keeps none.
void ComparerAuxDessins(QImage& image, CanevasQt& surface) {
  QImage temoin{image.size(), QImage::Format_RGB32};
  temoin.setDevicePixelRatio(image.devicePixelRatio());
  CanevasQt reference{&temoin};
  reference.GarderDessins(false);
  auto fond = [](QImage& i) {
    for (int y = 0; y < i.height(); ++y)
      for (int x = 0; x < i.width(); ++x) i.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, 90));
  };
  fond(image);
  fond(temoin);

  std::vector<TComposant> cas;
  for (uint8_t d = 1; d <= 4; ++d)
    for (uint8_t s : {0, 2, 13, 50, 255})
      for (uint8_t de : {0, 1}) cas.push_back(Etat(Compo(Verin, 0, 0), s, d, 0, de));
  for (int a = 0; a < 256; a += 11) {
    cas.push_back(Etat(Compo(Moteur, 0, 0), uint8_t(a), 1));
    cas.push_back(Etat(Compo(Tapis, 0, 0), uint8_t(a), 1));
  }
  for (uint8_t e : {0, 1, 2}) {
    cas.push_back(Etat(Compo(Presse, 0, 0), uint8_t(e * 25), 2));
    cas.push_back(Etat(Compo(BoutonPoussoir, 0, 0), e, 1));
    cas.push_back(Etat(Compo(Piece, 0, 0), e, 1));
    cas.push_back(Etat(Compo(Lampe, 0, 0), e, 1));
    cas.push_back(Etat(Compo(Interrupteur, 0, 0), e, 1));
    cas.push_back(Etat(Compo(Capteur, 0, 0), e, uint8_t(e + 1)));
    cas.push_back(Etat(Compo(Temporisateur, 0, 0), e, 1, uint8_t(e * 100)));
  }
  const TPoint places[] = {{400, 300}, {401, 303}, {-30, 200},   {880, 650},
                           {300, -25}, {850, -10}, {20000, 200}, {-16384, 100}};
  auto etat = [](const Canevas& s) {
    return std::tuple(s.CouleurStylo(), s.CouleurPinceau(), s.PositionStylo().x,
                      s.PositionStylo().y, s.PoliceCourante().Couleur);
  };
  for (bool noms : {false, true}) {
    Reglages[1] = noms ? 1 : 0;
    for (TComposant c : cas) {
      for (bool effacer : {false, true}) {
        SCOPED_TRACE("type " + std::to_string(c.Genre) + " state " + std::to_string(c.Etat) +
                     " direction " + std::to_string(c.Direction) + (effacer ? " erased" : ""));
        const uint64_t repeints = surface.DessinsRepeints();
        const TCouleur couleurs[] = {0x2040C0, clNoir, 0x11AA33};
        const TCouleur pinceaux[] = {CouleurFond, CouleurFond, 0x808080};
        for (size_t k = 0; k < std::size(places); ++k) {
          const TPoint& p = places[k];
          SCOPED_TRACE("at " + std::to_string(p.x) + ", " + std::to_string(p.y));
          c.X = p.x;
          c.Y = p.y;
          c.Couleur = couleurs[k % 3];
          PoserCircuit({c});
          for (CanevasQt* s : {&surface, &reference}) {
            s->Stylo(TCouleur(0x102030 * k));
            s->Pinceau(pinceaux[k / 3 % 3]);
            CanevasCourant = s;
            DessinerComposant(1, false, effacer);
          }
          ASSERT_EQ(etat(surface), etat(reference));
        }
        ASSERT_TRUE(image == temoin);
        // A timer's dial has roundings on a half (its 30-degree ticks), which do not move with
        // it; a rod out by 255 makes a shape too large to keep.
        if (c.Genre != Temporisateur && !(c.Genre == Verin && c.Etat == 255)) {
          EXPECT_GE(surface.DessinsRepeints() - repeints, 4u) << "painted from what was kept";
        }
      }
    }
  }
}
}  // namespace

TEST_F(RenduQt, UnDessinGardeEstLeDessin) {
  ComparerAuxDessins(image, surface);
}

// The same on a picture at device pixel ratio 2, where the kept drawings are runs of device
// pixels read back from a scratch picture at that ratio.
TEST_F(RenduQt, UnDessinGardeEstLeDessinAuRatio2) {
  QImage double_{2 * image.width(), 2 * image.height(), QImage::Format_RGB32};
  double_.setDevicePixelRatio(2);
  CanevasQt deux{&double_};
  deux.Pinceau(CouleurFond);
  CanevasForm1 = CanevasCourant = &deux;
  ComparerAuxDessins(double_, deux);
  CanevasForm1 = CanevasCourant = &surface;
}

// The drawings paint their details in the background colour: once it changes, a shape kept with
// the old one must not be painted again, drawn or erased.
TEST_F(RenduQt, UnDessinGardeSuitLaCouleurDuFond) {
  QImage temoin{image.size(), QImage::Format_RGB32};
  CanevasQt reference{&temoin};
  reference.GarderDessins(false);
  image.fill(Qt::white);
  temoin.fill(Qt::white);
  const std::vector<TComposant> cas = {
      Etat(Compo(Verin, 100, 100), 20, 1),         Etat(Compo(Moteur, 300, 100), 40, 1),
      Etat(Compo(BoutonPoussoir, 500, 100), 1, 1), Etat(Compo(Lampe, 100, 300), 1, 1),
      Etat(Compo(Presse, 300, 300), 10, 2),        Etat(Compo(Tapis, 100, 500), 7, 1)};
  PoserCircuit(cas);
  for (TCouleur fond : {TCouleur(0xFFFFFF), TCouleur(0x103050), TCouleur(0xFFFFFF)}) {
    SCOPED_TRACE("background " + std::to_string(fond));
    CouleurFond = fond;
    for (uint8_t n = 1; n <= cas.size(); ++n)
      for (bool effacer : {false, true, false})
        for (CanevasQt* s : {&surface, &reference}) {
          s->Pinceau(CouleurFond);
          CanevasCourant = s;
          DessinerComposant(n, false, effacer);
        }
    ASSERT_TRUE(image == temoin);
  }
  EXPECT_GT(surface.DessinsRepeints(), 0u);
  CanevasCourant = &surface;
}

// A damaged file may place a component at the end of 32 bits, or give a library line ends two
// billion pixels apart: each is clipped to the picture before it is walked, at every device pixel
// ratio, so drawing it visits no more of its lines' pixels than the picture holds.
TEST_F(RenduQt, UnComposantLointainNeParcourtQueLImage) {
  TComposant ligne = Compo(ElementPerso, 0, 0);
  ligne.Param = 1;
  ligne.Etat = 1;
  PoserBibliotheque({Definition("Ligne", {Forme(1, 0, 0, -2000000000, 2000000000)}, {})});
  const TComposant loin = Compo(Interrupteur, 2147483642, 300);
  for (int ratio : {1, 2}) {
    SCOPED_TRACE("ratio " + std::to_string(ratio));
    QImage petite(320 * ratio, 240 * ratio, QImage::Format_RGB32);
    petite.setDevicePixelRatio(ratio);
    petite.fill(VersQColor(CouleurFond));
    CanevasQt s(&petite);
    CanevasCourant = &s;
    for (const TComposant& c : {loin, ligne}) {
      PoserCircuit({c});
      const uint64_t avant = s.PixelsParcourus();
      DessinerComposant(1, true, false);
      DessinerComposant(1, false, true);
      EXPECT_LE(s.PixelsParcourus() - avant, 4u * (320 + 240)) << int(c.Genre);
    }
    CanevasCourant = &surface;
  }
}

// A far component leaves the pen far away; the next kept drawing, which does not move the pen,
// must not take the pen's distance from its own origin in 32 bits (found by the fuzzing of the
// circuit reader: a cylinder at Y = -2 147 483 548 before a workpiece).
TEST_F(RenduQt, UnStyloLointainAvantUnDessinGarde) {
  PoserCircuit({Compo(Verin, 100, INT32_MIN + 100), Compo(Lampe, 100, 100),
                Compo(Verin, INT32_MAX - 10, 100), Compo(Piece, 200, 100)});
  Remplir();
  for (uint8_t n = 1; n <= 4; ++n) DessinerComposant(n, false, false);
  EXPECT_GT(Autres(), 0);
}
