/*
 * Tests how a line of moves written as text is played into a Spielstand and written back.
 * SpieleZuege splits the text into words at whitespace, checks each word against the rules and
 * plays it. On the first failure it returns a message naming the move's number and word. ZugZeile
 * and ZugWort turn played moves back into that notation. The fixture owns the Suche that
 * SpieleZuege needs, and Beginne restarts the game from a position string, so the table of cases
 * can reuse one fixture.
 */
#include "game/move_line.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/geometry.h"
#include "core/position_notation.h"
#include "tests/engine/test_host.h"

namespace quarne {
namespace {

class Zugzeile : public ::testing::Test {
 protected:
  Einstellungen e;
  test::TestHost host;
  std::unique_ptr<Suche> suche = std::make_unique<Suche>(e, host);
  Spielstand spiel;

  // A position string that does not parse fails the test here; ASSERT only returns from this
  // helper, not from the calling test.
  void Beginne(const char* stellung) {
    const StellungOderFehler s = LiesStellung(stellung);
    ASSERT_TRUE(s.stellung) << s.fehler;
    spiel.Beginne(s.stellung->zug, s.stellung->farbe, clSchwarz);
  }
};

TEST_F(Zugzeile, SpieltUndSchreibtJedeArtVonZug) {
  // Placing with a mill and its removal, then moving, then flying.
  Beginne("WW......S.S............. W 2 2");
  // Leading and trailing blanks and a tab between words are accepted, and the written line brings
  // them down to single spaces. "g1:b2" places a stone on g1, closes a mill and takes the stone on
  // b2.
  ASSERT_FALSE(SpieleZuege("  g1:b2\tb4 ", spiel, *suche, csHuman));
  EXPECT_EQ(ZugZeile(spiel), "g1:b2 b4");
  // White placed, Black replied with b4, so White is to move again.
  EXPECT_EQ(spiel.FarbeAmZug(), clWeiss);
  // Index 1 holds the first move played and index 2 the second, which was also entered as csHuman.
  EXPECT_EQ(spiel.Spielzuege()[1].Zug.EntfStein, Punkt(8));
  EXPECT_EQ(spiel.Spielzuege()[2].Spieler, csHuman);

  // Both sides have all 9 stones placed, so each move must name a from-point and a to-point.
  Beginne("W.......S..W.S.S.W..W..S W 9 9");
  ASSERT_FALSE(SpieleZuege("a1-d1 b2-d2", spiel, *suche, csComputer));
  EXPECT_EQ(ZugZeile(spiel), "a1-d1 b2-d2");
  EXPECT_EQ(ZugWort(spiel.Spielzuege()[1].Zug), "a1-d1");
  // The moves count for the draw limit and the repetition as in a game.
  EXPECT_EQ(spiel.AktuellerZug().ZugOhneQuarne, 2);
}

TEST_F(Zugzeile, FalscheZuegeNennenNummerUndGrund) {
  const struct {
    const char* stellung;
    const char* zuege;
    const char* meldung;
  } faelle[] = {
      {"........................ W 0 0", "d2 h9",
       "Zug 2 („h9“): Ein Zug heißt etwa d2, a1-a4 oder a1-a4:d7 (Punkte a1 bis g7)."},
      {"........................ W 0 0", "d2-",
       "Zug 1 („d2-“): Ein Zug heißt etwa d2, a1-a4 oder a1-a4:d7 (Punkte a1 bis g7)."},
      {"........................ W 0 0", "d2 d2", "Zug 2 („d2“): d2 ist besetzt."},
      {"........................ W 0 0", "a1-d1",
       "Zug 1 („a1-d1“): Im Setzen wird ein Stein gesetzt, nicht gezogen."},
      {"........................ W 0 0", "d2:a1",
       "Zug 1 („d2:a1“): Der Zug schließt keine Quarne; es wird kein Stein genommen."},
      {"WW......S.S............. W 2 2", "g1",
       "Zug 1 („g1“): Der Zug schließt eine Quarne: es fehlt der Stein, der genommen wird."},
      {"WW......S.S............. W 2 2", "g1:g4",
       "Zug 1 („g1:g4“): Auf g4 steht kein Stein des Gegners."},
      {"W.......S..W.S.S.W..W..S W 9 9", "d1",
       "Zug 1 („d1“): Alle Steine sind gesetzt: ein Zug nennt Von- und Zielpunkt."},
      {"W.......S..W.S.S.W..W..S W 9 9", "b2-d2",
       "Zug 1 („b2-d2“): Auf b2 steht kein eigener Stein."},
      {"W.......S..W.S.S.W..W..S W 9 9", "a1-g1",
       "Zug 1 („a1-g1“): a1 und g1 sind keine Nachbarn."},
      {"WSWSWSWS................ W 9 9", "a1-b2",
       "Zug 1 („a1-b2“): Die Seite am Zug ist blockiert und hat keinen Zug."},
      {"WW.W......S...S......S.. W 9 9", "g4-g1:f2 b6-b4",
       "Zug 2 („b6-b4“): Die Partie ist schon zu Ende."},
  };
  // Each case starts fresh from its own position. The number in the message counts moves within
  // the given line, starting at 1.
  for (const auto& f : faelle) {
    Beginne(f.stellung);
    const auto fehler = SpieleZuege(f.zuege, spiel, *suche, csHuman);
    ASSERT_TRUE(fehler) << f.zuege;
    EXPECT_EQ(*fehler, f.meldung);
  }
  // A mill's stone may not be taken while others are free.
  Beginne("WW..SSS..S.............. W 4 4");
  const auto fehler = SpieleZuege("g1:d7", spiel, *suche, csHuman);
  ASSERT_TRUE(fehler);
  EXPECT_EQ(
      *fehler,
      "Zug 1 („g1:d7“): Der Stein auf d7 steht in einer Quarne und darf nicht genommen werden.");
  // The refused move is not played, so the game still has no moves.
  EXPECT_EQ(spiel.LetzterZugNr(), 0);
}

}  // namespace
}  // namespace quarne
