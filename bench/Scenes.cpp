#include "Scenes.h"

#include "app/Reinitialisation.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Application.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/DialoguesSortie.h"
#include "platform/Fenetres.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

namespace {

FenetreMemoire degradi, form1, grafcet, form2, formR;
DialoguesSortie dialogues;

// Cells of the pattern the clusters lie on.
constexpr int32_t LargeurCellule = LargeurSurface / 5, HauteurCellule = HauteurSurface / 5;
constexpr int NbGrappes = 23;

// Place of each type in a cluster: component 11 g + k + 1 is member k of cluster g.
enum Membre : int {
  MTapis,
  MPieceTapis,
  MVerin,
  MPieceTige,
  MMoteur,
  MLampe,
  MBouton,
  MTempo,
  MInterrupteur,
  MPresse,
  MCapteur,
  NbMembres
};

uint8_t Numero(int grappe, Membre m) {
  return uint8_t(grappe * NbMembres + m + 1);
}

const TCouleur Couleurs[] = {0x000000, 0x0000C0, 0x008000, 0xC00000, 0x808000, 0x800080};

void Ajouter(uint8_t genre, int32_t x, int32_t y, uint8_t etat, uint8_t direction, uint8_t param,
             uint8_t doubleEffet, std::array<uint8_t, 21>& rangs) {
  TComposant c;
  c.Genre = genre;
  c.X = x;
  c.Y = y;
  c.Taille = 70;
  c.Etat = etat;
  c.Numero = ++rangs[genre];
  c.Direction = direction;
  c.Couleur = Couleurs[size_t(NbComposants) % std::size(Couleurs)];
  c.Param = param;
  c.DoubleEffet = doubleEffet;
  ++NbComposants;
  AjusterComposants();
  Composants[size_t(NbComposants)] = c;
}

void Action(uint8_t etape, size_t k, uint8_t composant) {
  Etapes[etape][k] = {composant, 1, 0};
}

}  // namespace

bool PreparerProgramme() {
  InstallerDialogues(&dialogues);
  DossierExecutable = TrouverDossierExecutable();
  degradi = form1 = grafcet = form2 = formR = {};
  form1.L = LargeurSurface;
  form1.H = HauteurSurface;
  FenetreDegradi = &degradi;
  FenetreForm1 = &form1;
  FenetreGrafcet = &grafcet;
  FenetreForm2 = &form2;
  FenetreFormR = &formR;
  ReinitialiserGlobales();
  Timer1Graf.Enabled = false;
  Timer1Graf.Interval = 10;
  LargeurCase = uint8_t(LargeurImageGraf / 15);
  HauteurCase = uint8_t(HauteurImageGraf / 22);
  return ChargerLangue(form1, Reglages[0]);
}

void BatirCircuit() {
  NouveauCircuit();
  std::array<uint8_t, 21> rangs{};
  for (int g = 0; g < NbGrappes; ++g) {
    const int32_t x = (g % 5) * LargeurCellule, y = (g / 5) * HauteurCellule;
    Ajouter(Tapis, x + 10, y + 190, 0, 1, 0, 0, rangs);
    Ajouter(Piece, x + 150, y + 182, 2, 1, 0, 0, rangs);
    Ajouter(Verin, x + 10, y + 10, 10, 1, 0, 0, rangs);
    Ajouter(Piece, x + 95, y + 12, 2, 1, 0, 0, rangs);
    Ajouter(Moteur, x + 130, y + 60, 0, 1, 0, 0, rangs);
    Ajouter(Lampe, x + 160, y + 70, 2, 1, 0, 0, rangs);
    Ajouter(BoutonPoussoir, x + 210, y + 60, 2, 1, 0, 0, rangs);
    Ajouter(Temporisateur, x + 240, y + 50, 2, 1, 20, 0, rangs);
    Ajouter(Interrupteur, x + 290, y + 100, 2, 1, 0, 0, rangs);
    Ajouter(Presse, x + 330, y + 10, 10, 2, 0, 0, rangs);
    Ajouter(Capteur, x + 360, y, 0, 1, 0, 0, rangs);
  }
  // The two free places of the last row: a cylinder pointing down and a double-acting one
  // pointing left, across the last cluster's belt.
  Ajouter(Verin, 4 * LargeurCellule - 150, 4 * HauteurCellule + 40, 10, 2, 0, 0, rangs);
  Ajouter(Verin, 4 * LargeurCellule - 40, 4 * HauteurCellule + 170, 30, 3, 0, 1, rangs);
}

void BatirGrafTick() {
  NouveauGraf();
  // The designed engine's tick, as the figures measured it before charts had a mode.
  GrafNorme.Mode = TModeEvolution::Concu;
  AjouterElement(CodeEtape, 1);
  AjouterElement(CodeTransition, 1);
  AjouterElement(CodeDivEt, 0);
  for (uint8_t s = 2; s <= 10; ++s) {
    AjouterElement(CodeEtape, s);
    if (s < 10) AjouterElement(CodeTransition, s);
  }
  AjouterElement(CodeConvEt, 0);
  AjouterElement(CodeEtape, 11);
  AjouterElement(CodeTransition, 10);
  AjouterElement(CodeFin, 0);
  AjouterElement(CodeFermeEt, 0);
  NbEtapes = 11;
  NbTransitions = 10;
  ModePalette = 6;

  // Step k works clusters k - 1 and k + 9.
  for (uint8_t k = 1; k <= 10; ++k) {
    const int a = k - 1, b = k + 9;
    Action(k, 1, Numero(a, MLampe));
    Action(k, 2, Numero(a, MVerin));
    Action(k, 3, Numero(a, MTapis));
    Action(k, 4, Numero(a, MMoteur));
    Action(k, 5, Numero(a, MPresse));
    Action(k, 6, Numero(a, MBouton));
    Action(k, 7, Numero(a, MTempo));
    Action(k, 8, Numero(b, MVerin));
    Action(k, 9, Numero(b, MTapis));
    Action(k, 10, Numero(b, MMoteur));
  }
  // Below step k: sensor of cluster k - 1 + sensor of cluster k + 9 + NOT lamp of step k + 1.
  for (uint8_t k = 1; k <= 9; ++k) {
    Transitions[k][1] = {Numero(k - 1, MCapteur), 1, 1};
    Transitions[k][2] = {Numero(k + 9, MCapteur), 1, 1};
    Transitions[k][3] = {Numero(k, MLampe), 2, 0};
  }
  // Transition 10 (step 11 back to step 1) is empty: always true.
}

void BatirGraf99() {
  NouveauGraf();
  uint8_t etapes = 0, transitions = 0;
  auto etape = [&] { AjouterElement(CodeEtape, ++etapes); };
  auto transition = [&] { AjouterElement(CodeTransition, ++transitions); };
  etape();
  for (int bloc = 0; NbElementsGraf < MaxElementsGraf; ++bloc) {
    if (bloc % 2 == 0) {
      // OR: two branches of transition, step, transition, joined, then a step.
      AjouterElement(CodeDivOu, 0);
      transition();
      etape();
      transition();
      AjouterElement(CodeConvOu, 0);
      transition();
      etape();
      transition();
      AjouterElement(CodeFermeOu, 0);
      etape();
    } else {
      // AND: a transition, two branches of steps, joined, a transition and a step.
      transition();
      AjouterElement(CodeDivEt, 0);
      etape();
      transition();
      etape();
      AjouterElement(CodeConvEt, 0);
      etape();
      AjouterElement(CodeFermeEt, 0);
      transition();
      etape();
    }
  }
  NbEtapes = etapes;
  NbTransitions = transitions;
  ModePalette = 1;

  const uint8_t nb = uint8_t(NbComposants);
  for (uint8_t s = 1; s <= etapes; ++s)
    for (size_t k = 1; k <= 10; ++k)
      Etapes[s][k] = {uint8_t((s * 10 + k) % nb + 1), uint8_t(k % 2 == 0 ? 2 : 1), 1};
  for (uint8_t t = 1; t <= transitions; ++t)
    for (size_t k = 1; k <= 10; ++k) {
      TTerme& terme = Transitions[t][k];
      switch (k % 4) {
        case 0:  // a step duration; its delay also joins the next term (1 OR, 2 AND)
          terme = {uint8_t(t % etapes + 1), 3, uint8_t(k % 3 == 0 ? 1 : 2)};
          break;
        case 1:  // a timer, shown by its preset
          terme = {Numero(int(t + k) % NbGrappes, MTempo), 1, 2};
          break;
        default:  // a component, plain or negated, OR or AND the next
          terme = {uint8_t((t * 7 + k) % nb + 1), uint8_t(k % 4 == 2 ? 2 : 1),
                   uint8_t(k == 10 ? 0 : k % 2 + 1)};
          break;
      }
    }
}

std::vector<uint8_t> EtapesActives() {
  std::vector<uint8_t> a;
  for (int s = 1; s <= NbEtapes; ++s)
    if (Suites[size_t(s)].Active == 1) a.push_back(uint8_t(s));
  return a;
}

int AmenerAuRegime(int maxTicks) {
  // The execute command analyses the grid of the last layout, as the window shows it.
  DessinerGraf();
  Excuter2Click();
  for (int t = 1; t <= maxTicks; ++t)
    if (!UnTick()) return t;
  return 0;
}

bool UnTick() {
  TickMarche();
  return TickFranchi;
}

void PreparerPireTick(const std::vector<TComposant>& circuitInitial) {
  // The settling run moved the workpieces away from the rods and along the belts: they go back
  // where they were built, so that every rod pushes and every belt carries.
  for (size_t n = 1; n < Composants.size() && n < circuitInitial.size(); ++n) {
    Composants[n].X = circuitInitial[n].X;
    Composants[n].Y = circuitInitial[n].Y;
  }
  for (uint8_t s : EtapesActives())
    for (size_t k = 1; k <= 10; ++k) {
      const uint8_t n = Etapes[s][k].Composant;
      if (n == 0) continue;
      TComposant& c = Composants[n];
      if (c.Genre == Verin || c.Genre == Presse) {
        c.Param = 4;
        c.Etat = 25;
      }
    }
}
