#pragma once
// The fieldbus server as the logic sees it: a Modbus TCP server that hands every request's
// protocol data unit (function byte and data) to SurRequete and sends back what it returns. The
// transport (the TCP header, the unit id, the connections) stays behind this interface; the Qt
// part implements it (ModbusQt.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ServeurModbus {
 public:
  static constexpr int MaxClients = 5;  // a sixth connection is closed as soon as it comes

  virtual ~ServeurModbus() = default;
  // Listens on hote:port (an IPv4 address; "0.0.0.0" for every interface) and answers requests
  // to unit `unite`, and to 0 and 255 as gateways expect. False, with the reason in `erreur`,
  // when it cannot: a port taken is never replaced by another.
  virtual bool Ecouter(const std::string& hote, uint16_t port, uint8_t unite,
                       std::string& erreur) = 0;
  virtual void Arreter() = 0;
  virtual bool EnEcoute() const = 0;
  // Handles the events (connections, requests) until the monotonic clock reaches `echeance`
  // (ms of Horloge), for a caller that has no event loop of its own.
  virtual void ServirJusqua(int64_t echeance) = 0;

  // Client numbers start at 1 and are never reused while the server lives.
  std::function<std::vector<uint8_t>(uint32_t client, std::span<const uint8_t> pdu)> SurRequete;
  std::function<void(uint32_t client, const std::string& texte)> SurConnexion;
  std::function<void(uint32_t client)> SurDeconnexion;
};

// The monotonic clock in milliseconds that the server and the tick share.
int64_t Horloge();

// A new server over Qt's Modbus TCP server (defined in ModbusQt.cpp).
std::unique_ptr<ServeurModbus> NouveauServeurModbus();
