#!/usr/bin/env python3
# Tunes weights of the evaluation by SPSA: each iteration perturbs all parameters at once by ±c,
# lets θ+ play θ− in one `quarne-cli match` and moves θ along the result.
#
#   scripts/tune.py PARAMETER GRUNDGEWICHTE --zustand ORDNER [--iterationen N] [--spiele N]
#       [--tiefe N | --zeit SEK] [--eroeffnung K] [--parallel P] [--keim K] [--cli PFAD]
#       [--a A] [--A A] [--alpha X] [--gamma X]
#       [--slurm [--jobs J] [--sbatch "OPTIONEN"]]
#
# PARAMETER: one line "NAME START C MIN MAX" per tuned weight, C the size of the perturbation
# ('#' starts a comment). GRUNDGEWICHTE: a weights file with the names that stay fixed (e.g. the
# switches that turn the tuned terms on); "standard" for none.
#
# Each parameter is counted in units of its C, so one gain fits weights of any size: with
# r = (W-L)/games of θ+ against θ−, iteration k (from 0) moves θ by
#   a_k * C * r * Δ / (2 c_k),  a_k = a / (k+1+A)^alpha,  c_k = 1 / (k+1)^gamma,
# and perturbs by c_k * C. Defaults a=10, A=5, alpha=0.602, gamma=0.101: a result of +10 % in
# the first iteration moves each parameter by about C/6.
#
# ORDNER/zustand.txt holds the iteration reached, θ and one line per iteration; it is replaced
# after every iteration, so the same call resumes after the last finished one (an interrupted
# iteration is played again from its start). ORDNER/ergebnis.txt is the current θ as a weights
# file (with the fixed names), for --gewichte or match --b. ORDNER/iteration-K/ keeps the games.
#
# --slurm: the games of an iteration run as a job array of J tasks (sbatch --wait), each with its
# share of the games, its own seed and opening order, and its own folder. The folder must be
# shared by all nodes.
import math
import os
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

LEERE_STELLUNG = "........................ W 0 0"
ERGEBNIS_ZEILE = re.compile(r"^Ergebnis: (\d+) (\d+) (\d+)$", re.M)


class Fehler(Exception):
    """A German message for the user; exit code with it."""

    def __init__(self, text, code=2):
        super().__init__(text)
        self.code = code


def aufruf():
    kopf, drin = [], False
    for zeile in Path(__file__).read_text(encoding="utf-8").splitlines():
        drin = drin or zeile.startswith("#   scripts")
        if drin and zeile == "#":
            break
        if drin:
            kopf.append(zeile[2:])
    print("Aufruf:\n" + "\n".join(kopf), file=sys.stderr)
    sys.exit(2)


def zahl(text, name, ganz=False, mindestens=None, hoechstens=None):
    try:
        wert = int(text) if ganz else float(text)
    except ValueError:
        raise Fehler(f"{name} muss eine {'ganze ' if ganz else ''}Zahl sein, nicht „{text}“.")
    if not math.isfinite(wert) or (mindestens is not None and wert < mindestens) or (
            hoechstens is not None and wert > hoechstens):
        grenzen = f" von {mindestens} bis {hoechstens}" if hoechstens is not None else \
            f" ab {mindestens}"
        raise Fehler(f"{name} muss eine {'ganze ' if ganz else ''}Zahl{grenzen} sein, "
                     f"nicht „{text}“.")
    return wert


def lies_optionen(argumente):
    o = {"iterationen": 50, "spiele": 100, "tiefe": None, "zeit": None, "eroeffnung": 2,
         "parallel": 1, "keim": 1, "cli": None, "zustand": None, "a": 10.0, "A": 5.0,
         "alpha": 0.602, "gamma": 0.101, "slurm": False, "jobs": 4, "sbatch": ""}
    werte = {"--iterationen", "--spiele", "--tiefe", "--zeit", "--eroeffnung", "--parallel",
             "--keim", "--cli", "--zustand", "--a", "--A", "--alpha", "--gamma", "--jobs",
             "--sbatch"}
    dateien = []
    i = 0
    while i < len(argumente):
        arg = argumente[i]
        if arg == "--slurm":
            o["slurm"] = True
            i += 1
        elif arg in werte:
            if i + 1 >= len(argumente):
                raise Fehler(f"Nach {arg} fehlt der Wert.")
            o[arg[2:]] = argumente[i + 1]
            i += 2
        elif arg.startswith("--"):
            print(f"Unbekannte Option {arg}", file=sys.stderr)
            aufruf()
        else:
            dateien.append(arg)
            i += 1
    if len(dateien) != 2 or not o["zustand"]:
        aufruf()
    o["parameter"], o["grund"] = dateien
    o["iterationen"] = zahl(o["iterationen"], "Die Zahl der Iterationen", True, 1, 1000000)
    o["spiele"] = zahl(o["spiele"], "Die Zahl der Partien je Iteration", True, 2, 1000000)
    if o["spiele"] % 2:
        raise Fehler("Die Zahl der Partien je Iteration muss gerade sein: jede Eröffnung "
                     "spielt θ+ einmal mit Weiß und einmal mit Schwarz.")
    if o["tiefe"] is not None and o["zeit"] is not None:
        raise Fehler("Nur eine der Optionen --tiefe und --zeit ist erlaubt.")
    if o["tiefe"] is not None:
        zahl(o["tiefe"], "Die Tiefe", True, 1, 16)
    if o["zeit"] is not None:
        zahl(o["zeit"].replace(",", "."), "Die Denkzeit in Sekunden", False, 0.01, 600)
    o["eroeffnung"] = zahl(o["eroeffnung"], "Die Eröffnung nach --eroeffnung", True, 0, 4)
    o["parallel"] = zahl(o["parallel"], "--parallel", True, 1, 128)
    o["keim"] = zahl(o["keim"], "Der Keim", True, 0, 1 << 20)
    o["jobs"] = zahl(o["jobs"], "Die Zahl der Jobs", True, 1, 10000)
    if o["slurm"] and o["jobs"] > o["spiele"] // 2:
        raise Fehler(f"Mit {o['spiele']} Partien je Iteration gibt es höchstens "
                     f"{o['spiele'] // 2} Jobs: jeder spielt ganze Paare von Partien.")
    for name in ("a", "A", "alpha", "gamma"):
        o[name] = zahl(o[name], f"--{name}", False, 0)
    if o["cli"] is None:
        o["cli"] = shutil.which("quarne-cli")
        if o["cli"] is None:
            raise Fehler("quarne-cli ist nicht im PATH; bitte --cli PFAD angeben.")
    o["cli"] = os.path.abspath(o["cli"])
    if not os.access(o["cli"], os.X_OK):
        raise Fehler(f"{o['cli']} ist kein ausführbares Programm.")
    if o["slurm"] and shutil.which("sbatch") is None:
        raise Fehler("sbatch fehlt: ist Slurm installiert und SLURM_CONF gesetzt?")
    return o


def lies_parameter(datei):
    try:
        text = Path(datei).read_text(encoding="utf-8")
    except OSError:
        raise Fehler(f"Die Parameterdatei {datei} kann nicht gelesen werden.")
    parameter = []
    for nr, zeile in enumerate(text.splitlines(), 1):
        zeile = zeile.split("#", 1)[0].strip()
        if not zeile:
            continue
        teile = zeile.split()
        ort = f"{datei}, Zeile {nr}"
        if len(teile) != 5:
            raise Fehler(f"{ort}: Erwartet wird „NAME START C MIN MAX“.")
        name = teile[0]
        try:
            start, c, unten, oben = (float(t.replace(",", ".")) for t in teile[1:])
        except ValueError:
            raise Fehler(f"{ort}: START, C, MIN und MAX müssen Zahlen sein.")
        if not all(map(math.isfinite, (start, c, unten, oben))):
            raise Fehler(f"{ort}: START, C, MIN und MAX müssen endliche Zahlen sein.")
        if c <= 0:
            raise Fehler(f"{ort}: C muss größer als 0 sein.")
        if not unten <= start <= oben:
            raise Fehler(f"{ort}: START muss zwischen MIN und MAX liegen.")
        if any(p["name"] == name for p in parameter):
            raise Fehler(f"{ort}: {name} steht mehrfach in der Datei.")
        parameter.append({"name": name, "start": start, "c": c, "min": unten, "max": oben})
    if not parameter:
        raise Fehler(f"Die Parameterdatei {datei} nennt keinen Parameter.")
    return parameter


def lies_grund(datei, namen):
    """The base file's lines, without those that name a tuned parameter."""
    if datei == "standard":
        return []
    try:
        text = Path(datei).read_text(encoding="utf-8")
    except OSError:
        raise Fehler(f"Die Gewichtsdatei {datei} kann nicht gelesen werden.")
    zeilen = []
    for zeile in text.splitlines():
        name = zeile.split("=", 1)[0].strip()
        if "=" in zeile and not zeile.lstrip().startswith("#") and name in namen:
            continue
        zeilen.append(zeile)
    return zeilen


def wert_text(w):
    # Four decimals are finer than any weight matters; no exponent, which the reader rejects.
    t = f"{w:.4f}".rstrip("0").rstrip(".")
    return "0" if t in ("-0", "") else t


def kurz(w):
    return f"{w:.0f}" if abs(w) >= 100 else f"{w:.3g}"


def schreibe_atomar(pfad, text):
    pfad = Path(pfad)
    fd, tmp = tempfile.mkstemp(dir=pfad.parent, prefix=f".{pfad.name}.")
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(text)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, pfad)
    except BaseException:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        raise


def gewichte_text(grund, parameter, theta, kopf):
    zeilen = [kopf] + grund
    zeilen += [f"{p['name']} = {wert_text(t)}" for p, t in zip(parameter, theta)]
    return "\n".join(zeilen) + "\n"


class Zustand:
    """zustand.txt: the iteration reached, θ and a line per iteration (θ after it, W D L)."""

    def __init__(self, namen, theta):
        self.namen = namen
        self.iteration = 0
        self.theta = list(theta)
        self.verlauf = []

    def text(self):
        z = ["# Zustand des Tuners: nach jeder fertigen Iteration ganz ersetzt.",
             f"iteration {self.iteration}",
             "parameter " + " ".join(self.namen),
             "theta " + " ".join(repr(t) for t in self.theta)]
        z += [f"verlauf {k} {w} {d} {l} " + " ".join(repr(t) for t in th)
              for k, w, d, l, th in self.verlauf]
        return "\n".join(z) + "\n"

    @staticmethod
    def lies(pfad, namen):
        try:
            zeilen = [z.split() for z in Path(pfad).read_text(encoding="utf-8").splitlines()
                      if z.strip() and not z.startswith("#")]
            felder = {z[0]: z[1:] for z in zeilen if z[0] != "verlauf"}
            if felder["parameter"] != namen:
                raise Fehler(f"{pfad} gehört zu den Parametern {' '.join(felder['parameter'])}, "
                             f"die Parameterdatei nennt {' '.join(namen)}. Bitte einen anderen "
                             "Ordner nach --zustand angeben.")
            z = Zustand(namen, [float(t) for t in felder["theta"]])
            z.iteration = int(felder["iteration"][0])
            for v in (zeile for zeile in zeilen if zeile[0] == "verlauf"):
                z.verlauf.append((int(v[1]), int(v[2]), int(v[3]), int(v[4]),
                                  [float(t) for t in v[5:]]))
            if len(z.theta) != len(namen) or len(z.verlauf) != z.iteration:
                raise ValueError
            return z
        except (KeyError, IndexError, ValueError):
            raise Fehler(f"{pfad} ist kein Zustand des Tuners.")


def stoerung(k, keim, anzahl):
    zufall = random.Random(keim * 1000003 + k)
    return [zufall.choice((-1, 1)) for _ in range(anzahl)]


def match_keim(k, keim):
    return (keim * 7919 + k) % (1 << 30)


def match_optionen(o):
    opt = ["--eroeffnung", str(o["eroeffnung"]), "--parallel", str(o["parallel"])]
    if o["tiefe"] is not None:
        opt += ["--tiefe", str(o["tiefe"])]
    if o["zeit"] is not None:
        opt += ["--zeit", o["zeit"]]
    return opt


def ergebnis_aus(text):
    treffer = ERGEBNIS_ZEILE.findall(text)
    return tuple(map(int, treffer[-1])) if treffer else None


def spiele_lokal(o, ordner, plus, minus, k):
    befehl = [o["cli"], "match", "--a", str(plus), "--b", str(minus), "--spiele", str(o["spiele"]),
              "--keim", str(match_keim(k, o["keim"])), "--ausgabe", str(ordner / "partien")]
    befehl += match_optionen(o)
    with open(ordner / "match.log", "w", encoding="utf-8") as log:
        lauf = subprocess.run(befehl, stdout=subprocess.PIPE, stderr=log, text=True)
    (ordner / "match.out").write_text(lauf.stdout, encoding="utf-8")
    ergebnis = ergebnis_aus(lauf.stdout)
    if lauf.returncode != 0 or ergebnis is None or sum(ergebnis) != o["spiele"]:
        ende = (ordner / "match.log").read_text(encoding="utf-8").strip().splitlines()[-5:]
        raise Fehler(f"quarne-cli match ist mit Code {lauf.returncode} beendet worden "
                     f"(siehe {ordner}/match.log):\n" + "\n".join(ende), 1)
    return ergebnis


def spiele_slurm(o, ordner, plus, minus, k):
    jobs = o["jobs"]
    paare = o["spiele"] // 2
    spiele = [2 * (paare // jobs + (1 if t < paare % jobs else 0)) for t in range(jobs)]
    keime = [(match_keim(k, o["keim"]) + 100003 * t) % (1 << 30) for t in range(jobs)]
    q = shlex.quote
    match = [q(o["cli"]), "match", "--a", q(str(plus)), "--b", q(str(minus)),
             '--spiele "${spiele[$t]}"', '--keim "${keime[$t]}"',
             "--ausgabe", q(str(ordner)) + '/aufgabe-"$t"']
    match += map(q, match_optionen(o))
    skript = ordner / "match.sh"
    skript.write_text("\n".join([
        "#!/usr/bin/env bash",
        "set -euo pipefail",
        "t=${SLURM_ARRAY_TASK_ID:?Nur als Task eines Job-Arrays: sbatch --array=K}",
        "spiele=(0 " + " ".join(map(str, spiele)) + ")",
        "keime=(0 " + " ".join(map(str, keime)) + ")",
        " ".join(match) + " >" + q(str(ordner)) + '/aufgabe-"$t".out',
    ]) + "\n", encoding="utf-8")
    skript.chmod(0o755)
    befehl = ["sbatch", "--wait", "--parsable", f"--array=1-{jobs}",
              f"--cpus-per-task={o['parallel']}", "-J", f"quarne-tune-{k + 1}",
              "-o", str(ordner / "aufgabe-%a.log"), *shlex.split(o["sbatch"]), str(skript)]
    sbatch = subprocess.Popen(befehl, stdout=subprocess.PIPE, text=True)
    job = None
    try:
        job = sbatch.stdout.readline().strip().split(";")[0] or None
        sbatch.communicate()
    except BaseException:
        # An interrupted tuner leaves no games running for an iteration it will play again.
        if job:
            subprocess.run(["scancel", job], check=False)
        sbatch.kill()
        raise
    if job is None:
        raise Fehler(f"sbatch hat den Job nicht angenommen (Code {sbatch.returncode}).", 1)
    summe = [0, 0, 0]
    for t in range(1, jobs + 1):
        aus = ordner / f"aufgabe-{t}.out"
        ergebnis = ergebnis_aus(aus.read_text(encoding="utf-8")) if aus.exists() else None
        if ergebnis is None or sum(ergebnis) != spiele[t - 1]:
            raise Fehler(f"Aufgabe {t} des Slurm-Jobs {job or '?'} ist fehlgeschlagen (siehe "
                         f"{ordner}/aufgabe-{t}.log); die Iteration zählt nicht.", 1)
        summe = [s + e for s, e in zip(summe, ergebnis)]
    if sbatch.returncode != 0:
        raise Fehler(f"sbatch meldet für den Job {job or '?'} den Code {sbatch.returncode}; "
                     "die Iteration zählt nicht.", 1)
    return tuple(summe)


def grenzen(parameter, theta):
    return [min(max(t, p["min"]), p["max"]) for p, t in zip(parameter, theta)]


def pruefe_gewichte(o, text):
    """Whether quarne-cli takes the weights; before anything is written to the state folder."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8") as datei:
        datei.write(text)
        datei.flush()
        lauf = subprocess.run([o["cli"], "analyse", LEERE_STELLUNG, "--gewichte", datei.name,
                               "--tiefe", "1"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True)
    if lauf.returncode != 0:
        meldung = lauf.stderr.strip().replace(datei.name + ": ", "")
        zeile = re.match(r"Zeile (\d+): ", meldung)
        if zeile:
            inhalt = text.splitlines()[int(zeile.group(1)) - 1].strip()
            meldung = meldung.replace(zeile.group(0), f"„{inhalt}“: ", 1)
        raise Fehler(f"Aus {o['parameter']} und {o['grund']} entstehen keine gültigen Gewichte: "
                     + meldung)


def tune(o):
    parameter = lies_parameter(o["parameter"])
    namen = [p["name"] for p in parameter]
    grund = lies_grund(o["grund"], set(namen))
    pruefe_gewichte(o, gewichte_text(grund, parameter, [p["start"] for p in parameter], "#"))
    ordner = Path(o["zustand"]).resolve()
    ordner.mkdir(parents=True, exist_ok=True)
    zustand_datei = ordner / "zustand.txt"
    if zustand_datei.exists():
        z = Zustand.lies(zustand_datei, namen)
        if z.iteration:
            print(f"Setze nach Iteration {z.iteration} fort.", file=sys.stderr)
    else:
        z = Zustand(namen, [p["start"] for p in parameter])

    def sichere():
        schreibe_atomar(zustand_datei, z.text())
        schreibe_atomar(ordner / "ergebnis.txt", gewichte_text(
            grund, parameter, z.theta, f"# Ergebnis des Tuners nach Iteration {z.iteration}"))

    sichere()
    spiele = spiele_slurm if o["slurm"] else spiele_lokal

    for k in range(z.iteration, o["iterationen"]):
        delta = stoerung(k, o["keim"], len(parameter))
        c_k = 1 / (k + 1) ** o["gamma"]
        a_k = o["a"] / (k + 1 + o["A"]) ** o["alpha"]
        plus = grenzen(parameter, [t + c_k * p["c"] * d
                                   for p, t, d in zip(parameter, z.theta, delta)])
        minus = grenzen(parameter, [t - c_k * p["c"] * d
                                    for p, t, d in zip(parameter, z.theta, delta)])
        it = ordner / f"iteration-{k + 1:04d}"
        shutil.rmtree(it, ignore_errors=True)  # what an interrupted try left
        it.mkdir()
        for name, zeichen, theta in (("plus.txt", "+", plus), ("minus.txt", "−", minus)):
            (it / name).write_text(gewichte_text(grund, parameter, theta,
                                                 f"# Iteration {k + 1}, θ{zeichen}"),
                                   encoding="utf-8")
        w, d, l = spiele(o, it, it / "plus.txt", it / "minus.txt", k)
        r = (w - l) / (w + d + l)
        z.theta = grenzen(parameter, [t + a_k * p["c"] * r * dd / (2 * c_k)
                                      for p, t, dd in zip(parameter, z.theta, delta)])
        z.iteration = k + 1
        z.verlauf.append((k + 1, w, d, l, list(z.theta)))
        sichere()
        werte = ", ".join(f"{n} {kurz(t)}" for n, t in zip(namen, z.theta))
        print(f"Iteration {k + 1}/{o['iterationen']}: +{w} ={d} -{l}, {werte}", file=sys.stderr,
              flush=True)
    print(f"Fertig mit Iteration {z.iteration}; die Gewichte stehen in {ordner}/ergebnis.txt.",
          file=sys.stderr)


def main():
    # Ctrl-C or kill during an iteration: the match stops too (a Slurm job is cancelled) and the
    # state stays at the last finished iteration.
    def beenden(*_):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, beenden)
    try:
        tune(lies_optionen(sys.argv[1:]))
    except Fehler as f:
        print(f"tune: {f}", file=sys.stderr)
        sys.exit(f.code)
    except KeyboardInterrupt:
        print("tune: abgebrochen; derselbe Aufruf setzt nach der letzten fertigen Iteration fort.",
              file=sys.stderr)
        sys.exit(130)


if __name__ == "__main__":
    main()
