#pragma once
// The Modbus requests the plant answers, one protocol data unit at a time (the function byte and
// its data, without the TCP header the server strips): read coils (1), discrete inputs (2),
// holding registers (3), input registers (4); write a coil (5), a register (6), coils (15),
// registers (16). Reads serve what the last tick published; writes go to the coil image that the
// next tick applies, and a timer's preset at once.
//
// Refusals are the protocol's exceptions, the function byte + 0x80 and one code: 01 for an
// unknown function, or a write while the PLC only watches; 02 for an address outside the map;
// 03 for a quantity, a length or a value that cannot be; 06 for a write from a client while
// another one owns the coils.
#include <cstdint>
#include <span>
#include <vector>

enum : uint8_t {
  FonctionInconnue = 0x01,
  AdresseIllegale = 0x02,
  ValeurIllegale = 0x03,
  ServeurOccupe = 0x06
};

// The answer to one request of client `client` (its connection's number, not 0) at clock
// `maintenant` (ms): the response's function byte and data.
std::vector<uint8_t> TraiterRequete(uint32_t client, std::span<const uint8_t> pdu,
                                    int64_t maintenant);
