#pragma once
// The server wired to the image: its requests answered by TraiterRequete at the shared clock,
// its connections noted.
#include <cstdint>
#include <string>

#include "bus/Image.h"
#include "platform/Modbus.h"

// Where and how the plant serves; the settings and the runner's options fill it.
struct TReglagesBus {
  std::string Hote = "127.0.0.1";  // "0.0.0.0": every interface, an explicit choice
  uint16_t Port = 1502;            // ports below 1024 need privileges
  uint8_t Unite = 1;
  int32_t ChienMs = 500;  // 0: no watchdog
  TModeBus Mode = TModeBus::Pilote;
};

// Empties the image, wires the server to it and listens. False, with the reason in `erreur`,
// when the server cannot listen; the mode stays off then.
bool DemarrerBus(ServeurModbus& serveur, const TReglagesBus& reglages, std::string& erreur);
// Stops listening; the coils drop (the next tick releases what they held) and the mode is off.
void ArreterBus(ServeurModbus& serveur);

// "[HOST:]PORT" as the runner takes it; false when it is not one.
bool LireHotePort(const std::string& texte, std::string& hote, uint16_t& port);
