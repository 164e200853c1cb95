/*
 * Exercises the text block that follows the fixed-size record of a chart file, first on its own
 * and then through whole files. The BlocNorme tests feed text to LireBloc, compare what TexteBloc
 * writes back, and check the conversions between expressions and the record's terms. The
 * FichierNorme tests work on the global chart: GrafNorme holds the block's side, Transitions and
 * Etapes the record's side, and OctetsGraf joins both into the bytes that OuvrirGrafDepuis must
 * take back. A chart built by hand must therefore fill both sides, as GrafNormeDeuxEtapes does.
 */
#include "grafcet/Norme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commun/Fixture.h"
#include "grafcet/Aides.h"
#include "grafcet/FichierG7.h"
#include "platform/CanevasTrace.h"
#include "platform/FichierType.h"
#include "platform/Octets.h"

namespace {

// Laid out exactly as TexteBloc writes a block, spacing and line order included, because the first
// test compares the two texts byte for byte.
const std::string Exemple =
    "GRAFCET 2\n"
    "engine standard\n"
    "stability off\n"
    "initial 1 5\n"
    "transition 3: \u2191#2 * 3s/#7\n"
    "step 2: S #5+; #9+ [/X4]\n"
    "clear 4: P C1:=C1+1\n";

// Parses an expression for use as an expected value. A text that does not parse fails the test
// here, with the text shown, but the test goes on with whatever n then holds.
TNoeud Expr(const std::string& t) {
  TNoeud n;
  TErreurLangage e;
  EXPECT_TRUE(LireReceptivite(t, n, e)) << t;
  return n;
}

// The folder is shared by all runs and its files stay there, so each test that writes one uses its
// own file name.
std::string Chemin(const std::string& nom) {
  auto dossier = std::filesystem::temp_directory_path() / "grafsim_norme";
  std::filesystem::create_directories(dossier);
  return (dossier / nom).string();
}

// Binary mode keeps each byte as given, line ends included. The stream is a temporary, closed at
// the end of the statement, so the file is complete before the caller opens it.
void Ecrire(const std::string& chemin, const std::vector<uint8_t>& octets) {
  std::ofstream(chemin, std::ios::binary)
      .write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
}

}  // namespace

TEST(BlocNorme, LitLExempleEtLeReecritTelQuel) {
  TGrafNorme g;
  TRefusBloc refus;
  // 5 and 4 are the highest step and transition numbers accepted: the refusal table below, with
  // the same limits, turns away step 6 and transition 5.
  ASSERT_TRUE(LireBloc(Exemple, 5, 4, g, refus)) << refus.Ligne << " " << refus.Raison;
  EXPECT_EQ(g.Mode, TModeEvolution::Norme);
  EXPECT_FALSE(g.Stabilite);
  EXPECT_EQ(g.Initiales, (std::vector<uint8_t>{1, 5}));
  // Receptivities and actions are optional per number, so presence is asserted before the value is
  // read.
  ASSERT_TRUE(g.Receptivites[3]);
  EXPECT_EQ(*g.Receptivites[3], Expr("\u2191#2 * 3s/#7"));
  ASSERT_TRUE(g.Actions[2]);
  EXPECT_EQ(g.Actions[2]->size(), 2u);
  EXPECT_EQ(g.Franchissements[4].size(), 1u);
  EXPECT_FALSE(g.Actions[1]) << "a step not written keeps the record's actions";
  EXPECT_EQ(TexteBloc(g), Exemple);
}

// Blank lines, '\r', blanks around words, a step written with no action, and the lines of a
// later program: read, and written back in the block's own order with the unknown lines last.
TEST(BlocNorme, FormesToleréesEtLignesInconnues) {
  const std::string lu =
      "GRAFCET 2\r\n"
      "\n"
      "zoom 3 4\n"
      "  stability   on \n"
      "step 1:\n"
      "transition 2 :  ^#1+_#2\n"
      "comment \u00e9t\u00e9: t/1/5ms\n"
      "initial 3 1";
  TGrafNorme g;
  TRefusBloc refus;
  ASSERT_TRUE(LireBloc(lu, 3, 2, g, refus)) << refus.Ligne << " " << refus.Raison;
  EXPECT_EQ(g.Mode, TModeEvolution::Concu) << "no engine line: designed";
  // The rewriting normalises: "initial 3 1" comes back sorted, ^ and _ become arrows, the missing
  // final line end is added, and the transition precedes the step although it was read after it.
  EXPECT_EQ(TexteBloc(g),
            "GRAFCET 2\n"
            "engine designed\n"
            "stability on\n"
            "initial 1 3\n"
            "transition 2: \u2191#1 + \u2193#2\n"
            "step 1:\n"
            "zoom 3 4\n"
            "comment \u00e9t\u00e9: t/1/5ms\n");
  TGrafNorme relu;
  ASSERT_TRUE(LireBloc(TexteBloc(g), 3, 2, relu, refus));
  EXPECT_EQ(relu, g);
  // Present but empty: "step 1:" says that the step has no action, which differs from a step with
  // no line at all.
  ASSERT_TRUE(g.Actions[1]);
  EXPECT_TRUE(g.Actions[1]->empty());
}

TEST(BlocNorme, RefuseLaLigneQuiNeTientPas) {
  // Each message becomes M and its number, so the expected reasons show how messages nest:
  // M140M121 is the language error 121 set inside message 140.
  MessagesNumerotes();
  struct Cas {
    const char* ligne;  // after "GRAFCET 2\n", so on line 2; "!" replaces the first line
    int numero;
    std::string raison;
  };
  const Cas cas[] = {
      {"!GRAFCET 3", 1, "M143"},
      {"!grafcet 2", 1, "M143"},
      {"engine fast", 2, "M143"},
      {"stability maybe", 2, "M143"},
      {"initial 1 x", 2, "M143"},
      {"initial 0", 2, "M144"},
      {"initial 6", 2, "M144"},
      {"initial 2 2", 2, "M145"},
      {"initial", 2, "M143"},
      {"transition 5: #1", 2, "M144"},
      {"transition 0: #1", 2, "M144"},
      {"step 6: #1+", 2, "M144"},
      {"transition 1 #1", 2, "M147"},
      {"step x: #1+", 2, "M147"},
      {"transition 1: #1 +", 2, "M140M121"},
      {"transition 1:", 2, "M140M120"},
      {"transition 1: X6", 2, "M144"},
      {"step 1: #1+ [X9]", 2, "M144"},
      {"step 1: #1", 2, "M140M135"},
      {"clear 1: #1+", 2, "M140M138"},
      {"engine standard\nengine designed", 3, "M145"},
      {"transition 1: #1\ntransition 1: #2", 3, "M145"},
      {"comment \xff", 2, "M146"},
      {"comment \x01", 2, "M146"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.ligne);
    const std::string texte =
        k.ligne[0] == '!' ? std::string(k.ligne + 1) : "GRAFCET 2\n" + std::string(k.ligne);
    TGrafNorme g;
    // Set beforehand so that a refusal that had already reset or partly filled g would show.
    g.Stabilite = true;
    TRefusBloc refus;
    EXPECT_FALSE(LireBloc(texte, 5, 4, g, refus));
    EXPECT_EQ(refus.Ligne, k.numero);
    EXPECT_EQ(refus.Raison, k.raison);
    EXPECT_TRUE(g.Stabilite) << "a refusal changes nothing";
  }
}

// LireBloc accepts any component number, knowing nothing of the circuit; this separate check
// compares them. With 3 components #4 is refused, with 4 the transition passes and #9 of the clear
// line is refused, and with 9 the highest number just fits.
TEST(BlocNorme, ComposantsContreLeCircuit) {
  TGrafNorme g;
  TRefusBloc refus;
  ASSERT_TRUE(LireBloc("GRAFCET 2\ntransition 1: #1 * /#4\nclear 2: S #9+", 2, 2, g, refus));
  EXPECT_EQ(RefusComposantsNorme(g, 3), "transition 1: component 4 of a circuit of 3");
  EXPECT_EQ(RefusComposantsNorme(g, 4), "clear 2: component 9 of a circuit of 4");
  EXPECT_EQ(RefusComposantsNorme(g, 9), std::nullopt);
}

// The record keeps what its own terms can say: #N, /#N and whole-tick durations on a step that
// the record's check accepts, joined as the expression joins them; nothing for the rest.
TEST(BlocNorme, FormeProcheDansLeRecord) {
  struct Cas {
    const char* expression;
    // A term is a number, a kind (1 for #N, 2 for /#N, 3 for a duration on a step) and a last
    // value: the connector (2 for AND, 1 for OR, 0 for none) or, for a duration, its ticks.
    std::vector<TTerme> termes;
  };
  // With a tick of 10 ms, 2.55s is 255 ticks and still fits, 2.56s would need 256 and is dropped,
  // and 15ms is not a whole number of ticks. When an edge is dropped from a product, the other
  // factor stays.
  const Cas cas[] = {
      {"#1", {{1, 1, 0}}},
      {"#1 * /#2 + #3", {{1, 1, 2}, {2, 2, 1}, {3, 1, 0}}},
      {"\u2191#1 * #2", {{2, 1, 0}}},
      {"1s/X2 * #3", {{2, 3, 100}, {3, 1, 0}}},
      {"2.55s/X2", {{2, 3, 255}}},
      {"2.56s/X2", {}},
      {"15ms/X2", {}},
      {"1s/X9", {}},
      {"1s/#2 + 1s/X1/2s + C1=3 + X1 + /(#1 * #2)", {}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.expression);
    TReceptivite attendu{};
    // Terms are numbered from 1; slot 0 and the slots after the last term must stay zero.
    for (size_t i = 0; i < k.termes.size(); ++i) attendu[i + 1] = k.termes[i];
    EXPECT_EQ(TermesProches(Expr(k.expression), 10, 5), attendu);
  }
  std::vector<TActionNorme> a;
  TErreurLangage e;
  // The stored action and the conditional one have no record form. The two left move up into slots
  // 1 and 2, the first linked to the next by connector 2.
  ASSERT_TRUE(LireActions("#1+; S #2+; #3- [X1]; #4-", a, e));
  TEtape attendu{};
  attendu[1] = {1, 1, 2};
  attendu[2] = {4, 2, 0};
  EXPECT_EQ(ActionsProches(a), attendu);
}

// The record's terms as the language says them, with the connector after a duration term always
// AND, an empty term linked in as true and a term after no connector skipped.
TEST(BlocNorme, TermesDuRecordEnLangage) {
  struct Cas {
    const char* nom;
    std::vector<TTerme> termes;
    const char* expression;
  };
  // Ticks are turned back into time, so 5 ticks of 10 ms read 50ms. A duration on step 0 can't
  // come true and gives 0, while a zero duration on a real step gives 1.
  const Cas cas[] = {
      {"vide", {}, "1"},
      {"un terme", {{1, 1, 0}}, "#1"},
      {"somme de produits", {{1, 2, 2}, {2, 1, 1}, {3, 1, 0}}, "/#1 * #2 + #3"},
      {"OU vers un terme vide", {{1, 1, 1}}, "#1 + 1"},
      {"duree seule de 10 ms", {{1, 3, 1}}, "10ms/X1"},
      {"duree puis terme", {{1, 3, 5}, {2, 1, 0}}, "50ms/X1 * #2"},
      {"terme sans connecteur", {{1, 1, 0}, {2, 1, 0}}, "#1"},
      {"duree sur aucune etape", {{0, 3, 5}}, "0"},
      {"duree nulle", {{2, 3, 0}}, "1"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    TReceptivite r{};
    // The same shift as above: the first term goes in slot 1.
    for (size_t i = 0; i < k.termes.size(); ++i) r[i + 1] = k.termes[i];
    EXPECT_EQ(TexteExpression(ReceptiviteDesTermes(r, 10)), k.expression);
  }
}

// Gives each test a circuit of three components, so that #1 to #3 are valid, and a recording
// canvas in place of the image.
class FichierNorme : public Grafsim {
 protected:
  void SetUp() override {
    Grafsim::SetUp();
    MessagesNumerotes();
    Circuit({Composant(Verin, 1), Composant(Lampe, 1), Composant(Verin, 2)});
    CanevasImage1 = &trace;
  }
  // The global canvas pointers are cleared before the fixture goes, since trace is destroyed with
  // it.
  void TearDown() override {
    CanevasImage1 = nullptr;
    CanevasGraf = nullptr;
    Grafsim::TearDown();
  }
  // S1, T1, S2, T2, end; the receptivities and actions written in the language.
  void GrafNormeDeuxEtapes() {
    // Fills the record with the nearest forms and GrafNorme with the full ones, as a file needs
    // both. The assertions leave only this helper when they fail, not the calling test.
    Chaine({CodeEtape, CodeTransition, CodeEtape, CodeTransition, CodeFin});
    TErreurLangage e;
    TNoeud r;
    ASSERT_TRUE(LireReceptivite("\u2191#1 * /#2", r, e));
    Transitions[1] = TermesProches(r, 10, NbComposants);
    GrafNorme.Receptivites[1] = r;
    std::vector<TActionNorme> a;
    ASSERT_TRUE(LireActions("#3+; S #2+", a, e));
    Etapes[2] = ActionsProches(a);
    GrafNorme.Actions[2] = a;
  }
  CanevasTrace trace;
};

TEST_F(FichierNorme, UnNouveauGrafEstStandardEtSonBlocLeDit) {
  Chaine({CodeEtape});
  EXPECT_EQ(GrafNorme.Mode, TModeEvolution::Norme);
  const auto octets = OctetsGraf();
  // Asserted, since the text after the record is cut out by iterators that need the file to be
  // longer than the record.
  ASSERT_GT(octets.size(), TailleFichierGraf);
  EXPECT_EQ(std::string(octets.begin() + TailleFichierGraf, octets.end()),
            "GRAFCET 2\nengine standard\nstability off\n");

  // The setting is read when a chart is created, so a second chart is made after changing it. A
  // designed chart has no block: its file is the record alone.
  ModeNouveauxGraf = TModeEvolution::Concu;
  Chaine({CodeEtape});
  EXPECT_EQ(OctetsGraf().size(), TailleFichierGraf) << "the kept setting chooses the mode";
}

TEST_F(FichierNorme, EnregistreRelitEtGardeLesOctets) {
  GrafNormeDeuxEtapes();
  GrafNorme.Franchissements[2] = {};
  // A line that this program does not understand must survive both the reading and the second
  // saving.
  GrafNorme.LignesInconnues = {"later thing 1"};
  const TGrafNorme avant = GrafNorme;
  const TFichierGraf record = GrafCourant();
  const auto octets = OctetsGraf();
  const std::string chemin = Chemin("deux.g7");
  Ecrire(chemin, octets);

  // Empties the chart first, so that the comparisons below can only pass with what the file brings
  // back.
  NouveauGraf();
  ASSERT_TRUE(OuvrirGrafDepuis(chemin));
  EXPECT_EQ(GrafNorme, avant);
  EXPECT_EQ(GrafCourant(), record);
  EXPECT_EQ(OctetsGraf(), octets) << "saved again, the same bytes";

  // The designed reader takes the first 6319 bytes: the record's nearest forms.
  Lecteur l(std::span<const uint8_t>(octets.data(), TailleFichierGraf), chemin);
  const TFichierGraf seul = LireFichierGraf(l);
  EXPECT_EQ(RefusStructureGraf(seul), std::nullopt);
  EXPECT_EQ(seul.Transitions[1][1], (TTerme{2, 2, 0})) << "the edge has no record form";
  EXPECT_EQ(seul.Etapes[2][1], (TAction{3, 1, 0}));
  EXPECT_EQ(seul.Etapes[2][2], (TAction{}));
}

TEST_F(FichierNorme, UneLigneFausseRefuseLeFichierAvecSonNumero) {
  GrafNormeDeuxEtapes();
  auto octets = OctetsGraf();
  const std::string chemin = Chemin("faux.g7");
  const std::string ajout = "transition 2: #1 * (#2\n";
  octets.insert(octets.end(), ajout.begin(), ajout.end());
  Ecrire(chemin, octets);
  // Puts another chart in place of the one saved, so that a refused file that had replaced it
  // would be noticed.
  Chaine({CodeEtape});
  const TFichierGraf avant = GrafCourant();
  std::string raison;
  EXPECT_FALSE(OuvrirGrafDepuis(chemin, &raison));
  // The box shows the path and the reason under heading M25, while the caller's string gets the
  // reason alone.
  EXPECT_EQ(Script().Textes("Message"),
            std::vector<std::string>{"M25\n" + chemin + ": M141M140M123"});
  EXPECT_EQ(raison, "M141M140M123");
  EXPECT_EQ(GrafCourant(), avant);
}

TEST_F(FichierNorme, UnComposantDuBlocHorsDuCircuitEstRefuse) {
  GrafNormeDeuxEtapes();
  // Component 3 only in the block: a stored action has no form in the record.
  std::vector<TActionNorme> a;
  TErreurLangage e;
  ASSERT_TRUE(LireActions("S #3+; #1+", a, e));
  Etapes[2] = ActionsProches(a);
  GrafNorme.Actions[2] = a;
  const std::string chemin = Chemin("composant.g7");
  Ecrire(chemin, OctetsGraf());
  // Lowered after saving: the file was written for three components and is opened against two. The
  // record holds only #1+, so component 3 can be found in the block alone.
  NbComposants = 2;
  std::string raison;
  EXPECT_FALSE(OuvrirGrafDepuis(chemin, &raison));
  EXPECT_EQ(raison, "step 2: component 3 of a circuit of 2");
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"M26\n" + chemin + ": " + raison});
}

// UsageNorme names the first thing in the chart that the designed form cannot hold, or nothing.
// Each step below adds or removes one such thing.
TEST_F(FichierNorme, CeQueSeulLaNormeSait) {
  Chaine({CodeEtape, CodeTransition, CodeEtape});
  Transitions[1][1] = {1, 1, 0};
  EXPECT_EQ(UsageNorme(GrafNorme), std::nullopt);
  // A written receptivity that the record's terms say exactly is no obstacle.
  GrafNorme.Receptivites[1] = Expr("#1");
  EXPECT_EQ(UsageNorme(GrafNorme), std::nullopt);
  GrafNorme.Receptivites[1] = Expr("\u2191#1");
  EXPECT_EQ(UsageNorme(GrafNorme), "transition 1: \u2191#1");
  // Removed so that the edge no longer hides the next obstacle. Step 1 as the only initial step is
  // no obstacle; two initial steps are.
  GrafNorme.Receptivites[1].reset();
  GrafNorme.Initiales = {1, 2};
  EXPECT_EQ(UsageNorme(GrafNorme), "initial 1 2");
  GrafNorme.Initiales = {1};
  EXPECT_EQ(UsageNorme(GrafNorme), std::nullopt);
  GrafNorme.Stabilite = true;
  EXPECT_EQ(UsageNorme(GrafNorme), "stability on");
}

// Every designed chart of the fixtures opens as a designed chart and saves as the same 6319
// bytes (the reserved ones written as zeros), with nothing after them; a standard one saves as it
// was read.
TEST_F(FichierNorme, LesFichiersExistantsSeReecriventOctetPourOctet) {
  const std::string dossier = GRAFSIM_FIXTURES "/execution/";
  Circuit({Composant(Verin, 1), Composant(Lampe, 1), Composant(Verin, 2), Composant(Lampe, 2),
           Composant(Lampe, 3), Composant(Lampe, 4), Composant(Lampe, 5)});
  for (const char* nom : {"verin.g7", "tapis.g7", "et.g7", "arret.g7", "bouton.g7", "cycle.g7",
                          "norme.g7", "compteur.g7"}) {
    SCOPED_TRACE(nom);
    auto octets = LireFichier(dossier + nom, BorneGraf);
    ASSERT_TRUE(OuvrirGrafDepuis(dossier + nom));
    // The length alone tells the kind of file: anything after the record is a block, and so a
    // standard chart.
    const bool norme = octets.size() > TailleFichierGraf;
    EXPECT_EQ(GrafNorme.Mode, norme ? TModeEvolution::Norme : TModeEvolution::Concu);
    // Offsets 208 to 211 are blanked in the expected bytes, since saving writes zeros there
    // whatever the file held; all other bytes and the length must match.
    std::fill(octets.begin() + 208, octets.begin() + 212, 0);
    EXPECT_EQ(OctetsGraf(), octets);
  }
}
