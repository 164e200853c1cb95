/*
 * Writes the chart in memory as one of three export files and offers each as a command with a save
 * dialog. Each Click function passes its format to Exporter, which asks for a path, calls
 * EcrireExport and shows the summary or the failure. EcrireExport itself opens no dialog, so it
 * also serves a caller that already has a path.
 */
#include "exportplc/CommandesExport.h"

#include <vector>

#include "exportplc/EcriturePlcopen.h"
#include "exportplc/EcritureSt.h"
#include "exportplc/EntreesSorties.h"
#include "grafcet/Graf.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/FichierType.h"
#include "textes/Langue.h"

namespace {

constexpr int MessageTitreResume = 199, MessageNonEcrit = 110, MessageFiltreSt = 160;
// The box shows this many notes at most, so that it stays on the screen; the file marks every
// one at its place.
constexpr size_t NotesMontrees = 25;

// Each turn moves `fin` past one more newline, and a text that runs out of them is returned whole.
// With exactly 25 lines `fin` lands at the end and nothing is cut; with 26, the first 25 stay and
// a line with an ellipsis follows.
std::string Abrege(const std::string& resume) {
  size_t fin = 0;
  for (size_t lignes = 0; lignes < NotesMontrees; ++lignes) {
    const size_t n = resume.find('\n', fin);
    if (n == std::string::npos) return resume;
    fin = n + 1;
  }
  return fin >= resume.size() ? resume : resume.substr(0, fin) + "…\n";
}

FiltreFichier Filtre(TFormatExport f) {
  switch (f) {
    case TFormatExport::Plcopen:
      return {"PLCopen XML|*.xml", "xml", ".", true};
    case TFormatExport::St:
      return {Messages[MessageFiltreSt] + "|*.st", "st", ".", true};
    case TFormatExport::EntreesSorties:
      return {"CSV|*.csv", "csv", ".", true};
  }
  return {};
}

void Exporter(TFormatExport f) {
  const auto chemin = LesDialogues().Enregistrer(Filtre(f));
  if (!chemin) return;
  std::string resume, raison;
  if (!EcrireExport(f, *chemin, resume, &raison)) {
    LesDialogues().Message(Formater(Messages[MessageNonEcrit], NomSansDossier(*chemin)) + "\n" +
                           raison);
    return;
  }
  // The I/O map leaves `resume` empty, so that export ends without a box.
  if (!resume.empty()) LesDialogues().Message(Abrege(resume), Messages[MessageTitreResume]);
}

}  // namespace

bool EcrireExport(TFormatExport format, const std::string& chemin, std::string& resume,
                  std::string* raison) {
  const TProgrammeExport p = ConstruireProgramme(NomFichierGraf);
  std::string texte;
  std::vector<TNote> notes;
  switch (format) {
    case TFormatExport::Plcopen:
      texte = EcriturePlcopen(p, DateIsoMaintenant(), &notes);
      break;
    case TFormatExport::St:
      texte = EcritureSt(p);
      break;
    case TFormatExport::EntreesSorties:
      texte = CsvEntreesSorties(p);
      break;
  }
  // The text is complete before the file is touched. On an ErreurES, `resume` keeps its former
  // value.
  try {
    EcrireFichier(chemin, texte);
  } catch (const ErreurES& e) {
    if (raison) *raison = e.what();
    return false;
  }
  resume = format == TFormatExport::EntreesSorties ? "" : TexteResume(p, notes);
  return true;
}

namespace ExportAutomate {

void ExporterPlcopenClick() {
  Exporter(TFormatExport::Plcopen);
}

void ExporterStClick() {
  Exporter(TFormatExport::St);
}

void ExporterEntreesSortiesClick() {
  Exporter(TFormatExport::EntreesSorties);
}

}  // namespace ExportAutomate
