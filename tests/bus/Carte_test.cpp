/*
 * Pins the Modbus address map: which addresses a component gets from its type and instance number,
 * how the whole circuit's map is sorted, and how it is written as reference numbers and as CSV.
 * The tests lay a circuit with PoserCircuit, then compare AdressesComposant or CarteCircuit with
 * literal addresses. The central rule is that an address depends on type and number, not on the
 * component's place in the table, so a PLC program keeps working when other components come and
 * go.
 */
#include "bus/Carte.h"

#include <algorithm>

#include "commun/Circuits.h"
#include "commun/Construction.h"
#include "commun/Fixture.h"
#include "form1/Interaction.h"
#include "textes/Langue.h"

namespace {

class Carte : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    // Each text is replaced by its own number, so an expected line such as "m177" shows which
    // message was used, whatever the language.
    for (int n = 165; n <= 187; ++n) Messages[size_t(n)] = "m" + std::to_string(n);
    NomsElements[Verin] = "Verin";
    NomsElements[Temporisateur] = "Tempo";
  }
};

// The parameter is a copy, so the component passed in stays single-acting.
TComposant DoubleEffet(TComposant c) {
  c.DoubleEffet = 1;
  return c;
}

// Where the map puts each address of component n, as (zone, address, signal) triples.
struct Ligne {
  TZone zone;
  uint16_t adresse;
  TSignal signal;
  friend bool operator==(const Ligne&, const Ligne&) = default;
};
// Leaves out the component index and the access right, which the test of the whole map compares
// instead.
std::vector<Ligne> Lignes(uint8_t n) {
  std::vector<Ligne> l;
  for (const TAdresse& a : AdressesComposant(n)) l.push_back({a.Zone, a.Adresse, a.Signal});
  return l;
}

using Z = TZone;
using S = TSignal;

struct CasGenre {
  const char* nom;
  TComposant c;
  std::vector<Ligne> attendu;
};

TEST_F(Carte, AdressesParGenreEtNumero) {
  // A type with two signals in a table takes two addresses per number there, the others one.
  // Cylinder 2 therefore has inputs 1000 + 2 x (2 - 1) = 1002 and 1003, but its single stroke
  // register is 1001. Single-acting cylinder 2 still starts at coil 1002: the backward coil's
  // address is reserved even when the cylinder has none.
  const CasGenre cas[] = {
      {"verin 2 simple effet",
       Compo(Verin, 0, 0, 2),
       {{Z::Bobine, 1002, S::Avance},
        {Z::EntreeTor, 1002, S::Rentre},
        {Z::EntreeTor, 1003, S::Sorti},
        {Z::RegistreEntree, 1001, S::Course}}},
      {"verin 1 double effet",
       DoubleEffet(Compo(Verin, 0, 0, 1)),
       {{Z::Bobine, 1000, S::Avance},
        {Z::Bobine, 1001, S::Recul},
        {Z::EntreeTor, 1000, S::Rentre},
        {Z::EntreeTor, 1001, S::Sorti},
        {Z::RegistreEntree, 1000, S::Course}}},
      {"presse 3 double effet",
       DoubleEffet(Compo(Presse, 0, 0, 3)),
       {{Z::Bobine, 2004, S::Avance},
        {Z::Bobine, 2005, S::Recul},
        {Z::EntreeTor, 2004, S::Rentre},
        {Z::EntreeTor, 2005, S::Sorti},
        {Z::RegistreEntree, 2002, S::Course}}},
      {"moteur 2",
       Compo(Moteur, 0, 0, 2),
       {{Z::Bobine, 3001, S::Marche}, {Z::RegistreEntree, 3001, S::Angle}}},
      {"lampe 4", Compo(Lampe, 0, 0, 4), {{Z::Bobine, 4003, S::Allumee}}},
      {"tapis 1", Compo(Tapis, 0, 0, 1), {{Z::Bobine, 5000, S::Marche}}},
      {"tempo 2",
       Compo(Temporisateur, 0, 0, 2),
       {{Z::Bobine, 6001, S::Depart},
        {Z::EntreeTor, 6001, S::Fini},
        {Z::RegistreEntree, 6001, S::Restant},
        {Z::RegistreMaintien, 6001, S::Preset}}},
      {"element 2",
       Compo(ElementPerso, 0, 0, 2),
       {{Z::Bobine, 7002, S::Avance}, {Z::Bobine, 7003, S::Recul}}},
      {"bouton 3", Compo(BoutonPoussoir, 0, 0, 3), {{Z::EntreeTor, 8002, S::Appuye}}},
      {"interrupteur 1", Compo(Interrupteur, 0, 0, 1), {{Z::EntreeTor, 9000, S::Ferme}}},
      {"capteur 2", Compo(Capteur, 0, 0, 2), {{Z::EntreeTor, 10001, S::Detecte}}},
      {"piece 2",
       Compo(Piece, 0, 0, 2),
       {{Z::EntreeTor, 11001, S::EtatPiece},
        {Z::RegistreEntree, 11002, S::PositionX},
        {Z::RegistreEntree, 11003, S::PositionY}}},
      {"le plus grand numero reste dans son bloc",
       Compo(Piece, 0, 0, 255),
       {{Z::EntreeTor, 11254, S::EtatPiece},
        {Z::RegistreEntree, 11508, S::PositionX},
        {Z::RegistreEntree, 11509, S::PositionY}}},
      {"numero 0 sans adresse", Compo(Verin, 0, 0, 0), {}},
      {"genre inconnu sans adresse", Compo(15, 0, 0, 1), {}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // The component under test is alone in the circuit, so it is record 1 whatever its instance
    // number.
    PoserCircuit({k.c});
    EXPECT_EQ(Lignes(1), k.attendu);
    // FinZone is an exclusive bound. Piece 255 comes closest to the end of its block: 11000 + 2 x
    // 254 + 1 = 11509.
    for (const TAdresse& a : AdressesComposant(1)) EXPECT_LT(a.Adresse, FinZone(a.Zone));
  }
}

TEST_F(Carte, CarteDuCircuitTrieeAvecLesSignauxDeLInstallation) {
  PoserCircuit({Compo(Lampe, 0, 0, 1), Compo(Verin, 0, 0, 1), Compo(BoutonPoussoir, 0, 0, 1)});
  const auto carte = CarteCircuit();
  // Four for the single-acting cylinder, one for the lamp, four for the plant itself (discrete
  // inputs 0 and 1, input registers 0 and 1) and one for the button.
  ASSERT_EQ(carte.size(), 4u + 1 + 4 + 1);
  // The third value is the component's index in the circuit: the cylinder was laid second. Signals
  // of the plant itself carry 0.
  EXPECT_EQ(carte[0], (TAdresse{Z::Bobine, 1000, 2, S::Avance, TAcces::LectureEcriture}));
  EXPECT_EQ(carte[1], (TAdresse{Z::Bobine, 4000, 1, S::Allumee, TAcces::LectureEcriture}));
  EXPECT_EQ(carte[2], (TAdresse{Z::EntreeTor, 0, 0, S::EnMarche, TAcces::Lecture}));
  EXPECT_EQ(carte[3], (TAdresse{Z::EntreeTor, 1, 0, S::Conflit, TAcces::Lecture}));
  EXPECT_TRUE(std::is_sorted(carte.begin(), carte.end(), [](const TAdresse& a, const TAdresse& b) {
    return a.Zone != b.Zone ? a.Zone < b.Zone : a.Adresse < b.Adresse;
  }));
  // Input registers close this map because only a timer has a holding register here, and the
  // circuit has none.
  EXPECT_EQ(carte.back(), (TAdresse{Z::RegistreEntree, 1000, 2, S::Course, TAcces::Lecture}));
}

// The addresses of a component, seen from outside: what the PLC program relies on.
std::vector<std::pair<uint16_t, TSignal>> DuVerin(const std::vector<TAdresse>& carte) {
  std::vector<std::pair<uint16_t, TSignal>> v;
  // Keeps address and signal but not the component index, which changes when components are
  // inserted in front.
  for (const auto& a : carte)
    if (a.Adresse >= 1000 && a.Adresse < 2000) v.push_back({a.Adresse, a.Signal});
  return v;
}

TEST_F(Carte, UnAutreGenreAjouteNeChangeRien) {
  PoserCircuit({Compo(Verin, 0, 0, 1), Compo(Verin, 0, 0, 2)});
  // Here the cylinders are components 1 and 2; after the second layout they are 2 and 4, and the
  // list must still be identical, order included.
  const auto avant = DuVerin(CarteCircuit());
  // Added before and between them, as the component order would have it after a paste and a move.
  PoserCircuit({Compo(Moteur, 0, 0, 1), Compo(Verin, 0, 0, 1), Compo(Lampe, 0, 0, 1),
                Compo(Verin, 0, 0, 2)});
  EXPECT_EQ(DuVerin(CarteCircuit()), avant);
}

TEST_F(Carte, LeNumeroSuitLeNomApresUneSuppression) {
  // Deleting cylinder 1 renumbers the second one to 1, as its name: it takes cylinder 1's
  // addresses and cylinder 2's are gone; the lamp between them keeps its own.
  PoserCircuit({Compo(Verin, 0, 0, 1), Compo(Lampe, 0, 0, 1), Compo(Verin, 0, 0, 2)});
  // Component 3 is cylinder 2, so its first address is coil 1000 + 2 x (2 - 1).
  EXPECT_EQ(AdressesComposant(3).front().Adresse, 1002);
  Selection = 1;
  form1::ToolButton16Click();
  // The records close up after the deletion: the lamp moves from 2 to 1 and the remaining cylinder
  // from 3 to 2.
  ASSERT_EQ(Composants[2].Genre, Verin);
  EXPECT_EQ(Lignes(2), (std::vector<Ligne>{{Z::Bobine, 1000, S::Avance},
                                           {Z::EntreeTor, 1000, S::Rentre},
                                           {Z::EntreeTor, 1001, S::Sorti},
                                           {Z::RegistreEntree, 1000, S::Course}}));
  EXPECT_EQ(Lignes(1), (std::vector<Ligne>{{Z::Bobine, 4000, S::Allumee}}));
  for (const TAdresse& a : CarteCircuit()) EXPECT_NE(a.Adresse, 1002);
}

TEST_F(Carte, UnNomEnDoubleNaQuUnJeuDAdresses) {
  PoserCircuit({Compo(ElementPerso, 0, 0, 1), Compo(ElementPerso, 0, 0, 1), Compo(Lampe, 0, 0, 1)});
  // The first holder of a name is not a duplicate and gives 0; a later one gives the index of the
  // first.
  EXPECT_EQ(DoublonDe(1), 0);
  EXPECT_EQ(DoublonDe(2), 1);
  // With no address of its own, the second holder cannot put coil 7000 into the map twice.
  EXPECT_TRUE(AdressesComposant(2).empty());
  const auto carte = CarteCircuit();
  EXPECT_EQ(
      std::count_if(carte.begin(), carte.end(),
                    [](const TAdresse& a) { return a.Zone == Z::Bobine && a.Adresse == 7000; }),
      1);
  // Index 0 and an index past the three components give 0 as well, the same answer as for a unique
  // name.
  EXPECT_EQ(DoublonDe(0), 0);
  EXPECT_EQ(DoublonDe(9), 0);
}

TEST_F(Carte, References) {
  struct Cas {
    TZone zone;
    uint16_t adresse;
    const char* attendu;
  };
  // A reference is the table's digit followed by the address plus one, padded to four digits.
  // Address 9998 gives 9999 and still fits; 9999 gives 10000, so the reference grows to six
  // characters instead of being cut. The addition must not wrap at 16 bits: 65535 gives 65536.
  const Cas cas[] = {
      {Z::Bobine, 1000, "01001"},
      {Z::EntreeTor, 1000, "11001"},
      {Z::RegistreEntree, 1000, "31001"},
      {Z::RegistreMaintien, 6000, "46001"},
      {Z::Bobine, 0, "00001"},
      {Z::EntreeTor, 9998, "19999"},
      {Z::EntreeTor, 9999, "110000"},
      {Z::EntreeTor, 11000, "111001"},
      {Z::RegistreEntree, 65535, "365536"},
  };
  for (const auto& k : cas) EXPECT_EQ(Reference(k.zone, k.adresse), k.attendu) << k.attendu;
}

TEST_F(Carte, Csv) {
  PoserCircuit({Compo(Temporisateur, 0, 0, 1)});
  // A comma or a quote in a meaning would break the columns, so such a field is quoted and its
  // inner quotes are doubled, while plain fields stay bare.
  Messages[180] = "consigne, en ticks";
  Messages[178] = "le \"fini\"";
  EXPECT_EQ(CsvCarte(),
            "area,address,reference,component,meaning,access\n"
            "coil,6000,06001,Tempo1,m177,RW\n"
            "discrete input,0,10001,m187,m165,R\n"
            "discrete input,1,10002,m187,m166,R\n"
            "discrete input,6000,16001,Tempo1,\"le \"\"fini\"\"\",R\n"
            "input register,0,30001,m187,m167,R\n"
            "input register,1,30002,m187,m168,R\n"
            "input register,6000,36001,Tempo1,m179,R\n"
            "holding register,6000,46001,Tempo1,\"consigne, en ticks\",RW\n");
}

}  // namespace
