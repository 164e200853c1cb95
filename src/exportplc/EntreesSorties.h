#pragma once
// The I/O map of the exported program: for each point of the circuit the component, the
// variable, its IEC address and the fieldbus address that serves the same signal, so that the
// program run by a soft PLC that is a Modbus master drives grafsim's server.
#include <string>

#include "exportplc/Programme.h"

// CSV, one header line "component,name,identifier,direction,iec_address,modbus_address,reference"
// then one line per point in the order of the variables; direction is "input" or "output"; the
// two Modbus fields are empty for a point the map gives no address.
std::string CsvEntreesSorties(const TProgrammeExport& p);
