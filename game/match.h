// Engine matches: complete games between two settings inside one program, each move searched by
// the game flow exactly as the window's computer move, with the whole game before it. A game ends
// where the window's game ends: a mill that leaves two stones, a blockade, the draw limit, the
// third repetition, or the record's 200 moves (a draw here).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"
#include "engine/settings.h"
#include "game/game_file.h"
#include "game/match_statistics.h"
#include "library/model.h"

namespace quarne {

// One side of a match: its weights, search kind, table size and thinking time in its settings,
// its depth when it has no thinking time, its threads (1: in the calling thread).
struct MatchSeite {
  Einstellungen einstellungen;
  int tiefe = 6;
  int threads = 1;
};

// Where a game starts: a position with the side to move, and opening moves played from there
// (as a person's moves) before the two sides take over.
struct MatchStart {
  TZug zug{};
  TFarbe farbe = clWeiss;
  std::string zuege;
};

enum class Ausgang { SiegA, Remis, SiegB, Abgebrochen };

struct PartieAusgang {
  Ausgang ausgang = Ausgang::Abgebrochen;
  std::string grund;  // German, e.g. "Weiß gewinnt durch Blockade."
  Partiedatei partie;
  std::string zeile;  // the record as one line of moves
};

// Plays one game, A with White when aWeiss. keim seeds the choice among equally good moves.
// An error in the opening moves ends it as Abgebrochen with the message as grund; so does
// `abbruch`, checked while the sides think.
PartieAusgang SpielePartie(const MatchSeite& a, const MatchSeite& b, const MatchStart& start,
                           bool aWeiss, std::uint32_t keim, const TBibliothek* bib,
                           const std::atomic<bool>& abbruch);

// A whole match: every start is played twice, A with White first, until `spiele` games are
// played (the starts over again when there are fewer), `parallel` games at a time.
struct MatchPlan {
  MatchSeite a, b;
  std::vector<MatchStart> starts;
  int spiele = 0;
  int parallel = 1;
  std::optional<Sprt> sprt;  // stops starting games once it decides
  std::uint32_t keim = 1;
  const TBibliothek* bib = nullptr;  // asked first by both sides, as in the window
};

struct GespieltePartie {
  int nummer = 0;  // 1..spiele
  int start = 0;   // index into the plan's starts
  bool aWeiss = true;
  PartieAusgang ausgang;
};

// Plays the plan. `fertig` runs for each game as it ends, one at a time, with the score after it
// (an aborted game does not count). Returns the final score; no new game starts once `abbruch`
// is set, and a running one ends as aborted.
MatchStand SpieleMatch(const MatchPlan& plan,
                       const std::function<void(const GespieltePartie&, const MatchStand&)>& fertig,
                       const std::atomic<bool>& abbruch);

// Every position after k placements from the empty board (0 ≤ k ≤ 4, before any mill can
// close), one of each class of positions that the board's symmetries map onto each other, as a
// line of moves, in an order shuffled by keim.
std::vector<std::string> Eroeffnungen(int k, std::uint32_t keim);

}  // namespace quarne
