// The main window driven as a person drives it: real widgets, real Qt dialogs, real events.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "circuit/Composant.h"
#include "commun/Pilote.h"
#include "form1/TForm1.h"
#include "form1/TForm2.h"
#include "platform/CanevasQt.h"
#include "platform/SurfaceQt.h"
#include "textes/Langue.h"

using PiloteForm1 = Pilote;

TEST_F(PiloteForm1, AjouterUneLampeParLeMenuDuClicDroit) {
  // The popup's Add, the type list by the keyboard down to the lamp, OK.
  AjouterUneLampe({120, 90});
  ASSERT_EQ(NbComposants, 1);
  EXPECT_EQ(Composants[1].Genre, Lampe);
}
