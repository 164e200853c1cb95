/*
 * Blanks the tables of texts and fills message templates.
 */
#include "app/Langue.h"

void ReinitialiserLangue() {
  Messages.fill("");
  NomsElements.fill("");
  NomsElements[20] = "Nouveau";
}

std::string Formater(const std::string& format, const std::string& argument) {
  std::string r;
  for (size_t i = 0; i < format.size(); ++i) {
    // Each "%s" takes the same argument; a '%' before anything else, or at the end, is copied.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      r += argument;
      ++i;
    } else {
      r += format[i];
    }
  }
  return r;
}
