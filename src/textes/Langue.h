#pragma once
// The language tables: window texts (langage.bls), messages (ereur.bls), type names
// (element.bls); files of 324-byte records, four 81-byte length-prefixed slots each.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/Fenetre.h"

constexpr int NbMessages = 224;  // 1..30 as designed, 31.. for the program's own later messages
constexpr int MessageErreurES = 210;   // a read or a write that failed; "%s": what failed and why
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
// The same with several arguments: the first "%s" takes the first, the next the next.
std::string FormaterParOrdre(const std::string& format,
                             std::initializer_list<std::string> arguments);

// The language of a program without windows (the runner, the grader): the one asked on its
// command line ("1", "2" or "3"), else the one the environment names, else French (1). The
// environment is read as the C library reads it for messages: LANGUAGE, a list, when one of its
// entries is a language we have; else the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty decides. fr gives 1, en 2, es 3 (fr_CA.UTF-8 is fr), anything else (C, de_DE) 1.
// `lire` reads a variable, nullptr when unset.
uint8_t LangueSansFenetre(const std::optional<std::string>& demandee,
                          const std::function<const char*(const char*)>& lire);
// The value of --language: 1, 2 or 3, nothing for anything else.
std::optional<uint8_t> LangueDemandee(const std::string& texte);
