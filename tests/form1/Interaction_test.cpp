/*
 * Plays mouse, keyboard and toolbar commands on circuits built in memory and checks the table, the
 * selection and the view offset. A press sets ComposantTenu, a move drags that component or
 * scrolls the view, and a release lets go and selects. Selection and ComposantTenu hold positions
 * in the table counted from 1, with 0 for none. Screen coordinates are the record's coordinates
 * plus DecalageX and DecalageY. The Edition tests set Selection directly instead of clicking, then
 * run delete, copy, cut, paste, add and modify.
 */
#include "form1/Interaction.h"

#include "commun/AideCircuit.h"
#include "grafcet/Graf.h"

using Souris = Circuit;

TEST_F(Souris, CarreSensibleOuvertDe30) {
  PoserCircuit({Compo(Lampe, 100, 50)});
  DecalageX = 10;
  DecalageY = -5;
  // With the anchor at 100 + 10 = 110 and 50 - 5 = 45, the hits run from 111 to 139 in x and from
  // 46 to 74 in y. The last row is the record's own position without the offset, which must miss.
  struct Cas {
    int32_t x, y;
    bool dedans;
  };
  // The anchor lands at (110, 45); the square is open on all four sides.
  const Cas cas[] = {{110, 60, false}, {111, 60, true}, {139, 60, true}, {140, 60, false},
                     {120, 45, false}, {120, 46, true}, {120, 74, true}, {120, 75, false},
                     {111, 46, true},  {139, 74, true}, {100, 50, false}};
  for (const auto& k : cas) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
    EXPECT_EQ(SurComposant(1, k.x, k.y), k.dedans);
  }
}

TEST_F(Souris, DeuxComposantsSuperposesAppuyesTenusRelachesSelectionnes) {
  PoserCircuit({Compo(Lampe, 0, 0), Compo(Lampe, 300, 300), Compo(Lampe, 10, 10)});
  // The point lies in the squares of components 1 and 3. Both go to state 1, pressed, but only the
  // later one in the table is held.
  form1::FormMouseDown(TBouton::Gauche, 20, 20);
  EXPECT_EQ(ComposantTenu, 3);
  EXPECT_EQ(Composants[1].Etat, 1);
  EXPECT_EQ(Composants[2].Etat, 2);
  EXPECT_EQ(Composants[3].Etat, 1);
  form1::FormMouseUp(TBouton::Gauche, 20, 20);
  EXPECT_EQ(Composants[1].Etat, 2);
  EXPECT_EQ(Composants[3].Etat, 2);
  EXPECT_EQ(Selection, 3);
  // The release selects in table order: 1 first, then 3, which pushes 1 back to the previous
  // selection.
  EXPECT_EQ(SelectionPrecedente, 1);
  EXPECT_EQ(ComposantTenu, 0);
}

TEST_F(Souris, BoutonDroitNiAppuieNiSelectionne) {
  PoserCircuit({Compo(Lampe, 0, 0)});
  // The point is inside the component, so only the choice of button can explain that nothing
  // happens.
  form1::FormMouseDown(TBouton::Droit, 5, 5);
  form1::FormMouseUp(TBouton::Droit, 5, 5);
  EXPECT_EQ(Composants[1].Etat, 2);
  EXPECT_EQ(Selection, 0);
  EXPECT_EQ(ComposantTenu, 0);
}

TEST_F(Souris, GlisserAvecDecalage) {
  PoserCircuit({Compo(Piece, 0, 0), Compo(Piece, 400, 0), Compo(Piece, 100, 100)});
  DecalageX = 10;
  form1::FormMouseDown(TBouton::Gauche, 120, 110);
  ASSERT_EQ(ComposantTenu, 3);
  form1::FormMouseMove(200, 150);
  // The drag ignores where in the square the press fell and puts the anchor 20 above and to the
  // left of the mouse, with the offset removed: 200 - 10 - 20 = 170 and 150 - 20 = 130. The panel
  // shows the mouse position less the offset, 200 - 10 = 190.
  EXPECT_EQ(Composants[3].X, 170);
  EXPECT_EQ(Composants[3].Y, 130);
  EXPECT_EQ(DernierX, 200);
  EXPECT_EQ(DernierY, 150);
  EXPECT_EQ(EtatForm1.Panneau, "X=190 Y=150");
  EXPECT_EQ(EtatForm1.Curseur, TCurseur::Main);
  form1::FormMouseUp(TBouton::Gauche, 200, 150);
  EXPECT_EQ(ComposantTenu, 0);
  // With nothing held, this move must leave the component at 170, and the cursor returns to the
  // default because no component is under it.
  form1::FormMouseMove(600, 500);
  EXPECT_EQ(Composants[3].X, 170);
  EXPECT_EQ(EtatForm1.Curseur, TCurseur::Defaut);
}

TEST_F(Souris, PasDeGlisserPendantLExecution) {
  PoserCircuit({Compo(Piece, 0, 0)});
  form1::FormMouseDown(TBouton::Gauche, 5, 5);
  // The timer starts after the press, so a component is held and only the running chart prevents
  // the drag. The last mouse position is still recorded.
  Timer1Graf.Enabled = true;
  form1::FormMouseMove(200, 150);
  EXPECT_EQ(Composants[1].X, 0);
  EXPECT_EQ(DernierX, 200);
}

TEST_F(Souris, ComposantTenuPuisSupprimeNEstPlusGlisse) {
  PoserCircuit({Compo(Piece, 0, 0), Compo(Piece, 100, 0), Compo(Piece, 200, 0)});
  form1::FormMouseDown(TBouton::Gauche, 205, 5);
  ASSERT_EQ(ComposantTenu, 3);
  for (int k = 0; k < 2; ++k) {
    // Deleting resets Selection to 0, so it is set again for each pass. The later records move
    // down, which makes number 1 a different component the second time.
    Selection = 1;
    form1::FormKeyDown(form1::ToucheSuppr);
  }
  ASSERT_EQ(NbComposants, 1);
  form1::FormMouseMove(300, 300);  // held number 3 now lies past the table
  // One component is left, so the valid indices are 0 to 2. The drag must compare the held number
  // with the table before it writes.
  EXPECT_EQ(Composants.size(), 3u);
}

TEST_F(Souris, CircuitVideMetAJourLePanneauSeulement) {
  DernierX = 400;
  DernierY = 300;
  DecalageY = 7;
  // The panel still follows the mouse, 34 - 7 = 27, but the last position is not updated when
  // there is no component.
  form1::FormMouseMove(12, 34);
  EXPECT_EQ(EtatForm1.Panneau, "X=12 Y=27");
  EXPECT_EQ(DernierX, 400);
  EXPECT_EQ(DernierY, 300);
}

TEST_F(Souris, DefilementDeLaVue) {
  PoserCircuit({Compo(Piece, 0, 0)});
  form1::ToolButton1Click();
  EXPECT_TRUE(ModeDefilement);
  EXPECT_TRUE(EtatForm1.ToolButton1Enfonce);
  EXPECT_EQ(EtatForm1.Curseur, TCurseur::Deplacement);
  form1::FormMouseDown(TBouton::Gauche, 5, 5);
  EXPECT_EQ(ComposantTenu, 0);  // components are not worked while scrolling
  // Each move adds its distance from the previous point. From (5, 5) through (20, 0) to (35, -5)
  // that is 15 + 15 = 30 in x and -5 - 5 = -10 in y.
  form1::FormMouseMove(20, 0);
  form1::FormMouseMove(35, -5);
  EXPECT_EQ(DecalageX, 30);
  EXPECT_EQ(DecalageY, -10);
  form1::FormMouseUp(TBouton::Gauche, 35, -5);
  // The release ends the scroll but not the mode, so the next move changes only the panel: 100 -
  // 30 = 70 and 100 + 10 = 110.
  EXPECT_FALSE(DefilementEnCours);
  form1::FormMouseMove(100, 100);
  EXPECT_EQ(DecalageX, 30);
  EXPECT_EQ(EtatForm1.Panneau, "X=70 Y=110");
  EXPECT_EQ(Selection, 0);
  // Another button leaves the mode.
  form1::FormMouseDown(TBouton::Droit, 0, 0);
  EXPECT_FALSE(ModeDefilement);
  EXPECT_FALSE(EtatForm1.ToolButton1Enfonce);
  EXPECT_EQ(EtatForm1.Curseur, TCurseur::Defaut);
}

TEST_F(Souris, DecalagesDUnPixel) {
  PoserCircuit({Compo(Piece, 0, 0)});
  form1::decagauche1Click();
  form1::decagauche1Click();
  form1::decahaut1Click();
  // Left and up are the negative directions, one unit for each click. Only the offset moves; the
  // component keeps its own X.
  EXPECT_EQ(DecalageX, -2);
  EXPECT_EQ(DecalageY, -1);
  form1::decadroit1Click();
  form1::decabas1Click();
  form1::decabas1Click();
  EXPECT_EQ(DecalageX, -1);
  EXPECT_EQ(DecalageY, 1);
  EXPECT_EQ(Composants[1].X, 0);
}

using Edition = Circuit;

TEST_F(Edition, SupprimerRenumeroteParType) {
  struct Cas {
    const char* nom;
    std::vector<TComposant> avant;
    uint8_t selection;
    // Numero counts within one type and is not the position in the table. Removing the first of
    // three cylinders turns 2 and 3 into 1 and 2, while removing a motor leaves the cylinders'
    // numbers alone.
    std::vector<std::pair<uint8_t, uint8_t>> apres;  // Genre, Numero
  };
  const Cas cas[] = {
      {"le premier de trois verins",
       {Compo(Verin, 0, 0, 1), Compo(Verin, 0, 0, 2), Compo(Verin, 0, 0, 3)},
       1,
       {{Verin, 1}, {Verin, 2}}},
      {"un moteur entre deux verins",
       {Compo(Verin, 0, 0, 1), Compo(Moteur, 0, 0, 1), Compo(Verin, 0, 0, 2)},
       2,
       {{Verin, 1}, {Verin, 2}}},
      {"le dernier",
       {Compo(Lampe, 0, 0, 1), Compo(Moteur, 0, 0, 1), Compo(Lampe, 0, 0, 2)},
       3,
       {{Lampe, 1}, {Moteur, 1}}},
      {"le seul", {Compo(Lampe, 0, 0, 1)}, 1, {}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    PoserCircuit(k.avant);
    Selection = k.selection;
    SelectionPrecedente = 1;
    form1::ToolButton16Click();
    // Stops here on a wrong count, because the loop below indexes the table by the expected size.
    ASSERT_EQ(NbComposants, int32_t(k.apres.size()));
    EXPECT_EQ(Composants.size(), k.apres.size() + 2);
    for (size_t i = 0; i < k.apres.size(); ++i) {
      EXPECT_EQ(Composants[i + 1].Genre, k.apres[i].first);
      EXPECT_EQ(Composants[i + 1].Numero, k.apres[i].second);
    }
    EXPECT_EQ(Selection, 0);
    EXPECT_EQ(SelectionPrecedente, 0);
  }
}

TEST_F(Edition, SansSelectionMessage2) {
  PoserCircuit({Compo(Lampe, 0, 0)});
  form1::ToolButton16Click();
  form1::modifier1Click();
  form1::copy1Click();
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>(3, "message 2"));
  EXPECT_EQ(NbComposants, 1);
  // Type 0 belongs to no component and marks an empty clipboard, so the refused copy has stored
  // nothing.
  EXPECT_EQ(PressePapiers.Genre, 0);
}

TEST_F(Edition, CouperSansSelectionDitDeuxFoisMessage2) {
  PoserCircuit({Compo(Lampe, 0, 0)});
  // Cutting acts as a copy followed by a delete, and each half reports the missing selection.
  form1::coupperClick();
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>(2, "message 2"));
  EXPECT_EQ(NbComposants, 1);
}

TEST_F(Edition, CopierPuisCollerDeuxFois) {
  PoserCircuit({Compo(Verin, 100, 50, 1), Compo(Moteur, 0, 0, 1)});
  Selection = 1;
  form1::copy1Click();
  form1::colerClick();
  form1::colerClick();
  ASSERT_EQ(NbComposants, 4);
  EXPECT_EQ(Composants.size(), 6u);
  for (int i : {3, 4}) {
    EXPECT_EQ(Composants[size_t(i)].Genre, Verin);
    // A paste lands 20 right of and 20 below the copied position. The clipboard itself does not
    // shift, so both pastes fall on the same point, (120, 70).
    EXPECT_EQ(Composants[size_t(i)].X, 120);
    EXPECT_EQ(Composants[size_t(i)].Y, 70);
  }
  // The new number follows those of the same type already present. One cylinder gives 2, then 3,
  // and the motor does not count.
  EXPECT_EQ(Composants[3].Numero, 2);
  EXPECT_EQ(Composants[4].Numero, 3);
  EXPECT_EQ(Composants[1].X, 100);  // the copied component stays where it was
}

TEST_F(Edition, CouperPuisColler) {
  PoserCircuit({Compo(Lampe, 0, 0, 1), Compo(Lampe, 40, 0, 2)});
  Selection = 1;
  form1::coupperClick();
  ASSERT_EQ(NbComposants, 1);
  // The cut renumbers the remaining lamp from 2 to 1, so the pasted one takes 2 and not the number
  // it had before.
  EXPECT_EQ(Composants[1].Numero, 1);
  form1::colerClick();
  ASSERT_EQ(NbComposants, 2);
  EXPECT_EQ(Composants[2].X, 20);
  EXPECT_EQ(Composants[2].Numero, 2);
}

TEST_F(Edition, CollerPressePapiersVideNeFaitRien) {
  form1::colerClick();
  EXPECT_EQ(NbComposants, 0);
  // An empty clipboard is passed over in silence, whereas a missing selection gives a message.
  EXPECT_TRUE(Script().Affiches.empty());
}

TEST_F(Edition, PressePapiersSurvitANouveau) {
  PoserCircuit({Compo(Lampe, 0, 0)});
  Selection = 1;
  form1::copy1Click();
  // New clears the circuit but not the clipboard. The paste numbers the lamp by what the circuit
  // now holds, hence 1.
  NouveauCircuit();
  form1::colerClick();
  ASSERT_EQ(NbComposants, 1);
  EXPECT_EQ(Composants[1].Genre, Lampe);
  EXPECT_EQ(Composants[1].Numero, 1);
}

TEST_F(Edition, AjouterEtCollerRefusesA255) {
  std::vector<TComposant> l(255, Compo(Lampe, 0, 0));
  PoserCircuit(l);
  PressePapiers = Compo(Moteur, 1, 1);
  bool montre = false;
  // Stands in for showing the dialog, so the test can tell that the refusal comes before the
  // dialog and not after it.
  MontrerForm2 = [&] { montre = true; };
  form1::ajoutClick();
  form1::colerClick();
  EXPECT_FALSE(montre);
  EXPECT_EQ(NbComposants, 255);
  EXPECT_EQ(Composants.size(), 257u);
  EXPECT_EQ(Script().Textes("Message"), std::vector<std::string>(2, "message 31"));
  // One below the limit both still work.
  PoserCircuit(std::vector<TComposant>(254, Compo(Lampe, 0, 0)));
  // The limit itself is allowed: 254 + 1 = 255.
  form1::colerClick();
  EXPECT_EQ(NbComposants, 255);
}

TEST_F(Edition, AjouterPrepareUnRecordEtMontreLeDialogue) {
  PoserCircuit({Compo(Lampe, 0, 0)});
  Composants[2] = Compo(Moteur, 9, 9);  // stale bytes in the spare record
  int vu = -1;
  // The checks sit inside the callback because they concern the moment the dialog appears: the new
  // record is already counted, wiped of its stale bytes, and followed by a new spare, so 2 + 2 = 4
  // entries. If the callback never runs, vu stays at -1 and the test fails.
  MontrerForm2 = [&] {
    vu = NumeroEdite;
    EXPECT_EQ(NbComposants, 2);
    EXPECT_EQ(Composants.size(), 4u);
    EXPECT_EQ(Composants[2], TComposant{});
    EXPECT_EQ(Form2Controles.TexteLabel5, "2");
    EXPECT_EQ(EnModification, 0);
  };
  // Set as if a modification had come before, to show that adding resets it.
  EnModification = 1;
  form1::ajoutClick();
  EXPECT_EQ(vu, 2);
}

TEST_F(Edition, ModifierMontreLeDialogueSurLaSelection) {
  PoserCircuit({Compo(Lampe, 0, 0), Compo(Lampe, 40, 0, 2)});
  Selection = 2;
  int vu = -1;
  // Packs two values into one number: record 2 with the modification flag at 1 gives 2 * 10 + 1 =
  // 21.
  MontrerForm2 = [&] { vu = NumeroEdite * 10 + EnModification; };
  form1::modifier1Click();
  EXPECT_EQ(vu, 21);
  EXPECT_EQ(Form2Controles.TexteLabel5, "2");
}

TEST_F(Edition, ToucheSupprSeuleSupprime) {
  PoserCircuit({Compo(Lampe, 0, 0)});
  // A component is selected before either key, so the first key's lack of effect is due to the key
  // and not to an empty selection.
  Selection = 1;
  form1::FormKeyDown(45);
  EXPECT_EQ(NbComposants, 1);
  form1::FormKeyDown(form1::ToucheSuppr);
  EXPECT_EQ(NbComposants, 0);
}

TEST_F(Edition, SeulesLesCommandesDEditionMarquentLeCircuitChange) {
  struct Cas {
    const char* nom;
    // A plain function pointer lets a row name a command directly or give a lambda, as long as the
    // lambda captures nothing.
    void (*faire)();
    bool change;
  };
  const Cas cas[] = {
      {"appuyer et relacher",
       [] {
         form1::FormMouseDown(TBouton::Gauche, 20, 20);
         form1::FormMouseUp(TBouton::Gauche, 20, 20);
       },
       false},
      {"glisser",
       [] {
         form1::FormMouseDown(TBouton::Gauche, 20, 20);
         form1::FormMouseMove(60, 60);
         form1::FormMouseUp(TBouton::Gauche, 60, 60);
       },
       true},
      {"decaler la vue", form1::decadroit1Click, false},
      {"copier", form1::copy1Click, false},
      {"coller",
       [] {
         form1::copy1Click();
         form1::colerClick();
       },
       true},
      {"supprimer", form1::ToolButton16Click, true},
      {"couper", form1::coupperClick, true},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // Nothing in the loop clears CircuitModifie, so without a new setup a row that expects no
    // change would inherit the flag from an earlier one.
    SetUp();
    PoserCircuit({Compo(Lampe, 10, 10), Compo(Moteur, 200, 200)});
    // Copy, delete and cut need a selection to act on; without one they would only show message 2.
    Selection = 1;
    k.faire();
    EXPECT_EQ(CircuitModifie, k.change);
  }
}
