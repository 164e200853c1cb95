// The main window on the offscreen platform: its controls and Tags, and its events reaching the
// plain handlers.
#include "form1/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "commun/AideCircuit.h"
#include "execution/Evolution.h"
#include "form1/Interaction.h"
#include "platform/Application.h"
#include "platform/FenetreQt.h"
#include "platform/Fenetres.h"
#include "platform/ImagesOutilsQt.h"
#include "platform/SurfaceQt.h"

// Runs a real TForm1 against the program's globals and checks both directions: events and
// triggered actions must change the globals, and changed globals must show in the widgets. The
// window is built after Grafsim::SetUp and destroyed before Grafsim::TearDown, so it never
// outlives the state it was built on. Events are sent straight to the surface or the window;
// sendEvent returns once they are handled, so each result can be read on the next line.
class FenetrePrincipale : public Grafsim {
 protected:
  std::unique_ptr<TForm1> f;
  void SetUp() override {
    Grafsim::SetUp();
    f = std::make_unique<TForm1>();
    f->resize(640, 480);
  }
  void TearDown() override {
    f.reset();
    Grafsim::TearDown();
  }
  // p is in surface coordinates. The argument after b is the set of buttons still down once the
  // event is over, so a release passes none, while a move passes b and reads as a drag.
  void Souris(QEvent::Type type, Qt::MouseButton b, QPoint p) {
    QMouseEvent e(type, QPointF(p), f->Surface->mapToGlobal(QPointF(p)), b,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b),
                  Qt::NoModifier);
    QApplication::sendEvent(f->Surface, &e);
  }
};

TEST_F(FenetrePrincipale, CreationInstalleSurfaceAdaptateurEtCircuitNeuf) {
  EXPECT_EQ(FenetreForm1, f->Adaptateur.get());
  EXPECT_EQ(CanevasForm1, &f->Surface->Toile());
  EXPECT_EQ(CanevasCourant, CanevasForm1);
  EXPECT_EQ(FenetreForm1->Tag(), 3014);
  EXPECT_EQ(Reglages[0], 1);
  EXPECT_EQ(NomFichier, "Nouveau");
  // The idle pair: 17 disabled, 14 enabled. LesCommandesSuiventLEtat sets the opposite and expects
  // the reverse.
  EXPECT_FALSE(f->ToolButton17->isEnabled());
  EXPECT_TRUE(f->ToolButton14->isEnabled());
}

TEST_F(FenetrePrincipale, TagsDesMenusEtDesBoutons) {
  struct Cas {
    QObject* objet;
    int32_t tag;
  };
  // Tags are not unique: couper1 and coupper share 36, copie1 and copy1 share 37, so a tag alone
  // does not identify one object.
  const Cas cas[] = {
      {f->Fichier1, 1},
      {f->nouveau, 2},
      {f->ouvrir1, 3},
      {f->Enregistrer1, 4},
      {f->Quiter1, 6},
      {f->edition1, 40},
      {f->couper1, 36},
      {f->copie1, 37},
      {f->coller2, 38},
      {f->supprimer1, 39},
      {f->graf71, 16},
      {f->configuraion1, 10},
      {f->langage1, 21},
      {f->decamenu1, 43},
      {f->decagauche1, 44},
      {f->decabas1, 47},
      {f->nomdescomposant1, 24},
      {f->vitessedeverins1, 8},
      {f->vitessedesmoteurs1, 9},
      {f->couleurfond1, 22},
      {f->couleurpolice1, 23},
      {f->outil1, 41},
      {f->createur1, 42},
      {f->APROPOS1, 11},
      {f->aide1, 11},
      {f->APROPOS2, 12},
      {f->ajout, 25},
      {f->modifier1, 26},
      {f->copy1, 37},
      {f->coupper, 36},
      {f->coler, 38},
      {f->suprimer1, 39},
      {f->ToolButton4, 502},
      {f->ToolButton6, 503},
      {f->ToolButton8, 504},
      {f->ToolButton10, 506},
      {f->ToolButton12, 516},
      {f->ToolButton14, 513},
      {f->ToolButton17, 0},
      {f->ToolButton16, 527},
      {f->ToolButton19, 526},
      {f->ToolButton1, 0},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.objet->objectName().toStdString() + " " + std::to_string(k.tag));
    EXPECT_EQ(TagDe(k.objet), k.tag);
  }
  // The language tables reach every tagged item through the adapter.
  std::vector<int32_t> vus;
  for (int32_t i = 0; i < FenetreForm1->NbTagues(); ++i) vus.push_back(FenetreForm1->TagDe(i));
  for (int32_t t : {1, 2, 16, 25, 47, 502, 527})
    EXPECT_NE(std::find(vus.begin(), vus.end(), t), vus.end()) << t;
}

TEST_F(FenetrePrincipale, SourisEtToucheSuppr) {
  PoserCircuit({Compo(Lampe, 10, 10)});
  Souris(QEvent::MouseButtonPress, Qt::LeftButton, {20, 20});
  // The press alone acts on the component and holds it; the drag below needs ComposantTenu to be
  // 1.
  EXPECT_EQ(Composants[1].Etat, 1);
  EXPECT_EQ(ComposantTenu, 1);
  Souris(QEvent::MouseMove, Qt::LeftButton, {100, 60});
  // The pointer went from 20 to 100, but X ends at 80, not at 10 + 80 = 90: a drag does not simply
  // add the pointer's travel.
  EXPECT_EQ(Composants[1].X, 80);
  EXPECT_EQ(f->Panneau->text(), "X=100 Y=60");
  EXPECT_EQ(f->Surface->cursor().shape(), Qt::PointingHandCursor);
  Souris(QEvent::MouseButtonRelease, Qt::LeftButton, {100, 60});
  EXPECT_EQ(Selection, 1);
  // The key goes to the window, not the surface, and removes the component that the release left
  // in Selection.
  QKeyEvent suppr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(f.get(), &suppr);
  EXPECT_EQ(NbComposants, 0);
}

TEST_F(FenetrePrincipale, LesCommandesSuiventLEtat) {
  f->ToolButton1->trigger();
  EXPECT_TRUE(ModeDefilement);
  EXPECT_TRUE(f->ToolButton1->isChecked());
  EXPECT_EQ(f->Surface->cursor().shape(), Qt::SizeAllCursor);
  f->ToolButton1->trigger();
  EXPECT_FALSE(f->ToolButton1->isChecked());
  EXPECT_EQ(f->Surface->cursor().shape(), Qt::ArrowCursor);

  // Comparing the two isNull results keeps the check valid whether or not tool image 10 can be
  // loaded.
  EXPECT_EQ(f->nomdescomposant1->icon().isNull(), ImageOutil(10).isNull());
  f->nomdescomposant1->trigger();
  EXPECT_TRUE(f->nomdescomposant1->icon().isNull());
  f->nouveau->trigger();
  EXPECT_EQ(f->nomdescomposant1->icon().isNull(), ImageOutil(10).isNull());

  ToolButton14Actif = false;
  ToolButton17Actif = true;
  // Setting the two booleans does not touch the buttons by itself; the registered callbacks carry
  // the state over to them.
  for (auto& rappel : SurEtatExecution) rappel();
  EXPECT_FALSE(f->ToolButton14->isEnabled());
  EXPECT_TRUE(f->ToolButton17->isEnabled());
}

TEST_F(FenetrePrincipale, ErreurDUnGestionnaireRapporteeSansQuitter) {
  // The answer is queued first because the command asks for it while trigger() runs. "abc" is no
  // number, so the speed must stay at 3.
  Script().RepondreSaisie(true, "abc");
  f->vitessedeverins1->trigger();
  ASSERT_EQ(Script().Textes("Erreur").size(), 1u);
  EXPECT_NE(Script().Textes("Erreur")[0].find("abc"), std::string::npos);
  EXPECT_EQ(Reglages[2], 3);
}

TEST_F(FenetrePrincipale, FermetureAvecQuestion) {
  PoserCircuit({Compo(Lampe, 10, 10)});
  CircuitModifie = true;
  // Yes to saving, then no file name given: the save is abandoned, so the window must stay open.
  Script().RepondreQuestionAnnulable(Dialogues::Reponse::Oui);
  Script().RepondreEnregistrer(std::nullopt);
  // A QCloseEvent starts out accepted, so a false here proves that the handler ignored it.
  QCloseEvent garde;
  QApplication::sendEvent(f.get(), &garde);
  EXPECT_FALSE(garde.isAccepted());
  EXPECT_FALSE(Application.Terminee);
  Script().RepondreQuestionAnnulable(Dialogues::Reponse::Non);
  QCloseEvent ferme;
  QApplication::sendEvent(f.get(), &ferme);
  EXPECT_TRUE(ferme.isAccepted());
  EXPECT_TRUE(Application.Terminee);
}

TEST_F(FenetrePrincipale, NouveauEffaceLImageDeLaSurface) {
  f->show();
  QApplication::processEvents();
  CanevasForm1->Pinceau(clNoir);
  CanevasForm1->Rectangle(0, 0, 50, 50);
  CanevasForm1->Pinceau(CouleurFond);
  f->nouveau->trigger();
  const QImage& image = f->Surface->Image();
  ASSERT_FALSE(image.isNull());
  const QRgb fond = VersQColor(CouleurFond).rgb();
  // The image is in device pixels: at a ratio of 2 the 50 by 50 square covers 100 by 100 of them.
  for (int y = 0; y < 50 * image.devicePixelRatio(); ++y)
    for (int x = 0; x < 50 * image.devicePixelRatio(); ++x)
      ASSERT_EQ(image.pixel(x, y), fond) << x << "," << y;
  f->hide();
}
