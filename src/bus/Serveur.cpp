#include "bus/Serveur.h"

#include <charconv>

#include "bus/Image.h"
#include "bus/Protocole.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "grafcet/Graf.h"
#include "textes/Langue.h"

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
  SurEtatExecution.push_back([] {
    if (ModeBus == TModeBus::Arret || Timer1Graf.Enabled) return;
    ImageBus.EnMarche = false;
    PublierEntrees();
  });
}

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
  ImageBus.Bobines.fill(0);
  // What the coils held is released once, as when a PLC goes to STOP: a lamp goes out, a
  // single-acting cylinder springs back.
  if (ModeBus == TModeBus::Pilote) AppliquerBobines(Horloge());
  ModeBus = TModeBus::Arret;
}

bool LancerBus(ServeurModbus& serveur, const TReglagesBus& reglages, std::string& erreur) {
  FinirBus(serveur);
  if (!DemarrerBus(serveur, reglages, erreur)) return false;
  if (reglages.Mode == TModeBus::Pilote) {
    if (Timer1Graf.Enabled) Excuter2Click();
    SansGrafcet = true;
    Excuter2Click();
  }
  return true;
}

void FinirBus(ServeurModbus& serveur) {
  if (SansGrafcet) {
    if (Timer1Graf.Enabled) Excuter2Click();
    SansGrafcet = false;
  }
  if (ModeBus != TModeBus::Arret || serveur.EnEcoute()) ArreterBus(serveur);
}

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
  if (ImageBus.ChienDeclenche) t += " \u00b7 " + Messages[189];
  return t;
}

bool LireHotePort(const std::string& texte, std::string& hote, uint16_t& port) {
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
