#include "game/match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/position_notation.h"
#include "engine/search.h"
#include "engine/weight_set.h"
#include "game/match_statistics.h"
#include "game/move_line.h"
#include "library/symmetry.h"
#include "tests/engine/test_host.h"

namespace quarne {
namespace {

MatchStart Start(const char* stellung, const char* zuege = "") {
  const StellungOderFehler s = LiesStellung(stellung);
  EXPECT_TRUE(s.stellung) << s.fehler;
  return {s.stellung->zug, s.stellung->farbe, zuege};
}

MatchSeite Seite(int tiefe, const char* gewichte = "standard") {
  MatchSeite s;
  UebernimmGewichte(*GewichtsVorgabe(gewichte), s.einstellungen);
  s.einstellungen.AutoGroup = 0;
  s.tiefe = tiefe;
  return s;
}

// Replays a game's line as a person's moves and checks that the rules end it exactly after its
// last move: not before, and at the end with the reason the match gave.
void PruefeEnde(const MatchStart& start, const PartieAusgang& a) {
  Einstellungen e;
  test::TestHost host;
  auto suche = std::make_unique<Suche>(e, host);
  Spielstand spiel;
  spiel.Beginne(start.zug, start.farbe, clSchwarz);
  ASSERT_FALSE(SpieleZuege(start.zuege, spiel, *suche, csHuman));
  std::string rest = a.zeile.substr(ZugZeile(spiel).size());
  std::vector<std::string> woerter;
  for (std::size_t i = 0; i < rest.size();) {
    const std::size_t j = rest.find(' ', i);
    if (j != i) woerter.push_back(rest.substr(i, j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  for (const std::string& w : woerter) {
    ASSERT_FALSE(PruefeSpielende(spiel.AktuellerZug()).Vorbei()) << a.zeile;
    ASSERT_FALSE(SpieleZuege(w, spiel, *suche, csHuman)) << w << " in " << a.zeile;
  }
  EXPECT_EQ(ZugZeile(spiel), a.zeile);
  const Spielende ende = PruefeSpielende(spiel.AktuellerZug());
  if (ende.Vorbei()) {
    EXPECT_EQ(ende.Meldungen(spiel.LetzterZieher()).front(), a.grund);
  } else if (spiel.Voll()) {
    EXPECT_EQ(a.ausgang, Ausgang::Remis);
  } else {
    // Not ended by its last move: the side to move has none.
    suche->StepRoutineListe(2, spiel.AktuellerZug(), spiel.AktZugNr(), spiel.FarbeAmZug(), true,
                            true, spiel);
    EXPECT_TRUE(suche->KeineZuege()) << a.zeile;
  }
}

TEST(Match, PartienEndenWoDieRegelnSieBeenden) {
  const std::atomic<bool> nie{false};
  const struct {
    const char* stellung;
    Ausgang ausgang;  // A plays White
    const char* grund;
  } faelle[] = {
      // White to move is shut in: Black wins before anything is played.
      {"WSWSWSWS................ W 9 9", Ausgang::SiegB, "Schwarz gewinnt durch Blockade."},
      // White flies to g1 and takes one of Black's three stones.
      {"WW.W......S...S......S.. W 9 9", Ausgang::SiegA, "Weiß gewinnt durch Quarne."},
      // No mill can close in one move, and the next move is the 40th without one.
      {"W...W....SWS..W.S....S.. W 9 9 39", Ausgang::Remis, "Remis durch 20. Zug ohne Quarne."},
  };
  for (const auto& f : faelle) {
    const MatchStart start = Start(f.stellung);
    const PartieAusgang a = SpielePartie(Seite(4), Seite(4), start, true, 1, nullptr, nie);
    EXPECT_EQ(a.ausgang, f.ausgang) << f.stellung;
    EXPECT_EQ(a.grund, f.grund) << f.stellung;
    PruefeEnde(start, a);
  }
  // Whole games from openings, with both colours: repetitions, mills and blockades.
  std::set<std::string> gruende;
  for (const std::string& zeile : Eroeffnungen(2, 7)) {
    if (gruende.size() >= 3) break;
    MatchStart start = Start("........................ W 0 0", "");
    start.zuege = zeile;
    for (const bool aWeiss : {true, false}) {
      const PartieAusgang a =
          SpielePartie(Seite(3), Seite(2, "stark"), start, aWeiss, 5, nullptr, nie);
      ASSERT_NE(a.ausgang, Ausgang::Abgebrochen) << a.grund;
      EXPECT_EQ(a.partie.Zuege.size(),
                static_cast<std::size_t>(std::count(a.zeile.begin(), a.zeile.end(), ' ') + 1));
      PruefeEnde(start, a);
      gruende.insert(a.grund);
    }
  }
}

TEST(Match, EroeffnungenSindJedeKlasseGenauEinmal) {
  // Classes of one stone: outer and inner corners, their midpoints, middle corners, middle
  // midpoints.
  EXPECT_EQ(Eroeffnungen(0, 1), std::vector<std::string>{""});
  EXPECT_EQ(Eroeffnungen(1, 1).size(), 4u);
  const std::vector<std::string> zwei = Eroeffnungen(2, 3);
  EXPECT_NE(zwei, Eroeffnungen(2, 4));  // another order
  // Every position of two stones is the image of exactly one opening.
  Einstellungen e;
  test::TestHost host;
  auto suche = std::make_unique<Suche>(e, host);
  std::vector<std::pair<Punkte, Punkte>> stellungen;
  for (const std::string& zeile : zwei) {
    Spielstand spiel;
    spiel.Beginne(TZug{}, clWeiss, clSchwarz);
    ASSERT_FALSE(SpieleZuege(zeile, spiel, *suche, csHuman)) << zeile;
    ASSERT_EQ(spiel.LetzterZugNr(), 2);
    const TBrett& b = spiel.AktuellerZug().BrettNachZug;  // Black moved last
    stellungen.push_back({b.SteineStehend, b.SteineZiehend});
  }
  for (int w = 0; w < kAnzahlPunkte; ++w)
    for (int s = 0; s < kAnzahlPunkte; ++s) {
      if (w == s) continue;
      int treffer = 0;
      for (const auto& [weiss, schwarz] : stellungen)
        for (const TSymmetrie& t : kSymmetrien)
          if (Transformiere(weiss, t) == Punkt(w) && Transformiere(schwarz, t) == Punkt(s)) {
            ++treffer;
            break;
          }
      EXPECT_EQ(treffer, 1) << w << " " << s;
    }
}

TEST(Match, ParalleleSpieleZaehlenWieNacheinander) {
  MatchPlan plan;
  plan.a = Seite(3);
  plan.b = Seite(3, "stark");
  for (const std::string& z : Eroeffnungen(1, 2)) {
    MatchStart s{};
    s.zuege = z;
    plan.starts.push_back(s);
  }
  plan.spiele = 6;
  const std::atomic<bool> nie{false};
  std::vector<std::string> nacheinander(6), zugleich(6);
  const MatchStand einzeln = SpieleMatch(
      plan,
      [&](const GespieltePartie& g, const MatchStand&) {
        nacheinander[g.nummer - 1] = g.ausgang.zeile;
      },
      nie);
  plan.parallel = 2;
  int gemeldet = 0;
  const MatchStand parallel = SpieleMatch(
      plan,
      [&](const GespieltePartie& g, const MatchStand& s) {
        zugleich[g.nummer - 1] = g.ausgang.zeile;
        EXPECT_EQ(s.Partien(), ++gemeldet);
      },
      nie);
  EXPECT_EQ(einzeln.Partien(), 6);
  EXPECT_EQ(parallel.siege, einzeln.siege);
  EXPECT_EQ(parallel.remis, einzeln.remis);
  EXPECT_EQ(nacheinander, zugleich);
  // Games 1 and 2 are one start with the colours changed.
  EXPECT_EQ(nacheinander[0].substr(0, 2), nacheinander[1].substr(0, 2));
}

TEST(Match, SprtHoertAufSobaldEntschieden) {
  MatchPlan plan;
  plan.a = Seite(4);
  plan.b = Seite(1);
  for (const std::string& z : Eroeffnungen(2, 9)) {
    MatchStart s{};
    s.zuege = z;
    plan.starts.push_back(s);
  }
  plan.spiele = 400;
  plan.sprt = Sprt{0, 100, 0.05, 0.05};
  const std::atomic<bool> nie{false};
  const MatchStand s = SpieleMatch(
      plan, [](const GespieltePartie&, const MatchStand&) {}, nie);
  EXPECT_LT(s.Partien(), 400);
  EXPECT_EQ(Entscheide(s, *plan.sprt), SprtEntscheid::H1);
}

TEST(Matchstatistik, EloIntervallUndTest) {
  MatchStand s{60, 20, 20};
  const EloSchaetzung e = SchaetzeElo(s);
  EXPECT_DOUBLE_EQ(e.score, 0.7);
  EXPECT_NEAR(e.elo, 147.19, 0.01);
  // Per game: variance (60·0.09 + 20·0.04 + 20·0.49) / 100 = 0.16, so ±1.96·0.04.
  EXPECT_NEAR(e.eloUnten, EloAusScore(0.7 - 1.959964 * 0.04), 0.01);
  EXPECT_NEAR(e.eloOben, EloAusScore(0.7 + 1.959964 * 0.04), 0.01);
  EXPECT_GT(e.los, 0.9999);
  EXPECT_EQ(SchaetzeElo({5, 0, 5}).los, 0.5);
  EXPECT_EQ(SchaetzeElo({}).elo, 0);
  EXPECT_EQ(SchaetzeElo({3, 0, 0}).eloOben, EloAusScore(1));
  EXPECT_TRUE(std::isinf(EloAusScore(1)) && EloAusScore(1) > 0);

  const Sprt test{0, 50, 0.05, 0.05};
  EXPECT_NEAR(test.ObereGrenze(), 2.944, 0.001);
  EXPECT_NEAR(test.UntereGrenze(), -2.944, 0.001);
  EXPECT_EQ(Entscheide(s, test), SprtEntscheid::H1);
  EXPECT_EQ(Entscheide({60, 80, 60}, test), SprtEntscheid::H0);
  EXPECT_EQ(Entscheide({3, 4, 3}, test), SprtEntscheid::Offen);
  EXPECT_EQ(LogLikelihoodRatio({0, 10, 0}, test), 0);  // no variance, nothing to say
}

}  // namespace
}  // namespace quarne
