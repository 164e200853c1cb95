#pragma once
// Start-up: the splash window's fade-in and hand-over to the main window, the element library
// load, and the splash picture's size, place and paint.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Canevas.h"
#include "platform/Minuterie.h"

inline uint8_t NiveauFondu = 0;  // the splash opacity, 0 transparent .. 255 opaque; TickFondu
// The splash window's Timer1: 1 ms, enabled from creation, off for good at the hand-over
// (TickFondu). Tdegradi mirrors it onto its Qt timer.
inline TMinuterie Timer1Degradi = {true, 1, {}};
// Sets the splash window's opacity (0..255); installed by Tdegradi, by tests to watch the fade.
inline std::function<void(uint8_t)> SurOpaciteDegradi;

// The size of the splash window when its picture is missing or unreadable: a plain window that
// shows only TexteCredit.
constexpr int32_t LargeurDegradiSansImage = 320;
constexpr int32_t HauteurDegradiSansImage = 60;

// One tick of Timer1: the opacity grows by one up to 255; the tick after that shows the main
// window, stops the timer, hides the splash window and loads the element library.
void TickFondu();

// Reads data/1.lna into ElementsPerso[1..NbElementsPerso]; " NO NEW COMPONENT " when the file is
// missing, empty or a record cannot be read whole (what was read whole stays); only the first 255
// records of a larger library (message 34).
void ChargerBibliotheque();
// The library's file changed while the program runs (the creator saved it): read again, quietly.
// A file read whole and not the same as the one in use replaces the library, the circuit is drawn
// again and the status bar says so (message 225); anything else leaves the library as it is.
// True when it was replaced.
bool RechargerBibliotheque();
// The bytes of the library in use, as last read: a change of the file that leaves them the same
// is no change.
inline std::vector<uint8_t> OctetsBibliothequeLue;

struct TTaille {
  int32_t Largeur = 0;
  int32_t Hauteur = 0;
};
// The splash window's size: its picture's, read from data/Vortelbrin.bmp.
TTaille TailleDegradi();
// The top-left corner that centres a window of size (l, h) on a screen of size (el, eh), halves
// rounded toward zero as the designed window did.
TPoint PositionCentree(int32_t el, int32_t eh, int32_t l, int32_t h);
// The splash window's paint: its picture at (0, 0) with white made the window's colour, then
// TexteCredit at (1, 0). The picture is read from its file at every paint.
void PeindreDegradi(Canevas& c, TCouleur couleurFenetre);

// Click on the splash window, and its deactivation: it hides.
void DegradiClick();

void ReinitialiserDemarrage();  // start-up state of the globals above
