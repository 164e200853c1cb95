#pragma once
// Pictures of a whole drawing, as files and on paper. The logic says what to draw (a size, a
// background and a function that draws on the surface it is given); the windows install the Qt
// implementation (ExportQt.h): a PNG is drawn on a picture by the same surface as the screen,
// pixel for pixel; an SVG or a PDF, and a page, on a vector surface, crisp at any scale.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Canevas.h"

struct TDessinExporte {
  int32_t Largeur = 0, Hauteur = 0;  // in pixels of the screen drawing
  // The point of the screen drawing that lies at the picture's top-left corner.
  int32_t OrigineX = 0, OrigineY = 0;
  TCouleur Fond = clBlanc;
  std::function<void(Canevas&)> Dessiner;
  std::string Titre;  // the document's name in a PDF or a print job
};

struct TExport {
  // Writes the drawing to `chemin` as PNG, SVG or PDF, by the file's extension; false with
  // `erreur` set when the file cannot be written or its extension is none of the three.
  std::function<bool(const std::string& chemin, const TDessinExporte& d, std::string& erreur)>
      Ecrire;
  // Asks for a printer (the print dialog) and prints the drawing on one page, scaled to fit;
  // false when the dialog was cancelled.
  std::function<bool(const TDessinExporte& d)> Imprimer;
};
inline TExport Export;

// The file dialog's filter of the three formats.
inline const char* const FiltreExport = "image PNG|*.png|image SVG|*.svg|document PDF|*.pdf";

// The export command's two steps: the save dialog of the three formats, then the file. False, with
// `nonEcrit` the file chosen, when it could not be written (the caller names it in its message,
// `raison` after it: "cannot write f.png: No space left on device"); true when it was written,
// when the dialog was cancelled, or when no export is installed.
bool DemanderEtEcrire(const TDessinExporte& d, std::string& nonEcrit,
                      std::string* raison = nullptr);
