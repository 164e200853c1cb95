#pragma once
// Files as the program reads and writes them: every read bounded by the largest valid size of its
// kind and refused before any byte when the path is not a regular file; every write checked to the
// end and done so that a failure leaves the old file as it was. Every failure is an ErreurES whose
// text names the file and gives the reason, so that a window and a tool can show it as it stands.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The largest valid size of a kind of file, and the kind's name for the refusal of a larger one
// ("f.g7: 20971520 bytes, more than the 71855 of a chart").
struct TBorne {
  size_t Octets;
  const char* Genre;
};

// A circuit: 255 components of 24 bytes. A longer file is read up to there (the rest is left out
// and said so: the file is still opened, in part).
inline constexpr TBorne BorneCircuit{255 * 24, "a circuit"};
// A chart: its 6319-byte record, then room for an extension block of at most 64 KiB.
inline constexpr TBorne BorneGraf{6319 + 65536, "a chart"};
// An element library: at most 255 definitions (their numbers are one byte) of 988 bytes.
inline constexpr TBorne BorneBibliotheque{255 * 988, "an element library"};
// A text table: records of 324 bytes; a tag reaches record 999 at most.
inline constexpr TBorne BorneTable{1000 * 324, "a text table"};
// An exercise, and the text sources of the tables and the library: lines of text a person
// writes; 1 MiB is far beyond any of them.
inline constexpr TBorne BorneTexte{1 << 20, "a text file"};
// A picture of the program's own (the splash): 16 MiB holds 2048 x 2048 pixels of 32 bits.
inline constexpr TBorne BorneImage{16 << 20, "a picture"};
// A chronogram holds at most this many ticks after tick 0 (16 min 40 s at the usual 10 ms): a run
// asked for longer is refused at its start rather than growing without bound.
inline constexpr int32_t MaxTicksChronogramme = 100000;
// Its CSV: a header of at most 100 steps and 255 components, then one line per tick, each at
// most "tick,ms," (6 and 15 digits, two commas), 3 digits and a comma per row, a digit and a
// comma per component's value, 5 digits and a comma per counter, and a CR.
inline constexpr TBorne BorneCsv{
    4096 + size_t(MaxTicksChronogramme + 1) * (33 + 355 * 4 + 255 * 2 + 8 * 6), "a chronogram"};

// A file's first bytes: all of it when it holds at most the kind's size (`Plus` false), else
// that many bytes and `Plus` true (the rest is not read).
struct TFichierLu {
  std::vector<uint8_t> Octets;
  bool Plus = false;
};

// Reads at most borne.Octets bytes of a regular file. The path is opened without waiting (a FIFO
// does not block) and looked at before any read: a FIFO, a device, a socket or a folder is refused
// ("cannot open f.gct: a FIFO, not a regular file"), as is a path that cannot be opened ("cannot
// open f.gct: No such file or directory"). ErreurES on refusal.
TFichierLu LireDebut(const std::string& chemin, TBorne borne);
// The whole file; one larger than the kind's size is refused without being read
// ("f.g7: 20971520 bytes, more than the 71855 of a chart").
std::vector<uint8_t> LireFichier(const std::string& chemin, TBorne borne);
// The same, nothing on refusal, with the refusal's text in `raison` when one is given.
std::optional<std::vector<uint8_t>> EssayerLireFichier(const std::string& chemin, TBorne borne,
                                                       std::string* raison = nullptr);

// Writes the bytes as the file's whole new content. ErreurES on failure ("cannot write f.gct: No
// space left on device"), the old file then left byte for byte as it was.
//  - A regular file (or a new one) is written to a temporary file in its folder, every write and
//    the flush checked, fsync'd, then renamed over it; a failure removes the temporary file. A
//    symbolic link is followed: the file it leads to is the target, and the link stays. The
//    target keeps its rights and its owner.
//  - A target with several hard links, one whose owner cannot be given to a new file, or one in
//    a folder that cannot take a temporary file, is written in place, so that it stays the same
//    file: its old content is kept aside in memory first, the room for the new one reserved, and
//    the old content put back if any write fails.
//  - What is not a regular file (a FIFO, a character device such as /dev/full) and a file reached
//    through /proc is written directly, never replaced, whoever runs the program; a descriptor of
//    the process named by its path (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is written as it
//    stands, where its output has reached.
//  - A folder is refused.
void EcrireFichier(const std::string& chemin, const std::vector<uint8_t>& octets);
void EcrireFichier(const std::string& chemin, std::string_view texte);

// Every byte written to an open descriptor, a write interrupted by a signal tried again; false
// with errno set otherwise, a write that takes nothing being a full device (ENOSPC).
bool EcrireTout(int fd, const uint8_t* octets, size_t taille);
inline bool EcrireTout(int fd, std::string_view texte) {
  return EcrireTout(fd, reinterpret_cast<const uint8_t*>(texte.data()), texte.size());
}

// Creates the temporary file of a save from a mkstemp pattern: mkstemp itself. Tests replace it
// to stand for a folder that cannot be written (root writes in any folder).
inline int (*CreerTemporaire)(char* modele) = nullptr;
// Every write of a save goes through this: write(2) itself. Tests replace it to stand for a full
// disk.
inline ssize_t (*EcrireBloc)(int fd, const void* octets, size_t taille) = nullptr;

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
