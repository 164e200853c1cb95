/*
 * Ties the Modbus server to the simulation's run and keeps its settings. LancerBus and FinirBus
 * wrap DemarrerBus and ArreterBus, adding the switch between chart and PLC control. The server's
 * callbacks feed requests and connections into ImageBus, while the tick hooks apply the coils
 * before a tick and publish the inputs after it. ModeBus decides whether those hooks do anything.
 */
#include "bus/Serveur.h"

#include <charconv>
#include <optional>

#include "bus/Image.h"
#include "bus/Protocole.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "grafcet/Graf.h"
#include "platform/Preferences.h"
#include "textes/Langue.h"

// The hooks are added once and stay; a second set would apply and publish twice per tick. Each
// tests ModeBus when called, so stopping the bus silences them without removing them.
void BrancherTick() {
  if (TickBranche) return;
  TickBranche = true;
  AvantTick.push_back([] {
    if (ModeBus == TModeBus::Arret) return;
    ImageBus.EnMarche = true;
    AppliquerBobines(Horloge());
  });
  ApresTick.push_back([] {
    if (ModeBus != TModeBus::Arret) PublierEntrees();
  });
  // Once the run has stopped, no tick publishes any more, so this does it once for clients to read
  // the running input as 0.
  SurEtatExecution.push_back([] {
    if (ModeBus == TModeBus::Arret || Timer1Graf.Enabled) return;
    ImageBus.EnMarche = false;
    PublierEntrees();
  });
}

namespace {

// A kept whole number within [min, max], or nothing.
std::optional<long> Garde(const std::string& cle, long min, long max) {
  // from_chars stops at the first character it cannot use, so the test on fin is what rejects
  // "502x". A missing, malformed or out-of-range value gives nothing, and the caller keeps its
  // default.
  const auto texte = LesPreferences().Lire(cle);
  if (!texte) return std::nullopt;
  long v = 0;
  const auto [fin, ec] = std::from_chars(texte->data(), texte->data() + texte->size(), v);
  if (texte->empty() || ec != std::errc() || fin != texte->data() + texte->size() || v < min ||
      v > max)
    return std::nullopt;
  return v;
}

}  // namespace

TReglagesBus ReglagesBusGardes() {
  TReglagesBus r;
  if (auto v = Garde("modbus/port", 1, 65535)) r.Port = uint16_t(*v);
  if (auto v = Garde("modbus/unite", 1, 247)) r.Unite = uint8_t(*v);
  if (auto v = Garde("modbus/chien", 0, 60000)) r.ChienMs = int32_t(*v);
  // Every interface only when it was chosen outright: anything else keeps this machine.
  if (Garde("modbus/toutes", 1, 1)) r.Hote = "0.0.0.0";
  if (Garde("modbus/observe", 1, 1)) r.Mode = TModeBus::Observe;
  return r;
}

void GarderReglagesBus(const TReglagesBus& reglages) {
  Preferences& p = LesPreferences();
  p.Ecrire("modbus/port", std::to_string(reglages.Port));
  p.Ecrire("modbus/unite", std::to_string(reglages.Unite));
  p.Ecrire("modbus/chien", std::to_string(reglages.ChienMs));
  p.Ecrire("modbus/toutes", reglages.Hote == "0.0.0.0" ? "1" : "0");
  p.Ecrire("modbus/observe", reglages.Mode == TModeBus::Observe ? "1" : "0");
}

// The order matters: the old server stops while its image and mode still stand, and then the image
// is renewed. Callbacks are set before listening so that the first request finds them. The mode
// comes last, so a failed start leaves the bus off.
bool DemarrerBus(ServeurModbus& serveur, const TReglagesBus& reglages, std::string& erreur) {
  ArreterBus(serveur);
  BrancherTick();
  NouvelleImage(reglages.ChienMs);
  serveur.SurRequete = [](uint32_t client, std::span<const uint8_t> pdu) {
    return TraiterRequete(client, pdu, Horloge());
  };
  serveur.SurConnexion = [](uint32_t client, const std::string& texte) {
    ClientConnecte(client, texte);
  };
  serveur.SurDeconnexion = [](uint32_t client) { ClientDeconnecte(client); };
  if (!serveur.Ecouter(reglages.Hote, reglages.Port, reglages.Unite, erreur)) {
    ModeBus = TModeBus::Arret;
    return false;
  }
  ModeBus = reglages.Mode;
  return true;
}

void ArreterBus(ServeurModbus& serveur) {
  serveur.Arreter();
  // Appliquees is left alone: it still tells what was pressed, so AppliquerBobines sees those
  // coils fall and releases them. The mode must change after that call, which applies coils only
  // in Pilote.
  ImageBus.Bobines.fill(0);
  // What the coils held is released once, as when a PLC goes to STOP: a lamp goes out, a
  // single-acting cylinder springs back.
  if (ModeBus == TModeBus::Pilote) AppliquerBobines(Horloge());
  ModeBus = TModeBus::Arret;
}

bool LancerBus(ServeurModbus& serveur, const TReglagesBus& reglages, std::string& erreur) {
  FinirBus(serveur);
  if (!DemarrerBus(serveur, reglages, erreur)) return false;
  // Any run in progress is stopped before SansGrafcet is set, then a new one is started under it.
  // In Observe the run is left as it is.
  if (reglages.Mode == TModeBus::Pilote) {
    if (Timer1Graf.Enabled) Excuter2Click();
    SansGrafcet = true;
    Excuter2Click();
  }
  return true;
}

void FinirBus(ServeurModbus& serveur) {
  // The run is stopped while SansGrafcet is still set, and the flag is cleared afterwards.
  if (SansGrafcet) {
    if (Timer1Graf.Enabled) Excuter2Click();
    SansGrafcet = false;
  }
  if (ModeBus != TModeBus::Arret || serveur.EnEcoute()) ArreterBus(serveur);
}

// Coils show what was last written, even before a tick applies it; inputs show the last
// publication. The address must come from the map, as the arrays are indexed without a check.
uint16_t ValeurAdresse(const TAdresse& a) {
  const TImageBus& b = ImageBus;
  switch (a.Zone) {
    case TZone::Bobine:
      return b.Bobines[a.Adresse];
    case TZone::EntreeTor:
      return b.Entrees[a.Adresse];
    case TZone::RegistreEntree:
      return b.Registres[a.Adresse];
    case TZone::RegistreMaintien:
      return b.Maintien[a.Adresse];
  }
  return 0;
}

std::string EcrivainAdresse(const TAdresse& a) {
  // Inputs have no writer: their id stays 0, for which TexteEcrivain returns an empty text.
  uint32_t id = 0;
  if (a.Zone == TZone::Bobine) id = ImageBus.EcrivainBobine[a.Adresse];
  if (a.Zone == TZone::RegistreMaintien) id = ImageBus.EcrivainMaintien[a.Adresse];
  return TexteEcrivain(id);
}

std::string TexteEtatBus(const TReglagesBus& reglages, const std::string& texteUnite) {
  if (ModeBus == TModeBus::Arret) return Messages[191];
  std::string t = Formater(Messages[190], reglages.Hote + ":" + std::to_string(reglages.Port)) +
                  " \u00b7 " + texteUnite + " " + std::to_string(reglages.Unite) + " \u00b7 " +
                  Formater(Messages[192], std::to_string(ImageBus.Clients.size()));
  // The watchdog notice stays until a write is accepted again.
  if (ImageBus.ChienDeclenche) t += " \u00b7 " + Messages[189];
  return t;
}

bool LireHotePort(const std::string& texte, std::string& hote, uint16_t& port) {
  // The last colon separates the port. "plc:1502" gives host "plc" and port 1502, "1502" alone
  // takes the local host, and ":1502" is refused for its empty host. On failure port is untouched,
  // but hote has already been overwritten.
  const size_t deux = texte.rfind(':');
  const std::string chiffres = deux == std::string::npos ? texte : texte.substr(deux + 1);
  hote = deux == std::string::npos ? "127.0.0.1" : texte.substr(0, deux);
  unsigned v = 0;
  const auto [fin, ec] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), v);
  if (chiffres.empty() || ec != std::errc() || fin != chiffres.data() + chiffres.size() || v < 1 ||
      v > 65535 || hote.empty())
    return false;
  port = uint16_t(v);
  return true;
}
