// Move generation of the step stack: every legal move of a ply with its mills, removal variants,
// draws and values, as the search loops and the list-mode pass consume them.
#include "engine/stepstack.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/geometry.h"
#include "engine/evaluation.h"

namespace quarne {
namespace {

// Reported whenever a step's move list is full; the move that did not fit is not generated.
constexpr const char* kUeberlauf = "Die Anzahl der maximalen Züge im Step reichen nicht aus!";

// Finishing a move: its own value is its total.
void Fertig(TZug& z) {
  // Called only where the generating ply is the last (stepIsMax), where no replies follow to
  // change the value.
  z.Wertung.PunktWertGes = z.Wertung.PunktWertA;
  z.BEWERTET = true;
}

// The part of a move record before its principal line.
void KopiereKopf(TZug& ziel, const TZug& quelle) {
  // Copies only the fields declared before SmartZuege, so the target's principal line stays as it
  // was.
  std::memcpy(static_cast<void*>(&ziel), &quelle, offsetof(TZug, SmartZuege));
}

}  // namespace

// Empties the step's list and generates by phase: placing puts a stone on each empty point (von
// 0), sliding or a virtual step moves each own stone to each empty neighbour, and jumping moves
// each own stone to each empty point. Returns true only when ZugMitQuarne reports an immediate win
// that ends generation. toCancel, set by ZugFertig, stops it with false.
bool StepStack::HTGenMoves(int s, const GenModus& modus, bool& toCancel) {
  TStep& st = Steps[s];
  toCancel = false;
  st.ZuegeAnzahl = 0;
  st.ZugZeiger = 0;
  const TBrett& p = st.VorDemZug.BrettNachZug;
  const Punkte frei = ~p.AlleSteine & kBrettMaske;

  if (p.SpielPhaseZiehend == spSetzen && !st.Virtuell) {
    // A side that has placed all nine stones but still counts as placing (fewer than three
    // left) has nothing to place: it is blocked.
    if (p.GesetzteSteineZiehend >= kMaxSteine) return false;
    // rest & -rest isolates the lowest set bit, and rest &= rest - 1 clears it; e.g. rest 0b10100
    // yields 0b00100, then 0b10000.
    for (Punkte rest = frei; rest; rest &= rest - 1) {
      if (HTZugRumpf(0, rest & -rest, s, modus, toCancel)) return true;
      if (toCancel) return false;
    }
    return false;
  }

  if (p.SpielPhaseZiehend == spZiehen || st.Virtuell) {
    for (Punkte steine = p.SteineZiehend & kBrettMaske; steine; steine &= steine - 1) {
      const int i = std::countr_zero(steine);
      const NachbarListe& nachbarn = kNachbarn[i];
      for (int k = 0; k < nachbarn.anzahl; ++k) {
        if (!(nachbarn.punkt[k] & frei)) continue;
        if (HTZugRumpf(Punkt(i), nachbarn.punkt[k], s, modus, toCancel)) return true;
        if (toCancel) return false;
      }
    }
    // A virtual step ends with a pass move (von 0, nach 0), which HTZugRumpf treats as a blocked
    // side when it is the first and only move.
    if (st.Virtuell) return HTZugRumpf(0, 0, s, modus, toCancel);
    return false;
  }

  // Every own stone to every empty point: 3 stones and 10 empty points give 30 moves.
  for (Punkte steine = p.SteineZiehend & kBrettMaske; steine; steine &= steine - 1) {
    const Punkte stein = steine & -steine;
    for (Punkte rest = frei; rest; rest &= rest - 1) {
      if (HTZugRumpf(stein, rest & -rest, s, modus, toCancel)) return true;
      if (toCancel) return false;
    }
  }
  return false;
}

void StepStack::InDenBaum(int s, int n) {
  if (baum_ == nullptr) return;
  TZug& z = Steps[s].Zuege[n];
  const TZugResZiehend r = z.Wertung.ZugResGesamt;
  // The parent's tree node is the current move one ply up; the root ply has none (-1). Draws and
  // wins are added as final.
  const int eltern = s > 1 ? AktuellerZug(s - 1).ANZgPos : -1;
  z.ANZgPos = baum_->HTAddZug(s, z, r == rsWDH || r == rsWIN, eltern);
}

// Returns the new move's 1-based index, or 0 when the destination is occupied or the list is full.
// Only SteineZiehend is updated here; callers recompute AlleSteine. A von of 0 (placing) leaves
// every own stone in place.
int StepStack::NeuerZug(Punkte von, Punkte nach, int s, const GenModus& modus) {
  TStep& st = Steps[s];
  const TBrett& p = st.VorDemZug.BrettNachZug;
  if (nach & p.AlleSteine) return 0;
  if (st.ZuegeAnzahl >= kMaxZuege) {
    host_.Meldung(kUeberlauf);
    return 0;
  }
  const int n = ++st.ZuegeAnzahl;
  st.ZZ[n] = static_cast<std::uint8_t>(n);
  // At the last ply the pointer follows generation, so the move just made is the current one.
  if (modus.stepIsMax) st.ZugZeiger = n;

  TZug& z = st.Zuege[n];
  z.BrettNachZug = p;
  z.ZugOhneQuarne = st.VorDemZug.ZugOhneQuarne;
  z.Wertung.ResultInXZuegen = 0;
  z.Wertung.PunktWertA = 0;
  z.Wertung.PunktWertGes = 0;
  z.BEWERTET = false;
  z.Canceld = false;
  z.Extrapoliert = false;
  z.StepMaxZug = static_cast<std::uint8_t>(modus.stepMax);
  if (modus.imThreadNull) z.IMTHREAD = 0;
  z.VonPosition = von;
  z.NachPosition = nach;
  TBrett& b = z.BrettNachZug;
  b.SteineZiehend = (b.SteineZiehend & ~von) | nach;
  return n;
}

bool StepStack::ZugMitQuarne(int n, int s, const GenModus& modus, bool& toCancel) {
  TStep& st = Steps[s];
  TZug& z = st.Zuege[n];
  TBrett& b = z.BrettNachZug;
  const Gewichte& w = einst_.gewichte;
  z.ErgibtQuarne = true;
  // A mill resets the count of half-moves without a mill that the draw limit compares against.
  z.ZugOhneQuarne = 0;
  // In a virtual step no stone is removed. The mill is worth the virtual mill bonus, or the
  // virtual win against a jumping opponent, each only when its switch is on, plus the mobility
  // value.
  if (st.Virtuell) {
    z.Nr = n;
    z.EntfStein = 0;
    b.AlleSteine = b.SteineZiehend | b.SteineStehend;
    z.Wertung.ZugResGesamt = rsQuarn;
    const bool gegnerSpringt = b.SpielPhaseStehend == spSpringen;
    double wert = 0;
    if (einst_.CBVirtQuarne2 && !gegnerSpringt)
      wert = w.EDPunktVirt;
    else if (einst_.CBVirtGewinn2 && gegnerSpringt)
      wert = w.EDWinVirt;
    z.Wertung.PunktWertA = wert;
    z.Wertung.PunktWertA += ZugBewertung(b.SteineZiehend, b.SteineStehend, einst_);
    BeendeVirtuell(z, modus);
    HTCreateSmartZug(n, false, false, s);
    ZugFertig(s, n, modus, toCancel);
    return false;
  }
  // The opponent is jumping, so losing a stone ends the game: a win at once. Generation stops
  // after it unless every move is wanted (the root).
  if (b.SpielPhaseStehend == spSpringen) {
    z.Wertung.ZugResGesamt = rsWIN;
    z.Wertung.ResultInXZuegen = 0;
    z.BEWERTET = true;
    HTHelpZugRumpfBeiQuarne(n, true, s, modus, toCancel);
    return !modus.alleZuege;
  }
  z.Wertung.ZugResGesamt = rsQuarn;
  z.Wertung.PunktWertA = w.EDPunktWert;
  // The mill record is the template for every removal variant, so its points and state are set
  // before the variants are copied from it.
  if (modus.stepIsMax) Fertig(z);
  HTHelpZugRumpfBeiQuarne(n, false, s, modus, toCancel);
  return false;
}

bool StepStack::HTZugRumpf(Punkte von, Punkte nach, int s, const GenModus& modus, bool& toCancel) {
  // In single-move mode only the move given ahead passes; the removed stone is filtered later.
  if (modus.nurEiner && (von != modus.nurVon || nach != modus.nurNach)) return false;
  const int n = NeuerZug(von, nach, s, modus);
  if (n == 0) return false;
  if (HTIstQuarne(nach, n, s)) return ZugMitQuarne(n, s, modus, toCancel);

  TStep& st = Steps[s];
  TZug& z = st.Zuege[n];
  TBrett& b = z.BrettNachZug;
  const Gewichte& w = einst_.gewichte;
  ZaehleZug();
  z.Nr = n;
  z.ErgibtQuarne = false;
  // E.g. with RemisLimit 40, a move after 39 mill-free half-moves reaches 40 and is drawn.
  z.ZugOhneQuarne += 1;
  z.EntfStein = 0;
  b.AlleSteine = b.SteineZiehend | b.SteineStehend;

  if (st.Virtuell) {
    z.Wertung.ZugResGesamt = rsQuarn;
    // The pass is first only if no slide was generated before it.
    const bool blockiert = nach == 0 && n == 1;  // the pass is the only move
    if (blockiert && einst_.CBVirtGewinn2) {
      z.Wertung.PunktWertA = -w.EDWinVirt;
      if (modus.stepIsMax) Fertig(z);
    } else {
      z.Wertung.PunktWertA = ZugBewertung(b.SteineZiehend, b.SteineStehend, einst_);
      BeendeVirtuell(z, modus);
    }
    HTCreateSmartZug(n, false, false, s);
    ZugFertig(s, n, modus, toCancel);
    return false;
  }

  // Placing adds a stone. Virtual steps returned above, so they never count one.
  if (b.SpielPhaseZiehend == spSetzen) {
    ++b.SteineAnzahlZiehend;
    ++b.GesetzteSteineZiehend;
  }
  const bool durchLimit = einst_.RemisLimit != -1 && z.ZugOhneQuarne >= einst_.RemisLimit;
  // Repetition is tested only outside placing. When both rules apply, the limit is recorded as the
  // cause.
  if (durchLimit || (b.SpielPhaseZiehend != spSetzen && HTTestWdh(b, s))) {
    z.Wertung.ZugResGesamt = rsWDH;
    z.Wertung.ResultInXZuegen = 0;
    z.BEWERTET = true;
    HTCreateSmartZug(n, false, false, s);
    z.SmartZuege[s].RemisDurchLimit = durchLimit;
    z.SmartZuege[s].RemisDurchWdh = !durchLimit;
    ZugFertig(s, n, modus, toCancel);
    return false;
  }

  z.Wertung.ZugResGesamt = rsQuarn;
  // With either side jumping, no mobility value is added, so PunktWertA stays at the 0 set by
  // NeuerZug.
  const bool springt = b.SpielPhaseZiehend == spSpringen || b.SpielPhaseStehend == spSpringen;
  if (!springt) z.Wertung.PunktWertA = ZugBewertung(b.SteineZiehend, b.SteineStehend, einst_);
  if (modus.stepIsMax) {
    if (!springt && !modus.listMode)
      z.Wertung.PunktWertA += EndBewertung(b.SteineZiehend, b.SteineStehend, false, einst_);
    Fertig(z);
  }
  HTCreateSmartZug(n, false, false, s);
  ZugFertig(s, n, modus, toCancel);
  return false;
}

// At the last ply the end evaluation uses the virtual weights; list mode leaves it out.
void StepStack::BeendeVirtuell(TZug& z, const GenModus& modus) const {
  if (!modus.stepIsMax) return;
  const TBrett& b = z.BrettNachZug;
  if (!modus.listMode)
    z.Wertung.PunktWertA += EndBewertung(b.SteineZiehend, b.SteineStehend, true, einst_);
  Fertig(z);
}

// Adds no evaluation for a win by mill, a jumping mover, or an opponent that has placed all stones
// and now has three or fewer. At the last ply an exempt non-win is still finished with its base
// points, and a win keeps the state ZugMitQuarne set.
void StepStack::BewerteVariante(TZug& z, bool gewinnDurchQuarne, const GenModus& modus) const {
  const TBrett& b = z.BrettNachZug;
  const bool ausgenommen = gewinnDurchQuarne || b.SpielPhaseZiehend == spSpringen ||
                           (b.GesetzteSteineStehend >= kMaxSteine && b.SteineAnzahlStehend < 4);
  if (!ausgenommen) {
    z.Wertung.PunktWertA += ZugBewertung(b.SteineZiehend, b.SteineStehend, einst_);
    if (modus.stepIsMax && !modus.listMode) {
      z.Wertung.PunktWertA += EndBewertung(b.SteineZiehend, b.SteineStehend, false, einst_);
      Fertig(z);
    }
  } else if (modus.stepIsMax && !gewinnDurchQuarne && !modus.listMode) {
    Fertig(z);
  }
}

void StepStack::HTHelpZugRumpfBeiQuarne(int n, bool gewinnDurchQuarne, int s, const GenModus& modus,
                                        bool& toCancel) {
  TStep& st = Steps[s];
  TZug& muehle = st.Zuege[n];
  TBrett& mb = muehle.BrettNachZug;
  // The loss is applied to the mill record once, so every variant copied from it inherits it; it
  // is undone when nothing can be removed.
  --mb.SteineAnzahlStehend;
  ++mb.VerloreneSteineStehend;
  if (mb.SpielPhaseZiehend == spSetzen) {
    ++mb.SteineAnzahlZiehend;
    ++mb.GesetzteSteineZiehend;
  }
  const Punkte kill = HTKillStones(s);

  if (kill == 0) {
    // The opponent has no stone to lose: the mill stands as one move that removes nothing.
    ++mb.SteineAnzahlStehend;
    --mb.VerloreneSteineStehend;
    ZaehleZug();
    muehle.Nr = n;
    muehle.EntfStein = 0;
    muehle.IMTHREAD = 0;
    mb.AlleSteine = mb.SteineZiehend | mb.SteineStehend;
    BewerteVariante(muehle, gewinnDurchQuarne, modus);
    HTCreateSmartZug(n, gewinnDurchQuarne, false, s);
    ZugFertig(s, n, modus, toCancel, !gewinnDurchQuarne);
    return;
  }

  TZug vorlage;
  KopiereKopf(vorlage, muehle);
  vorlage.IMTHREAD = 0;
  vorlage.Canceld = false;
  vorlage.Extrapoliert = false;
  // The variants reuse slots from the mill's own onward: a mill at slot 5 with two removable
  // stones gives variants at slots 5 and 6.
  st.ZuegeAnzahl = n - 1;
  for (Punkte rest = kill; rest; rest &= rest - 1) {
    if (st.ZuegeAnzahl >= kMaxZuege) {
      host_.Meldung(kUeberlauf);
      continue;
    }
    const Punkte stein = rest & -rest;
    // The single move searched ahead keeps only the variant removing its stone.
    if (modus.nurEiner && stein != modus.nurEntf) continue;
    ZaehleZug();
    const int i = ++st.ZuegeAnzahl;
    TZug& v = st.Zuege[i];
    KopiereKopf(v, vorlage);
    st.ZZ[i] = static_cast<std::uint8_t>(i);
    if (modus.stepIsMax) st.ZugZeiger = i;
    v.Nr = i;
    v.EntfStein = stein;
    v.BrettNachZug.SteineStehend &= ~stein;
    v.BrettNachZug.AlleSteine = v.BrettNachZug.SteineZiehend | v.BrettNachZug.SteineStehend;
    BewerteVariante(v, gewinnDurchQuarne, modus);
    HTCreateSmartZug(i, gewinnDurchQuarne, false, s);
    ZugFertig(s, i, modus, toCancel, !gewinnDurchQuarne);
    // The root takes every variant. Below it, a win by mill stops after its first variant, and any
    // other mill stops when ZugFertig cancels.
    if (!(modus.alleZuege || (!gewinnDurchQuarne && !toCancel))) break;
  }
}

void StepStack::HTCreateSmartZug(int zug, bool gewinnDurchQuarne, bool gewinnDurchBlock, int s) {
  TZug& z = Steps[s].Zuege[zug];
  TSmartZug& e = z.SmartZuege[s];
  // The ply's entry of the line is cleared before the move's identity and win kinds are written.
  e = TSmartZug{};
  e.VonPosition = z.VonPosition;
  e.NachPosition = z.NachPosition;
  e.ErgibtQuarne = z.ErgibtQuarne;
  e.EntfStein = z.EntfStein;
  e.GewinnDurchQuarne = gewinnDurchQuarne;
  e.GewinnDurchBlock = gewinnDurchBlock;
}

// Cached per step; a zero cache is recomputed. Stones outside closed mills are preferred. When
// every opposing stone is in a mill (e.g. exactly three forming one), any of them may be taken.
Punkte StepStack::HTKillStones(int s) {
  TStep& st = Steps[s];
  if (st.KillStones != 0) return st.KillStones;
  // The move does not change the opponent's stones, so the board before it serves every move of
  // the step.
  const Punkte gegner = st.VorDemZug.BrettNachZug.SteineStehend;
  Punkte geschuetzt = 0;
  for (const Punkte linie : kLinien)
    if ((linie & gegner) == linie) geschuetzt |= linie;
  const Punkte frei = gegner & ~geschuetzt;
  st.KillStones = frei != 0 ? frei : gegner;
  return st.KillStones;
}

bool StepStack::HTIstQuarne(Punkte nach, int zug, int s) {
  // A pass never closes a mill.
  if (nach == 0) return false;
  if ((nach & kBrettMaske) == 0) {
    host_.Meldung("NachPosition falsch belegt!");
    return false;
  }
  const Punkte a = Steps[s].Zuege[zug].BrettNachZug.SteineZiehend;
  const int i = std::countr_zero(nach);
  // Only the lines through the destination are checked, against the mover's stones after the move.
  for (const int l : kLinienDurch[i])
    if ((kLinien[l] & a) == kLinien[l]) return true;
  return false;
}

}  // namespace quarne
