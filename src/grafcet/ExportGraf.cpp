#include "grafcet/ExportGraf.h"

#include "grafcet/Graf.h"
#include "grafcet/MiseEnPage.h"
#include "platform/Dialogues.h"
#include "platform/Fenetres.h"
#include "platform/FichierType.h"
#include "textes/Langue.h"

TDessinExporte DessinGrafEntier() {
  TDessinExporte d;
  d.Fond = clBlanc;
  d.Titre = FenetreGrafcet ? NomSansDossier(FenetreGrafcet->Legende()) : "GRAFCET";
  if (NbElementsGraf == 0) return d;
  MiseEnPage();
  int derniereColonne = 1;
  for (int i = 1; i <= NbLignes; ++i)
    for (int j = 1; j <= ColonnesGrille; ++j)
      if (CaseGrille(i, j) != 0) derniereColonne = std::max(derniereColonne, j);
  // The drawing's own background covers 15 x 23 cells; the picture is at least that.
  d.Largeur = std::max<int32_t>(MargeX + derniereColonne * PasColonne, 15 * LargeurCase);
  d.Hauteur = std::max<int32_t>(MargeY + (NbLignes + 2) * HauteurCase, 23 * HauteurCase);
  d.Dessiner = [](Canevas& c) {
    // The window's canvas and view come back however the drawing ends: the picture's canvas
    // does not outlive the export.
    struct Retour {
      Canevas* Avant = CanevasGraf;
      uint8_t Ligne = DecalageLigne, Colonne = DecalageColonne;
      ~Retour() {
        CanevasGraf = Avant;
        DecalageLigne = Ligne;
        DecalageColonne = Colonne;
      }
    } retour;
    c.Police(retour.Avant ? retour.Avant->PoliceCourante() : TPolice{});
    c.Pinceau(clBlanc);
    CanevasGraf = &c;
    DecalageLigne = DecalageColonne = 0;
    DessinerGraf();
  };
  return d;
}

namespace Palette {

void ExporterClick() {
  if (!Export.Ecrire) return;
  const TDessinExporte d = DessinGrafEntier();
  if (d.Largeur <= 0) return;  // an empty chart has no picture
  std::string nonEcrit, raison;
  if (!DemanderEtEcrire(d, nonEcrit, &raison))
    LesDialogues().Message(Formater(Messages[90], NomSansDossier(nonEcrit)) + "\n" + raison);
}

void ImprimerClick() {
  if (!Export.Imprimer) return;
  const TDessinExporte d = DessinGrafEntier();
  if (d.Largeur > 0) Export.Imprimer(d);
}

}  // namespace Palette
