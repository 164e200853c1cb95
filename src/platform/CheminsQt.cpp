/*
 * Moves path bytes in and out of Qt, the user's folder included.
 */
#include "platform/CheminsQt.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>

std::string TrouverDossierUtilisateur() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return {};
  return CheminDeQt(base + "/grafsim");
}

QString CheminVersQt(const std::string& chemin) {
  return QFile::decodeName(QByteArray(chemin.data(), qsizetype(chemin.size())));
}

std::string CheminDeQt(const QString& chemin) {
  return QFile::encodeName(chemin).toStdString();
}

std::string CheminDUrl(const QUrl& url) {
  // Fully encoded, the path is plain ASCII, so toLatin1 loses nothing, and %E9 decodes to the
  // single byte 0xE9.
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}
