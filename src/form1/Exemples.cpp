/*
 * Lists the example folders and opens one of them. Listing keeps a folder when its circuit and
 * chart files are both there, then reads its statement, falling back to the English one and then
 * to the folder's name. Opening asks once about unsaved work, loads the circuit, the chart and the
 * tick length in turn, and shows the statement last, over windows already brought up to date.
 */
#include "form1/Exemples.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "exercice/Exercice.h"
#include "form1/Fichiers.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "platform/Chemins.h"
#include "platform/Dialogues.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"
#include "textes/Langue.h"

namespace {
namespace fs = std::filesystem;

bool EstFichier(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The statement's title and text; false when the file cannot be read.
bool LireEnonce(const fs::path& p, std::string& titre, std::string& texte) {
  auto octets = EssayerLireFichier(p.string(), BorneTexte);
  if (!octets) return false;
  std::string tout(octets->begin(), octets->end());
  // Carriage returns go first, so "Porte\r\nTexte\n\n" gives the title "Porte" and, once the
  // trailing line ends are dropped, the text "Texte".
  tout.erase(std::remove(tout.begin(), tout.end(), '\r'), tout.end());
  const size_t fin = tout.find('\n');
  titre = tout.substr(0, fin);
  texte = fin == std::string::npos ? std::string() : tout.substr(fin + 1);
  while (!texte.empty() && texte.back() == '\n') texte.pop_back();
  // An empty first line counts as no statement, so the caller goes on to its next choice.
  return !titre.empty();
}
}  // namespace

std::vector<TExemple> ListerExemples(int langue) {
  static const char* const codes[] = {"en", "fr", "en", "es"};
  const char* code = langue >= 1 && langue <= 3 ? codes[langue] : "en";
  std::vector<TExemple> liste;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entree : fs::directory_iterator(DossierExemples(), ec)) {
    if (!entree.is_directory(ec)) continue;
    TExemple e;
    e.Nom = entree.path().filename().string();
    e.Dossier = entree.path().string();
    if (!EstFichier(e.Circuit()) || !EstFichier(e.Graf())) continue;
    if (!LireEnonce(entree.path() / ("enonce." + std::string(code) + ".txt"), e.Titre, e.Enonce) &&
        !LireEnonce(entree.path() / "enonce.en.txt", e.Titre, e.Enonce))
      e.Titre = e.Nom;
    liste.push_back(std::move(e));
  }
  // Directory iteration has no defined order, so the list is sorted to stay the same from one call
  // to the next.
  std::sort(liste.begin(), liste.end(),
            [](const TExemple& a, const TExemple& b) { return a.Nom < b.Nom; });
  return liste;
}

bool OuvrirExemple(const TExemple& e) {
  if (!PeutAbandonner(true, true)) return false;
  if (!OuvrirCircuit(e.Circuit())) return false;
  // Set after the call because OuvrirCircuit clears this flag when it succeeds.
  CircuitExemple = true;
  // A failure here leaves the example's circuit open: it has already replaced the previous one.
  if (!OuvrirGrafDepuis(e.Graf())) return false;
  GrafExemple = true;
  // The tick length the exercise runs at, so that the delays the statement gives hold in the
  // window too.
  TExercice exercice;
  std::string refus;
  if (OuvrirExercice(e.Exercice(), exercice, refus) && exercice.Intervalle)
    Timer1Graf.FixerInterval(*exercice.Intervalle);
  if (FenetreGrafcet) FenetreGrafcet->Montrer();
  // Both windows as the example left them before its statement comes over them.
  SignalerEtatForm1();
  SignalerEtatGrafcet();
  std::string texte = e.Titre;
  if (!e.Enonce.empty()) texte += "\n\n" + e.Enonce;
  if (EstFichier(e.Exercice())) texte += "\n\n" + Formater(Messages[226], e.Exercice());
  LesDialogues().Message(texte, e.Titre);
  return true;
}
