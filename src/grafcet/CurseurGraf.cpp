#include "grafcet/CurseurGraf.h"

#include <algorithm>

#include "grafcet/MiseEnPage.h"
#include "grafcet/Palette.h"

namespace {

// Orange: apart from the blue of the active steps, the red of the awaited transitions and the
// black of the chart.
constexpr TCouleur CouleurCurseur = 0x0090FF;

// The last row the cursor reaches: the one below everything placed, where the chart goes on.
int DerniereLigne() {
  return std::clamp<int>(NbLignes, 1, LignesGrille);
}

// The view scrolled as little as shows the cursor's cell; whether it moved.
bool Suivre(const TVueGraf& vue) {
  const int l = CurseurGraf.Ligne, c = CurseurGraf.Colonne;
  const int lignes = LignesVues(vue), colonnes = ColonnesVues(vue);
  int ligne = DecalageLigne, colonne = DecalageColonne;
  if (l - 1 < ligne) ligne = l - 1;
  if (l > ligne + lignes) ligne = l - lignes;
  if (c - 1 < colonne) colonne = c - 1;
  if (c > colonne + colonnes) colonne = c - colonnes;
  if (ligne == DecalageLigne && colonne == DecalageColonne) return false;
  DecalageLigne = uint8_t(ligne);
  DecalageColonne = uint8_t(colonne);
  // As the scroll buttons leave each other: the way back is open.
  EtatGrafcet.ButtonhActif = EtatGrafcet.ButtonbActif = true;
  return true;
}

// The cell of the chart's last element, once laid out; none for an empty chart.
TPosition CaseDuDernier() {
  for (int i = 1; i <= NbLignes; ++i)
    for (int j = 1; j <= ColonnesGrille; ++j)
      if (NbElementsGraf != 0 && CaseGrille(i, j) == NbElementsGraf)
        return {uint8_t(i), uint8_t(j)};
  return {};
}

void Entree(const TVueGraf& vue) {
  const int l = CurseurGraf.Ligne, c = CurseurGraf.Colonne;
  if (Palette::EditableEn(l, c)) {
    Palette::EditerCase(l, c);
    return;
  }
  // The palette's choice, once it shows and a choice was made; the chart grows only at its end.
  if (!EtatGrafcet.Menu1Visible || ModePalette == 0) return;
  const uint8_t avant = NbElementsGraf;
  Palette::Choisir(ModePalette);
  if (NbElementsGraf == avant) return;
  MiseEnPage();
  const TPosition p = CaseDuDernier();
  if (p.Ligne != 0) PlacerCurseurGraf(p.Ligne, p.Colonne, vue);
}

}  // namespace

// A row shows when it is whole below the top margin; a column when its symbol is whole.
int LignesVues(const TVueGraf& vue) {
  if (HauteurCase == 0) return 1;
  return std::max(1, (vue.Hauteur - MargeY) / HauteurCase);
}

int ColonnesVues(const TVueGraf& vue) {
  const int32_t reste = vue.Largeur - MargeX - LargeurCase;
  return reste < 0 ? 1 : std::max(1, reste / PasColonne + 1);
}

void PlacerCurseurGraf(int ligne, int colonne, const TVueGraf& vue) {
  CurseurGraf.Ligne = uint8_t(std::clamp(ligne, 1, DerniereLigne()));
  CurseurGraf.Colonne = uint8_t(std::clamp(colonne, 1, int(ColonnesGrille)));
  const bool defile = Suivre(vue);
  DessinerGraf();
  if (defile) SignalerEtatGrafcet();
}

bool ToucheCurseurGraf(TToucheGraf touche, const TVueGraf& vue) {
  if (NbElementsGraf == 0 && touche != TToucheGraf::Entree) return false;
  const int l = CurseurGraf.Ligne, c = CurseurGraf.Colonne;
  switch (touche) {
    case TToucheGraf::Gauche:
      PlacerCurseurGraf(l, c - 1, vue);
      break;
    case TToucheGraf::Droite:
      PlacerCurseurGraf(l, c + 1, vue);
      break;
    case TToucheGraf::Haut:
      PlacerCurseurGraf(l - 1, c, vue);
      break;
    case TToucheGraf::Bas:
      PlacerCurseurGraf(l + 1, c, vue);
      break;
    case TToucheGraf::PageHaut:
      PlacerCurseurGraf(l - LignesVues(vue), c, vue);
      break;
    case TToucheGraf::PageBas:
      PlacerCurseurGraf(l + LignesVues(vue), c, vue);
      break;
    case TToucheGraf::Debut:
      PlacerCurseurGraf(1, 1, vue);
      break;
    case TToucheGraf::Fin: {
      MiseEnPage();
      const TPosition p = CaseDuDernier();
      PlacerCurseurGraf(p.Ligne, p.Colonne, vue);
      break;
    }
    case TToucheGraf::Entree:
      Entree(vue);
      break;
  }
  return true;
}

void MontrerCurseurGraf(bool visible) {
  if (CurseurGrafVisible == visible) return;
  CurseurGrafVisible = visible;
  DessinerGraf();
}

void DessinerCurseurGraf() {
  if (!CurseurGrafVisible || !CanevasGraf || CanevasGraf != CanevasImage1 || NbElementsGraf == 0)
    return;
  const int i = CurseurGraf.Ligne - DecalageLigne, j = CurseurGraf.Colonne - DecalageColonne;
  if (i < 1 || j < 1) return;
  Canevas& cv = *CanevasGraf;
  const int32_t w = LargeurCase, h = HauteurCase;
  const int32_t x = MargeX + (j - 1) * PasColonne, y = MargeY + (i - 1) * h;
  // Two pixels wide, inside the row: the links above and below the cell stay as drawn.
  cv.Stylo(CouleurCurseur);
  for (int32_t k = 0; k < 2; ++k)
    cv.Polyligne({{x - 5 + k, y + k},
                  {x + w + 4 - k, y + k},
                  {x + w + 4 - k, y + h - 1 - k},
                  {x - 5 + k, y + h - 1 - k},
                  {x - 5 + k, y + k}});
  cv.Stylo(clNoir);
}

TPoint PointCurseurGraf() {
  const int i = CurseurGraf.Ligne - DecalageLigne, j = CurseurGraf.Colonne - DecalageColonne;
  return {MargeX + (j - 1) * PasColonne + LargeurCase / 2,
          MargeY + (i - 1) * HauteurCase + HauteurCase / 2};
}
