#pragma once
// Typed files of fixed-size records, read whole and written atomically.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The whole content of a file, or nothing when it cannot be opened (missing, a folder, no right).
std::optional<std::vector<uint8_t>> LireFichier(const std::string& chemin);

// Writes the bytes to a temporary file in the target's folder, flushes it and renames it over the
// target, so that an interrupted or failed save leaves the old file intact. A symbolic link is
// followed: the file it leads to is the target, and the link stays. The target keeps its rights
// and its owner. When the folder cannot take a temporary file (no right to write in it), when the
// owner could not be given to a new file, or when the target has other hard links, the file is
// written in place instead. ErreurES on failure, naming the file and the reason.
void EcrireFichier(const std::string& chemin, const std::vector<uint8_t>& octets);

// Creates the temporary file of a save from a mkstemp pattern: mkstemp itself. Tests replace it
// to stand for a folder that cannot be written (root writes in any folder).
inline int (*CreerTemporaire)(char* modele) = nullptr;

// The records of a file of fixed-size records: `entiers` whole records, and whether a partial
// record trails them.
struct DecoupageRecords {
  size_t Entiers = 0;
  bool Partiel = false;
};
inline DecoupageRecords Decouper(size_t taille, size_t tailleRecord) {
  return {taille / tailleRecord, taille % tailleRecord != 0};
}

// The file name without its folder.
std::string NomSansDossier(const std::string& chemin);
