/*
 * Feeds raw Modbus request bodies, without any transport header, to TraiterRequete and compares
 * the replies byte by byte. The table covers normal replies and exceptions; the other tests follow
 * what a write leaves in ImageBus and in the components, and who may write. Client numbers and the
 * clock are plain arguments, so several clients can be played without a connection.
 */
#include "bus/Protocole.h"

#include "bus/Image.h"
#include "simulation/AideSimulation.h"

namespace {

using Octets = std::vector<uint8_t>;

// A circuit with something in every table: a double-acting cylinder (coils 1000, 1001), a lamp
// (4000), a timer (6000 everywhere), a button (discrete input 8000).
class Protocole : public Simulation {
 protected:
  void SetUp() override {
    Simulation::SetUp();
    TComposant t = CompoEnEtat(Temporisateur, 0, 300, 2);
    t.Param = 40;
    PoserCircuit({Verin1(0, 0, 60, 0, true), CompoEnEtat(Lampe, 0, 100, 2), t,
                  CompoEnEtat(BoutonPoussoir, 0, 200, 1)});
    ModeBus = TModeBus::Pilote;
    NouvelleImage(500);
  }
};

struct Cas {
  const char* nom;
  Octets requete, reponse;
};

TEST_F(Protocole, Reponses) {
  // Addresses and counts are two bytes, high byte first: 03 E8 is 1000. Bits are packed from the
  // lowest: the cylinder at 60 is extended, not retracted, so inputs 1000 and 1001 read 0b10. A
  // refusal is the function code plus 0x80, then the exception: 01 function, 02 address, 03 value
  // or length.
  const Cas cas[] = {
      {"lire les deux bobines du verin", {1, 0x03, 0xE8, 0, 2}, {1, 1, 0}},
      {"lire rentre et sorti", {2, 0x03, 0xE8, 0, 2}, {2, 1, 0b10}},
      {"lire le bouton", {2, 0x1F, 0x40, 0, 1}, {2, 1, 1}},
      {"lire la course", {4, 0x03, 0xE8, 0, 1}, {4, 2, 0, 60}},
      {"lire la consigne", {3, 0x17, 0x70, 0, 1}, {3, 2, 0, 40}},
      {"lire les deux signaux de l'installation", {2, 0, 0, 0, 2}, {2, 1, 0}},
      {"ecrire une bobine renvoie la requete", {5, 0x0F, 0xA0, 0xFF, 0}, {5, 0x0F, 0xA0, 0xFF, 0}},
      {"ecrire une consigne", {6, 0x17, 0x70, 0, 200}, {6, 0x17, 0x70, 0, 200}},
      {"ecrire deux bobines", {15, 0x03, 0xE8, 0, 2, 1, 0b01}, {15, 0x03, 0xE8, 0, 2}},
      {"ecrire une consigne en bloc", {16, 0x17, 0x70, 0, 1, 2, 0, 9}, {16, 0x17, 0x70, 0, 1}},
      {"fonction inconnue", {7}, {0x87, 0x01}},
      {"fonction 43 inconnue", {43, 14, 1, 0}, {0xAB, 0x01}},
      {"adresse hors de la carte", {1, 0x03, 0xE8, 0, 3}, {0x81, 0x02}},
      {"adresse 0 des bobines n'existe pas", {1, 0, 0, 0, 1}, {0x81, 0x02}},
      {"registre au bout de l'espace", {4, 0xFF, 0xFF, 0, 2}, {0x84, 0x02}},
      {"ecrire une entree n'est pas une bobine", {5, 0x1F, 0x40, 0xFF, 0}, {0x85, 0x02}},
      {"quantite nulle", {1, 0x03, 0xE8, 0, 0}, {0x81, 0x03}},
      {"trop de registres", {4, 0, 0, 0, 126}, {0x84, 0x03}},
      {"valeur de bobine ni 0 ni FF00", {5, 0x0F, 0xA0, 0x12, 0x34}, {0x85, 0x03}},
      {"consigne au-dela d'un octet", {6, 0x17, 0x70, 1, 0}, {0x86, 0x03}},
      {"nombre d'octets faux", {15, 0x03, 0xE8, 0, 2, 2, 1, 0}, {0x8F, 0x03}},
      {"requete tronquee", {3, 0x17}, {0x83, 0x03}},
      {"requete trop longue", {4, 0, 0, 0, 1, 0}, {0x84, 0x03}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // Rebuilds circuit and image for each case, because some cases write: a preset left at 200
    // would otherwise be seen by the cases after it.
    SetUp();
    PublierEntrees();
    EXPECT_EQ(TraiterRequete(1, k.requete, 0), k.reponse);
  }
}

TEST_F(Protocole, LesEcrituresArriventDansLImage) {
  PublierEntrees();
  // The lowest bit goes to the first address, so 0b10 leaves coil 1000 off and turns 1001 on.
  TraiterRequete(3, Octets{15, 0x03, 0xE8, 0, 2, 1, 0b10}, 5);
  EXPECT_EQ(ImageBus.Bobines[1000], 0);
  EXPECT_EQ(ImageBus.Bobines[1001], 1);
  EXPECT_EQ(ImageBus.EcrivainBobine[1001], 3u);
  TraiterRequete(3, Octets{16, 0x17, 0x70, 0, 1, 2, 0, 9}, 5);
  // A preset goes straight into the component's Param, here the timer laid third, without waiting
  // for a tick.
  EXPECT_EQ(Composants[3].Param, 9);
  EXPECT_EQ(ImageBus.EcrivainMaintien[6000], 3u);
  EXPECT_EQ(ImageBus.DerniereEcriture, 5);
  // A refused write changes nothing.
  TraiterRequete(3, Octets{16, 0x17, 0x70, 0, 1, 2, 1, 9}, 6);
  // The refused value is 01 09, or 265, more than the one byte a preset may use. The time of the
  // last write must stay at 5 too, although the request came at 6.
  EXPECT_EQ(Composants[3].Param, 9);
  EXPECT_EQ(ImageBus.DerniereEcriture, 5);
}

TEST_F(Protocole, UnSeulEcrivain) {
  PublierEntrees();
  const Octets allumer = {5, 0x0F, 0xA0, 0xFF, 0};
  EXPECT_EQ(TraiterRequete(1, allumer, 0), allumer);
  // The first successful writer keeps the right to write, for coils and presets alike, until it
  // disconnects.
  EXPECT_EQ(TraiterRequete(2, allumer, 0), (Octets{0x85, 0x06}));
  EXPECT_EQ(TraiterRequete(2, Octets{16, 0x17, 0x70, 0, 1, 2, 0, 9}, 0), (Octets{0x90, 0x06}));
  // Everyone reads.
  EXPECT_EQ(TraiterRequete(2, Octets{1, 0x0F, 0xA0, 0, 1}, 0), (Octets{1, 1, 1}));
  ClientDeconnecte(1);
  EXPECT_EQ(TraiterRequete(2, allumer, 0), allumer);
}

TEST_F(Protocole, EnObservationLeLecteurNEcritPas) {
  ModeBus = TModeBus::Observe;
  PublierEntrees();
  // Exception 01, not 06: while observing, writing is refused to everybody as a function, whether
  // or not the place is free.
  EXPECT_EQ(TraiterRequete(1, Octets{5, 0x0F, 0xA0, 0xFF, 0}, 0), (Octets{0x85, 0x01}));
  EXPECT_EQ(TraiterRequete(1, Octets{2, 0x1F, 0x40, 0, 1}, 0), (Octets{2, 1, 1}));
}

}  // namespace
