#include "Commun.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/Demarrage.h"
#include "app/Reinitialisation.h"
#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "grafcet/Graf.h"
#include "platform/Application.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/Fenetres.h"
#include "render/Dessin.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

namespace {

// Every box is dropped and every question answered No or Cancel: a reader's refusal is a
// message, which the targets do not need to see.
class DialoguesMuets : public Dialogues {
 public:
  void Message(const std::string&, const std::string&) override {}
  void Erreur(const std::string&) override {}
  bool Question(const std::string&) override { return false; }
  Reponse QuestionAnnulable(const std::string&) override { return Reponse::Annuler; }
  Saisie DemanderTexte(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  std::optional<std::string> Ouvrir(const FiltreFichier&) override { return std::nullopt; }
  std::optional<std::string> Enregistrer(const FiltreFichier&) override { return std::nullopt; }
  std::optional<TCouleur> Couleur(TCouleur, const std::string&) override { return std::nullopt; }
  std::optional<TPolice> Police(const TPolice&) override { return std::nullopt; }
};

DialoguesMuets muets;
FenetreMemoire degradi, form1, grafcet, form2, formR;
CanevasTrace surfaceCircuit, surfaceGraf;
CanevasMuet muet;

constexpr const char* Prefixe = "grafsim-fuzz-";

// The folders of runs that were killed (libFuzzer leaves on a signal without the exit handlers).
void EffacerOrphelins() {
  std::error_code e;
  for (const auto& entree : std::filesystem::directory_iterator("/dev/shm", e)) {
    const std::string nom = entree.path().filename().string();
    if (nom.rfind(Prefixe, 0) != 0) continue;
    const long pid = std::strtol(nom.c_str() + std::strlen(Prefixe), nullptr, 10);
    if (pid > 0 && kill(pid_t(pid), 0) == -1 && errno == ESRCH)
      std::filesystem::remove_all(entree.path(), e);
  }
}

void EffacerDossier() {
  std::error_code e;
  std::filesystem::remove_all(DossierEssai(), e);
}

TForme Forme(uint8_t sorte, int32_t dx, int32_t dy, int32_t l, int32_t h, uint8_t plein) {
  TForme f;
  f.Sorte = sorte;
  f.DX = dx;
  f.DY = dy;
  f.Largeur = l;
  f.Hauteur = h;
  f.Plein = plein;
  return f;
}

TComposant Composant(uint8_t genre, int32_t x, int32_t y, uint8_t etat, uint8_t param,
                     uint8_t direction, uint8_t doubleEffet) {
  TComposant c;
  c.Genre = genre;
  c.X = x;
  c.Y = y;
  c.Taille = 70;
  c.Etat = etat;
  c.Numero = 1;
  c.Direction = direction;
  c.Couleur = 0x0000FF;
  c.Param = param;
  c.DoubleEffet = doubleEffet;
  return c;
}

}  // namespace

const std::string& DossierEssai() {
  // Never destroyed: the exit handler that removes the folder runs after static destructors.
  static const std::string* dossier = [] {
    EffacerOrphelins();
    auto d = new std::string("/dev/shm/" + std::string(Prefixe) + std::to_string(getpid()));
    std::filesystem::create_directories(*d + "/data");
    std::atexit(EffacerDossier);
    return d;
  }();
  return *dossier;
}

std::string EcrireEssai(const std::string& nom, const uint8_t* octets, size_t taille) {
  const std::string chemin = DossierEssai() + "/" + nom;
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  if (!f) std::abort();  // the scratch folder must be writable: nothing can be fuzzed otherwise
  if (taille != 0 && std::fwrite(octets, 1, taille, f) != taille) std::abort();
  std::fclose(f);
  return chemin;
}

void Exiger(bool condition, const char* quoi) {
  if (condition) return;
  std::fprintf(stderr, "grafsim: %s\n", quoi);
  std::abort();
}

void Depart() {
  InstallerDialogues(&muets);
  DossierExecutable = DossierEssai();
  degradi = {};
  form1 = {};
  grafcet = {};
  form2 = {};
  formR = {};
  FenetreDegradi = &degradi;
  FenetreForm1 = &form1;
  FenetreGrafcet = &grafcet;
  FenetreForm2 = &form2;
  FenetreFormR = &formR;
  form1.L = 1024;
  form1.H = 768;

  surfaceCircuit.Vider();
  surfaceGraf.Vider();
  CanevasForm1 = &surfaceCircuit;
  CanevasImage1 = &surfaceGraf;
  ReinitialiserGlobales();

  // Short names and numbered messages, the "%s" ones with their argument.
  const char* noms[] = {"",      "Verin",  "Moteur", "Bouton",  "Piece", "Lampe",
                        "Tempo", "Presse", "Inter",  "Capteur", "Tapis"};
  for (size_t k = 1; k <= 10; ++k) NomsElements[k] = noms[k];
  for (size_t n = 1; n <= size_t(NbMessages); ++n) Messages[n] = "M" + std::to_string(n);
  Messages[24] += " %s";
  Messages[32] += " %s";
  Messages[33] += " %s";
}

void BibliothequeFixe() {
  ElementsPerso.assign(1, TElementPerso{});
  for (uint8_t k = 1; k <= 3; ++k) {
    TElementPerso d;
    d.Nom = "Perso" + std::to_string(k);
    d.NbFormes1 = 2;
    d.NbFormes2 = 1;
    d.Formes[1][0] = Forme(2, 0, 0, 30, 20, 1);
    d.Formes[2][0] = Forme(1, -5, 10, 40, -15, 0);
    d.Formes[1][1] = Forme(3, 0, 0, 30, 30, k == 2 ? 1 : 0);
    d.Comportement = k;
    ElementsPerso.push_back(d);
  }
  NbElementsPerso = 3;
}

void CircuitFixe() {
  BibliothequeFixe();
  // The belt and the motor come last and lie apart from the rest where they can: their drawings
  // turn points through sines, and the first overlapping component is redrawn at every press.
  const TComposant composants[] = {
      Composant(Verin, 100, 100, 2, 0, 1, 0),        Composant(BoutonPoussoir, 20, 20, 2, 0, 1, 0),
      Composant(Piece, 180, 105, 2, 0, 1, 0),        Composant(Lampe, 300, 20, 2, 0, 1, 0),
      Composant(Temporisateur, 400, 20, 2, 5, 1, 0), Composant(Presse, 250, 150, 2, 0, 2, 1),
      Composant(Interrupteur, 500, 20, 1, 0, 1, 0),  Composant(Capteur, 200, 100, 2, 0, 3, 0),
      Composant(ElementPerso, 190, 110, 2, 1, 1, 0), Composant(Tapis, 100, 130, 0, 0, 1, 0),
      Composant(Moteur, 700, 400, 0, 0, 1, 0),
  };
  NbComposants = int32_t(std::size(composants));
  AjusterComposants();
  size_t i = 1;
  for (const auto& c : composants) Composants[i++] = c;
}

CanevasTrace& SurfaceCircuit() {
  return surfaceCircuit;
}

CanevasTrace& SurfaceGraf() {
  return surfaceGraf;
}

void CircuitMuet() {
  CanevasCourant = &muet;
}

void GrafMuet() {
  CanevasGraf = &muet;
}

// Undefined behaviour is a finding like any other: stop at the first report, with its stack,
// whatever the sanitizer's recovery default.
extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}

bool EchantillonQt(const uint8_t* octets, size_t taille, uint32_t unSur) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (size_t i = 0; i < taille; ++i) h = (h ^ octets[i]) * 16777619u;
  return unSur <= 1 || h % unSur == 0;
}
