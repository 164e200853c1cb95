/*
 * Grades a class: finds the students' circuit and chart files in a folder, runs grafsim-run on
 * them and turns what the runs print into one result line a student, with a CSV table and an HTML
 * report on request. Corriger drives it all. TrouverEleves gives the students in name order,
 * ExecuterParServeurs runs those without an error, and Noter reads their output. The vectors of
 * students and notes share one index through to the end, while the runs have their own, since a
 * student with an error gets none. The report's temporary folder must exist before the runs, which
 * draw their pictures into it, and takes its final place last.
 */
#include "Correcteur.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <thread>

#include "Serveurs.h"
#include "platform/Chemins.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "platform/NomsOctets.h"
#include "platform/TexteXml.h"
#include "textes/Langue.h"

const char* const UsageCorrecteur =
    "usage: grafsim-grade EXERCISE FOLDER [--csv FILE] [--html DIR] [-j N] [--timeout S]\n"
    "                     [--follow-links] [--language L]\n"
    "  EXERCISE    the exercise file (see grafsim-run --exercise)\n"
    "  FOLDER      one student a subfolder NAME (one .gct and one .g7 in it), or a pair\n"
    "              NAME.gct and NAME.g7; names starting with a dot are skipped\n"
    "  --csv FILE  the results as a table: name,result, then one column per expectation\n"
    "  --html DIR  a report: DIR/index.html for the class, a page per student with the final\n"
    "              circuit and chart pictures and the chronogram; DIR must be new, empty or\n"
    "              a report of an earlier run, which it replaces\n"
    "  -j N        students graded at once (default: the CPUs this process may use)\n"
    "  --timeout S seconds of wall time a student's run may take (default 60, 0 no limit)\n"
    "  --follow-links  grade the targets of symbolic links, which are errors otherwise\n"
    "  --language L    the language of the runs' messages: 1 French, 2 English, 3 Spanish\n"
    "One line per student on standard output, by name: NAME pass, NAME fail K/N LINE at T,\n"
    "NAME error MESSAGE; a name that is not UTF-8 or holds control bytes shows them as \\xNN.\n"
    "Exit 0 when every student was graded, 1 when some could not be or there was none,\n"
    "2 on bad arguments or an exercise that is refused.\n";

namespace fs = std::filesystem;

namespace {

// ASCII letters only, so the result does not hang on the locale and the bytes of a UTF-8 name pass
// through unchanged.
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

// EcrireRapport leaves this file in a report. EstUnRapport looks for it to keep a report from
// being graded as a student, and Rapport::Preparer to know a folder it may replace. Under another
// name, reports already written would no longer be recognised.
const char* const MarqueRapport = ".grafsim-report";

namespace {

// What an entry of a folder is, a symbolic link told apart.
enum class Genre { Dossier, Fichier, Autre, Lien, LienMort };

// The link test comes first because is_directory and is_regular_file follow links and would hide
// that the entry is one. With suivreLiens a link takes the kind of its target, but a dangling one
// is LienMort either way.
Genre GenreDe(const fs::directory_entry& e, bool suivreLiens) {
  std::error_code ec;
  if (e.is_symlink(ec)) {
    const fs::file_status cible = fs::status(e.path(), ec);
    if (ec || !fs::exists(cible)) return Genre::LienMort;  // dangling, or a loop
    if (!suivreLiens) return Genre::Lien;
    return fs::is_directory(cible)      ? Genre::Dossier
           : fs::is_regular_file(cible) ? Genre::Fichier
                                        : Genre::Autre;
  }
  if (e.is_directory(ec)) return Genre::Dossier;
  if (e.is_regular_file(ec)) return Genre::Fichier;
  return Genre::Autre;
}

// Meant for the two link kinds: whatever is not LienMort reads as a plain symbolic link.
const char* RaisonLien(Genre g) {
  return g == Genre::LienMort ? "dangling symbolic link" : "symbolic link";
}

// The marker tells a finished report. The path test also catches the folder named by --html when
// it has no marker yet, such as an empty one inside the class folder.
bool EstUnRapport(const fs::path& dossier, const TRecherche& r) {
  std::error_code ec;
  if (fs::exists(dossier / MarqueRapport, ec)) return true;
  if (r.Rapport.empty()) return false;
  const fs::path c = fs::weakly_canonical(dossier, ec);
  if (ec) return false;
  // The report itself or a folder under it: the report's path is a prefix of the entry's.
  const fs::path rapport(r.Rapport);
  // Compared component by component, not as text: with the report at /c/out, the entry /c/out/x
  // matches but /c/out2 does not. An entry whose path ends before the report's, such as /c, does
  // not match either.
  auto a = rapport.begin(), b = c.begin();
  for (; a != rapport.end() && b != c.end(); ++a, ++b)
    if (*a != *b) return false;
  return a == rapport.end();
}

// A student folder: exactly one .gct and one .g7 among its files.
void LireDossierEleve(const fs::directory_entry& entree, const TRecherche& r, TEleve& el,
                      std::vector<std::string>& ignores) {
  // Names by kind, kept as lists so that none, one and several can be told apart once the folder
  // has been read.
  std::vector<std::string> gct, g7;
  std::error_code ec;
  std::vector<fs::directory_entry> fichiers;
  for (const auto& f : fs::directory_iterator(entree.path(), ec)) fichiers.push_back(f);
  // In byte order: what is said (a hidden file, the first link) is the same on every system.
  std::sort(fichiers.begin(), fichiers.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& f : fichiers) {
    const std::string nom = f.path().filename().string();
    if (nom[0] == '.') {
      ignores.push_back("hidden " + NomLisible(el.Nom + "/" + nom));
      continue;
    }
    const std::string s = Sorte(f.path());
    if (s.empty()) continue;
    const Genre g = GenreDe(f, r.SuivreLiens);
    if (g == Genre::Lien || g == Genre::LienMort) {
      // The first link in byte order gives the message. The loop goes on, so hidden files after it
      // are still reported in ignores.
      if (el.Erreur.empty()) el.Erreur = std::string(RaisonLien(g)) + " " + nom;
      continue;
    }
    if (g != Genre::Fichier) continue;
    (s == ".gct" ? gct : g7).push_back(nom);
  }
  // This ec is the one from opening the folder, as GenreDe works with its own. It is tested first
  // because a folder that cannot be opened leaves empty lists, which would read as a missing .gct
  // file.
  if (ec)
    el.Erreur = "the folder cannot be read";
  else if (!el.Erreur.empty())
    return;
  else if (gct.empty())
    el.Erreur = "no .gct file in the folder";
  else if (gct.size() > 1)
    el.Erreur = "several .gct files in the folder";
  else if (g7.empty())
    el.Erreur = "no .g7 file in the folder";
  else if (g7.size() > 1)
    el.Erreur = "several .g7 files in the folder";
  else
    el.Circuit = gct[0], el.Graf = g7[0];
}

}  // namespace

// Folders and loose files are gathered in two maps by student name, then the pairs are merged into
// the folders' map. A student with a problem is kept with Erreur set, so the class list stays
// complete and the problem shows in the results. Names passed over go to ignores.
std::vector<TEleve> TrouverEleves(const std::string& dossier, const TRecherche& recherche,
                                  std::vector<std::string>& ignores) {
  std::map<std::string, TEleve> dossiers;
  struct Paire {
    std::vector<std::string> Gct, G7;
    std::string Lien;  // the first file of the pair that is a link, with the reason
  };
  std::map<std::string, Paire> paires;
  std::set<std::string> vus;
  std::error_code ec;
  std::vector<fs::directory_entry> entrees;
  for (const auto& e : fs::directory_iterator(dossier, ec)) entrees.push_back(e);
  // In byte order, so that what is said on standard error comes in the order of the output.
  std::sort(entrees.begin(), entrees.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& entree : entrees) {
    const std::string nom = entree.path().filename().string();
    if (nom.empty()) continue;
    if (nom[0] == '.') {
      ignores.push_back("hidden " + NomLisible(nom));
      continue;
    }
    // The kind and the extension together decide: a folder is a student whatever its extension, a
    // link without a known extension stands for a folder, and a file needs .gct or .g7.
    const Genre g = GenreDe(entree, recherche.SuivreLiens);
    const std::string s = Sorte(entree.path());
    if (g == Genre::Dossier) {
      if (EstUnRapport(entree.path(), recherche)) {
        ignores.push_back("report " + NomLisible(nom));
        continue;
      }
      TEleve el;
      el.Nom = nom;
      el.Dossier = entree.path().string();
      LireDossierEleve(entree, recherche, el, ignores);
      dossiers[nom] = el;
    } else if ((g == Genre::Lien || g == Genre::LienMort) && s.empty()) {
      // A link to a folder, or one whose target is gone and might have been one.
      TEleve el;
      el.Nom = nom;
      el.Erreur = RaisonLien(g);
      dossiers[nom] = el;
    } else if (!s.empty() && g != Genre::Dossier && g != Genre::Autre) {
      // The key is the name without its extension: lea.gct and lea.g7 meet under "lea". lea.GCT
      // beside lea.gct lands there too and makes two entries in Gct, reported below as several
      // files.
      Paire& p = paires[entree.path().stem().string()];
      if (g == Genre::Lien || g == Genre::LienMort) {
        // A link goes into neither list, so Lien must be looked at before the lists: otherwise the
        // pair would be reported as lacking a file that is there as a link.
        if (p.Lien.empty()) p.Lien = std::string(RaisonLien(g)) + " " + nom;
      } else {
        (s == ".gct" ? p.Gct : p.G7).push_back(nom);
      }
    }
  }
  for (auto& [base, p] : paires) {
    TEleve el;
    el.Nom = base;
    el.Dossier = dossier;
    // The same name as a folder and as files would give two students one name and one report
    // folder. The folder's entry stays and its error, if it had one, is replaced by this one.
    if (dossiers.count(base)) {
      dossiers[base].Erreur = "found both as a folder and as files";
      continue;
    }
    // A pair exists because at least one file or link was put in it. Once links are ruled out, one
    // of the lists has a name, so when G7 is empty Gct[0] is there, and the other way round.
    if (!p.Lien.empty())
      el.Erreur = p.Lien;
    else if (p.Gct.size() > 1 || p.G7.size() > 1)
      el.Erreur = "several files named " + base + ".gct or " + base + ".g7";
    else if (p.G7.empty())
      el.Erreur = "no " + base + ".g7 beside " + p.Gct[0];
    else if (p.Gct.empty())
      el.Erreur = "no " + base + ".gct beside " + p.G7[0];
    else
      el.Circuit = p.Gct[0], el.Graf = p.G7[0];
    dossiers[base] = el;
  }
  std::vector<TEleve> eleves;
  for (auto& [nom, el] : dossiers) eleves.push_back(std::move(el));  // std::map: byte order
  return eleves;
}

// Turns the end of a run into a note. The early returns fill in Message and leave Sorte at its
// default, which has to be Erreur for LigneNote to show the message. On success Echecs holds one
// value per expectation, in the exercise's order, and the code that prints the notes relies on
// that.
TNote Noter(const TExercice& exercice, int code, int signal, const std::string& sortie,
            const std::string& erreurs) {
  TNote n;
  // Splits into lines without their newline. A last line without one is kept and a final newline
  // adds no empty line: "a\nb\n" and "a\nb" both give a and b.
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
  // Looked at before the exit code, which says nothing of a run that a signal ended.
  if (signal != 0) {
    n.Message = "grafsim-run stopped by signal " + std::to_string(signal);
    return n;
  }
  if (code != 0) {
    std::string raison, boite;
    for (const auto& l : lignes(erreurs)) {
      // The last line with this prefix wins, while the first message box line is the one kept
      // below. 13 is the length of the prefix.
      if (l.rfind("grafsim-run: ", 0) == 0) raison = l.substr(13);
      for (const char* p : {"Message: ", "Erreur: "})
        if (boite.empty() && l.rfind(p, 0) == 0) boite = l.substr(std::string(p).size());
    }
    if (raison.empty()) raison = "grafsim-run ended with code " + std::to_string(code);
    // The text of the box is added for code 1 alone; with another code the reason stands by
    // itself.
    n.Message = code == 1 && !boite.empty() ? raison + ": " + boite : raison;
    return n;
  }
  // The expect lines must come in the exercise's order. One that does not match the next
  // expectation, or is one too many, ends the reading; a result missing because of it is caught by
  // the count below.
  for (const auto& l : lignes(sortie)) {
    if (l.rfind("expect ", 0) != 0) continue;
    const size_t k = n.Echecs.size();
    if (k >= exercice.Attentes.size()) break;
    // The space that ends the prefix keeps an expectation from matching a line whose text merely
    // begins the same way.
    const std::string debut = "expect " + exercice.Attentes[k].Texte + " ";
    if (l.rfind(debut, 0) != 0) break;
    const std::string fin = l.substr(debut.size());
    int64_t t = -1;
    // The number starts after the 8 characters of "fail at " and must reach the end of the line:
    // "fail at 250" gives 250, "fail at 250x" stops the reading.
    if (fin.rfind("fail at ", 0) == 0) {
      auto [p, ec] = std::from_chars(fin.data() + 8, fin.data() + fin.size(), t);
      if (ec != std::errc() || p != fin.data() + fin.size()) break;
    } else if (fin != "pass") {
      break;
    }
    // -1 stands for a pass, otherwise the time of the failure. Readers of Echecs test for a
    // negative value.
    n.Echecs.push_back(t);
  }
  if (n.Echecs.size() != exercice.Attentes.size()) {
    // A partial list must not pass for a result, so it is dropped and the note stays an error.
    n.Echecs.clear();
    n.Message = "grafsim-run gave no result for every expectation";
    return n;
  }
  // all_of is true on an empty list, so an exercise without expectations counts as passed.
  const bool reussi =
      std::all_of(n.Echecs.begin(), n.Echecs.end(), [](int64_t t) { return t < 0; });
  n.Sorte = reussi ? SorteResultat::Reussi : SorteResultat::Echoue;
  return n;
}

std::string LigneNote(const TExercice& exercice, const std::string& nom, const TNote& n) {
  // One line a student, whatever bytes its name holds; a message may quote a file's name.
  const std::string l = NomLisible(nom);
  switch (n.Sorte) {
    case SorteResultat::Reussi:
      return l + " pass";
    case SorteResultat::Erreur:
      return l + " error " + NomLisible(n.Message);
    case SorteResultat::Echoue:
      break;
  }
  // Walked from the end so that premier finishes on the lowest failed index: {-1, 40, -1, 10}
  // gives k = 2 and premier = 1, shown as "fail 2/4" with "at 40". First means first in the
  // exercise, not earliest in time.
  size_t k = 0, premier = 0;
  for (size_t i = n.Echecs.size(); i-- > 0;)
    if (n.Echecs[i] >= 0) ++k, premier = i;
  return l + " fail " + std::to_string(k) + "/" + std::to_string(n.Echecs.size()) + " " +
         exercice.Attentes[premier].Texte + " at " + std::to_string(n.Echecs[premier]);
}

namespace {

// A field with a comma, a quote or a line break is put in quotes and its quotes are doubled: a"b
// becomes "a""b". Other fields are left bare.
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

// notes[i] belongs to eleves[i], so both vectors must have the same length and order.
std::string TableCsv(const TExercice& exercice, const std::vector<TEleve>& eleves,
                     const std::vector<TNote>& notes) {
  std::string s = "name,result";
  for (const auto& a : exercice.Attentes) s += "," + ChampCsv(a.Texte);
  s += "\r\n";
  for (size_t i = 0; i < eleves.size(); ++i) {
    s += ChampCsv(NomLisible(eleves[i].Nom)) + "," + Mot(notes[i].Sorte);
    for (size_t k = 0; k < exercice.Attentes.size(); ++k) {
      // The comma goes in before the cell may be skipped, so a student in error still has as many
      // columns as the header, left empty.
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
  // The name as it is shown: a printable UTF-8 name that a browser's link reaches whatever the
  // bytes of the student's own.
  return (fs::path(rapport) / "students" / NomLisible(nom)).string();
}

namespace {

// A path segment as a relative link: every byte but the unreserved ones percent-encoded.
std::string Lien(const std::string& segment) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  for (char c : segment) {
    // char may be signed: without the cast a byte above 127 would be negative and o >> 4 would
    // fall outside the hex table. The byte 0xC3 gives %C3.
    const uint8_t o = uint8_t(c);
    if ((o >= 'A' && o <= 'Z') || (o >= 'a' && o <= 'z') || (o >= '0' && o <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~')
      r += c;
    else
      r += std::string("%") + hex[o >> 4] + hex[o & 15];
  }
  return r;
}

// The classes pass, fail and error are the words that Mot returns; a change on one side needs the
// same on the other.
const char* Style =
    "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
    "td,th{border:1px solid #bbb;padding:.3em .6em;text-align:left}"
    ".pass{color:#1b7a33}.fail{color:#b3261e}.error{color:#7a4b00}"
    "img{display:block;margin:.5em 0 1.5em;border:1px solid #ccc;max-width:100%}</style>\n";

// Leaves body and html open for the caller to close. The title is escaped here, so it is passed as
// plain text.
std::string Entete(const std::string& titre) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         EchapperXml(titre) + "</title>\n" + Style + "</head>\n<body>\n";
}

// Turns an ErreurES into false and its text, so that EcrireRapport can stop at the first file that
// fails. Other exceptions pass through.
bool Ecrire(const std::string& chemin, const std::string& texte, std::string& erreur) {
  try {
    EcrireFichier(chemin, texte);
    return true;
  } catch (const ErreurES& e) {
    erreur = e.what();
    return false;
  }
}

// The text of the class table's last column: the first failure in the exercise's order, as
// LigneNote picks it, without the count. It is returned raw and the caller escapes it.
std::string Resume(const TExercice& ex, const TNote& n) {
  if (n.Sorte == SorteResultat::Erreur) return n.Message;
  if (n.Sorte == SorteResultat::Reussi) return "";
  for (size_t k = 0; k < n.Echecs.size(); ++k)
    if (n.Echecs[k] >= 0) return ex.Attentes[k].Texte + " at " + std::to_string(n.Echecs[k]);
  return "";
}

}  // namespace

// Writes into `dossier`, which must exist; Corriger gives it the temporary folder. The pictures
// are not made here: the pages link to the file names that Corriger passes to the runs, so those
// names must stay the same in both places.
bool EcrireRapport(const std::string& dossier, const std::string& nomExercice,
                   const TExercice& exercice, const std::vector<TEleve>& eleves,
                   const std::vector<TNote>& notes, std::string& erreur) {
  size_t compte[3] = {0, 0, 0};
  // Indexed by the enum's value and printed below as pass, fail, error: the enumerators must be
  // numbered Reussi 0, Echoue 1, Erreur 2.
  for (const auto& n : notes) ++compte[size_t(n.Sorte)];
  std::string c = Entete(nomExercice + ": results");
  c += "<h1>" + EchapperXml(nomExercice) + "</h1>\n<p>" + std::to_string(eleves.size()) +
       " students: " + std::to_string(compte[0]) + " pass, " + std::to_string(compte[1]) +
       " fail, " + std::to_string(compte[2]) + " error.</p>\n";
  c += "<table>\n<tr><th>student</th><th>result</th><th>first failure or error</th></tr>\n";
  for (size_t i = 0; i < eleves.size(); ++i) {
    const char* mot = Mot(notes[i].Sorte);
    const std::string nom = NomLisible(eleves[i].Nom);
    // The link is built from the shown name because DossierEleve names the folder by it too. The
    // href is percent-encoded and the visible text escaped for HTML.
    c += "<tr><td><a href=\"students/" + Lien(nom) + "/index.html\">" + EchapperXml(nom) +
         "</a></td><td class=\"" + mot + "\">" + mot + "</td><td>" +
         EchapperXml(NomLisible(Resume(exercice, notes[i]))) + "</td></tr>\n";
  }
  c += "</table>\n</body>\n</html>\n";
  if (!Ecrire((fs::path(dossier) / "index.html").string(), c, erreur)) return false;
  if (!Ecrire((fs::path(dossier) / MarqueRapport).string(), "grafsim-grade report\n", erreur))
    return false;

  for (size_t i = 0; i < eleves.size(); ++i) {
    const TEleve& el = eleves[i];
    const TNote& n = notes[i];
    const char* mot = Mot(n.Sorte);
    const std::string nom = NomLisible(el.Nom);
    std::string p = Entete(nom + ": " + nomExercice);
    p += "<p><a href=\"../../index.html\">" + EchapperXml(nomExercice) + "</a></p>\n";
    p += "<h1>" + EchapperXml(nom) + " <span class=\"" + mot + "\">" + mot + "</span></h1>\n";
    if (n.Sorte == SorteResultat::Erreur) {
      p += "<p class=\"error\">" + EchapperXml(NomLisible(n.Message)) + "</p>\n";
    } else {
      p += "<table>\n<tr><th>expectation</th><th>result</th></tr>\n";
      for (size_t k = 0; k < exercice.Attentes.size(); ++k) {
        // Read without a bounds check: a note that is not an error has one value per expectation,
        // as Noter ensures.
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
    // A student who was run already has this folder, which is no error here; one in error gets it
    // now. A failure is not looked at because the write that follows reports it.
    fs::create_directories(DossierEleve(dossier, el.Nom), ec);
    if (!Ecrire((fs::path(DossierEleve(dossier, el.Nom)) / "index.html").string(), p, erreur))
      return false;
  }
  return true;
}

// ---- The command --------------------------------------------------------------------------

namespace {

// The defaults mean "not given": empty Csv or Html asks for no such output, Paralleles 0 takes the
// CPUs of the process. DelaiS 0 is a value the user may give, for no limit.
struct Options {
  std::string Exercice, Dossier, Csv, Html;
  int Paralleles = 0;
  int64_t DelaiS = 60;
  bool SuivreLiens = false;
  std::string Langue;  // as given to --language, passed on to every run
};

// The text must be a number to its last character and lie within min and max, both included: "12x"
// and "+5" are refused. n may have been changed even when the answer is false.
bool Entier(const std::string& v, int64_t min, int64_t max, int64_t& n) {
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  return ec == std::errc() && p == v.data() + v.size() && n >= min && n <= max;
}

// False means bad arguments. --help ends the reading at once with true, so what comes after it is
// not checked, but a bad option before it is still refused.
bool Analyser(const std::vector<std::string>& a, Options& o, bool& aide) {
  std::vector<std::string> positions;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& x = a[i];
    if (x == "--help" || x == "-h") {
      aide = true;
      return true;
    }
    if (x == "--follow-links") {
      o.SuivreLiens = true;
    } else if (x == "--csv" || x == "--html" || x == "-j" || x == "--timeout" ||
               x == "--language") {
      // An empty value is refused because an empty Csv or Html would later read as the option not
      // given.
      if (i + 1 >= a.size() || a[i + 1].empty()) return false;
      const std::string& v = a[++i];
      int64_t n = 0;
      if (x == "-j") {
        if (!Entier(v, 1, 1024, n)) return false;
        o.Paralleles = int(n);
      } else if (x == "--timeout") {
        if (!Entier(v, 0, 86400, n)) return false;
        o.DelaiS = n;
      } else if (x == "--language") {
        if (!LangueDemandee(v)) return false;
        o.Langue = v;
      } else {
        (x == "--csv" ? o.Csv : o.Html) = v;
      }
    } else if (x.size() > 1 && x[0] == '-') {
      // Unknown options stop here. A lone "-" is not one and counts as a position.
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
  // Rounded down: 5 of 20 gives 5 * 30 / 20 = 7 marks and 23 dots. The bar is full at the last
  // student, and a total of 0 does not divide.
  const size_t plein = total ? fait * Largeur / total : Largeur;
  erreurs << "\rgrading [" << std::string(plein, '#') << std::string(Largeur - plein, '.') << "] "
          << fait << "/" << total << (fait == total ? "\n" : "") << std::flush;
}

// The CPUs this process may run on (taskset, a container's cpuset), at least one.
int ProcesseursPermis() {
  cpu_set_t permis;
  CPU_ZERO(&permis);
  if (sched_getaffinity(0, sizeof permis, &permis) == 0 && CPU_COUNT(&permis) > 0)
    return CPU_COUNT(&permis);
  // hardware_concurrency may answer 0 when it does not know, hence the floor of 1.
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

// The report is written into a fresh folder beside its place and put there whole at the end, so
// that a run that fails half-way leaves the previous report as it was. It may replace only a
// report of ours (its marker) or an empty folder: anything else is the user's.
class Rapport {
 public:
  // False, with the reason, when DIR may not be replaced or the folder cannot be made.
  bool Preparer(const std::string& dir, std::string& raison) {
    Cible = dir;
    struct stat st {};
    // lstat does not follow links, so a symbolic link is neither an empty folder nor a report of
    // ours here and is refused, even when it leads to one.
    if (lstat(dir.c_str(), &st) == 0) {
      std::error_code ec;
      const bool vide = S_ISDIR(st.st_mode) && fs::is_empty(dir, ec) && !ec;
      const bool notre =
          S_ISDIR(st.st_mode) && fs::is_regular_file(fs::path(dir) / MarqueRapport, ec);
      if (!vide && !notre) {
        raison = NomLisible(dir) + " exists and is not a report of grafsim-grade: it is left alone";
        return false;
      }
      // Remembered for Installer, which swaps the folders when there is something to replace and
      // simply renames otherwise.
      Existe = true;
    }
    const fs::path p(dir);
    // The temporary folder is made in the same parent as DIR because rename does not work from one
    // file system to another. A bare name has no parent path, hence ".".
    const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(parent, ec);  // DIR's own folder may be new too, as it always could
    // For "out" this gives ".out.XXXXXX", whose last six characters mkdtemp replaces in place. The
    // leading dot makes TrouverEleves skip such a folder if one is left in the class folder.
    std::string modele = (parent / ("." + p.filename().string() + ".XXXXXX")).string();
    if (!mkdtemp(modele.data())) {
      raison = "cannot make a folder beside " + NomLisible(dir) + ": " + std::strerror(errno);
      return false;
    }
    // Set only once the folder is made, so the destructor never removes a folder that this object
    // did not create.
    Temporaire = modele;
    return true;
  }
  // Where the pages and pictures go until Installer.
  const std::string& Dossier() const { return Temporaire; }
  // The new report in DIR's place, the old one removed. False, with the reason.
  bool Installer(std::string& raison) {
    std::error_code ec;
    bool fait = false;
    if (!Existe) {
      fait = rename(Temporaire.c_str(), Cible.c_str()) == 0;
    } else {
      // Both folders swapped in one step; where the file system cannot, the old one is moved
      // aside first.
      fait = renameat2(AT_FDCWD, Temporaire.c_str(), AT_FDCWD, Cible.c_str(), RENAME_EXCHANGE) == 0;
      // These two codes say that the exchange is not supported here. Any other error is kept and
      // goes to the message below.
      if (!fait && (errno == EINVAL || errno == ENOSYS)) {
        const std::string ancien = Temporaire + ".old";
        fait = rename(Cible.c_str(), ancien.c_str()) == 0;
        // Between the two renames DIR does not exist. When the second one fails the old report is
        // moved back to its place.
        if (fait && rename(Temporaire.c_str(), Cible.c_str()) != 0) {
          rename(ancien.c_str(), Cible.c_str());
          fait = false;
        }
        if (fait) fs::remove_all(ancien, ec);
      }
    }
    // Temporaire is still set on this path, so the destructor removes the new report that could
    // not be placed.
    if (!fait) {
      raison = "cannot put the report in " + NomLisible(Cible) + ": " + std::strerror(errno);
      return false;
    }
    // After the swap the temporary name holds the previous report (nothing when there was none).
    fs::remove_all(Temporaire, ec);
    Temporaire.clear();
    return true;
  }
  // Clears up whenever Installer did not succeed: an early return or an exception in Corriger
  // leaves no half-made report behind.
  ~Rapport() {
    std::error_code ec;
    if (!Temporaire.empty()) fs::remove_all(Temporaire, ec);
  }

 private:
  std::string Cible, Temporaire;
  bool Existe = false;
};

// Qt wants a private runtime folder; without one each run would make its own, and a run ended
// at its time limit could not remove it. One for the whole class, removed at the end.
class DossierExecution {
 public:
  // A folder the user already has is kept. When none can be made chemin_ stays empty and the runs
  // go on without it. The object must exist before the runs start, since a process gets its
  // environment when it is launched.
  DossierExecution() {
    const char* existant = std::getenv("XDG_RUNTIME_DIR");
    if (existant && *existant) return;
    std::string modele = (fs::temp_directory_path() / "grafsim-grade-XXXXXX").string();
    if (!mkdtemp(modele.data())) return;
    chemin_ = modele;
    setenv("XDG_RUNTIME_DIR", modele.c_str(), 1);
  }
  ~DossierExecution() {
    std::error_code ec;
    if (chemin_.empty()) return;
    // Done for our own folder alone, and before it is removed, so that the variable does not name
    // a folder that is gone.
    unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(chemin_, ec);
  }

 private:
  std::string chemin_;
};

}  // namespace

// Returns 2 for what is refused before a run starts, otherwise 1 or 0 from the results. The checks
// on the exercise and the folder come before the report's folder is made, so a refusal there
// leaves nothing on disk.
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
    erreurs << NomLisible(refus) << '\n';
    return 2;
  }
  std::error_code ec;
  if (!fs::is_directory(o.Dossier, ec)) {
    erreurs << "grafsim-grade: " << NomLisible(o.Dossier) << " is not a folder\n";
    return 2;
  }
  // A folder that cannot be listed is not an empty class.
  if (fs::directory_iterator(o.Dossier, ec); ec) {
    erreurs << "grafsim-grade: cannot read " << NomLisible(o.Dossier) << ": " << ec.message()
            << '\n';
    return 2;
  }
  // Made absolute because the runs work in the students' folders, where a relative path would lead
  // elsewhere.
  const std::string exerciceAbsolu = fs::absolute(o.Exercice, ec).string();
  const std::string lanceur = TrouverDossierExecutable() + "/grafsim-run";

  TRecherche recherche;
  recherche.SuivreLiens = o.SuivreLiens;
  // Resolved as EstUnRapport resolves the entries, or the comparison of the two paths would fail.
  // The weak form accepts a report folder that does not exist yet.
  if (!o.Html.empty())
    recherche.Rapport = fs::weakly_canonical(fs::absolute(o.Html, ec), ec).string();
  std::vector<std::string> ignores;
  std::vector<TEleve> eleves = TrouverEleves(o.Dossier, recherche, ignores);
  for (const auto& i : ignores) erreurs << "grafsim-grade: skipped " << i << '\n';
  if (eleves.empty()) {
    erreurs << "grafsim-grade: no student in " << NomLisible(o.Dossier) << '\n';
    return 1;
  }

  // Declared at this level so that it lives until Corriger returns: the runs and EcrireRapport
  // fill its folder, and its destructor removes it if it was not installed.
  Rapport rapport;
  std::string html;
  if (!o.Html.empty()) {
    std::string raison;
    // "rapport/" names the folder itself, not something in it.
    fs::path dir = fs::absolute(o.Html, ec).lexically_normal();
    if (dir.filename().empty()) dir = dir.parent_path();
    if (!rapport.Preparer(dir.string(), raison)) {
      erreurs << "grafsim-grade: " << raison << '\n';
      return 2;
    }
    html = rapport.Dossier();
  }
  DossierExecution execution;

  std::vector<TTache> taches;
  // Maps a student to a run, SIZE_MAX for none. With three students and an error on the second it
  // holds 0, SIZE_MAX, 1.
  std::vector<size_t> tacheDe(eleves.size(), SIZE_MAX);
  for (size_t i = 0; i < eleves.size(); ++i) {
    const TEleve& el = eleves[i];
    if (!el.Erreur.empty()) continue;
    TTache t;
    t.Dossier = el.Dossier;
    // Milliseconds from here on; 0 stays 0, which is no limit.
    t.DelaiMs = o.DelaiS * 1000;
    t.Arguments = {lanceur, "--exercise", exerciceAbsolu};
    if (!o.Langue.empty()) t.Arguments.insert(t.Arguments.end(), {"--language", o.Langue});
    if (!html.empty()) {
      const std::string d = DossierEleve(html, el.Nom);
      // The folder has to be there before the run writes its pictures into it. html comes from an
      // absolute path, so it holds from the student's folder too.
      fs::create_directories(d, ec);
      t.Arguments.insert(t.Arguments.end(),
                         {"--png", d + "/circuit.png", "--chart-png", d + "/chart.png",
                          "--chronogram-svg", d + "/chronogram.svg"});
    }
    // "./" keeps a file name that starts with a dash from reading as an option.
    t.Arguments.push_back("./" + el.Circuit);
    t.Arguments.push_back("./" + el.Graf);
    // Taken before the push, when the size is the index the task is about to get.
    tacheDe[i] = taches.size();
    taches.push_back(std::move(t));
  }

  const int paralleles = o.Paralleles != 0 ? o.Paralleles : ProcesseursPermis();
  // Asked of descriptor 2, standard error, where the bar is drawn: redirected to a file, it stays
  // free of redrawn lines.
  const bool terminal = isatty(2) == 1;
  if (terminal && !taches.empty()) Barre(erreurs, 0, taches.size());
  const std::vector<TFinTache> fins =
      ExecuterParServeurs(lanceur, taches, paralleles, [&](size_t fait, size_t total) {
        if (terminal) Barre(erreurs, fait, total);
      });

  std::vector<TNote> notes(eleves.size());
  bool tous = true;
  for (size_t i = 0; i < eleves.size(); ++i) {
    if (tacheDe[i] == SIZE_MAX) {
      notes[i].Message = eleves[i].Erreur;
    } else {
      // The tests go from the start of the run to its end: not started, then out of time, then the
      // code and signal. A run ended at its limit is thus reported as such and not by the signal
      // that stopped it.
      const TFinTache& is = fins[tacheDe[i]];
      if (!is.Lance)
        notes[i].Message = is.Erreurs.empty() ? "grafsim-run could not be started" : is.Erreurs;
      else if (is.HorsDelai)
        notes[i].Message = "time limit";
      else
        notes[i] = Noter(exercice, is.Code, is.Signal, is.Sortie, is.Erreurs);
    }
    // A student who fails is still graded, so only an error changes the exit code.
    if (notes[i].Sorte == SorteResultat::Erreur) tous = false;
    sortie << LigneNote(exercice, eleves[i].Nom, notes[i]) << '\n';
  }
  // The results are out before the table and the report are tried, so a failure there does not
  // hold them back.
  sortie.flush();

  // The table and the report are independent: when one cannot be written the other is still tried,
  // and the exit code becomes 1.
  bool ecrit = true;
  if (!o.Csv.empty()) {
    try {
      const std::string t = TableCsv(exercice, eleves, notes);
      EcrireFichier(o.Csv, t);
    } catch (const ErreurES& e) {
      erreurs << "grafsim-grade: " << NomLisible(e.what()) << '\n';
      ecrit = false;
    }
  }
  if (!html.empty()) {
    std::string erreur;
    // Installer is reached only when the pages have been written without an error. Otherwise the
    // report already in place stays and the temporary one goes with `rapport`.
    if (!EcrireRapport(html, NomLisible(fs::path(o.Exercice).filename().string()), exercice, eleves,
                       notes, erreur) ||
        !rapport.Installer(erreur)) {
      erreurs << "grafsim-grade: " << NomLisible(erreur) << '\n';
      ecrit = false;
    }
  }
  return tous && ecrit ? 0 : 1;
}
