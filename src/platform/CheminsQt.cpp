#include "platform/CheminsQt.h"

#include <QStandardPaths>

std::string TrouverDossierUtilisateur() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return {};
  return (base + "/grafsim").toStdString();
}
