#include "platform/Erreurs.h"

#include <cerrno>
#include <cstdlib>

int32_t LireEntier(const std::string& texte) {
  size_t debut = texte.find_first_not_of(" \t");
  size_t fin = texte.find_last_not_of(" \t");
  std::string t = debut == std::string::npos ? "" : texte.substr(debut, fin - debut + 1);
  const char* p = t.c_str();
  char* finLue = nullptr;
  errno = 0;
  long long v = std::strtoll(p, &finLue, 10);
  if (t.empty() || *finLue != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    throw ErreurConversion("'" + texte + "' is not a valid integer value");
  return int32_t(v);
}
