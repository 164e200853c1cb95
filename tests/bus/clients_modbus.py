#!/usr/bin/python3
"""Modbus clients nobody here wrote (pymodbus, mbpoll) against grafsim-run --modbus.

usage: clients_modbus.py GRAFSIM-RUN CIRCUIT.gct SCENARIO

Starts the runner on 127.0.0.1 and a free port, plays the scenario, and exits 0 when every
answer was the one expected; what went wrong goes to stderr. Scenarios: automate, unite,
illegale, ecrivain, mauvais, sixieme, observe, port_pris.
"""
import os
import socket
import subprocess
import sys
import threading
import time

from pymodbus.client import ModbusTcpClient

RUNNER, CIRCUIT, SCENARIO = sys.argv[1], sys.argv[2], sys.argv[3]
fautes = []


def faute(texte):
    fautes.append(texte)
    print("FAULT:", texte, file=sys.stderr)


def port_libre():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def lancer(port, ticks, *options, fichiers=None):
    p = subprocess.Popen([RUNNER, "--modbus", f"127.0.0.1:{port}", "--ticks", str(ticks),
                          "--cylinder-speed", "10", *options, *(fichiers or [CIRCUIT])],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    ligne = p.stderr.readline()
    if "serving Modbus" not in ligne:
        faute("runner did not serve: " + ligne + p.stderr.read())
        p.kill()
        sys.exit(1)
    return p


def fin(p):
    sortie, erreurs = p.communicate(timeout=60)
    if p.returncode != 0:
        faute(f"runner exit {p.returncode}: {erreurs}")
    return sortie, erreurs


def client(port):
    c = ModbusTcpClient("127.0.0.1", port=port, timeout=2, retries=0)
    if not c.connect():
        faute("pymodbus could not connect")
        sys.exit(1)
    return c


def mbpoll(port, *arguments):
    r = subprocess.run(["mbpoll", "-m", "tcp", "-p", str(port), "-1", "-o", "1", *arguments],
                       capture_output=True, text=True, timeout=30)
    return r.returncode, r.stdout + r.stderr


def attendre(condition, secondes, quoi):
    fin_ = time.monotonic() + secondes
    while time.monotonic() < fin_:
        if condition():
            return True
        time.sleep(0.01)
    faute("timed out waiting for " + quoi)
    return False


def automate():
    """A script PLC extends cylinder 1 until its extended input turns on, then stops it."""
    port = port_libre()
    p = lancer(port, 400)
    plc = client(port)
    sorti = False
    debut = time.monotonic()
    while not sorti and time.monotonic() - debut < 3:
        r = plc.read_discrete_inputs(1000, 2, slave=1)
        if r.isError():
            faute(f"read discrete inputs: {r}")
            break
        sorti = r.bits[1]
        if not sorti:
            if plc.write_coil(1000, True, slave=1).isError():
                faute("write coil 1000")
        time.sleep(0.01)
    if not sorti:
        faute("the extended input never turned on")
    plc.write_coil(1000, False, slave=1)
    course = plc.read_input_registers(1000, 1, slave=1)
    if course.isError() or course.registers[0] < 50:
        faute(f"stroke after extension: {course}")
    plc.close()
    sortie, _ = fin(p)
    if "component 1 genre 1 x 100 y 100 etat 52" not in sortie:
        faute("final state: " + sortie)


def unite():
    """Unit ids 0 and 255 are answered beside the configured one; another is not."""
    port = port_libre()
    p = lancer(port, 300, "--unit", "7")
    for u in ("7", "0", "255"):
        code, texte = mbpoll(port, "-a", u, "-t", "1", "-r", "1", "-c", "2", "127.0.0.1")
        if code != 0 or "[1]: \t1" not in texte.replace(" ", "") and "[1]:1" not in texte.replace(" ", "").replace("\t", ""):
            faute(f"unit {u}: {code} {texte}")
    code, texte = mbpoll(port, "-a", "8", "-t", "1", "-r", "1", "127.0.0.1")
    if code == 0 and "timeout" not in texte.lower():
        faute(f"unit 8 answered: {texte}")
    fin(p)


def illegale():
    """An address outside the map gets exception 02, a value that cannot be one 03."""
    port = port_libre()
    p = lancer(port, 300)
    code, texte = mbpoll(port, "-t", "0", "-r", "2", "127.0.0.1")  # coil 1: no component
    if code == 0 or "illegal data address" not in texte.lower():
        faute(f"coil 1: {code} {texte}")
    c = client(port)
    r = c.read_holding_registers(0, 1, slave=1)
    if not r.isError() or getattr(r, "exception_code", None) != 2:
        faute(f"holding register 0: {r}")
    r = c.read_input_registers(0, 126, slave=1)
    if not r.isError() or getattr(r, "exception_code", None) != 3:
        faute(f"126 input registers: {r}")
    for fonction in (8, 0x2B, 0x41):
        s = socket.create_connection(("127.0.0.1", port))
        s.settimeout(1)
        s.sendall(bytes([0, 5, 0, 0, 0, 4, 1, fonction, 0, 0]))
        try:
            r = s.recv(100)
            if r[7:9] != bytes([fonction | 0x80, 1]):
                faute(f"function {fonction} answered {r!r}")
        except OSError as e:
            faute(f"function {fonction}: {e}")
        s.close()
    c.close()
    fin(p)


def ecrivain():
    """The first client that writes owns the coils: a second one gets 06, and every one reads."""
    port = port_libre()
    p = lancer(port, 400)
    a = client(port)
    if a.write_coil(4000, True, slave=1).isError():
        faute("first writer refused")
    code, texte = mbpoll(port, "-t", "0", "-r", "4001", "127.0.0.1", "0")
    if code == 0 or "busy" not in texte.lower():
        faute(f"second writer: {code} {texte}")
    code, texte = mbpoll(port, "-t", "0", "-r", "4001", "127.0.0.1")
    if code != 0 or "[4001]: \t1" not in texte and "[4001]:\t1" not in texte.replace(" ", ""):
        faute(f"second client reading: {code} {texte}")
    a.close()
    # The server sees the first writer go when its disconnection arrives: until then 06.
    resultat = []

    def ecrit():
        resultat[:] = mbpoll(port, "-t", "0", "-r", "4001", "127.0.0.1", "0")
        return resultat[0] == 0

    attendre(ecrit, 5, f"a writer after the first went ({resultat})")
    fin(p)


def brut(port, octets, pause=0.0, garder=False):
    s = socket.create_connection(("127.0.0.1", port))
    for i in range(0, len(octets), 1 if pause else len(octets)):
        s.sendall(octets[i:i + (1 if pause else len(octets))])
        if pause:
            time.sleep(pause)
    return s


def mauvais():
    """Garbage, partial frames, oversized requests, slow bytes and a disconnect mid-request
    leave a good client answered on every scan."""
    port = port_libre()
    p = lancer(port, 600)
    bon = client(port)
    arret = threading.Event()
    erreurs_bon = []
    scans = [0]

    def scanner():
        while not arret.is_set():
            r = bon.read_discrete_inputs(0, 2, slave=1)
            if r.isError():
                erreurs_bon.append(str(r))
            scans[0] += 1
            time.sleep(0.01)

    t = threading.Thread(target=scanner)
    t.start()
    lire = bytes([0, 9, 0, 0, 0, 6, 1, 2, 0, 0, 0, 2])

    def mechant(nom, action):
        try:
            action()
        except OSError as e:
            print(f"{nom}: {e}", file=sys.stderr)

    def ordures():
        s = brut(port, bytes(range(256)) * 4)
        time.sleep(0.3)
        s.close()

    def partielle():
        s = brut(port, lire[:9])
        time.sleep(1.0)
        s.close()

    def trop_grande():
        s = brut(port, bytes([0, 1, 0, 0, 0xFF, 0xFF, 1, 3]) + bytes(600))
        time.sleep(0.3)
        s.close()
        # Five clients at most: this one comes once another has gone. On a busy machine the
        # server may not have seen that one go yet, and refuses this one as a sixth: it tries
        # again until a place is free, as a real client reconnects.
        requete = bytes([0, 2, 0, 0, 0, 6, 1, 3, 0, 0, 0x07, 0xD0])  # 2000 registers
        derniere = "no answer"
        for _ in range(20):
            s2 = brut(port, requete)
            s2.settimeout(2)
            try:
                r = s2.recv(100)
            except OSError as e:
                r, derniere = b"", str(e)
            s2.close()
            if r:
                if r[7:9] != b"\x83\x03":
                    faute(f"2000 registers answered {r!r}")
                break
            time.sleep(0.2)
        else:
            faute(f"2000 registers: {derniere}")

    def lente():
        s = brut(port, lire, pause=0.05)
        s.settimeout(1)
        try:
            r = s.recv(100)
            if r[7:8] != b"\x02":
                faute(f"slow client answered {r!r}")
        except OSError as e:
            faute(f"slow client: {e}")
        s.close()

    def coupe():
        for _ in range(5):
            s = brut(port, lire[:10])
            s.close()
            time.sleep(0.05)

    mechants = [threading.Thread(target=mechant, args=(f.__name__, f))
                for f in (ordures, partielle, trop_grande, lente)]
    for m in mechants:
        m.start()
    for m in mechants:
        m.join()
    coupe()
    time.sleep(0.3)
    arret.set()
    t.join()
    if erreurs_bon:
        faute(f"the good client lost {len(erreurs_bon)} of {scans[0]} answers: {erreurs_bon[:3]}")
    if scans[0] < 50:
        faute(f"the good client scanned only {scans[0]} times")
    # Still served afterwards.
    if bon.read_input_registers(0, 2, slave=1).isError():
        faute("no answer after the bad clients")
    bon.close()
    fin(p)


def sixieme():
    """Five clients at once; a sixth is closed at once, and gets in once one leaves."""
    port = port_libre()
    p = lancer(port, 400)
    cinq = [client(port) for _ in range(5)]
    for c in cinq:
        if c.read_discrete_inputs(0, 1, slave=1).isError():
            faute("one of the five is not answered")
    s = socket.create_connection(("127.0.0.1", port))
    s.settimeout(1)
    s.sendall(bytes([0, 1, 0, 0, 0, 6, 1, 2, 0, 0, 0, 1]))
    try:
        if s.recv(100) != b"":
            faute("the sixth client was answered")
    except ConnectionResetError:
        pass
    except socket.timeout:
        faute("the sixth client was left hanging")
    s.close()
    cinq.pop().close()

    def entre():
        c = ModbusTcpClient("127.0.0.1", port=port, timeout=1, retries=0)
        try:
            return c.connect() and not c.read_discrete_inputs(0, 1, slave=1).isError()
        except Exception:  # refused while the server has not seen the other one go
            return False
        finally:
            c.close()

    attendre(entre, 5, "a client after one left")
    for k in cinq:
        k.close()
    fin(p)


def observe():
    """With a chart the chart drives the plant: the PLC reads its run and cannot write."""
    port = port_libre()
    dossier = os.path.dirname(CIRCUIT)
    p = lancer(port, 300, fichiers=[os.path.join(dossier, "aller.gct"),
                                    os.path.join(dossier, "aller.g7")])
    c = client(port)
    if not attendre(lambda: not c.read_discrete_inputs(0, 1, slave=1).isError(), 3, "an answer"):
        return
    r = c.write_coil(1000, True, slave=1)
    if not r.isError() or getattr(r, "exception_code", None) != 1:
        faute(f"a write while the chart runs: {r}")
    avant = c.read_input_registers(0, 1, slave=1).registers[0]
    time.sleep(0.3)
    apres = c.read_input_registers(0, 1, slave=1).registers[0]
    if apres <= avant or not c.read_discrete_inputs(0, 1, slave=1).bits[0]:
        faute(f"the run is not seen going: ticks {avant} then {apres}")
    # The chart works the cylinder by itself, and the PLC sees its stroke move.
    courses = set()
    attendre(lambda: courses.add(c.read_input_registers(1000, 1, slave=1).registers[0]) or
             len(courses) > 1, 2, "the chart moving the cylinder")
    c.close()
    fin(p)


def port_pris():
    """A port that is taken ends the runner with 1 and says which."""
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen()
    port = s.getsockname()[1]
    r = subprocess.run([RUNNER, "--modbus", str(port), "--ticks", "5", CIRCUIT],
                       capture_output=True, text=True, timeout=30)
    if r.returncode != 1 or f"127.0.0.1:{port}" not in r.stderr:
        faute(f"taken port: {r.returncode} {r.stderr}")
    s.close()


globals()[SCENARIO]()
sys.exit(1 if fautes else 0)
