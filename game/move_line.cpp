/*
 * Converts moves to and from the words of a move line, and replays a line into a game record.
 * SpieleZuege splits the line at whitespace and parses each word with LiesWort. It lets the search
 * list the legal moves of the current position and enters the one that matches exactly. When none
 * matches, Grund names the first rule the word breaks. ZugWort writes the same form that LiesWort
 * reads, and ZugZeile joins the record's moves from number 1 up to the last.
 */
#include "game/move_line.h"

#include <bit>

#include "core/geometry.h"

namespace quarne {
namespace {

// A word of the line taken apart; 0 for a point not given.
struct ZugAngabe {
  // Each field is a point's mask as Punkt returns it, tested against the board's masks with &; 0
  // means not given.
  Punkte von = 0, nach = 0, entf = 0;
};

Punkte PunktAusName(std::string_view name) {
  // Linear search over all points by name; an unknown or empty name yields 0, which every caller
  // treats as a bad word.
  for (int p = 0; p < kAnzahlPunkte; ++p)
    if (PunktName(Punkt(p)) == name) return Punkt(p);
  return 0;
}

std::optional<ZugAngabe> LiesWort(std::string_view wort) {
  ZugAngabe a;
  // The ':' part is split off first, so "a1-a4:d7" leaves "a1-a4" for the '-' split.
  const std::size_t doppelpunkt = wort.find(':');
  if (doppelpunkt != std::string_view::npos) {
    a.entf = PunktAusName(wort.substr(doppelpunkt + 1));
    if (a.entf == 0) return std::nullopt;
    wort = wort.substr(0, doppelpunkt);
  }
  const std::size_t strich = wort.find('-');
  if (strich != std::string_view::npos) {
    a.von = PunktAusName(wort.substr(0, strich));
    if (a.von == 0) return std::nullopt;
    wort = wort.substr(strich + 1);
  }
  // The rest is the target, so an empty word or "a1-" fails here.
  a.nach = PunktAusName(wort);
  if (a.nach == 0) return std::nullopt;
  return a;
}

std::string Name(Punkte p) {
  return std::string(PunktName(p));
}

// Why no legal move matches: the first rule the move breaks, as the side to move sees it.
std::string Grund(const ZugAngabe& a, const TStep& liste) {
  const TBrett& b = liste.VorDemZug.BrettNachZug;  // turned to the side to move
  const Punkte eigene = b.SteineZiehend, fremde = b.SteineStehend;
  const TSpielPhase phase = b.SpielPhaseZiehend;
  // The checks run in the order below and the first one that fails wins, so a word with several
  // faults gets only one message.
  if (phase == spSetzen && a.von != 0) return "Im Setzen wird ein Stein gesetzt, nicht gezogen.";
  if (phase != spSetzen && a.von == 0)
    return "Alle Steine sind gesetzt: ein Zug nennt Von- und Zielpunkt.";
  if (a.von != 0 && !(a.von & eigene)) return "Auf " + Name(a.von) + " steht kein eigener Stein.";
  if (a.nach & (eigene | fremde)) return Name(a.nach) + " ist besetzt.";
  // a.von is nonzero here, because outside the placing phase a missing from-point has already
  // returned. Adjacency is checked only in spZiehen; other phases past placing skip it.
  if (phase == spZiehen && !(kNachbarMaske[std::countr_zero(a.von)] & a.nach))
    return Name(a.von) + " und " + Name(a.nach) + " sind keine Nachbarn.";
  // The move itself is possible; the mill decides.
  bool muehle = false;
  // A from/to pair can appear once per possible removal, so any matching entry that closes a mill
  // counts.
  for (int i = 1; i <= liste.ZuegeAnzahl; ++i) {
    const TZug& z = liste.Zuege[i];
    if (z.VonPosition == a.von && z.NachPosition == a.nach) muehle |= z.ErgibtQuarne;
  }
  if (!muehle) return "Der Zug schließt keine Quarne; es wird kein Stein genommen.";
  // From here on the move closes a mill, so only the removal can be wrong.
  if (a.entf == 0) return "Der Zug schließt eine Quarne: es fehlt der Stein, der genommen wird.";
  if (!(a.entf & fremde)) return "Auf " + Name(a.entf) + " steht kein Stein des Gegners.";
  return "Der Stein auf " + Name(a.entf) + " steht in einer Quarne und darf nicht genommen werden.";
}

}  // namespace

std::string ZugWort(const TZug& zug) {
  std::string wort;
  // A placement has VonPosition 0 and writes only its target.
  if (zug.VonPosition != 0) wort.append(PunktName(zug.VonPosition)).append(1, '-');
  wort.append(PunktName(zug.NachPosition));
  if (zug.EntfStein != 0) wort.append(1, ':').append(PunktName(zug.EntfStein));
  return wort;
}

std::string ZugZeile(const Spielstand& spiel) {
  std::string zeile;
  // The record's moves are numbered from 1.
  for (int i = 1; i <= spiel.LetzterZugNr(); ++i) {
    if (i > 1) zeile += ' ';
    zeile += ZugWort(spiel.Spielzuege()[i].Zug);
  }
  return zeile;
}

std::optional<std::string> SpieleZuege(std::string_view zeile, Spielstand& spiel, Suche& suche,
                                       TSpieler spieler) {
  // Counts words, so each message can name the move by its place in the line.
  int nr = 0;
  while (true) {
    const std::size_t anfang = zeile.find_first_not_of(" \t\r\n");
    // Only whitespace left: every word was entered, and nullopt means success.
    if (anfang == std::string_view::npos) return std::nullopt;
    zeile.remove_prefix(anfang);
    // The word runs to the next whitespace; npos takes the rest of the line.
    const std::string_view wort = zeile.substr(0, zeile.find_first_of(" \t\r\n"));
    zeile.remove_prefix(wort.size());
    ++nr;
    const std::string wo = "Zug " + std::to_string(nr) + " („" + std::string(wort) + "“): ";
    const std::optional<ZugAngabe> a = LiesWort(wort);
    if (!a) return wo + "Ein Zug heißt etwa d2, a1-a4 oder a1-a4:d7 (Punkte a1 bis g7).";
    // Checked before any moves are generated, because a finished or full game accepts nothing
    // more.
    if (PruefeSpielende(spiel.AktuellerZug()).Vorbei()) return wo + "Die Partie ist schon zu Ende.";
    if (spiel.Voll())
      return wo + "Die Partie hat schon " + std::to_string(kMaxSpielzuege) + " Züge.";
    // The legal moves are generated anew for each word from the position after the last entered
    // move, and Steps[1] holds the list.
    suche.StepRoutineListe(2, spiel.AktuellerZug(), spiel.AktZugNr(), spiel.FarbeAmZug(), true,
                           true, spiel);
    const TStep& liste = suche.Steps[1];
    if (suche.KeineZuege()) return wo + "Die Seite am Zug ist blockiert und hat keinen Zug.";
    const TZug* gefunden = nullptr;
    for (int i = 1; i <= liste.ZuegeAnzahl; ++i) {
      const TZug& z = liste.Zuege[i];
      // The removal must match too, so a mill move written without ':' finds nothing and Grund
      // explains why.
      if (z.VonPosition == a->von && z.NachPosition == a->nach && z.EntfStein == a->entf)
        gefunden = &z;
    }
    if (gefunden == nullptr) return wo + Grund(*a, liste);
    // The entered move becomes the current position for the next word.
    spiel.Eintragen(liste.VorDemZug, *gefunden, spieler);
  }
}

}  // namespace quarne
