#pragma once
// The creator's own texts: data/createur.bls, a language table of the simulator's format
// (324-byte records, four 81-byte slots of a length byte and Windows-1252 text), text k in
// record k - 1.
#include <cstdint>
#include <string>
#include <vector>

// The texts, by the number of their record in data/createur.txt.
enum TexteCreateur : int {
  TitreCreateur = 1,
  NouvelleBibliotheque = 2,
  OuvrirBib = 3,
  EnregistrerBib = 4,
  EnregistrerSous = 5,
  ImporterTexte = 6,
  ExporterTexte = 7,
  Quitter = 8,
  MenuFichier = 9,
  MenuEdition = 10,
  AnnulerTexte = 11,
  Retablir = 12,
  MenuElement = 13,
  NouvelElementTexte = 14,
  DupliquerTexte = 15,
  SupprimerTexte = 16,
  Monter = 17,
  Descendre = 18,
  MenuLangue = 19,
  EtiquetteNom = 20,
  EtiquetteComportement = 21,
  Comportement0 = 22,
  Comportement1 = 23,
  Comportement2 = 24,
  Comportement3 = 25,
  ComportementAutre = 26,
  ExpliqueAucun = 27,
  ExpliqueEnfonce = 28,
  ExpliqueCote = 29,
  Dessin1 = 30,
  Dessin2 = 31,
  SorteLigne = 32,
  SorteRectangle = 33,
  SorteEllipse = 34,
  SorteArrondi = 35,
  SorteAutre = 36,
  Plein = 37,
  FormeATracer = 38,
  Loupe = 39,
  Grille = 40,
  Actionner = 41,
  Boite = 42,
  Alerte = 43,
  NomTropLong = 44,
  NomHorsAnsi = 45,
  TropDeFormes = 46,
  TropDElements = 47,
  QuestionSupprimer = 48,
  EffetSupprimer = 49,
  Renumerotation = 50,
  QuestionDeplacer = 51,
  EffetDeplacer = 52,
  LeDernier = 53,
  NonEnregistre = 54,
  OuvertureImpossible = 55,
  PasUneBibliotheque = 56,
  EnregistrementImpossible = 57,
  FiltreLna = 58,
  FiltreTxt = 59,
  SansTitre = 60,
  NomNouveau = 61,
  TailleReelle = 62,
  CouleurTexte = 63,
  FondTexte = 64,
  Formes = 65,
  Enregistre = 66,
  TexteRefuse = 67,
  Definitions = 68,
  SupprimerForme = 69,
  EtiquetteDX = 70,
  EtiquetteDY = 71,
  EtiquetteLargeur = 72,
  EtiquetteHauteur = 73,
  NomVide = 74,
  Ouvert = 75,
  Ancre = 76,
  EtiquetteSorte = 77,
  EcritureDansLesDonnees = 78,
};

inline int LangueCreateur = 1;  // 1 French, 2 English, 3 Spanish; ChargerTextesCreateur
inline std::vector<std::string>
    TextesCreateur;  // [k] text k in LangueCreateur; ChargerTextesCreateur

// Reads the texts of the language (1 to 3) from createur.bls in the data folder; false, with the
// texts left as they were, when the file cannot be opened or does not fit.
bool ChargerTextesCreateur(int langue);
// Text k; "#k" when the table holds no such text (a missing or older table).
std::string Texte(int k);
// Text k with each "%s" in turn replaced by the next argument.
std::string Texte(int k, const std::vector<std::string>& arguments);
void ReinitialiserTextesCreateur();

// The name of a shape kind (1 line, 2 rectangle, 3 ellipse, 4 rounded rectangle; another kind by
// its number), of a behaviour (0 to 3; another by its number), and the text that explains a
// behaviour.
std::string NomSorte(uint8_t sorte);
std::string NomComportement(uint8_t c);
int Explication(uint8_t c);
