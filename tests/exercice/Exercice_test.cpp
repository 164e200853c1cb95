// The exercise file: what each line means, what is refused and where, and the circuit check.
#include "exercice/Exercice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "circuit/FichierGct.h"
#include "commun/Circuits.h"
#include "commun/Fixture.h"
#include "platform/FichierType.h"
#include "simulation/AideSimulation.h"

namespace {

// Reads the text as if it came from ex.txt in the current folder and gives back the refusal
// message, or an empty string when the text is accepted. A text wrongly accepted thus fails the
// comparison with its expected message.
std::string Refus(const std::string& texte) {
  TExercice e;
  std::string refus;
  // One expectation is put in beforehand so that the emptiness check below shows the reader clears
  // what it was given; a fresh exercise would pass that check anyway.
  e.Attentes.push_back({});
  if (LireExercice(texte, "ex.txt", ".", e, refus)) return "";
  // EXPECT rather than ASSERT: GoogleTest's fatal assertions return without a value, so they do
  // not compile in a function that returns a string.
  EXPECT_TRUE(e.Attentes.empty()) << "a refused exercise is left empty";
  return refus;
}

}  // namespace

TEST(Exercice, LignesRefuseesAvecLeurNumero) {
  struct Cas {
    const char* texte;
    // The whole message is compared, file name and line included, so rewording a message in the
    // reader means changing it here too.
    const char* refus;
  };
  const Cas cas[] = {
      {"ticks 10\nappuyer 1 at 3\n", "ex.txt:2: unknown word 'appuyer'"},
      {"# note\n\n   \npress 0 at 1\n",
       "ex.txt:4: the component must be a number from 1 to 255, not '0'"},
      {"press 256 at 1\n", "ex.txt:1: the component must be a number from 1 to 255, not '256'"},
      {"press 1 at 0\n", "ex.txt:1: the tick must be a number from 1 to 2147483647, not '0'"},
      {"press 1 at 2 for 0\n",
       "ex.txt:1: the duration must be a number from 1 to 2147483647, not '0'"},
      {"release 1 at 2 for 3\n", "ex.txt:1: expected 'release C at T'"},
      {"press 1 on 2\n", "ex.txt:1: expected 'press C at T' or 'press C at T for D'"},
      {"expect step 101 active at 1\n",
       "ex.txt:1: the step must be a number from 1 to 100, not '101'"},
      {"expect step 0 active at 1\n", "ex.txt:1: the step must be a number from 1 to 100, not '0'"},
      {"expect step 1 inactive by 4\n",
       "ex.txt:1: expected 'expect step S active at T', 'expect step S inactive at T' or "
       "'expect step S active by T'"},
      {"expect step 1 active by 0\n",
       "ex.txt:1: the tick must be a number from 1 to 2147483647, not '0'"},
      {"expect component 1 etat 256 at 1\n",
       "ex.txt:1: the state must be a number from 0 to 255, not '256'"},
      {"expect component 1 state 1 at 1\n",
       "ex.txt:1: expected 'expect component C etat E at T' or 'expect component C etat E by T'"},
      {"expect lamp 1\n",
       "ex.txt:1: expected 'expect step ...', 'expect component ...' or 'expect counter ...'"},
      {"expect counter 9 value 1 at 1\n",
       "ex.txt:1: the counter must be a number from 1 to 8, not '9'"},
      {"expect counter 1 value 65536 by 1\n",
       "ex.txt:1: the value must be a number from 0 to 65535, not '65536'"},
      {"expect counter 1 etat 2 at 1\n",
       "ex.txt:1: expected 'expect counter K value N at T' or 'expect counter K value N by T'"},
      {"expect counter 1 value 2 by 0\n",
       "ex.txt:1: the tick must be a number from 1 to 2147483647, not '0'"},
      {"ticks -1\n", "ex.txt:1: the number of ticks must be a number from 0 to 1000000, not '-1'"},
      {"ticks 1x\n", "ex.txt:1: the number of ticks must be a number from 0 to 1000000, not '1x'"},
      {"ticks 1000001\n",
       "ex.txt:1: the number of ticks must be a number from 0 to 1000000, not '1000001'"},
      {"interval 0\n", "ex.txt:1: the interval must be a number from 1 to 2147483647, not '0'"},
      {"cylinder-speed 55\n",
       "ex.txt:1: the cylinder speed must be a number from 0 to 54, not '55'"},
      {"motor-speed 256\n", "ex.txt:1: the motor speed must be a number from 0 to 255, not '256'"},
      {"ticks 5 6\n", "ex.txt:1: expected 'ticks N'"},
      {"ticks 5\ninterval 3\nticks 6\n", "ex.txt:3: 'ticks' given twice (first on line 1)"},
      {"circuit absent.gct\n",
       "ex.txt:1: cannot read the circuit 'absent.gct' (No such file or directory)"},
      // Nothing to run nor to check.
      {"", "ex.txt: an empty exercise (no directive)"},
      {"# only a comment\n\n", "ex.txt: an empty exercise (no directive)"},
      {"ticks 5\npress 1 at \xC3\x28\n", "ex.txt:2: not UTF-8 text"},
      {"ticks 5\xE0\x80\x80\n", "ex.txt:1: not UTF-8 text"},  // an overlong form
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.texte);
    EXPECT_EQ(Refus(k.texte), k.refus);
  }
}

TEST(Exercice, CeQueChaqueLigneDonne) {
  TExercice e;
  std::string refus;
  // The text also covers what the reader must tolerate: a byte order mark, CRLF and LF endings
  // mixed, a leading tab, and repeated spaces or tabs between words. Tick 0 is accepted for a step
  // with "at", whereas the table above refuses it with "by".
  const std::string texte =
      "\xEF\xBB\xBF# Cycle: start button, then the cylinder goes out\r\n"
      "ticks 600\r\n"
      "interval 20\n"
      "\tcylinder-speed  10\n"
      "motor-speed 7\n"
      "press 3 at 5 for 2\n"
      "release 4 at 7\n"
      "press 4 at 1\n"
      "expect  step 2\tactive at 0\n"
      "expect step 3 inactive at 9\n"
      "expect step 4 active by 100\n"
      "expect component 3 etat 1 at 6\n"
      "expect component 1 etat 50 by 300\n"
      "expect counter 3 value 12 by 40\n";
  // Fatal on failure, since the checks below index into the lists; the refusal is printed to show
  // which line was rejected.
  ASSERT_TRUE(LireExercice(texte, "ex.txt", ".", e, refus)) << refus;
  EXPECT_EQ(e.Ticks, 600);
  EXPECT_EQ(e.Intervalle, 20);
  EXPECT_EQ(e.VitesseVerin, 10);
  EXPECT_EQ(e.VitesseMoteur, 7);
  EXPECT_FALSE(e.Circuit);
  // By tick, then in the order of the file; the release of "for 2" stands on its press's line.
  ASSERT_EQ(e.Actions.size(), 4u);
  // Flattens an action to one string, so a single comparison covers its tick, direction, component
  // and source line.
  auto action = [](const TActionExercice& a) {
    return std::to_string(a.Tick) + (a.Appui ? " press " : " release ") +
           std::to_string(a.Composant) + " line " + std::to_string(a.Ligne);
  };
  EXPECT_EQ(action(e.Actions[0]), "1 press 4 line 8");
  EXPECT_EQ(action(e.Actions[1]), "5 press 3 line 6");
  EXPECT_EQ(action(e.Actions[2]), "7 release 3 line 6");
  EXPECT_EQ(action(e.Actions[3]), "7 release 4 line 7");
  // Unlike the actions, expectations keep the order of the file: their ticks run 0, 9, 100, 6,
  // 300, 40.
  ASSERT_EQ(e.Attentes.size(), 6u);
  // The kept text drops the word "expect" and reduces each run of blanks to one space, so the tab
  // and double space of the first expectation are gone.
  const char* textes[] = {"step 2 active at 0", "step 3 inactive at 9", "step 4 active by 100",
                          "component 3 etat 1 at 6", "component 1 etat 50 by 300"};
  const SorteAttente sortes[] = {SorteAttente::EtapeActiveA, SorteAttente::EtapeInactiveA,
                                 SorteAttente::EtapeActivePar, SorteAttente::EtatA,
                                 SorteAttente::EtatPar};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(e.Attentes[k].Texte, textes[k]);
    EXPECT_EQ(e.Attentes[k].Sorte, sortes[k]);
    EXPECT_EQ(e.Attentes[k].Ligne, int32_t(k + 9));
  }
  EXPECT_EQ(e.Attentes[4].Numero, 1);
  EXPECT_EQ(e.Attentes[4].Etat, 50);
  EXPECT_EQ(e.Attentes[4].Tick, 300);
  EXPECT_EQ(e.Attentes[5].Texte, "counter 3 value 12 by 40");
  EXPECT_EQ(e.Attentes[5].Sorte, SorteAttente::CompteurPar);
  EXPECT_EQ(e.Attentes[5].Numero, 3);
  EXPECT_EQ(e.Attentes[5].Valeur, 12);
  EXPECT_EQ(e.Attentes[5].Tick, 40);
}

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F to share one,
// and Exercice already uses TEST.
class CircuitExercice : public Grafsim {};

// The class's circuit: same count and, in order, the same type, number, direction, double
// effect and parameter; positions, states, colours and a cylinder's divider may differ.
TEST_F(CircuitExercice, ComposantDifferent) {
  const std::vector<TComposant> base = {Verin1(0, 0, 2, 0, true, 2), Compo(Temporisateur, 50, 0),
                                        Compo(Lampe, 90, 0)};
  // Components start at index 1, with one more default slot after the last: three components make
  // a vector of five. The timer, base[1], is therefore reference[2].
  std::vector<TComposant> reference(base.size() + 2);
  for (size_t i = 0; i < base.size(); ++i) reference[i + 1] = base[i];
  reference[2].Param = 5;  // the timer's preset

  struct Cas {
    const char* nom;
    std::function<void(std::vector<TComposant>&)> changer;
    int32_t attendu;
  };
  // The expected result is 0 for a match, otherwise the position from 1 of the first difference. A
  // missing or extra component counts at its own position: dropping the third of three gives 3,
  // adding a fourth gives 4. Param is ignored for the cylinder but compared for the timer.
  const Cas cas[] = {
      {"le meme", [](auto&) {}, 0},
      {"ailleurs, dans un autre etat et une autre couleur",
       [](auto& c) {
         c[0].X = 400, c[1].Y = -3, c[2].Etat = 1, c[2].Couleur = 0x123456, c[0].Etat = 40;
       },
       0},
      {"diviseur du verin", [](auto& c) { c[0].Param = 3; }, 0},
      {"autre genre", [](auto& c) { c[2].Genre = BoutonPoussoir; }, 3},
      {"autre numero", [](auto& c) { c[1].Numero = 2; }, 2},
      {"autre direction", [](auto& c) { c[0].Direction = 1; }, 1},
      {"simple effet", [](auto& c) { c[0].DoubleEffet = 0; }, 1},
      {"autre preset", [](auto& c) { c[1].Param = 6; }, 2},
      {"un de moins", [](auto& c) { c.pop_back(); }, 3},
      {"un de plus", [](auto& c) { c.push_back(Compo(Lampe, 0, 0)); }, 4},
      {"vide", [](auto& c) { c.clear(); }, 1},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // A fresh copy for each case, so that changes do not pile up from one case to the next.
    std::vector<TComposant> eleve = base;
    // Set before the case's change, so that the preset case can replace 5 with 6.
    eleve[1].Param = 5;
    k.changer(eleve);
    PoserCircuit(eleve);
    EXPECT_EQ(ComposantDifferent(reference), k.attendu);
  }
}

TEST_F(CircuitExercice, ComposantManquant) {
  PoserCircuit({Compo(Lampe, 0, 0), Compo(Lampe, 50, 0)});
  TExercice e;
  std::string refus;
  // Component 2 exists among the two lamps, while 9 is beyond them but names a step.
  ASSERT_TRUE(LireExercice("press 2 at 1\nexpect step 9 active at 1\n", "ex.txt", ".", e, refus));
  EXPECT_EQ(ComposantManquant(e), 0) << "a step number is not a component";
  // The first in the order of the file, an expectation before a later press.
  ASSERT_TRUE(
      LireExercice("expect component 4 etat 1 at 9\npress 3 at 1\n", "ex.txt", ".", e, refus));
  // Both 4 and 3 are absent. The answer is 4 because its line comes first, even though its tick,
  // 9, is later than the press at 1.
  EXPECT_EQ(ComposantManquant(e), 4);
}

// The class's circuit is read as a circuit: a file the program would refuse or only half load is
// refused with the exercise's line, so that no student is failed for the teacher's file.
TEST(Exercice, CircuitDeLaClasseLuCommeUnCircuit) {
  // The process number keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path d =
      std::filesystem::temp_directory_path() / ("grafsim-ex-circuit-" + std::to_string(getpid()));
  std::filesystem::create_directories(d);
  const auto bon = EssayerLireFichier(GRAFSIM_FIXTURES "/execution/bouton.gct", BorneCircuit);
  // The cases below rely on exactly two records: they reuse the first byte and count sizes from
  // this length.
  ASSERT_TRUE(bon && bon->size() == 2 * TailleComposant);
  // Copies the good file, cuts it or pads it with zeros to the given size, then overwrites the
  // first byte, which holds the first component's type.
  auto avec = [&](size_t taille, uint8_t genre) {
    std::vector<uint8_t> o = *bon;
    o.resize(taille, 0);
    if (!o.empty()) o[0] = genre;
    return o;
  };
  struct Cas {
    const char* nom;
    std::vector<uint8_t> octets;
    std::string refus;  // empty: read
  };
  // Longer than one 24-byte record, so it is refused for its content and not for being too short.
  const std::string texte = "ceci n'est pas un circuit, mais un texte de plus de 24 octets\n";
  // Sizes in bytes: a good file is 2 x 24 = 48, the truncated one 48 + 5 = 53, and the oversized
  // one 256 x 24 = 6144 against a limit of 255 x 24 = 6120.
  const Cas cas[] = {
      {"le bon", *bon, ""},
      {"vide", {}, "ex.txt:2: the circuit 'ref.gct' is empty"},
      {"du texte", std::vector<uint8_t>(texte.begin(), texte.end()),
       "ex.txt:2: the circuit 'ref.gct' is not a circuit file"},
      {"moins d'un composant", avec(10, (*bon)[0]),
       "ex.txt:2: the circuit 'ref.gct' is not a circuit file"},
      {"type inconnu", avec(bon->size(), 42),
       "ex.txt:2: the circuit 'ref.gct' is not a circuit file"},
      {"tronque", avec(bon->size() + 5, (*bon)[0]),
       "ex.txt:2: the circuit 'ref.gct' ends with 5 bytes that are not a whole component"},
      {"plus de 255", avec(256 * TailleComposant, (*bon)[0]),
       "ex.txt:2: cannot read the circuit 'ref.gct' (6144 bytes, more than the 6120 of a "
       "circuit)"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // Zero padding is not a known type, so whole added records get a valid one; the oversized case
    // is then wrong only by its length. The 53-byte case has no whole record to patch.
    std::vector<uint8_t> o = k.octets;
    // Past the good records, more records of the first one's type.
    for (size_t p = bon->size(); p + TailleComposant <= o.size(); p += TailleComposant)
      o[p] = (*bon)[0];
    EcrireFichier((d / "ref.gct").string(), o);
    TExercice e;
    std::string refus;
    const bool lu = LireExercice("ticks 5\ncircuit ref.gct\n", "ex.txt", d.string(), e, refus);
    EXPECT_EQ(lu, k.refus.empty());
    EXPECT_EQ(refus, k.refus);
    if (lu) {
      // Two components plus the unused slot at each end, the layout ComposantDifferent takes as
      // its reference.
      EXPECT_EQ(e.Circuit->size(), 4u);
    }
  }
  std::filesystem::remove_all(d);
}
