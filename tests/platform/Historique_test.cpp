#include "platform/Historique.h"

#include <gtest/gtest.h>

namespace {
TInstantane E(uint8_t octet, std::string fichier = {}) {
  return {std::vector<uint8_t>(10, octet), std::move(fichier)};
}
}  // namespace

// A document saved as A, changed to B, saved, changed to C: undo and redo walk C, B, A and back,
// and only B (the saved one) comes back without unsaved changes.
TEST(Historique, LEtatEnregistreSeulRevientSansModification) {
  Historique h(1000);
  h.Noter(E(1), false);  // A, just opened: the saved state
  h.Noter(E(2), false);  // B, saved before the command that made C
  auto r = h.Annuler(E(3), true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Etat, E(2));
  EXPECT_FALSE(r->Modifie);
  r = h.Annuler(r->Etat, r->Modifie);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Etat, E(1));
  EXPECT_TRUE(r->Modifie);  // A is no longer what the file holds
  EXPECT_FALSE(h.Annuler(r->Etat, r->Modifie));
  r = h.Refaire(E(1), true);
  EXPECT_EQ(r->Etat, E(2));
  EXPECT_FALSE(r->Modifie);
  r = h.Refaire(r->Etat, r->Modifie);
  EXPECT_EQ(r->Etat, E(3));
  EXPECT_TRUE(r->Modifie);
  EXPECT_FALSE(h.PeutRefaire());
}

// A state kept aside becomes a step only when the change comes; a step noted, an undo or another
// document drops it.
TEST(Historique, UnEtatMisDeCoteNeDevientUnPasQuAvecLeChangement) {
  Historique h(1000);
  h.Preparer(E(1), false);
  h.OublierPrepare();  // the dialog was cancelled
  EXPECT_FALSE(h.Confirmer());
  EXPECT_FALSE(h.PeutAnnuler());

  h.Preparer(E(1), false);
  EXPECT_TRUE(h.Confirmer());
  EXPECT_FALSE(h.Confirmer()) << "noted once";
  auto r = h.Annuler(E(2), true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Etat, E(1));
  EXPECT_FALSE(r->Modifie) << "its change flag was kept with it";

  for (int cas = 0; cas < 3; ++cas) {
    SCOPED_TRACE(cas);
    h.Preparer(E(5), true);
    if (cas == 0) h.Noter(E(6), true);
    if (cas == 1) h.Annuler(E(6), true);
    if (cas == 2) h.Vider();
    EXPECT_FALSE(h.Confirmer());
  }
}

TEST(Historique, UnAutreChangementOublieCeQuiEtaitARefaire) {
  Historique h(1000);
  h.Noter(E(1), false);
  auto r = h.Annuler(E(2), true);
  ASSERT_TRUE(h.PeutRefaire());
  h.Noter(r->Etat, r->Modifie);
  EXPECT_FALSE(h.PeutRefaire());
  EXPECT_EQ(h.Pas(), 1u);
}

// Ten-byte snapshots under a 35-byte bound: three are kept, the oldest dropped first.
TEST(Historique, LaMemoireBorneeOublieLesPlusAnciens) {
  Historique h(35);
  for (uint8_t i = 1; i <= 5; ++i) h.Noter(E(i), true);
  EXPECT_EQ(h.Pas(), 3u);
  EXPECT_LE(h.Octets(), 35u);
  std::vector<uint8_t> vus;
  TInstantane courant = E(6);
  while (auto r = h.Annuler(courant, true)) {
    vus.push_back(r->Etat.Octets[0]);
    courant = r->Etat;
  }
  EXPECT_EQ(vus, (std::vector<uint8_t>{5, 4, 3}));
  EXPECT_LE(h.Octets(), 35u);
}

TEST(Historique, UnEnregistrementSousUnAutreNomSuitLesPas) {
  Historique h(1000);
  h.Noter(E(1, "a.g7"), false);
  h.Noter(E(2), true);  // after New: no file yet
  h.Renommer("", "b.g7");
  auto r = h.Annuler(E(3, "b.g7"), true);
  EXPECT_EQ(r->Etat, E(2, "b.g7"));
  r = h.Annuler(r->Etat, true);
  EXPECT_EQ(r->Etat, E(1, "a.g7"));
  EXPECT_FALSE(r->Modifie);
}
