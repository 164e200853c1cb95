/*
 * Reads a 32-bit decimal integer, or throws with the text placed in FormatConversion.
 */
#include "platform/Erreurs.h"

#include <cerrno>
#include <cstdlib>

namespace {
std::string TexteConversion(const std::string& texte) {
  std::string r;
  for (size_t i = 0; i < FormatConversion.size(); ++i) {
    if (FormatConversion.compare(i, 2, "%s") == 0) {
      r += texte;
      // Skips the 's' as well as the '%'.
      ++i;
    } else {
      r += FormatConversion[i];
    }
  }
  return r;
}
}  // namespace

int32_t LireEntier(const std::string& texte) {
  size_t debut = texte.find_first_not_of(" \t");
  size_t fin = texte.find_last_not_of(" \t");
  std::string t = debut == std::string::npos ? "" : texte.substr(debut, fin - debut + 1);
  const char* p = t.c_str();
  char* finLue = nullptr;
  errno = 0;
  long long v = std::strtoll(p, &finLue, 10);
  // Each test catches its own case: blanks only, "12a", a value beyond long long, and 2147483648.
  if (t.empty() || *finLue != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    throw ErreurConversion(TexteConversion(texte));
  return int32_t(v);
}
