/*
 * Implements the command-line front end. FuehreBefehlAus picks a method of Befehl by the first
 * argument. Each method reads its arguments through Lies, which fills an Eingabe and Befehl's own
 * settings, then runs a count, a search, a library job, a match or a benchmark, writing results to
 * `aus` and messages to `fehler`. The hosts give the search its clock and event hook: BenchHost
 * halts it at a deadline, and BauHost halts it when gUnterbrochen is set and can autosave. Exit
 * codes are 0 for success, 2 for bad input or a failed file step, and 1 for an interruption or a
 * failed library check.
 */
#include "app/commands.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "app/bench_signature.h"
#include "core/notation.h"
#include "core/position_notation.h"
#include "engine/perft.h"
#include "engine/search.h"
#include "engine/values.h"
#include "engine/weights.h"
#include "game/game_file.h"
#include "game/match.h"
#include "game/move_line.h"
#include "game/weights_file.h"
#include "library/bibfile.h"
#include "library/building.h"
#include "library/entryfile.h"
#include "library/file_io.h"
#include "library/file_lock.h"
#include "library/import.h"
#include "library/keyvalue.h"
#include "library/lookup.h"
#include "library/maintenance.h"
#include "library/manifest.h"
#include "library/shards.h"
#include "parallel/benchmark.h"
#include "parallel/driver.h"

namespace quarne {
namespace {

// Printed through Falsch whenever a call has the wrong shape. The ranges written here are only
// text: Lies, LiesSuchumfang, LiesWarten and the bib commands check their own bounds, so a change
// of a limit must be made in both places.
constexpr const char* kAufruf =
    "Aufruf:\n"
    "  quarne-cli perft STELLUNG N [--remis R]\n"
    "  quarne-cli liste STELLUNG N [--remis R] [--gewichte G]\n"
    "  quarne-cli analyse STELLUNG [--tiefe N | --zeit S] [--remis R] [--threads T]\n"
    "                              [--bib DATEI] [--suche A] [--hash H] [--gewichte G]\n"
    "                              [--zuege \"d2 f4 a1-a4:d7 …\"]\n"
    "  quarne-cli match [--a G] [--b G] [--tiefe N | --zeit SEK] [--eroeffnung K | --starts "
    "DATEI]\n"
    "                   [--spiele N] [--parallel P] [--sprt [--elo0 E0] [--elo1 E1]]\n"
    "                   [--ausgabe ORDNER] [--remis R] [--keim K] [--bib DATEI]\n"
    "                   (--tiefe, --zeit, --threads, --suche, --hash auch je Seite: --tiefe-a …)\n"
    "  quarne-cli stepliste STELLUNG [--tiefe N] [--remis R] [--threads T] [--suche A]\n"
    "                                [--hash H] [--gewichte G]\n"
    "  quarne-cli bench [--threads T] [--leerlauf kreisen|abgeben|schlafen] [--suche A]\n"
    "                   [--hash H] [--gewichte G]\n"
    "  quarne-cli bench --signatur [--suche A] [--hash H] [--gewichte G]\n"
    "  quarne-cli partie DATEI.ml\n"
    "  quarne-cli bib info DATEI\n"
    "  quarne-cli bib pruefen DATEI\n"
    "  quarne-cli bib erstellen DATEI --bis-stufe L [--tiefe N] [--threads T] [--warten S]\n"
    "                          [--gewichte G]\n"
    "  quarne-cli bib importiere DATEI EINTRAG.sbib... [--warten S]\n"
    "  quarne-cli bib fusion DATEI ANDERE.bib [--warten S]\n"
    "  quarne-cli bib plan DATEI --stufe L --teile N --ordner ORDNER [--tiefe N] [--warten S]\n"
    "  quarne-cli bib rechne ORDNER/teil-K --aus ORDNER/teil-K.sbib [--threads T] [--warten S]\n"
    "                        [--gewichte G]\n"
    "  quarne-cli bib status ORDNER\n"
    "STELLUNG: \"<24 Zeichen aus W, S, .> <W|S> <gesetzt Weiß> <gesetzt Schwarz> "
    "[<Halbzüge ohne Quarne>]\"\n"
    "R: Remis nach 40, 60 oder 100 Halbzügen ohne Quarne oder aus (Standard: 40)\n"
    "T: 1 sucht im Programm selbst, 2 bis 128 verteilt die Suche auf so viele Threads\n"
    "   (Standard: einer je Prozessor)\n"
    "A: schnell (Standard) oder klassisch, die Suche zum Vergleichen: bei fester Tiefe mit\n"
    "   demselben Ergebnis\n"
    "H: Megabyte für die Tabelle schon durchsuchter Stellungen der schnellen Suche, die alle\n"
    "   Threads teilen (0 bis 4096, Standard: 16; 0 schaltet sie ab)\n"
    "S: so viele Sekunden wartet der Befehl, solange ein anderer die Bibliothek ändert\n"
    "   (0 bis 3600, Standard: 10)\n"
    "Verteilt rechnen: plan schreibt die Stellungen einer Stufe in N Teile, rechne berechnet\n"
    "   einen Teil (auch auf einem anderen Rechner, nach einem Abbruch weiter), importiere\n"
    "   nimmt die Ergebnisse in die geplante Bibliothek auf, status zeigt den Fortschritt.\n"
    "G: Gewichte der Bewertung: standard, stark oder eine Gewichtsdatei (Name = Wert je Zeile)\n"
    "Die Optionen dürfen in beliebiger Reihenfolge nach der Stellung stehen.\n";

// Returned for every rejected input and also for failed loads and saves, so scripts cannot tell a
// typing error from a file problem by the code alone.
constexpr int kFalscheEingabe = 2;  // exit code
// Building saves the library after a position at most this often.
constexpr std::int64_t kSicherungsAbstandMs = 5000;
// Options that take no value.
constexpr std::array<std::string_view, 2> kSchalter = {"--signatur", "--sprt"};
// Upper bound of --hash, both for the common option in Lies and for --hash-a and --hash-b in
// LiesSeite; the messages spell the same 4096 out.
constexpr int kMaxTabelleMB = 4096;
// The depth checks bound the value by kMaxSteps, while this text writes the top value out, so both
// have to stay equal.
constexpr const char* kTiefeFalsch = "Die Tiefe muss eine ganze Zahl von 1 bis 16 sein.";

// Prints consistency messages; the search runs without a window.
class KonsolenHost : public Host {
 public:
  // The stream is held by reference and must outlive the host; every command passes its `fehler`.
  explicit KonsolenHost(std::ostream& fehler) : fehler_(fehler) {}
  void Meldung(std::string_view text) override { fehler_ << "Meldung: " << text << '\n'; }
  // Does nothing, so a search on this host ends only by its own depth or time limit; BenchHost and
  // BauHost override this hook to halt the search.
  void VerarbeiteEreignisse() override {}
  // Every deadline and duration in this file is taken through JetztMs of a host, so the subclasses
  // and the progress output share one clock.
  std::int64_t JetztMs() override { return MonotoneMs(); }

 private:
  std::ostream& fehler_;
};

// Stops the benchmark search after five seconds, checked whenever the search lets events run.
class BenchHost final : public KonsolenHost {
 public:
  using KonsolenHost::KonsolenHost;
  // Must be called before the search starts. Until then suche_ is null and the hook does nothing;
  // after the deadline, every later event call repeats Halte.
  void Starte(Suche& suche, std::int64_t ende) {
    suche_ = &suche;
    ende_ = ende;
  }
  void VerarbeiteEreignisse() override {
    // Comparing the difference with zero rather than the two times directly gives the same answer
    // here: a call at exactly the deadline already halts.
    if (suche_ && JetztMs() - ende_ >= 0) suche_->Halte();
  }

 private:
  Suche* suche_ = nullptr;
  std::int64_t ende_ = 0;
};

// Ctrl-C during building, or the batch system's end of a job: the running search stops and
// what is done is saved.
std::atomic<bool> gUnterbrochen{false};

// Only sets the flag; the search notices it when BauHost lets events run, and SpieleMatch reads it
// directly. C linkage gives the handler the type std::signal expects.
extern "C" void Unterbrechen(int) {
  gUnterbrochen = true;
}

// Catches both signals while it lives.
class UnterbrechungsWache {
 public:
  // Keeps the handlers in place before it, and clears the flag so that a signal seen during an
  // earlier guard does not stop the next job at once.
  UnterbrechungsWache()
      : int_(std::signal(SIGINT, Unterbrechen)), term_(std::signal(SIGTERM, Unterbrechen)) {
    gUnterbrochen = false;
  }
  // Puts the earlier handlers back; gUnterbrochen keeps its value, so code after the guard can
  // still see that the job was interrupted.
  ~UnterbrechungsWache() {
    std::signal(SIGINT, int_);
    std::signal(SIGTERM, term_);
  }
  // Not copyable: a copy would restore the same handlers a second time when it is destroyed.
  UnterbrechungsWache(const UnterbrechungsWache&) = delete;
  UnterbrechungsWache& operator=(const UnterbrechungsWache&) = delete;

 private:
  void (*int_)(int);
  void (*term_)(int);
};

// Shared by BibHinzu, for a manifest beside an entry file, and BibStatus, for the folder given to
// it.
constexpr const char* kKeinManifest = "Das ist kein gültiges Manifest eines Plans.";

// Building lets events through now and then: Ctrl-C reaches the search, and the library is
// saved to "Autosave.bib" every 30 minutes.
class BauHost final : public KonsolenHost {
 public:
  using KonsolenHost::KonsolenHost;
  // Set by BauRechner, so an interrupt reaches the search that is actually running.
  Suche* suche = nullptr;
  // Left empty by BibRechne, so shard calculation only halts on interrupt and writes no autosave;
  // BibErstellen sets it.
  std::function<void()> autosave;
  std::int64_t naechsteSicherung = 0;
  // The halt check comes first, so an interrupt is passed on even when an autosave follows in the
  // same call.
  void VerarbeiteEreignisse() override {
    if (gUnterbrochen && suche) suche->Halte();
    if (autosave && JetztMs() >= naechsteSicherung) {
      // The next time is set before saving, so the 30 minutes run from the start of this save, and
      // a failing save is not retried on every event.
      naechsteSicherung = JetztMs() + kAutosaveMs;
      autosave();
    }
  }
  // 30 × 60 × 1000 = 1,800,000 ms.
  static constexpr std::int64_t kAutosaveMs = 30 * 60 * 1000;
};

// Every value not named in the switch prints as "rsNIL", so the printed lists always show one of
// five names.
const char* ErgebnisName(TZugResZiehend r) {
  switch (r) {
    case rsQuarn:
      return "rsQuarn";
    case rsWIN:
      return "rsWIN";
    case rsLOSS:
      return "rsLOSS";
    case rsWDH:
      return "rsWDH";
    default:
      return "rsNIL";
  }
}

// A whole number in German notation: 1.234.567
std::string MitTausendern(std::int64_t n) {
  // Digits are grouped on the absolute value. For 1234567 the text has 7 digits, and a dot goes
  // before the digits with 6 and 3 digits left after them, giving "1.234.567".
  std::string ziffern = std::to_string(n < 0 ? -n : n);
  std::string text;
  for (std::size_t i = 0; i < ziffern.size(); ++i) {
    if (i > 0 && (ziffern.size() - i) % 3 == 0) text += '.';
    text += ziffern[i];
  }
  // The sign is added after grouping, so it never counts as a digit: -1234 becomes "-1.234".
  return n < 0 ? "-" + text : text;
}

// "1 Stellung", "2 Stellungen".
std::string Stellungen(std::int64_t n) {
  // Only exactly 1 is singular; 0 and every negative number take the plural.
  return std::to_string(n) + (n == 1 ? " Stellung" : " Stellungen");
}

// A duration as "1 Tage und 2h3m4s".
std::string DauerText(std::int64_t ms) {
  // Whole seconds, truncated. For 90,061,000 ms: s = 90,061, one day of 86,400 s, then 3,661 s as
  // 1 h, 1 m and 1 s, giving "1 Tage und 1h1m1s".
  const std::int64_t s = ms / 1000;
  return std::to_string(s / 86400) + " Tage und " + std::to_string(s / 3600 % 24) + "h" +
         std::to_string(s / 60 % 60) + "m" + std::to_string(s % 60) + "s";
}

// One tab-separated line per move of the step, with indices 1 to ZuegeAnzahl: number, move text,
// result name, plies to the result and the value. Liste, Analyse and the library answer all print
// in this form.
void DruckeZuege(const TStep& step, std::ostream& aus) {
  for (int i = 1; i <= step.ZuegeAnzahl; ++i) {
    const TZug& z = step.Zuege[i];
    char wert[40];
    // Seventeen significant digits are enough to give back the exact double, so the outputs of two
    // searches can be compared bit for bit as text.
    std::snprintf(wert, sizeof wert, "%.17g", z.Wertung.PunktWertGes);
    aus << z.Nr << '\t' << ZugText(z.VonPosition, z.NachPosition, z.EntfStein, z.ErgibtQuarne)
        << '\t' << ErgebnisName(z.Wertung.ZugResGesamt) << '\t' << z.Wertung.ResultInXZuegen << '\t'
        << wert << '\n';
  }
}

// The whole text must be a number. from_chars stops at the first character it cannot use, and the
// end check then rejects "12x"; a leading '+' or space fails too. On a range failure the parsed
// value is already in `wert`, but callers stop on false.
bool LiesGanzzahl(const std::string& text, int min, int max, int& wert) {
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  return fehler == std::errc{} && ende == text.data() + text.size() && wert >= min && wert <= max;
}

// What follows the command's name: the position, then options "--name wert" in any order with
// the positional arguments among them.
struct Eingabe {
  // Filled only when the command takes a position; otherwise it stays default-constructed.
  Stellung stellung;
  // The arguments that do not start with "--", in their order, with the position itself excluded.
  std::vector<std::string> positionen;
  // The transparent comparator lets Option look names up by string_view without building a string.
  // Switches are stored with an empty value.
  std::map<std::string, std::string, std::less<>> optionen;

  // The pointer stays valid as long as the Eingabe lives and the map is not changed; null means
  // the option was not given.
  const std::string* Option(std::string_view name) const {
    const auto it = optionen.find(name);
    return it == optionen.end() ? nullptr : &it->second;
  }
};

// The draw limit of "Remis nach x Vollzügen": 40, 60 or 100 half-moves, or "aus".
bool LiesRemis(const std::string& text, int& limit) {
  // "aus" skips the number parse and is checked as -1, so it is accepted only as far as
  // kRemisLimits holds -1. A number must lie within 1 to 999 and also appear in kRemisLimits.
  int n = -1;
  if (text != "aus" && !LiesGanzzahl(text, 1, 999, n)) return false;
  if (std::find(kRemisLimits.begin(), kRemisLimits.end(), n) == kRemisLimits.end()) return false;
  // The limit is written only after both checks pass, so a rejected text leaves the settings as
  // they were.
  limit = n;
  return true;
}

// The kind of search: "schnell" or "klassisch".
bool LiesSuchArt(std::string_view text, SuchArt& art) {
  // On false, `art` keeps its value.
  if (text != "schnell" && text != "klassisch") return false;
  art = text == "schnell" ? SuchArt::Schnell : SuchArt::Klassisch;
  return true;
}

// Progress of building on the error stream: each position as it begins and ends, and the
// positions per hour of each level. After each position, `gespeichert` runs.
class BauFortschritt final : public BauAnzeige {
 public:
  // Keeps references to the stream, the clock and the parallel search, whose move count gives the
  // rate; all three must outlive it.
  BauFortschritt(std::ostream& aus, Host& uhr, HTSuche& ht) : aus_(aus), uhr_(uhr), ht_(ht) {}
  std::function<void()> gespeichert;

  void PositionBeginnt(int L, int x, int nummer, const TBibZug&) override {
    // A new level first prints the summary of the previous one, then starts counting time and
    // positions again.
    if (L != stufe_) {
      StufeFertig();
      stufe_ = L;
      stufeStart_ = uhr_.JetztMs();
      anzahl_ = 0;
    }
    start_ = uhr_.JetztMs();
    // The line is flushed without a newline so that it shows while the search runs;
    // PositionGespeichert ends it.
    aus_ << "Stufe " << L << ": Stellung " << nummer << " (Eintrag " << x << ") ..." << std::flush;
  }
  void PositionGespeichert() override {
    ++anzahl_;
    // At least 1 ms, so that the division below cannot be by zero. For example, 2,500,000 moves in
    // 500 ms give 2,500,000 × 1000 / 500 = "5.000.000" Züge/Sek.
    const std::int64_t ms = std::max<std::int64_t>(1, uhr_.JetztMs() - start_);
    aus_ << ' ' << MitTausendern(ms) << " ms, " << MitTausendern(ht_.GenZuegeGesamt() * 1000 / ms)
         << " Züge/Sek\n";
    // Runs after the line is printed, so a save that reports an error puts its message on a line
    // of its own.
    if (gespeichert) gespeichert();
  }
  // The figures of the level just finished.
  void StufeFertig() {
    // Nothing is printed before the first level (stufe_ -1) or for a level whose positions were
    // all counted already.
    if (stufe_ < 0 || anzahl_ == 0) return;
    const std::int64_t ms = std::max<std::int64_t>(1, uhr_.JetztMs() - stufeStart_);
    aus_ << "Stufe " << stufe_ << ": " << anzahl_ << " Stellungen in " << MitTausendern(ms / 1000)
         << " s, " << MitTausendern(anzahl_ * 3600000LL / ms) << " Stellungen/Stunde\n";
    // Cleared so that a second call prints nothing twice; BibErstellen calls this again after the
    // build, when the last level is already done.
    anzahl_ = 0;
  }

 private:
  std::ostream& aus_;
  Host& uhr_;
  HTSuche& ht_;
  // -1 means no position has begun yet, so the first PositionBeginnt starts a level without a
  // summary.
  int stufe_ = -1;
  int anzahl_ = 0;
  std::int64_t stufeStart_ = 0, start_ = 0;
};

// One command run. It holds the arguments and streams, and collects into `einstellungen` and
// threadAnzahl whatever the options set. `verlauf` is passed as the game history where a command
// searches a bare position.
struct Befehl {
  const std::vector<std::string>& arg;
  std::ostream& aus;
  std::ostream& fehler;
  Einstellungen einstellungen{};
  LeererVerlauf verlauf{};

  // Returns the exit code, so callers can write `return Falsch(...)`.
  int Falsch(const std::string& text) {
    fehler << text << '\n';
    return kFalscheEingabe;
  }
  // The same for checks that answer yes or no.
  bool Nein(const std::string& text) {
    Falsch(text);
    return false;
  }

  // "<befehl> STELLUNG ..." with the options the command knows and the number of positional
  // arguments it takes; nothing after reporting a bad input. --remis goes straight into the
  // settings. Without a position (mitStellung false) the options follow the command's name.
  // With mehr, at least `positionen` positional arguments.
  std::optional<Eingabe> Lies(std::initializer_list<std::string_view> bekannt,
                              std::size_t positionen, bool mitStellung = true,
                              std::size_t erstes = 1, bool mehr = false) {
    // A command with a position needs at least the argument at `erstes`. `erstes` is 1 after a
    // plain command name and 2 after "bib" and its subcommand.
    if (mitStellung && arg.size() < erstes + 1) {
      Falsch(kAufruf);
      return std::nullopt;
    }
    Eingabe ein;
    // The scan starts after the position, if there is one, so the position itself is never taken
    // as a positional argument.
    for (std::size_t i = erstes + (mitStellung ? 1 : 0); i < arg.size(); ++i) {
      const std::string& a = arg[i];
      // Positional arguments may stand anywhere among the options. A value after an option is
      // consumed below, even when it starts with "--".
      if (!a.starts_with("--")) {
        ein.positionen.push_back(a);
      } else if (std::find(bekannt.begin(), bekannt.end(), a) == bekannt.end()) {
        Falsch("Unbekannte Option \"" + a + "\".\n" + kAufruf);
        return std::nullopt;
      } else if (std::find(kSchalter.begin(), kSchalter.end(), a) != kSchalter.end()) {
        if (!ein.optionen.emplace(a, "").second) {
          Falsch("Die Option " + a + " ist doppelt angegeben.");
          return std::nullopt;
        }
      } else if (i + 1 == arg.size()) {
        Falsch("Nach " + a + " fehlt der Wert.\n" + kAufruf);
        return std::nullopt;
      } else if (!ein.optionen.emplace(a, arg[++i]).second) {
        Falsch("Die Option " + a + " ist doppelt angegeben.");
        return std::nullopt;
      }
    }
    // With `mehr` this is a minimum, otherwise an exact count. "bib importiere" needs the library
    // and at least one entry file, while "bib fusion" needs exactly two files.
    if (mehr ? ein.positionen.size() < positionen : ein.positionen.size() != positionen) {
      Falsch(kAufruf);
      return std::nullopt;
    }
    // Options are checked before the position, so an unknown option is reported even when the
    // position is also wrong.
    if (mitStellung) {
      StellungOderFehler st = LiesStellung(arg[erstes]);
      if (!st.stellung) {
        Falsch(st.fehler);
        return std::nullopt;
      }
      ein.stellung = *st.stellung;
    }
    // These checks run for every command, but Lies has already rejected options a command does not
    // list, so each check applies only where the option is allowed.
    const std::string* remis = ein.Option("--remis");
    if (remis && !LiesRemis(*remis, einstellungen.RemisLimit)) {
      Falsch("Die Remisgrenze muss 40, 60, 100 oder aus sein.");
      return std::nullopt;
    }
    const std::string* threads = ein.Option("--threads");
    if (threads && !LiesGanzzahl(*threads, 1, HTSuche::kMaxThreads, threadAnzahl)) {
      Falsch("Die Zahl der Threads muss eine ganze Zahl von 1 bis 128 sein.");
      return std::nullopt;
    }
    const std::string* suche = ein.Option("--suche");
    if (suche && !LiesSuchArt(*suche, einstellungen.suchArt)) {
      Falsch("Die Suche muss schnell oder klassisch sein.");
      return std::nullopt;
    }
    const std::string* gewichte = ein.Option("--gewichte");
    if (gewichte) {
      // A reason returned by LadeGewichteOderVorgabe means failure; on success it has already
      // written the weights into the settings.
      if (const auto grund = LadeGewichteOderVorgabe(*gewichte, einstellungen)) {
        Falsch(*grund);
        return std::nullopt;
      }
    }
    const std::string* hash = ein.Option("--hash");
    if (hash && !LiesGanzzahl(*hash, 0, kMaxTabelleMB, einstellungen.TabelleMB)) {
      Falsch("Die Größe der Tabelle muss eine ganze Zahl von 0 bis 4096 (Megabyte) sein.");
      return std::nullopt;
    }
    return ein;
  }

  // Threads to search with: one per processor unless --threads says otherwise.
  int threadAnzahl =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, HTSuche::kMaxThreads);

  // The computer's search, on threadAnzahl workers when more than one.
  struct Rechner {
    // Declared before `ht`, so the HTSuche, which is built on this Suche, is destroyed first.
    std::unique_ptr<Suche> suche;
    std::unique_ptr<HTSuche> ht;
    // The threads are created in the constructor, so they exist for every search made through this
    // Rechner.
    Rechner(const Einstellungen& e, Host& host, int threads)
        : suche(std::make_unique<Suche>(e, host)), ht(std::make_unique<HTSuche>(*suche, e, host)) {
      ht->ErzeugeThreads(threads);
    }
    // Reads the number of threads the HTSuche reports after ErzeugeThreads, rather than the number
    // requested.
    bool Parallel() const { return ht->ThreadAnzahl() > 0; }
  };

  // "<befehl> STELLUNG N [--remis R]": the position and the depth.
  std::optional<Eingabe> LiesMitTiefe(int& tiefe, std::initializer_list<std::string_view> bekannt) {
    // The only positional argument is the depth; the position comes before it.
    auto ein = Lies(bekannt, 1);
    if (ein && !LiesGanzzahl(ein->positionen[0], 1, kMaxSteps, tiefe)) {
      Falsch(kTiefeFalsch);
      return std::nullopt;
    }
    return ein;
  }

  int Perft() {
    int tiefe = 0;
    const auto ein = LiesMitTiefe(tiefe, {"--remis"});
    if (!ein) return kFalscheEingabe;
    KonsolenHost host(fehler);
    auto perft = std::make_unique<quarne::Perft>(einstellungen, host);
    // Counts from move number 1 for the side given in the position, with an empty game history.
    aus << perft->Zaehle(ein->stellung.zug, 1, ein->stellung.farbe, tiefe, verlauf) << '\n';
    return 0;
  }

  int Liste() {
    int tiefe = 0;
    const auto ein = LiesMitTiefe(tiefe, {"--remis", "--gewichte"});
    if (!ein) return kFalscheEingabe;
    KonsolenHost host(fehler);
    auto suche = std::make_unique<Suche>(einstellungen, host);
    // Searches the bare position with move number 1 and an empty history.
    suche->StepRoutineListe(tiefe, ein->stellung.zug, 1, ein->stellung.farbe, true, true, verlauf);
    // The list of the root step is printed even after this line.
    if (suche->KeineZuege()) aus << "Keine Züge: die Seite am Zug ist blockiert.\n";
    DruckeZuege(suche->Steps[1], aus);
    return 0;
  }

  // Depth or thinking time of analyse and stepliste; false after reporting a bad input.
  bool LiesSuchumfang(const Eingabe& ein, int& tiefe, HTOptionen& optionen) {
    // Without --tiefe, `tiefe` keeps the caller's default; with --zeit, the depth is still passed
    // on along with Timed.
    const std::string* tiefeText = ein.Option("--tiefe");
    const std::string* zeit = ein.Option("--zeit");
    if (tiefeText && zeit) {
      Falsch(std::string("Nur eine der Optionen --tiefe und --zeit ist erlaubt.\n") + kAufruf);
      return false;
    }
    if (tiefeText && !LiesGanzzahl(*tiefeText, 1, kMaxSteps, tiefe)) {
      Falsch(kTiefeFalsch);
      return false;
    }
    if (zeit) {
      int sekunden = 0;
      int item = 0;
      // The seconds must match an entry of kDenkzeiten at index 1 or above; index 0 is never
      // chosen, so `item` 0 stands for "not found".
      if (LiesGanzzahl(*zeit, 1, 180, sekunden))
        for (std::size_t i = 1; i < kDenkzeiten.size(); ++i)
          if (kDenkzeiten[i] == sekunden) item = static_cast<int>(i);
      // Both a text that is not a number from 1 to 180 and a number missing from the table end
      // here.
      if (item == 0) {
        Falsch("Die Denkzeit muss 1, 5, 10, 30, 60 oder 180 Sekunden sein.");
        return false;
      }
      // The setting holds the table index, not the seconds.
      einstellungen.AutoGroup = item;
      optionen.Timed = true;
    }
    return true;
  }

  // Searches a position, optionally after moves. The order is: moves, then the end-of-game check,
  // then the library, then the search.
  int Analyse() {
    const auto ein = Lies({"--tiefe", "--zeit", "--remis", "--threads", "--bib", "--suche",
                           "--hash", "--gewichte", "--zuege"},
                          0);
    if (!ein) return kFalscheEingabe;
    // The depth used when neither --tiefe nor --zeit is given.
    int tiefe = 6;
    HTOptionen optionen;
    if (!LiesSuchumfang(*ein, tiefe, optionen)) return kFalscheEingabe;
    KonsolenHost host(fehler);
    Rechner r(einstellungen, host, threadAnzahl);
    // The moves after the position enter a game record, whose history the search then sees.
    Spielstand spiel;
    // The computer plays the side to move, the same colour as the position's.
    spiel.Beginne(ein->stellung.zug, ein->stellung.farbe, ein->stellung.farbe);
    if (const std::string* zuege = ein->Option("--zuege")) {
      // The moves are played into `spiel`, so the search sees them for the repetition and draw
      // rules.
      if (const auto grund = SpieleZuege(*zuege, spiel, *r.suche, csHuman)) return Falsch(*grund);
      const Spielende ende = PruefeSpielende(spiel.AktuellerZug());
      // A game already over after the moves prints its end messages and exits with 0 without
      // searching.
      if (ende.Vorbei()) {
        for (const std::string& m : ende.Meldungen(spiel.LetzterZieher())) aus << m << '\n';
        return 0;
      }
    }
    if (const std::string* datei = ein->Option("--bib")) {
      // The library answers first, as before the computer's move in a game.
      TBibliothek bib;
      if (!LadeBib(*datei, bib)) return kFalscheEingabe;
      TBibTiefenwahl wahl;
      wahl.AutoGroup = einstellungen.AutoGroup;
      // Without a thinking time, the library chooses by depth alone, through TiefeSE1.
      if (!optionen.Timed) wahl.AutoGroup = 0;
      wahl.TiefeSE1 = tiefe;
      TStep& m = r.suche->MemStep2;
      // When the library holds the position, its moves fill MemStep2, are sorted and printed, and
      // no search runs.
      if (GenMemStep(bib, m, spiel.AktuellerZug(), wahl)) {
        SortRoutine(m, einstellungen, host);
        aus << "Erreichte Tiefe: " << m.STDenkTiefe << " (Bibliothek)\n";
        DruckeZuege(m, aus);
        return 0;
      }
    }
    // One call for both cases: with Parallel false the HTSuche searches in the calling thread.
    r.ht->Suchen(r.Parallel(), tiefe, spiel.AktuellerZug(), spiel.AktZugNr(), spiel.FarbeAmZug(),
                 optionen, spiel);
    const Suche& suche = *r.suche;
    if (suche.KeineZuege()) {
      aus << "Keine Züge: die Seite am Zug ist blockiert.\n";
      return 0;
    }
    // An interrupted iteration is filled in from the last completed one; that one counts.
    aus << "Erreichte Tiefe: " << suche.FertigeTiefe << '\n';
    DruckeZuege(suche.MemStep2, aus);
    return 0;
  }

  // Needs the parallel search, since only it writes the step list.
  int StepListe() {
    const auto ein =
        Lies({"--tiefe", "--remis", "--threads", "--suche", "--hash", "--gewichte"}, 0);
    if (!ein) return kFalscheEingabe;
    int tiefe = 6;
    HTOptionen optionen;
    if (!LiesSuchumfang(*ein, tiefe, optionen)) return kFalscheEingabe;
    // The default is one thread per processor, so on a machine with one processor this fails
    // unless --threads gives 2 or more.
    if (threadAnzahl < 2)
      return Falsch("Die StepListe entsteht nur bei der Suche mit mehreren Threads.");
    KonsolenHost host(fehler);
    Rechner r(einstellungen, host, threadAnzahl);
    // A bare position with move number 1 and the empty history; StepListe takes no --zuege.
    r.ht->HTStepRoutine(tiefe, ein->stellung.zug, 1, ein->stellung.farbe, optionen, verlauf);
    r.ht->SchreibeStepListe();
    aus << r.ht->StepListeText;
    const HTStatistik& st = r.ht->Statistik();
    // Depths up to `vorlauf` were searched before any work was handed out as cells.
    if (st.vorlauf > 0)
      aus << "Ohne Zellen gesucht, da zu klein zum Verteilen: Tiefe 1 bis " << st.vorlauf << '\n';
    aus << "Zellen vergeben: " << st.ausgegeben << ", fertig abgeholt: " << st.fertig
        << ", Teilwerte: " << st.teilwerte << ", abgeschnitten: " << st.abgeschnitten
        << ", Zusammenführungen: " << st.zusammenfuehrungen << '\n';
    aus << "Abfragen: " << st.durchlaeufe << ", davon ohne Arbeit: " << st.leerlauf << '\n';
    aus << "Zellen je Thread:";
    for (const std::int64_t n : st.jeArbeiter) aus << ' ' << n;
    aus << '\n';
    return 0;
  }

  // Why a file could not be read, naming it.
  static std::string LeseFehler(const std::string& datei, const TLeseErgebnis& e) {
    // A load failure with no file message is reported as a missing file.
    if (e.Code == TBibCode::Laden && e.Meldung == TDateiMeldung::Keine)
      return "Die Datei " + datei + " wurde nicht gefunden.";
    // Any other failure without a file message prints its numeric code.
    if (e.Meldung == TDateiMeldung::Keine)
      return datei + ": Die Datei ist beschädigt (Fehlercode " +
             std::to_string(static_cast<int>(e.Code)) + ").";
    return datei + ": " + MeldungsText(e.Meldung, datei);
  }

  // A library file; a missing one is an empty library only when `neu` allows it. False after
  // the message.
  bool LadeBib(const std::string& datei, TBibliothek& bib, bool neu = false) {
    const TLeseErgebnis e = LeseBib(std::filesystem::path(datei), bib);
    // With `neu`, a missing file leaves `bib` as default-constructed, which the callers then treat
    // as an empty library; every other failure is reported.
    if (e.Code == TBibCode::Ok ||
        (neu && e.Code == TBibCode::Laden && e.Meldung == TDateiMeldung::Keine))
      return true;
    Falsch(LeseFehler(datei, e));
    return false;
  }

  // --warten: how long to wait for another writer of the library.
  bool LiesWarten(const Eingabe& ein, int& warteMs) {
    // The default applies when --warten is absent.
    warteMs = kSperreWartenMs;
    const std::string* text = ein.Option("--warten");
    int sekunden = 0;
    if (!text) return true;
    if (!LiesGanzzahl(*text, 0, 3600, sekunden)) {
      Falsch("Die Wartezeit nach --warten muss eine ganze Zahl von 0 bis 3600 Sekunden sein.");
      return false;
    }
    // At most 3,600 × 1000 = 3,600,000 ms, well within an int.
    warteMs = sekunden * 1000;
    return true;
  }

  bool SpeichereBib(const std::string& datei, const TBibliothek& bib) {
    const TDateiMeldung m = SchreibeBib(std::filesystem::path(datei), bib);
    // Besides no message, KompressionSpeicher also counts as saved and is not reported.
    if (m == TDateiMeldung::Keine || m == TDateiMeldung::KompressionSpeicher) return true;
    Falsch(MeldungsText(m, datei));
    return false;
  }

  // The moves of a game file, one line each: number, colour, move.
  // A thinking time in seconds, with a decimal point or comma: 0.01 to 600.
  static bool LiesSekunden(const std::string& text, int& ms) {
    // A point is tried first, then a comma, so both "1.5" and "1,5" are read.
    std::optional<double> s = TextZuZahl(text, '.');
    if (!s) s = TextZuZahl(text, ',');
    // The negated form also rejects a value that compares false both ways.
    if (!s || !(*s >= 0.01 && *s <= 600)) return false;
    // Rounded to whole ms: "1,5" gives 1500 and "0.01" gives 10.
    ms = static_cast<int>(std::lround(*s * 1000));
    return true;
  }

  // One side of a match from the options common to both ("--tiefe") and its own ("--tiefe-a").
  bool LiesSeite(const Eingabe& ein, char seite, MatchSeite& s) {
    // The side's own option, such as "--tiefe-a", wins over the common one.
    auto option = [&](const std::string& name) {
      const std::string* eigene = ein.Option(name + "-" + seite);
      return eigene ? eigene : ein.Option(name);
    };
    // Starts from the common settings, which already hold --remis from Lies, so each side is given
    // its own copy.
    s.einstellungen = einstellungen;
    // The side's weights come from "--a" or "--b"; there is no common weights option for a match.
    const std::string* gewichte = ein.Option(std::string("--") + seite);
    if (gewichte) {
      if (const auto grund = LadeGewichteOderVorgabe(*gewichte, s.einstellungen))
        return Nein(*grund);
    }
    const std::string* tiefe = option("--tiefe");
    const std::string* zeit = option("--zeit");
    if (tiefe && zeit)
      return Nein(std::string("Eine Seite denkt nach Tiefe oder nach Zeit, nicht nach beidem."));
    if (tiefe && !LiesGanzzahl(*tiefe, 1, kMaxSteps, s.tiefe)) return Nein(kTiefeFalsch);
    // Without a thinking time of its own the depth limits the search, whatever the item says.
    if (!zeit) s.einstellungen.AutoGroup = 0;
    // Writes the thinking time in ms into the side's settings; DenkzeitMs is used only when --zeit
    // was given.
    if (zeit && !LiesSekunden(*zeit, s.einstellungen.DenkzeitMs))
      return Nein("Die Denkzeit muss zwischen 0.01 und 600 Sekunden liegen.");
    const std::string* threads = option("--threads");
    // Each side takes its thread count only from its own or the common --threads; threadAnzahl
    // does not enter here.
    if (threads && !LiesGanzzahl(*threads, 1, HTSuche::kMaxThreads, s.threads))
      return Nein("Die Zahl der Threads muss eine ganze Zahl von 1 bis 128 sein.");
    const std::string* art = option("--suche");
    if (art && !LiesSuchArt(*art, s.einstellungen.suchArt))
      return Nein("Die Suche muss schnell oder klassisch sein.");
    const std::string* hash = option("--hash");
    if (hash && !LiesGanzzahl(*hash, 0, kMaxTabelleMB, s.einstellungen.TabelleMB))
      return Nein("Die Größe der Tabelle muss eine ganze Zahl von 0 bis 4096 (Megabyte) sein.");
    return true;
  }

  // The starts of a match: the openings of k placements, or the lines of a file, each a
  // position, optionally followed by " | " and moves from there.
  bool LiesStarts(const Eingabe& ein, std::uint32_t keim, std::vector<MatchStart>& starts) {
    const std::string* k = ein.Option("--eroeffnung");
    const std::string* datei = ein.Option("--starts");
    if (k && datei) return Nein("Nur eine der Optionen --eroeffnung und --starts ist erlaubt.");
    // Without --starts, the openings of `plies` placements are generated from the seed, with a
    // default length of 2 and a range of 0 to 4; each start then holds only moves.
    if (!datei) {
      int plies = 2;
      if (k && !LiesGanzzahl(*k, 0, 4, plies))
        return Nein("Die Eröffnung nach --eroeffnung muss 0 bis 4 Halbzüge lang sein.");
      for (std::string& zeile : Eroeffnungen(plies, keim)) {
        MatchStart st;
        st.zuege = std::move(zeile);
        starts.push_back(std::move(st));
      }
      return true;
    }
    Bytes inhalt;
    // The file may hold at most 1 << 20 bytes, that is 1 MiB.
    const TLeseErgebnis gelesen = LadeDatei(*datei, inhalt, 1 << 20);
    if (gelesen.Code == TBibCode::Size)
      return Nein("Die Datei " + *datei + " ist zu groß für eine Liste von Stellungen.");
    if (gelesen.Code != TBibCode::Ok)
      return Nein("Die Datei " + *datei + " kann nicht gelesen werden.");
    std::string_view text(reinterpret_cast<const char*>(inhalt.data()), inhalt.size());
    // `nr` counts every line, skipped ones included, so the line numbers in messages match the
    // file.
    for (int nr = 1; !text.empty(); ++nr) {
      const std::size_t ende = text.find('\n');
      std::string_view zeile = text.substr(0, ende);
      text.remove_prefix(ende == std::string_view::npos ? text.size() : ende + 1);
      // Trailing carriage returns and spaces are removed, so files with CRLF line ends read the
      // same.
      while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == ' '))
        zeile.remove_suffix(1);
      // Empty lines and lines starting with '#' are skipped.
      if (zeile.empty() || zeile.front() == '#') continue;
      const std::size_t strich = zeile.find('|');
      // Without a '|', substr up to npos takes the whole line as the position.
      const StellungOderFehler st = LiesStellung(zeile.substr(0, strich));
      if (!st.stellung) return Nein(*datei + ", Zeile " + std::to_string(nr) + ": " + st.fehler);
      MatchStart start{st.stellung->zug, st.stellung->farbe, {}};
      // The text after '|' is kept as it stands, including a leading space.
      if (strich != std::string_view::npos) start.zuege = zeile.substr(strich + 1);
      starts.push_back(std::move(start));
    }
    // A file holding only comments and empty lines is rejected.
    if (starts.empty()) return Nein("Die Datei " + *datei + " nennt keine Stellung.");
    return true;
  }

  // Games between two settings, with the score, the Elo difference and the games on disk.
  int Match() {
    // No position: the match takes only options, and zero positional arguments.
    const auto ein =
        Lies({"--a",          "--b",       "--tiefe",   "--tiefe-a",   "--tiefe-b",   "--zeit",
              "--zeit-a",     "--zeit-b",  "--threads", "--threads-a", "--threads-b", "--suche",
              "--suche-a",    "--suche-b", "--hash",    "--hash-a",    "--hash-b",    "--remis",
              "--eroeffnung", "--starts",  "--spiele",  "--parallel",  "--sprt",      "--elo0",
              "--elo1",       "--ausgabe", "--keim",    "--bib"},
             0, false);
    if (!ein) return kFalscheEingabe;
    MatchPlan plan;
    if (!ein->Option("--threads")) threadAnzahl = 1;
    if (!LiesSeite(*ein, 'a', plan.a) || !LiesSeite(*ein, 'b', plan.b)) return kFalscheEingabe;
    int keim = 1;
    // The seed must lie within 0 to 2^30; 1 is used when it is not given.
    if (const std::string* k = ein->Option("--keim"); k && !LiesGanzzahl(*k, 0, 1 << 30, keim))
      return Falsch("Der Keim muss eine ganze Zahl ab 0 sein.");
    plan.keim = static_cast<std::uint32_t>(keim);
    if (!LiesStarts(*ein, plan.keim, plan.starts)) return kFalscheEingabe;
    // By default two games per start; --spiele overrides the count.
    plan.spiele = 2 * static_cast<int>(plan.starts.size());
    if (const std::string* n = ein->Option("--spiele");
        n && !LiesGanzzahl(*n, 1, 1000000, plan.spiele))
      return Falsch("Die Zahl der Partien muss eine ganze Zahl von 1 bis 1000000 sein.");
    if (const std::string* p = ein->Option("--parallel");
        p && !LiesGanzzahl(*p, 1, HTSuche::kMaxThreads, plan.parallel))
      return Falsch("--parallel muss eine ganze Zahl von 1 bis 128 sein.");
    if (ein->Option("--sprt")) {
      Sprt test;
      int elo0 = 0, elo1 = 50;
      const std::string* e0 = ein->Option("--elo0");
      const std::string* e1 = ein->Option("--elo1");
      // The defaults 0 and 50 apply for a bound that is not given, and elo0 must end up below
      // elo1.
      if ((e0 && !LiesGanzzahl(*e0, -1000, 1000, elo0)) ||
          (e1 && !LiesGanzzahl(*e1, -1000, 1000, elo1)) || elo0 >= elo1)
        return Falsch(
            "--elo0 und --elo1 müssen ganze Zahlen von -1000 bis 1000 sein, elo0 kleiner.");
      test.elo0 = elo0;
      test.elo1 = elo1;
      plan.sprt = test;
    } else if (ein->Option("--elo0") || ein->Option("--elo1")) {
      return Falsch("--elo0 und --elo1 gelten nur mit --sprt.");
    }
    // Lives until the function returns, so the pointer in `plan.bib` stays valid for the whole
    // match.
    TBibliothek bib;
    if (const std::string* datei = ein->Option("--bib")) {
      if (!LadeBib(*datei, bib)) return kFalscheEingabe;
      plan.bib = &bib;
    }
    const std::string* ausgabeText = ein->Option("--ausgabe");
    const std::filesystem::path ordner(ausgabeText ? *ausgabeText : "match-partien");
    std::error_code fehlerCode;
    // The error is ignored; is_directory judges the result, and an existing folder passes too.
    std::filesystem::create_directories(ordner, fehlerCode);
    if (!std::filesystem::is_directory(ordner))
      return Falsch("Der Ordner " + ordner.string() + " kann nicht angelegt werden.");
    // Held for the whole match, so a second match writing into the same folder fails here instead
    // of mixing its lines into the table.
    TDateiSperre zeilenSperre(ordner / "partien.txt", kSperreWartenMs);
    if (!zeilenSperre.Gehalten())
      return Falsch(MeldungsText(zeilenSperre.Meldung(), ordner / "partien.txt"));
    // By game number, whatever order the games end in.
    std::map<int, std::string> zeilen;
    // Stays true only if every game file and every rewrite of the table succeeded.
    bool geschrieben = true;

    // Ctrl-C or SIGTERM set gUnterbrochen, which SpieleMatch reads to stop the match.
    const UnterbrechungsWache wache;
    const MatchStand stand = SpieleMatch(
        plan,
        [&](const GespieltePartie& g, const MatchStand& s) {
          char name[32];
          // For game 7 the name is "partie-0007.ml".
          std::snprintf(name, sizeof name, "partie-%04d.ml", g.nummer);
          // The result is given from White's view. A wins as White, giving true == true, so "1-0".
          // B wins while A is Black, giving false == false, so also "1-0".
          const char* ergebnis = g.ausgang.ausgang == Ausgang::Abgebrochen           ? "*"
                                 : g.ausgang.ausgang == Ausgang::Remis               ? "1/2-1/2"
                                 : (g.ausgang.ausgang == Ausgang::SiegA) == g.aWeiss ? "1-0"
                                                                                     : "0-1";
          zeilen[g.nummer] = std::to_string(g.nummer) + '\t' + (g.aWeiss ? "A=Weiß" : "A=Schwarz") +
                             '\t' + ergebnis + '\t' + g.ausgang.grund + '\t' + g.ausgang.zeile +
                             '\n';
          geschrieben &= SpeicherePartie(ordner / name, g.ausgang.partie, kSperreWartenMs) ==
                         TDateiMeldung::Keine;
          std::string text;
          // The whole table is rewritten after each game, in game-number order, since games may
          // end in any order.
          for (const auto& [nummer, zeile] : zeilen) text += zeile;
          const auto* z = reinterpret_cast<const std::uint8_t*>(text.data());
          geschrieben &= SchreibeDatei(ordner / "partien.txt", {z, text.size()});
          const EloSchaetzung e = SchaetzeElo(s);
          fehler << "Partie " << g.nummer << '/' << plan.spiele << " (Start " << g.start + 1
                 << ", A " << (g.aWeiss ? "Weiß" : "Schwarz") << "): " << ergebnis << ' '
                 << g.ausgang.grund << "  Stand +" << s.siege << " =" << s.remis << " -"
                 << s.niederlagen << ", Elo " << EloText(e.elo) << '\n';
        },
        gUnterbrochen);
    DruckeMatch(stand, plan.sprt);
    if (!geschrieben)
      return Falsch("Nicht jede Partie konnte in " + ordner.string() + " gespeichert werden.");
    // An interrupted match exits with 1, after the summary has been printed.
    return gUnterbrochen ? 1 : 0;
  }

  static std::string EloText(double elo) {
    // Infinite estimates are printed as symbols, since %f would print "inf".
    if (std::isinf(elo)) return elo > 0 ? "+∞" : "-∞";
    // Adding +0.0 turns -0.0 into +0.0.
    elo += 0.0;  // no "-0,0"
    char text[32];
    // With the sign always shown and one decimal, then a decimal comma: 12.345 gives "+12,3".
    std::snprintf(text, sizeof text, "%+.1f", elo);
    std::string t(text);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
  }

  static std::string Prozent(double anteil) {
    char text[32];
    // A share of 0.5 prints as "50,0 %".
    std::snprintf(text, sizeof text, "%.1f %%", 100 * anteil);
    std::string t(text);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
  }

  void DruckeMatch(const MatchStand& s, const std::optional<Sprt>& sprt) {
    const EloSchaetzung e = SchaetzeElo(s);
    aus << "Partien: " << s.Partien() << " (aus der Sicht von A: " << s.siege << " Siege, "
        << s.remis << " Remis, " << s.niederlagen << " Niederlagen)\n";
    aus << "Score: " << Prozent(e.score) << '\n';
    aus << "Elo: " << EloText(e.elo) << " (95 %: " << EloText(e.eloUnten) << " bis "
        << EloText(e.eloOben) << ")\n";
    aus << "A ist stärker mit Wahrscheinlichkeit " << Prozent(e.los) << '\n';
    if (sprt) {
      const SprtEntscheid d = Entscheide(s, *sprt);
      char zahlen[96];
      // The log-likelihood ratio and both bounds, with a decimal comma as well.
      std::snprintf(zahlen, sizeof zahlen, "LLR %.2f (Grenzen %.2f und %.2f)",
                    LogLikelihoodRatio(s, *sprt), sprt->UntereGrenze(), sprt->ObereGrenze());
      std::string llr(zahlen);
      std::replace(llr.begin(), llr.end(), '.', ',');
      aus << "SPRT elo0 " << sprt->elo0 << ", elo1 " << sprt->elo1 << ": " << llr << ", "
          << (d == SprtEntscheid::H1   ? "entschieden für elo1"
              : d == SprtEntscheid::H0 ? "entschieden für elo0"
                                       : "unentschieden")
          << '\n';
    }
    // The three counts again, separated by spaces, in a form easy to read by script.
    aus << "Ergebnis: " << s.siege << ' ' << s.remis << ' ' << s.niederlagen << '\n';
  }

  int Partie() {
    // The game file is the only positional argument; no options are allowed.
    const auto ein = Lies({}, 1, false);
    if (!ein) return kFalscheEingabe;
    const std::string& datei = ein->positionen[0];
    const GeladenePartie geladen = LadePartie(std::filesystem::path(datei));
    // `lesbar` false means the file could not be read at all; an empty `partie` means it was read
    // but is not a game.
    if (!geladen.lesbar) return Falsch("Die Datei " + datei + " kann nicht gelesen werden.");
    const std::optional<Partiedatei>& p = geladen.partie;
    if (!p) return Falsch(KeinePartie(datei));
    for (const TSpielZug& z : p->Zuege)
      aus << z.Nr << '\t' << (z.Farbe == clWeiss ? 'W' : 'S') << '\t'
          << ZugText(z.Zug.VonPosition, z.Zug.NachPosition, z.Zug.EntfStein, z.Zug.ErgibtQuarne)
          << '\n';
    return 0;
  }

  int Bib() {
    // The subcommand is the second argument; each of them reads its own arguments from index 2 on.
    if (arg.size() < 2) return Falsch(kAufruf);
    const std::string& was = arg[1];
    if (was == "info") return BibInfo();
    if (was == "pruefen") return BibPruefen();
    if (was == "erstellen") return BibErstellen();
    if (was == "importiere" || was == "fusion") return BibHinzu(was == "fusion");
    if (was == "plan") return BibPlan();
    if (was == "rechne") return BibRechne();
    if (was == "status") return BibStatus();
    return Falsch("Unbekannter Befehl \"bib " + was + "\".\n" + kAufruf);
  }

  int BibInfo() {
    const auto ein = Lies({}, 1, false, 2);
    if (!ein) return kFalscheEingabe;
    TBibliothek bib;
    if (!LadeBib(ein->positionen[0], bib)) return kFalscheEingabe;
    std::error_code fehlerCode;
    // The size on disk; 0 is printed when it cannot be read.
    const auto gepackt = std::filesystem::file_size(ein->positionen[0], fehlerCode);
    aus << "Datei: " << MitTausendern(fehlerCode ? 0 : static_cast<std::int64_t>(gepackt))
        << " Bytes, entpackt " << MitTausendern(static_cast<std::int64_t>(BibAbbild(bib).size()))
        << " Bytes\n";
    aus << "Stufe\tEinträge\tComputer\tSpieler\tBerechnet\tZieltiefe\tDenktiefen\n";
    for (int L = 0; L < kBibStufen; ++L) {
      const BibSpalte z = ZaehleStufe(bib, L, false, bib[L].BibTiefe);
      aus << L << '\t' << z.anzahl << '\t' << z.computer << '\t' << z.spieler << '\t'
          << z.computer - z.tiefe[0] << '\t' << bib[L].BibTiefe << (bib[L].BibAktiv ? " aktiv" : "")
          << '\t';
      // A histogram of the computed entries by depth: " 3x8" means three entries at depth 8.
      for (int d = 1; d <= kMaxSteps; ++d)
        if (z.tiefe[static_cast<std::size_t>(d)] > 0)
          aus << ' ' << z.tiefe[static_cast<std::size_t>(d)] << "x" << d;
      aus << '\n';
    }
    return 0;
  }

  int BibPruefen() {
    const auto ein = Lies({}, 1, false, 2);
    if (!ein) return kFalscheEingabe;
    TBibliothek bib;
    if (!LadeBib(ein->positionen[0], bib)) return kFalscheEingabe;
    KonsolenHost host(fehler);
    auto suche = std::make_unique<Suche>(einstellungen, host);
    try {
      // CheckBib throws on the first problem; its text goes to `aus`, and the command exits with
      // 1.
      CheckBib(bib, *suche);
    } catch (const std::exception& e) {
      aus << e.what() << '\n';
      return 1;
    }
    aus << kCheckOk << '\n';
    return 0;
  }

  // Merges another library (fusion) or imports entry files into the library: the other files
  // are read first, then the library is locked, read, changed, checked and written, all files
  // or none. An entry file beside a plan's manifest goes only into the library as planned.
  int BibHinzu(bool fusion) {
    // Fusion takes exactly two files; an import takes the library and at least one entry file.
    const auto ein = Lies({"--warten"}, 2, false, 2, !fusion);
    int warteMs = 0;
    if (!ein || !LiesWarten(*ein, warteMs)) return kFalscheEingabe;
    const std::string& datei = ein->positionen[0];
    const std::vector<std::string> quellen(ein->positionen.begin() + 1, ein->positionen.end());
    const std::string quellFehler = fusion ? "\nFehler beim Öffnen der Fusions-Bibliotheksdatei. "
                                           : "\nFehler beim Einlesen der SBib-Datei. ";
    TBibliothek andere;
    std::vector<TSBibGelesen> eintraege;
    std::vector<std::optional<TPlan>> plaene;
    // Every source is read before the lock, so the library stays locked only while it is changed.
    for (const std::string& quelle : quellen) {
      TLeseErgebnis gelesen;
      if (fusion) {
        gelesen = LeseBib(std::filesystem::path(quelle), andere);
      } else {
        eintraege.push_back(LeseSBib(std::filesystem::path(quelle)));
        gelesen = eintraege.back().Ergebnis;
        const std::filesystem::path manifest =
            ManifestDatei(std::filesystem::path(quelle).parent_path());
        // One entry per source, kept at the same index as `eintraege`; it stays empty without a
        // manifest.
        std::optional<TPlan>& plan = plaene.emplace_back();
        // The manifest is looked for in the entry file's folder, and only for a file that has been
        // read.
        if (gelesen.Code == TBibCode::Ok && std::filesystem::exists(manifest)) {
          plan = LeseManifest(manifest);
          if (!plan) return Falsch(manifest.string() + ": " + kKeinManifest + quellFehler);
        }
      }
      if (gelesen.Code != TBibCode::Ok) return Falsch(LeseFehler(quelle, gelesen) + quellFehler);
    }

    // Held until the function returns, so nobody writes the library between reading and saving it.
    const TDateiSperre sperre(datei, warteMs);
    if (!sperre.Gehalten()) return Falsch(MeldungsText(sperre.Meldung(), datei));
    TBibliothek bib;
    if (!LadeBib(datei, bib)) return kFalscheEingabe;
    KonsolenHost host(fehler);
    auto suche = std::make_unique<Suche>(einstellungen, host);
    TUebernahme u;
    std::size_t stellungen = 0;
    if (fusion) {
      u = FusioniereBib(bib, *suche, andere);
      // The problem lies in the other library, so the message names the source.
      if (u.art == TUebernahme::Quelle) return Falsch(quellen[0] + ": " + u.Text + quellFehler);
    } else {
      std::vector<TSBibEintrag> alle;
      for (std::size_t i = 0; i < quellen.size(); ++i) {
        const std::vector<TSBibEintrag>& e = eintraege[i].Eintraege;
        // The check against the plan comes first; PruefeSBib runs only when that check passes.
        std::string grund = plaene[i] ? PruefeGegenPlan(bib, *plaene[i], e) : std::string();
        if (grund.empty()) grund = PruefeSBib(*suche, e);
        // One bad file stops the import before anything has been added, so no files are taken in
        // rather than some.
        if (!grund.empty()) return Falsch(quellen[i] + ": " + grund + quellFehler);
        alle.insert(alle.end(), e.begin(), e.end());
      }
      stellungen = alle.size();
      u = ImportiereSBib(bib, *suche, alle);
    }
    // A failed takeover is reported without saving, so the file on disk is left as it was.
    if (u.art != TUebernahme::Ok)
      return Falsch(datei + ": " + u.Text + "\n" + kBestuendePruefungNicht);
    if (!SpeichereBib(datei, bib)) return kFalscheEingabe;
    // The count is printed only for more than one file, so a fusion never prints it.
    if (quellen.size() > 1)
      aus << quellen.size() << " Dateien mit " << Stellungen(static_cast<std::int64_t>(stellungen))
          << " importiert.\n";
    return 0;
  }

  // The search of library positions: every move valued exactly, not only the best.
  Rechner BauRechner(BauHost& host) {
    // This stays set for the rest of the command, so every search of the Rechner values all root
    // moves exactly.
    einstellungen.CBVoll = true;
    Rechner r(einstellungen, host, threadAnzahl);
    // The Rechner is returned by moving its unique_ptrs, so the Suche keeps its address and this
    // pointer stays valid.
    host.suche = r.suche.get();
    return r;
  }

  // "bib plan": expands the level before, writes the library back and the level's positions
  // into shard files, the manifest last, so that a folder with a manifest holds a whole plan.
  int BibPlan() {
    const auto ein = Lies({"--stufe", "--teile", "--ordner", "--tiefe", "--warten"}, 1, false, 2);
    int warteMs = 0;
    if (!ein || !LiesWarten(*ein, warteMs)) return kFalscheEingabe;
    int stufe = 0, teile = 0, tiefe = 0;
    const std::string* stufeText = ein->Option("--stufe");
    // The level must lie within 0 to kBibStufen - 2, which the message writes as 17.
    if (!stufeText || !LiesGanzzahl(*stufeText, 0, kBibStufen - 2, stufe))
      return Falsch("Die Stufe nach --stufe muss eine ganze Zahl von 0 bis 17 sein.");
    const std::string* teileText = ein->Option("--teile");
    if (!teileText || !LiesGanzzahl(*teileText, 1, kHoechstTeile, teile))
      return Falsch("Die Zahl der Teile nach --teile muss eine ganze Zahl von 1 bis " +
                    std::to_string(kHoechstTeile) + " sein.");
    const std::string* ordnerText = ein->Option("--ordner");
    if (!ordnerText || ordnerText->empty())
      return Falsch("Der Ordner für die Teile fehlt (--ordner ORDNER).");
    const std::string* tiefeText = ein->Option("--tiefe");
    // Without --tiefe, 0 is passed on to PlaneStufe.
    if (tiefeText && !LiesGanzzahl(*tiefeText, 2, kMaxSteps, tiefe))
      return Falsch("Die Tiefe muss eine ganze Zahl von 2 bis 16 sein.");
    const std::string& datei = ein->positionen[0];
    const std::filesystem::path ordner(*ordnerText);

    const TDateiSperre sperre(datei, warteMs);
    if (!sperre.Gehalten()) return Falsch(MeldungsText(sperre.Meldung(), datei));
    TBibliothek bib;
    // A missing library file is an empty one here.
    if (!LadeBib(datei, bib, true)) return kFalscheEingabe;
    KonsolenHost host(fehler);
    auto suche = std::make_unique<Suche>(einstellungen, host);
    const TGeplant g = PlaneStufe(bib, *suche, stufe, teile, tiefe);
    if (!g.Fehler.empty()) return Falsch(datei + ": " + g.Fehler);
    // Planning again the same gives the same plan; the shards' calculations stay valid.
    const std::filesystem::path manifest = ManifestDatei(ordner);
    // An identical plan may be written again; a different one, or a manifest that cannot be read,
    // makes the command refuse the folder.
    if (std::filesystem::exists(manifest) && LeseManifest(manifest) != g.Plan)
      return Falsch(ordner.string() +
                    " enthält schon einen anderen Plan. Bitte einen leeren Ordner angeben.");
    // The library is saved with its expanded level before the shards are written.
    if (!SpeichereBib(datei, bib)) return kFalscheEingabe;
    std::error_code fehlerCode;
    // The error is ignored; a folder that could not be made shows up as the first shard that
    // cannot be written.
    std::filesystem::create_directories(ordner, fehlerCode);
    for (int k = 1; k <= teile; ++k) {
      const std::filesystem::path teil = TeilDatei(ordner, k);
      // Shard k is written from `g.Teile[k - 1]`, k running from 1 to `teile`.
      if (const TDateiMeldung m = SchreibeSBib(teil, g.Teile[static_cast<std::size_t>(k - 1)]);
          m != TDateiMeldung::Keine)
        return Falsch(MeldungsText(m, teil));
    }
    // Written last, so a folder with a manifest holds every shard of the plan.
    if (!SchreibeManifest(manifest, g.Plan))
      return Falsch(MeldungsText(TDateiMeldung::SchreibenFehler, manifest));
    aus << "Stufe " << stufe << ", Tiefe " << g.Plan.Tiefe << ": " << Stellungen(g.Plan.Stellungen)
        << " in " << teile << " Teilen nach " << ordner.string() << '\n';
    for (int k = 1; k <= teile; ++k)
      aus << "Teil " << k << ": "
          << Stellungen(static_cast<std::int64_t>(g.Teile[static_cast<std::size_t>(k - 1)].size()))
          << '\n';
    return 0;
  }

  // "bib rechne": calculates the shard's positions that its entry file does not hold yet, and
  // writes the entry file after each, so that a killed run goes on where it stopped.
  int BibRechne() {
    const auto ein = Lies({"--aus", "--threads", "--warten", "--gewichte"}, 1, false, 2);
    int warteMs = 0;
    if (!ein || !LiesWarten(*ein, warteMs)) return kFalscheEingabe;
    const std::string& teilName = ein->positionen[0];
    const std::string* ausText = ein->Option("--aus");
    if (!ausText || ausText->empty())
      return Falsch("Die Datei für die Ergebnisse fehlt (--aus DATEI.sbib).");
    const std::filesystem::path ergebnis(*ausText);
    const TSBibGelesen teil = LeseSBib(std::filesystem::path(teilName));
    if (teil.Ergebnis.Code != TBibCode::Ok) return Falsch(LeseFehler(teilName, teil.Ergebnis));
    // A file that fails PruefeTeil is refused before the result file is locked.
    if (const std::string grund = PruefeTeil(teil.Eintraege); !grund.empty())
      return Falsch(teilName + ": " + grund + ". Das ist kein Teil eines Plans.");

    // Locking the result file keeps two runs from calculating the same shard into it.
    const TDateiSperre sperre(ergebnis, warteMs);
    if (!sperre.Gehalten()) return Falsch(MeldungsText(sperre.Meldung(), ergebnis));
    std::vector<TSBibEintrag> fertig;
    if (std::filesystem::exists(ergebnis)) {
      TSBibGelesen bisher = LeseSBib(ergebnis);
      if (bisher.Ergebnis.Code != TBibCode::Ok)
        return Falsch(LeseFehler(ergebnis.string(), bisher.Ergebnis));
      fertig = std::move(bisher.Eintraege);
    }
    // One flag per shard entry, telling whether its result is already there; an empty result means
    // the file holds entries foreign to the shard.
    const std::optional<std::vector<bool>> erledigt = Erledigt(teil.Eintraege, fertig);
    if (!erledigt)
      return Falsch(ergebnis.string() + " enthält Berechnungen, die nicht zu " + teilName +
                    " gehören.");
    const std::filesystem::path zeitDatei = RechenzeitDatei(ergebnis);
    // The calculation time carries on from the time file; its first value is taken as the
    // milliseconds so far.
    const std::optional<TKennwerte> zeit = LadeKennwerte(zeitDatei, kRechenzeitNamen);
    std::uint64_t rechenzeitMs = zeit ? zeit->begin()->second : 0;
    // Writes the results first, then the time file; a failure of either is reported, and false
    // stops the run.
    const auto speichere = [&] {
      TDateiMeldung m = SchreibeSBib(ergebnis, fertig);
      if (m == TDateiMeldung::Keine &&
          !SchreibeDatei(zeitDatei, KennwertText({{"rechenzeit", rechenzeitMs}})))
        m = TDateiMeldung::SchreibenFehler;
      if (m != TDateiMeldung::Keine) Falsch(MeldungsText(m, ergebnis));
      return m == TDateiMeldung::Keine;
    };
    const std::size_t n = teil.Eintraege.size();
    // Everything is already calculated. The files are written only if the result file does not
    // exist yet, as for an empty shard.
    if (fertig.size() == n) {
      if (!std::filesystem::exists(ergebnis) && !speichere()) return kFalscheEingabe;
      aus << "Teil schon fertig: " << Stellungen(static_cast<std::int64_t>(n)) << ".\n";
      return 0;
    }

    // This host has no autosave, so it only passes an interrupt on to the search.
    BauHost host(fehler);
    Rechner r = BauRechner(host);
    const UnterbrechungsWache wache;
    for (std::size_t i = 0; i < n; ++i) {
      if ((*erledigt)[i]) continue;
      const TSBibEintrag& stellung = teil.Eintraege[i];
      // The level is the number of stones placed by both sides after the move.
      const int L = stellung.Zug.BrettNachZug.GesetzteSteineZiehend +
                    stellung.Zug.BrettNachZug.GesetzteSteineStehend;
      fehler << "Stellung " << i + 1 << " von " << n << " (Stufe " << L << ", Tiefe "
             << stellung.STDenkTiefe << ") ..." << std::flush;
      const std::int64_t start = host.JetztMs();
      // False means the search was halted; every position finished before was already saved after
      // it.
      if (!RechneStellung(*r.ht, *r.suche, r.Parallel(), stellung.Zug, L, stellung.STDenkTiefe)) {
        fehler << " abgebrochen.\n";
        aus << "Abgebrochen: " << fertig.size() << " von " << n << " Stellungen fertig.\n";
        return 1;
      }
      const std::int64_t ms = host.JetztMs() - start;
      rechenzeitMs += static_cast<std::uint64_t>(ms);
      fertig.push_back(SBibEintrag(stellung.Zug, r.suche->MemStep2));
      // Saving after each position lets a killed run lose at most the position it was working on.
      if (!speichere()) return kFalscheEingabe;
      fehler << ' ' << MitTausendern(ms) << " ms\n";
    }
    aus << "Teil fertig: " << Stellungen(static_cast<std::int64_t>(n)) << " in "
        << MitTausendern(static_cast<std::int64_t>(rechenzeitMs / 1000)) << " s Rechenzeit.\n";
    return 0;
  }

  // "bib status": how far the shards of a plan are, from the files in its folder.
  int BibStatus() {
    const auto ein = Lies({}, 1, false, 2);
    if (!ein) return kFalscheEingabe;
    const std::filesystem::path ordner(ein->positionen[0]);
    // An unreadable or missing manifest means the folder is not taken as a plan.
    const std::optional<TPlan> plan = LeseManifest(ManifestDatei(ordner));
    if (!plan)
      return Falsch(ManifestDatei(ordner).string() + ": " + kKeinManifest +
                    " Ist das der Ordner eines Plans?");
    aus << "Stufe " << plan->Stufe << ", Tiefe " << plan->Tiefe << ", " << plan->Teile << " Teile, "
        << plan->Stellungen << " Stellungen\n";
    std::int64_t geplant = 0, erledigt = 0, ms = 0;
    int fertig = 0, laufend = 0;
    for (int k = 1; k <= plan->Teile; ++k) {
      const TSBibGelesen teil = LeseSBib(TeilDatei(ordner, k));
      const std::filesystem::path ergebnis = ErgebnisDatei(ordner, k);
      // Without a result file, a default-constructed result is used in its place.
      const TSBibGelesen gerechnet =
          std::filesystem::exists(ergebnis) ? LeseSBib(ergebnis) : TSBibGelesen{};
      const auto n = static_cast<std::int64_t>(teil.Eintraege.size());
      const auto d = static_cast<std::int64_t>(gerechnet.Eintraege.size());
      // A lock attempt with no waiting: Gesperrt means another process, a running "bib rechne",
      // holds the result file.
      const TDateiSperre probe(ergebnis, 0);
      const bool laeuft = probe.Meldung() == TDateiMeldung::Gesperrt;
      std::string zustand;
      // The first matching state wins: a broken shard file, then a broken result file, then
      // running, then finished, then interrupted or waiting.
      if (teil.Ergebnis.Code != TBibCode::Ok)
        zustand = "Teildatei fehlt oder ist beschädigt";
      else if (gerechnet.Ergebnis.Code != TBibCode::Ok)
        zustand = "Ergebnisdatei beschädigt";
      else if (laeuft)
        zustand = "läuft";
      else if (d >= n && std::filesystem::exists(ergebnis))
        zustand = "fertig";
      else
        zustand = d > 0 ? "unterbrochen" : "wartet";
      fertig += zustand == "fertig";
      laufend += laeuft;
      geplant += n;
      erledigt += d;
      if (const auto zeit = LadeKennwerte(RechenzeitDatei(ergebnis), kRechenzeitNamen))
        ms += static_cast<std::int64_t>(std::min<std::uint64_t>(zeit->begin()->second, 1ULL << 50));
      aus << "Teil " << k << ": " << d << " von " << Stellungen(n) << ", " << zustand << '\n';
    }
    aus << "Teile: " << plan->Teile << " geplant, " << fertig << " fertig, " << laufend
        << " laufen\n";
    aus << "Stellungen: " << erledigt << " von " << geplant << " fertig\n";
    if (erledigt == 0 || ms <= 0) {
      aus << "Stellungen je Stunde: ---\nRestzeit: ---\n";
      return 0;
    }
    // The times of all shards are summed, so the rate is per computing shard. For 120 positions in
    // 7,200,000 ms: 120 × 3,600,000 / 7,200,000 = 60.
    aus << "Stellungen je Stunde: " << MitTausendern(erledigt * 3'600'000 / ms)
        << " je rechnendem Teil\n";
    // The remaining positions at the rate so far, shared among the running shards. For 1000
    // planned, 200 done in 4,000,000 ms and 2 running: 800 × 4,000,000 / 200 / 2 = 8,000,000 ms,
    // shown as "0 Tage und 2h13m20s".
    const std::int64_t rest = (geplant - erledigt) * ms / erledigt / std::max(1, laufend);
    aus << "Restzeit: " << DauerText(rest) << (laufend > 1 ? " bei " : "")
        << (laufend > 1 ? std::to_string(laufend) + " laufenden Teilen" : "") << '\n';
    return 0;
  }

  int BibErstellen() {
    const auto ein = Lies(
        {"--bis-stufe", "--tiefe", "--threads", "--remis", "--warten", "--gewichte"}, 1, false, 2);
    int warteMs = 0;
    if (!ein || !LiesWarten(*ein, warteMs)) return kFalscheEingabe;
    const std::string* bisText = ein->Option("--bis-stufe");
    int bis = 0, tiefe = 0;
    if (!bisText || !LiesGanzzahl(*bisText, 0, kBibStufen - 2, bis))
      return Falsch("Die Stufe nach --bis-stufe muss eine ganze Zahl von 0 bis 17 sein.");
    const std::string* tiefeText = ein->Option("--tiefe");
    if (tiefeText && !LiesGanzzahl(*tiefeText, 2, kMaxSteps, tiefe))
      return Falsch("Die Tiefe muss eine ganze Zahl von 2 bis 16 sein.");
    const std::string& datei = ein->positionen[0];
    // The library is this command's from reading to the last save: nobody else changes it
    // meanwhile, and a missing file is a new library.
    const TDateiSperre sperre(datei, warteMs);
    if (!sperre.Gehalten()) return Falsch(MeldungsText(sperre.Meldung(), datei));
    TBibliothek bib;
    if (!LadeBib(datei, bib, true)) return kFalscheEingabe;
    for (int L = 0; L < kBibStufen; ++L) {
      // Levels up to `bis` are switched on and every later one is switched off, each time this
      // runs.
      bib[L].BibAktiv = L <= bis;
      // The depth is changed only with --tiefe, and only for the active levels.
      if (tiefe > 0 && L <= bis) bib[L].BibTiefe = tiefe;
    }
    BauHost host(fehler);
    Rechner r = BauRechner(host);
    // Autosave.bib is written into the folder of the library, beside it.
    const std::filesystem::path autosave =
        std::filesystem::path(datei).parent_path() / "Autosave.bib";
    host.naechsteSicherung = host.JetztMs() + BauHost::kAutosaveMs;
    host.autosave = [&] {
      const TDateiMeldung m = SchreibeBib(autosave, bib);
      if (m != TDateiMeldung::Keine) fehler << MeldungsText(m, autosave) << '\n';
    };
    BauFortschritt fortschritt(fehler, host, *r.ht);
    // A killed run resumes from the file: every position is saved, but not more often than
    // every few seconds.
    std::int64_t letzteSicherung = host.JetztMs() - kSicherungsAbstandMs;
    fortschritt.gespeichert = [&] {
      if (host.JetztMs() - letzteSicherung < kSicherungsAbstandMs) return;
      letzteSicherung = host.JetztMs();
      // The result is ignored; SpeichereBib has already reported a failure, and building goes on.
      SpeichereBib(datei, bib);
    };
    BibBau bau(bib, *r.ht, *r.suche, r.Parallel(), fortschritt,
               static_cast<std::uint32_t>(host.JetztMs()));
    BauErgebnis e;
    {
      // The guard covers only the build, so the final save runs under the earlier handlers.
      const UnterbrechungsWache wache;
      try {
        e = bau.ErstelleBib();
      } catch (const std::exception& f) {
        SpeichereBib(datei, bib);
        return Falsch(f.what());
      }
    }
    // Prints the summary of the last level, which no further level change triggers.
    fortschritt.StufeFertig();
    if (!SpeichereBib(datei, bib)) return kFalscheEingabe;
    // Nothing was calculated and nothing was interrupted.
    if (!e.abgebrochen && !e.nullBerechnet && e.berechnet == 0)
      aus << kNichtsZuBerechnen << '\n';
    else
      aus << MeldeErgebnis(e.abgebrochen ? "Erstellung abgebrochen." : "Erstellung abgeschlossen.",
                           e.nullBerechnet, e.berechnet)
          << '\n';
    return 0;
  }

  int Bench() {
    const auto ein = Lies(
        {"--threads", "--leerlauf", "--suche", "--hash", "--signatur", "--gewichte"}, 0, false);
    if (!ein) return kFalscheEingabe;
    if (ein->Option("--signatur")) {
      // The signature is always computed in the calling thread, so these two options would have no
      // effect and are refused.
      if (ein->Option("--threads") || ein->Option("--leerlauf"))
        return Falsch(
            "Die Signatur rechnet immer im Programm selbst, ohne --threads und --leerlauf.");
      KonsolenHost host(fehler);
      const SuchSignatur s = BerechneSuchSignatur(einstellungen, host);
      char hex[17];
      // Sixteen hex digits padded with zeros; the buffer of 17 includes the terminating null.
      std::snprintf(hex, sizeof hex, "%016" PRIx64, s.pruefsumme);
      aus << "Signatur: " << hex << '\n';
      aus << "Erzeugte Züge: " << MitTausendern(s.erzeugteZuege) << '\n';
      return 0;
    }
    // The search lets events through now and then; that is when the five seconds are checked.
    BenchHost host(fehler);
    Rechner r(einstellungen, host, threadAnzahl);
    if (const std::string* art = ein->Option("--leerlauf")) {
      // Any other word for --leerlauf is refused, without a default.
      const std::map<std::string, Leerlauf, std::less<>> arten = {{"kreisen", Leerlauf::Kreisen},
                                                                  {"abgeben", Leerlauf::Abgeben},
                                                                  {"schlafen", Leerlauf::Schlafen}};
      const auto it = arten.find(*art);
      if (it == arten.end())
        return Falsch("Der Leerlauf muss kreisen, abgeben oder schlafen sein.");
      r.ht->leerlauf = it->second;
    }
    const std::int64_t start = host.JetztMs();
    // The deadline lies kBenchmarkSekunden after the start; BenchHost halts the search at the
    // first event call after it.
    host.Starte(*r.suche, start + 1000 * kBenchmarkSekunden);
    const ScoreMessung m = MesseScore(*r.ht, *r.suche, host, r.Parallel(), start);
    aus << "Erzeugte Züge: " << MitTausendern(m.zuege) << '\n';
    aus << "Zeit: " << MitTausendern(m.ms) << " ms\n";
    // Without a defined measurement, no rate is printed.
    if (!m.Definiert()) {
      aus << "Quarne Score: Undefined\n";
      return 0;
    }
    const std::int64_t rate = std::llround(m.ZuegeJeSekunde());
    aus << "Züge/Sekunde: " << MitTausendern(rate) << '\n';
    aus << "Quarne Score: " << std::llround(m.Prozent()) << "% (" << MitTausendern(rate)
        << " Züge/Sek)\n";
    // At least 1 is shown, since a search in the calling thread may report no worker threads.
    aus << "Threads: " << std::max(1, r.ht->ThreadAnzahl()) << '\n';
    return 0;
  }
};

}  // namespace

int FuehreBefehlAus(const std::vector<std::string>& argumente, std::ostream& aus,
                    std::ostream& fehler) {
  Befehl b{argumente, aus, fehler};
  // No command name prints the usage.
  if (argumente.empty()) return b.Falsch(kAufruf);
  const std::string& name = argumente[0];
  // An error inside a command (a broken library, a worker that does not start) ends the
  // command with its message, never the program.
  try {
    if (name == "perft") return b.Perft();
    if (name == "liste") return b.Liste();
    if (name == "analyse") return b.Analyse();
    if (name == "stepliste") return b.StepListe();
    if (name == "bench") return b.Bench();
    if (name == "bib") return b.Bib();
    if (name == "partie") return b.Partie();
    if (name == "match") return b.Match();
  } catch (const std::exception& e) {
    return b.Falsch(std::string("Fehler: ") + e.what());
  } catch (...) {
    return b.Falsch("Fehler: unbekannter Ausnahmefehler.");
  }
  // Reached only by a name none of the branches matched.
  return b.Falsch("Unbekannter Befehl \"" + name + "\".\n" + kAufruf);
}

}  // namespace quarne
