// The guide window, driven as a person uses it: F1 or the help item of the main window opens it
// at the half of the current language; the table of contents moves the text; the PDF button hands
// the printable guide to the shell. The message boxes are the scripted ones.
#include "app/TAide.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "circuit/Composant.h"
#include "commun/Fixture.h"
#include "form1/TForm1.h"
#include "platform/Chemins.h"
#include "platform/Guide.h"
#include "platform/Shell.h"
#include "textes/Langue.h"

namespace {

const std::string Designe = "SVP CH-CH \" Help.pdf \"";

class FenetreAide : public Grafsim {
 protected:
  std::unique_ptr<TForm1> f;
  std::vector<std::pair<std::string, std::string>> ouverts;
  bool shellReussit = true;
  void SetUp() override {
    Grafsim::SetUp();
    f = std::make_unique<TForm1>();
    Form1 = f.get();
    f->resize(640, 480);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    InstallerAide();
    Shell.Ouvrir = [this](const std::string& c, const std::string& d) {
      ouverts.emplace_back(c, d);
      return shellReussit;
    };
  }
  void TearDown() override {
    delete Aide;
    Guide = {};
    Shell.Ouvrir = nullptr;
    Form1 = nullptr;
    f.reset();
    Grafsim::TearDown();
  }
};

struct CasLangue {
  int langue;
  const char* titre;
  const char* moitie;  // the start of the half's heading
};
const CasLangue casLangues[] = {
    {1, "Guide de l'utilisateur", "grafsim\u00a0: guide de l'utilisateur"},
    {2, "User guide", "grafsim: user guide"},
    {3, "Guía del usuario", "grafsim: guía del usuario"},
};

}  // namespace

TEST_F(FenetreAide, F1OuvreLeGuideALaMoitieDeLaLangue) {
  EXPECT_EQ(f->aide1->shortcut(), QKeySequence(QKeySequence::HelpContents));
  for (const auto& k : casLangues) {
    SCOPED_TRACE(k.langue);
    Reglages[0] = uint8_t(k.langue);
    if (Aide) Aide->hide();
    Script().Affiches.clear();
    QTest::keyClick(f.get(), Qt::Key_F1);
    ASSERT_NE(Aide, nullptr);
    EXPECT_TRUE(Aide->isVisible());
    EXPECT_EQ(Aide->windowTitle().toStdString(), k.titre);
    ASSERT_EQ(Aide->NbMoities(), 3);
    EXPECT_EQ(Aide->MoitieAffichee(), k.langue - 1);
    ASSERT_NE(Aide->Sommaire->currentItem(), nullptr);
    EXPECT_EQ(Aide->Sommaire->currentItem()->text(0).toStdString(), k.moitie);
    EXPECT_GT(Aide->Sommaire->currentItem()->childCount(), 5);
    // The box pointing to the PDF is for a guide that cannot be shown; none comes over it.
    EXPECT_TRUE(Script().Textes("Message").empty());
    EXPECT_TRUE(ouverts.empty());
  }
}

TEST_F(FenetreAide, LeMenuAideOuvreLeGuideLeSommaireEtLesBoutonsDeplacentLeTexte) {
  Reglages[0] = 2;
  f->aide1->trigger();
  ASSERT_NE(Aide, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Aide));
  EXPECT_EQ(Aide->MoitieAffichee(), 1);
  QTreeWidgetItem* espagnol = Aide->Sommaire->topLevelItem(2);
  ASSERT_NE(espagnol, nullptr);
  const QRect ligne = Aide->Sommaire->visualItemRect(espagnol);
  QTest::mouseClick(Aide->Sommaire->viewport(), Qt::LeftButton, {}, ligne.center());
  EXPECT_EQ(Aide->MoitieAffichee(), 2);
  const int haut = Aide->Texte->verticalScrollBar()->value();
  QTreeWidgetItem* premier = Aide->Sommaire->topLevelItem(0);
  QTest::mouseClick(Aide->Sommaire->viewport(), Qt::LeftButton, {},
                    Aide->Sommaire->visualItemRect(premier).center());
  EXPECT_LT(Aide->Texte->verticalScrollBar()->value(), haut);
  EXPECT_EQ(Aide->MoitieAffichee(), 0);
  // Back and forward go through the places left, as in a browser.
  EXPECT_FALSE(Aide->BoutonSuivant->isEnabled());
  QTest::mouseClick(Aide->BoutonPrecedent, Qt::LeftButton);
  EXPECT_EQ(Aide->MoitieAffichee(), 2);
  QTest::mouseClick(Aide->BoutonPrecedent, Qt::LeftButton);
  EXPECT_EQ(Aide->MoitieAffichee(), 1);
  EXPECT_FALSE(Aide->BoutonPrecedent->isEnabled());
  QTest::mouseClick(Aide->BoutonSuivant, Qt::LeftButton);
  EXPECT_EQ(Aide->MoitieAffichee(), 2);
  EXPECT_TRUE(Aide->BoutonPrecedent->isEnabled());
  QTest::keyClick(Aide, Qt::Key_Escape);
  EXPECT_FALSE(Aide->isVisible());
}

// The contents from the keyboard: the arrow keys go through it, Enter goes to the chapter.
TEST_F(FenetreAide, LeSommaireSeParcourtAuClavier) {
  Reglages[0] = 2;
  f->aide1->trigger();
  ASSERT_NE(Aide, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Aide));
  ASSERT_EQ(Aide->MoitieAffichee(), 1);
  Aide->Sommaire->setFocus();
  Aide->Sommaire->setCurrentItem(Aide->Sommaire->topLevelItem(1));
  Aide->Sommaire->collapseAll();
  QTest::keyClick(Aide->Sommaire, Qt::Key_Down);
  EXPECT_EQ(Aide->MoitieAffichee(), 1) << "moving alone goes nowhere";
  QTest::keyClick(Aide->Sommaire, Qt::Key_Return);
  EXPECT_EQ(Aide->MoitieAffichee(), 2);
  QTest::keyClick(Aide->Sommaire, Qt::Key_Home);
  QTest::keyClick(Aide->Sommaire, Qt::Key_Enter);
  EXPECT_EQ(Aide->MoitieAffichee(), 0);
}

TEST_F(FenetreAide, LeBoutonPdfPasseLeGuideImprimableAuShell) {
  f->aide1->trigger();
  ASSERT_NE(Aide, nullptr);
  Script().Affiches.clear();
  QTest::mouseClick(Aide->BoutonPdf, Qt::LeftButton);
  ASSERT_EQ(ouverts.size(), 1u);
  EXPECT_EQ(ouverts[0].first, CheminDonnees("help.pdf"));
  EXPECT_EQ(ouverts[0].second, DossierDonnees());
  EXPECT_TRUE(Script().Affiches.empty());

  shellReussit = false;  // no PDF viewer on the machine
  QTest::mouseClick(Aide->BoutonPdf, Qt::LeftButton);
  EXPECT_EQ(Script().Textes("Message"),
            std::vector<std::string>{Formater(Messages[82], CheminDonnees("help.pdf"))});
}

// A data folder holding the guide but not the PDF, then neither.
TEST_F(FenetreAide, SansGuideNiPdfLeDireClairement) {
  namespace fs = std::filesystem;
  std::string modele = (fs::temp_directory_path() / "grafsim-aide-XXXXXX").string();
  ASSERT_NE(mkdtemp(modele.data()), nullptr);
  const fs::path racine = modele;
  fs::create_directories(racine / "data/guide");
  fs::copy_file(CheminDonnees("guide/guide.md"), racine / "data/guide/guide.md");
  const std::string avant = DossierExecutable;
  DossierExecutable = racine.string();

  f->aide1->trigger();
  ASSERT_NE(Aide, nullptr);
  EXPECT_TRUE(Aide->isVisible());
  Script().Affiches.clear();
  QTest::mouseClick(Aide->BoutonPdf, Qt::LeftButton);
  EXPECT_TRUE(ouverts.empty());
  EXPECT_EQ(Script().Textes("Message"),
            std::vector<std::string>{Formater(Messages[81], CheminDonnees("help.pdf"))});

  delete Aide;
  fs::remove(racine / "data/guide/guide.md");
  Script().Affiches.clear();
  f->aide1->trigger();
  EXPECT_FALSE(Aide && Aide->isVisible());
  EXPECT_EQ(
      Script().Textes("Message"),
      (std::vector<std::string>{Formater(Messages[80], CheminDonnees("guide/guide.md")), Designe}));
  DossierExecutable = avant;
  fs::remove_all(racine);
}

// The language changes while the guide is on the screen: its texts and its half follow at once.
TEST_F(FenetreAide, LeGuideOuvertSuitLaLangue) {
  Reglages[0] = 1;
  QTest::keyClick(f.get(), Qt::Key_F1);
  ASSERT_NE(Aide, nullptr);
  ASSERT_EQ(Aide->MoitieAffichee(), 0);
  for (const auto& k : {casLangues[2], casLangues[1]}) {
    SCOPED_TRACE(k.langue);
    Reglages[0] = uint8_t(k.langue);
    ASSERT_TRUE(Guide.SuivreLangue);
    Guide.SuivreLangue();
    EXPECT_EQ(Aide->windowTitle().toStdString(), k.titre);
    EXPECT_EQ(Aide->MoitieAffichee(), k.langue - 1);
  }
  // Hidden, it takes the texts but stays hidden.
  Aide->hide();
  Reglages[0] = 1;
  Guide.SuivreLangue();
  EXPECT_FALSE(Aide->isVisible());
  EXPECT_EQ(Aide->windowTitle().toStdString(), casLangues[0].titre);
}
