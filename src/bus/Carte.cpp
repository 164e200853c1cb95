/*
 * Gives the circuit's components their bus addresses and describes the resulting map.
 * AjouterComposant holds the address plan, a base per kind plus an offset from the component's
 * number, and both the single-component lists and CarteCircuit are built through it. Lists come
 * out sorted by zone, then address. Where two components share kind and number, only the one with
 * the lower index appears in the map. CsvCarte writes the whole map out with its references and
 * texts.
 */
#include "bus/Carte.h"

#include <algorithm>

#include "circuit/Composant.h"
#include "grafcet/MiseEnPage.h"
#include "textes/Langue.h"

namespace {

// The meanings' texts are messages 165.. in TSignal's order; 187 names the plant.
constexpr int PremierMessageSignal = 165;
constexpr int MessageInstallation = 187;

// Index 0 is no component, and Composants may hold fewer entries than NbComposants allows, so both
// limits are tested.
bool EstComposant(uint8_t n) {
  return n >= 1 && n <= NbComposants && size_t(n) < Composants.size();
}

void Ajouter(std::vector<TAdresse>& carte, TZone zone, int32_t adresse, uint8_t n, TSignal signal) {
  // Only coils and holding registers can be written; the two input zones are read-only.
  const TAcces acces = zone == TZone::Bobine || zone == TZone::RegistreMaintien
                           ? TAcces::LectureEcriture
                           : TAcces::Lecture;
  carte.push_back({zone, uint16_t(adresse), n, signal, acces});
}

// A cylinder's pattern, for Verin from 1000 and Presse from 2000.
void AjouterVerin(std::vector<TAdresse>& carte, const TComposant& c, uint8_t n, int32_t base) {
  // Two bits per cylinder but one register: Verin number 3 has coils and inputs 1004 and 1005, and
  // input register 1002.
  const int32_t paire = base + 2 * (c.Numero - 1);
  Ajouter(carte, TZone::Bobine, paire, n, TSignal::Avance);
  // A single-acting cylinder leaves its second coil address unused, so the numbers after it do not
  // shift.
  if (c.DoubleEffet != 0) Ajouter(carte, TZone::Bobine, paire + 1, n, TSignal::Recul);
  Ajouter(carte, TZone::EntreeTor, paire, n, TSignal::Rentre);
  Ajouter(carte, TZone::EntreeTor, paire + 1, n, TSignal::Sorti);
  Ajouter(carte, TZone::RegistreEntree, base + c.Numero - 1, n, TSignal::Course);
}

void AjouterComposant(std::vector<TAdresse>& carte, const TComposant& c, uint8_t n) {
  // Number 0 would give an offset of -1 and land below the kind's base, so such a component gets
  // no address.
  if (c.Numero == 0) return;
  const int32_t i = c.Numero - 1;
  switch (c.Genre) {
    case Verin:
      AjouterVerin(carte, c, n, 1000);
      break;
    case Presse:
      AjouterVerin(carte, c, n, 2000);
      break;
    case Moteur:
      Ajouter(carte, TZone::Bobine, 3000 + i, n, TSignal::Marche);
      Ajouter(carte, TZone::RegistreEntree, 3000 + i, n, TSignal::Angle);
      break;
    case Lampe:
      Ajouter(carte, TZone::Bobine, 4000 + i, n, TSignal::Allumee);
      break;
    case Tapis:
      Ajouter(carte, TZone::Bobine, 5000 + i, n, TSignal::Marche);
      break;
    case Temporisateur:
      Ajouter(carte, TZone::Bobine, 6000 + i, n, TSignal::Depart);
      Ajouter(carte, TZone::EntreeTor, 6000 + i, n, TSignal::Fini);
      Ajouter(carte, TZone::RegistreEntree, 6000 + i, n, TSignal::Restant);
      Ajouter(carte, TZone::RegistreMaintien, 6000 + i, n, TSignal::Preset);
      break;
    case ElementPerso:
      // Two coils each, so number 2 has 7002 and 7003.
      Ajouter(carte, TZone::Bobine, 7000 + 2 * i, n, TSignal::Avance);
      Ajouter(carte, TZone::Bobine, 7000 + 2 * i + 1, n, TSignal::Recul);
      break;
    case BoutonPoussoir:
      Ajouter(carte, TZone::EntreeTor, 8000 + i, n, TSignal::Appuye);
      break;
    case Interrupteur:
      Ajouter(carte, TZone::EntreeTor, 9000 + i, n, TSignal::Ferme);
      break;
    case Capteur:
      Ajouter(carte, TZone::EntreeTor, 10000 + i, n, TSignal::Detecte);
      break;
    case Piece:
      // One input but two registers each: number 3 has input 11002 and registers 11004 and 11005.
      Ajouter(carte, TZone::EntreeTor, 11000 + i, n, TSignal::EtatPiece);
      Ajouter(carte, TZone::RegistreEntree, 11000 + 2 * i, n, TSignal::PositionX);
      Ajouter(carte, TZone::RegistreEntree, 11000 + 2 * i + 1, n, TSignal::PositionY);
      break;
    default:
      break;
  }
}

// Zones follow the order of TZone's values; addresses are compared only within one zone.
bool AvantDansCarte(const TAdresse& a, const TAdresse& b) {
  if (a.Zone != b.Zone) return a.Zone < b.Zone;
  return a.Adresse < b.Adresse;
}

// A field is quoted only when it holds a comma, a quote or a line end, and inner quotes are
// doubled: a"b becomes "a""b".
std::string ChampCsv(const std::string& texte) {
  if (texte.find_first_of(",\"\r\n") == std::string::npos) return texte;
  std::string t = "\"";
  for (char c : texte) {
    if (c == '"') t += '"';
    t += c;
  }
  return t + "\"";
}

}  // namespace

uint16_t FinZone(TZone zone) {
  switch (zone) {
    case TZone::Bobine:
      return FinBobines;
    case TZone::EntreeTor:
      return FinEntreesTor;
    case TZone::RegistreEntree:
      return FinRegistresEntree;
    case TZone::RegistreMaintien:
      return FinRegistresMaintien;
  }
  return 0;
}

// Gives the lowest earlier index with the same kind and number, or 0 when there is none. An
// invalid `n` gives 0 as well, so callers must check the index separately.
uint8_t DoublonDe(uint8_t n) {
  if (!EstComposant(n)) return 0;
  const TComposant& c = Composants[n];
  for (int32_t i = 1; i < n; ++i) {
    const TComposant& k = Composants[size_t(i)];
    if (k.Genre == c.Genre && k.Numero == c.Numero) return uint8_t(i);
  }
  return 0;
}

std::vector<TAdresse> AdressesComposant(uint8_t n) {
  std::vector<TAdresse> carte;
  if (!EstComposant(n) || DoublonDe(n) != 0) return carte;
  return AdressesSelon(Composants[n], n);
}

// Works from `c` as given and looks for no duplicate, unlike AdressesComposant; `n` is only the
// index written into the entries.
std::vector<TAdresse> AdressesSelon(const TComposant& c, uint8_t n) {
  std::vector<TAdresse> carte;
  AjouterComposant(carte, c, n);
  std::stable_sort(carte.begin(), carte.end(), AvantDansCarte);
  return carte;
}

std::vector<TAdresse> CarteCircuit() {
  std::vector<TAdresse> carte;
  // Component 0 stands for the plant itself, whose four entries take addresses 0 and 1, below
  // every kind's base.
  Ajouter(carte, TZone::EntreeTor, 0, 0, TSignal::EnMarche);
  Ajouter(carte, TZone::EntreeTor, 1, 0, TSignal::Conflit);
  Ajouter(carte, TZone::RegistreEntree, 0, 0, TSignal::Compteur);
  Ajouter(carte, TZone::RegistreEntree, 1, 0, TSignal::DepuisEcriture);
  // Slot 0 is not used, hence the size less one; with an empty table this is -1 and the loop does
  // not run.
  const int32_t dernier = std::min<int32_t>(NbComposants, int32_t(Composants.size()) - 1);
  for (int32_t i = 1; i <= dernier; ++i)
    if (DoublonDe(uint8_t(i)) == 0) AjouterComposant(carte, Composants[size_t(i)], uint8_t(i));
  std::stable_sort(carte.begin(), carte.end(), AvantDansCarte);
  return carte;
}

std::string Reference(TZone zone, uint16_t adresse) {
  // References count from 1: coil 0 is "00001" and discrete input 1004 is "11005". From address
  // 9999 on, five digits follow the prefix, as in "110000". The largest, 65536, still fits in
  // five, so the padding length cannot go negative.
  std::string chiffres = std::to_string(uint32_t(adresse) + 1);
  const size_t largeur = chiffres.size() > 4 ? 5 : 4;
  chiffres.insert(0, largeur - chiffres.size(), '0');
  const char prefixe = zone == TZone::Bobine           ? '0'
                       : zone == TZone::EntreeTor      ? '1'
                       : zone == TZone::RegistreEntree ? '3'
                                                       : '4';
  return prefixe + chiffres;
}

const char* NomZone(TZone zone) {
  switch (zone) {
    case TZone::Bobine:
      return "coil";
    case TZone::EntreeTor:
      return "discrete input";
    case TZone::RegistreEntree:
      return "input register";
    case TZone::RegistreMaintien:
      return "holding register";
  }
  return "";
}

const char* TexteAcces(TAcces acces) {
  return acces == TAcces::LectureEcriture ? "RW" : "R";
}

std::string TexteSignal(TSignal signal) {
  // The signal of value 1 has message 165; a result outside the message table gives an empty text.
  const int m = PremierMessageSignal + int(signal) - 1;
  return m >= 1 && m <= NbMessages ? Messages[size_t(m)] : std::string();
}

std::string TexteComposantCarte(uint8_t n) {
  if (n == 0) return Messages[MessageInstallation];
  return LibelleComposant(n);
}

std::string CsvCarte() {
  std::string csv = "area,address,reference,component,meaning,access\n";
  for (const TAdresse& a : CarteCircuit()) {
    csv += NomZone(a.Zone);
    csv += ',' + std::to_string(a.Adresse) + ',' + Reference(a.Zone, a.Adresse) + ',';
    // Only these two texts can hold commas or quotes; the other columns are fixed words and
    // numbers.
    csv += ChampCsv(TexteComposantCarte(a.Composant)) + ',' + ChampCsv(TexteSignal(a.Signal));
    csv += ',' + std::string(TexteAcces(a.Acces)) + '\n';
  }
  return csv;
}
