/*
 * Writes a set of files for checking many charts against one exercise: a 20-component circuit, a
 * text of presses and expectations, and thirty circuit and chart pairs. The circuit and the charts
 * are built in the program's global tables and encoded from there, so the program has to be
 * prepared first. The circuit is encoded once and its bytes reused, while the chart is rebuilt
 * before each encoding. The charts name components by number, which ties them to the order in
 * which the circuit is laid out.
 */
#include "Classe.h"

#include <filesystem>
#include <ostream>
#include <string>

#include "Scenes.h"
#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"

namespace {

constexpr int NbVerins = 5, NbLampes = 4, NbMoteurs = 2, NbEtapesClasse = 30;
// Components: 1 the start button, 2..6 cylinders, 7..11 their end sensors, 12..15 lamps,
// 16..17 motors, 18..19 two more buttons, 20 a timer.
constexpr uint8_t Bouton = 1, PremierVerin = 2, PremierCapteur = 7, PremiereLampe = 12,
                  PremierMoteur = 16, Tempo = 20;

void Poser(uint8_t genre, int32_t x, int32_t y, uint8_t numero, uint8_t param = 0) {
  // Components count from 1. The reference is taken only after the table is adjusted to the new
  // count, as a resize of the vector would leave it dangling.
  ++NbComposants;
  AjusterComposants();
  TComposant& c = Composants[size_t(NbComposants)];
  c = {};
  c.Genre = genre;
  c.X = x;
  c.Y = y;
  c.Taille = 70;
  c.Etat = genre == Moteur ? 0 : 2;
  c.Numero = numero;
  c.Direction = 1;
  c.Param = param;
}

void BatirCircuitClasse() {
  // From zero, each call to Poser gives the next number, so the order below must match the
  // constants above: 1 + 5 + 5 + 4 + 2 + 2 + 1 = 20 components.
  NbComposants = 0;
  Poser(BoutonPoussoir, 20, 20, 1);
  for (int k = 0; k < NbVerins; ++k) Poser(Verin, 100, 100 + 80 * k, uint8_t(k + 1));
  for (int k = 0; k < NbVerins; ++k) Poser(Capteur, 208, 105 + 80 * k, uint8_t(k + 1));
  for (int k = 0; k < NbLampes; ++k) Poser(Lampe, 400, 100 + 80 * k, uint8_t(k + 1));
  for (int k = 0; k < NbMoteurs; ++k) Poser(Moteur, 550, 100 + 150 * k, uint8_t(k + 1));
  Poser(BoutonPoussoir, 20, 300, 2);
  Poser(BoutonPoussoir, 20, 400, 3);
  Poser(Temporisateur, 700, 100, 1, 10);
}

// A chain of 30 steps that the start button sets going. Step k works a cylinder, a lamp and a
// motor; below it the cylinder's end sensor (one step in three), the step's own duration (steps
// up to 20: a step-duration term names a step that must not exceed the count of components) or
// the timer. `lent` makes the duration terms longer: a chart that is late.
void BatirGrafClasse(int lent) {
  NouveauGraf();
  AjouterElement(CodeEtape, 1);
  AjouterElement(CodeTransition, 1);
  Transitions[1][1] = {Bouton, 1, 0};
  for (uint8_t k = 2; k <= NbEtapesClasse; ++k) {
    AjouterElement(CodeEtape, k);
    AjouterElement(CodeTransition, k);
    // The five cylinders are taken in turn: step 2 works component 2, step 6 component 6, and step
    // 7 component 2 again.
    const uint8_t verin = uint8_t(PremierVerin + (k - 2) % NbVerins);
    Etapes[k][1] = {verin, 1, 0};
    Etapes[k][2] = {uint8_t(PremiereLampe + k % NbLampes), 1, 0};
    Etapes[k][3] = {uint8_t(PremierMoteur + k % NbMoteurs), 1, 0};
    // Tested first, so step 21 takes a sensor although it is past 20. Sensors follow the cylinders
    // in the same order, hence the offset: step 3 works cylinder 3 and waits for sensor 3 + 5 = 8.
    if (k % 3 == 0)
      Transitions[k][1] = {uint8_t(verin + NbVerins), 1, 0};
    else if (k <= 20)
      Transitions[k][1] = {k, 3, uint8_t(8 + lent)};
    else
      Transitions[k][1] = {Tempo, 1, 0};
  }
  AjouterElement(CodeFin, 0);
  NbEtapes = NbEtapesClasse;
  NbTransitions = NbEtapesClasse;
  ModePalette = 9;
}

void Texte(const std::string& chemin, const std::string& t) {
  EcrireFichier(chemin, std::vector<uint8_t>(t.begin(), t.end()));
}

}  // namespace

bool EcrireClasse(const std::string& dossier, std::ostream& erreurs) {
  if (!PreparerProgramme()) {
    erreurs << "grafsim-bench: the language tables of the data folder could not be read\n";
    return false;
  }
  try {
    std::filesystem::create_directories(dossier + "/eleves");
    BatirCircuitClasse();
    const std::vector<uint8_t> circuit = EncoderCircuit();
    EcrireFichier(dossier + "/classe.gct", circuit);
    // Component 12 is first worked by step 4, since 4 % 4 picks the first lamp.
    Texte(dossier + "/exercice.txt",
          "# The chain of thirty steps, started three times.\n"
          "circuit classe.gct\n"
          "ticks 6000\n"
          "cylinder-speed 10\n"
          "press 1 at 10 for 5\n"
          "press 1 at 2000 for 5\n"
          "press 1 at 4000 for 5\n"
          "expect step 1 active at 0\n"
          "expect step 2 active at 10\n"
          "expect step 10 active by 200\n"
          "expect step 20 active by 250\n"
          "expect step 30 active by 350\n"
          "expect component 12 etat 1 by 100\n"
          "expect step 1 active at 1990\n"
          "expect step 2 active at 2000\n"
          "expect step 15 active by 2200\n"
          "expect step 1 active at 2400\n"
          "expect step 1 active at 5990\n");
    for (int e = 1; e <= 30; ++e) {
      const std::string nom = dossier + "/eleves/eleve" + (e < 10 ? "0" : "") + std::to_string(e);
      // Charts 5, 10, 15, 20, 25 and 30 are the late ones: their thirteen duration terms hold 20
      // instead of 8.
      BatirGrafClasse(e % 5 == 0 ? 12 : 0);
      EcrireFichier(nom + ".gct", circuit);
      EcrireFichier(nom + ".g7", OctetsGraf());
    }
    erreurs << "grafsim-bench: wrote exercice.txt, classe.gct and 30 students in " << dossier
            << "/eleves\n";
  } catch (const ErreurES& e) {
    erreurs << "grafsim-bench: " << e.what() << '\n';
    return false;
  }
  return true;
}
