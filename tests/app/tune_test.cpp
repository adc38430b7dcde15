// scripts/tune.py against quarne-cli: real games at depth 2 for resuming, a stand-in quarne-cli
// with a fixed score for the direction of the step, and the one-node Slurm cluster for the job
// array.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "cli_run.h"
#include "shell_run.h"
#include "tests/library/test_folder.h"

namespace quarne {
namespace {

namespace fs = std::filesystem;
using test::Ausgabe;
using test::Shell;

const fs::path kQuellen = QUARNE_QUELLEN;
const std::string kTune = "python3 " + (kQuellen / "scripts" / "tune.py").string();

std::string Lies(const fs::path& datei) {
  std::ifstream in(datei);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Schreibe(const fs::path& datei, const std::string& text) {
  std::ofstream(datei) << text;
}

// A script standing in for quarne-cli: `rumpf` first, then the real program.
fs::path Huelle(const TestOrdner& ordner, const std::string& rumpf) {
  const fs::path pfad = ordner / "cli.sh";
  Schreibe(pfad, "#!/bin/sh\n" + rumpf + "\nexec " QUARNE_CLI " \"$@\"\n");
  fs::permissions(pfad, fs::perms::owner_all);
  return pfad;
}

// The "name = value" lines of a weights file.
std::map<std::string, double> Gewichte(const fs::path& datei) {
  std::map<std::string, double> g;
  std::istringstream in(Lies(datei));
  for (std::string zeile; std::getline(in, zeile);) {
    const std::size_t gleich = zeile.find(" = ");
    if (zeile.empty() || zeile[0] == '#' || gleich == std::string::npos) continue;
    g[zeile.substr(0, gleich)] = std::stod(zeile.substr(gleich + 3));
  }
  return g;
}

struct Aufbau {
  TestOrdner ordner;
  fs::path parameter = ordner / "parameter.txt", grund = ordner / "grund.txt";
  Aufbau() {
    Schreibe(parameter,
             "# Name Start C Min Max\nEDCMobil 3000 1000 0 10000\nEDCZugDiff 400 200 0 400\n");
    // A tuned name in the base file must not appear twice in what the tuner writes.
    Schreibe(grund, "CBZugDiff = 1\nEDCZugDiff = 5\n");
  }
  Ausgabe Tune(const std::string& zustand, int iterationen, const std::string& mehr = "",
               const std::string& cli = QUARNE_CLI) const {
    return Shell(kTune + " " + parameter.string() + " " + grund.string() + " --cli " + cli +
                 " --zustand " + (ordner / zustand).string() + " --iterationen " +
                 std::to_string(iterationen) + " --spiele 4 --tiefe 2 " + mehr);
  }
};

TEST(Tuner, SetztNachDerLetztenFertigenIterationFort) {
  Aufbau a;
  const fs::path z = a.ordner / "z";
  const Ausgabe eins = a.Tune("z", 1);
  ASSERT_EQ(eins.code, 0) << eins.text;
  EXPECT_NE(eins.text.find("Iteration 1/1: +"), std::string::npos) << eins.text;
  const std::string nachEins = Lies(z / "zustand.txt");
  EXPECT_NE(nachEins.find("\niteration 1\n"), std::string::npos) << nachEins;
  const std::string ergebnisEins = Lies(z / "ergebnis.txt");
  EXPECT_NE(ergebnisEins.find("CBZugDiff = 1\n"), std::string::npos) << ergebnisEins;
  EXPECT_EQ(ergebnisEins.find("EDCZugDiff = 5\n"), std::string::npos) << ergebnisEins;
  EXPECT_EQ(test::Rufe({"analyse", "........................ W 0 0", "--gewichte",
                        (z / "ergebnis.txt").string(), "--tiefe", "2"})
                .code,
            0);

  // The second iteration's match fails, or the tuner is killed while it plays: nothing of that
  // iteration counts.
  struct Stoerung {
    const char* befehl;
    const char* meldung;
  };
  for (const Stoerung s : {Stoerung{"exit 1", "quarne-cli match ist mit Code 1 beendet worden"},
                           Stoerung{QUARNE_CLI " \"$@\" >/dev/null; kill -9 $PPID; exit 1", ""}}) {
    SCOPED_TRACE(s.befehl);
    const fs::path cli =
        Huelle(a.ordner, std::string("case \"$*\" in *iteration-0002*) ") + s.befehl + ";; esac");
    const Ausgabe abbruch = a.Tune("z", 2, "", cli.string());
    EXPECT_NE(abbruch.code, 0) << abbruch.text;
    EXPECT_NE(abbruch.text.find(s.meldung), std::string::npos) << abbruch.text;
    EXPECT_EQ(Lies(z / "zustand.txt"), nachEins);
    EXPECT_EQ(Lies(z / "ergebnis.txt"), ergebnisEins);
  }

  const Ausgabe weiter = a.Tune("z", 2);
  ASSERT_EQ(weiter.code, 0) << weiter.text;
  EXPECT_NE(weiter.text.find("Setze nach Iteration 1 fort."), std::string::npos) << weiter.text;
  EXPECT_EQ(weiter.text.find("Iteration 1/2"), std::string::npos) << weiter.text;
  EXPECT_NE(weiter.text.find("Iteration 2/2: +"), std::string::npos) << weiter.text;

  // Resumed, the run is the one that never stopped: same openings, seeds and steps.
  const Ausgabe amStueck = a.Tune("ganz", 2);
  ASSERT_EQ(amStueck.code, 0) << amStueck.text;
  const std::string zustand = Lies(z / "zustand.txt");
  EXPECT_EQ(zustand, Lies(a.ordner / "ganz" / "zustand.txt"));
  EXPECT_NE(zustand.find("\niteration 2\n"), std::string::npos) << zustand;
  EXPECT_NE(zustand.find("\nverlauf 2 "), std::string::npos) << zustand;
  EXPECT_EQ(Lies(z / "ergebnis.txt"), Lies(a.ordner / "ganz" / "ergebnis.txt"));
}

// With a = 2, A = 0, alpha = 1 the first step is C·r·Δ, the first perturbation C·Δ: a clean
// sweep of θ+ lands θ on θ+, one of θ− on θ−, an even score leaves θ where it was.
TEST(Tuner, SchrittFolgtDemErgebnis) {
  struct Fall {
    const char* ergebnis;
    const char* ziel;  // iteration-0001/plus.txt, minus.txt or nothing: the start
  };
  for (const Fall f :
       {Fall{"4 0 0", "plus.txt"}, Fall{"0 0 4", "minus.txt"}, Fall{"1 2 1", nullptr}}) {
    SCOPED_TRACE(f.ergebnis);
    Aufbau a;
    const fs::path cli = Huelle(a.ordner, std::string("[ \"$1\" = match ] && { echo 'Ergebnis: ") +
                                              f.ergebnis + "'; exit 0; }");
    const Ausgabe lauf = a.Tune("z", 1, "--a 2 --A 0 --alpha 1", cli.string());
    ASSERT_EQ(lauf.code, 0) << lauf.text;
    const auto theta = Gewichte(a.ordner / "z" / "ergebnis.txt");
    const auto plus = Gewichte(a.ordner / "z" / "iteration-0001" / "plus.txt");
    const auto minus = Gewichte(a.ordner / "z" / "iteration-0001" / "minus.txt");
    EXPECT_EQ(std::abs(plus.at("EDCMobil") - minus.at("EDCMobil")), 2000);
    // EDCZugDiff starts at its maximum: one side of the perturbation is cut off there.
    EXPECT_EQ(std::max(plus.at("EDCZugDiff"), minus.at("EDCZugDiff")), 400);
    EXPECT_EQ(std::min(plus.at("EDCZugDiff"), minus.at("EDCZugDiff")), 200);
    const std::map<std::string, double> start = {
        {"CBZugDiff", 1}, {"EDCMobil", 3000}, {"EDCZugDiff", 400}};
    EXPECT_EQ(theta, f.ziel ? Gewichte(a.ordner / "z" / "iteration-0001" / f.ziel) : start);
  }
}

TEST(Tuner, SlurmJobArray) {
  const char* eigenerOrdner = std::getenv("QUARNE_SLURM_ORDNER");
  const fs::path slurmOrdner = eigenerOrdner ? eigenerOrdner : "/tmp/quarne-slurm";
  const bool liefSchon = fs::exists(slurmOrdner / "slurmctld.pid");
  const std::string lokal = (kQuellen / "scripts" / "slurm-local.sh").string();
  const Ausgabe start = Shell(lokal + " start");
  if (start.code != 0) GTEST_SKIP() << "Slurm startet nicht, der Test entfällt: " << start.text;
  const std::size_t i = start.text.rfind("SLURM_CONF=");
  ASSERT_NE(i, std::string::npos) << start.text;
  ::setenv("SLURM_CONF", start.text.substr(i + 11, start.text.find('\n', i) - i - 11).c_str(), 1);

  Aufbau a;
  // The second task fails the first time.
  const fs::path einmal = a.ordner / "einmal";
  const fs::path cli =
      Huelle(a.ordner, "case \"$*\" in *aufgabe-2*) if [ ! -e " + einmal.string() +
                           " ]; then touch " + einmal.string() + "; exit 1; fi;; esac");
  const fs::path z = a.ordner / "z";
  const Ausgabe fehlt = a.Tune("z", 1, "--slurm --jobs 2", cli.string());
  EXPECT_EQ(fehlt.code, 1) << fehlt.text;
  EXPECT_NE(fehlt.text.find("Aufgabe 2 des Slurm-Jobs"), std::string::npos) << fehlt.text;
  EXPECT_NE(Lies(z / "zustand.txt").find("\niteration 0\n"), std::string::npos);

  const Ausgabe lauf = a.Tune("z", 1, "--slurm --jobs 2", cli.string());
  EXPECT_EQ(lauf.code, 0) << lauf.text;
  EXPECT_NE(lauf.text.find("Iteration 1/1: +"), std::string::npos) << lauf.text;
  EXPECT_NE(Lies(z / "zustand.txt").find("\niteration 1\n"), std::string::npos);
  // Each task played its half of the games into its own folder.
  for (const char* aufgabe : {"aufgabe-1", "aufgabe-2"}) {
    const fs::path it = z / "iteration-0001";
    EXPECT_TRUE(fs::exists(it / aufgabe / "partie-0002.ml")) << aufgabe;
    EXPECT_FALSE(fs::exists(it / aufgabe / "partie-0003.ml")) << aufgabe;
  }

  if (!liefSchon) Shell(lokal + " stop");
}

}  // namespace
}  // namespace quarne
