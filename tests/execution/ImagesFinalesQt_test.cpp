// The runner draws its pictures once, after the last tick, as the windows repaint them. The same
// run drawn at every tick, as the windows draw it while it runs, must leave the same pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Scenes.h"
#include "app/Demarrage.h"
#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "commun/Fixture.h"
#include "commun/Outil.h"
#include "execution/Conduite.h"
#include "form1/Fichiers.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Palette.h"
#include "platform/CanevasQt.h"
#include "platform/Chemins.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

namespace fs = std::filesystem;

namespace {

struct Images {
  QImage Circuit, Graf;
};

// The run as the windows work it: both surfaces drawn on by every tick, the circuit surface's
// brush in the background colour as the main window leaves it.
Images DessineAChaqueTick(const fs::path& circuit, const fs::path& graf, int ticks) {
  ReinitialiserTout();
  DossierExecutable = GRAFSIM_BIN;
  Images r{QImage(1280, 800, QImage::Format_RGB32), QImage(308, 457, QImage::Format_RGB32)};
  {
    CanevasQt c(&r.Circuit), g(&r.Graf);
    r.Graf.fill(Qt::white);
    CanevasImage1 = CanevasGraf = &g;
    Palette::DimensionnerCases(308, 457);
    EXPECT_TRUE(ChargerLangue(*FenetreForm1, 1));
    NouveauCircuit();
    r.Circuit.fill(VersQColor(CouleurFond));
    c.Pinceau(CouleurFond);
    CanevasForm1 = CanevasCourant = &c;
    NouveauGraf();
    ChargerBibliotheque();
    EXPECT_TRUE(OuvrirCircuit(circuit.string()));
    EXPECT_TRUE(OuvrirGrafDepuis(graf.string()));
    Timer1Graf.FixerInterval(10);
    DessinerGraf();
    Excuter2Click();
    for (int t = 1; t <= ticks && Timer1Graf.Enabled; ++t) TickMarche();
    CanevasForm1 = CanevasCourant = CanevasImage1 = CanevasGraf = nullptr;
  }
  return r;
}

Images DessineALaFin(const fs::path& dossier, const fs::path& circuit, const fs::path& graf,
                     int ticks) {
  const Sortie s = LancerOutil("grafsim-run", dossier.string(),
                               {"--ticks", std::to_string(ticks), "--png", "fin.png", "--chart-png",
                                "fin-graf.png", circuit.string(), graf.string()});
  EXPECT_EQ(s.Code, 0) << s.Erreurs;
  Images r;
  r.Circuit.load(QString::fromStdString((dossier / "fin.png").string()));
  r.Graf.load(QString::fromStdString((dossier / "fin-graf.png").string()));
  return r;
}

// How many components' drawings touch each pixel, in the final state: each drawn alone on a
// picture of a colour no drawing uses.
std::vector<uint8_t> Recouvrements(int largeur, int hauteur) {
  std::vector<uint8_t> n(size_t(largeur) * size_t(hauteur), 0);
  QImage image(largeur, hauteur, QImage::Format_RGB32);
  for (int i = 1; i <= NbComposants; ++i) {
    image.fill(QColor(1, 2, 3));
    {
      CanevasQt c(&image);
      c.Pinceau(CouleurFond);
      CanevasForm1 = CanevasCourant = &c;
      DessinerComposant(uint8_t(i), false, false);
      CanevasForm1 = CanevasCourant = nullptr;
    }
    for (int y = 0; y < hauteur; ++y) {
      const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < largeur; ++x)
        if ((ligne[x] & 0xFFFFFF) != 0x010203) ++n[size_t(y) * size_t(largeur) + size_t(x)];
    }
  }
  return n;
}

// The pixels where two pictures differ, and the box around them.
std::string Ecarts(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int n = 0, x0 = a.width(), y0 = a.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) {
        ++n;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (n == 0) return "";
  return std::to_string(n) + " pixels in " + std::to_string(x0) + "," + std::to_string(y0) +
         " .. " + std::to_string(x1) + "," + std::to_string(y1);
}

// A circuit of built-in components thrown at random over the surface, and a chain of steps
// working them, each transition on a component's state or a step's duration.
void BatirAuHasard(std::mt19937& hasard) {
  auto tirer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
  NouveauCircuit();
  const int n = tirer(5, 40);
  for (int i = 1; i <= n; ++i) {
    ++NbComposants;
    AjusterComposants();
    TComposant& c = Composants[size_t(NbComposants)];
    c = {};
    c.Genre = uint8_t(tirer(1, 10));
    c.X = tirer(0, 1100);
    c.Y = tirer(0, 700);
    c.Taille = uint8_t(tirer(30, 90));
    c.Etat = uint8_t(tirer(0, 2));
    c.Numero = uint8_t(tirer(1, 9));
    c.Direction = uint8_t(tirer(1, 4));
    c.Couleur = uint32_t(tirer(0, 0xFFFFFF));
    c.DoubleEffet = uint8_t(tirer(0, 1));
  }
  NouveauGraf();
  // The record's random actions press a component both ways in one step at times, which the
  // designed engine works one press after the other and the standard one refuses: designed.
  GrafNorme.Mode = TModeEvolution::Concu;
  const int etapes = tirer(2, 12);
  for (int k = 1; k <= etapes; ++k) {
    AjouterElement(CodeEtape, uint8_t(k));
    AjouterElement(CodeTransition, uint8_t(k));
    const int actions = tirer(0, 4);
    for (int a = 1; a <= actions; ++a)
      Etapes[size_t(k)][size_t(a)] = {uint8_t(tirer(1, n)), uint8_t(tirer(0, 1)), 0};
    if (tirer(0, 2) == 0)
      Transitions[size_t(k)][1] = {uint8_t(k), 3, uint8_t(tirer(1, 30))};
    else
      Transitions[size_t(k)][1] = {uint8_t(tirer(1, n)), uint8_t(tirer(1, 2)), 0};
  }
  AjouterElement(CodeFin, 0);
  NbEtapes = NbTransitions = uint8_t(etapes);
}

class ImagesFinales : public Grafsim {
 protected:
  fs::path ici;
  void SetUp() override {
    Grafsim::SetUp();
    ici = fs::temp_directory_path() / ("grafsim-images-finales-" + std::to_string(::getpid()));
    fs::create_directories(ici);
  }
  void TearDown() override {
    fs::remove_all(ici);
    Grafsim::TearDown();
  }
  // The circuit pictures may differ only inside the drawings, where the run drawn at every tick
  // leaves the traces of its erasing: a component that moves or turns is erased and drawn again
  // alone, over its neighbours, and the erase takes what of them lay under its former drawing;
  // the window's repaint, like the drawing once, stacks them by type. Outside every drawing
  // the two pictures agree: nothing is left behind. With `pareil`, the pictures agree
  // everywhere.
  void Comparer(const fs::path& circuit, const fs::path& graf, int ticks, bool pareil) {
    const Images fin = DessineALaFin(ici, circuit, graf, ticks);
    const Images tick = DessineAChaqueTick(circuit, graf, ticks);
    ASSERT_FALSE(fin.Circuit.isNull());
    ASSERT_FALSE(fin.Graf.isNull());
    EXPECT_EQ(Ecarts(fin.Graf, tick.Graf), "") << "chart";
    if (pareil) {
      EXPECT_EQ(Ecarts(fin.Circuit, tick.Circuit), "") << "circuit";
    }
    const auto recouvre = Recouvrements(1280, 800);
    int dehors = 0;
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 1280; ++x)
        if ((fin.Circuit.pixel(x, y) & 0xFFFFFF) != (tick.Circuit.pixel(x, y) & 0xFFFFFF) &&
            recouvre[size_t(y) * 1280 + size_t(x)] == 0)
          ++dehors;
    EXPECT_EQ(dehors, 0) << "pixels that differ outside every drawing";
  }
};

}  // namespace

TEST_F(ImagesFinales, LesFixturesDesScenarios) {
  const fs::path d = GRAFSIM_FIXTURES "/execution";
  for (const char* nom : {"verin", "tapis", "et", "cycle", "bouton"})
    for (int ticks : {0, 7, 300}) {
      SCOPED_TRACE(std::string(nom) + " " + std::to_string(ticks));
      // On the belt a workpiece moves over the belt's drawing, and the cylinder's rod over its
      // sensor; elsewhere nothing that changes overlaps anything.
      const bool chevauche = std::string(nom) == "tapis" || std::string(nom) == "cycle";
      Comparer(d / (std::string(nom) + ".gct"), d / (std::string(nom) + ".g7"), ticks,
               !chevauche || ticks == 0);
    }
}

// The 255 components and the chart of the worst tick, and the chart of 99 elements.
TEST_F(ImagesFinales, LesScenesLesPlusLourdes) {
  BatirCircuit();
  EcrireFichier((ici / "tick.gct").string(), EncoderCircuit());
  BatirGrafTick();
  EcrireFichier((ici / "tick.g7").string(), OctetsGraf());
  BatirGraf99();
  EcrireFichier((ici / "graf99.g7").string(), OctetsGraf());
  for (int ticks : {0, 19, 200}) {
    SCOPED_TRACE(ticks);
    Comparer(ici / "tick.gct", ici / "tick.g7", ticks, ticks == 0);
    Comparer(ici / "tick.gct", ici / "graf99.g7", ticks, ticks == 0);
  }
}

TEST_F(ImagesFinales, DesCircuitsEtDesGrafsAuHasard) {
  std::mt19937 hasard(20261225);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    BatirAuHasard(hasard);
    EcrireFichier((ici / "h.gct").string(), EncoderCircuit());
    EcrireFichier((ici / "h.g7").string(), OctetsGraf());
    Comparer(ici / "h.gct", ici / "h.g7", 1 + k * 25, false);
  }
}
