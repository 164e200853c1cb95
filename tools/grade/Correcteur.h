#pragma once
// The class grader: every student of a folder run against one exercise by grafsim-run, one
// process each, and the results as lines, a CSV table and an HTML report.
#include <iosfwd>
#include <string>
#include <vector>

#include "exercice/Exercice.h"

// A student found in the folder: the folder the run starts in and the two files, relative to
// it; or the reason the student cannot be graded.
struct TEleve {
  std::string Nom;
  std::string Dossier, Circuit, Graf;
  std::string Erreur;  // non-empty: not run
};

// How a class folder is read.
struct TRecherche {
  bool SuivreLiens = false;  // a symbolic link is followed, else it is an error
  // The report folder as the file system names it (absolute, links resolved), or empty: neither
  // it nor anything under it is a student. A folder holding a report's marker never is either.
  std::string Rapport;
};

// Every student of the folder, sorted by name in byte order. A subfolder NAME holding exactly one
// .gct and one .g7 (other files ignored), or a pair NAME.gct and NAME.g7. Entries whose name
// starts with a dot, and reports, are left out and said in `ignores` ("hidden NAME",
// "report NAME", names as NomLisible shows them).
std::vector<TEleve> TrouverEleves(const std::string& dossier, const TRecherche& recherche,
                                  std::vector<std::string>& ignores);

// The file that marks a folder as a report of the grader, so that the next run may replace it
// and never takes it for a student.
extern const char* const MarqueRapport;

enum class SorteResultat { Reussi, Echoue, Erreur };

struct TNote {
  SorteResultat Sorte = SorteResultat::Erreur;
  std::string Message;          // for an error
  std::vector<int64_t> Echecs;  // per expectation: -1 passed, else the tick it failed at
};

// What a run of grafsim-run --exercise said: its exit, its standard output and error.
TNote Noter(const TExercice& exercice, int code, int signal, const std::string& sortie,
            const std::string& erreurs);

// "NAME pass", "NAME fail K/N LINE at T", "NAME error MESSAGE".
std::string LigneNote(const TExercice& exercice, const std::string& nom, const TNote& n);
// The table: a header "name,result,..." and a row per student, CRLF ends, quoted where needed.
std::string TableCsv(const TExercice& exercice, const std::vector<TEleve>& eleves,
                     const std::vector<TNote>& notes);
// The pages of the report: DIR/index.html for the class, DIR/students/NAME/index.html beside
// the student's pictures. False, with the reason, when one cannot be written.
bool EcrireRapport(const std::string& dossier, const std::string& nomExercice,
                   const TExercice& exercice, const std::vector<TEleve>& eleves,
                   const std::vector<TNote>& notes, std::string& erreur);
// The folder of a student's pictures in the report.
std::string DossierEleve(const std::string& rapport, const std::string& nom);

// The command line without the program's name; the exit code.
int Corriger(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs);
extern const char* const UsageCorrecteur;
