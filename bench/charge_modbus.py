#!/usr/bin/python3
"""The fieldbus server under load: answer times and the tick's regularity.

    make build && /usr/bin/python3 bench/charge_modbus.py build/bin/grafsim-run

Starts grafsim-run --modbus on 127.0.0.1 and a free port with the 255-component circuit this
script writes (every kind of component, so every table of the map is read), ticking every
10 ms for 10 s. Five PLC clients each scan every 10 ms: a read of 2 discrete inputs, 8 input
registers and 8 coils, and (for the first one) a write of a coil, each request timed from its
send to its whole answer. The clients frame the requests themselves on plain sockets, so the
time measured is the server's and the loopback's, not a client library's.

A second run replaces one of the five by a bad client that sends, in turn, garbage, a partial
frame left hanging, an oversized request, a request one byte every 50 ms, and a request cut by
a disconnect.

Prints, per run: answers, median and p99 answer time (ms), failures, and the worst gap between
two ticks that the runner reports (grafsim-run prints it at the end of a served run).
"""
import os
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

RUNNER = sys.argv[1]
SECONDES = 10
INTERVALLE = 10


def circuit(chemin):
    def rec(genre, x, y, etat, numero, double=0):
        return struct.pack("<B3xiiBBBBiBB2x", genre, x, y, 70, etat, numero, 1, 0xFF, 5, double)
    genres = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]
    octets = b""
    comptes = {}
    for i in range(255):
        g = genres[i % len(genres)]
        comptes[g] = comptes.get(g, 0) + 1
        octets += rec(g, 40 * (i % 30), 60 * (i // 30), 2, comptes[g], double=1)
    with open(chemin, "wb") as f:
        f.write(octets)


def port_libre():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    p = s.getsockname()[1]
    s.close()
    return p


def trame(tid, pdu):
    return struct.pack(">HHHB", tid & 0xFFFF, 0, len(pdu) + 1, 1) + pdu


def recevoir(s):
    tete = b""
    while len(tete) < 6:
        morceau = s.recv(6 - len(tete))
        if not morceau:
            raise ConnectionError("closed")
        tete += morceau
    reste = struct.unpack(">H", tete[4:6])[0]
    corps = b""
    while len(corps) < reste:
        morceau = s.recv(reste - len(corps))
        if not morceau:
            raise ConnectionError("closed")
        corps += morceau
    return tete + corps


def bon_client(port, ecrit, temps, echecs, arret):
    s = socket.create_connection(("127.0.0.1", port))
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    s.settimeout(2)
    requetes = [bytes([2, 0, 0, 0, 2]), bytes([4, 0x03, 0xE8, 0, 8]), bytes([1, 0x03, 0xE8, 0, 8])]
    tid = 0
    prochain = time.monotonic()
    while not arret.is_set():
        liste = list(requetes)
        if ecrit:
            liste.append(bytes([5, 0x0F, 0xA0, 0xFF if tid % 2 else 0, 0]))
        for pdu in liste:
            tid += 1
            debut = time.perf_counter()
            try:
                s.sendall(trame(tid, pdu))
                r = recevoir(s)
                temps.append((time.perf_counter() - debut) * 1000)
                if r[7] & 0x80:
                    echecs.append(r[7:9].hex())
            except OSError as e:
                echecs.append(str(e))
                return
        prochain += INTERVALLE / 1000
        time.sleep(max(0, prochain - time.monotonic()))
    s.close()


def mauvais_client(port, arret):
    lire = trame(1, bytes([2, 0, 0, 0, 2]))
    etape = 0
    while not arret.is_set():
        try:
            s = socket.create_connection(("127.0.0.1", port))
            if etape == 0:
                s.sendall(os.urandom(700))
                time.sleep(0.2)
            elif etape == 1:
                s.sendall(lire[:9])
                time.sleep(0.5)
            elif etape == 2:
                s.sendall(struct.pack(">HHHB", 1, 0, 0xFFFF, 1) + bytes(2000))
                time.sleep(0.2)
            elif etape == 3:
                for b in lire:
                    s.sendall(bytes([b]))
                    time.sleep(0.05)
                s.settimeout(1)
                s.recv(100)
            else:
                s.sendall(lire[:10])
            s.close()
        except OSError:
            pass
        etape = (etape + 1) % 5
        time.sleep(0.05)


def mesurer(gct, mauvais):
    port = port_libre()
    ticks = SECONDES * 1000 // INTERVALLE
    p = subprocess.Popen([RUNNER, "--modbus", f"127.0.0.1:{port}", "--ticks", str(ticks),
                          "--interval", str(INTERVALLE), "--watchdog", "0", gct],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    p.stderr.readline()
    arret = threading.Event()
    temps, echecs = [], []
    bons = 4 if mauvais else 5
    fils = [threading.Thread(target=bon_client, args=(port, i == 0, temps, echecs, arret))
            for i in range(bons)]
    if mauvais:
        fils.append(threading.Thread(target=mauvais_client, args=(port, arret)))
    for f in fils:
        f.start()
    time.sleep(SECONDES - 1)
    arret.set()
    for f in fils:
        f.join()
    erreurs = p.communicate()[1]
    ecart = [l for l in erreurs.splitlines() if "worst gap" in l]
    temps.sort()
    p99 = temps[int(len(temps) * 0.99)] if temps else float("nan")
    print(f"{'with a bad client' if mauvais else '5 good clients':18} answers {len(temps):6}  "
          f"median {statistics.median(temps):.3f} ms  p99 {p99:.3f} ms  failures {len(echecs)} {sorted(set(echecs))[:3]}  "
          f"{ecart[0].split(': ', 1)[1] if ecart else 'no gap reported'}")


with tempfile.TemporaryDirectory() as dossier:
    gct = os.path.join(dossier, "charge.gct")
    circuit(gct)
    mesurer(gct, False)
    mesurer(gct, True)
