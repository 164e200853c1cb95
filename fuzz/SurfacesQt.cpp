// The real Qt drawing surfaces of the targets, over pictures in memory on Qt's offscreen
// platform, and the time limit of a drawing.
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Commun.h"
#include "platform/CanevasQt.h"

namespace {
struct SurfaceEnMemoire {
  QImage Image;
  CanevasQt Canevas{&Image};
  SurfaceEnMemoire(int largeur, int hauteur, int ratio)
      : Image(largeur * ratio, hauteur * ratio, QImage::Format_RGB32) {
    Image.setDevicePixelRatio(ratio);
    Canevas.ImageChangee();
  }
};

std::unique_ptr<SurfaceEnMemoire> surfaces[2][2];  // [circuit or chart][ratio 1 or 2]

Canevas& Surface(int quoi, int ratio, int largeur, int hauteur) {
  auto& s = surfaces[quoi][ratio == 2 ? 1 : 0];
  if (!s) s = std::make_unique<SurfaceEnMemoire>(largeur, hauteur, ratio == 2 ? 2 : 1);
  s->Image.fill(0xFFFFFAF0);
  s->Canevas.Oublier();
  return s->Canevas;
}
}  // namespace

// Fonts need the application's platform: made once, before the first input, so that what Qt
// builds for good on its first text is not taken for a leak of an input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char nom[] = "fuzz";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication application(argc, argv);
  for (int ratio : {1, 2}) {
    Canevas& c = SurfaceCircuitQt(ratio);
    c.EcrireTexte(0, 0, "Verin1");
    c.GrasPolice(true);
    c.EcrireTexte(0, 0, "Verin1");
    c.GrasPolice(false);
  }
  return 0;
}

Canevas& SurfaceCircuitQt(int ratio) {
  return Surface(0, ratio, 320, 240);
}

Canevas& SurfaceGrafQt(int ratio) {
  return Surface(1, ratio, 308, 457);
}

void DessinBorne(const char* quoi, void (*dessiner)()) {
  const auto debut = std::chrono::steady_clock::now();
  dessiner();
  const double secondes =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  if (secondes <= SecondesDessinMax) return;
  std::fprintf(stderr, "grafsim: %s took %.1f s on the Qt surface\n", quoi, secondes);
  std::abort();
}
