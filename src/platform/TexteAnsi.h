#pragma once
// The 8-bit texts of the data files are Windows-1252; in memory every text is UTF-8.
#include <optional>
#include <string>

#include "platform/Octets.h"

std::string DepuisAnsi(std::string_view octets);
// The Windows-1252 bytes of a UTF-8 text, or nothing when a character has no place there.
std::optional<std::string> VersAnsi(std::string_view utf8);

// A length-prefixed text in a slot of `tailleSlot` bytes (length byte included). A length byte
// larger than tailleSlot - 1 is refused with ErreurES naming the reader's file and record.
std::string LireChaineCourte(Lecteur& l, size_t tailleSlot);
// Writes the text (UTF-8, converted) in such a slot, zero-filled; ErreurES when it does not fit.
void EcrireChaineCourte(Ecrivain& e, const std::string& utf8, size_t tailleSlot);
