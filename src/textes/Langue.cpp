#include "textes/Langue.h"

#include "platform/Application.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"
#include "platform/TexteAnsi.h"

// A table record on disk, 324 bytes: four slots of 81 bytes, language L at (L - 1) * 81; a slot
// is 0 u8 length (0..80) | 1..80 the text in Windows-1252, then filler.
namespace {
// The text of one language of record r; ErreurES when the record lies past the end of the file
// (a partial last record included) or its length byte does not fit the slot.
std::string LireTexte(const std::vector<uint8_t>& fichier, const std::string& chemin, int64_t r,
                      int langue) {
  std::string quoi = chemin + ", record " + std::to_string(r);
  if (r < 0) throw ErreurES(quoi + ": there is no record before the first");
  if (fichier.size() / TailleRecordLangue <= uint64_t(r))
    throw ErreurES(quoi + ": read past the end of the file (" + std::to_string(fichier.size()) +
                   " bytes)");
  std::span<const uint8_t> record(fichier.data() + size_t(r) * TailleRecordLangue,
                                  TailleRecordLangue);
  Lecteur l(record, quoi);
  l.Sauter(size_t(langue - 1) * TailleSlotLangue);
  return LireChaineCourte(l, TailleSlotLangue);
}

// The records of a file in order into table[1], table[2], ..., up to the table's end (further
// records are not read). The first record is always read, so an empty file is a read error.
template <size_t N>
void LireTable(const std::vector<uint8_t>& fichier, const std::string& chemin, int langue,
               std::array<std::string, N>& table) {
  size_t r = 0;
  do {
    table[r + 1] = LireTexte(fichier, chemin, int64_t(r), langue);
    ++r;
  } while (r * TailleRecordLangue < fichier.size() && r + 1 < N);
}
}  // namespace

bool ChargerLangue(Fenetre& fenetre, uint8_t numero) {
  // Slot 4 is part of the format; a number outside 1..4 would lie outside the record.
  const int langue = numero >= 1 && numero <= 4 ? numero : 1;

  std::string cheminLangage = CheminDonnees("langage.bls");
  auto langage = EssayerLireFichier(cheminLangage, BorneTable);
  if (!langage) {
    LesDialogues().Message("Fichier Langage Introuvable ");
    return false;
  }
  // The toolkit's own texts change with the window's.
  Application.FixerLangue(langue);
  int32_t n = fenetre.NbTagues();
  for (int32_t i = 0; i < n; ++i) {
    int32_t t = fenetre.TagDe(i);
    if (t >= 1 && t <= 499)
      fenetre.FixerTexte(i, ProprieteTexte::LegendeMenu,
                         LireTexte(*langage, cheminLangage, t - 1, langue));
    else if (t >= 500 && t <= 999)
      fenetre.FixerTexte(i, ProprieteTexte::Bulle,
                         LireTexte(*langage, cheminLangage, t - 501, langue));
    else if (t >= 1000 && t <= 1999)
      fenetre.FixerTexte(i, ProprieteTexte::Legende,
                         LireTexte(*langage, cheminLangage, t - 1001, langue));
    else if (t >= 2000 && t <= 2999)
      fenetre.FixerTexte(i, ProprieteTexte::Legende,
                         LireTexte(*langage, cheminLangage, t - 2001, langue));
  }
  if (fenetre.Tag() >= 3002)
    fenetre.FixerLegende(LireTexte(*langage, cheminLangage, fenetre.Tag() - 3001, langue));

  std::string cheminEreur = CheminDonnees("ereur.bls");
  auto ereur = EssayerLireFichier(cheminEreur, BorneTable);
  if (!ereur) {
    LesDialogues().Message("Fichier Langage EREURE Introuvable ");
    return false;
  }
  LireTable(*ereur, cheminEreur, langue, Messages);
  FormatConversion =
      Messages[MessageConversion].empty() ? FormatConversionInitial : Messages[MessageConversion];
  FormatErreurES =
      Messages[MessageErreurES].empty() ? FormatErreurESInitial : Messages[MessageErreurES];

  std::string cheminElement = CheminDonnees("element.bls");
  auto element = EssayerLireFichier(cheminElement, BorneTable);
  if (!element) {
    LesDialogues().Message("Fichier Langage EREURE Introuvable ");
    return false;
  }
  LireTable(*element, cheminElement, langue, NomsElements);
  return true;
}

void ReinitialiserLangue() {
  Messages.fill("");
  NomsElements.fill("");
  NomsElements[20] = "Nouveau";
  FormatConversion = FormatConversionInitial;
  FormatErreurES = FormatErreurESInitial;
}

std::string Formater(const std::string& format, const std::string& argument) {
  std::string r;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      r += argument;
      ++i;
    } else {
      r += format[i];
    }
  }
  return r;
}

std::string FormaterParOrdre(const std::string& format,
                             std::initializer_list<std::string> arguments) {
  std::string r;
  auto a = arguments.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (a != arguments.end()) r += *a++;
      ++i;
    } else {
      r += format[i];
    }
  }
  return r;
}

namespace {
// 1, 2 or 3 for a locale name whose language is French, English or Spanish; 0 otherwise.
uint8_t LangueDuNom(std::string_view nom) {
  const std::string_view code = nom.substr(0, nom.find_first_of("_.@"));
  return code == "fr" ? 1 : code == "en" ? 2 : code == "es" ? 3 : 0;
}
}  // namespace

std::optional<uint8_t> LangueDemandee(const std::string& texte) {
  if (texte == "1" || texte == "2" || texte == "3") return uint8_t(texte[0] - '0');
  return std::nullopt;
}

uint8_t LangueSansFenetre(const std::optional<std::string>& demandee,
                          const std::function<const char*(const char*)>& lire) {
  if (demandee)
    if (auto l = LangueDemandee(*demandee)) return *l;
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = lire(variable);
    if (!v || !*v) continue;
    std::string_view liste = v;
    if (std::string_view(variable) != "LANGUAGE")
      return LangueDuNom(liste) ? LangueDuNom(liste) : 1;
    while (!liste.empty()) {
      const size_t fin = liste.find(':');
      if (const uint8_t l = LangueDuNom(liste.substr(0, fin))) return l;
      if (fin == std::string_view::npos) break;
      liste.remove_prefix(fin + 1);
    }
  }
  return 1;
}
