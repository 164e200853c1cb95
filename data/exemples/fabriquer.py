#!/usr/bin/env python3
# Writes the circuit (.gct) and chart (.g7) of every example, byte by byte from the file layouts
# (24-byte component records; one 6319-byte chart record). The exercise files and statements
# beside them are written by hand. Run from this folder; the files it writes are committed.
import os
import struct

VERIN, MOTEUR, BOUTON, PIECE, LAMPE, TEMPO, PRESSE, INTER, CAPTEUR, TAPIS = range(1, 11)
ETAPE, TRANS, DIVOU, DIVET, CONVOU, CONVET, FIN, SAUT = 1, 2, 3, 4, 5, 6, 9, 10
FERMEOU, FERMEET = 55, 66
ROUGE, VERT, ORANGE, BLEU = 0x0000FF, 0x00A000, 0x0080FF, 0xA00000
PLUS, MOINS = 1, 2          # an action's Sens: out / in
VRAI, NON, DUREE = 1, 2, 3  # a term's Mode: the component's value, its negation, a step's time
OU, ET = 1, 2               # a term's Lien to the next one


def composant(genre, x, y, etat=2, numero=1, direction=1, param=0, double=0, couleur=BLEU):
    # 0 Genre | 1..3 pad | 4 X | 8 Y | 12 Taille | 13 Etat | 14 Numero | 15 Direction
    # 16 Couleur | 20 Param | 21 DoubleEffet | 22..23 pad
    return struct.pack('<B3xiiBBBBiBB2x', genre, x, y, 70, etat, numero, direction, couleur,
                       param, double)


def circuit(dossier, composants):
    with open(os.path.join(dossier, dossier + '.gct'), 'wb') as f:
        for c in composants:
            f.write(c)


def graf(dossier, elements, actions=None, termes=None):
    """elements: (code, numero) in insertion order; actions: {step: [(composant, sens)]};
    termes: {transition: [(objet, mode, lien)]}."""
    actions, termes = actions or {}, termes or {}
    b = bytearray(6319)
    for i, (code, numero) in enumerate(elements, start=1):
        b[2 * (i - 1)] = code
        b[2 * (i - 1) + 1] = numero
    # The fixed entries 100..104 the layout points cells at.
    for i, code in zip(range(100, 105), (60, FERMEET, FERMEOU, 51, 61)):
        b[2 * (i - 1)] = code
    for s, liste in actions.items():
        for k, (comp, sens) in enumerate(liste):
            o = 212 + 30 * (s - 1) + 3 * k
            b[o], b[o + 1] = comp, sens
    for t, liste in termes.items():
        for k, (objet, mode, lien) in enumerate(liste):
            o = 3212 + 30 * (t - 1) + 3 * k
            b[o], b[o + 1], b[o + 2] = objet, mode, lien
    nb = lambda code: max([n for c, n in elements if c == code] + [0])
    b[6312] = len(elements)
    b[6313] = nb(ETAPE)
    b[6314] = nb(TRANS)
    b[6317] = 0
    b[6318] = elements[-1][0]
    with open(os.path.join(dossier, dossier + '.g7'), 'wb') as f:
        f.write(bytes(b))


E = lambda n: (ETAPE, n)
T = lambda n: (TRANS, n)
C = lambda code: (code, 0)

# 1. A press on the start button sends a single-acting cylinder out until its rod reaches the
# end-of-stroke sensor; the step left, the rod springs back, and the chart waits until the
# sensor is free again. 1 cylinder, 2 end sensor, 3 start button.
circuit('1-verin', [composant(VERIN, 100, 100), composant(CAPTEUR, 208, 105),
                    composant(BOUTON, 300, 100, couleur=VERT)])
graf('1-verin', [E(1), T(1), E(2), T(2), E(3), T(3), C(FIN)],
     actions={2: [(1, PLUS)]},
     termes={1: [(3, VRAI, 0)], 2: [(2, VRAI, 0)], 3: [(2, NON, 0)]})

# 2. Two double-acting cylinders in sequence, A+ B+ A- B-, started by a button. A rod is back
# when it has left its end-of-stroke sensor. 1 A, 2 a1, 3 B, 4 b1, 5 start button.
circuit('2-sequence', [composant(VERIN, 100, 100, double=1), composant(CAPTEUR, 208, 105),
                       composant(VERIN, 100, 220, numero=2, double=1, couleur=ROUGE),
                       composant(CAPTEUR, 225, 225, numero=2),
                       composant(BOUTON, 320, 100, couleur=VERT)])
graf('2-sequence', [E(1), T(1), E(2), T(2), E(3), T(3), E(4), T(4), E(5), T(5), C(FIN)],
     actions={2: [(1, PLUS)], 3: [(3, PLUS)], 4: [(1, MOINS)], 5: [(3, MOINS)]},
     termes={1: [(5, VRAI, 0)], 2: [(2, VRAI, 0)], 3: [(4, VRAI, 0)], 4: [(2, NON, 0)],
             5: [(4, NON, 0)]})

# 3. A press closes only when the guard is shut and both hands are on their buttons; it stays
# down for a second, then opens, and the next stroke waits for both hands to leave.
# 1 press, 2 left-hand button, 3 right-hand button, 4 guard switch.
circuit('3-presse', [composant(PRESSE, 200, 60, direction=2, double=1),
                     composant(BOUTON, 80, 300, couleur=VERT),
                     composant(BOUTON, 340, 300, numero=2, couleur=VERT),
                     composant(INTER, 210, 300, couleur=ROUGE)])
graf('3-presse', [E(1), T(1), E(2), T(2), E(3), T(3), C(FIN)],
     actions={2: [(1, PLUS)], 3: [(1, MOINS)]},
     termes={1: [(2, VRAI, ET), (3, VRAI, ET), (4, VRAI, 0)], 2: [(2, DUREE, 100)],
             3: [(2, NON, ET), (3, NON, 0)]})

# 4. The conveyor brings the workpiece to the sensor at its end and stops; the press above the
# sensor then makes three strokes, counted by the steps: while the press opens after stroke k,
# lamp k is lit. 1 conveyor, 2 workpiece, 3 sensor, 4 press, 5 start button, 6..8 lamps 1..3.
# Laid out lower than the runner's scenario, so that the press stands inside the window.
circuit('4-tapis', [composant(TAPIS, 100, 250, etat=0), composant(PIECE, 190, 245, couleur=ROUGE),
                    composant(CAPTEUR, 270, 245),
                    composant(PRESSE, 260, 50, direction=2, double=1),
                    composant(BOUTON, 100, 400, couleur=VERT),
                    composant(LAMPE, 220, 400, couleur=VERT),
                    composant(LAMPE, 300, 400, numero=2, couleur=VERT),
                    composant(LAMPE, 380, 400, numero=3, couleur=VERT)])
graf('4-tapis', [E(1), T(1), E(2), T(2), E(3), T(3), E(4), T(4), E(5), T(5), E(6), T(6), E(7),
                 T(7), E(8), T(8), C(FIN)],
     actions={2: [(1, PLUS)], 3: [(4, PLUS)], 4: [(4, MOINS), (6, PLUS)], 5: [(4, PLUS)],
              6: [(4, MOINS), (7, PLUS)], 7: [(4, PLUS)], 8: [(4, MOINS), (8, PLUS)]},
     termes={1: [(5, VRAI, 0)], 2: [(3, VRAI, 0)], 3: [(3, DUREE, 20)], 4: [(4, DUREE, 20)],
             5: [(5, DUREE, 20)], 6: [(6, DUREE, 20)], 7: [(7, DUREE, 20)],
             8: [(8, DUREE, 20)]})

# 5. A traffic light: green three seconds, amber one second, red three seconds, and again; the
# ticks last 20 ms (the exercise sets it), so a step's time of 150 ticks is three seconds.
# 1 red lamp, 2 amber lamp, 3 green lamp.
circuit('5-feux', [composant(LAMPE, 150, 60, couleur=ROUGE),
                   composant(LAMPE, 150, 130, numero=2, couleur=ORANGE),
                   composant(LAMPE, 150, 200, numero=3, couleur=VERT)])
graf('5-feux', [E(1), T(1), E(2), T(2), E(3), T(3), C(FIN)],
     actions={1: [(3, PLUS)], 2: [(2, PLUS)], 3: [(1, PLUS)]},
     termes={1: [(1, DUREE, 150)], 2: [(2, DUREE, 50)], 3: [(3, DUREE, 150)]})

# 6. A parallel sequence: one press of the button sends both cylinders out at once, each branch
# at its own pace (A's branch lights the lamp once A is out); both back together once both are
# out. 1 A, 2 a1, 3 B, 4 b1, 5 start button, 6 lamp.
circuit('6-parallele', [composant(VERIN, 100, 100, double=1), composant(CAPTEUR, 208, 105),
                        composant(VERIN, 100, 220, numero=2, double=1, couleur=ROUGE),
                        composant(CAPTEUR, 225, 225, numero=2),
                        composant(BOUTON, 320, 100, couleur=VERT),
                        composant(LAMPE, 320, 220, couleur=ORANGE)])
graf('6-parallele', [E(1), T(1), C(DIVET), E(2), T(2), E(3), C(CONVET), E(4), C(FERMEET), T(3),
                     E(5), T(4), C(FIN)],
     actions={2: [(1, PLUS)], 3: [(6, PLUS)], 4: [(3, PLUS)], 5: [(1, MOINS), (3, MOINS)]},
     termes={1: [(5, VRAI, 0)], 2: [(2, VRAI, 0)], 3: [(4, VRAI, 0)],
             4: [(2, NON, ET), (4, NON, 0)]})
