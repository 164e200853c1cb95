#pragma once
// The two kinds of error that end a handler and reach the application's top-level error report
// (a message box saying what failed); the program then goes on.
#include <stdexcept>
#include <string>
#include <utility>

// A read or write that failed once a file was open, or a file that could not be created.
class ErreurES : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that could not be opened, was refused or could not be written: its path and the reason
// apart, what() the whole sentence ("cannot open f.gct: No such file or directory").
class ErreurFichier : public ErreurES {
 public:
  ErreurFichier(const std::string& texte, std::string chemin, std::string raison)
      : ErreurES(texte), Chemin(std::move(chemin)), Raison(std::move(raison)) {}
  std::string Chemin, Raison;
};

// The text of the box that reports an ErreurES, "%s" standing for what failed and why. The language
// tables put the text of the current language in its place.
inline const std::string FormatErreurESInitial = "Erreur d'entrée-sortie : %s";
inline std::string FormatErreurES = FormatErreurESInitial;

// A text that is not a number where a number is asked.
class ErreurConversion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of the conversion error, "%s" standing for the text that is not a number. The language
// tables put the text of the current language in its place.
inline const std::string FormatConversionInitial = "'%s' is not a valid integer value";
inline std::string FormatConversion = FormatConversionInitial;

// The whole text as a decimal integer (blanks around it allowed), or ErreurConversion
// (FormatConversion: "'abc' is not a valid integer value").
int32_t LireEntier(const std::string& texte);
