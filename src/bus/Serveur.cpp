#include "bus/Serveur.h"

#include <charconv>

#include "bus/Image.h"
#include "bus/Protocole.h"

bool DemarrerBus(ServeurModbus& serveur, const TReglagesBus& reglages, std::string& erreur) {
  ArreterBus(serveur);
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
  ModeBus = TModeBus::Arret;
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
