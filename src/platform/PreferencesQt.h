#pragma once
// The settings in the desktop's usual place (Qt's QSettings: ~/.config/grafsim/grafsim.conf).
#include <QSettings>

#include "platform/Preferences.h"

class PreferencesQt : public Preferences {
 public:
  PreferencesQt();
  std::optional<std::string> Lire(const std::string& cle) const override;
  void Ecrire(const std::string& cle, const std::string& valeur) override;
  void Oublier() override;

 private:
  QSettings reglages_;
};
