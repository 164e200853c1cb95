#pragma once
// The settings a person expects a desktop program to keep between runs (language, colours,
// font, the main window's screen, the last folders, the recent files), as the logic asks for
// them: text values under names. The program installs the Qt store (PreferencesQt.h, the
// desktop's usual place for settings); tests and the headless runner keep them in memory.
#include <map>
#include <optional>
#include <string>

class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual std::optional<std::string> Lire(const std::string& cle) const = 0;
  virtual void Ecrire(const std::string& cle, const std::string& valeur) = 0;
  virtual void Oublier() = 0;  // every value, as on a first start
};

class PreferencesMemoire : public Preferences {
 public:
  std::map<std::string, std::string> Valeurs;
  std::optional<std::string> Lire(const std::string& cle) const override {
    auto i = Valeurs.find(cle);
    if (i == Valeurs.end()) return std::nullopt;
    return i->second;
  }
  void Ecrire(const std::string& cle, const std::string& valeur) override { Valeurs[cle] = valeur; }
  void Oublier() override { Valeurs.clear(); }
};

// The store in use; a memory store until the program installs another.
Preferences& LesPreferences();
void InstallerPreferences(Preferences* p);  // nullptr: back to the memory store
