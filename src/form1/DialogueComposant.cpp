#include "form1/DialogueComposant.h"

#include "bus/Carte.h"
#include "form1/Annulation.h"
#include "platform/Dialogues.h"
#include "platform/Erreurs.h"
#include "platform/Fenetres.h"
#include "render/Dessin.h"
#include "render/ElementsPerso.h"
#include "render/Formes.h"
#include "textes/Langue.h"

bool MemeModele(const TComposant& a, const TComposant& b) {
  if (a.Genre != b.Genre) return false;
  return a.Genre != ElementPerso || a.Param == b.Param;
}

namespace {

int32_t IndexElementChoisi() {
  return Form2Controles.IndexType + 1 - 10;
}

// A timer's time is one byte: a whole number above 255 (or below 0) is refused, not wrapped.
struct TempsHorsLimites {};

// The time field's value; ErreurConversion or TempsHorsLimites when it cannot be the time.
uint8_t LireTemps(const std::string& texte) {
  const int32_t v = LireEntier(texte);
  if (v < 0 || v > 255) throw TempsHorsLimites{};
  return uint8_t(v);
}

// The report of a time field that cannot be read: once per text, since the report may uncover
// the dialog, and its repaint runs the preview again on the same text.
void SignalerTemps(int32_t message) {
  if (TempsSignale == Form2Controles.TexteTemps) return;
  TempsSignale = Form2Controles.TexteTemps;
  LesDialogues().Message(Messages[size_t(message)]);
}

// The cylinder's preview point by direction: it keeps the whole rod in the preview area.
TPoint PointApercu(uint8_t direction, int32_t w, int32_t h) {
  switch (direction) {
    case 2:
      return {w / 2, 10};
    case 3:
      return {w - w / 4, h / 4};
    case 4:
      return {w / 2, 80};
    default:  // 1, and a direction typed over in the list (0)
      return {w / 2, h / 4};
  }
}

// Steps 2 to 6 of the preview, on CanevasCourant.
void DessinerApercu() {
  auto& f = Form2Controles;
  auto& c = ComposantEnCours;
  const int32_t i = f.IndexType;
  if (i + 1 <= 10) {
    c.Genre = uint8_t(i + 1);
  } else {
    c.Genre = ElementPerso;
    c.Etat = 1;
  }
  c.Direction = uint8_t(f.IndexDirection + 1);
  c.DoubleEffet = f.DoubleEffet ? 1 : 0;
  if (!f.TexteTemps.empty() && c.Genre == Temporisateur) {
    // A text that is not a time stops the preview here; Param keeps its last value.
    c.Param = LireTemps(f.TexteTemps);
    TempsSignale.reset();
  }

  const int32_t w = FenetreForm2->Largeur();
  // The addresses' panel under the designed dialog takes no part in the preview.
  const int32_t h = FenetreForm2->Hauteur() - f.HauteurAdresses;
  Canevas& s = *CanevasCourant;
  s.Rectangle(f.LargeurDetail, 0, w, h - f.HauteurLabel5);

  const int32_t x = w / 2, y = h / 4;
  std::string nom;
  switch (c.Genre) {
    case Verin: {
      TPoint p = PointApercu(c.Direction, w, h);
      DessinerVerin(p.x, p.y, 60, 10, c.Direction, c.DoubleEffet, c.Couleur);
      break;
    }
    case Moteur:
      DessinerMoteur(x, y, 40, 10, c.Couleur);
      break;
    case BoutonPoussoir:
      DessinerBouton(x, y, 1, c.Couleur);
      break;
    case Piece:
      DessinerPiece(x, y, 1, c.Couleur);
      break;
    case Lampe:
      DessinerLampe(x, y, 1, c.Couleur);
      break;
    case Temporisateur:
      DessinerTemporisateur(x, y, 50, c.Param, c.Couleur);
      break;
    case Presse:
      DessinerPresse(x, 20, 50, 10, c.Direction, c.Couleur);
      break;
    case Interrupteur:
      DessinerInterrupteur(x, y, 60, 1, c.Couleur);
      break;
    case Capteur:
      DessinerCapteur(x, y, 50, c.Direction, c.Couleur);
      break;
    case Tapis:
      DessinerTapis(x, y, 250, c.Etat, c.Couleur);
      break;
    case ElementPerso: {
      const int32_t e = IndexElementChoisi();
      if (e >= 1 && e <= NbElementsPerso) {
        TComposant copie = c;
        copie.Param = uint8_t(e);
        copie.X = f.LargeurDetail + 5;
        copie.Y = h / 6;
        DessinerElement(copie, s);
        nom = ElementsPerso[size_t(e)].Nom;
      }
      break;
    }
    default:
      break;
  }
  if (c.Genre >= 1 && c.Genre <= 10) nom = NomsElements[c.Genre];
  if (c.Genre != 0) s.EcrireTexte(w / 2, 200, nom);
  s.EcrireTexte(190, 230, std::to_string(DernierX) + std::to_string(DernierY));
}

}  // namespace

void ApercuComposant() {
  if (!CanevasForm2) return;
  CanevasCourant = CanevasForm2;
  try {
    DessinerApercu();
  } catch (const ErreurConversion&) {
    CanevasCourant = CanevasForm1;
    SignalerTemps(37);
    return;
  } catch (const TempsHorsLimites&) {
    CanevasCourant = CanevasForm1;
    SignalerTemps(48);
    return;
  }
  CanevasCourant = CanevasForm1;
  // The addresses follow the type and the flag the preview just took.
  const std::string adresses = TexteAdressesDialogue();
  if (adresses != Form2Controles.TexteAdresses) {
    Form2Controles.TexteAdresses = adresses;
    if (SurControlesForm2) SurControlesForm2();
  }
}

namespace form2 {

namespace {
void ControlesChanges() {
  if (SurControlesForm2) SurControlesForm2();
}

// Label4 and Edit1 follow the type list; selecting the timer shows its stored time.
void SuivreType() {
  auto& f = Form2Controles;
  f.TempsVisible = f.IndexType == EntreeTemporisateur;
}
}  // namespace

void FormActivate() {
  auto& f = Form2Controles;
  Abandon = 1;
  f.Types.clear();
  f.IndexType = -1;
  f.TexteType.clear();
  if (CanevasForm2) CanevasForm2->Pinceau(clBlanc);
  for (int k = 1; k <= 10; ++k) f.Types.push_back(NomsElements[size_t(k)]);
  for (int k = 1; k <= NbElementsPerso && size_t(k) < ElementsPerso.size(); ++k)
    f.Types.push_back(ElementsPerso[size_t(k)].Nom);
  ComposantEnCours.Taille = 70;
  if (EnModification == 1) {
    const TComposant& c = Composants[NumeroEdite];
    ComposantEnCours = c;
    f.IndexType = c.Genre == ElementPerso ? int32_t(c.Param) + 9 : int32_t(c.Genre) - 1;
    if (f.IndexType < 0 || f.IndexType >= int32_t(f.Types.size())) f.IndexType = -1;
    f.TexteType = f.IndexType >= 0 ? f.Types[size_t(f.IndexType)] : "";
    f.IndexDirection = c.Direction >= 1 && c.Direction <= 4 ? int32_t(c.Direction) - 1 : -1;
    f.DoubleEffet = c.DoubleEffet != 0;
    SuivreType();
    if (f.TempsVisible) f.TexteTemps = std::to_string(ComposantEnCours.Param);
    ControlesChanges();
    ApercuComposant();
  } else {
    ComposantEnCours.Couleur = clRouge;
    f.TempsVisible = false;
  }
  f.CouleurShape1 = ComposantEnCours.Couleur;
  ControlesChanges();
}

void ComboBox1Change() {
  auto& f = Form2Controles;
  const bool avant = f.TempsVisible;
  SuivreType();
  if (f.TempsVisible) f.TexteTemps = std::to_string(ComposantEnCours.Param);
  // Leaving the timer, by a choice or by typing over the type, hides the time field again.
  if (f.TempsVisible || avant) ControlesChanges();
  ApercuComposant();
}

void choiitidjahChange() {
  ApercuComposant();
}

void CheckBox1Click() {
  ApercuComposant();
}

void Edit1KeyUp(int32_t touche) {
  if (touche == ToucheEntree) ApercuComposant();
}

void Shape1MouseUp() {
  auto c = LesDialogues().Couleur(ComposantEnCours.Couleur);
  if (!c) return;
  Form2Controles.CouleurShape1 = *c;
  ComposantEnCours.Couleur = *c;
  ControlesChanges();
  ApercuComposant();
}

bool Button1Click() {
  auto& c = ComposantEnCours;
  if (c.Genre == 0) {
    LesDialogues().Message(Messages[2]);
    return false;
  }
  // A timer takes the time its field shows, read as the preview reads it; a time that cannot be
  // one is refused and the dialog stays open.
  if (c.Genre == Temporisateur && Form2Controles.TempsVisible &&
      !Form2Controles.TexteTemps.empty()) {
    try {
      c.Param = LireTemps(Form2Controles.TexteTemps);
    } catch (const ErreurConversion&) {
      LesDialogues().Message(Messages[37]);
      return false;
    } catch (const TempsHorsLimites&) {
      LesDialogues().Message(Messages[48]);
      return false;
    }
  }
  Abandon = 0;
  if (EnModification == 0) {
    c.X = DernierX - DecalageX;
    c.Y = DernierY - DecalageY;
  }
  if (c.Genre == ElementPerso) c.Param = uint8_t(IndexElementChoisi());
  const TComposant ancien = Composants[NumeroEdite];
  const bool memeModele = MemeModele(c, ancien);
  // Component numbers are bytes: every loop over the circuit runs over the low byte of the count.
  const uint8_t n = uint8_t(NbComposants);
  if (EnModification == 1 && !memeModele) {
    for (int i = 1; i <= n; ++i) {
      TComposant& k = Composants[size_t(i)];
      if (MemeModele(k, ancien) && k.Numero > ancien.Numero) --k.Numero;
    }
  }
  int32_t rang = 1;
  for (int i = 1; i <= n; ++i)
    if (MemeModele(Composants[size_t(i)], c)) ++rang;
  c.Numero = uint8_t(rang);
  if (EnModification == 1 && memeModele) c.Numero = ancien.Numero;
  ConfirmerCircuit();
  Composants[NumeroEdite] = c;
  CircuitModifie = true;
  FormPaint();
  return true;
}

void Button3Click() {
  Abandon = 1;
  OublierCircuit();
}

void FormClose() {
  if (EnModification == 0 && Abandon == 1 && NumeroEdite == NbComposants && NbComposants > 0) {
    --NbComposants;
    AjusterComposants();
  }
}

void FormDeactivate() {
  EnModification = 0;
}

}  // namespace form2

std::string TexteAdressesDialogue() {
  TComposant c = ComposantEnCours;
  if (c.Genre == ElementPerso) c.Param = uint8_t(IndexElementChoisi());
  if (size_t(NumeroEdite) >= Composants.size()) return {};
  const TComposant& ancien = Composants[NumeroEdite];
  if (EnModification == 1 && MemeModele(c, ancien)) {
    c.Numero = ancien.Numero;
  } else {
    int32_t rang = 1;
    for (int i = 1; i <= uint8_t(NbComposants) && size_t(i) < Composants.size(); ++i)
      if (MemeModele(Composants[size_t(i)], c)) ++rang;
    c.Numero = uint8_t(rang);
  }
  std::string texte;
  for (const TAdresse& a : AdressesSelon(c, NumeroEdite)) {
    if (!texte.empty()) texte += '\n';
    texte += Reference(a.Zone, a.Adresse) + "  " + TexteSignal(a.Signal);
  }
  return texte;
}

void ReinitialiserDialogueComposant() {
  Form2Controles = {};
  TempsSignale.reset();
  // The dialog installs them again when it is created.
  MontrerForm2 = nullptr;
  SurControlesForm2 = nullptr;
  CanevasForm2 = nullptr;
}
