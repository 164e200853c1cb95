#include "platform/PreferencesQt.h"

PreferencesQt::PreferencesQt()
    : reglages_(QSettings::IniFormat, QSettings::UserScope, "grafsim", "grafsim") {}

std::optional<std::string> PreferencesQt::Lire(const std::string& cle) const {
  const QVariant v = reglages_.value(QString::fromStdString(cle));
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdString();
}

void PreferencesQt::Ecrire(const std::string& cle, const std::string& valeur) {
  reglages_.setValue(QString::fromStdString(cle), QString::fromStdString(valeur));
}

void PreferencesQt::Oublier() {
  reglages_.clear();
  reglages_.sync();
}
