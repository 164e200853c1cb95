// The creator's window, driven as a person drives it: real widgets, real mouse and key events.
#include "createur/TCreateur.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "app/Demarrage.h"
#include "commun/Fixture.h"
#include "commun/Outil.h"
#include "createur/TextesCreateur.h"
#include "form1/DialogueComposant.h"
#include "platform/CanevasQt.h"
#include "platform/Chemins.h"
#include "platform/DialoguesQt.h"
#include "platform/FichierType.h"
#include "platform/SurfaceQt.h"
#include "render/ElementsPerso.h"

namespace {
class FenetreCreateur : public Grafsim {
 protected:
  std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("grafsim-tcreateur-" + std::to_string(getpid()));
  DialoguesQt qt;
  void SetUp() override {
    Grafsim::SetUp();
    std::filesystem::remove_all(dossier);
    DossierUtilisateur = (dossier / "grafsim").string();
    ChargerTextesCreateur(2);
  }
  void TearDown() override {
    std::filesystem::remove_all(dossier);
    ReinitialiserTextesCreateur();
    Grafsim::TearDown();
  }
};

// Once a modal box is up (the event loop runs it), hands it to f, which answers it.
void RepondrePuis(std::function<void(QWidget*)> f) {
  auto* minuterie = new QTimer;
  minuterie->setInterval(10);
  QObject::connect(minuterie, &QTimer::timeout, [minuterie, f] {
    if (QWidget* boite = QApplication::activeModalWidget()) {
      minuterie->stop();
      minuterie->deleteLater();
      f(boite);
    }
  });
  minuterie->start();
}

std::string TexteDe(QWidget* boite) {
  auto* m = qobject_cast<QMessageBox*>(boite);
  return m ? m->text().toStdString() : "";
}

TElementPerso Exemple() {
  TElementPerso d;
  d.Nom = "Essai";
  d.Comportement = 1;
  const TForme formes[] = {{2, 0, 0, 30, 20, 1},
                           {1, 5, 18, 20, -16, 0},
                           {3, -4, 2, 40, 30, 0},
                           {4, 2, 2, 20, 10, 1},
                           {9, 1, 1, 300, 5, 0}};
  d.NbFormes1 = 4;
  for (int j = 0; j < 4; ++j) d.Formes[size_t(j + 1)][0] = formes[j];
  d.NbFormes2 = 2;
  d.Formes[1][1] = formes[2];
  d.Formes[2][1] = formes[4];
  return d;
}
}  // namespace

// What the drawing area enlarges is, at 1x, the picture the simulator draws of the element on its
// own surface.
TEST_F(FenetreCreateur, LAireAUnPourUnEstLeDessinDuSimulateur) {
  const TElementPerso d = Exemple();
  const TCouleur couleur = 0x2040C0, fond = 0xE0F0D0;
  for (int dessin : {1, 2}) {
    SCOPED_TRACE(dessin);
    TAireDessin aire;
    aire.FixerLoupe(1);
    aire.Montrer(d, dessin, 0, couleur, fond);
    const QImage image = aire.ImageUnPourUn();

    SurfaceQt surface;
    surface.resize(TAireDessin::Etendue, TAireDessin::Etendue);
    surface.Effacer(fond);
    ElementsPerso.assign(2, TElementPerso{});
    ElementsPerso[1] = d;
    NbElementsPerso = 1;
    CouleurFond = fond;
    surface.Toile().Pinceau(fond);
    TComposant r;
    r.Genre = ElementPerso;
    r.X = r.Y = TAireDessin::Marge;
    r.Etat = uint8_t(dessin);
    r.Param = 1;
    r.Couleur = couleur;
    DessinerElement(r, surface.Toile());

    const QImage attendue = surface.Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(attendue.width(), image.width());
    int differents = 0, dessines = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        differents += (image.pixel(x, y) & 0xFFFFFF) != (attendue.pixel(x, y) & 0xFFFFFF);
        dessines += (image.pixel(x, y) & 0xFFFFFF) != (VersQColor(fond).rgb() & 0xFFFFFF);
      }
    EXPECT_EQ(differents, 0);
    EXPECT_GT(dessines, 50);

    // The widget at 1x shows that picture; only the anchor's cross (row and column Marge) and the
    // cleared square's dashed edges (Marge - 1 and Marge + 256) lie over it.
    const QImage montree = aire.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(montree.size(), image.size());
    int ailleurs = 0;
    const auto repere = [](int v) {
      return v == TAireDessin::Marge || v == TAireDessin::Marge - 1 ||
             v == TAireDessin::Marge + 256;
    };
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (!repere(x) && !repere(y))
          ailleurs += (image.pixel(x, y) & 0xFFFFFF) != (montree.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(ailleurs, 0);
  }
}

// A teacher opens the library the simulator reads, draws a new element with the mouse and saves
// it; grafsim, started again, offers it in the component dialog.
TEST_F(FenetreCreateur, DessinerUnElementLEnregistrerLeVoirDansGrafsim) {
  InstallerDialogues(&qt);
  TCreateur w;
  ASSERT_TRUE(w.OuvrirBibliotheque(CheminBibliotheque()));
  const size_t avant = w.Document().Nombre();
  w.resize(1400, 860);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.windowTitle().toStdString(), "1.lna[*] — Element creator");

  QTest::mouseClick(w.BoutonNouvelElement(), Qt::LeftButton);
  ASSERT_EQ(w.Document().Nombre(), avant + 1);
  QTest::keyClicks(w.ChampNom(), "Vanne 5/2");
  QTest::keyClick(w.ChampNom(), Qt::Key_Return);
  EXPECT_EQ(w.Document().Element(avant).Nom, "Vanne 5/2");
  EXPECT_TRUE(w.isWindowModified());

  // A filled rectangle from (10, 5) to (40, 30), at the 3x zoom the area opens with.
  w.ChoixSorte()->setCurrentIndex(1);
  QTest::mouseClick(w.CasePlein(), Qt::LeftButton);
  TAireDessin* aire = w.Aire();
  ASSERT_EQ(aire->Loupe(), 3);
  QTest::mousePress(aire, Qt::LeftButton, {}, aire->VersEcran(10, 5));
  QTest::mouseMove(aire, aire->VersEcran(25, 20));
  QTest::mouseRelease(aire, Qt::LeftButton, {}, aire->VersEcran(40, 30));
  const TElementPerso& d = w.Document().Element(avant);
  ASSERT_EQ(d.NbFormes1, 1);
  EXPECT_EQ(d.Formes[1][0], (TForme{2, 10, 5, 30, 25, 1}));
  EXPECT_EQ(w.FormeCourante(), 1);
  // The arrow keys move it, with Shift they resize it.
  aire->setFocus();
  QTest::keyClick(aire, Qt::Key_Right);
  QTest::keyClick(aire, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(w.Document().Element(avant).Formes[1][0], (TForme{2, 11, 5, 30, 26, 1}));
  EXPECT_EQ(w.EtiquetteBoite()->text().toStdString(), "Collision box: (11, 5) – (41, 31)");
  EXPECT_TRUE(w.EtiquetteAlerte()->text().isEmpty());
  // Pressed inside it, the rectangle is taken; with Ctrl a new shape is drawn over it.
  w.ChoixSorte()->setCurrentIndex(0);
  QTest::mousePress(aire, Qt::LeftButton, Qt::ControlModifier, aire->VersEcran(15, 10));
  QTest::mouseRelease(aire, Qt::LeftButton, Qt::ControlModifier, aire->VersEcran(30, 10));
  ASSERT_EQ(w.Document().Element(avant).NbFormes1, 2);
  EXPECT_EQ(w.Document().Element(avant).Formes[2][0], (TForme{1, 15, 10, 15, 0, 0}));
  QTest::keyClick(aire, Qt::Key_Delete);
  EXPECT_EQ(w.Document().Element(avant).NbFormes1, 1);
  // A line reaching left of the anchor is drawn, warned about, then undone.
  w.ChoixSorte()->setCurrentIndex(0);
  QTest::mousePress(aire, Qt::LeftButton, {}, aire->VersEcran(50, 10));
  QTest::mouseRelease(aire, Qt::LeftButton, {}, aire->VersEcran(-5, 10));
  EXPECT_EQ(w.Document().Element(avant).NbFormes1, 2);
  EXPECT_FALSE(w.EtiquetteAlerte()->text().isEmpty());
  QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.Document().Element(avant).NbFormes1, 1);
  EXPECT_TRUE(w.EtiquetteAlerte()->text().isEmpty());

  // Its far corner dragged by the handle, then its DX typed.
  ASSERT_EQ(w.FormeCourante(), 1);
  QTest::mousePress(aire, Qt::LeftButton, {}, aire->VersEcran(41, 31));
  QTest::mouseMove(aire, aire->VersEcran(43, 33));
  QTest::mouseRelease(aire, Qt::LeftButton, {}, aire->VersEcran(45, 35));
  EXPECT_EQ(w.Document().Element(avant).Formes[1][0], (TForme{2, 11, 5, 34, 30, 1}));
  QSpinBox* dx = w.ChampDX();
  dx->setFocus();
  dx->selectAll();
  QTest::keyClicks(dx, "3");
  QTest::keyClick(dx, Qt::Key_Return);
  EXPECT_EQ(w.Document().Element(avant).Formes[1][0], (TForme{2, 3, 5, 34, 30, 1}));

  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(w.isWindowModified());
  const std::string copie = DossierUtilisateur + "/1.lna";
  ASSERT_TRUE(std::filesystem::exists(copie)) << "saved to the user's copy";
  EXPECT_EQ(EssayerLireFichier(std::string(GRAFSIM_DONNEES) + "/1.lna", BorneSortieEssai)->size(),
            avant * TailleElementPerso)
      << "the program's own library is never written";
  w.close();
  EXPECT_FALSE(w.isVisible()) << "nothing unsaved: no question";

  // grafsim at its next start: the library of the user, the new type in the component dialog.
  InstallerDialogues(&Script());
  ChargerBibliotheque();
  ASSERT_EQ(NbElementsPerso, avant + 1);
  form2::FormActivate();
  const auto& types = Form2Controles.Types;
  EXPECT_NE(std::find(types.begin(), types.end(), "Vanne 5/2"), types.end());
  EXPECT_EQ(ElementsPerso[avant + 1].Formes[1][0], (TForme{2, 3, 5, 34, 30, 1}));
}

// A name is refused as it is typed; leaving with unsaved changes asks, and Cancel stays.
TEST_F(FenetreCreateur, UnNomTropLongRefuseEtLaSortieDemande) {
  InstallerDialogues(&qt);
  const std::string chemin = (dossier / "a.lna").string();
  std::filesystem::create_directories(dossier);
  EcrireFichier(chemin,
                *EssayerLireFichier(std::string(GRAFSIM_DONNEES) + "/1.lna", BorneSortieEssai));
  const auto avant = *EssayerLireFichier(chemin, BorneSortieEssai);
  TCreateur w;
  ASSERT_TRUE(w.OuvrirBibliotheque(chemin));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

  QLineEdit* nom = w.ChampNom();
  nom->setFocus();
  nom->selectAll();
  QTest::keyClicks(nom, "abcdefghijklmnopqrst");
  std::string message;
  RepondrePuis([&](QWidget* boite) {
    message = TexteDe(boite);
    QTest::keyClick(boite, Qt::Key_Return);
  });
  QTest::keyClicks(nom, "u");
  EXPECT_EQ(message, "A name has at most 20 characters.");
  EXPECT_EQ(nom->text().toStdString(), "abcdefghijklmnopqrst");
  RepondrePuis([&](QWidget* boite) {
    message = TexteDe(boite);
    QTest::keyClick(boite, Qt::Key_Return);
  });
  QKeyEvent fleche(QEvent::KeyPress, 0x2192, Qt::NoModifier, QString::fromUtf8("\u2192"));
  QApplication::sendEvent(nom, &fleche);
  EXPECT_EQ(message, "The character \"\u2192\" cannot be used in a name.");
  QTest::keyClick(nom, Qt::Key_Return);
  EXPECT_EQ(w.Document().Element(0).Nom, "abcdefghijklmnopqrst");

  // Another language: every text of the window follows at once.
  w.ChoisirLangue(1);
  EXPECT_EQ(w.windowTitle().toStdString(), "a.lna[*] — Créateur d'éléments");
  EXPECT_EQ(w.ChoixComportement()->itemText(2).toStdString(), "2 : se déplace de côté");
  w.ChoisirLangue(2);

  // Leaving: Cancel (Escape) stays, No leaves without writing.
  RepondrePuis([&](QWidget* boite) {
    message = TexteDe(boite);
    QTest::keyClick(boite, Qt::Key_Escape);
  });
  w.close();
  EXPECT_EQ(message, "The changes to a.lna are not saved. Save them?");
  EXPECT_TRUE(w.isVisible());
  RepondrePuis([&](QWidget* boite) {
    auto* m = qobject_cast<QMessageBox*>(boite);
    ASSERT_TRUE(m);
    QTest::mouseClick(m->button(QMessageBox::No), Qt::LeftButton);
  });
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(*EssayerLireFichier(chemin, BorneSortieEssai), avant);
}

// Deleting or moving a definition changes numbers in circuits: the creator says which, and No
// changes nothing.
TEST_F(FenetreCreateur, SupprimerOuDeplacerDitCeQuiChange) {
  InstallerDialogues(&qt);
  TCreateur w;
  ASSERT_TRUE(w.OuvrirBibliotheque(std::string(GRAFSIM_DONNEES) + "/1.lna"));
  const size_t n = w.Document().Nombre();
  ASSERT_GE(n, 3u);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.ListeElements()->setCurrentRow(1);
  const std::string nom = w.Document().Element(1).Nom;

  std::string message;
  auto repondre = [&](QMessageBox::StandardButton bouton) {
    RepondrePuis([&, bouton](QWidget* boite) {
      message = TexteDe(boite);
      auto* m = qobject_cast<QMessageBox*>(boite);
      ASSERT_TRUE(m);
      QTest::mouseClick(m->button(bouton), Qt::LeftButton);
    });
  };
  repondre(QMessageBox::No);
  QTest::mouseClick(w.BoutonDescendre(), Qt::LeftButton);
  EXPECT_EQ(message, "Move \"" + nom +
                         "\" from number 2 to number 3?\nIn circuits, the elements "
                         "numbered 2 and 3 will swap their types.");
  EXPECT_EQ(w.Document().Element(1).Nom, nom);
  EXPECT_FALSE(w.isWindowModified());

  repondre(QMessageBox::Yes);
  QTest::mouseClick(w.BoutonSupprimer(), Qt::LeftButton);
  EXPECT_EQ(message, "Delete \"" + nom +
                         "\", element number 2?\nIn circuits, the elements of "
                         "this number will have no definition and numbers 3 to " +
                         std::to_string(n) + " will become 2 to " + std::to_string(n - 1) + ".");
  EXPECT_EQ(w.Document().Nombre(), n - 1);
  EXPECT_TRUE(w.isWindowModified());
  w.activateWindow();  // the box gone, the window takes the keys again
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.Document().Element(1).Nom, nom);
  EXPECT_FALSE(w.isWindowModified());
}

// The window fits a 1024 x 768 screen, frame included, in every language: its longest texts
// wrap or share rows rather than pushing a column off the screen.
TEST_F(FenetreCreateur, LaFenetreTientSurUnPetitEcran) {
  for (int langue : {1, 2, 3}) {
    ChargerTextesCreateur(langue);
    TCreateur w;
    ASSERT_TRUE(w.OuvrirBibliotheque(std::string(GRAFSIM_DONNEES) + "/1.lna"));
    const QSize minimum = w.minimumSizeHint();
    EXPECT_LE(minimum.width(), 1000) << "language " << langue;
    EXPECT_LE(minimum.height(), 700) << "language " << langue;
  }
}
