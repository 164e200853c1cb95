// A save or an export on a full disk, as a person does it from the menus: the box names the file
// and the reason; a document's earlier file is still there byte for byte, and an export leaves
// nothing behind.
#include <unistd.h>

#include <QTest>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "grafcet/FichierG7.h"
#include "platform/FichierType.h"
#include "textes/Langue.h"

namespace {
std::string Fixture(const char* nom) {
  return std::string(GRAFSIM_FIXTURES) + "/execution/" + nom;
}

// A disk that takes no more byte: every write of a save is refused with ENOSPC.
ssize_t DisquePlein(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}

std::string Texte(const std::string& c) {
  std::ifstream f(c, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
}  // namespace

class DisquePleinQt : public PiloteDossier {
 protected:
  void TearDown() override {
    EcrireBloc = nullptr;
    PiloteDossier::TearDown();
  }
  // The command run on a full disk; the text of the box shown. Through the save dialog the file
  // is a new one (nothing may be left of it); a document's own file is an earlier one (it must
  // stay as it was).
  std::string SurDisquePlein(QAction* commande, const std::string& nom, bool dialogue) {
    const std::string c = Chemin(nom).toStdString();
    if (dialogue)
      Repondre([this, nom](QWidget* boite) { DonnerFichier(boite, Chemin(nom)); });
    else
      std::ofstream(c, std::ios::binary) << "earlier";
    std::string message;
    Repondre([&](QWidget* boite) {
      message = TexteDe(boite).toStdString();
      Entree(boite);
    });
    EcrireBloc = DisquePlein;
    Choisir(commande);
    EXPECT_TRUE(QTest::qWaitFor([] { return ReponsesEnAttente() == 0; }, 5000));
    EcrireBloc = nullptr;
    if (dialogue) {
      EXPECT_FALSE(std::filesystem::exists(c)) << nom;
    } else {
      EXPECT_EQ(Texte(c), "earlier") << nom;
      ++fichiers_;
    }
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dossier)) ++n;
    EXPECT_EQ(n, fichiers_) << "a temporary file was left";
    return message;
  }
  size_t fichiers_ = 0;
};

TEST_F(DisquePleinQt, SauverOuExporterNePerdRienEtDitPourquoi) {
  ASSERT_TRUE(OuvrirCircuit(Fixture("verin.gct")));
  ASSERT_TRUE(OuvrirGrafDepuis(Fixture("verin.g7")));
  const std::string raison = ": No space left on device";
  for (const char* nom : {"circuit.png", "circuit.svg", "circuit.pdf"}) {
    SCOPED_TRACE(nom);
    const std::string m = SurDisquePlein(Form1->exporter1, nom, true);
    EXPECT_EQ(m,
              Formater(Messages[90], nom) + "\ncannot write " + Chemin(nom).toStdString() + raison);
  }
  grafcet->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  EXPECT_EQ(SurDisquePlein(grafcet->exporter1, "graf.svg", true),
            Formater(Messages[90], "graf.svg") + "\ncannot write " +
                Chemin("graf.svg").toStdString() + raison);
  // Saves of the documents: the circuit's and the chart's own files.
  NomFichier = Chemin("tp1.gct").toStdString();
  EXPECT_NE(SurDisquePlein(Form1->Enregistrer1, "tp1.gct", false)
                .find("cannot write " + NomFichier + raison),
            std::string::npos);
  EXPECT_EQ(NomFichier, Chemin("tp1.gct").toStdString());
  NomFichierGraf = Chemin("tp1.g7").toStdString();
  GrafModifie = true;
  EXPECT_NE(SurDisquePlein(grafcet->Enregistrer1, "tp1.g7", false)
                .find("cannot write " + NomFichierGraf + raison),
            std::string::npos);
  EXPECT_TRUE(GrafModifie) << "a save that failed leaves the chart unsaved";
}
