#include <gtest/gtest.h>

#include <sstream>

#include "platform/DialoguesScript.h"
#include "platform/DialoguesSortie.h"

TEST(DialoguesScript, RepondDansLOrdreEtReleveLesFautes) {
  DialoguesScript d;
  d.RepondreQuestion(true);
  d.RepondreSaisie(false, "12");
  d.Message("bonjour");
  EXPECT_TRUE(d.Question("Enregistrer ?"));
  auto s = d.DemanderTexte("Vitesse", "Vitesse :", "3");
  EXPECT_FALSE(s.Ok);
  EXPECT_EQ(s.Texte, "3");  // Cancel: the text typed before it is dropped
  EXPECT_TRUE(d.Fautes().empty());
  EXPECT_EQ(d.Textes("Question"), std::vector<std::string>{"Enregistrer ?"});
  // The message counts as displayed too, though it takes no answer: message, question and input
  // box make three.
  EXPECT_EQ(d.Affiches.size(), 3u);
}

TEST(DialoguesScript, QuestionNonPrepareeOuDeLaMauvaiseSorte) {
  DialoguesScript d;
  EXPECT_FALSE(d.Question("Quitter ?"));  // nobody scripted it: No, and a fault
  d.RepondreOuvrir(std::string("/tmp/a.gct"));
  // An answer of the wrong kind is not used up: the question gets No, and the file answer stays in
  // the queue to be reported below as left over.
  EXPECT_FALSE(d.Question("Encore ?"));  // the next answer is of another kind
  auto f = d.Fautes();
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0], "unscripted: Question Quitter ?");
  EXPECT_EQ(f[1], "unscripted: Question Encore ?");
  EXPECT_EQ(f[2], "answer left over: #1");
  // An unscripted input box leaves its default text.
  EXPECT_EQ(d.DemanderTexte("t", "i", "7").Texte, "7");
}

TEST(DialoguesSortie, UneLigneParBoiteEtNonATout) {
  std::ostringstream sortie;
  DialoguesSortie d(sortie);
  d.Message("grafsim\rle :01/08/2006");
  EXPECT_FALSE(d.Question("Enregistrer ?"));
  EXPECT_FALSE(d.DemanderTexte("Vitesse", "Vitesse", "3").Ok);
  EXPECT_FALSE(d.Ouvrir({"fichier grafcet|*.gct", "gct"}).has_value());
  EXPECT_FALSE(d.Couleur(0).has_value());
  // The carriage return inside the message comes out as a space, which keeps each box on one line.
  EXPECT_EQ(sortie.str(),
            "Message: grafsim le :01/08/2006\n"
            "Question: Enregistrer ? -> Non\n"
            "Saisie: Vitesse | Vitesse -> Annuler\n"
            "Ouvrir: fichier grafcet|*.gct -> Annuler\n"
            "Couleur: 0 -> Annuler\n");
}

TEST(Dialogues, AbandonAccepteOuiEnregistreNonContinueAnnulerReste) {
  struct Cas {
    Dialogues::Reponse reponse;
    bool enregistre;  // what the save gives
    bool continuer;
    int enregistrements;
  };
  // The save runs for Oui alone, and its result then decides whether to go on; Non goes on without
  // saving, and Annuler stays without saving.
  const Cas cas[] = {
      {Dialogues::Reponse::Oui, true, true, 1},
      {Dialogues::Reponse::Oui, false, false, 1},  // the save did not happen: stay
      {Dialogues::Reponse::Non, true, true, 0},
      {Dialogues::Reponse::Annuler, true, false, 0},
  };
  for (const auto& k : cas) {
    DialoguesScript d;
    InstallerDialogues(&d);
    d.RepondreQuestionAnnulable(k.reponse);
    int n = 0;
    EXPECT_EQ(AbandonAccepte("Enregistrer ?",
                             [&] {
                               ++n;
                               return k.enregistre;
                             }),
              k.continuer);
    EXPECT_EQ(n, k.enregistrements);
    EXPECT_EQ(d.Textes("Question"), std::vector<std::string>{"Enregistrer ?"});
    EXPECT_TRUE(d.Fautes().empty());
    // d dies at the end of this pass, so the installed pointer must be cleared before then.
    InstallerDialogues(nullptr);
  }
  // Unscripted, or told to expect a Yes/No question: Cancel and a fault.
  DialoguesScript d;
  d.RepondreQuestion(true);
  EXPECT_EQ(d.QuestionAnnulable("Quitter ?"), Dialogues::Reponse::Annuler);
  // One fault for the question nobody answered, one for the Yes/No answer still queued.
  EXPECT_EQ(d.Fautes().size(), 2u);
  std::ostringstream sortie;
  DialoguesSortie s(sortie);
  EXPECT_EQ(s.QuestionAnnulable("Enregistrer ?"), Dialogues::Reponse::Annuler);
  EXPECT_EQ(sortie.str(), "Question: Enregistrer ? -> Annuler\n");
}
