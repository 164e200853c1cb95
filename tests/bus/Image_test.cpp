/*
 * Checks how the coils a client writes act on the components, and how component states come back
 * as discrete inputs and input registers. Writes go through TraiterRequete into ImageBus,
 * AppliquerBobines turns held coils into presses and releases, and PublierEntrees refreshes what
 * clients read. Time is a plain number passed by the tests, so the watchdog can be checked to the
 * millisecond.
 */
#include "bus/Image.h"

#include "bus/Protocole.h"
#include "simulation/AideSimulation.h"

namespace {

class Bobines : public Simulation {
 protected:
  void SetUp() override {
    Simulation::SetUp();
    ModeBus = TModeBus::Pilote;
    // A fresh image with a watchdog of 500 ms; the tests count their deadlines from this value.
    NouvelleImage(500);
  }
  // One tick at clock t: the coils applied, then the inputs published.
  void Tick(int64_t t) {
    AppliquerBobines(t);
    PublierEntrees();
  }
  void Ticks(int n, int64_t t) {
    for (int i = 0; i < n; ++i) Tick(t);
  }
  void Ecrire(uint16_t bobine, bool valeur, uint32_t client = 1, int64_t t = 0) {
    // Function 5 carries the address high byte first, then FF00 for on or 0000 for off: coil 4000
    // is 0F A0.
    const std::vector<uint8_t> pdu = {5, uint8_t(bobine >> 8), uint8_t(bobine),
                                      uint8_t(valeur ? 0xFF : 0), 0};
    // An accepted single-coil write is answered by its own echo, so the request is also the
    // expected reply. A failed assertion here leaves only this helper, not the calling test.
    ASSERT_EQ(TraiterRequete(client, pdu, t), pdu);
  }
};

TEST_F(Bobines, UneBobineTenueAppuieAChaqueTickEtSaChuteRelacheUneFois) {
  Reglages[2] = 5;
  PoserCircuit({Verin1(100, 100, 2, 0, false), CompoEnEtat(Lampe, 300, 300, 2)});
  PublierEntrees();
  Ecrire(1000, true);
  Ecrire(4000, true);
  Ticks(10, 10);  // two movement steps of the stroke, every fifth press
  // Ten ticks make two steps of Reglages[2] = 5, so 2 + 2 x 5 = 12.
  EXPECT_EQ(Composants[1].Etat, 12);
  EXPECT_EQ(Composants[2].Etat, 1);
  EXPECT_EQ(ImageBus.Registres[1000], 12);
  Ecrire(1000, false);
  Ecrire(4000, false);
  Tick(20);
  EXPECT_EQ(Composants[1].Etat, 2);  // single-acting: springs back on the release
  EXPECT_EQ(Composants[2].Etat, 2);
  // Released once: a press by hand afterwards stays, the next ticks do not release it again.
  Composants[2].Etat = 1;
  // The release belongs to the coil's fall from on to off. A coil that merely stays off must leave
  // the component to the user.
  Ticks(3, 30);
  EXPECT_EQ(Composants[2].Etat, 1);
}

TEST_F(Bobines, VerinDoubleEffetAvanceReculeEtConflit) {
  Reglages[2] = 10;
  PoserCircuit({Verin1(100, 100, 30, 4, true)});
  PublierEntrees();
  Ecrire(1001, true);  // backward
  Tick(0);
  // One step of 10 back from 30.
  EXPECT_EQ(Composants[1].Etat, 20);
  Ecrire(1000, true);  // both: it holds still, and the plant says so
  Ticks(10, 0);
  EXPECT_EQ(Composants[1].Etat, 20);
  // Discrete input 1 is the plant's conflict signal; it goes back to 0 once one of the two coils
  // drops.
  EXPECT_EQ(ImageBus.Entrees[1], 1);
  Ecrire(1001, false);  // forward alone goes on
  Ticks(5, 0);
  EXPECT_EQ(Composants[1].Etat, 30);
  EXPECT_EQ(ImageBus.Entrees[1], 0);
  EXPECT_EQ(ImageBus.Entrees[1000], 0);  // neither retracted nor extended at 30
  EXPECT_EQ(ImageBus.Entrees[1001], 0);
}

TEST_F(Bobines, LeChienDeGardeFaitTomberLesBobines) {
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 2)});
  PublierEntrees();
  Ecrire(4000, true, 7, 1000);
  Tick(1400);
  EXPECT_EQ(Composants[1].Etat, 1);
  // A read from the writer feeds the watchdog as a write does.
  const std::vector<uint8_t> lire = {1, 0x0F, 0xA0, 0, 1};
  // Read at 1450 by client 7, the owner, so the 500 ms now run from 1450 and not from the write at
  // 1000.
  EXPECT_EQ(TraiterRequete(7, lire, 1450), (std::vector<uint8_t>{1, 1, 1}));
  // Exactly 500 ms of silence is still allowed; the watchdog needs one more, at 1951.
  Tick(1950);
  EXPECT_EQ(Composants[1].Etat, 1);
  EXPECT_FALSE(ImageBus.ChienDeclenche);
  // This register counts from the last write, 1950 - 1000, and is not reset by the read that fed
  // the watchdog.
  EXPECT_EQ(ImageBus.Registres[1], 950);  // ms since the write
  Tick(1951);
  EXPECT_EQ(Composants[1].Etat, 2);
  EXPECT_TRUE(ImageBus.ChienDeclenche);
  // The coil is cleared in the image too, otherwise the next tick would press the lamp again.
  EXPECT_EQ(ImageBus.Bobines[4000], 0);
  // The silent writer gave its place up: another client may write now.
  Ecrire(4000, true, 8, 2000);
  EXPECT_FALSE(ImageBus.ChienDeclenche);
  EXPECT_EQ(ImageBus.Proprietaire, 8u);
}

TEST_F(Bobines, ChienDeGardeAZeroNeDeclenchePas) {
  // Replaces the image made in SetUp; a delay of 0 turns the watchdog off.
  NouvelleImage(0);
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 2)});
  PublierEntrees();
  Ecrire(4000, true, 1, 0);
  Tick(1000000);
  EXPECT_EQ(Composants[1].Etat, 1);
  // A million milliseconds do not fit in a 16-bit register, so the value stops at its maximum
  // instead of wrapping.
  EXPECT_EQ(ImageBus.Registres[1], 65535);  // saturates
}

TEST_F(Bobines, UnWriterQuiSeDeconnecteLaissePlaceMaisSesBobinesTombentAuChien) {
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 2)});
  PublierEntrees();
  ClientConnecte(1, "a");
  ClientConnecte(2, "b");
  Ecrire(4000, true, 1, 0);
  const std::vector<uint8_t> eteindre = {5, 0x0F, 0xA0, 0, 0};
  // 0x85 is function 5 with the error bit 0x80, and 06 means busy: client 1 holds the right to
  // write.
  EXPECT_EQ(TraiterRequete(2, eteindre, 10), (std::vector<uint8_t>{0x85, 0x06}));
  ClientDeconnecte(1);
  // Leaving does not drop the coils at once: the lamp survives tick 100 and goes out at 501, once
  // 500 ms have passed since the write at 0.
  Tick(100);
  EXPECT_EQ(Composants[1].Etat, 1);
  Tick(501);
  EXPECT_EQ(Composants[1].Etat, 2);
  EXPECT_EQ(TexteClient(2), "b");
  EXPECT_EQ(TexteClient(1), "");
  EXPECT_EQ(TexteEcrivain(1), "a");  // the map still names who wrote
  EXPECT_EQ(TexteEcrivain(9), "#9");
}

TEST_F(Bobines, TemporisateurCompteSurSaBobine) {
  TComposant t = CompoEnEtat(Temporisateur, 0, 0, 2);
  t.Param = 5;
  PoserCircuit({t});
  PublierEntrees();
  Ecrire(6000, true);
  const uint16_t restant[] = {3, 2, 1, 0, 0};
  // Done turns on in the same tick as the remaining time reaches 0, the fourth, and holds while
  // the coil does.
  const uint8_t fini[] = {0, 0, 0, 1, 1};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Tick(0);
    EXPECT_EQ(ImageBus.Registres[6000], restant[i]);
    EXPECT_EQ(ImageBus.Entrees[6000], fini[i]);
  }
  Ecrire(6000, false);
  Tick(0);
  EXPECT_EQ(ImageBus.Entrees[6000], 0);
  EXPECT_EQ(Composants[1].Etat, 2);
}

TEST_F(Bobines, EnObservationLesBobinesNAgissentPas) {
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 2)});
  PublierEntrees();
  // Set directly in the image, because a write request would be refused in this mode.
  ImageBus.Bobines[4000] = 1;
  ModeBus = TModeBus::Observe;
  Tick(0);
  EXPECT_EQ(Composants[1].Etat, 2);
}

TEST_F(Bobines, EntreesPubliees) {
  TComposant piece = CompoEnEtat(Piece, -40000, 123, 1);
  PoserCircuit({CompoEnEtat(BoutonPoussoir, 0, 0, 2), CompoEnEtat(Interrupteur, 0, 200, 1), piece,
                CompoEnEtat(Moteur, 500, 500, 77), Verin1(700, 700, 55, 0, false)});
  ImageBus.EnMarche = true;
  Tick(0);
  Tick(0);
  const auto& e = ImageBus.Entrees;
  const auto& r = ImageBus.Registres;
  EXPECT_EQ(e[0], 1);
  EXPECT_EQ(e[8000], 0);
  EXPECT_EQ(e[9000], 1);
  EXPECT_EQ(e[11000], 1);
  EXPECT_EQ(e[1001], 1);
  EXPECT_EQ(r[0], 2);  // two ticks published
  // X is -40000, below what 16 signed bits hold, so it is limited to -32768 and published as the
  // register value 32768.
  EXPECT_EQ(r[11000], uint16_t(int16_t(-32768)));
  EXPECT_EQ(r[11001], 123);
  EXPECT_EQ(r[3000], 77);
  EXPECT_EQ(r[1000], 55);
}

TEST_F(Bobines, CapteurVoitCeQuiLeToucheSaufSonSupport) {
  PoserCircuit({Compo(Capteur, 100, 100), Compo(Tapis, 90, 90), Compo(Piece, 500, 500)});
  Tick(0);
  // The belt at (90, 90) is what the sensor rests on and must not count as a detection; the piece
  // is still far away.
  EXPECT_EQ(ImageBus.Entrees[10000], 0);
  Composants[3].X = 100;
  Composants[3].Y = 100;
  Tick(0);
  EXPECT_EQ(ImageBus.Entrees[10000], 1);
}

TEST_F(Bobines, UneBobineSansComposantRetombe) {
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 2), Compo(Lampe, 0, 0, 2)});
  PublierEntrees();
  Ecrire(4001, true);
  Tick(0);
  EXPECT_EQ(Composants[2].Etat, 1);
  PoserCircuit({CompoEnEtat(Lampe, 0, 0, 2)});
  Tick(0);
  // Lamp 2 is gone, so its coil falls by itself and the address leaves the map: reading 4001 (0F
  // A1) gives exception 02.
  EXPECT_EQ(ImageBus.Bobines[4001], 0);
  const std::vector<uint8_t> lire = {1, 0x0F, 0xA1, 0, 1};
  EXPECT_EQ(TraiterRequete(1, lire, 0), (std::vector<uint8_t>{0x81, 0x02}));
}

}  // namespace
