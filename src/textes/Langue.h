#pragma once
// The language tables: window texts (langage.bls), messages (ereur.bls), type names
// (element.bls); files of 324-byte records, four 81-byte length-prefixed slots each.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Fenetre.h"

constexpr int NbMessages = 209;  // 1..30 as designed, 31.. for the program's own later messages
constexpr int MessageConversion = 54;  // a text that is not a number; "%s": the text
constexpr size_t TailleRecordLangue = 324;
constexpr size_t TailleSlotLangue = 81;

inline std::array<std::string, NbMessages + 1> Messages;  // [1..]; ChargerLangue
inline std::array<std::string, 21> NomsElements;  // [1..20]; ChargerLangue; [20] "Nouveau" at start
inline const std::string TexteCredit = "grafsim 1.0 - simulateur GRAFCET";

// Applies language `numero` (1 French, 2 English, 3 Spanish; the program passes Reglages[0]) to
// the window and reloads Messages and NomsElements. False when one of the three files could not
// be opened.
bool ChargerLangue(Fenetre& fenetre, uint8_t numero);

void ReinitialiserLangue();  // start-up state of the tables

// A message used as a format: every "%s" replaced by the argument.
std::string Formater(const std::string& format, const std::string& argument);
