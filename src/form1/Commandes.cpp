#include "form1/Commandes.h"

#include <filesystem>
#include <system_error>

#include "circuit/Composant.h"
#include "execution/Conduite.h"
#include "execution/Evolution.h"
#include "form1/Fichiers.h"
#include "grafcet/MiseEnPage.h"
#include "grafcet/Palette.h"
#include "platform/Application.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "platform/Guide.h"
#include "platform/Shell.h"
#include "render/Dessin.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

namespace form1 {

namespace {
void Redessiner() {
  if (NbComposants > 0) {
    EffacerSurface();
    RedessinerCircuit();
  }
}

bool Executable(const std::filesystem::path& p) {
  std::error_code ec;
  auto etat = std::filesystem::status(p, ec);
  if (ec || !std::filesystem::is_regular_file(etat)) return false;
  using std::filesystem::perms;
  return (etat.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) !=
         perms::none;
}

bool Existe(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

void FormCreate() {
  Reglages[0] = 1;
  // The GRAFCET window's Quit follows the same rule as the main window's.
  QuitterLeProgramme = ToolButton10Click;
  OuvrirCircuitDemande = OuvrirCircuitChoisi;
  NouveauCircuit();
  ChargerLangue(*FenetreForm1, Reglages[0]);
}

void FormActivate() {
  if (FenetreDegradi) FenetreDegradi->Cacher();
}

void ToolButton12Click() {
  if (NbComposants <= 0) {
    LesDialogues().Erreur(Messages[3]);
    return;
  }
  FenetreGrafcet->Montrer();
}

void ToolButton14Click() {
  Excuter2Click();
}

void ToolButton17Click() {
  Excuter2Click();
}

void vitessedeverins1Click() {
  for (;;) {
    // Cancel leaves the shown speed: nothing changes, even a speed read from a file out of range.
    auto s = LesDialogues().DemanderTexte(Messages[8], Messages[8], std::to_string(Reglages[2]));
    if (!s.Ok || s.Texte.empty()) return;
    const int32_t v = LireEntier(s.Texte);
    if (v >= 0 && v < 55) {
      Reglages[2] = uint8_t(v);
      return;
    }
    LesDialogues().Message("vitessse dipasse la limite !!!! ");
  }
}

void vitessedesmoteurs1Click() {
  auto s = LesDialogues().DemanderTexte(Messages[9], Messages[9], std::to_string(Reglages[3]));
  if (!s.Texte.empty()) Reglages[3] = uint8_t(LireEntier(s.Texte));
}

void nomdescomposant1Click() {
  Reglages[1] = Reglages[1] != 0 ? 0 : 1;
  EtatForm1.MarqueNoms = Reglages[1] != 0;
  SignalerEtatForm1();
  Redessiner();
}

void couleurfond1Click() {
  if (auto c = LesDialogues().Couleur(CouleurFond)) {
    CouleurFond = *c;
    CanevasCourant->Pinceau(*c);
  }
  FormPaint();
}

void couleurpolice1Click() {
  // Name, size and style in the font dialog, then the colour in the colour dialog: the font
  // changes only when both are confirmed.
  if (auto p = LesDialogues().Police(CanevasCourant->PoliceCourante())) {
    if (auto c = LesDialogues().Couleur(p->Couleur, Messages[49])) {
      p->Couleur = *c;
      CanevasCourant->Police(*p);
    }
  }
  FormPaint();
}

void langage1Click() {
  Reglages[0] = Reglages[0] >= 3 ? 1 : uint8_t(Reglages[0] + 1);
  if (!ChargerLangue(*FenetreForm1, Reglages[0])) return;
  ChargerLangue(*FenetreGrafcet, Reglages[0]);
  ChargerLangue(*FenetreForm2, Reglages[0]);
  ChargerLangue(*FenetreFormR, Reglages[0]);
  DessinerGraf();
  Redessiner();
}

void aide1Click() {
  // The guide opens in a window of the program, so help works without a PDF viewer; with no such
  // window (the runner) the shell shows the PDF.
  if (Guide.Montrer)
    Guide.Montrer();
  else if (Shell.Ouvrir)
    Shell.Ouvrir(CheminDonnees("help.pdf"), DossierDonnees());
  LesDialogues().Message("SVP CH-CH \" Help.pdf \"");
}

void createur1Click() {
  // Started directly, never through a command line; nothing is said when it is not installed.
  // The creator built with the program lies beside it; a creator put in the data folder is
  // still found after it.
  const std::filesystem::path installe = DossierExecutable + "/grafsim-creator";
  const std::filesystem::path windows = CheminDonnees("creator.exe");
  const std::filesystem::path natif = CheminDonnees("creator");
  std::string programme;
  if (Executable(installe))
    programme = installe.string();
  else if (Executable(natif))
    programme = natif.string();
  else if (Existe(windows))
    programme = windows.string();
  if (!programme.empty() && Shell.Ouvrir) Shell.Ouvrir(programme, DossierExecutable + "/data");
}

std::string TexteAPropos() {
  return TexteCredit + "\r" + "le :01/08/2006" + "\r" + "il y a " +
         std::to_string(NbElementsPerso) + " element";
}

void APROPOS2Click() {
  const std::string texte = TexteAPropos();
  if (NbComposants > 0) RedessinerCircuit();
  FenetreDegradi->Montrer();
  EtatForm1.Panneau = texte;
  SignalerEtatForm1();
}

void Quiter1Click() {
  if (!PeutAbandonner(true, true)) return;
  LesDialogues().Message(TexteCredit, "");
  Application.Terminer();
}

void ToolButton10Click() {
  if (PeutAbandonner(true, true)) Application.Terminer();
}

}  // namespace form1
