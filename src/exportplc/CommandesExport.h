#pragma once
// The export commands of the GRAFCET window's file menu and of the headless runner: the chart
// in memory, with its circuit, written as a PLCopen XML project, as Structured Text or as its
// I/O map, each through a temporary file renamed over the target.
#include <string>

enum class TFormatExport : uint8_t { Plcopen, St, EntreesSorties };

// Writes the chart as that file. The summary of what has no equivalent goes to `resume` (for the
// two programs; nothing for the map). False when the file could not be written, with the reason
// in `raison` when given ("cannot write f.st: No space left on device"): nothing else changed,
// and the old file, if any, is whole.
bool EcrireExport(TFormatExport format, const std::string& chemin, std::string& resume,
                  std::string* raison = nullptr);

namespace ExportAutomate {
// The save dialog of the format, the file, then the summary in a box (message 199 its title);
// message 110 and the reason when the file could not be written. Cancelling writes nothing.
void ExporterPlcopenClick();
void ExporterStClick();
void ExporterEntreesSortiesClick();
}  // namespace ExportAutomate
