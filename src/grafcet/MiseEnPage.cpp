#include "grafcet/MiseEnPage.h"

#include <array>

#include "circuit/Composant.h"
#include "grafcet/Graf.h"
#include "grafcet/Norme.h"
#include "render/ElementsPerso.h"
#include "textes/Langue.h"

namespace {

// A stack of row numbers with a fixed room.
template <size_t Place>
struct Pile {
  std::array<int, Place> Lignes{};
  size_t N = 0;
  bool Pleine() const { return N >= Place; }
  bool Vide() const { return N == 0; }
  void Pousser(int r) { Lignes[N++] = r; }
  int Retirer() { return Lignes[--N]; }
};

bool DansGrille(int r, int c) {
  return r >= 1 && r <= LignesGrille && c >= 1 && c <= ColonnesGrille;
}

void Placer(int r, int c, int element) {
  if (DansGrille(r, c)) Grille[size_t(r)][size_t(c)] = uint8_t(element);
}

// Joins the two branches of a convergence, the current column c being the right branch: on the
// current row when the left branch ended higher (its column is then padded upwards with links),
// otherwise on the first row below the left branch (the right column padded downwards).
void FermerJonction(int& r, int& c, int gauche, int droite) {
  if (r > LignesGrille || c - 1 < 1 || c > ColonnesGrille) return;
  if (CaseGrille(r, c - 1) == 0) {
    Placer(r, c, droite);
    Placer(r, c - 1, gauche);
    for (int k = r - 1; k >= 1 && CaseGrille(k, c - 1) == 0; --k) Placer(k, c - 1, 100);
  } else {
    int k = r;
    do {
      Placer(k, c, 100);
      ++k;
    } while (CaseGrille(k, c - 1) != 0);
    Placer(k, c, droite);
    Placer(k, c - 1, gauche);
    r = k;
  }
  ++r;
  --c;
}

uint8_t CodeElement(int e) {
  return e >= 1 && size_t(e) < ElementsGraf.size() ? ElementsGraf[size_t(e)].Code : 0;
}

const TComposant* LeComposant(uint8_t n) {
  if (n < 1 || n > NbComposants || size_t(n) >= Composants.size()) return nullptr;
  return &Composants[n];
}

std::string NomType(uint8_t genre) {
  return genre < NomsElements.size() ? NomsElements[genre] : std::string();
}

int Intervalle() {
  return Timer1Graf.Interval;
}

void Ligne(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  CanevasGraf->DeplacerVers(x1, y1);
  CanevasGraf->LigneVers(x2, y2);
}

}  // namespace

uint8_t MiseEnPage() {
  for (auto& l : Grille) l.fill(0);
  int nb = 1;
  int r = 1, c = 1;
  Pile<10> depart;  // for each open divergence, the row where its right branch begins
  Pile<12> fin;     // for each right branch being laid out, the row where its left branch ended
  for (int e = 1; e <= NbElementsGraf; ++e) {
    uint8_t code = ElementsGraf[size_t(e)].Code;
    switch (code) {
      case CodeEtape:
      case CodeTransition:
      case CodeFin:
      case CodeSaut:
        if (DansGrille(r, c)) {
          Placer(r, c, e);
          ++r;
        }
        break;
      case CodeDivOu:
      case CodeDivEt:
        if (DansGrille(r, c) && !depart.Pleine()) {
          Placer(r, c, e);
          Placer(r, c + 1, code + 100);
          ++r;
          depart.Pousser(r);
        }
        break;
      case CodeConvOu:
      case CodeConvEt: {
        uint8_t div = code == CodeConvOu ? CodeDivOu : CodeDivEt;
        int f = e - 1;
        while (f > 1 && CodeElement(f) != div && CodeElement(f) != code) --f;
        if (f < 1) break;
        if (CodeElement(f) == div) {
          // The left branch is complete: the right one starts below the divergence.
          if (fin.Pleine() || depart.Vide()) break;
          ++c;
          fin.Pousser(r);
          r = depart.Retirer();
        } else if (CodeElement(f) == code) {
          // A second first-convergence element (only from a file) closes the junction itself,
          // lengthening the shorter branch as a closing element does.
          FermerJonction(r, c, e, code == CodeConvOu ? 102 : 101);
          if (!fin.Vide()) fin.Retirer();
        }
        break;
      }
      case CodeFermeOu:
      case CodeFermeEt:
        FermerJonction(r, c, code / 10 + 100, e);
        if (!fin.Vide()) fin.Retirer();
        break;
      default:
        break;
    }
    if (r > nb) nb = r;
  }
  if (nb > LignesGrille + 1) nb = LignesGrille + 1;
  ElementsGraf[101].Code = CodeFermeEt;
  NbLignes = uint8_t(nb);
  return NbLignes;
}

std::string LibelleComposant(uint8_t composant) {
  const TComposant* c = LeComposant(composant);
  if (!c) return "?" + std::to_string(composant);
  std::string nom;
  if (c->Genre == ElementPerso) {
    if (c->Param >= 1 && c->Param < ElementsPerso.size()) nom = ElementsPerso[c->Param].Nom;
  } else {
    nom = NomType(c->Genre);
  }
  return nom + std::to_string(c->Numero);
}

std::string LibelleTypeComposant(uint8_t composant) {
  const TComposant* c = LeComposant(composant);
  if (!c) return "?" + std::to_string(composant);
  return NomType(c->Genre) + std::to_string(c->Numero);
}

namespace {
bool Norme() {
  return GrafNorme.Mode == TModeEvolution::Norme;
}
std::string Nommer(uint8_t c) {
  return LibelleComposant(c);
}
}  // namespace

std::string TexteActions(uint8_t etape) {
  std::string t;
  if (etape > MaxEtapes) return t;
  // A standard chart writes its actions in its language, with the labels of the components.
  if (Norme() && etape >= 1) {
    const auto& a = GrafNorme.Actions[etape];
    return TexteActionsNorme(a ? *a : ActionsDuRecord(Etapes[etape]), Nommer);
  }
  for (size_t k = 1; k <= 10 && Etapes[etape][k].Composant != 0; ++k) {
    const TAction& a = Etapes[etape][k];
    t += LibelleComposant(a.Composant);
    t += a.Sens == 1 ? "+ " : "- ";
  }
  return t;
}

std::string TexteReceptivite(uint8_t element) {
  std::string texte;
  if (element < 1 || element >= ElementsGraf.size()) return texte;
  const TElementGraf& el = ElementsGraf[element];
  uint8_t t = el.Numero;
  if (el.Code == CodeSaut) t = el.Numero <= MaxSauts ? Sauts[el.Numero].Transition : 0;
  if (t > MaxTransitions) return texte;
  if (Norme() && t >= 1) {
    const auto& r = GrafNorme.Receptivites[t];
    texte = TexteExpression(r ? *r : ReceptiviteDesTermes(Transitions[t], Intervalle()), Nommer);
    // The actions done when it clears, after an arrow.
    if (!GrafNorme.Franchissements[t].empty())
      texte += "  \u21d2 " + TexteActionsNorme(GrafNorme.Franchissements[t], Nommer);
    return texte;
  }
  for (size_t k = 1; k <= 10; ++k) {
    const TTerme& terme = Transitions[t][k];
    if (terme.Mode == 3 && terme.Objet != 0) {
      texte += "t/" + std::to_string(terme.Objet) + "/" +
               std::to_string(int(terme.Lien) * Intervalle()) + "ms";
    } else if (terme.Objet == 0) {
      continue;
    } else if (const TComposant* c = LeComposant(terme.Objet); c && c->Genre == Temporisateur) {
      texte += "T=" + std::to_string(int(c->Param) * Intervalle());
    } else {
      if (terme.Mode == 2) texte += " NON.";
      texte += LibelleTypeComposant(terme.Objet);
      if (terme.Lien == 1) texte += "+";
      if (terme.Lien == 2) texte += "*";
    }
  }
  return texte;
}

namespace {

// A standard chart's actions, as the standard draws them: one box per action against the step,
// the condition of a conditional action written above its box, and an arrow under the box of a
// stored action or counter assignment (up: on activation, down: on deactivation). With a
// condition to write above, the boxes start past the receptivity text of the cell above, which
// lies on that line, and a link joins them to the step; where the cell above is a bar (a
// divergence, a junction), the line holds the bar and the condition goes inside its box, after
// the action, in brackets.
void DessinerActionsNorme(Canevas& cv, int32_t x, int32_t y, uint8_t etape) {
  const int32_t w = LargeurCase, h = HauteurCase;
  const auto& ecrites = GrafNorme.Actions[etape];
  const std::vector<TActionNorme> actions = ecrites ? *ecrites : ActionsDuRecord(Etapes[etape]);
  int32_t px = x + w + 3;
  bool conditions = false;
  for (const auto& a : actions) conditions = conditions || a.Condition.has_value();
  bool dessusLibre = true;
  if (conditions && h > 0) {
    const int ligne = (y - MargeY) / h + DecalageLigne;  // the grid row above the step's
    const int colonne = (x - MargeX) / PasColonne + 1 + DecalageColonne;
    const uint8_t dessus = CaseGrille(ligne, colonne);
    const uint8_t code = CodeCase(ligne, colonne);
    dessusLibre = code == 0 || code == CodeTransition || code == CodeSaut || code == CodeLiaison;
    if (code == CodeTransition || code == CodeSaut) {
      int32_t fin = x + w + cv.LargeurTexte(TexteReceptivite(dessus)) + 6;
      if (code == CodeSaut) fin += 24;  // past the jump's target number
      if (fin > px) {
        Ligne(x + w, y + h / 2, fin, y + h / 2);
        px = fin;
      }
    }
  }
  if (actions.empty()) {
    cv.Rectangle(px, y, px + 5, y + h);
    return;
  }
  for (const auto& a : actions) {
    TActionNorme seule = a;
    if (dessusLibre) seule.Condition.reset();
    const std::string texte = TexteAction(seule, Nommer);
    const int32_t fin = px + cv.LargeurTexte(texte) + 4;
    cv.Rectangle(px, y, fin, y + h);
    cv.EcrireTexte(px + 2, y + 3, texte);
    if (a.Condition && dessusLibre)
      cv.EcrireTexte(px + 2, y - h / 2 - 3, TexteExpression(*a.Condition, Nommer));
    if (a.Genre != TGenreAction::Continue) {
      const int32_t fx = px + 4, bas = y + h + 6;
      Ligne(fx, y + h, fx, bas);
      const int32_t pointe = a.SurDesactivation ? bas : y + h;
      const int32_t dos = a.SurDesactivation ? bas - 3 : y + h + 3;
      Ligne(fx, pointe, fx - 2, dos);
      Ligne(fx, pointe, fx + 2, dos);
    }
    px = fin;
  }
}

}  // namespace

void DessinerCase(int32_t x, int32_t y, uint8_t element, bool decale) {
  if (!CanevasGraf || element >= ElementsGraf.size()) return;
  Canevas& cv = *CanevasGraf;
  const int32_t w = LargeurCase, h = HauteurCase, P = PasColonne;
  const TElementGraf& el = ElementsGraf[element];
  switch (el.Code) {
    case CodeEtape: {
      cv.Rectangle(x, y, x + w, y + h);
      // The double frame of the initial step: element 1 as designed, every initial step of a
      // standard chart.
      const bool initiale = Norme() ? EstInitiale(GrafNorme, el.Numero) : element == 1;
      if (initiale) cv.Rectangle(x + 2, y + 2, x + w - 2, y + h - 2);
      cv.EcrireTexte(x + 3, y + 3, std::to_string(el.Numero));
      if (Norme() && el.Numero >= 1 && el.Numero <= MaxEtapes) {
        DessinerActionsNorme(cv, x, y, el.Numero);
        break;
      }
      std::string actions = TexteActions(el.Numero);
      // The first writing only finds where the text ends; the box then covers it.
      cv.EcrireTexte(x + w + 5, y + 3, actions);
      int32_t e = x + w + 5 + cv.LargeurTexte(actions);
      cv.Rectangle(x + w + 3, y, e + 3, y + h);
      cv.EcrireTexte(x + w + 5, y + 3, actions);
      break;
    }
    case CodeTransition:
      Ligne(x + w / 2, y, x + w / 2, y + h);
      Ligne(x + 3, y + h / 2, x + w - 3, y + h / 2);
      cv.EcrireTexte(x + w, y + h / 2 - 3, TexteReceptivite(element));
      break;
    case CodeDivOu:
    case CodeDivEt:
      Ligne(x + w / 2, y, x + w / 2, y + h);
      Ligne(x + P + w / 2, y + h, x + P + w / 2, y + h / 2);
      if (el.Code == CodeDivEt) Ligne(x, y + h / 2 - 2, x + P + w, y + h / 2 - 2);
      Ligne(x, y + h / 2, x + P + w, y + h / 2);
      break;
    case CodeConvOu:
      Ligne(x + w / 2, y, x + w / 2, y + h);
      Ligne(x + P + w / 2, y, x + P + w / 2, y + h / 2);
      Ligne(x, y + h / 2, x + P + w, y + h / 2);
      break;
    case CodeConvEt:
      Ligne(x + w / 2, y, x + w / 2, y + h - 2);
      Ligne(x + P + w / 2, y, x + P + w / 2, y + h / 2);
      Ligne(x, y + h / 2 - 2, x + P + w, y + h / 2 - 2);
      Ligne(x, y + h / 2, x + P + w, y + h / 2);
      break;
    case CodeFin:
      cv.DeplacerVers(x + w / 2, y);
      cv.LigneVers(x + w / 2, y + h);
      cv.LigneVers(MargeX / 2, y + h);
      cv.LigneVers(MargeX / 2, y);
      break;
    case CodeSaut: {
      Ligne(x + w / 2, y, x + w / 2, y + h);
      Ligne(x + w - 3, y + h / 2 + h / 4, x + w - 3, y + h + h / 4);
      std::string texte = TexteReceptivite(element);
      cv.EcrireTexte(x + w, y + h / 3, texte);
      int32_t e = x + w + cv.LargeurTexte(texte);
      uint8_t cible = el.Numero <= MaxSauts ? Sauts[el.Numero].EtapeCible : 0;
      cv.EcrireTexte(e + 3, y + h - 2, std::to_string(cible));
      cv.DeplacerVers(x + w / 2, y + h);
      cv.LigneVers(e + 2, y + h);
      cv.LigneVers(e + 2, y + h - 3);
      Ligne(e + 2, y + h, e + 2, y + h + 3);
      break;
    }
    case CodeDepartOu:
    case CodeDepartEt:
      Ligne(x + w / 2, y + h / 2, x + w / 2, y + h);
      Ligne(x - 6, y + h / 2, x + w - 3, y + h / 2);
      if (el.Code == CodeDepartEt) Ligne(x - 6, y + h / 2 - 2, x + w - 3, y + h / 2 - 2);
      break;
    case CodeFermeOu:
    case CodeFermeEt:
      Ligne(x + w / 2, y, x + w / 2, y + h / 2);
      Ligne(x - 6, y + h / 2, x + w - 3, y + h / 2);
      if (el.Code == CodeFermeEt) Ligne(x - 6, y + h / 2 - 2, x + w - 3, y + h / 2 - 2);
      break;
    case CodeLiaison:
      Ligne(x + w / 2, y, x + w / 2, y + h);
      break;
    default:
      break;
  }
  // The return line along the left margin, beside every row that has a drawn cell.
  if (!decale) Ligne(MargeX / 2, y, MargeX / 2, y + h);
}

void EffacerGraf(Canevas& cv) {
  const int32_t largeur = 15 * LargeurCase, hauteur = 23 * HauteurCase;
  cv.Rectangle(0, 0, largeur, hauteur);
  if (LargeurImage1 > largeur) cv.Blanchir(largeur, 0, LargeurImage1, hauteur);
}

void DessinerGraf() {
  if (NbElementsGraf == 0 || !CanevasGraf) return;
  MiseEnPage();
  Canevas& cv = *CanevasGraf;
  const int32_t w = LargeurCase, h = HauteurCase;
  EffacerGraf(cv);
  if (DecalageLigne == 0 && DecalageColonne == 0) {
    cv.DeplacerVers(MargeX / 2, MargeY);
    cv.LigneVers(MargeX / 2, MargeY / 2);
    cv.LigneVers(MargeX + w / 2, MargeY / 2);
    cv.LigneVers(MargeX + w / 2, MargeY);
  }
  int curseurLigne = 0, curseurColonne = 0;
  for (int j = 1; j <= ColonnesGrille; ++j) {
    for (int i = 1; i <= NbLignes; ++i) {
      const int ligne = i + DecalageLigne, colonne = j + DecalageColonne;
      uint8_t element = CaseGrille(ligne, colonne);
      if (element == 0) continue;
      cv.Stylo(clNoir);
      cv.CouleurPolice(clNoir);
      cv.GrasPolice(false);
      const TPosition ici{uint8_t(ligne), uint8_t(colonne)};
      for (size_t k = 1; k <= 3; ++k) {
        if (ici == PositionsActives[k]) {
          cv.Stylo(clBleu);
          cv.CouleurPolice(clBleu);
          cv.GrasPolice(true);
        } else if (ici == PositionsAttente[k]) {
          cv.Stylo(clRouge);
          cv.CouleurPolice(clRouge);
          cv.GrasPolice(true);
        }
      }
      // End cells are not drawn while the view is scrolled sideways.
      if (!(DecalageColonne != 0 && ElementsGraf[element].Code == CodeFin))
        DessinerCase(MargeX + (j - 1) * PasColonne, MargeY + (i - 1) * h, element,
                     DecalageColonne != 0);
      curseurLigne = i + 1;
      curseurColonne = j;
    }
  }
  // A small red dot below the last cell drawn in the right-most non-empty column.
  cv.Stylo(clRouge);
  const int32_t x = MargeX + (curseurColonne - 1) * PasColonne, y = MargeY + curseurLigne * h;
  cv.Ellipse(x, y, x + 5, y + 5);
  cv.Stylo(clNoir);
  if (ApresDessinGraf) ApresDessinGraf();
}
