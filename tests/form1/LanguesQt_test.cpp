// The languages and titles driven as a person meets them: the language command changes every
// text a record gives, Qt's own buttons with them, and the main window's title follows its
// caption and the application title.
#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "app/Tdegradi.h"
#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/TFormR.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "grafcet/FichierG7.h"
#include "platform/Application.h"
#include "platform/FenetreQt.h"
#include "platform/Fenetres.h"
#include "textes/Langue.h"

namespace {
// The title as the desktop shows it: Qt's "[*]" is the place of the unsaved-changes mark.
QString TitreAffiche(const QWidget* w) {
  return w->windowTitle().replace("[*]", w->isWindowModified() ? "*" : "");
}

// The tagged objects of a window in the order the language tables walk them.
void Tagues(const QObject* o, std::vector<QObject*>& liste) {
  for (QObject* enfant : o->children()) {
    if (TagDe(enfant) != 0) liste.push_back(enfant);
    Tagues(enfant, liste);
  }
}

// The text the tables set on a tagged object, as it shows now.
std::string TexteMontre(QObject* o, ProprieteTexte p) {
  QString t;
  if (auto* a = qobject_cast<QAction*>(o))
    t = p == ProprieteTexte::Bulle ? a->toolTip() : a->text();
  else if (auto* w = qobject_cast<QWidget*>(o); w && p == ProprieteTexte::Bulle)
    t = w->toolTip();
  else if (auto* m = qobject_cast<QMenu*>(o))
    t = m->title();
  else if (auto* l = qobject_cast<QLabel*>(o))
    t = l->text();
  else if (auto* b = qobject_cast<QAbstractButton*>(o))
    t = b->text();
  else
    t = o->property("text").toString();
  return t.toStdString();
}

// Every text that a record gives in this window is the record's text in the current language.
void TextesDeLaLangue(QWidget* fenetre, int32_t tagFenetre, Fenetre& adaptateur) {
  std::vector<QObject*> objets;
  Tagues(fenetre, objets);
  FenetreMemoire attendu;
  attendu.TagFenetre = tagFenetre;
  for (QObject* o : objets) attendu.Controles.push_back({TagDe(o), "", "", ""});
  ASSERT_TRUE(ChargerLangue(attendu, Reglages[0]));
  for (size_t i = 0; i < objets.size(); ++i) {
    const int32_t t = attendu.Controles[i].Tag;
    const auto& c = attendu.Controles[i];
    if (t >= 1 && t <= 499) {
      EXPECT_EQ(TexteMontre(objets[i], ProprieteTexte::LegendeMenu), c.LegendeMenu) << "Tag " << t;
    } else if (t >= 500 && t <= 999) {
      EXPECT_EQ(TexteMontre(objets[i], ProprieteTexte::Bulle), c.Bulle) << "Tag " << t;
    } else if (t >= 1000 && t <= 2999) {
      EXPECT_EQ(TexteMontre(objets[i], ProprieteTexte::Legende), c.Legende) << "Tag " << t;
    }
  }
  if (tagFenetre >= 3002) {
    EXPECT_EQ(adaptateur.Legende(), attendu.Texte);
  }
}

using PiloteLangues = Pilote;

}  // namespace

TEST_F(PiloteLangues, ChaqueTexteSuitLaLangueAussitotQtCompris) {
  ASSERT_TRUE(OuvrirCircuit(GRAFSIM_FIXTURES "/execution/verin.gct"));
  Choisir(Form1->graf71);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  struct Langue {
    int numero;
    const char* duree;    // the tick length item
    const char* annuler;  // Qt's own Cancel button
    const char* simulation;
  };
  // The command goes French, English, Spanish and round again.
  const Langue langues[] = {{2, "Tick length", "Cancel", "SIMULATION"},
                            {3, "Duración del paso", "Cancelar", "SIMULACIÓN"},
                            {1, "temp d'execution", "Annuler", "SIMULATION"}};
  for (const auto& l : langues) {
    SCOPED_TRACE(l.numero);
    Choisir(Form1->langage1);
    ASSERT_EQ(Reglages[0], l.numero);
    EXPECT_EQ(grafcet->tempdexecution1->text().toStdString(), l.duree);
    TextesDeLaLangue(Form1, 3014, *FenetreForm1);
    TextesDeLaLangue(grafcet, 3016, *FenetreGrafcet);
    TextesDeLaLangue(Form2, 3025, *FenetreForm2);
    TextesDeLaLangue(FormR, 0, *FenetreFormR);
    EXPECT_EQ(TitreAffiche(Form1).toStdString(), std::string(l.simulation) + " — verin.gct");

    Repondre([&](QWidget* boite) {
      QAbstractButton* annuler = Bouton(boite, "Cancel");
      ASSERT_NE(annuler, nullptr);
      EXPECT_EQ(annuler->text().remove('&').toStdString(), l.annuler);
      Echap(boite);
    });
    Choisir(grafcet->tempdexecution1);
  }
}

TEST_F(PiloteLangues, LeTitreDeLaFenetrePrincipaleSuitSaLegendeEtLeTitreQuiTourne) {
  EXPECT_EQ(TitreAffiche(Form1), "SIMULATION — Nouveau");
  Choisir(Form1->nouveau);
  // New puts its designed caption in the window; the title names the window, not "Nouveau" twice.
  EXPECT_EQ(FenetreForm1->Legende(), "Nouveau");
  EXPECT_EQ(TitreAffiche(Form1), "SIMULATION — Nouveau");
  ASSERT_TRUE(OuvrirCircuit(GRAFSIM_FIXTURES "/execution/verin.gct"));
  EXPECT_EQ(TitreAffiche(Form1), "SIMULATION — verin.gct");

  Choisir(Form1->graf71);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  ASSERT_TRUE(OuvrirGrafDepuis(GRAFSIM_FIXTURES "/execution/verin.g7"));
  EXPECT_EQ(TitreAffiche(grafcet), "GRAFCET — verin.g7");
  Choisir(grafcet->Excuter2);
  const QString credit = QString::fromStdString(TexteCredit);
  EXPECT_EQ(TitreAffiche(Form1), "SIMULATION — " + credit);
  // Every step of the rotation shows while the chart runs.
  const QString tourne = credit.mid(1) + credit.left(1);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return TitreAffiche(Form1) == "SIMULATION — " + tourne; }, 10000))
      << TitreAffiche(Form1).toStdString();

  // A box opened while it runs shows its own caption, and Qt adds the title to no window.
  Repondre([](QWidget* boite) {
    EXPECT_EQ(boite->windowTitle().toStdString(), Messages[23]);
    Echap(boite);
  });
  Choisir(grafcet->tempdexecution1);
  EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains("simulateur"));
  EXPECT_EQ(TitreAffiche(grafcet), "GRAFCET — verin.g7");

  // Stopped, the title names the circuit again, and so do the boxes that take it as theirs.
  Choisir(grafcet->Excuter2);
  EXPECT_EQ(TitreAffiche(Form1), "SIMULATION — verin.gct");
  EXPECT_EQ(Application.Titre, "verin.gct");

  // In Spanish both windows name themselves in Spanish and keep their files; a new circuit is
  // named as the New command is.
  Choisir(Form1->langage1);
  Choisir(Form1->langage1);
  ASSERT_EQ(Reglages[0], 3);
  EXPECT_EQ(TitreAffiche(Form1), "SIMULACIÓN — verin.gct");
  EXPECT_EQ(TitreAffiche(grafcet), "GRAFCET — verin.g7");
  Choisir(grafcet->Nouveau1);
  EXPECT_EQ(TitreAffiche(grafcet).toStdString(), "GRAFCET — " + Messages[43]);
  EXPECT_EQ(Messages[43], "sin nombre");
  Choisir(Form1->nouveau);
  EXPECT_EQ(TitreAffiche(Form1), "SIMULACIÓN — Nuevo");
}
