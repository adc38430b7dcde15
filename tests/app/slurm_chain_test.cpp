// The cluster build through a real Slurm: the one-node cluster of scripts/slurm-local.sh runs
// the chain of scripts/bib-slurm.sh for levels 0 to 3 in 3 shards each. One task fails once:
// the chain stops and says so; that task submitted again alone and the same call repeated, the
// library equals the one building makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli_run.h"
#include "library_compare.h"
#include "shell_run.h"
#include "tests/library/test_folder.h"

namespace quarne {
namespace {

namespace fs = std::filesystem;

using test::Ausgabe;
using test::Shell;

// The scripts are found under the source tree that the build passes in as QUARNE_QUELLEN.
const std::string kQuellen = QUARNE_QUELLEN;
const fs::path kLokal = fs::path(kQuellen) / "scripts" / "slurm-local.sh";

TEST(SlurmKette, GleichWieErstellen) {
  const char* eigenerOrdner = std::getenv("QUARNE_SLURM_ORDNER");
  const fs::path slurmOrdner = eigenerOrdner ? eigenerOrdner : "/tmp/quarne-slurm";
  // A controller pid file already present means a cluster was running before the test; only a
  // cluster this test started is stopped at the end.
  const bool liefSchon = fs::exists(slurmOrdner / "slurmctld.pid");
  const Ausgabe start = Shell(kLokal.string() + " start");
  if (start.code != 0) GTEST_SKIP() << "Slurm startet nicht, der Test entfällt: " << start.text;
  // The value of the last SLURM_CONF= line runs to its newline (11 is the length of
  // "SLURM_CONF="); set in this process's environment, the later shell calls to sbatch and the
  // scripts inherit it.
  const std::size_t i = start.text.rfind("SLURM_CONF=");
  ASSERT_NE(i, std::string::npos) << start.text;
  ::setenv("SLURM_CONF", start.text.substr(i + 11, start.text.find('\n', i) - i - 11).c_str(), 1);

  TestOrdner ordner;
  const fs::path erstellt = ordner / "erstellt.bib", bib = ordner / "slurm.bib";
  // The reference library, built in-process with the chain's levels and depth.
  ASSERT_EQ(test::Rufe({"bib", "erstellen", erstellt.string(), "--bis-stufe", "3", "--tiefe", "3",
                        "--threads", "1"})
                .code,
            0);
  // quarne-cli, but the second shard of level 2 fails the first time.
  const fs::path cli = ordner / "cli.sh";
  // The pattern matches arguments that contain "stufe-2/teil-2 "; the first such call creates the
  // marker file and exits 1, and every later call runs the real program.
  std::ofstream(cli) << "#!/bin/sh\n"
                     << "case \"$*\" in *stufe-2/teil-2\\ *) if [ ! -e " << (ordner / "einmal")
                     << " ]; then touch " << (ordner / "einmal") << "; exit 1; fi;; esac\n"
                     << "exec " << QUARNE_CLI << " \"$@\"\n";
  fs::permissions(cli, fs::perms::owner_all);
  const fs::path stufen = ordner / "stufen";
  const std::string kette = fs::path(kQuellen) / "scripts" / "bib-slurm.sh";
  const std::string aufruf = kette + " " + bib.string() + " --bis-stufe 3 --teile 3 --tiefe 3" +
                             " --ordner " + stufen.string() + " --cli " + cli.string() +
                             " --warten";

  // The first run stops at level 2 with exit code 1, after level 1 has been imported and before
  // level 2 is.
  const Ausgabe abgebrochen = Shell(aufruf);
  EXPECT_EQ(abgebrochen.code, 1) << abgebrochen.text;
  EXPECT_NE(abgebrochen.text.find("Stufe 2: Ein Job ist fehlgeschlagen; die Kette ist hier "
                                  "abgebrochen."),
            std::string::npos)
      << abgebrochen.text;
  EXPECT_NE(abgebrochen.text.find("Teil 2: 0 von "), std::string::npos) << abgebrochen.text;
  EXPECT_TRUE(fs::exists(stufen / "stufe-1" / "importiert"));
  EXPECT_FALSE(fs::exists(stufen / "stufe-2" / "importiert"));

  // Only array task 2 of level 2's job script runs again, and --wait blocks until it ends; the
  // marker now exists, so the task succeeds.
  const Ausgabe nach = Shell("sbatch --wait --array=2 -o " + (ordner / "nach.out").string() + " " +
                             (stufen / "stufe-2" / "rechne.sh").string());
  EXPECT_EQ(nach.code, 0) << nach.text;
  // The identical call skips the levels already imported and finishes the chain.
  const Ausgabe weiter = Shell(aufruf);
  EXPECT_EQ(weiter.code, 0) << weiter.text;
  EXPECT_NE(weiter.text.find("Stufe 1 ist schon importiert."), std::string::npos) << weiter.text;

  // Both libraries are compared level by level, 0 to 3.
  const auto soll = test::Rechnungen(test::LiesBib(erstellt), 3);
  const auto ist = test::Rechnungen(test::LiesBib(bib), 3);
  for (std::size_t L = 0; L <= 3; ++L) EXPECT_TRUE(ist[L] == soll[L]) << "Stufe " << L;
  EXPECT_EQ(test::Rufe({"bib", "pruefen", bib.string()}).aus, "Check ok\n");

  if (!liefSchon) Shell(kLokal.string() + " stop");
}

}  // namespace
}  // namespace quarne
