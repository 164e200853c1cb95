/*
 * Checks that BureauSombre answers yes from either source alone: a theme name ending in dark,
 * after a colon or hyphen and in either case, or a settings line set to 1 or true, unless
 * commented out.
 */
#include "platform/Theme.h"

#include <gtest/gtest.h>

TEST(Theme, LeBureauDemandeUnThemeSombre) {
  struct Cas {
    const char* theme;
    const char* reglages;
    bool sombre;
  };
  const Cas cas[] = {
      {"", "", false},
      {"Adwaita", "", false},
      {"Adwaita:dark", "", true},
      {"Adwaita-Dark", "", true},
      {"", "[Settings]\ngtk-application-prefer-dark-theme = 1\n", true},
      {"", "[Settings]\ngtk-application-prefer-dark-theme=true", true},
      {"", "[Settings]\ngtk-application-prefer-dark-theme=0\n", false},
      {"", "#gtk-application-prefer-dark-theme=1\n", false},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::string(k.theme) + " | " + k.reglages);
    EXPECT_EQ(BureauSombre(k.theme, k.reglages), k.sombre);
  }
}
