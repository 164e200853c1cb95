// What a screen reader reads: every control a person can reach in the main and GRAFCET windows has
// a name, in each of the three languages.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "fenetregrafcet/Tgrafcet.h"
#include "form1/Fichiers.h"
#include "form1/TForm1.h"

using PiloteAccessibilite = Pilote;

namespace {
// The controls without a name that a screen reader would announce, by their class.
std::vector<std::string> SansNom(QWidget* fenetre) {
  std::vector<std::string> manquants;
  for (QWidget* w : fenetre->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(fenetre) || w->focusPolicy() == Qt::NoFocus) continue;
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) &&
        !qobject_cast<QListWidget*>(w) && !w->inherits("SurfaceQt"))
      continue;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i || i->text(QAccessible::Name).trimmed().isEmpty())
      manquants.push_back(std::string(w->metaObject()->className()) + " " +
                          w->objectName().toStdString());
  }
  return manquants;
}
}  // namespace

TEST_F(PiloteAccessibilite, ChaqueControleANomDansLesTroisLangues) {
  ASSERT_TRUE(OuvrirCircuit(GRAFSIM_FIXTURES "/execution/verin.gct"));
  Choisir(Form1->graf71);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grafcet));
  for (int langue = 1; langue <= 3; ++langue) {
    SCOPED_TRACE(langue);
    EXPECT_EQ(SansNom(Form1), std::vector<std::string>{});
    EXPECT_EQ(SansNom(grafcet), std::vector<std::string>{});
    Choisir(Form1->langage1);
  }
}
