#include "form1/Verification.h"

#include <algorithm>
#include <filesystem>

#include "circuit/Composant.h"
#include "circuit/FichierGct.h"
#include "grafcet/FichierG7.h"
#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Chemins.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "textes/Langue.h"

namespace {

// The lines of a text, without their ends.
std::vector<std::string_view> Lignes(std::string_view t) {
  std::vector<std::string_view> r;
  while (!t.empty()) {
    const size_t fin = t.find('\n');
    std::string_view l = t.substr(0, fin);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    r.push_back(l);
    if (fin == std::string_view::npos) break;
    t.remove_prefix(fin + 1);
  }
  return r;
}

bool Commence(std::string_view t, std::string_view debut) {
  return t.substr(0, debut.size()) == debut;
}

// A plain decimal number at the start of `t` (moved past it); -1 when there is none.
int64_t Nombre(std::string_view& t) {
  int64_t v = -1;
  size_t k = 0;
  while (k < t.size() && k < 18 && t[k] >= '0' && t[k] <= '9') {
    v = (v < 0 ? 0 : v * 10) + (t[k] - '0');
    ++k;
  }
  t.remove_prefix(k);
  return v;
}

// The first tick from 1 to `jusque` after which row `ligne` holds `valeur`; 0 when there is none.
int32_t PremierTick(const TChronogramme& c, size_t ligne, uint8_t valeur, int64_t jusque) {
  if (ligne >= c.Lignes.size() || c.DernierTick < 1) return 0;
  const int64_t fin = std::min<int64_t>(jusque, c.DernierTick);
  if (fin < 1) return 0;
  if (ValeurAuTick(c, ligne, 1) == valeur) return 1;
  for (const auto& x : c.Lignes[ligne].Changements)
    if (x.Tick > 1 && x.Tick <= fin && x.Valeur == valeur) return x.Tick;
  return 0;
}

// The tick that decided a passing expectation: its own, or for "by" the first one that held.
int32_t TickDecisif(const TChronogramme& c, const TAttente& a) {
  const int32_t propre = int32_t(std::min<int64_t>(a.Tick, INT32_MAX));
  if (a.Sorte != SorteAttente::EtapeActivePar && a.Sorte != SorteAttente::EtatPar) return propre;
  const bool etape = a.Sorte == SorteAttente::EtapeActivePar;
  if (etape && a.Numero > c.NbEtapes) return propre;
  if (!etape && a.Numero > c.NbComposants) return propre;
  const size_t ligne = etape ? size_t(a.Numero - 1) : size_t(c.NbEtapes + a.Numero - 1);
  const int32_t t = PremierTick(c, ligne, etape ? 1 : a.Etat, a.Tick);
  return t != 0 ? t : propre;
}

// The runner's box texts and refusals on its standard error, as the user reads them: a box's
// text, the runner's own complaint, or the refusal of the exercise ("FILE:LINE: reason"). Other
// lines (a library's warnings) are not the runner's and are passed over.
std::string Detail(std::string_view erreurs, const std::string& exercice) {
  const auto lignes = Lignes(erreurs);
  for (std::string_view l : lignes)
    for (std::string_view p : {"Message: ", "Erreur: "})
      if (Commence(l, p)) return std::string(l.substr(p.size()));
  for (std::string_view l : lignes)
    if (Commence(l, "grafsim-run: ")) return std::string(l.substr(13));
  for (std::string_view l : lignes)
    if (Commence(l, exercice + ":")) return std::string(l);
  for (auto l = lignes.rbegin(); l != lignes.rend(); ++l)
    if (!l->empty()) return std::string(*l);
  return "";
}

bool Executable(const std::string& chemin) {
  std::error_code ec;
  const auto etat = std::filesystem::status(chemin, ec);
  if (ec || !std::filesystem::is_regular_file(etat)) return false;
  using std::filesystem::perms;
  return (etat.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) !=
         perms::none;
}

TBilan Echec(std::string message) {
  TBilan b;
  b.Erreur = true;
  b.Message = std::move(message);
  return b;
}

}  // namespace

std::string TexteAttente(const TAttente& a) {
  const std::string n = std::to_string(a.Numero), t = std::to_string(a.Tick);
  switch (a.Sorte) {
    case SorteAttente::EtapeActiveA:
      return FormaterParOrdre(Messages[151], {n, t});
    case SorteAttente::EtapeInactiveA:
      return FormaterParOrdre(Messages[152], {n, t});
    case SorteAttente::EtapeActivePar:
      return FormaterParOrdre(Messages[153], {n, t});
    case SorteAttente::EtatA:
      return FormaterParOrdre(Messages[154], {n, std::to_string(a.Etat), t});
    case SorteAttente::EtatPar:
      return FormaterParOrdre(Messages[155], {n, std::to_string(a.Etat), t});
    case SorteAttente::CompteurA:
    case SorteAttente::CompteurPar:
      // As the teacher wrote it: "counter 1 value 3 by 500".
      return a.Texte;
  }
  return a.Texte;
}

std::string ProgrammeVerification() {
  return DossierExecutable + "/grafsim-run";
}

bool PreparerVerification(const std::string& exercice, const std::string& dossier, TVerification& v,
                          std::string& message) {
  TVerification n;
  n.Exercice = exercice;
  std::string refus;
  if (!OuvrirExercice(exercice, n.Lu, refus)) {
    message = Formater(Messages[104], refus);
    return false;
  }
  // Without a chart the run would refuse to start and every expectation fail: say it as the
  // execute command says it.
  if (NbElementsGraf == 0) {
    message = Messages[7];
    return false;
  }
  n.Programme = ProgrammeVerification();
  if (!Executable(n.Programme)) {
    message = Formater(Messages[103], n.Programme);
    return false;
  }
  n.Circuit = dossier + "/circuit.gct";
  n.Graf = dossier + "/grafcet.g7";
  n.Csv = dossier + "/chronogramme.csv";
  n.Ticks = n.Lu.Ticks.value_or(1000);
  for (int32_t i = 1; i <= NbComposants && size_t(i) < Composants.size(); ++i) {
    n.NomsComposants.push_back("C" + std::to_string(i) + " " + LibelleComposant(uint8_t(i)));
    n.Genres.push_back(Composants[size_t(i)].Genre);
  }
  try {
    // The bytes a save would write, to files of our own: nothing the user has changes.
    EcrireFichier(n.Circuit, EncoderCircuit());
    EcrireFichier(n.Graf, OctetsGraf());
  } catch (const ErreurES&) {
    message = Formater(Messages[110], dossier);
    return false;
  }
  v = std::move(n);
  return true;
}

std::vector<std::string> ArgumentsVerification(const TVerification& v) {
  // The runner's messages (a refused file) in the window's language. A run longer than a
  // chronogram holds is checked without one (the results stay).
  std::vector<std::string> a = {
      "--trace", "--exercise", v.Exercice, "--language",
      std::to_string(Reglages[0] >= 1 && Reglages[0] <= 3 ? Reglages[0] : 1)};
  if (v.Ticks <= MaxTicksChronogramme) a.insert(a.end(), {"--chronogram", v.Csv});
  a.insert(a.end(), {v.Circuit, v.Graf});
  return a;
}

int64_t TickAtteint(std::string_view sortie, size_t& depuis, int64_t dernier) {
  while (depuis < sortie.size()) {
    const size_t fin = sortie.find('\n', depuis);
    if (fin == std::string_view::npos) break;
    std::string_view l = sortie.substr(depuis, fin - depuis);
    depuis = fin + 1;
    if (!Commence(l, "tick ")) continue;
    l.remove_prefix(5);
    const int64_t t = Nombre(l);
    if (t >= 0 && Commence(l, " fired")) dernier = t;
  }
  return dernier;
}

TBilan ConclureVerification(const TVerification& v, int code, std::string_view sortie,
                            std::string_view erreurs, std::string_view csv) {
  const std::string detail = Detail(erreurs, v.Exercice);
  if (code == 1) return Echec(Formater(Messages[107], detail));
  if (code == 2) {
    std::string_view d = detail;
    if (Commence(d, "circuit differs at component ")) {
      d.remove_prefix(29);
      return Echec(Formater(Messages[105], std::to_string(Nombre(d))));
    }
    if (Commence(d, "component ")) {
      d.remove_prefix(10);
      return Echec(Formater(Messages[106], std::to_string(Nombre(d))));
    }
    return Echec(Formater(Messages[104], detail));
  }
  if (code != 0) return Echec(Formater(Messages[112], std::to_string(code)));

  TBilan b;
  std::string refus;
  b.AvecChrono = !csv.empty() && LireChronogrammeCsv(csv, 10, b.Chrono, refus);
  if (b.AvecChrono) {
    for (size_t i = 0; i < v.NomsComposants.size() && int32_t(i) < b.Chrono.NbComposants; ++i) {
      TLigneChrono& l = b.Chrono.Lignes[size_t(b.Chrono.NbEtapes) + i];
      l.Nom = v.NomsComposants[i];
      l.Genre = v.Genres[i];
    }
  }
  size_t k = 0;
  for (std::string_view l : Lignes(sortie)) {
    if (Commence(l, "tick ")) {
      std::string_view r = l.substr(5);
      const int64_t t = Nombre(r);
      if (b.AvecChrono && t >= 1 && t <= b.Chrono.DernierTick && Commence(r, " fired 1"))
        b.Chrono.Franchissements.push_back(int32_t(t));
      continue;
    }
    if (!Commence(l, "expect ") || k >= v.Lu.Attentes.size()) continue;
    const TAttente& a = v.Lu.Attentes[k++];
    TLigneVerification ligne;
    ligne.Attente = a.Texte;
    ligne.AttenteLue = TexteAttente(a);
    std::string_view r = l.substr(7);
    if (r.size() > a.Texte.size() && Commence(r, a.Texte)) r.remove_prefix(a.Texte.size());
    if (r == " pass") {
      ligne.Reussie = true;
      ligne.Tick = b.AvecChrono ? TickDecisif(b.Chrono, a) : int32_t(a.Tick);
      ligne.Texte = Messages[100];
    } else {
      if (Commence(r, " fail at ")) r.remove_prefix(9);
      const int64_t t = Nombre(r);
      ligne.Tick = int32_t(std::clamp<int64_t>(t < 0 ? a.Tick : t, 0, INT32_MAX));
      ligne.Texte = Formater(Messages[101], std::to_string(ligne.Tick));
      ++b.Echecs;
    }
    b.Lignes.push_back(std::move(ligne));
  }
  if (k != v.Lu.Attentes.size()) return Echec(Formater(Messages[112], std::to_string(code)));
  return b;
}
