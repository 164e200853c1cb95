/*
 * Frames byte strings for a stream arriving in pieces: `depuis` moves only past a whole field, so
 * an incomplete one is simply read again later.
 */
#include "platform/Champs.h"

void EcrireChamp(std::string& dans, const std::string& champ) {
  dans += std::to_string(champ.size()) + ":" + champ + ",";
}

std::optional<std::string> LireChamp(const std::string& tampon, size_t& depuis, bool& erreur) {
  size_t i = depuis, n = 0;
  for (; i < tampon.size() && tampon[i] >= '0' && tampon[i] <= '9'; ++i) {
    n = n * 10 + size_t(tampon[i] - '0');
    if (n > (size_t(1) << 32) || i - depuis > 10) {
      erreur = true;
      return std::nullopt;
    }
  }
  if (i == tampon.size()) return std::nullopt;
  if (i == depuis || tampon[i] != ':') {
    erreur = true;
    return std::nullopt;
  }
  // The extra byte is the comma: "3:abc" still waits, "3:abc," goes on.
  if (tampon.size() - i - 1 < n + 1) return std::nullopt;
  if (tampon[i + 1 + n] != ',') {
    erreur = true;
    return std::nullopt;
  }
  std::string champ = tampon.substr(i + 1, n);
  depuis = i + 2 + n;
  return champ;
}
