#include "platform/ModbusQt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>
#include <QVariant>
#include <chrono>

std::unique_ptr<ServeurModbus> NouveauServeurModbus() {
  return std::make_unique<ServeurModbusQt>();
}

ServeurModbusQt::ServeurModbusQt() {
  installConnectionObserver(this);
  connect(this, &QModbusTcpServer::modbusClientDisconnected, this,
          [this](QTcpSocket* client) { Deconnexion(client); });
}

ServeurModbusQt::~ServeurModbusQt() {
  // Closing emits the disconnections, which must not reach a caller that is going away.
  SurDeconnexion = nullptr;
  SurConnexion = nullptr;
  Arreter();
}

bool ServeurModbusQt::Ecouter(const std::string& hote, uint16_t port, uint8_t unite,
                              std::string& erreur) {
  Arreter();
  QHostAddress adresse;
  if (!adresse.setAddress(QString::fromStdString(hote)) ||
      adresse.protocol() != QAbstractSocket::IPv4Protocol) {
    erreur = hote + ": not an IPv4 address";
    return false;
  }
  setConnectionParameter(QModbusDevice::NetworkAddressParameter, adresse.toString());
  setConnectionParameter(QModbusDevice::NetworkPortParameter, int(port));
  setServerAddress(unite);
  if (!connectDevice() || state() != QModbusDevice::ConnectedState) {
    erreur = hote + ":" + std::to_string(port) + ": " + errorString().toStdString();
    disconnectDevice();
    return false;
  }
  return true;
}

void ServeurModbusQt::Arreter() {
  if (state() != QModbusDevice::UnconnectedState) disconnectDevice();
  for (auto it = clients_.begin(); it != clients_.end(); ++it)
    if (SurDeconnexion) SurDeconnexion(it.value());
  clients_.clear();
}

bool ServeurModbusQt::EnEcoute() const {
  return state() == QModbusDevice::ConnectedState;
}

void ServeurModbusQt::ServirJusqua(int64_t echeance) {
  const int64_t reste = echeance - Horloge();
  if (reste <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop boucle;
  QTimer::singleShot(std::chrono::milliseconds(reste), Qt::PreciseTimer, &boucle,
                     &QEventLoop::quit);
  boucle.exec();
}

bool ServeurModbusQt::acceptNewConnection(QTcpSocket* client) {
  if (clients_.size() >= MaxClients) return false;
  const uint32_t id = ++suivant_;
  clients_.insert(client, id);
  connect(client, &QTcpSocket::readyRead, this, [this, id] { courant_ = id; });
  if (SurConnexion)
    SurConnexion(id, client->peerAddress().toString().toStdString() + ":" +
                         std::to_string(client->peerPort()));
  return true;
}

void ServeurModbusQt::Deconnexion(QTcpSocket* client) {
  const auto it = clients_.find(client);
  if (it == clients_.end()) return;
  const uint32_t id = it.value();
  clients_.erase(it);
  if (SurDeconnexion) SurDeconnexion(id);
}

QModbusResponse ServeurModbusQt::processRequest(const QModbusPdu& requete) {
  std::vector<uint8_t> pdu;
  const QByteArray donnees = requete.data();
  pdu.reserve(size_t(donnees.size()) + 1);
  pdu.push_back(uint8_t(requete.functionCode()));
  pdu.insert(pdu.end(), donnees.begin(), donnees.end());
  const std::vector<uint8_t> r =
      SurRequete ? SurRequete(courant_, pdu) : std::vector<uint8_t>{uint8_t(pdu[0] | 0x80), 4};
  if (r.size() >= 2 && (r[0] & 0x80) != 0)
    return QModbusExceptionResponse(QModbusPdu::FunctionCode(r[0] & 0x7F),
                                    QModbusPdu::ExceptionCode(r[1]));
  return QModbusResponse(QModbusPdu::FunctionCode(r.empty() ? 0 : r[0]),
                         QByteArray(reinterpret_cast<const char*>(r.data()) + 1,
                                    qsizetype(r.empty() ? 0 : r.size() - 1)));
}
