// Work and files driven as a person drives them: unsaved work asked about before every way out
// and every replacement, saves that give the circuit its file, files that are not refused.
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "circuit/Composant.h"
#include "commun/Outil.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "grafcet/Graf.h"
#include "platform/CanevasQt.h"
#include "platform/FichierType.h"
#include "platform/SurfaceQt.h"
#include "textes/Langue.h"

namespace {

namespace fs = std::filesystem;

using PiloteFichiers = PiloteDossier;

// The three-way question: its text, and the button pressed by its role (whatever language Qt's
// own buttons speak).
std::function<void(QWidget*)> Repondre3(QMessageBox::StandardButton bouton, QString* texte) {
  return [bouton, texte](QWidget* boite) {
    auto* m = qobject_cast<QMessageBox*>(boite);
    ASSERT_TRUE(m) << "not a message box: " << boite->windowTitle().toStdString();
    if (texte) *texte = m->text();
    EXPECT_TRUE(m->button(QMessageBox::Yes) && m->button(QMessageBox::No) &&
                m->button(QMessageBox::Cancel))
        << "Yes, No and Cancel";
    if (bouton == QMessageBox::Cancel)
      Echap(m);  // Escape is Cancel
    else
      QTest::mouseClick(m->button(bouton), Qt::LeftButton);
  };
}

void Attendre() {
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return ReponsesEnAttente() == 0 && !QApplication::activeModalWidget(); }, 3000))
      << "the boxes answered and closed";
}

}  // namespace

TEST_F(PiloteFichiers, QuitterDemandeCeQuiNEstPasEnregistre) {
  AjouterUneLampe({120 + 60 * NbComposants, 90});
  QString texte;
  // Quiter1: Escape stays, and no credit box comes.
  Repondre(Repondre3(QMessageBox::Cancel, &texte));
  Choisir(Form1->Quiter1);
  Attendre();
  EXPECT_EQ(Fins(), 0);
  EXPECT_EQ(NbComposants, 1);
  EXPECT_TRUE(texte.contains("Nouveau")) << texte.toStdString();
  // The tool bar's end: Yes, then the save dialog cancelled: the program stays.
  Repondre(Repondre3(QMessageBox::Yes, nullptr));
  Repondre([](QWidget* boite) { Echap(boite); });
  Choisir(Form1->ToolButton10);
  Attendre();
  EXPECT_EQ(Fins(), 0);
  // Yes and a name: saved, then the end, with no other box.
  Repondre(Repondre3(QMessageBox::Yes, nullptr));
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("tp1.gct")); });
  Choisir(Form1->ToolButton10);
  Attendre();
  EXPECT_EQ(Fins(), 1);
  EXPECT_EQ(fs::file_size(dossier / "tp1.gct"), 24u);
  EXPECT_EQ(NomFichier, Chemin("tp1.gct").toStdString());
  // Nothing unsaved now: Quiter1 shows its credit box only, then ends.
  Repondre([](QWidget* boite) {
    EXPECT_EQ(TexteDe(boite).toStdString(), TexteCredit);
    Entree(boite);
  });
  Choisir(Form1->Quiter1);
  Attendre();
  EXPECT_EQ(Fins(), 2);
}

TEST_F(PiloteFichiers, LaCaseDeFermetureEtLeQuitterDuGrafcet) {
  AjouterUneLampe({120 + 60 * NbComposants, 90});
  // The close box: Cancel keeps the window.
  Repondre(Repondre3(QMessageBox::Cancel, nullptr));
  Form1->windowHandle()->close();
  Attendre();
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_EQ(Fins(), 0);
  // A chart begun in the GRAFCET window: its Quit asks about both, once.
  Choisir(Form1->ToolButton12);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  Choisir(grafcet->Nouveau1);
  QTest::mouseClick(grafcet->SpeedButton9, Qt::LeftButton);
  ASSERT_EQ(NbElementsGraf, 1);
  QString texte;
  Repondre(Repondre3(QMessageBox::Cancel, &texte));
  Choisir(grafcet->Quiter1);
  Attendre();
  EXPECT_EQ(Fins(), 0);
  EXPECT_TRUE(texte.contains("GRAFCET") && texte.contains("Nouveau")) << texte.toStdString();
  // No: the end without saving, through the close box as well.
  Repondre(Repondre3(QMessageBox::No, nullptr));
  Choisir(grafcet->ToolButton8);
  Attendre();
  EXPECT_EQ(Fins(), 1);
  Repondre(Repondre3(QMessageBox::No, nullptr));
  Form1->windowHandle()->close();
  Attendre();
  EXPECT_EQ(Fins(), 2);
  EXPECT_TRUE(fs::is_empty(dossier));
}

TEST_F(PiloteFichiers, NouveauEtOuvrirDemandentDansLesDeuxFenetres) {
  AjouterUneLampe({120 + 60 * NbComposants, 90});
  Repondre(Repondre3(QMessageBox::Cancel, nullptr));
  Choisir(Form1->ToolButton4);
  Attendre();
  EXPECT_EQ(NbComposants, 1);
  Repondre(Repondre3(QMessageBox::Cancel, nullptr));
  Choisir(Form1->ouvrir1);
  Attendre();
  EXPECT_EQ(NbComposants, 1);
  // The chart's New and Open ask about the chart only.
  Choisir(Form1->ToolButton12);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  Choisir(grafcet->Nouveau1);
  QTest::mouseClick(grafcet->SpeedButton9, Qt::LeftButton);
  QString texte;
  Repondre(Repondre3(QMessageBox::Cancel, &texte));
  Choisir(grafcet->Ouvrire1);
  Attendre();
  EXPECT_EQ(NbElementsGraf, 1);
  EXPECT_TRUE(texte.contains("GRAFCET") && !texte.contains("Nouveau")) << texte.toStdString();
  Repondre(Repondre3(QMessageBox::No, nullptr));
  Choisir(grafcet->ToolButton2);
  Attendre();
  EXPECT_EQ(NbElementsGraf, 0);
  // No in the main window drops the circuit; the chart, unchanged since, asks nothing.
  Repondre(Repondre3(QMessageBox::No, nullptr));
  Choisir(Form1->nouveau);
  Attendre();
  EXPECT_EQ(NbComposants, 0);
  EXPECT_EQ(Fins(), 0);
}

TEST_F(PiloteFichiers, EnregistrerDonneSonFichierAuCircuitEtAuGrafcet) {
  AjouterUneLampe({120 + 60 * NbComposants, 90});
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("tp1.gct")); });
  Choisir(Form1->Enregistrer1);
  Attendre();
  EXPECT_EQ(NomFichier, Chemin("tp1.gct").toStdString());
  // The title the main window shows after its caption.
  EXPECT_TRUE(Form1->windowTitle().endsWith(QString::fromUtf8(" — tp1.gct")))
      << Form1->windowTitle().toStdString();
  // Changed and saved again: no dialog, the same file.
  AjouterUneLampe({120 + 60 * NbComposants, 90});
  Choisir(Form1->ToolButton8);
  Attendre();
  EXPECT_EQ(fs::file_size(dossier / "tp1.gct"), 48u);
  // Save as asks for another name.
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("tp2.gct")); });
  Choisir(Form1->Enregistrersous1);
  Attendre();
  EXPECT_EQ(NomFichier, Chemin("tp2.gct").toStdString());
  // The chart: saved once under a name, then to its file.
  Choisir(Form1->ToolButton12);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  Choisir(grafcet->Nouveau1);
  QTest::mouseClick(grafcet->SpeedButton9, Qt::LeftButton);
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("cycle.g7")); });
  Choisir(grafcet->Enregistrer1);
  Attendre();
  EXPECT_EQ(grafcet->windowTitle(), Chemin("cycle.g7"));
  QTest::mouseClick(grafcet->SpeedButton9, Qt::LeftButton);
  Choisir(grafcet->ToolButton6);
  Attendre();
  EXPECT_EQ(EssayerLireFichier(Chemin("cycle.g7").toStdString(), BorneSortieEssai)->at(6312), 2);
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("cycle2.g7")); });
  Choisir(grafcet->Enregistrersous1);
  Attendre();
  EXPECT_TRUE(fs::exists(dossier / "cycle2.g7"));
  // Nothing unsaved: the end at once.
  Choisir(Form1->ToolButton10);
  EXPECT_EQ(Fins(), 1);
}

TEST_F(PiloteFichiers, UnFichierQuiNEstPasUnCircuitOuUnGrafcetNeChangeRien) {
  AjouterUneLampe({120 + 60 * NbComposants, 90});
  std::ofstream(dossier / "notes.gct") << std::string(240, 'x');
  std::ofstream(dossier / "notes.g7") << "pas un grafcet";
  Repondre(Repondre3(QMessageBox::No, nullptr));
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("notes.gct")); });
  QString message;
  Repondre([&](QWidget* boite) {
    message = TexteDe(boite);
    Entree(boite);
  });
  Choisir(Form1->ouvrir1);
  Attendre();
  EXPECT_EQ(message.toStdString(), "VERSION NON COMPATIBLE\n" + Chemin("notes.gct").toStdString() +
                                       ": record 1 holds the type code 120, which no circuit has");
  EXPECT_EQ(NbComposants, 1);
  EXPECT_EQ(NomFichier, "Nouveau");
  // A chart file refused: the GRAFCET window keeps its caption and its chart.
  Choisir(Form1->ToolButton12);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  Choisir(grafcet->Nouveau1);
  const QString legende = grafcet->windowTitle();
  Repondre([this](QWidget* boite) { DonnerFichier(boite, Chemin("notes.g7")); });
  Repondre([&](QWidget* boite) {
    message = TexteDe(boite);
    Entree(boite);
  });
  Choisir(grafcet->Ouvrire1);
  Attendre();
  EXPECT_EQ(message.toStdString(), Messages[25] + "\n" + Chemin("notes.g7").toStdString() +
                                       ": 14 bytes, fewer than the 6319 of a chart");
  EXPECT_EQ(grafcet->windowTitle(), legende);
  EXPECT_TRUE(NomFichierGraf.empty());
}
