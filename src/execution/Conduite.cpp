#include "execution/Conduite.h"

#include <cstddef>
#include <cstdlib>
#include <functional>

#include "execution/Evolution.h"
#include "execution/EvolutionNorme.h"
#include "execution/HistoriqueMarche.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Application.h"
#include "platform/Dialogues.h"
#include "render/Dessin.h"
#include "textes/Langue.h"

namespace {

void Signaler() {
  const auto observateurs = SurEtatExecution;
  for (const auto& f : observateurs)
    if (f) f();
}

// The one place a tick run is noted: in the history, then for those who follow the run.
void TickNote() {
  if (Timer1Graf.Enabled) NoterTick();
  const auto observateurs = SurTick;
  for (const auto& f : observateurs)
    if (f) f();
}

bool& AttendreFranchissement = EtatConduite.AttendreFranchissement;

void Suspendre(TRaisonPause raison, uint8_t numero) {
  AttendreFranchissement = false;
  RaisonPause = raison;
  NumeroPause = numero;
  Timer1Graf.FixerSuspendue(true);
  // The values of the last tick are drawn beside the transitions while paused.
  DessinerGraf();
  Signaler();
}

void NoterDepart() {
  EtatConduite.Depart = CapturerMarche();
  RaisonPause = TRaisonPause::Aucune;
  NumeroPause = 0;
  for (auto& e : Evaluations) e = {};
  DebutHistorique();
}

// A run stopped, by the execute command or by itself: nothing stays awaited.
void FinDeMarche() {
  AttendreFranchissement = false;
  RaisonPause = TRaisonPause::Aucune;
  NumeroPause = 0;
}

// Starts a stopped chart as Execute does, with the real timer held. False when Execute refused.
bool DemarrerSuspendu() {
  Timer1Graf.Suspendue = true;
  Excuter2Click();
  if (Timer1Graf.Enabled) return true;
  Timer1Graf.Suspendue = false;
  return false;
}

bool NumeroEtape(uint8_t n) {
  return n >= 1 && n <= MaxEtapes;
}

bool NumeroTransition(uint8_t t) {
  return t >= 1 && t <= MaxTransitions;
}

int32_t Intervalle() {
  return Timer1Graf.Interval;
}

const TComposant* LeComposant(uint8_t n) {
  return n >= 1 && n <= NbComposants && size_t(n) < Composants.size() ? &Composants[n] : nullptr;
}

// The time left before a term that is false can become true, in ms; -1 when it has none.
int64_t TempsRestant(const TTerme& terme) {
  if (terme.Mode == 3) {
    if (!NumeroEtape(terme.Objet)) return -1;
    const int reste = int(terme.Lien) - int(TempsEtape(terme.Objet));
    return reste > 0 ? int64_t(reste) * Intervalle() : -1;
  }
  const TComposant* c = LeComposant(terme.Objet);
  if (!c || c->Genre != Temporisateur || c->Etat <= 2) return -1;
  // Each test counts one down; the first one that finds 2 or less is true.
  return int64_t(c->Etat - 2) * Intervalle();
}

const char* TexteValeur(uint8_t v) {
  return v == TermeVrai ? "1" : v == TermeFaux ? "0" : "\u2014";
}

TCouleur CouleurValeur(uint8_t v) {
  return v == TermeVrai ? TCouleur(0x008C00) : v == TermeFaux ? clRouge : TCouleur(0x808080);
}

// The terms a reading lists: those naming something; an empty term only joins the others.
bool TermeLu(const TTerme& terme) {
  return terme.Objet != 0;
}

}  // namespace

void SignalerMarche() {
  Signaler();
}

void Excuter2Click() {
  AnalyseGraf();
  SituationInitiale();
  if (NbLignes == 0 && !SansGrafcet) {
    LesDialogues().Erreur(Messages[7]);
    DessinerGraf();
    return;
  }
  if (!Timer1Graf.Enabled && ModeMarche() == TModeEvolution::Norme && !ConflitNorme().empty()) {
    // A chart that would press a component both ways at once is a fault before any tick.
    LesDialogues().Erreur(Formater(Messages[148], ConflitNorme()));
    DessinerGraf();
    return;
  }
  if (!Timer1Graf.Enabled) {
    DemarrerEvolution();
    NoterDepart();
  } else {
    FinDeMarche();
    ArreterEvolution();
  }
  SignalerExecution();
  DessinerGraf();
}

void TickMarche() {
  for (const auto& f : std::vector(AvantTick))
    if (f) f();
  if (SansGrafcet) {
    TickFranchi = false;
  } else {
    Timer1Timer();
  }
  for (const auto& f : std::vector(ApresTick))
    if (f) f();
  if (!Timer1Graf.Enabled) FinDeMarche();  // the run stopped itself (a step not found)
  TickNote();
}

TMarche EtatMarche() {
  if (!Timer1Graf.Enabled) return TMarche::Arretee;
  return Timer1Graf.Suspendue ? TMarche::EnPause : TMarche::EnMarche;
}

void TickMinuterie() {
  // A tick queued by the real timer just before a pause or a stop does not run.
  if (!Timer1Graf.Tourne()) return;
  TickMarche();
  if (!Timer1Graf.Enabled) return;  // the run stopped itself
  for (uint8_t t : TransitionsFranchies)
    if (NumeroTransition(t) && ArretTransition[t])
      return Suspendre(TRaisonPause::ArretTransition, t);
  for (uint8_t s : EtapesActivees)
    if (NumeroEtape(s) && ArretEtape[s] && Suites[s].Active == 1)
      return Suspendre(TRaisonPause::ArretEtape, s);
  if (AttendreFranchissement && TickFranchi) Suspendre(TRaisonPause::Franchissement, 0);
}

void PauseReprendre() {
  switch (EtatMarche()) {
    case TMarche::Arretee:
      return;
    case TMarche::EnMarche:
      Suspendre(TRaisonPause::Commande, 0);
      return;
    case TMarche::EnPause:
      RaisonPause = TRaisonPause::Aucune;
      NumeroPause = 0;
      Timer1Graf.FixerSuspendue(false);
      DessinerGraf();
      Signaler();
      return;
  }
}

void PasUnique() {
  if (EtatMarche() == TMarche::Arretee && !DemarrerSuspendu()) return;
  AttendreFranchissement = false;
  RaisonPause = TRaisonPause::Commande;
  NumeroPause = 0;
  if (!Timer1Graf.Suspendue) Timer1Graf.FixerSuspendue(true);
  // The very tick the timer would have run.
  TickMarche();
  if (Timer1Graf.Enabled && !TickFranchi) DessinerGraf();
  Signaler();
}

void JusquAuFranchissement() {
  if (EtatMarche() == TMarche::Arretee) {
    Excuter2Click();
    if (!Timer1Graf.Enabled) return;
  }
  AttendreFranchissement = true;
  RaisonPause = TRaisonPause::Aucune;
  NumeroPause = 0;
  if (Timer1Graf.Suspendue) {
    Timer1Graf.FixerSuspendue(false);
    DessinerGraf();
  }
  Signaler();
}

bool DepartConnu() {
  return EtatConduite.Depart.has_value();
}

namespace {

// Whether the circuit was edited since Execute (a component added, deleted or modified in its
// dialog): putting the records back would undo that work. The fields compared are those no press
// changes; a cylinder's or a press's Param is its step divider, which presses count.
bool CircuitChangeDepuisLeDepart(const TInstantaneMarche& depart) {
  if (depart.NbComposants != NbComposants) return true;
  for (int32_t i = 1; i <= NbComposants; ++i) {
    if (size_t(i) >= depart.Composants.size() || size_t(i) >= Composants.size()) return true;
    const TComposant &a = depart.Composants[size_t(i)], &b = Composants[size_t(i)];
    const bool verin = a.Genre == Verin || a.Genre == Presse;
    if (a.Genre != b.Genre || a.Taille != b.Taille || a.Numero != b.Numero ||
        a.Direction != b.Direction || a.Couleur != b.Couleur || a.DoubleEffet != b.DoubleEffet ||
        (!verin && a.Param != b.Param))
      return true;
  }
  return false;
}

}  // namespace

void RemettreAuDepart() {
  if (!EtatConduite.Depart) return;
  const TInstantaneMarche& depart = *EtatConduite.Depart;
  if (CircuitChangeDepuisLeDepart(depart)) {
    LesDialogues().Message(Messages[60]);
    return;
  }
  if (Timer1Graf.Enabled) {
    // Back to the state the first tick starts from: step 1 alone active.
    RestituerMarche(depart);
  } else {
    // A stopped run keeps its steps and highlights: only the installation and the times go back.
    Composants = depart.Composants;
    for (size_t n = 1; n <= size_t(MaxEtapes); ++n) Etapes[n][1].Lien = depart.TempsEtapes[n];
  }
  for (auto& e : Evaluations) e = {};
  TransitionsFranchies.clear();
  EtapesActivees.clear();
  TickFranchi = false;
  if (Timer1Graf.Enabled) {
    Application.FixerTitre(depart.Titre);
    DebutHistorique();
  }
  // Erased first, as the paint handler does: a component drawn again in its start state does not
  // cover the whole of its drawing in the run's state (a rod out, a press down), which would
  // stay on the surface.
  FormPaint();
  DessinerGraf();
  Signaler();
}

void FixerVitesse(int32_t pourcent) {
  int32_t choisie = Vitesses[0];
  for (int32_t v : Vitesses)
    if (std::abs(v - pourcent) < std::abs(choisie - pourcent)) choisie = v;
  Timer1Graf.FixerVitesse(choisie);
  Signaler();
}

bool AllerAuTick(int64_t t) {
  const bool enMarche = Timer1Graf.Enabled;
  if (!RejouerJusquAu(t)) return false;
  if (enMarche && !Timer1Graf.Enabled) FinDeMarche();
  // A pause at a breakpoint or a firing named that tick; another one is shown now.
  if (RaisonPause != TRaisonPause::Aucune) RaisonPause = TRaisonPause::Commande;
  NumeroPause = 0;

  // The values beside the transitions, read from the state shown without changing it.
  ReevaluerSansEffet();
  Application.FixerTitre(Application.Titre);
  if (CanevasCourant) {
    EffacerSurface();
    RedessinerCircuit();
  }
  DessinerGraf();
  return true;
}

void PasEnArriere() {
  if (EtatMarche() == TMarche::Arretee) return;
  if (EtatMarche() == TMarche::EnMarche) PauseReprendre();
  AllerAuTick(TickHistorique() - 1);
  SignalerMarche();
}

// ---- Breakpoints ---------------------------------------------------------------------------

uint8_t TransitionDeCase(int ligne, int colonne) {
  const uint8_t e = CaseGrille(ligne, colonne);
  if (e == 0 || e >= ElementsGraf.size()) return 0;
  const TElementGraf& el = ElementsGraf[e];
  uint8_t t = 0;
  if (el.Code == CodeTransition) t = el.Numero;
  if (el.Code == CodeSaut && el.Numero >= 1 && el.Numero <= MaxSauts)
    t = Sauts[el.Numero].Transition;
  return NumeroTransition(t) ? t : 0;
}

namespace {

uint8_t EtapeDeCase(int ligne, int colonne) {
  const uint8_t e = CaseGrille(ligne, colonne);
  if (e == 0 || e >= ElementsGraf.size() || ElementsGraf[e].Code != CodeEtape) return 0;
  return NumeroEtape(ElementsGraf[e].Numero) ? ElementsGraf[e].Numero : 0;
}

}  // namespace

bool PointArretPossible(int ligne, int colonne) {
  return EtapeDeCase(ligne, colonne) != 0 || TransitionDeCase(ligne, colonne) != 0;
}

bool PointArretEn(int ligne, int colonne) {
  if (const uint8_t s = EtapeDeCase(ligne, colonne)) return ArretEtape[s];
  if (const uint8_t t = TransitionDeCase(ligne, colonne)) return ArretTransition[t];
  return false;
}

void BasculerPointArret(int ligne, int colonne) {
  if (const uint8_t s = EtapeDeCase(ligne, colonne))
    ArretEtape[s] = !ArretEtape[s];
  else if (const uint8_t t = TransitionDeCase(ligne, colonne))
    ArretTransition[t] = !ArretTransition[t];
  else
    return;
  DessinerGraf();
}

void EffacerPointsArret() {
  ArretEtape.fill(false);
  ArretTransition.fill(false);
  DessinerGraf();
}

TPosition CaseSous(int32_t x, int32_t y) {
  if (NbElementsGraf == 0 || HauteurCase == 0) return {};
  const int rs = (y - MargeY) / HauteurCase;
  if (rs > NbLignes + DecalageLigne + 1) return {};
  const int ligne = rs + DecalageLigne + 1;
  const int colonne = (x - MargeX) / PasColonne + DecalageColonne + 1;
  if (ligne < 1 || ligne > LignesGrille || colonne < 1 || colonne > ColonnesGrille) return {};
  return {uint8_t(ligne), uint8_t(colonne)};
}

// ---- Why it waits --------------------------------------------------------------------------

void ReevaluerSansEffet() {
  if (ModeMarche() == TModeEvolution::Norme) return ReevaluerNorme();
  EvaluerAttentesSansEffet(true);
}

void ApresActionManuelle() {
  if (Timer1Graf.Enabled) NoterActionManuelle();
  if (EtatMarche() != TMarche::EnPause) return;
  ReevaluerSansEffet();
  DessinerGraf();
}

std::string LectureTransition(uint8_t t) {
  if (!NumeroTransition(t) || !Evaluations[t].Evaluee) return {};
  const TEvaluation& ev = Evaluations[t];
  std::string texte;
  // A standard run reads each factor of the expression with its value.
  if (ModeMarche() == TModeEvolution::Norme) {
    for (const TFacteurLu& f : FacteursNorme(t)) {
      if (!texte.empty()) texte += " \u00b7 ";
      texte += f.Texte + " = " + (f.Valeur ? "1" : "0");
      if (f.Reste >= 0) texte += " (" + Formater(Messages[61], std::to_string(f.Reste)) + ")";
    }
    return texte + (texte.empty() ? "" : " ") + "\u2192 " +
           (ev.Valeur ? Messages[62] : Messages[63]);
  }
  for (size_t j = 1; j <= 10; ++j) {
    const TTerme& terme = Transitions[t][j];
    if (!TermeLu(terme)) continue;
    if (!texte.empty()) texte += " \u00b7 ";
    if (terme.Mode == 3) {
      texte += "t/" + std::to_string(terme.Objet) + "/" +
               std::to_string(int64_t(terme.Lien) * Intervalle()) + "ms";
    } else {
      if (terme.Mode == 2) texte += "NON ";
      texte += LibelleTypeComposant(terme.Objet);
    }
    texte += " = ";
    texte += TexteValeur(ev.Termes[j]);
    if (ev.Termes[j] == TermeFaux) {
      if (const int64_t ms = TempsRestant(terme); ms >= 0)
        texte += " (" + Formater(Messages[61], std::to_string(ms)) + ")";
    }
  }
  if (!texte.empty()) texte += " ";
  texte += "\u2192 ";
  texte += ev.Valeur ? Messages[62] : Messages[63];
  return texte;
}

std::string BulleSuivi(int ligne, int colonne) {
  if (!Timer1Graf.Enabled) return {};
  const uint8_t t = TransitionDeCase(ligne, colonne);
  if (t == 0) return {};
  const std::string lecture = LectureTransition(t);
  return lecture.empty() ? Messages[64] : lecture;
}

void DessinerSuivi() {
  if (!CanevasGraf || NbElementsGraf == 0) return;
  Canevas& cv = *CanevasGraf;
  const int32_t w = LargeurCase, h = HauteurCase;
  const bool valeurs = EtatMarche() == TMarche::EnPause;
  for (int j = 1; j <= ColonnesGrille; ++j) {
    for (int i = 1; i <= NbLignes; ++i) {
      const int ligne = i + DecalageLigne, colonne = j + DecalageColonne;
      const uint8_t element = CaseGrille(ligne, colonne);
      if (element == 0 || element >= ElementsGraf.size()) continue;
      const int32_t x = MargeX + (j - 1) * PasColonne, y = MargeY + (i - 1) * h;
      if (PointArretEn(ligne, colonne)) {
        // The mark: a red disc left of the cell.
        cv.Stylo(clRouge);
        cv.Pinceau(clRouge);
        cv.Ellipse(x - 8, y + h / 2 - 3, x - 1, y + h / 2 + 4);
        cv.Pinceau(clBlanc);
      }
      const uint8_t t = TransitionDeCase(ligne, colonne);
      if (!valeurs || t == 0 || !Evaluations[t].Evaluee) continue;
      // Beside the receptivity text, drawn in the same font as the drawing pass drew it.
      const TPosition ici{uint8_t(ligne), uint8_t(colonne)};
      bool attendue = false;
      for (size_t k = 1; k <= 3; ++k) attendue = attendue || ici == PositionsAttente[k];
      cv.GrasPolice(attendue);
      const bool saut = ElementsGraf[element].Code == CodeSaut;
      int32_t px = x + w + cv.LargeurTexte(TexteReceptivite(element)) + 6;
      if (saut) px += 24;  // past the jump's target number
      const int32_t py = saut ? y + h / 3 : y + h / 2 - 3;
      const TEvaluation& ev = Evaluations[t];
      auto ecrire = [&](const std::string& s, TCouleur c) {
        cv.CouleurPolice(c);
        cv.EcrireTexte(px, py, s);
        px += cv.LargeurTexte(s);
      };
      if (ModeMarche() == TModeEvolution::Norme) {
        for (const TFacteurLu& f : FacteursNorme(t)) {
          const uint8_t v = f.Valeur ? TermeVrai : TermeFaux;
          ecrire(TexteValeur(v), CouleurValeur(v));
          ecrire(" ", clNoir);
        }
      } else {
        for (size_t k = 1; k <= 10; ++k) {
          if (!TermeLu(Transitions[t][k])) continue;
          ecrire(TexteValeur(ev.Termes[k]), CouleurValeur(ev.Termes[k]));
          ecrire(" ", clNoir);
        }
      }
      ecrire("\u2192", clNoir);
      ecrire(ev.Valeur ? "1" : "0", CouleurValeur(ev.Valeur ? TermeVrai : TermeFaux));
    }
  }
  cv.Stylo(clNoir);
  cv.CouleurPolice(clNoir);
  cv.GrasPolice(false);
}

std::string TexteMarche() {
  switch (EtatMarche()) {
    case TMarche::Arretee:
      return {};
    case TMarche::EnMarche:
      return Messages[65];
    case TMarche::EnPause:
      break;
  }
  std::string texte = Formater(Messages[66], std::to_string(TickHistorique()));
  const std::string numero = std::to_string(NumeroPause);
  switch (RaisonPause) {
    case TRaisonPause::ArretEtape:
      return texte + " \u00b7 " + Formater(Messages[67], numero);
    case TRaisonPause::ArretTransition:
      return texte + " \u00b7 " + Formater(Messages[68], numero);
    case TRaisonPause::Franchissement:
      return texte + " \u00b7 " + Messages[69];
    default:
      return texte;
  }
}

void ReinitialiserConduite() {
  ReinitialiserHistorique();
  EtatConduite = {};
  Timer1Graf.Suspendue = false;
  Timer1Graf.Vitesse = 100;
  Evaluations.fill({});
  TransitionsFranchies.clear();
  EtapesActivees.clear();
}
