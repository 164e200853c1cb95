#include "form1/Fichiers.h"

#include <fstream>

#include "circuit/FichierGct.h"
#include "commun/AideCircuit.h"
#include "platform/Application.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"

namespace {

std::vector<uint8_t> Octets(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Ecrire(const std::string& chemin, const std::vector<uint8_t>& o) {
  std::ofstream f(chemin, std::ios::binary);
  f.write(reinterpret_cast<const char*>(o.data()), std::streamsize(o.size()));
}

std::string Fixture(const std::string& nom) {
  return std::string(GRAFSIM_FIXTURES) + "/circuit/" + nom;
}

TComposant Complet() {
  TComposant c;
  c.Genre = 7;
  c.X = -2;
  c.Y = 0x01020304;
  c.Taille = 70;
  c.Etat = 0x33;
  c.Numero = 0x44;
  c.Direction = 3;
  c.Couleur = 0x00A1B2C3;
  c.Param = 0x55;
  c.DoubleEffet = 1;
  return c;
}

}  // namespace

using Gct = Circuit;

TEST_F(Gct, OuvrirTroisRecordsRepartDesReglagesParDefaut) {
  DecalageX = 12;
  DecalageY = -4;
  Reglages = {2, 0, 40, 99};
  NbComposants = 0;
  Script().RepondreOuvrir(Fixture("trois.gct"));
  form1::ouvrir1Click();
  EXPECT_EQ(NbComposants, 3);
  EXPECT_EQ(Composants.size(), 5u);
  EXPECT_EQ(Composants[1].Genre, 1);
  EXPECT_EQ(Composants[2].Genre, 6);
  EXPECT_EQ(Composants[3].Genre, 20);
  EXPECT_EQ(DecalageX, 0);
  EXPECT_EQ(DecalageY, 0);
  EXPECT_EQ(Reglages, (std::array<uint8_t, 4>{2, 1, 3, 4}));
  EXPECT_EQ(NomFichier, Fixture("trois.gct"));
  EXPECT_EQ(Application.Titre, "trois.gct");
  EXPECT_EQ(FenetreForm1->Legende(), "Nouveau");
  EXPECT_EQ(Script().Textes("Ouvrir"), std::vector<std::string>{"fichier grafcet|*.gct"});
  EXPECT_TRUE(Script().Textes("Message").empty());
}

TEST_F(Gct, OuvrirUnFichierVide) {
  Ecrire(Chemin("vide.gct"), {});
  PoserCircuit({Compo(Lampe, 1, 1)});
  ASSERT_TRUE(OuvrirCircuit(Chemin("vide.gct")));
  EXPECT_EQ(NbComposants, 0);
  EXPECT_EQ(Composants.size(), 2u);
  EXPECT_EQ(NomFichier, Chemin("vide.gct"));
  EXPECT_EQ(Application.Titre, "vide.gct");
}

TEST_F(Gct, OuvrirEchoueNeChangeRien) {
  PoserCircuit({Compo(Lampe, 1, 1), Compo(Moteur, 5, 5)});
  NomFichier = "/ailleurs/a.gct";
  Application.Titre = "a.gct";
  DecalageX = 7;
  for (const std::string& chemin : {Chemin("absent.gct"), dossier.string()}) {
    SCOPED_TRACE(chemin);
    EXPECT_FALSE(OuvrirCircuit(chemin));
    EXPECT_EQ(NbComposants, 2);
    EXPECT_EQ(Composants[2].Genre, Moteur);
    EXPECT_EQ(NomFichier, "/ailleurs/a.gct");
    EXPECT_EQ(Application.Titre, "a.gct");
    EXPECT_EQ(DecalageX, 7);
  }
  EXPECT_EQ(Script().Textes("Message"),
            (std::vector<std::string>{"VERSION NON COMPATIBLE", "VERSION NON COMPATIBLE"}));
}

TEST_F(Gct, OuvrirAnnuleNeChangeRien) {
  PoserCircuit({Compo(Lampe, 1, 1)});
  Script().RepondreOuvrir(std::nullopt);
  form1::ouvrir1Click();
  EXPECT_EQ(NbComposants, 1);
  EXPECT_EQ(NomFichier, "Nouveau");
}

TEST_F(Gct, FichierTronqueChargeLesRecordsEntiersEtLeDit) {
  auto o = Octets(Fixture("trois.gct"));
  o.resize(2 * TailleComposant + 10);
  Ecrire(Chemin("coupe.gct"), o);
  ASSERT_TRUE(OuvrirCircuit(Chemin("coupe.gct")));
  EXPECT_EQ(NbComposants, 2);
  EXPECT_EQ(Composants.size(), 4u);
  EXPECT_EQ(Composants[2].Genre, 6);
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"coupe.gct tronque"});
}

TEST_F(Gct, PlusDe255RecordsGardeLes255Premiers) {
  std::vector<uint8_t> o;
  Ecrivain e(o);
  for (int i = 1; i <= 256; ++i) EcrireComposant(e, Compo(Lampe, i, 0, uint8_t(i)));
  Ecrire(Chemin("gros.gct"), o);
  ASSERT_TRUE(OuvrirCircuit(Chemin("gros.gct")));
  EXPECT_EQ(NbComposants, 255);
  EXPECT_EQ(Composants.size(), 257u);
  EXPECT_EQ(Composants[255].X, 255);
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"gros.gct trop long"});
}

TEST_F(Gct, EnregistrerPuisRouvrirDonneLesMemesRecords) {
  TComposant c = Complet();
  PoserCircuit({Compo(Verin, 10, 20, 1), c, Compo(Verin, 30, 40, 2)});
  const auto avant = Composants;
  Script().RepondreEnregistrer(Chemin("c.gct"));
  form1::Enregistrer1Click();
  EXPECT_EQ(Octets(Chemin("c.gct")).size(), 3 * TailleComposant);
  EXPECT_EQ(NomFichier, "Nouveau");
  ASSERT_TRUE(OuvrirCircuit(Chemin("c.gct")));
  EXPECT_EQ(Composants, avant);
}

TEST_F(Gct, EnregistrerUnCircuitVideEcritZeroOctet) {
  Script().RepondreEnregistrer(Chemin("vide.gct"));
  EXPECT_TRUE(EnregistrerCircuit());
  ASSERT_TRUE(std::filesystem::exists(Chemin("vide.gct")));
  EXPECT_EQ(std::filesystem::file_size(Chemin("vide.gct")), 0u);
}

TEST_F(Gct, EnregistrerApresOuvrirEcritSansDialogue) {
  Ecrire(Chemin("a.gct"), Octets(Fixture("trois.gct")));
  ASSERT_TRUE(OuvrirCircuit(Chemin("a.gct")));
  Composants[1].X = 555;
  EXPECT_TRUE(EnregistrerCircuit());
  EXPECT_TRUE(Script().Textes("Enregistrer").empty());
  ASSERT_TRUE(OuvrirCircuit(Chemin("a.gct")));
  EXPECT_EQ(Composants[1].X, 555);
}

TEST_F(Gct, EnregistrerImpossibleEstUneErreurES) {
  PoserCircuit({Compo(Lampe, 1, 1)});
  NomFichier = Chemin("pas/de/dossier.gct");
  EXPECT_THROW(EnregistrerCircuit(), ErreurES);
  EXPECT_EQ(NbComposants, 1);
}

TEST_F(Gct, QuestionALaFermeture) {
  struct Cas {
    const char* nom;
    bool ouvert;  // the circuit came from a file
    int composants;
    int reponse;      // -1: no question expected, 0 No, 1 Yes
    int enregistrer;  // -1: no save dialog, 0 cancelled, 1 a path
    bool fermer;
  };
  const Cas cas[] = {
      {"vide, pas de question", false, 0, -1, -1, true},
      {"ouvert depuis un fichier, pas de question", true, 2, -1, -1, true},
      {"non enregistre, Non", false, 2, 0, -1, true},
      {"non enregistre, Oui puis enregistre", false, 2, 1, 1, true},
      {"non enregistre, Oui puis dialogue annule: reste ouvert", false, 2, 1, 0, false},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    SetUp();
    std::vector<TComposant> l;
    for (int i = 0; i < k.composants; ++i) l.push_back(Compo(Lampe, i * 40, 0, uint8_t(i + 1)));
    PoserCircuit(l);
    if (k.ouvert) NomFichier = Chemin("ouvert.gct");
    if (k.reponse >= 0) Script().RepondreQuestion(k.reponse == 1);
    if (k.enregistrer >= 0)
      Script().RepondreEnregistrer(k.enregistrer ? std::optional(Chemin("s.gct")) : std::nullopt);
    EXPECT_EQ(form1::FormCloseQuery(), k.fermer);
    if (k.reponse >= 0)
      EXPECT_EQ(Script().Textes("Question"), std::vector<std::string>{"sauver Nouveau ?"});
    else
      EXPECT_TRUE(Script().Textes("Question").empty());
    EXPECT_EQ(std::filesystem::exists(Chemin("s.gct")), k.enregistrer == 1);
    for (const auto& f : Script().Fautes()) ADD_FAILURE() << f;
  }
}

TEST_F(Gct, FermetureOuiEtEcritureImpossibleLaisseLErreurPasser) {
  PoserCircuit({Compo(Lampe, 1, 1)});
  Script().RepondreQuestion(true);
  Script().RepondreEnregistrer(Chemin("pas/de/dossier.gct"));
  EXPECT_THROW(form1::FormCloseQuery(), ErreurES);
}

TEST_F(Gct, NouveauRepartDeZeroSansQuestion) {
  PoserCircuit({Compo(Lampe, 1, 1), Compo(Lampe, 50, 1, 2)});
  Selection = 2;
  SelectionPrecedente = 1;
  ComposantTenu = 1;
  NomFichier = "/x/a.gct";
  Reglages = {3, 0, 50, 200};
  DecalageX = 5;
  static_cast<FenetreMemoire*>(FenetreForm1)->L = 1001;
  static_cast<FenetreMemoire*>(FenetreForm1)->H = 701;
  form1::nouveauClick();
  EXPECT_EQ(NbComposants, 0);
  EXPECT_TRUE(Composants.empty());
  EXPECT_EQ(Selection, 0);
  EXPECT_EQ(SelectionPrecedente, 0);
  EXPECT_EQ(ComposantTenu, 0);
  EXPECT_EQ(NomFichier, "Nouveau");
  EXPECT_EQ(Application.Titre, "Nouveau");
  EXPECT_EQ(FenetreForm1->Legende(), "Nouveau");
  EXPECT_EQ(Reglages, (std::array<uint8_t, 4>{3, 1, 3, 4}));
  EXPECT_EQ(DecalageX, 0);
  EXPECT_EQ(DernierX, 500);
  EXPECT_EQ(DernierY, 350);
  EXPECT_EQ(static_cast<FenetreMemoire*>(FenetreForm1)->Repeints, 1);
  EXPECT_EQ(static_cast<FenetreMemoire*>(FenetreForm1)->Fond, CouleurFond);
}
