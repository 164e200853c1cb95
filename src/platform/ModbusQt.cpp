/*
 * Serves Modbus TCP through Qt while keeping its own record of who sends what. A socket enters
 * clients_ in Accepter; Arrivee then notes the unit id and function byte of its whole frames and
 * makes it the current client. ViserUnite sets the server's address from the oldest noted frame,
 * and processRequest takes that frame off, calls SurRequete and turns the returned bytes into a Qt
 * response. courant_ points into clients_, so whatever removes a client must reset it too.
 */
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
  installConnectionObserver(new Observateur(this));
  connect(this, &QModbusTcpServer::modbusClientDisconnected, this,
          [this](QTcpSocket* client) { Deconnexion(client); });
}

ServeurModbusQt::~ServeurModbusQt() {
  // Closing emits the disconnections, which must not reach a caller that is going away.
  SurDeconnexion = nullptr;
  SurConnexion = nullptr;
  // Stopping must happen here, while clients_ still exists: the base class destructor runs only
  // after the members are gone.
  Arreter();
}

bool ServeurModbusQt::Ecouter(const std::string& hote, uint16_t port, uint8_t unite,
                              std::string& erreur) {
  // An earlier listening ends first, even when the new address then proves unusable.
  Arreter();
  QHostAddress adresse;
  if (!adresse.setAddress(QString::fromStdString(hote)) ||
      adresse.protocol() != QAbstractSocket::IPv4Protocol) {
    erreur = hote + ": not an IPv4 address";
    return false;
  }
  setConnectionParameter(QModbusDevice::NetworkAddressParameter, adresse.toString());
  setConnectionParameter(QModbusDevice::NetworkPortParameter, int(port));
  unite_ = unite;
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
  // Clients already taken out by Deconnexion are no longer in the map, and one whose signal comes
  // later is not found there, so an id is reported once.
  for (auto it = clients_.begin(); it != clients_.end(); ++it)
    if (SurDeconnexion) SurDeconnexion(it->second.Id);
  clients_.clear();
  courant_ = nullptr;
}

bool ServeurModbusQt::EnEcoute() const {
  return state() == QModbusDevice::ConnectedState;
}

void ServeurModbusQt::ServirJusqua(int64_t echeance) {
  const int64_t reste = echeance - Horloge();
  // With the deadline reached, pending events still get one pass, so a caller that runs late keeps
  // serving.
  if (reste <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop boucle;
  // With the clock at 1200 and a deadline of 1500, the loop runs for 300 ms. The precise timer
  // avoids the few percent of drift a coarse one allows.
  QTimer::singleShot(std::chrono::milliseconds(reste), Qt::PreciseTimer, &boucle,
                     &QEventLoop::quit);
  boucle.exec();
}

bool ServeurModbusQt::Accepter(QTcpSocket* client) {
  if (clients_.size() >= MaxClients) return false;
  // Incremented before use, so the first client is 1 and 0 stays free for "no known client" in
  // processRequest. A refused client uses up no number.
  const uint32_t id = ++suivant_;
  clients_.emplace(client, Client{id, {}, {}});
  connect(client, &QTcpSocket::readyRead, this, [this, client] { Arrivee(client); });
  if (SurConnexion)
    SurConnexion(id, client->peerAddress().toString().toStdString() + ":" +
                         std::to_string(client->peerPort()));
  return true;
}

// Frames what arrived, before the server reads it: a header whose protocol is not 0 or whose
// length no request can have is garbage, and the bytes kept are dropped with it.
void ServeurModbusQt::Arrivee(QTcpSocket* client) {
  const auto it = clients_.find(client);
  if (it == clients_.end()) return;
  Client& c = it->second;
  // peek copies the bytes and leaves them in the socket, where the server's own read must still
  // find them.
  c.Tampon += client->peek(client->bytesAvailable());
  while (c.Tampon.size() >= 7) {
    const auto octet = [&c](int i) { return uint8_t(c.Tampon[i]); };
    const int protocole = (octet(2) << 8) | octet(3);
    const int longueur = (octet(4) << 8) | octet(5);
    // The length counts the unit id and what follows: at least a function byte (2), at most a
    // 253-byte protocol data unit (254). The minimum of 2 also guarantees that octet(7) exists
    // once the frame is whole.
    if (protocole != 0 || longueur < 2 || longueur > 254) {
      c.Tampon.clear();
      c.Trames.clear();
      break;
    }
    // Six bytes precede the counted part: a length of 6 means a frame of 12 bytes.
    if (c.Tampon.size() < 6 + longueur) break;
    c.Trames.push_back({octet(6), octet(7)});
    c.Tampon.remove(0, 6 + longueur);
  }
  courant_ = &c;
  ViserUnite();
}

void ServeurModbusQt::ViserUnite() {
  const uint8_t u = courant_ && !courant_->Trames.empty() ? courant_->Trames.front().first : unite_;
  // With unit 1 configured, a frame for 255 sets the address to 255, while one for 7 leaves it at
  // 1 and so does not match.
  setServerAddress(u == 0 || u == 255 ? u : unite_);
}

void ServeurModbusQt::Deconnexion(QTcpSocket* client) {
  const auto it = clients_.find(client);
  if (it == clients_.end()) return;
  const uint32_t id = it->second.Id;
  // The pointer is cleared before the erase frees the node it points to.
  if (courant_ == &it->second) courant_ = nullptr;
  clients_.erase(it);
  if (SurDeconnexion) SurDeconnexion(id);
}

QModbusResponse ServeurModbusQt::processRequest(const QModbusPdu& requete) {
  const uint32_t id = courant_ ? courant_->Id : 0;
  uint8_t fonction = uint8_t(requete.functionCode());
  if (courant_ && !courant_->Trames.empty()) {
    // A request Qt cannot parse (a user-defined function, a diagnostic of the wrong size) comes
    // as function 0; its exception names the function byte the client sent.
    if (fonction == 0) fonction = courant_->Trames.front().second;
    courant_->Trames.pop_front();
  }
  // Several requests may arrive in one read, so the address is set for the next frame as soon as
  // this one is taken off.
  ViserUnite();
  std::vector<uint8_t> pdu;
  const QByteArray donnees = requete.data();
  pdu.reserve(size_t(donnees.size()) + 1);
  pdu.push_back(fonction);
  pdu.insert(pdu.end(), donnees.begin(), donnees.end());
  const std::vector<uint8_t> r =
      SurRequete ? SurRequete(id, pdu) : std::vector<uint8_t>{uint8_t(pdu[0] | 0x80), 4};
  // A set high bit marks an exception: 0x83, 2 becomes function 3 with exception code 2.
  if (r.size() >= 2 && (r[0] & 0x80) != 0)
    return QModbusExceptionResponse(QModbusPdu::FunctionCode(r[0] & 0x7F),
                                    QModbusPdu::ExceptionCode(r[1]));
  return QModbusResponse(QModbusPdu::FunctionCode(r.empty() ? 0 : r[0]),
                         QByteArray(reinterpret_cast<const char*>(r.data()) + 1,
                                    qsizetype(r.empty() ? 0 : r.size() - 1)));
}
