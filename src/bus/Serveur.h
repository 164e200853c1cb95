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

// The settings kept between runs (the map window's last start); a kept value that is not one
// (a port out of 1..65535, a unit out of 1..247, a watchdog out of 0..60000) gives the default.
TReglagesBus ReglagesBusGardes();
void GarderReglagesBus(const TReglagesBus& reglages);

// Empties the image, wires the server to it and listens. False, with the reason in `erreur`,
// when the server cannot listen; the mode stays off then.
bool DemarrerBus(ServeurModbus& serveur, const TReglagesBus& reglages, std::string& erreur);
// Stops listening; the coils drop, what they held is released once, and the mode is off.
void ArreterBus(ServeurModbus& serveur);

// The run's tick driver works the image from now on: before the evolution the watchdog and the
// coils, after it the inputs; a start or a stop of the run publishes whether the plant runs. Done
// once (DemarrerBus does it).
void BrancherTick();

// The map window's start and stop. Driven, the chart stops if it ran and a run without it
// starts, so the ticks go on for the PLC; watched, the chart is left to the user. The stop ends
// a driven run and the server.
bool LancerBus(ServeurModbus& serveur, const TReglagesBus& reglages, std::string& erreur);
void FinirBus(ServeurModbus& serveur);

// What the map window shows of an address beside the map: its value now (as the last tick
// published it, or as the PLC wrote it), and the client that last wrote it.
uint16_t ValeurAdresse(const TAdresse& a);
std::string EcrivainAdresse(const TAdresse& a);
// The window's status line: listening where, how many clients, the watchdog's drop; or stopped.
std::string TexteEtatBus(const TReglagesBus& reglages, const std::string& texteUnite);

// "[HOST:]PORT" as the runner takes it; false when it is not one.
bool LireHotePort(const std::string& texte, std::string& hote, uint16_t& port);
