// grafsim-aide GUIDE.md SORTIE.pdf   lays out the user guide and prints it to PDF
// grafsim-aide --figures DOSSIER      draws the guide's pictures into DOSSIER (docs/guide/images),
//                                     with the tables of the data folder beside the tool
#include <QApplication>
#include <QTextStream>
#include <cstdlib>
#include <string>

#include "Figures.h"
#include "Guide.h"

int main(int argc, char** argv) {
  // The tool never shows a window: it must run the same on a desktop and on a build machine.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The pictures are drawn at twice their size: the windows too, at a scale of 2.
  if (argc == 3 && std::string(argv[1]) == "--figures") setenv("QT_SCALE_FACTOR", "2", 1);
  QApplication application(argc, argv);  // the palette figure builds the GRAFCET window
  const QStringList arguments = application.arguments();
  QTextStream sortie(stdout), erreurs(stderr);
  if (arguments.size() != 3) {
    erreurs << "usage: grafsim-aide GUIDE.md SORTIE.pdf\n"
               "       grafsim-aide --figures DOSSIER\n";
    return 2;
  }
  QString erreur;
  if (arguments[1] == "--figures") {
    if (!EcrireFigures(arguments[2], erreur)) {
      erreurs << "grafsim-aide: " << erreur << "\n";
      return 1;
    }
    sortie << "figures written to " << arguments[2] << "\n";
    return 0;
  }
  int pages = 0;
  if (!ConstruireAide(arguments[1], arguments[2], erreur, pages)) {
    erreurs << "grafsim-aide: " << erreur << "\n";
    return 1;
  }
  sortie << arguments[2] << ": " << pages << " pages\n";
  return 0;
}
