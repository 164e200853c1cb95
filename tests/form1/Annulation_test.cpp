/*
 * Checks circuit undo and redo by calling the form handlers directly instead of driving real
 * widgets. The tests edit a small placed circuit, then compare EncoderCircuit() snapshots taken
 * around the edit, the undo and the redo. CircuitModifie and CircuitAnnulable() are checked
 * alongside, since the bytes alone would not show a wrong change mark or a leftover step.
 * Selection, the history and the dialog hook MontrerForm2 are globals, so a test sets what its
 * command reads just before calling it.
 */
#include "form1/Annulation.h"

#include <functional>

#include "circuit/FichierGct.h"
#include "commun/AideCircuit.h"
#include "form1/Fichiers.h"
#include "form1/Interaction.h"
#include "grafcet/Graf.h"
#include "platform/Fenetres.h"

namespace {

// The component dialog as a person answers it: the type, then VALIDER or ANNULER.
void Dialogue(int32_t type, bool valider) {
  // Follows the dialog's life in order: activation, choice, button, close. IndexType is set by
  // hand, so ComboBox1Change must be called for the form to react to it.
  form2::FormActivate();
  Form2Controles.IndexType = type;
  form2::ComboBox1Change();
  if (valider)
    EXPECT_TRUE(form2::Button1Click());
  else
    form2::Button3Click();
  form2::FormClose();
  form2::FormDeactivate();
}

}  // namespace

// Gives each test three components, numbered from 1: a cylinder, the lamp at (300, 100) that the
// mouse tests press, and a second cylinder.
class Annulation : public Circuit {
 protected:
  void SetUp() override {
    Circuit::SetUp();
    // The global points into the fixture, so the in-memory window lasts as long as the test using
    // it.
    FenetreForm2 = &form2;
    PoserCircuit({Compo(Verin, 100, 100), Compo(Lampe, 300, 100), Compo(Verin, 100, 300, 2)});
  }
  FenetreMemoire form2;
};

// Each editing command, undone, gives back the circuit's file form byte for byte; redone, the
// circuit it made; and the change flag as it was.
TEST_F(Annulation, ChaqueCommandeDefaiteRendLesOctetsDAvant) {
  struct Cas {
    const char* nom;
    std::function<void()> commande;
  };
  const Cas cas[] = {{"ajout",
                      [] {
                        MontrerForm2 = [] { Dialogue(4, true); };
                        form1::ajoutClick();
                      }},
                     {"modification",
                      [] {
                        Selection = 2;
                        MontrerForm2 = [] { Dialogue(0, true); };
                        form1::modifier1Click();
                      }},
                     {"glisser",
                      [] {
                        // The press lands 10 pixels inside the lamp. Two moves follow on purpose:
                        // the whole drag must still make a single undo step.
                        form1::FormMouseDown(TBouton::Gauche, 310, 110);
                        form1::FormMouseMove(330, 140);
                        form1::FormMouseMove(400, 200);
                        form1::FormMouseUp(TBouton::Gauche, 400, 200);
                      }},
                     {"couper",
                      [] {
                        Selection = 1;
                        form1::coupperClick();
                      }},
                     {"coller",
                      [] {
                        Selection = 3;
                        form1::copy1Click();
                        form1::colerClick();
                      }},
                     {"supprimer",
                      [] {
                        Selection = 1;
                        form1::ToolButton16Click();
                      }},
                     {"fleche", [] {
                        Selection = 2;
                        form1::FormKeyDown(form1::ToucheDroite);
                      }}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // Every case starts from the same circuit with an empty history and a clear flag, so nothing
    // carries over from the previous command.
    PoserCircuit({Compo(Verin, 100, 100), Compo(Lampe, 300, 100), Compo(Verin, 100, 300, 2)});
    ViderHistoriqueCircuit();
    CircuitModifie = false;
    Selection = 0;
    const auto avant = EncoderCircuit();
    k.commande();
    const auto apres = EncoderCircuit();
    // A command that did nothing would make the undo comparison below pass for no reason.
    ASSERT_NE(apres, avant);
    ASSERT_TRUE(CircuitModifie);
    ASSERT_TRUE(CircuitAnnulable());
    AnnulerCircuit();
    EXPECT_EQ(EncoderCircuit(), avant);
    EXPECT_FALSE(CircuitModifie);
    // One undo has emptied the history, so the command recorded exactly one step.
    EXPECT_FALSE(CircuitAnnulable());
    RefaireCircuit();
    EXPECT_EQ(EncoderCircuit(), apres);
    EXPECT_TRUE(CircuitModifie);
  }
}

// Working the components by hand, a dialog cancelled, a copy: no step to undo.
TEST_F(Annulation, CeQuiNeModifiePasNeLaissePasDePas) {
  // Same press point as the drag above, but released without a move.
  form1::FormMouseDown(TBouton::Gauche, 310, 110);
  form1::FormMouseUp(TBouton::Gauche, 310, 110);
  MontrerForm2 = [] { Dialogue(4, false); };
  form1::ajoutClick();
  Selection = 1;
  form1::copy1Click();
  EXPECT_FALSE(CircuitAnnulable());
  EXPECT_FALSE(CircuitModifie);
}

TEST_F(Annulation, PlusieursPasPuisEnregistrement) {
  NomFichier = Chemin("c.gct");
  const auto a = EncoderCircuit();
  Selection = 1;
  form1::ToolButton16Click();
  const auto b = EncoderCircuit();
  ASSERT_TRUE(EnregistrerCircuit());
  Selection = 1;
  form1::ToolButton16Click();
  AnnulerCircuit();
  EXPECT_EQ(EncoderCircuit(), b);
  EXPECT_FALSE(CircuitModifie);  // the file holds b
  AnnulerCircuit();
  EXPECT_EQ(EncoderCircuit(), a);
  // The flag follows the saved state, not the depth of the history: a is the oldest state, yet it
  // differs from the file.
  EXPECT_TRUE(CircuitModifie);
  EXPECT_EQ(NomFichier, Chemin("c.gct"));  // a save is not undone
}

TEST_F(Annulation, NiPendantLExecutionNiApresUnAutreCircuit) {
  Selection = 1;
  form1::ToolButton16Click();
  // The running timer stands for an execution. Undo is then refused and changes nothing, but the
  // step is kept and offered again once the timer stops.
  Timer1Graf.Enabled = true;
  EXPECT_FALSE(CircuitAnnulable());
  const auto pendant = EncoderCircuit();
  AnnulerCircuit();
  EXPECT_EQ(EncoderCircuit(), pendant);
  Timer1Graf.Enabled = false;
  EXPECT_TRUE(CircuitAnnulable());
  // The circuit has unsaved changes, so the answer to the save question must be queued before the
  // click.
  Script().RepondreQuestionAnnulable(Dialogues::Reponse::Non);
  form1::nouveauClick();
  EXPECT_FALSE(CircuitAnnulable());
}
