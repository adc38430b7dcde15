// A game as one line of moves, to replay it or to search after it: "d2 f4 b2:f4 a1-a4 …", each
// move one word. A placement names its point, a slide or a jump its from- and to-point joined by
// '-', and a mill adds ':' and the stone it takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/search.h"
#include "game/game_record.h"

namespace quarne {

// "d2", "a1-a4", "a1-a4:d7".
std::string ZugWort(const TZug& zug);
// Every move of the record, separated by blanks.
std::string ZugZeile(const Spielstand& spiel);

// Plays the moves of `zeile` into `spiel` after the position shown, as a person's moves enter the
// game in the window, for player `spieler`. The legal moves come from `suche`. On a bad move the
// record keeps the moves before it, and the German message names the move's number, the move
// and why it is not allowed.
std::optional<std::string> SpieleZuege(std::string_view zeile, Spielstand& spiel, Suche& suche,
                                       TSpieler spieler);

}  // namespace quarne
