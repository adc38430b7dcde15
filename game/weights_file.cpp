/*
 * Loads and saves weight sets. LadeGewichte reads the whole file under a size cap and passes the
 * text to LiesGewichteText, turning each failure into a German message with the file's name.
 * LadeGewichteOderVorgabe tries a built-in preset name before any file. SpeichereGewichte writes
 * only while holding the file's lock and after a write-permission check.
 */
#include "game/weights_file.h"

#include <string_view>

#include "engine/weight_set.h"
#include "library/file_io.h"
#include "library/file_lock.h"

namespace quarne {

std::optional<std::string> LadeGewichte(const std::filesystem::path& datei, Einstellungen& e) {
  const std::string name = datei.string();
  Bytes inhalt;
  const TLeseErgebnis gelesen = LadeDatei(datei, inhalt, kGewichteHoechstBytes);
  // The size case is tested before other failures so that it gets its own message.
  if (gelesen.Code == TBibCode::Size)
    return "Die Datei " + name + " ist zu groß für eine Gewichtsdatei.";
  if (gelesen.Code != TBibCode::Ok) {
    // A failing read whose Meldung is Keine is reported as file not found; any other cause, as
    // unreadable.
    if (gelesen.Meldung == TDateiMeldung::Keine)
      return "Die Gewichtsdatei " + name + " wurde nicht gefunden.";
    return "Die Gewichtsdatei " + name + " kann nicht gelesen werden.";
  }
  const std::string_view text(reinterpret_cast<const char*>(inhalt.data()), inhalt.size());
  // The parser's message gets the file name as prefix.
  if (auto fehler = LiesGewichteText(text, e)) return name + ": " + *fehler;
  return std::nullopt;
}

std::optional<std::string> LadeGewichteOderVorgabe(const std::string& name, Einstellungen& e) {
  // A preset name takes precedence over a file of the same name.
  if (const auto vorgabe = GewichtsVorgabe(name)) {
    UebernimmGewichte(*vorgabe, e);
    return std::nullopt;
  }
  return LadeGewichte(name, e);
}

TDateiMeldung SpeichereGewichte(const std::filesystem::path& datei, const Einstellungen& e,
                                int warteMs) {
  // The lock is held until the function returns; if it is not obtained, its reason is returned and
  // nothing is written.
  const TDateiSperre sperre(datei, warteMs);
  if (!sperre.Gehalten()) return sperre.Meldung();
  if (!PruefeSchreibrecht(datei)) return TDateiMeldung::Schreibrechte;
  const std::string text = GewichteText(e);
  const auto* anfang = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!SchreibeDatei(datei, {anfang, text.size()})) return TDateiMeldung::SchreibenFehler;
  // Keine reports success.
  return TDateiMeldung::Keine;
}

}  // namespace quarne
