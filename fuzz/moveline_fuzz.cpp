// A line of moves from the command line on hostile bytes, played from the empty board and from a
// moving position: it is played up to its first bad move, and what was played writes back as the
// same words.
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/position_notation.h"
#include "fuzz_search.h"
#include "game/move_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace quarne;
  const std::string_view zeile(reinterpret_cast<const char*>(daten), groesse);
  for (const char* start : {"........................ W 0 0", "W.SW.S.WSWS..WS.SW.S.W.S W 9 9"}) {
    const StellungOderFehler s = LiesStellung(start);
    if (!s.stellung) std::abort();
    Spielstand spiel;
    spiel.Beginne(s.stellung->zug, s.stellung->farbe, clSchwarz);
    const auto fehler = SpieleZuege(zeile, spiel, FuzzSuche(), csHuman);
    if (!fehler && spiel.LetzterZugNr() > 0) {
      Spielstand nochmal;
      nochmal.Beginne(s.stellung->zug, s.stellung->farbe, clSchwarz);
      if (SpieleZuege(ZugZeile(spiel), nochmal, FuzzSuche(), csHuman) ||
          ZugZeile(nochmal) != ZugZeile(spiel))
        std::abort();
    }
  }
  return 0;
}
