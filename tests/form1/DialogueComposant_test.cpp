#include "form1/DialogueComposant.h"

#include "bus/Carte.h"
#include "commun/AideCircuit.h"
#include "form1/Interaction.h"
#include "platform/Fenetres.h"
#include "render/ElementsPerso.h"

namespace {

// What the user does in the dialog once it is shown.
struct Geste {
  int32_t type = -1;  // entry of the type list; -1 leaves it as activation made it
  int32_t direction = -1;
  std::optional<bool> doubleEffet = std::nullopt;
  std::optional<std::string> temps = std::nullopt;  // typed into the time field, then Enter
  std::optional<TCouleur> couleur = std::nullopt;   // chosen in the colour dialog
  bool valider = true;
};

// Runs the dialog as its window does: activation, the user's changes, VALIDER or ANNULER, close.
void Jouer(const Geste& g) {
  form2::FormActivate();
  auto& f = Form2Controles;
  if (g.type >= 0) {
    f.IndexType = g.type;
    form2::ComboBox1Change();
  }
  if (g.direction >= 0) {
    f.IndexDirection = g.direction;
    form2::choiitidjahChange();
  }
  if (g.doubleEffet) {
    f.DoubleEffet = *g.doubleEffet;
    form2::CheckBox1Click();
  }
  if (g.temps) {
    f.TexteTemps = *g.temps;
    form2::Edit1KeyUp(form2::ToucheEntree);
  }
  if (g.couleur) {
    Script().RepondreCouleur(*g.couleur);
    form2::Shape1MouseUp();
  }
  if (g.valider)
    EXPECT_TRUE(form2::Button1Click());
  else
    form2::Button3Click();
  form2::FormClose();
  form2::FormDeactivate();
}

TElementPerso Definition(const std::string& nom) {
  TElementPerso e;
  e.Nom = nom;
  return e;
}

}  // namespace

class Dialogue : public Circuit {
 protected:
  void SetUp() override {
    Circuit::SetUp();
    FenetreForm2 = &form2;
    ElementsPerso = {TElementPerso{}, Definition("vanne"), Definition("pompe")};
    NbElementsPerso = 2;
  }
  void Ajouter(const Geste& g) {
    MontrerForm2 = [g] { Jouer(g); };
    form1::ajoutClick();
  }
  void Modifier(uint8_t n, const Geste& g) {
    Selection = n;
    MontrerForm2 = [g] { Jouer(g); };
    form1::modifier1Click();
  }
  std::vector<int> Numeros() const {
    std::vector<int> r;
    for (int i = 1; i <= NbComposants; ++i) r.push_back(Composants[size_t(i)].Numero);
    return r;
  }
  FenetreMemoire form2;
};

TEST_F(Dialogue, NumerotationParModele) {
  Ajouter({.type = 0});                  // cylinder
  Ajouter({.type = 0, .direction = 2});  // another cylinder, pointing left
  Ajouter({.type = 4});                  // lamp
  Ajouter({.type = 0, .doubleEffet = true});
  Ajouter({.type = 10});  // library entry 1
  Ajouter({.type = 11});  // library entry 2
  Ajouter({.type = 10});
  ASSERT_EQ(NbComposants, 7);
  EXPECT_EQ(Numeros(), (std::vector<int>{1, 2, 1, 3, 1, 1, 2}));
  EXPECT_EQ(Composants[5].Genre, ElementPerso);
  EXPECT_EQ(Composants[5].Param, 1);
  EXPECT_EQ(Composants[6].Param, 2);
  EXPECT_EQ(Composants[5].Etat, 1);
  EXPECT_EQ(Composants[2].Direction, 3);
  EXPECT_EQ(Composants[4].DoubleEffet, 1);
  EXPECT_EQ(Composants[1].Taille, 70);
  EXPECT_EQ(Composants.size(), 9u);
}

TEST_F(Dialogue, NouveauComposantALaDernierePositionDeLaSouris) {
  DernierX = 250;
  DernierY = 180;
  DecalageX = 50;
  DecalageY = -20;
  Ajouter({.type = 2});
  EXPECT_EQ(Composants[1].X, 200);
  EXPECT_EQ(Composants[1].Y, 200);
  EXPECT_EQ(Composants[1].Couleur, clRouge);
  EXPECT_EQ(Composants[1].Genre, BoutonPoussoir);
}

TEST_F(Dialogue, ModifierGardeLeNumeroEtLaPosition) {
  Ajouter({.type = 0});
  Ajouter({.type = 0});
  Composants[2].X = 77;
  DernierX = 999;
  Modifier(2, {.direction = 1, .doubleEffet = true, .couleur = 0x123456});
  EXPECT_EQ(Numeros(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Composants[2].X, 77);
  EXPECT_EQ(Composants[2].Couleur, 0x123456u);
  EXPECT_EQ(Composants[2].Direction, 2);
  EXPECT_EQ(Composants[2].DoubleEffet, 1);
  EXPECT_EQ(EnModification, 0);
}

TEST_F(Dialogue, ChangerDeTypeRenumeroteLAncienModele) {
  for (int k = 0; k < 3; ++k) Ajouter({.type = 0});
  Ajouter({.type = 4});
  Modifier(2, {.type = 4});
  EXPECT_EQ(Composants[2].Genre, Lampe);
  EXPECT_EQ(Numeros(), (std::vector<int>{1, 2, 2, 1}));
}

TEST_F(Dialogue, ChangerDEntreeDeBibliothequeRenumerote) {
  for (int k = 0; k < 3; ++k) Ajouter({.type = 10});
  Modifier(1, {.type = 11});
  EXPECT_EQ(Composants[1].Param, 2);
  EXPECT_EQ(Numeros(), (std::vector<int>{1, 1, 2}));
}

TEST_F(Dialogue, AnnulerUnAjoutLaisseLeCircuitTelQuel) {
  Ajouter({.type = 4});
  const auto avant = Composants;
  Ajouter({.type = 0, .valider = false});
  EXPECT_EQ(NbComposants, 1);
  EXPECT_EQ(Composants, avant);
  // Modifying the last component and cancelling keeps it.
  Modifier(1, {.type = 0, .valider = false});
  EXPECT_EQ(NbComposants, 1);
  EXPECT_EQ(Composants[1].Genre, Lampe);
}

TEST_F(Dialogue, ValiderSansTypeResteOuvert) {
  ComposantEnCours = {};
  form1::ajoutClick();  // no dialog installed: the record stays prepared
  form2::FormActivate();
  EXPECT_FALSE(form2::Button1Click());
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"message 2"});
  EXPECT_EQ(Abandon, 1);
  form2::FormClose();
  EXPECT_EQ(NbComposants, 0);
}

TEST_F(Dialogue, TempsDuTemporisateur) {
  struct Cas {
    const char* texte;
    uint8_t param;
  };
  const Cas cas[] = {{"0", 0}, {"200", 200}, {"255", 255}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.texte);
    Ajouter({.type = form2::EntreeTemporisateur, .temps = k.texte});
    EXPECT_EQ(Composants[size_t(NbComposants)].Genre, Temporisateur);
    EXPECT_EQ(Composants[size_t(NbComposants)].Param, k.param);
  }
}

TEST_F(Dialogue, TempsHorsDUnOctetRefuse) {
  for (const char* texte : {"256", "999", "-1"}) {
    SCOPED_TRACE(texte);
    SetUp();
    form1::ajoutClick();
    form2::FormActivate();
    Form2Controles.IndexType = form2::EntreeTemporisateur;
    form2::ComboBox1Change();
    Form2Controles.TexteTemps = "25";
    form2::Edit1KeyUp(form2::ToucheEntree);
    Form2Controles.TexteTemps = texte;
    form2::Edit1KeyUp(form2::ToucheEntree);
    EXPECT_EQ(ComposantEnCours.Param, 25);  // not wrapped to a byte
    // VALIDER reads the field too: refused, the dialog stays open, nothing is written.
    EXPECT_FALSE(form2::Button1Click());
    EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>(2, "message 48"));
    EXPECT_EQ(Composants[1].Genre, 0);
    // Corrected without Enter: VALIDER takes what the field shows.
    Form2Controles.TexteTemps = "254";
    EXPECT_TRUE(form2::Button1Click());
    EXPECT_EQ(Composants[1].Param, 254);
  }
}

TEST_F(Dialogue, ChampTempsSuitLeType) {
  Ajouter({.type = form2::EntreeTemporisateur, .temps = "42"});
  EXPECT_TRUE(Form2Controles.TempsVisible);
  Form2Controles.TexteTemps = "";
  Modifier(1, {});
  EXPECT_TRUE(Form2Controles.TempsVisible);
  EXPECT_EQ(Form2Controles.TexteTemps, "42");
  Form2Controles.IndexType = 0;
  form2::ComboBox1Change();
  EXPECT_FALSE(Form2Controles.TempsVisible);
  Form2Controles.IndexType = form2::EntreeTemporisateur;
  form2::ComboBox1Change();
  EXPECT_TRUE(Form2Controles.TempsVisible);
  form2::FormActivate();  // an add starts with the field hidden
  EXPECT_FALSE(Form2Controles.TempsVisible);
}

TEST_F(Dialogue, TempsInvalideSignaleUneFoisEtGardeLaDerniereValeur) {
  EnModification = 0;
  form1::ajoutClick();
  form2::FormActivate();
  Form2Controles.IndexType = form2::EntreeTemporisateur;
  form2::ComboBox1Change();
  Form2Controles.TexteTemps = "25";
  form2::Edit1KeyUp(form2::ToucheEntree);
  ASSERT_EQ(ComposantEnCours.Param, 25);
  surface2.Vider();
  Form2Controles.TexteTemps = "2x";
  form2::Edit1KeyUp(form2::ToucheEntree);
  ApercuComposant();  // a repaint of the dialog runs the preview again on the same text
  ApercuComposant();
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>{"message 37"});
  EXPECT_EQ(ComposantEnCours.Param, 25);
  EXPECT_EQ(CanevasCourant, CanevasForm1);
  EXPECT_TRUE(surface2.Appels.empty());  // the rest of that preview is not drawn
  // Another bad text is reported again; a good one ends the report.
  Form2Controles.TexteTemps = "";
  form2::Edit1KeyUp(form2::ToucheEntree);
  Form2Controles.TexteTemps = "abc";
  form2::Edit1KeyUp(form2::ToucheEntree);
  EXPECT_EQ(Script().Textes("Message").size(), 2u);
  // VALIDER refuses a time that is not a number; an emptied field keeps the last time read.
  EXPECT_FALSE(form2::Button1Click());
  EXPECT_EQ(Script().Textes("Message").size(), 3u);
  Form2Controles.TexteTemps = "";
  EXPECT_TRUE(form2::Button1Click());
  EXPECT_EQ(Composants[1].Param, 25);
}

TEST_F(Dialogue, ComposantEnCoursPorteDUneUtilisationALAutre) {
  Ajouter({.type = 0, .direction = 3, .doubleEffet = true});
  Ajouter({.type = 0});
  EXPECT_EQ(Composants[2].Direction, 4);
  EXPECT_EQ(Composants[2].DoubleEffet, 1);
}

TEST_F(Dialogue, ListeDesTypes) {
  NbElementsPerso = 0;
  ElementsPerso.resize(1);
  form2::FormActivate();
  EXPECT_EQ(Form2Controles.Types.size(), 10u);
  EXPECT_EQ(Form2Controles.Types[0], "type1");
  EXPECT_EQ(Form2Controles.IndexType, -1);
  NbElementsPerso = 2;
  ElementsPerso = {TElementPerso{}, Definition("vanne"), Definition("pompe")};
  form2::FormActivate();
  ASSERT_EQ(Form2Controles.Types.size(), 12u);
  EXPECT_EQ(Form2Controles.Types[11], "pompe");
}

TEST_F(Dialogue, ApercuSurLaSurfaceDuDialogue) {
  form2.L = 280;
  form2.H = 290;
  DernierX = 400;
  DernierY = 300;
  form2::FormActivate();
  EXPECT_EQ(surface2.Appels, std::vector<std::string>{"Pinceau 16777215"});
  Form2Controles.IndexType = 1;  // motor
  form2::ComboBox1Change();
  const auto& a = surface2.Appels;
  ASSERT_GE(a.size(), 3u);
  EXPECT_EQ(a[1], "Rectangle 110 0 280 277");
  EXPECT_EQ(a[a.size() - 2], "Texte 140 200 type2");
  EXPECT_EQ(a.back(), "Texte 190 230 400300");
  EXPECT_TRUE(surface1.Appels.empty());
  EXPECT_EQ(CanevasCourant, CanevasForm1);
  // A library element is named by its definition.
  Form2Controles.IndexType = 11;
  form2::ComboBox1Change();
  EXPECT_EQ(a[a.size() - 2], "Texte 140 200 pompe");
  EXPECT_EQ(ComposantEnCours.Genre, ElementPerso);
}

// The addresses the dialog shows while it is open are those the component has once validated:
// its type, its flag and the number VALIDER gives it, for an add and for a modification.
TEST_F(Dialogue, LesAdressesMontreesSontCellesDuComposantValide) {
  const auto adresses = [](uint8_t n) {
    std::string t;
    for (const TAdresse& a : AdressesComposant(n))
      t += (t.empty() ? "" : "\n") + Reference(a.Zone, a.Adresse) + "  " + TexteSignal(a.Signal);
    return t;
  };
  struct Cas {
    const char* nom;
    bool ajout;
    uint8_t n;  // the component added or modified
    Geste geste;
    const char* premiere;  // the first line shown
  };
  const Cas cas[] = {
      {"une lampe", true, 1, {.type = 4}, "04001  message 176"},
      {"une seconde lampe", true, 2, {.type = 4}, "04002  message 176"},
      {"un verin double effet", true, 3, {.type = 0, .doubleEffet = true}, "01001  message 169"},
      {"la seconde lampe devenue verin", false, 2, {.type = 0}, "01003  message 169"},
      {"le verin garde son numero", false, 3, {.direction = 1}, "01001  message 169"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    if (k.ajout)
      Ajouter(k.geste);
    else
      Modifier(k.n, k.geste);
    EXPECT_EQ(Form2Controles.TexteAdresses, adresses(k.n));
    EXPECT_EQ(Form2Controles.TexteAdresses.substr(0, Form2Controles.TexteAdresses.find('\n')),
              k.premiere);
  }
}
