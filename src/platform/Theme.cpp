/*
 * Decides from two texts alone, reading neither the environment nor a file; the theme's name is
 * tried first, and either one is enough.
 */
#include "platform/Theme.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Minuscules(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return t;
}
}  // namespace

bool BureauSombre(const std::string& themeGtk, const std::string& reglagesGtk) {
  const std::string theme = Minuscules(themeGtk);
  if (theme.find(":dark") != std::string::npos || theme.find("-dark") != std::string::npos)
    return true;
  // settings.ini: "gtk-application-prefer-dark-theme=1" (or true), blanks allowed around "=".
  std::string r = Minuscules(reglagesGtk);
  r.erase(std::remove_if(r.begin(), r.end(), [](char c) { return c == ' ' || c == '\t'; }),
          r.end());
  const std::string cle = "gtk-application-prefer-dark-theme=";
  for (size_t p = r.find(cle); p != std::string::npos; p = r.find(cle, p + 1)) {
    // The key must start its line, so a commented "#gtk-application-prefer-dark-theme=1" does not
    // count; the search goes on to later lines.
    if (p != 0 && r[p - 1] != '\n') continue;
    // Four characters are enough to hold "true"; substr gives fewer at the end of the text.
    const std::string v = r.substr(p + cle.size(), 4);
    if (v.rfind("1", 0) == 0 || v.rfind("true", 0) == 0) return true;
  }
  return false;
}
