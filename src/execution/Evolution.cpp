#include "execution/Evolution.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "circuit/Composant.h"
#include "execution/Analyse.h"
#include "execution/Entrees.h"
#include "execution/EvolutionNorme.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Application.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "simulation/Actionnement.h"
#include "textes/Langue.h"

namespace {

bool EtapeValide(uint8_t n) {
  return n >= 1 && n <= MaxEtapes;
}

bool ComposantValide(uint8_t n) {
  return n >= 1 && n <= NbComposants && size_t(n) < Composants.size();
}

// A step's running time lives in the Lien byte of its first action, which the chart file saves.
uint8_t& Temps(uint8_t n) {
  return Etapes[n][1].Lien;
}

// Activating "no step" (a successor the grid did not provide) writes nothing.
void Activer(uint8_t n, uint8_t valeur) {
  if (!EtapeValide(n)) return;
  if (valeur == 1 && Suites[n].Active != 1) EtapesActivees.push_back(n);
  Suites[n].Active = valeur;
}

void Franchie(uint8_t t) {
  TransitionsFranchies.push_back(t);
}

bool EstActive(uint8_t n) {
  return EtapeValide(n) && Suites[n].Active == 1;
}

void Executer(uint8_t n) {
  ExecuterEtape(PositionEtape(n));
}

void ViderSurlignage() {
  PositionsActives.fill({});
  PositionsAttente.fill({});
}

// The title's characters from the second on, then the first; whole UTF-8 characters, so that a
// file name with accents keeps scrolling as text.
std::string TitreTourne(const std::string& t) {
  if (t.empty()) return t;
  size_t n = 1;
  while (n < t.size() && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) ++n;
  return t.substr(n) + t.substr(0, n);
}

}  // namespace

uint8_t TempsEtape(uint8_t n) {
  return EtapeValide(n) ? Temps(n) : 0;
}

void DemarrerEvolution() {
  // A step's time starts from nothing: the byte that keeps it also holds what the editor or an
  // earlier run left there, which a saved chart keeps.
  for (size_t s = 1; s <= MaxEtapes; ++s) Temps(uint8_t(s)) = 0;
  Application.FixerTitre(TexteCredit);
  Timer1Graf.FixerEnabled(true);
  ToolButton14Actif = false;
  ToolButton17Actif = true;
  ImageExcuter2 = 8;
  ViderSurlignage();
  PositionsAttente[1] = {2, 1};
  PositionsActives[1] = {1, 1};
}

// The title is not restored and nothing is released: the installation stays as the run left it.
void ArreterEvolution() {
  // A paused run stops like a running one; the next start is not paused.
  Timer1Graf.Suspendue = false;
  Timer1Graf.FixerEnabled(false);
  ToolButton17Actif = false;
  ToolButton14Actif = true;
  ImageExcuter2 = 5;
  ViderSurlignage();
}

void SignalerExecution() {
  // A copy: an observer may register or leave while the list is walked.
  const auto observateurs = SurEtatExecution;
  for (const auto& f : observateurs)
    if (f) f();
}

void Timer1Timer() {
  // At 1 ms a tick the byte would wrap before reaching 400 ms: it turns at its top instead.
  if (int64_t(CompteurTitre) * Timer1Graf.Interval >= 400 || CompteurTitre == 255) {
    CompteurTitre = 0;
    Application.FixerTitre(TitreTourne(Application.Titre));
  } else {
    ++CompteurTitre;
  }
  if (ModeMarche() == TModeEvolution::Concu) {
    TickFranchi = Evolution();
    // The values read out beside the chart include those of the transitions awaited now: after
    // a firing, the ones the new steps wait on are read at once, beside the one that just fired.
    if (TickFranchi) {
      EvaluerAttentesSansEffet(false);
      DessinerGraf();
    }
    return;
  }
  std::string arret;
  TickFranchi = EvolutionNorme(arret);
  if (!arret.empty()) {
    // Stopped before the box is shown, so that no tick runs while it is open.
    ArreterEvolution();
    SignalerExecution();
    DessinerGraf();
    LesDialogues().Message(arret);
    return;
  }
  if (TickFranchi) {
    EvaluerAttentesNorme();
    DessinerGraf();
  }
}

void EvaluerAttentesSansEffet(bool oublierLesAutres) {
  if (oublierLesAutres)
    for (auto& e : Evaluations) e.Evaluee = false;
  for (int s = 1; s <= NbEtapes && s <= MaxEtapes; ++s) {
    const TSuite& su = Suites[size_t(s)];
    if (su.Active != 1) continue;
    switch (su.Modele) {
      case StructureSimple:
      case StructureDivEt:
      case StructureConvOu:
      case StructureFermeOu:
      case StructureFermeEt:
        ReceptiviteSansEffet(su.TransitionSuivante);
        break;
      case StructureDivOu:
        // As the engine: the second branch is read only when the first would not fire.
        if (!ReceptiviteSansEffet(su.TransitionSuivante))
          ReceptiviteSansEffet(su.TransitionSuivante2);
        break;
      default:
        break;
    }
  }
}

void SituationInitiale() {
  if (ModeMarche() == TModeEvolution::Norme) {
    DemarrerNorme();
    return;
  }
  Suites[1].Active = 1;
}

void tempdexecution1Click() {
  const std::string titre = Messages[23];
  auto saisie =
      LesDialogues().DemanderTexte(titre, titre + " :", std::to_string(Timer1Graf.Interval));
  if (!saisie.Ok) return;
  // A text that is not a number ends the command with the conversion error: the interval stays.
  const int32_t ms = LireEntier(saisie.Texte);
  // A timer of 0 ms would spin the event loop and the step-duration texts would all read 0 ms.
  if (ms <= 0) {
    LesDialogues().Message(Messages[38]);
    return;
  }
  Timer1Graf.FixerInterval(ms);
}

bool Evolution() {
  PositionsActives[2] = PositionsActives[3] = {};
  PositionsAttente[2] = PositionsAttente[3] = {};
  PositionsActives[1] = {1, 1};
  TransitionsFranchies.clear();
  EtapesActivees.clear();
  for (auto& e : Evaluations) e.Evaluee = false;

  // Taken once: a step activated during this tick is first tested on the next one.
  std::vector<uint8_t> actives;
  for (int s = 1; s <= NbEtapes && s <= MaxEtapes; ++s)
    if (Suites[size_t(s)].Active == 1) actives.push_back(uint8_t(s));

  bool tire = false;
  for (uint8_t s : actives) {
    const TSuite su = Suites[s];
    switch (su.Modele) {
      case StructureSimple:
      case StructureConvOu:
      case StructureFermeOu:
        if (Receptivite(su.TransitionSuivante)) {
          tire = true;
          Franchie(su.TransitionSuivante);
          Activer(s, 0);
          Activer(su.EtapeSuivante, 1);
          DesactiverEtape(s);
          Executer(su.EtapeSuivante);
        } else {
          Executer(s);
        }
        break;
      case StructureDivEt:
        if (Receptivite(su.TransitionSuivante)) {
          tire = true;
          Franchie(su.TransitionSuivante);
          Activer(s, 0);
          Activer(su.EtapeSuivante, 1);
          Activer(su.EtapeSuivante2, 1);
          DesactiverEtape(s);
          Executer(su.EtapeSuivante);
          Executer(su.EtapeSuivante2);
        } else {
          Executer(s);
        }
        break;
      case StructureDivOu: {
        // The second branch is tested only when the first does not fire.
        const bool premiere = Receptivite(su.TransitionSuivante);
        const bool seconde = !premiere && Receptivite(su.TransitionSuivante2);
        if (premiere || seconde) {
          tire = true;
          Franchie(premiere ? su.TransitionSuivante : su.TransitionSuivante2);
          DesactiverEtape(s);
          Activer(s, 0);
          const uint8_t a = premiere ? su.EtapeSuivante : su.EtapeSuivante2;
          const uint8_t b = premiere ? su.Etape3 : su.Etape4;
          Activer(a, 1);
          Executer(a);
          if (b != 0) {
            Activer(b, 1);
            Executer(b);
          }
        } else {
          Executer(s);
        }
        break;
      }
      case StructureConvEt:
        Executer(s);
        break;
      case StructureFermeEt: {
        const bool vraie = Receptivite(su.TransitionSuivante);
        if (vraie && EstActive(su.EtapeSuivante2)) {
          tire = true;
          Franchie(su.TransitionSuivante);
          Activer(s, 0);
          Activer(su.EtapeSuivante2, 0);
          Activer(su.EtapeSuivante, 1);
          DesactiverEtape(s);
          DesactiverEtape(su.EtapeSuivante2);
          Executer(su.EtapeSuivante);
        } else {
          Executer(s);
        }
        break;
      }
      default:
        // Nothing below the step (the chart ends on it, a lone step): it stays active and works
        // its actions every tick, like a step whose transition does not fire.
        Executer(s);
        break;
    }
  }

  SurlignerEtapesActives();
  return tire;
}

namespace {

// One term's value; `compter` false reads a timer's countdown without counting it down.
bool Terme(uint8_t t, uint8_t j, bool compter) {
  if (t > MaxTransitions || j < 1 || j > 10) return false;
  const TTerme& terme = Transitions[t][j];
  if (terme.Mode == 3) {
    if (terme.Objet == 0 || terme.Objet > NbEtapes || terme.Objet > MaxEtapes) return false;
    return Temps(terme.Objet) >= terme.Lien;
  }
  bool valeur = false;
  if (terme.Objet == 0) {
    valeur = true;
  } else if (!ComposantValide(terme.Objet)) {
    // A component deleted since the chart was written: no state to test.
    return false;
  } else {
    valeur = EtatComposant(terme.Objet, compter);
  }
  return terme.Mode == 2 ? !valeur : valeur;
}

// The sum of products, each term's value kept in the transition's evaluation record.
bool Evaluer(uint8_t t, bool compter) {
  // Transition 0 (a jump with nothing below it, say) names no transition: it never fires.
  if (t == 0 || t > NbTransitions || t > MaxTransitions) return false;
  TEvaluation& ev = Evaluations[t];
  ev.Termes.fill(TermeNonTeste);
  auto tester = [&](uint8_t j) {
    const bool v = Terme(t, j, compter);
    ev.Termes[j] = v ? TermeVrai : TermeFaux;
    return v;
  };
  // `groupe` is the product being read, `somme` the products already closed. A term after a false
  // AND is not tested at all, which matters for the timers it would count.
  bool somme = false;
  bool groupe = tester(1);
  for (uint8_t j = 2; j <= 10; ++j) {
    // A step-duration term's byte is its delay, not a connector: it always links by AND.
    const TTerme& avant = Transitions[t][j - 1];
    const uint8_t lien = avant.Mode == 3 ? 2 : avant.Lien;
    if (lien == 1) {
      somme = somme || groupe;
      groupe = tester(j);
    } else if (lien == 2) {
      if (groupe) groupe = tester(j);
    }
  }
  // The tenth term's operator has no eleventh term to join: it is ignored.
  ev.Evaluee = true;
  ev.Valeur = somme || groupe;
  return ev.Valeur;
}

}  // namespace

bool Receptivite(uint8_t t) {
  return Evaluer(t, true);
}

bool ReceptiviteSansEffet(uint8_t t) {
  return Evaluer(t, false);
}

bool TesterTerme(uint8_t t, uint8_t j) {
  return Terme(t, j, true);
}

bool ValeurTerme(uint8_t t, uint8_t j) {
  return Terme(t, j, false);
}

uint8_t ValeurComposant(uint8_t n) {
  if (n == 0 || !ComposantValide(n)) return 0;
  return EtatComposant(n, false) ? 1 : 0;
}

void ExecuterEtape(TPosition position) {
  const uint8_t e = CaseGrille(position.Ligne, position.Colonne);
  const bool etape = e != 0 && e < ElementsGraf.size() && ElementsGraf[e].Code == CodeEtape &&
                     EtapeValide(ElementsGraf[e].Numero);
  if (!etape) {
    // Stopped before the box is shown, so that no tick runs while it is open. A second failure
    // in the same tick finds the run already stopped and does not start it again.
    if (Timer1Graf.Enabled) {
      AnalyseGraf();
      Suites[1].Active = 1;
      ArreterEvolution();
      SignalerExecution();
      DessinerGraf();
    }
    LesDialogues().Message(Messages[28]);
    ComposantTenu = 0;
    Selection = 0;
    SelectionPrecedente = 0;
    return;
  }
  const uint8_t n = ElementsGraf[e].Numero;
  if (Temps(n) < 255) ++Temps(n);
  for (size_t k = 1; k <= 10; ++k) {
    const TAction a = Etapes[n][k];
    // An empty action does not end the list; one naming a deleted component presses nothing.
    if (a.Composant == 0 || !ComposantValide(a.Composant)) continue;
    Appuyer(a.Composant, a.Sens == 1);
  }
}

void DesactiverEtape(uint8_t n) {
  if (!EtapeValide(n)) return;
  Temps(n) = 0;
  for (size_t k = 1; k <= 10; ++k) {
    const uint8_t composant = Etapes[n][k].Composant;
    if (composant == 0 || !ComposantValide(composant)) continue;
    Relacher(composant);
  }
}
