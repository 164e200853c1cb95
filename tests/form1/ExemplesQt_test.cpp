// The examples as a teacher meets them: File › Examples lists them in the window's language, one
// opens with its statement, and it stays as shipped: Save asks for a new name for the circuit
// and the chart alike. A first start shows the welcome window, whose three ways do what they say.
#include <QAbstractButton>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <iostream>

#include "app/Session.h"
#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Exemples.h"
#include "form1/Fichiers.h"
#include "form1/TAccueil.h"
#include "form1/TForm1.h"
#include "grafcet/Graf.h"
#include "platform/Chemins.h"
#include "platform/FichierType.h"
#include "platform/Guide.h"
#include "platform/Preferences.h"
#include "textes/Langue.h"

namespace {
// Opens File › Examples as a person does and returns the titles it lists.
QStringList OuvrirMenuExemples() {
  Choisir(Form1->exemples1->menuAction());
  EXPECT_TRUE(QTest::qWaitFor([] { return Form1->exemples1->isVisible(); }, 2000));
  QStringList titres;
  for (QAction* a : Form1->exemples1->actions()) titres << a->text();
  return titres;
}

void ChoisirExemple(int i) {
  OuvrirMenuExemples();
  QAction* a = Form1->exemples1->actions().value(i);
  ASSERT_NE(a, nullptr);
  QTest::mouseClick(Form1->exemples1, Qt::LeftButton, {},
                    Form1->exemples1->actionGeometry(a).center());
}

using PiloteExemples = PiloteDossier;
}  // namespace

TEST_F(PiloteExemples, LesExemplesDansLaLangueDeLaFenetre) {
  const auto francais = OuvrirMenuExemples();
  ASSERT_GE(francais.size(), 6);
  EXPECT_EQ(francais[0], "Vérin aller-retour sur un bouton");
  Form1->exemples1->close();
  Form1->Fichier1->close();
  Choisir(Form1->langage1);
  Choisir(Form1->langage1);
  ASSERT_EQ(Reglages[0], 3);
  const auto espagnol = OuvrirMenuExemples();
  ASSERT_EQ(espagnol.size(), francais.size());
  EXPECT_EQ(espagnol[1], "Dos cilindros en secuencia: A+ B+ A− B−");
  EXPECT_EQ(Form1->exemples1->title(), "Ejemplos");
}

TEST_F(PiloteExemples, UnExempleSOuvreAvecSonEnonceEtSEnregistreSousUnAutreNom) {
  const std::string dossier = DossierExemples() + "/2-sequence";
  const auto circuitLivre = LireFichier(dossier + "/2-sequence.gct", BorneCircuit);
  const auto grafLivre = LireFichier(dossier + "/2-sequence.g7", BorneGraf);
  ASSERT_FALSE(circuitLivre.empty() || grafLivre.empty());
  QString enonce, mode;
  Repondre([&](QWidget* boite) {
    enonce = TexteDe(boite);
    mode = grafcet->BoutonMode->text();  // what the person sees behind the statement
    Confirmer(boite);
  });
  ChoisirExemple(1);
  EXPECT_EQ(mode.toStdString(), "GRAFCET d'origine");
  ASSERT_TRUE(QTest::qWaitFor([] { return ReponsesEnAttente() == 0; }, 5000));
  EXPECT_TRUE(enonce.startsWith("Deux vérins en séquence")) << enonce.toStdString();
  EXPECT_TRUE(enonce.contains(QString::fromStdString(dossier + "/2-sequence.txt")));
  EXPECT_EQ(NbComposants, 5);
  EXPECT_GT(NbElementsGraf, 0);
  // A chart of the designed record alone runs as designed, as it does opened by hand.
  EXPECT_EQ(GrafNorme.Mode, TModeEvolution::Concu);
  EXPECT_EQ(grafcet->BoutonMode->text().toStdString(), "GRAFCET d'origine");
  EXPECT_TRUE(grafcet->isVisible());
  EXPECT_TRUE(Form1->windowTitle().contains("2-sequence.gct"));

  // Save asks where, for the circuit and for the chart; the shipped files stay as they were.
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("mien.gct")); });
  Choisir(Form1->Enregistrer1);
  ASSERT_TRUE(QTest::qWaitFor([] { return ReponsesEnAttente() == 0; }, 5000));
  EXPECT_EQ(NomFichier, Chemin("mien.gct").toStdString());
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("mien.g7")); });
  Choisir(grafcet->Enregistrer1);
  ASSERT_TRUE(QTest::qWaitFor([] { return ReponsesEnAttente() == 0; }, 5000));
  EXPECT_EQ(NomFichierGraf, Chemin("mien.g7").toStdString());
  EXPECT_EQ(LireFichier(dossier + "/2-sequence.gct", BorneCircuit), circuitLivre);
  EXPECT_EQ(LireFichier(dossier + "/2-sequence.g7", BorneGraf), grafLivre);
  EXPECT_EQ(LireFichier(Chemin("mien.gct").toStdString(), BorneCircuit), circuitLivre);
  // Saved under a name of its own, the next Save writes there without asking.
  Choisir(Form1->Enregistrer1);
  EXPECT_EQ(ReponsesEnAttente(), 0);
}

// The welcome window: the examples to open, a new circuit, the guide.
TEST_F(PiloteExemples, LAccueilOuvreUnExempleUnCircuitNeufOuLeGuide) {
  int guides = 0;
  const auto montrer = Guide.Montrer;
  Guide.Montrer = [&] { return ++guides > 0; };
  QString enonce;
  Repondre([](QWidget* boite) {
    auto* accueil = dynamic_cast<TAccueil*>(boite);
    ASSERT_NE(accueil, nullptr);
    EXPECT_EQ(accueil->windowTitle(), "Bienvenue dans grafsim");
    ASSERT_GE(accueil->Liste->count(), 6);
    EXPECT_EQ(accueil->Liste->accessibleName(), "Exemples");
    // The keyboard alone: down to the fifth example, Return.
    for (int i = 0; i < 4; ++i) QTest::keyClick(accueil->Liste, Qt::Key_Down);
    QTest::keyClick(accueil->Liste, Qt::Key_Return);
  });
  Repondre([&](QWidget* boite) {
    enonce = TexteDe(boite);
    Confirmer(boite);
  });
  Form1->MontrerAccueil();
  ASSERT_TRUE(QTest::qWaitFor([] { return ReponsesEnAttente() == 0; }, 5000));
  EXPECT_TRUE(enonce.startsWith("Feux tricolores")) << enonce.toStdString();
  EXPECT_EQ(NbComposants, 3);
  EXPECT_EQ(Timer1Graf.Interval, 20);  // the exercise's tick: the statement's seconds hold

  Repondre([](QWidget* boite) {
    QTest::mouseClick(dynamic_cast<TAccueil*>(boite)->BoutonNouveau, Qt::LeftButton);
  });
  Form1->MontrerAccueil();
  EXPECT_EQ(NbComposants, 0);
  Repondre([](QWidget* boite) {
    QTest::mouseClick(dynamic_cast<TAccueil*>(boite)->BoutonGuide, Qt::LeftButton);
  });
  Form1->MontrerAccueil();
  EXPECT_EQ(guides, 1);
  Guide.Montrer = montrer;
}

// The welcome's buttons from the keyboard: Tab to a new circuit, Space; Escape leaves it as it
// found the circuit.
TEST_F(PiloteExemples, LAccueilAuClavier) {
  AjouterUneLampe({120, 90});
  Repondre([](QWidget* boite) {
    auto* accueil = dynamic_cast<TAccueil*>(boite);
    ASSERT_NE(accueil, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([accueil] { return QApplication::focusWidget() == accueil->Liste; }));
    QTest::keyClick(accueil->Liste, Qt::Key_Escape);
  });
  Form1->MontrerAccueil();
  EXPECT_EQ(ReponsesEnAttente(), 0);
  EXPECT_EQ(NbComposants, 1);
  Repondre([](QWidget* boite) {
    auto* accueil = dynamic_cast<TAccueil*>(boite);
    ASSERT_NE(accueil, nullptr);
    for (int i = 0; i < 8 && QApplication::focusWidget() != accueil->BoutonNouveau; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), accueil->BoutonNouveau);
    QTest::keyClick(accueil->BoutonNouveau, Qt::Key_Space);
  });
  Repondre([](QWidget* question) {  // the lamp is not kept
    QAbstractButton* non = Bouton(question, "No");
    ASSERT_TRUE(non);
    non->setFocus();
    QTest::keyClick(non, Qt::Key_Space);
  });
  Form1->MontrerAccueil();
  EXPECT_EQ(ReponsesEnAttente(), 0);
  EXPECT_EQ(NbComposants, 0);
}

// The welcome comes once: on a first start with no file asked for, never again after it.
TEST_F(PiloteExemples, LAccueilAuPremierDemarrageSeulement) {
  int accueils = 0;
  SurPremierDemarrage = [&] { ++accueils; };
  FichiersDemandes.Circuit = Chemin("absent.gct").toStdString();
  Repondre([](QWidget* boite) { Confirmer(boite); });  // the file that cannot be opened
  OuvrirFichiersDemandes();
  EXPECT_EQ(accueils, 0);
  OuvrirFichiersDemandes();
  OuvrirFichiersDemandes();
  EXPECT_EQ(accueils, 1);
  SurPremierDemarrage = nullptr;
}
