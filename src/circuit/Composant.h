#pragma once
// The circuit: its components, the editor state kept with it, and the settings.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"

// Component type codes (Genre).
enum : uint8_t {
  Verin = 1,
  Moteur = 2,
  BoutonPoussoir = 3,
  Piece = 4,
  Lampe = 5,
  Temporisateur = 6,
  Presse = 7,
  Interrupteur = 8,
  Capteur = 9,
  Tapis = 10,
  ElementPerso = 20,
};

// One component; also the .gct record (codec in FichierGct.h).
struct TComposant {
  uint8_t Genre = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Taille = 0;
  uint8_t Etat = 0;
  uint8_t Numero = 0;
  uint8_t Direction = 0;  // 1 right, 2 down, 3 left, 4 up
  TCouleur Couleur = 0;
  uint8_t Param = 0;
  uint8_t DoubleEffet = 0;
  friend bool operator==(const TComposant&, const TComposant&) = default;
};

constexpr int32_t MaxComposants = 255;  // numbers are one byte

// [0] unused; NbComposants + 2 records after every change of the count (the last one spare).
inline std::vector<TComposant> Composants;  // NouveauCircuit, Open, Add, Paste, Delete, dialog
inline int32_t NbComposants = 0;            // NouveauCircuit, Open, Add, Paste, Delete, dialog
inline std::string NomFichier = "Nouveau";  // NouveauCircuit, Open, a save under a name
// Changes not saved yet: set by the editing commands (add, modify, drag, paste, cut, delete),
// cleared by NouveauCircuit (New, Open) and a save. Working the components does not set it.
inline bool CircuitModifie = false;

// Editor state.
inline int32_t DecalageX = 0, DecalageY = 0;  // view offset: NouveauCircuit, view scroll and shifts
inline int32_t DernierX = 0, DernierY = 0;    // last mouse position: NouveauCircuit, mouse move
inline uint8_t Selection = 0;                 // mouse up, Delete, NouveauCircuit, engine
inline uint8_t SelectionPrecedente = 0;       // mouse up, Delete, NouveauCircuit, engine
inline uint8_t ComposantTenu = 0;             // mouse down/up, NouveauCircuit, engine

// [0] language 1..3, [1] names shown, [2] cylinder speed 0..54, [3] motor speed.
inline std::array<uint8_t, 4> Reglages = {1, 1, 3, 4};  // Form1 creation, NouveauCircuit, commands

inline TCouleur CouleurFond = 0xF0FAFF;  // background colour command

// Mouse work and editing commands.
inline bool ModeDefilement = false;     // ToolButton1, mouse down with another button
inline bool DefilementEnCours = false;  // view-scroll drag
inline int32_t DefilementX = 0, DefilementY = 0;
inline TComposant PressePapiers;    // Copy; survives NouveauCircuit and Open
inline uint8_t NumeroEdite = 0;     // Add, Modify: the record the dialog works on
inline uint8_t EnModification = 0;  // 0 add, 1 modify; Form2 deactivation

// Component dialog.
inline TComposant ComposantEnCours;  // carried between uses of the dialog
inline uint8_t Abandon = 0;          // 1 from activation until VALIDER accepts

// What the main window shows beside the drawing; the window mirrors it through SurEtatForm1.
enum class TCurseur { Defaut, Main, Deplacement };
struct TEtatForm1 {
  std::string Panneau;                  // StatusBar1's only panel: mouse move, About
  TCurseur Curseur = TCurseur::Defaut;  // mouse move, ToolButton1
  bool ToolButton1Enfonce = false;      // ToolButton1 (view-scroll mode shown marked)
  bool MarqueNoms = true;               // nomdescomposant1 shows picture 10: names shown, New
  // A passing word in the status bar (a file saved or opened, and where), numbered so that the
  // window shows each one once.
  std::string Annonce;
  uint32_t NumeroAnnonce = 0;
};
inline TEtatForm1 EtatForm1;
inline std::function<void()> SurEtatForm1;  // set by the main window
void SignalerEtatForm1();                   // calls SurEtatForm1 when set
void Annoncer(const std::string& texte);    // a new Annonce, signalled

// Resizes Composants to NbComposants + 2 records, keeping what it holds.
void AjusterComposants();

// Starts an empty circuit (settings and view reset, main window repainted in CouleurFond).
void NouveauCircuit();

void ReinitialiserCircuit();  // start-up state of every global above
