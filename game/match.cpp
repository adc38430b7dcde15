/*
 * Plays engine matches. SpielePartie seats two AmBrett sides, each with its own settings, search
 * and game flow, on one shared Spielstand. Each turn it runs ComputerZug for the side to move and
 * decides the outcome from the record and the search. SpieleMatch runs parallel copies of a loop
 * that take game numbers from an atomic counter and play them, then count and report each game
 * under one mutex. Eroeffnungen builds opening lines, one per symmetry class of placements.
 */
#include "game/match.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "core/geometry.h"
#include "engine/host.h"
#include "engine/search.h"
#include "game/game_flow.h"
#include "game/move_line.h"
#include "library/symmetry.h"
#include "parallel/driver.h"

namespace quarne {
namespace {

// The sides think without a window; a request to end the match stops the running search.
class MatchHost final : public Host {
 public:
  // The abort flag is held by reference and must outlive the host.
  explicit MatchHost(const std::atomic<bool>& abbruch) : abbruch_(abbruch) {}
  Suche* suche = nullptr;
  std::vector<std::string> meldungen;

  void Meldung(std::string_view text) override { meldungen.emplace_back(text); }
  // Halts only once suche is set, which AmBrett does right after creating the search.
  void VerarbeiteEreignisse() override {
    if (abbruch_ && suche) suche->Halte();
  }
  std::int64_t JetztMs() override { return MonotoneMs(); }

 private:
  const std::atomic<bool>& abbruch_;
};

// No questions: the game is always played at its end, so nothing is overwritten.
class MatchFenster final : public SpielFenster {
 public:
  // Declining means ComputerZug would refuse to overwrite later moves; the match never shows an
  // earlier move, so no record is cut.
  bool Frage(std::string_view) override { return false; }
  void Nachricht(std::string_view) override {}
  void Beep() override {}
  void AktualisiereSpiel() override {}
  void RecordGeaendert() override {}
  void StellungGewechselt() override {}
  void NeuesSpielAngezeigt() override {}
  void VerbergeTabelle() override {}
};

// One side at the board: its own settings, search, workers and game flow on the shared record.
struct AmBrett {
  Einstellungen einstellungen;
  SpielOptionen optionen;
  MatchHost host;
  MatchFenster fenster;
  // The search, the workers and the flow are built in this order and destroyed in reverse. The
  // settings, host and window are declared earlier, so each outlives them.
  std::unique_ptr<Suche> suche;
  std::unique_ptr<HTSuche> ht;
  std::unique_ptr<Spielablauf> ablauf;

  AmBrett(const MatchSeite& seite, Spielstand& spiel, const TBibliothek* bib, std::uint32_t keim,
          const std::atomic<bool>& abbruch)
      : einstellungen(seite.einstellungen), host(abbruch) {
    // All window options are off: no two-person mode, no automatic reply, no tone and no log. The
    // match loop calls ComputerZug itself.
    optionen.SpVsSpCB = false;
    optionen.CBAuto = false;
    optionen.TonCB = false;
    optionen.LogCB = false;
    optionen.TiefeSE1 = seite.tiefe;
    optionen.Parallel = seite.threads > 1;
    optionen.CBUseBib = bib != nullptr;
    suche = std::make_unique<Suche>(einstellungen, host);
    host.suche = suche.get();
    ht = std::make_unique<HTSuche>(*suche, einstellungen, host);
    ht->ErzeugeThreads(seite.threads);
    ablauf =
        std::make_unique<Spielablauf>(spiel, *suche, *ht, einstellungen, optionen, fenster, keim);
    ablauf->SetzeBibliothek(bib);
  }
};

std::string FarbName(TFarbe f) {
  return f == clWeiss ? "Weiß" : "Schwarz";
}

}  // namespace

PartieAusgang SpielePartie(const MatchSeite& a, const MatchSeite& b, const MatchStart& start,
                           bool aWeiss, std::uint32_t keim, const TBibliothek* bib,
                           const std::atomic<bool>& abbruch) {
  PartieAusgang aus;
  Spielstand spiel;
  const TFarbe farbeA = aWeiss ? clWeiss : clSchwarz;
  spiel.Beginne(start.zug, start.farbe, Gegner(farbeA));
  AmBrett seiteA(a, spiel, bib, keim, abbruch);
  // B gets a different seed from A, so the two sides do not make the same draws among equal moves.
  AmBrett seiteB(b, spiel, bib, keim ^ 0x9E3779B9u, abbruch);

  // The record and its move line are taken when the game ends, whatever the outcome.
  auto ende = [&](Ausgang ausgang, std::string grund) {
    aus.ausgang = ausgang;
    aus.grund = std::move(grund);
    aus.partie = ErfassePartie(spiel);
    aus.zeile = ZugZeile(spiel);
    return aus;
  };
  auto sieg = [&](TFarbe sieger, std::string grund) {
    return ende(sieger == farbeA ? Ausgang::SiegA : Ausgang::SiegB, std::move(grund));
  };

  // The opening moves are played as a person's moves through A's search; the first bad move aborts
  // the game with its message.
  if (auto fehler = SpieleZuege(start.zuege, spiel, *seiteA.suche, csHuman))
    return ende(Ausgang::Abgebrochen, "Eröffnung: " + *fehler);

  while (true) {
    const Spielende e = PruefeSpielende(spiel.AktuellerZug());
    if (e.Vorbei()) {
      const std::vector<std::string> m = e.Meldungen(spiel.LetzterZieher());
      // A mill or a blockade wins for the side that made the last move; any other ending is a draw
      // with the first message as the reason.
      if (e.gewinnDurchQuarne || e.gewinnDurchBlock) return sieg(spiel.LetzterZieher(), m.front());
      return ende(Ausgang::Remis, m.front());
    }
    if (spiel.Voll())
      return ende(Ausgang::Remis,
                  "Remis: die Partie hat " + std::to_string(kMaxSpielzuege) + " Züge erreicht.");
    AmBrett& amZug = spiel.FarbeAmZug() == farbeA ? seiteA : seiteB;
    // The record's length before the call shows whether ComputerZug entered a move.
    const int vorher = spiel.LetzterZugNr();
    amZug.ablauf->ComputerZug();
    // The abort is checked before the outcome, so a search halted by it is not read as a missing
    // move.
    if (abbruch) return ende(Ausgang::Abgebrochen, "Abgebrochen.");
    if (spiel.LetzterZugNr() != vorher) continue;
    // Without any move, the side to move is blocked and its opponent wins; any other empty result
    // aborts the game.
    if (amZug.suche->KeineZuege())
      return sieg(Gegner(spiel.FarbeAmZug()),
                  FarbName(Gegner(spiel.FarbeAmZug())) + " gewinnt durch Blockade.");
    return ende(Ausgang::Abgebrochen, "Die Suche hat keinen Zug geliefert.");
  }
}

MatchStand SpieleMatch(const MatchPlan& plan,
                       const std::function<void(const GespieltePartie&, const MatchStand&)>& fertig,
                       const std::atomic<bool>& abbruch) {
  std::mutex sperre;
  MatchStand stand;
  bool entschieden = false;
  std::atomic<int> naechste{0};
  auto spieler = [&] {
    while (!abbruch) {
      const int i = naechste++;
      if (i >= plan.spiele) return;
      {
        const std::lock_guard<std::mutex> l(sperre);
        // A decision only stops games from starting; games already running still finish and are
        // counted and reported.
        if (entschieden) return;
      }
      GespieltePartie g;
      g.nummer = i + 1;
      // Game i uses start i/2, wrapping around the starts, and A is White on even i. For example,
      // with two starts, game i = 5 uses start 0 with A as Black.
      g.start = static_cast<int>(static_cast<std::size_t>(i / 2) % plan.starts.size());
      g.aWeiss = i % 2 == 0;
      const std::uint32_t keim = plan.keim * 2654435761u + static_cast<std::uint32_t>(i);
      g.ausgang = SpielePartie(plan.a, plan.b, plan.starts[static_cast<std::size_t>(g.start)],
                               g.aWeiss, keim, plan.bib, abbruch);
      // The score and the callback share this lock, so fertig sees one game at a time and the
      // score it receives includes that game.
      const std::lock_guard<std::mutex> l(sperre);
      switch (g.ausgang.ausgang) {
        case Ausgang::SiegA:
          ++stand.siege;
          break;
        case Ausgang::Remis:
          ++stand.remis;
          break;
        case Ausgang::SiegB:
          ++stand.niederlagen;
          break;
        case Ausgang::Abgebrochen:
          break;
      }
      if (plan.sprt && Entscheide(stand, *plan.sprt) != SprtEntscheid::Offen) entschieden = true;
      fertig(g, stand);
    }
  };
  // Returning before any thread starts also avoids the modulo by zero at the start index.
  if (plan.starts.empty()) return stand;
  std::vector<std::thread> threads;
  // The calling thread is one of the players, so parallel = 1 or less plays every game here.
  for (int t = 1; t < plan.parallel; ++t) threads.emplace_back(spieler);
  spieler();
  for (std::thread& t : threads) t.join();
  return stand;
}

std::vector<std::string> Eroeffnungen(int k, std::uint32_t keim) {
  // The smallest image of (white, black) under the symmetries names a class.
  std::map<std::pair<Punkte, Punkte>, std::string> klassen;
  // White moves first, so an odd k gives White the extra stone: for k = 3, two white stones and
  // one black.
  const int weisse = (k + 1) / 2, schwarze = k / 2;
  auto sammle = [&](auto&& selbst, Punkte w, Punkte s, int ab, int wSetzen, int sSetzen) -> void {
    if (wSetzen == 0 && sSetzen == 0) {
      // Starts above every image so the first symmetry's pair replaces it; the smallest pair keys
      // the class, and the first line found for a class is kept.
      std::pair<Punkte, Punkte> klein{~Punkte{0}, 0};
      for (const TSymmetrie& t : kSymmetrien)
        klein = std::min(klein, std::pair{Transformiere(w, t), Transformiere(s, t)});
      if (klassen.count(klein)) return;
      // White's and black's stones in turn, each in point order.
      std::string zeile;
      Punkte rw = w, rs = s;
      for (int i = 0; i < k; ++i) {
        Punkte& rest = i % 2 == 0 ? rw : rs;
        // This isolates the lowest set point, and the next line clears it, so each colour's stones
        // are named in increasing point order.
        const Punkte p = rest & (~rest + 1);
        rest &= rest - 1;
        if (i > 0) zeile += ' ';
        zeile += PunktName(p);
      }
      klassen.emplace(klein, zeile);
      return;
    }
    // White's stones first, in increasing points, then black's among the rest.
    for (int p = ab; p < kAnzahlPunkte; ++p) {
      const Punkte bit = Punkt(p);
      if ((w | s) & bit) continue;
      if (wSetzen > 0)
        selbst(selbst, w | bit, s, wSetzen == 1 ? 0 : p + 1, wSetzen - 1, sSetzen);
      else
        selbst(selbst, w, s | bit, p + 1, 0, sSetzen - 1);
    }
  };
  // For k = 0, the empty position gives one empty line.
  sammle(sammle, 0, 0, 0, weisse, schwarze);
  std::vector<std::string> liste;
  for (auto& [klasse, zeile] : klassen) liste.push_back(std::move(zeile));
  // The map keeps its classes in key order, so the shuffled list depends only on k and keim.
  std::mt19937 zufall(keim);
  std::shuffle(liste.begin(), liste.end(), zufall);
  return liste;
}

}  // namespace quarne
