#pragma once
// The fieldbus server over Qt's QModbusTcpServer. Qt frames the requests, checks the unit id and
// keeps the connections; processRequest hands each request to SurRequete. The connection
// observer counts the clients (a sixth is refused) and notes which one sends: its readyRead is
// connected before the server's own, so the request being processed is that client's.
#include <QHash>
#include <QModbusTcpServer>
#include <QTcpSocket>

#include "platform/Modbus.h"

class ServeurModbusQt : public QModbusTcpServer,
                        public QModbusTcpConnectionObserver,
                        public ServeurModbus {
  Q_OBJECT

 public:
  ServeurModbusQt();
  ~ServeurModbusQt() override;

  bool Ecouter(const std::string& hote, uint16_t port, uint8_t unite, std::string& erreur) override;
  void Arreter() override;
  bool EnEcoute() const override;
  void ServirJusqua(int64_t echeance) override;

 protected:
  bool acceptNewConnection(QTcpSocket* client) override;
  QModbusResponse processRequest(const QModbusPdu& requete) override;

 private:
  void Deconnexion(QTcpSocket* client);

  QHash<QTcpSocket*, uint32_t> clients_;
  uint32_t suivant_ = 0;
  uint32_t courant_ = 0;  // the client whose bytes the server is reading
};
