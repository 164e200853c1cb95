#include "platform/PreferencesQt.h"

#include <QByteArray>

#include "platform/NomsOctets.h"

PreferencesQt::PreferencesQt()
    : reglages_(QSettings::IniFormat, QSettings::UserScope, "grafsim", "grafsim") {}

std::optional<std::string> PreferencesQt::Lire(const std::string& cle) const {
  const QVariant v = reglages_.value(QString::fromStdString(cle));
  if (!v.isValid()) return std::nullopt;
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray().toStdString();
  return v.toString().toStdString();
}

// A value is text, as the file has always held it; one that is not UTF-8 (the path of a recent
// file named in Latin-1) is kept as its bytes, which a text would change.
void PreferencesQt::Ecrire(const std::string& cle, const std::string& valeur) {
  if (Utf8Valide(valeur))
    reglages_.setValue(QString::fromStdString(cle), QString::fromStdString(valeur));
  else
    reglages_.setValue(QString::fromStdString(cle),
                       QByteArray(valeur.data(), qsizetype(valeur.size())));
}

void PreferencesQt::Oublier() {
  reglages_.clear();
  reglages_.sync();
}
