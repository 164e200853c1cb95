#include "execution/HistoriqueMarche.h"

#include <deque>
#include <vector>

#include "circuit/Composant.h"
#include "execution/Evolution.h"
#include "execution/Instantane.h"
#include "grafcet/Graf.h"
#include "grafcet/Norme.h"
#include "platform/Application.h"
#include "platform/CanevasMuet.h"
#include "render/Dessin.h"

namespace {

constexpr int64_t PasInstantanes = 32;   // a snapshot every so many ticks
constexpr size_t MaxInstantanes = 8192;  // the oldest go first

// The whole state after a tick; the chart and the settings, which no tick changes, are stood for
// by the frame.
struct TPointHistorique {
  int64_t Tick = 0;
  uint64_t Cadre = 0;
  TInstantaneMarche Marche;
};

std::deque<TPointHistorique> Instantanes;  // ascending ticks
int64_t Courant = 0;                       // the tick shown
int64_t Dernier = 0;                       // the latest tick of the branch

// FNV-1a over what no tick changes and every tick reads: the chart, the settings, and the
// fields of the components that only an edit changes.
struct Empreinte {
  uint64_t h = 1469598103934665603ull;
  void Octet(uint8_t o) {
    h ^= o;
    h *= 1099511628211ull;
  }
  void Mot(int64_t v) {
    for (int i = 0; i < 8; ++i) Octet(uint8_t(uint64_t(v) >> (8 * i)));
  }
};

uint64_t Cadre() {
  Empreinte e;
  e.Mot(NbComposants);
  for (int32_t i = 1; i <= NbComposants && size_t(i) < Composants.size(); ++i) {
    const TComposant& c = Composants[size_t(i)];
    e.Octet(c.Genre);
    e.Octet(c.Taille);
    e.Octet(c.Numero);
    e.Octet(c.Direction);
    e.Mot(c.Couleur);
    e.Octet(c.DoubleEffet);
    // A cylinder's or a press's Param is its step divider, which the ticks count.
    if (c.Genre != Verin && c.Genre != Presse) e.Octet(c.Param);
  }
  e.Octet(NbElementsGraf);
  for (int k = 1; k <= NbElementsGraf; ++k) {
    e.Octet(ElementsGraf[size_t(k)].Code);
    e.Octet(ElementsGraf[size_t(k)].Numero);
  }
  for (int n = 1; n <= MaxEtapes; ++n) {
    for (size_t k = 1; k <= 10; ++k) {
      e.Octet(Etapes[size_t(n)][k].Composant);
      e.Octet(Etapes[size_t(n)][k].Sens);
      if (k > 1) e.Octet(Etapes[size_t(n)][k].Lien);  // the first one's is the step's time
    }
  }
  for (int t = 1; t <= MaxTransitions; ++t) {
    for (size_t k = 1; k <= 10; ++k) {
      e.Octet(Transitions[size_t(t)][k].Objet);
      e.Octet(Transitions[size_t(t)][k].Mode);
      e.Octet(Transitions[size_t(t)][k].Lien);
    }
  }
  for (int s = 1; s <= MaxSauts; ++s) {
    e.Octet(Sauts[size_t(s)].EtapeCible);
    e.Octet(Sauts[size_t(s)].Transition);
  }
  // What a standard chart writes beyond its record, as its file writes it.
  if (BlocNecessaire(GrafNorme))
    for (char ch : TexteBloc(GrafNorme)) e.Octet(uint8_t(ch));
  e.Octet(NbEtapes);
  e.Octet(NbTransitions);
  e.Octet(NbSauts);
  e.Octet(Reglages[2]);
  e.Octet(Reglages[3]);
  e.Mot(Timer1Graf.Interval);
  return e.h;
}

TPointHistorique Prendre(uint64_t cadre) {
  return {Courant, cadre, CapturerMarche()};
}

// The ticks after the one shown belong to a branch left behind.
void CouperApres(int64_t t) {
  while (!Instantanes.empty() && Instantanes.back().Tick > t) Instantanes.pop_back();
  Dernier = t;
}

// A snapshot of the tick shown. A frame that differs from the last snapshot's means an edit
// since: the history before it is closed.
void Noter() {
  const uint64_t cadre = Cadre();
  if (!Instantanes.empty() && Instantanes.back().Cadre != cadre) Instantanes.clear();
  if (!Instantanes.empty() && Instantanes.back().Tick == Courant) Instantanes.pop_back();
  Instantanes.push_back(Prendre(cadre));
  while (Instantanes.size() > MaxInstantanes) Instantanes.pop_front();
}

}  // namespace

int64_t TickHistorique() {
  return Courant;
}

int64_t PremierTickHistorique() {
  return Instantanes.empty() ? Courant : Instantanes.front().Tick;
}

int64_t DernierTickHistorique() {
  return Dernier;
}

void DebutHistorique() {
  Instantanes.clear();
  Courant = Dernier = 0;
  Noter();
  const auto observateurs = SurDebutHistorique;
  for (const auto& f : observateurs)
    if (f) f();
}

void NoterTick() {
  if (Instantanes.empty()) return;  // no run noted
  if (Courant < Dernier) CouperApres(Courant);
  ++Courant;
  Dernier = Courant;
  if (Courant % PasInstantanes == 0) Noter();
}

void NoterActionManuelle() {
  if (Instantanes.empty()) return;
  if (Courant < Dernier) CouperApres(Courant);
  Noter();
}

bool RejouerJusquAu(int64_t t) {
  if (Instantanes.empty() || t < PremierTickHistorique() || t > Dernier) return false;
  if (Instantanes.back().Cadre != Cadre()) {
    // Edited since the last snapshot: the past cannot be rebuilt with this chart and circuit.
    CouperApres(Courant);
    Noter();
    return false;
  }
  size_t k = Instantanes.size();
  while (k > 1 && Instantanes[k - 1].Tick > t) --k;
  const TPointHistorique& base = Instantanes[k - 1];
  RestituerMarche(base.Marche);

  // The ticks between the snapshot and t, run again on surfaces that draw nothing.
  CanevasMuet muet;
  Canevas* const circuit = CanevasCourant;
  Canevas* const graf = CanevasGraf;
  auto surTitre = std::move(Application.SurTitre);
  Application.SurTitre = nullptr;
  CanevasCourant = &muet;
  CanevasGraf = &muet;
  // A stopped run is shown again as well: the ticks run as they ran, and none of them stops it.
  const bool enMarche = Timer1Graf.Enabled;
  for (int64_t i = base.Tick; i < t && Timer1Graf.Enabled == enMarche; ++i) Timer1Timer();
  CanevasCourant = circuit;
  CanevasGraf = graf;
  Application.SurTitre = std::move(surTitre);
  Courant = t;
  return true;
}

size_t NbInstantanes() {
  return Instantanes.size();
}

size_t OctetsHistorique() {
  size_t n = 0;
  for (const auto& i : Instantanes) n += sizeof(TPointHistorique) + OctetsInstantane(i.Marche);
  return n;
}

void ReinitialiserHistorique() {
  Instantanes.clear();
  Courant = Dernier = 0;
}
