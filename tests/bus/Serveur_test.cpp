/*
 * Checks the bus as a whole: starting and stopping it around a server, the run's ticks between
 * requests, and the kept settings. ServeurEssai stands in for the network, so a request goes
 * straight into SurRequete and its reply comes back as the return value. DemarrerBus must come
 * before the requests, since it sets the mode; TickMarche then carries coils to components and
 * states back to inputs.
 */
#include "bus/Serveur.h"

#include "bus/Image.h"
#include "bus/Protocole.h"
#include "execution/Conduite.h"
#include "grafcet/Graf.h"
#include "platform/Preferences.h"
#include "simulation/AideSimulation.h"

namespace {

// A server that listens nowhere: the requests come from the test.
class ServeurEssai : public ServeurModbus {
 public:
  // Set before DemarrerBus to act out a port that cannot be opened.
  bool refuser = false;
  bool ecoute = false;
  bool Ecouter(const std::string& hote, uint16_t port, uint8_t, std::string& erreur) override {
    if (refuser) erreur = hote + ":" + std::to_string(port) + ": taken";
    ecoute = !refuser;
    return ecoute;
  }
  void Arreter() override { ecoute = false; }
  bool EnEcoute() const override { return ecoute; }
  void ServirJusqua(int64_t) override {}
  // Opens the base class's request entry to the tests, with the client number chosen by the
  // caller.
  std::vector<uint8_t> Demander(uint32_t client, std::vector<uint8_t> pdu) {
    return SurRequete(client, pdu);
  }
};

using Serveur = Simulation;

TEST_F(Serveur, LeTickDuPiloteAppliqueLesBobinesSansLeGrafcet) {
  Reglages[2] = 10;
  PoserCircuit({Verin1(100, 100, 2, 0, true), CompoEnEtat(Lampe, 300, 300, 2)});
  ServeurEssai s;
  std::string erreur;
  ASSERT_TRUE(DemarrerBus(s, TReglagesBus{}, erreur));
  // With this set the coils alone drive the plant, so Execute must neither ask for a chart nor
  // report an error.
  SansGrafcet = true;
  Excuter2Click();  // no chart laid out: the run starts all the same
  ASSERT_TRUE(Timer1Graf.Enabled);
  EXPECT_TRUE(Script().Textes("Erreur").empty());
  // Discrete input 0 tells clients about the run; a tick publishes it before the first read.
  TickMarche();
  EXPECT_EQ(s.Demander(1, {2, 0, 0, 0, 1}), (std::vector<uint8_t>{2, 1, 1}));  // running
  EXPECT_EQ(s.Demander(1, {5, 0x03, 0xE8, 0xFF, 0}),
            (std::vector<uint8_t>{5, 0x03, 0xE8, 0xFF, 0}));
  for (int i = 0; i < 25; ++i) TickMarche();
  // A step of 10 every fifth tick: 25 ticks make 5 steps, and 2 + 5 x 10 = 52.
  EXPECT_EQ(Composants[1].Etat, 52);
  EXPECT_EQ(s.Demander(1, {2, 0x03, 0xE9, 0, 1}), (std::vector<uint8_t>{2, 1, 1}));  // extended
  EXPECT_EQ(s.Demander(1, {5, 0x0F, 0xA0, 0xFF, 0}),
            (std::vector<uint8_t>{5, 0x0F, 0xA0, 0xFF, 0}));
  // The write only changed the image; the lamp itself lights at the next tick.
  TickMarche();
  EXPECT_EQ(Composants[2].Etat, 1);
  // The same command stops a run in progress, and the stop is readable at once, with no further
  // tick.
  Excuter2Click();
  EXPECT_EQ(s.Demander(1, {2, 0, 0, 0, 1}), (std::vector<uint8_t>{2, 1, 0}));  // stopped
  // Stopping the server releases what the coils held: the lamp goes out.
  ArreterBus(s);
  EXPECT_EQ(ModeBus, TModeBus::Arret);
  EXPECT_EQ(Composants[2].Etat, 2);
}

TEST_F(Serveur, EnObservationLeGrafcetTourneEtLesEntreesSontPubliees) {
  PoserCircuit({CompoEnEtat(BoutonPoussoir, 0, 0, 2)});
  ServeurEssai s;
  std::string erreur;
  TReglagesBus r;
  r.Mode = TModeBus::Observe;
  ASSERT_TRUE(DemarrerBus(s, r, erreur));
  // The mode is observation, so no coil is applied; the tick only has to publish the button
  // pressed by hand below.
  Timer1Graf.FixerEnabled(true);  // a run as Execute starts one, without needing a chart here
  Composants[1].Etat = 1;
  TickMarche();
  EXPECT_EQ(s.Demander(1, {2, 0x1F, 0x40, 0, 1}), (std::vector<uint8_t>{2, 1, 1}));
  // Address 8000 exists as a discrete input but not as a coil, hence exception 02 even though
  // writing is closed in this mode.
  EXPECT_EQ(s.Demander(1, {5, 0x1F, 0x40, 0xFF, 0}), (std::vector<uint8_t>{0x85, 0x02}));
}

TEST_F(Serveur, UnPortPrisLaisseLeBusArrete) {
  ServeurEssai s;
  s.refuser = true;
  std::string erreur;
  TReglagesBus r;
  r.Port = 1502;
  EXPECT_FALSE(DemarrerBus(s, r, erreur));
  EXPECT_EQ(erreur, "127.0.0.1:1502: taken");
  // A failed start must leave the mode at Arret, or the program would act as if a bus were
  // running.
  EXPECT_EQ(ModeBus, TModeBus::Arret);
}

TEST_F(Serveur, LesReglagesGardesEtCeQuiNEnEstPas) {
  EXPECT_EQ(ReglagesBusGardes().Port, 1502);  // nothing kept: the defaults
  TReglagesBus r;
  r.Port = 15020;
  r.Unite = 7;
  r.ChienMs = 0;
  r.Hote = "0.0.0.0";
  r.Mode = TModeBus::Observe;
  GarderReglagesBus(r);
  const TReglagesBus lu = ReglagesBusGardes();
  EXPECT_EQ(lu.Port, 15020);
  EXPECT_EQ(lu.Unite, 7);
  // Zero is a valid delay and must be read back as 0, not taken for a missing value and replaced
  // by 500.
  EXPECT_EQ(lu.ChienMs, 0);
  EXPECT_EQ(lu.Hote, "0.0.0.0");
  EXPECT_EQ(lu.Mode, TModeBus::Observe);
  // Kept values that cannot be settings give the defaults, each on its own.
  LesPreferences().Ecrire("modbus/port", "70000");
  LesPreferences().Ecrire("modbus/unite", "0");
  LesPreferences().Ecrire("modbus/chien", "5 0");
  LesPreferences().Ecrire("modbus/toutes", "oui");
  const TReglagesBus refuse = ReglagesBusGardes();
  EXPECT_EQ(refuse.Port, 1502);
  EXPECT_EQ(refuse.Unite, 1);
  EXPECT_EQ(refuse.ChienMs, 500);
  EXPECT_EQ(refuse.Hote, "127.0.0.1");
  // The mode was not overwritten with a bad value, so it survives while its neighbours fall back.
  EXPECT_EQ(refuse.Mode, TModeBus::Observe);
}

TEST(HotePort, Lecture) {
  struct Cas {
    const char* texte;
    bool ok;
    const char* hote;
    uint16_t port;
  };
  // A bare port means the local host. Port 0, a port above 65535, an empty host or port, and
  // trailing letters are all refused.
  const Cas cas[] = {
      {"1502", true, "127.0.0.1", 1502},
      {"0.0.0.0:15020", true, "0.0.0.0", 15020},
      {"192.168.1.5:502", true, "192.168.1.5", 502},
      {"0", false, "", 0},
      {"65536", false, "", 0},
      {":1502", false, "", 0},
      {"hote:", false, "", 0},
      {"15x", false, "", 0},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.texte);
    std::string hote;
    uint16_t port = 0;
    ASSERT_EQ(LireHotePort(k.texte, hote, port), k.ok);
    // After a refusal the contents of hote and port are not part of the contract, so they are not
    // compared.
    if (!k.ok) continue;
    EXPECT_EQ(hote, k.hote);
    EXPECT_EQ(port, k.port);
  }
}

}  // namespace
