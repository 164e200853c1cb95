/*
 * Loads one language's column of the text table into memory and serves texts from it by number,
 * with arguments filled in on request. ChargerTextesCreateur swaps in the shared TextesCreateur
 * and LangueCreateur, and the other functions go through Texte to read them. Before a load, or
 * after ReinitialiserTextesCreateur, a lookup yields the number itself.
 */
#include "createur/TextesCreateur.h"

#include <span>

#include "platform/Chemins.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "platform/TexteAnsi.h"

namespace {
// A record is 4 slots of 81 bytes, 324 in all; languages 1 to 3 use the first three.
constexpr size_t TailleRecord = 324, TailleSlot = 81;
}

bool ChargerTextesCreateur(int langue) {
  if (langue < 1 || langue > 3) return false;
  const std::string chemin = CheminDonnees("createur.bls");
  const auto octets = EssayerLireFichier(chemin, BorneTable);
  if (!octets || octets->empty() || octets->size() % TailleRecord != 0) return false;
  // An empty entry takes index 0, so that text k sits at index k.
  std::vector<std::string> textes(1);
  try {
    for (size_t r = 0; r < octets->size() / TailleRecord; ++r) {
      Lecteur l(std::span<const uint8_t>(octets->data() + r * TailleRecord, TailleRecord),
                chemin + ", record " + std::to_string(r));
      // Language 2 skips 81 bytes and so reads bytes 81 to 161 of the record.
      l.Sauter(size_t(langue - 1) * TailleSlot);
      textes.push_back(LireChaineCourte(l, TailleSlot));
    }
  } catch (const ErreurES&) {
    return false;  // a length byte past its slot: the table is not ours
  }
  // Nothing shared changes until the whole table has been read, so a failure keeps the former
  // texts and language.
  TextesCreateur = std::move(textes);
  LangueCreateur = langue;
  return true;
}

std::string Texte(int k) {
  if (k < 1 || size_t(k) >= TextesCreateur.size() || TextesCreateur[size_t(k)].empty())
    return "#" + std::to_string(k);
  return TextesCreateur[size_t(k)];
}

std::string Texte(int k, const std::vector<std::string>& arguments) {
  std::string modele = Texte(k), s;
  size_t suivant = 0, p = 0;
  while (p < modele.size()) {
    // Inserted arguments are not scanned again, so a "%s" inside a file name stays as it is; so
    // does a "%s" left over once the arguments run out.
    if (modele.compare(p, 2, "%s") == 0 && suivant < arguments.size()) {
      s += arguments[suivant++];
      p += 2;
    } else {
      s += modele[p++];
    }
  }
  return s;
}

void ReinitialiserTextesCreateur() {
  LangueCreateur = 1;
  TextesCreateur.clear();
}

std::string NomSorte(uint8_t sorte) {
  switch (sorte) {
    case 1:
      return Texte(SorteLigne);
    case 2:
      return Texte(SorteRectangle);
    case 3:
      return Texte(SorteEllipse);
    case 4:
      return Texte(SorteArrondi);
    default:
      return Texte(SorteAutre, {std::to_string(sorte)});
  }
}

std::string NomComportement(uint8_t c) {
  // This needs Comportement0 to Comportement3 to stay consecutive: behaviour 2 gives text 24.
  if (c <= 3) return Texte(Comportement0 + c);
  return Texte(ComportementAutre, {std::to_string(c)});
}

int Explication(uint8_t c) {
  if (c == 1 || c == 3) return ExpliqueEnfonce;
  if (c == 2) return ExpliqueCote;
  return ExpliqueAucun;
}
