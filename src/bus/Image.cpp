#include "bus/Image.h"

#include <algorithm>
#include <span>

#include "circuit/Composant.h"
#include "simulation/Actionnement.h"

namespace {

// A timer's start coil counts its time down in the tick, since a press on every tick, as the
// other coils do, would load it again each time: the rising edge presses it and loads the
// preset, each tick while the coil holds takes one off, and the state 1 (pressed, what a chart's
// test reads as true) says the time is up. The fall releases it.
void AppliquerTemporisateur(uint8_t n, uint16_t adresse) {
  TImageBus& b = ImageBus;
  TComposant& t = Composants[n];
  const bool voulu = b.Bobines[adresse] != 0;
  const bool avant = b.Appliquees[adresse] != 0;
  if (voulu && !avant) {
    Appuyer(n, true);
    if (t.Param > 2) t.Etat = t.Param;
  } else if (voulu) {
    if (t.Etat > 3) {
      t.Etat = uint8_t(t.Etat - 1);
    } else if (t.Etat == 3) {
      t.Etat = 1;
    }
  } else if (avant) {
    Relacher(n);
  }
  b.Appliquees[adresse] = voulu ? 1 : 0;
}

// One component's orders (one coil, or forward and backward): the set ones press it this tick,
// one that fell since the last tick releases it once, first. Both set is a conflict: neither
// presses, so the component holds still.
void AppliquerComposant(uint8_t n, std::span<const TAdresse> ordres) {
  if (Composants[n].Genre == Temporisateur) {
    AppliquerTemporisateur(n, ordres[0].Adresse);
    return;
  }
  TImageBus& b = ImageBus;
  bool tous = !ordres.empty();
  for (const TAdresse& o : ordres) tous = tous && b.Bobines[o.Adresse] != 0;
  const bool conflit = ordres.size() == 2 && tous;
  if (conflit) b.Conflit = true;
  bool tombe = false;
  for (const TAdresse& o : ordres) {
    const bool presse = b.Bobines[o.Adresse] != 0 && !conflit;
    if (b.Appliquees[o.Adresse] != 0 && !presse) tombe = true;
    b.Appliquees[o.Adresse] = presse ? 1 : 0;
  }
  if (tombe) Relacher(n);
  for (const TAdresse& o : ordres)
    if (b.Appliquees[o.Adresse] != 0) Appuyer(n, o.Signal != TSignal::Recul);
}

// A sensor sees what lies on it, except the frames it is mounted on (the press and the belt),
// as the chart's test reads it.
bool CapteurVoit(uint8_t n) {
  const ToucheComposant touche(n);
  for (int32_t i = 1; i <= NbComposants && size_t(i) < Composants.size(); ++i) {
    const uint8_t g = Composants[size_t(i)].Genre;
    if (g != Presse && g != Tapis && touche(uint8_t(i))) return true;
  }
  return false;
}

uint16_t Signe16(int32_t v) {
  return uint16_t(int16_t(std::clamp<int32_t>(v, -32768, 32767)));
}

uint16_t Valeur(const TAdresse& a) {
  const TImageBus& b = ImageBus;
  if (a.Composant == 0) {
    switch (a.Signal) {
      case TSignal::EnMarche:
        return b.EnMarche;
      case TSignal::Conflit:
        return b.Conflit;
      case TSignal::Compteur:
        return b.Compteur;
      case TSignal::DepuisEcriture:
        return b.DerniereEcriture < 0
                   ? 65535
                   : uint16_t(std::clamp<int64_t>(b.Maintenant - b.DerniereEcriture, 0, 65535));
      default:
        return 0;
    }
  }
  const TComposant& c = Composants[a.Composant];
  switch (a.Signal) {
    case TSignal::Avance:
    case TSignal::Recul:
    case TSignal::Marche:
    case TSignal::Allumee:
    case TSignal::Depart:
      return b.Bobines[a.Adresse];
    case TSignal::Rentre:
      return c.Etat <= 10;
    case TSignal::Sorti:
      return c.Etat >= 50;
    case TSignal::Course:
    case TSignal::Angle:
      return c.Etat;
    case TSignal::Fini:
    case TSignal::EtatPiece:
    case TSignal::Appuye:
    case TSignal::Ferme:
      return c.Etat == 1;
    case TSignal::Restant:
      return c.Etat > 2 ? uint16_t(c.Etat - 2) : 0;
    case TSignal::Preset:
      return c.Param;
    case TSignal::PositionX:
      return Signe16(c.X);
    case TSignal::PositionY:
      return Signe16(c.Y);
    case TSignal::Detecte:
      return CapteurVoit(a.Composant);
    default:
      return 0;
  }
}

}  // namespace

void VerifierChien(int64_t maintenant) {
  TImageBus& b = ImageBus;
  if (b.ChienMs <= 0 || b.DernierEcrivain == 0) return;
  if (maintenant - b.DerniereRequete <= b.ChienMs) return;
  const bool tenues =
      std::any_of(b.Bobines.begin(), b.Bobines.end(), [](uint8_t v) { return v != 0; });
  if (tenues) {
    b.Bobines.fill(0);
    b.ChienDeclenche = true;
  }
  b.Proprietaire = 0;
  b.DernierEcrivain = 0;
}

void AppliquerBobines(int64_t maintenant) {
  TImageBus& b = ImageBus;
  b.Maintenant = maintenant;
  VerifierChien(maintenant);
  b.Conflit = false;
  if (ModeBus != TModeBus::Pilote) return;
  const std::vector<TAdresse> carte = CarteCircuit();
  // The coils come first in the map, in address order, and one component's orders lie side by
  // side.
  size_t i = 0;
  while (i < carte.size() && carte[i].Zone == TZone::Bobine) {
    size_t j = i + 1;
    while (j < carte.size() && carte[j].Zone == TZone::Bobine &&
           carte[j].Composant == carte[i].Composant)
      ++j;
    AppliquerComposant(carte[i].Composant, std::span<const TAdresse>(carte).subspan(i, j - i));
    i = j;
  }
}

void PublierEntrees() {
  TImageBus& b = ImageBus;
  ++b.Compteur;
  b.BobineValide.fill(0);
  b.EntreeValide.fill(0);
  b.RegistreValide.fill(0);
  b.MaintienValide.fill(0);
  for (const TAdresse& a : CarteCircuit()) {
    const uint16_t v = Valeur(a);
    switch (a.Zone) {
      case TZone::Bobine:
        b.BobineValide[a.Adresse] = 1;
        break;
      case TZone::EntreeTor:
        b.EntreeValide[a.Adresse] = 1;
        b.Entrees[a.Adresse] = v != 0;
        break;
      case TZone::RegistreEntree:
        b.RegistreValide[a.Adresse] = 1;
        b.Registres[a.Adresse] = v;
        break;
      case TZone::RegistreMaintien:
        b.MaintienValide[a.Adresse] = 1;
        b.Maintien[a.Adresse] = v;
        break;
    }
  }
  // A coil whose component went away orders nothing, and one that comes back starts at rest.
  for (size_t a = 0; a < b.Bobines.size(); ++a) {
    if (b.BobineValide[a] != 0) continue;
    b.Bobines[a] = 0;
    b.Appliquees[a] = 0;
  }
}

void ClientConnecte(uint32_t id, const std::string& texte) {
  ImageBus.Clients.push_back({id, texte});
}

void ClientDeconnecte(uint32_t id) {
  auto& c = ImageBus.Clients;
  const auto parti =
      std::find_if(c.begin(), c.end(), [id](const TClientBus& k) { return k.Id == id; });
  if (parti != c.end()) {
    // Kept for the last writer's column; a client that connects again and again is bounded.
    constexpr size_t Memoire = 32;
    auto& p = ImageBus.Partis;
    if (p.size() >= Memoire) p.erase(p.begin());
    p.push_back(*parti);
    c.erase(parti);
  }
  // The coils it wrote stay until the watchdog finds it silent; the next client may write.
  if (ImageBus.Proprietaire == id) ImageBus.Proprietaire = 0;
}

std::string TexteClient(uint32_t id) {
  for (const TClientBus& k : ImageBus.Clients)
    if (k.Id == id) return k.Texte;
  return {};
}

std::string TexteEcrivain(uint32_t id) {
  if (id == 0) return {};
  if (std::string t = TexteClient(id); !t.empty()) return t;
  for (const TClientBus& k : ImageBus.Partis)
    if (k.Id == id) return k.Texte;
  return "#" + std::to_string(id);
}

void NouvelleImage(int32_t chienMs) {
  ImageBus = {};
  ImageBus.ChienMs = chienMs;
  PublierEntrees();
  ImageBus.Compteur = 0;
}

void ReinitialiserBus() {
  ImageBus = {};
  ModeBus = TModeBus::Arret;
  TickBranche = false;
}
