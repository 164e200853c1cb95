#include "Correcteur.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <thread>

#include "Processus.h"
#include "platform/Chemins.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/TexteXml.h"

const char* const UsageCorrecteur =
    "usage: grafsim-grade EXERCISE FOLDER [--csv FILE] [--html DIR] [-j N]\n"
    "  EXERCISE    the exercise file (see grafsim-run --exercise)\n"
    "  FOLDER      one student a subfolder NAME (one .gct and one .g7 in it), or a pair\n"
    "              NAME.gct and NAME.g7\n"
    "  --csv FILE  the results as a table: name,result, then one column per expectation\n"
    "  --html DIR  a report: DIR/index.html for the class, a page per student with the final\n"
    "              circuit and chart pictures and the chronogram\n"
    "  -j N        students graded at once (default: the machine's cores)\n"
    "One line per student on standard output, by name: NAME pass, NAME fail K/N LINE at T,\n"
    "NAME error MESSAGE. Exit 0 when every student was graded, 1 when some could not be,\n"
    "2 on bad arguments or an exercise that is refused.\n";

namespace fs = std::filesystem;

namespace {

std::string Minuscules(std::string t) {
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return t;
}

// ".gct", ".g7" or nothing, whatever the case of the extension.
std::string Sorte(const fs::path& p) {
  const std::string e = Minuscules(p.extension().string());
  return e == ".gct" || e == ".g7" ? e : std::string();
}

}  // namespace

std::vector<TEleve> TrouverEleves(const std::string& dossier) {
  std::map<std::string, TEleve> dossiers;
  std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> paires;
  std::error_code ec;
  for (const auto& entree : fs::directory_iterator(dossier, ec)) {
    const std::string nom = entree.path().filename().string();
    if (nom.empty() || nom[0] == '.') continue;
    std::error_code e2;
    if (entree.is_directory(e2)) {
      TEleve el;
      el.Nom = nom;
      el.Dossier = entree.path().string();
      std::vector<std::string> gct, g7;
      for (const auto& f : fs::directory_iterator(entree.path(), e2)) {
        std::error_code e3;
        if (!f.is_regular_file(e3)) continue;
        const std::string s = Sorte(f.path());
        if (s == ".gct") gct.push_back(f.path().filename().string());
        if (s == ".g7") g7.push_back(f.path().filename().string());
      }
      if (gct.empty())
        el.Erreur = "no .gct file in the folder";
      else if (gct.size() > 1)
        el.Erreur = "several .gct files in the folder";
      else if (g7.empty())
        el.Erreur = "no .g7 file in the folder";
      else if (g7.size() > 1)
        el.Erreur = "several .g7 files in the folder";
      else
        el.Circuit = gct[0], el.Graf = g7[0];
      dossiers[nom] = el;
    } else if (entree.is_regular_file(e2)) {
      const std::string s = Sorte(entree.path());
      if (s.empty()) continue;
      const std::string base = entree.path().stem().string();
      auto& p = paires[base];
      (s == ".gct" ? p.first : p.second).push_back(nom);
    }
  }
  for (auto& [base, p] : paires) {
    TEleve el;
    el.Nom = base;
    el.Dossier = dossier;
    if (dossiers.count(base)) {
      dossiers[base].Erreur = "found both as a folder and as files";
      continue;
    }
    if (p.first.size() > 1 || p.second.size() > 1)
      el.Erreur = "several files named " + base + ".gct or " + base + ".g7";
    else if (p.second.empty())
      el.Erreur = "no " + base + ".g7 beside " + p.first[0];
    else if (p.first.empty())
      el.Erreur = "no " + base + ".gct beside " + p.second[0];
    else
      el.Circuit = p.first[0], el.Graf = p.second[0];
    dossiers[base] = el;
  }
  std::vector<TEleve> eleves;
  for (auto& [nom, el] : dossiers) eleves.push_back(std::move(el));  // std::map: byte order
  return eleves;
}

TNote Noter(const TExercice& exercice, int code, int signal, const std::string& sortie,
            const std::string& erreurs) {
  TNote n;
  auto lignes = [](const std::string& t) {
    std::vector<std::string> l;
    size_t d = 0;
    while (d < t.size()) {
      size_t f = t.find('\n', d);
      if (f == std::string::npos) f = t.size();
      l.push_back(t.substr(d, f - d));
      d = f + 1;
    }
    return l;
  };
  if (signal != 0) {
    n.Message = "grafsim-run stopped by signal " + std::to_string(signal);
    return n;
  }
  if (code != 0) {
    std::string raison, boite;
    for (const auto& l : lignes(erreurs)) {
      if (l.rfind("grafsim-run: ", 0) == 0) raison = l.substr(13);
      for (const char* p : {"Message: ", "Erreur: "})
        if (boite.empty() && l.rfind(p, 0) == 0) boite = l.substr(std::string(p).size());
    }
    if (raison.empty()) raison = "grafsim-run ended with code " + std::to_string(code);
    n.Message = code == 1 && !boite.empty() ? raison + ": " + boite : raison;
    return n;
  }
  for (const auto& l : lignes(sortie)) {
    if (l.rfind("expect ", 0) != 0) continue;
    const size_t k = n.Echecs.size();
    if (k >= exercice.Attentes.size()) break;
    const std::string debut = "expect " + exercice.Attentes[k].Texte + " ";
    if (l.rfind(debut, 0) != 0) break;
    const std::string fin = l.substr(debut.size());
    int64_t t = -1;
    if (fin.rfind("fail at ", 0) == 0) {
      auto [p, ec] = std::from_chars(fin.data() + 8, fin.data() + fin.size(), t);
      if (ec != std::errc() || p != fin.data() + fin.size()) break;
    } else if (fin != "pass") {
      break;
    }
    n.Echecs.push_back(t);
  }
  if (n.Echecs.size() != exercice.Attentes.size()) {
    n.Echecs.clear();
    n.Message = "grafsim-run gave no result for every expectation";
    return n;
  }
  const bool reussi =
      std::all_of(n.Echecs.begin(), n.Echecs.end(), [](int64_t t) { return t < 0; });
  n.Sorte = reussi ? SorteResultat::Reussi : SorteResultat::Echoue;
  return n;
}

std::string LigneNote(const TExercice& exercice, const std::string& nom, const TNote& n) {
  // One line a student, whatever bytes its name holds.
  std::string l;
  for (char c : nom) l += uint8_t(c) < 0x20 || c == 0x7F ? '?' : c;
  switch (n.Sorte) {
    case SorteResultat::Reussi:
      return l + " pass";
    case SorteResultat::Erreur:
      return l + " error " + n.Message;
    case SorteResultat::Echoue:
      break;
  }
  size_t k = 0, premier = 0;
  for (size_t i = n.Echecs.size(); i-- > 0;)
    if (n.Echecs[i] >= 0) ++k, premier = i;
  return l + " fail " + std::to_string(k) + "/" + std::to_string(n.Echecs.size()) + " " +
         exercice.Attentes[premier].Texte + " at " + std::to_string(n.Echecs[premier]);
}

namespace {

std::string ChampCsv(const std::string& t) {
  if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
  std::string r = "\"";
  for (char c : t) r += c == '"' ? std::string("\"\"") : std::string(1, c);
  return r + "\"";
}

const char* Mot(SorteResultat s) {
  return s == SorteResultat::Reussi ? "pass" : s == SorteResultat::Echoue ? "fail" : "error";
}

}  // namespace

std::string TableCsv(const TExercice& exercice, const std::vector<TEleve>& eleves,
                     const std::vector<TNote>& notes) {
  std::string s = "name,result";
  for (const auto& a : exercice.Attentes) s += "," + ChampCsv(a.Texte);
  s += "\r\n";
  for (size_t i = 0; i < eleves.size(); ++i) {
    s += ChampCsv(eleves[i].Nom) + "," + Mot(notes[i].Sorte);
    for (size_t k = 0; k < exercice.Attentes.size(); ++k) {
      s += ",";
      if (notes[i].Sorte == SorteResultat::Erreur || k >= notes[i].Echecs.size()) continue;
      const int64_t t = notes[i].Echecs[k];
      s += t < 0 ? std::string("pass") : "fail " + std::to_string(t);
    }
    s += "\r\n";
  }
  return s;
}

// ---- The report ---------------------------------------------------------------------------

std::string DossierEleve(const std::string& rapport, const std::string& nom) {
  return (fs::path(rapport) / "students" / nom).string();
}

namespace {

// A path segment as a relative link: every byte but the unreserved ones percent-encoded.
std::string Lien(const std::string& segment) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  for (char c : segment) {
    const uint8_t o = uint8_t(c);
    if ((o >= 'A' && o <= 'Z') || (o >= 'a' && o <= 'z') || (o >= '0' && o <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~')
      r += c;
    else
      r += std::string("%") + hex[o >> 4] + hex[o & 15];
  }
  return r;
}

const char* Style =
    "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
    "td,th{border:1px solid #bbb;padding:.3em .6em;text-align:left}"
    ".pass{color:#1b7a33}.fail{color:#b3261e}.error{color:#7a4b00}"
    "img{display:block;margin:.5em 0 1.5em;border:1px solid #ccc;max-width:100%}</style>\n";

std::string Entete(const std::string& titre) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         EchapperXml(titre) + "</title>\n" + Style + "</head>\n<body>\n";
}

bool Ecrire(const std::string& chemin, const std::string& texte, std::string& erreur) {
  try {
    EcrireFichier(chemin, texte);
    return true;
  } catch (const ErreurES& e) {
    erreur = e.what();
    return false;
  }
}

std::string Resume(const TExercice& ex, const TNote& n) {
  if (n.Sorte == SorteResultat::Erreur) return n.Message;
  if (n.Sorte == SorteResultat::Reussi) return "";
  for (size_t k = 0; k < n.Echecs.size(); ++k)
    if (n.Echecs[k] >= 0) return ex.Attentes[k].Texte + " at " + std::to_string(n.Echecs[k]);
  return "";
}

}  // namespace

bool EcrireRapport(const std::string& dossier, const std::string& nomExercice,
                   const TExercice& exercice, const std::vector<TEleve>& eleves,
                   const std::vector<TNote>& notes, std::string& erreur) {
  size_t compte[3] = {0, 0, 0};
  for (const auto& n : notes) ++compte[size_t(n.Sorte)];
  std::string c = Entete(nomExercice + ": results");
  c += "<h1>" + EchapperXml(nomExercice) + "</h1>\n<p>" + std::to_string(eleves.size()) +
       " students: " + std::to_string(compte[0]) + " pass, " + std::to_string(compte[1]) +
       " fail, " + std::to_string(compte[2]) + " error.</p>\n";
  c += "<table>\n<tr><th>student</th><th>result</th><th>first failure or error</th></tr>\n";
  for (size_t i = 0; i < eleves.size(); ++i) {
    const char* mot = Mot(notes[i].Sorte);
    c += "<tr><td><a href=\"students/" + Lien(eleves[i].Nom) + "/index.html\">" +
         EchapperXml(eleves[i].Nom) + "</a></td><td class=\"" + mot + "\">" + mot + "</td><td>" +
         EchapperXml(Resume(exercice, notes[i])) + "</td></tr>\n";
  }
  c += "</table>\n</body>\n</html>\n";
  if (!Ecrire((fs::path(dossier) / "index.html").string(), c, erreur)) return false;

  for (size_t i = 0; i < eleves.size(); ++i) {
    const TEleve& el = eleves[i];
    const TNote& n = notes[i];
    const char* mot = Mot(n.Sorte);
    std::string p = Entete(el.Nom + ": " + nomExercice);
    p += "<p><a href=\"../../index.html\">" + EchapperXml(nomExercice) + "</a></p>\n";
    p += "<h1>" + EchapperXml(el.Nom) + " <span class=\"" + mot + "\">" + mot + "</span></h1>\n";
    if (n.Sorte == SorteResultat::Erreur) {
      p += "<p class=\"error\">" + EchapperXml(n.Message) + "</p>\n";
    } else {
      p += "<table>\n<tr><th>expectation</th><th>result</th></tr>\n";
      for (size_t k = 0; k < exercice.Attentes.size(); ++k) {
        const int64_t t = n.Echecs[k];
        p += "<tr><td>" + EchapperXml(exercice.Attentes[k].Texte) + "</td><td class=\"" +
             (t < 0 ? "pass\">pass" : "fail\">fail at " + std::to_string(t)) + "</td></tr>\n";
      }
      p += "</table>\n";
      p += "<h2>Circuit at the end</h2>\n<img src=\"circuit.png\" alt=\"circuit\">\n";
      p += "<h2>Chart at the end</h2>\n<img src=\"chart.png\" alt=\"chart\">\n";
      p += "<h2>Chronogram</h2>\n<img src=\"chronogram.svg\" alt=\"chronogram\">\n";
    }
    p += "</body>\n</html>\n";
    std::error_code ec;
    fs::create_directories(DossierEleve(dossier, el.Nom), ec);
    if (!Ecrire((fs::path(DossierEleve(dossier, el.Nom)) / "index.html").string(), p, erreur))
      return false;
  }
  return true;
}

// ---- The command --------------------------------------------------------------------------

namespace {

struct Options {
  std::string Exercice, Dossier, Csv, Html;
  int Paralleles = 0;
};

bool Analyser(const std::vector<std::string>& a, Options& o, bool& aide) {
  std::vector<std::string> positions;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& x = a[i];
    if (x == "--help" || x == "-h") {
      aide = true;
      return true;
    }
    if (x == "--csv" || x == "--html" || x == "-j") {
      if (i + 1 >= a.size() || a[i + 1].empty()) return false;
      const std::string& v = a[++i];
      if (x == "-j") {
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || p != v.data() + v.size() || n < 1 || n > 1024) return false;
        o.Paralleles = n;
      } else {
        (x == "--csv" ? o.Csv : o.Html) = v;
      }
    } else if (x.size() > 1 && x[0] == '-') {
      return false;
    } else {
      positions.push_back(x);
    }
  }
  if (positions.size() != 2) return false;
  o.Exercice = positions[0];
  o.Dossier = positions[1];
  return true;
}

// A bar on standard error, redrawn in place; only when it is a terminal.
void Barre(std::ostream& erreurs, size_t fait, size_t total) {
  constexpr size_t Largeur = 30;
  const size_t plein = total ? fait * Largeur / total : Largeur;
  erreurs << "\rgrading [" << std::string(plein, '#') << std::string(Largeur - plein, '.') << "] "
          << fait << "/" << total << (fait == total ? "\n" : "") << std::flush;
}

}  // namespace

int Corriger(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs) {
  Options o;
  bool aide = false;
  if (!Analyser(arguments, o, aide)) {
    erreurs << UsageCorrecteur;
    return 2;
  }
  if (aide) {
    sortie << UsageCorrecteur;
    return 0;
  }
  TExercice exercice;
  std::string refus;
  if (!OuvrirExercice(o.Exercice, exercice, refus)) {
    erreurs << refus << '\n';
    return 2;
  }
  std::error_code ec;
  if (!fs::is_directory(o.Dossier, ec)) {
    erreurs << "grafsim-grade: " << o.Dossier << " is not a folder\n";
    return 2;
  }
  const std::string exerciceAbsolu = fs::absolute(o.Exercice, ec).string();
  const std::string html = o.Html.empty() ? std::string() : fs::absolute(o.Html, ec).string();
  const std::string lanceur = TrouverDossierExecutable() + "/grafsim-run";

  std::vector<TEleve> eleves = TrouverEleves(o.Dossier);
  std::vector<TTache> taches;
  std::vector<size_t> tacheDe(eleves.size(), SIZE_MAX);
  for (size_t i = 0; i < eleves.size(); ++i) {
    const TEleve& el = eleves[i];
    if (!el.Erreur.empty()) continue;
    TTache t;
    t.Dossier = el.Dossier;
    t.Arguments = {lanceur, "--exercise", exerciceAbsolu};
    if (!html.empty()) {
      const std::string d = DossierEleve(html, el.Nom);
      fs::create_directories(d, ec);
      t.Arguments.insert(t.Arguments.end(),
                         {"--png", d + "/circuit.png", "--chart-png", d + "/chart.png",
                          "--chronogram-svg", d + "/chronogram.svg"});
    }
    // "./" keeps a file name that starts with a dash from reading as an option.
    t.Arguments.push_back("./" + el.Circuit);
    t.Arguments.push_back("./" + el.Graf);
    tacheDe[i] = taches.size();
    taches.push_back(std::move(t));
  }

  int paralleles = o.Paralleles;
  if (paralleles == 0) paralleles = int(std::max(1u, std::thread::hardware_concurrency()));
  const bool terminal = isatty(2) == 1;
  if (terminal && !taches.empty()) Barre(erreurs, 0, taches.size());
  const std::vector<TFinTache> fins = Executer(taches, paralleles, [&](size_t fait, size_t total) {
    if (terminal) Barre(erreurs, fait, total);
  });

  std::vector<TNote> notes(eleves.size());
  bool tous = true;
  for (size_t i = 0; i < eleves.size(); ++i) {
    if (tacheDe[i] == SIZE_MAX) {
      notes[i].Message = eleves[i].Erreur;
    } else {
      const TFinTache& is = fins[tacheDe[i]];
      if (!is.Lance)
        notes[i].Message = is.Erreurs.empty() ? "grafsim-run could not be started" : is.Erreurs;
      else
        notes[i] = Noter(exercice, is.Code, is.Signal, is.Sortie, is.Erreurs);
    }
    if (notes[i].Sorte == SorteResultat::Erreur) tous = false;
    sortie << LigneNote(exercice, eleves[i].Nom, notes[i]) << '\n';
  }
  sortie.flush();

  bool ecrit = true;
  if (!o.Csv.empty()) {
    try {
      const std::string t = TableCsv(exercice, eleves, notes);
      EcrireFichier(o.Csv, t);
    } catch (const ErreurES& e) {
      erreurs << "grafsim-grade: " << e.what() << '\n';
      ecrit = false;
    }
  }
  if (!html.empty()) {
    fs::create_directories(html, ec);
    std::string erreur;
    if (!EcrireRapport(html, fs::path(o.Exercice).filename().string(), exercice, eleves, notes,
                       erreur)) {
      erreurs << "grafsim-grade: " << erreur << '\n';
      ecrit = false;
    }
  }
  return tous && ecrit ? 0 : 1;
}
