#pragma once
// Fields of a message between two programs over a pipe, each written as a netstring
// ("LEN:BYTES,"), so that any bytes (a file name holding a newline) pass as they are.
#include <optional>
#include <string>

void EcrireChamp(std::string& dans, const std::string& champ);
// The next field of `tampon` from `depuis` (moved past it); nothing while it has not all come;
// `erreur` set when the bytes are not a field (or one larger than 4 GiB).
std::optional<std::string> LireChamp(const std::string& tampon, size_t& depuis, bool& erreur);
