#pragma once
// The fieldbus server over Qt's QModbusTcpServer. Qt frames the requests, checks the unit id and
// keeps the connections; processRequest hands each request to SurRequete. The connection
// observer counts the clients (a sixth is refused) and notes which one sends: its readyRead is
// connected before the server's own, so the request being processed is that client's.
//
// Qt answers one unit id only, and TCP gateways also address 0 and 255. So each client's bytes
// are framed here too, as they arrive (the 7-byte header's length says where a frame ends), and
// the server's address is set to the unit id of the frame Qt will check next: the configured
// unit, 0 or 255 are answered, any other id is left to Qt to drop.
#include <QModbusTcpServer>
#include <QTcpSocket>
#include <deque>
#include <unordered_map>

#include "platform/Modbus.h"

class ServeurModbusQt : public QModbusTcpServer, public ServeurModbus {
  Q_OBJECT

 public:
  ServeurModbusQt();
  ~ServeurModbusQt() override;

  bool Ecouter(const std::string& hote, uint16_t port, uint8_t unite, std::string& erreur) override;
  void Arreter() override;
  bool EnEcoute() const override;
  void ServirJusqua(int64_t echeance) override;

 protected:
  QModbusResponse processRequest(const QModbusPdu& requete) override;

 private:
  // Qt takes the observer it is given and deletes it with the server.
  class Observateur : public QModbusTcpConnectionObserver {
   public:
    explicit Observateur(ServeurModbusQt* serveur) : serveur_(serveur) {}
    bool acceptNewConnection(QTcpSocket* client) override { return serveur_->Accepter(client); }

   private:
    ServeurModbusQt* serveur_;
  };

  struct Client {
    uint32_t Id = 0;
    QByteArray Tampon;  // the bytes of a frame not whole yet
    // The unit id and function byte of each whole frame Qt has still to answer.
    std::deque<std::pair<uint8_t, uint8_t>> Trames;
  };
  bool Accepter(QTcpSocket* client);
  void Arrivee(QTcpSocket* client);
  void Deconnexion(QTcpSocket* client);
  void ViserUnite();

  std::unordered_map<QTcpSocket*, Client> clients_;  // its nodes stay put: courant_ points in
  uint32_t suivant_ = 0;
  Client* courant_ = nullptr;  // the client whose bytes the server is reading
  uint8_t unite_ = 1;
};
