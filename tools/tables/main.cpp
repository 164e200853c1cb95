// grafsim-tables: the language tables (langage.bls, ereur.bls, element.bls) from their text
// sources, and back.
//
//   grafsim-tables compile SOURCE.txt OUT.bls
//   grafsim-tables dump FILE.bls [FIRST]      (FIRST: the number given to the first record, 0)
//
// Source format, UTF-8, one item a line:
//   # a comment                  (blank lines are ignored too)
//   first 1                      the number of the first record in the "@" lines (0 by default)
//   records 20                   the file holds at least this many records
//   @ 13 any remark              starts record 13; records must come in ascending order
//   fr "SIMULATION"              language 1; en, es, l4 are languages 2, 3, 4
// A text lies between the first and the last double quote of its line, so blanks at either end
// are kept and a text may hold quotes. Records and languages not given are empty. A text must be
// representable in Windows-1252 and be at most 80 bytes long there.
//
// A .bls file is a sequence of 324-byte records, four 81-byte slots each (length byte, text in
// Windows-1252, zero filler), language L at (L - 1) * 81.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "platform/TexteAnsi.h"

namespace {
constexpr size_t TailleRecord = 324, TailleSlot = 81;
const char* const Langues[4] = {"fr", "en", "es", "l4"};

int Compiler(const std::string& source, const std::string& sortie) {
  std::string raison;
  const auto texte = EssayerLireFichier(source, BorneTexte, &raison);
  if (!texte) {
    std::cerr << raison << '\n';
    return 1;
  }
  std::istringstream f(std::string(texte->begin(), texte->end()));
  std::vector<std::array<std::string, 4>> records;
  long premier = 0, minimum = 0, courant = -1;
  std::vector<std::string> fautes;
  std::string ligne;
  for (int numero = 1; std::getline(f, ligne); ++numero) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    auto faute = [&](const std::string& t) {
      fautes.push_back(source + ":" + std::to_string(numero) + ": " + t);
    };
    size_t debut = ligne.find_first_not_of(" \t");
    if (debut == std::string::npos || ligne[debut] == '#') continue;
    std::istringstream mots(ligne.substr(debut));
    std::string mot;
    mots >> mot;
    if (mot == "first" || mot == "records") {
      long v = -1;
      if (!(mots >> v) || v < 0 || courant >= 0) {
        faute("'" + mot + "' wants a number, before the first record");
        continue;
      }
      (mot == "first" ? premier : minimum) = v;
    } else if (mot == "@") {
      long n = -1;
      if (!(mots >> n) || n < premier || n - premier <= courant) {
        faute("record numbers must be whole numbers from " + std::to_string(premier) +
              ", in ascending order");
        continue;
      }
      courant = n - premier;
      records.resize(size_t(courant) + 1);
    } else {
      int langue = -1;
      for (int i = 0; i < 4; ++i)
        if (mot == Langues[i]) langue = i;
      size_t g1 = ligne.find('"'), g2 = ligne.rfind('"');
      if (langue < 0 || g1 == std::string::npos || g2 == g1) {
        faute("expected: fr|en|es|l4 \"text\"");
        continue;
      }
      if (courant < 0) {
        faute("a text before the first '@' line");
        continue;
      }
      std::string texte = ligne.substr(g1 + 1, g2 - g1 - 1);
      auto ansi = VersAnsi(texte);
      if (!ansi)
        faute("the text has a character outside Windows-1252 (or is not UTF-8)");
      else if (ansi->size() > TailleSlot - 1)
        faute("the text is " + std::to_string(ansi->size()) + " bytes in Windows-1252, over " +
              std::to_string(TailleSlot - 1));
      else
        records[size_t(courant)][size_t(langue)] = texte;
    }
  }
  if (!fautes.empty()) {
    for (const auto& t : fautes) std::cerr << t << '\n';
    return 1;
  }
  if (records.size() < size_t(minimum)) records.resize(size_t(minimum));
  std::vector<uint8_t> octets;
  Ecrivain e(octets);
  for (const auto& r : records)
    for (const auto& t : r) EcrireChaineCourte(e, t, TailleSlot);
  EcrireFichier(sortie, octets);
  return 0;
}

std::string Guillemets(const std::string& t) {
  return "\"" + t + "\"";
}

int Vider(const std::string& fichier, long premier) {
  std::string raison;
  auto octets = EssayerLireFichier(fichier, BorneTable, &raison);
  if (!octets) {
    std::cerr << raison << '\n';
    return 1;
  }
  size_t n = octets->size() / TailleRecord;
  std::cout << "# " << fichier << ": " << n << " records\n";
  if (premier != 0) std::cout << "first " << premier << '\n';
  std::cout << "records " << n << '\n';
  for (size_t r = 0; r < n; ++r) {
    std::span<const uint8_t> record(octets->data() + r * TailleRecord, TailleRecord);
    Lecteur l(record, fichier + ", record " + std::to_string(long(r) + premier));
    std::array<std::string, 4> textes;
    for (auto& t : textes) t = LireChaineCourte(l, TailleSlot);
    bool vide = true;
    for (const auto& t : textes) vide = vide && t.empty();
    if (vide) continue;
    std::cout << "@ " << long(r) + premier << '\n';
    for (int i = 0; i < 4; ++i)
      if (!textes[size_t(i)].empty())
        std::cout << Langues[i] << ' ' << Guillemets(textes[size_t(i)]) << '\n';
  }
  if (octets->size() % TailleRecord != 0) {
    std::cerr << fichier << ": ends in a partial record of " << octets->size() % TailleRecord
              << " bytes\n";
    return 1;
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  try {
    if (a.size() == 3 && a[0] == "compile") return Compiler(a[1], a[2]);
    if ((a.size() == 2 || a.size() == 3) && a[0] == "dump")
      return Vider(a[1], a.size() == 3 ? LireEntier(a[2]) : 0);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  std::cerr << "usage: grafsim-tables compile SOURCE.txt OUT.bls\n"
               "       grafsim-tables dump FILE.bls [FIRST]\n";
  return 2;
}
