/*
 * Packs positions into two-word keys and best lines into 32-bit moves, and keeps both in a fixed
 * table of two-entry buckets mapped straight from the system. Verschluessele builds the key, and
 * Eimer hashes it to a bucket. Lies and Platz walk that bucket under each entry's spin lock: Lies
 * to read, Platz to choose the entry a store overwrites. Speichere and SpeichereOrdnung pack the
 * whole line before choosing a place, and Ergebnis::Linie unpacks a move again. An entry counts
 * only while its generation equals the table's.
 */
#include "engine/transposition.h"

#include <sys/mman.h>

#include <bit>
#include <memory>
#include <thread>
#include <type_traits>

namespace quarne {
namespace {

// Appends v in the given number of bits; false when it does not fit.
bool Haenge(std::uint64_t& ziel, int& frei, std::int64_t v, int bits) {
  // A negative value, one of 2^bits or more, or too few free bits fail without touching ziel, and
  // the caller's && chain stops at the first field that fails. Example: zugOhneQuarne 99 appends
  // 100 in 8 bits, while 256 would not fit.
  if (v < 0 || v >= (std::int64_t{1} << bits) || frei < bits) return false;
  // Earlier fields move up, so the last field appended ends in the lowest bits; Rest relies on
  // that order.
  ziel = (ziel << bits) | static_cast<std::uint64_t>(v);
  frei -= bits;
  return true;
}

// A point of a move (a single bit, or none) by its number, none as kKeiner.
constexpr std::uint32_t kKeiner = 31;
// Point numbers 0 to kAnzahlPunkte-1 stay below kKeiner, so no real point is read back as none.
static_assert(kAnzahlPunkte <= static_cast<int>(kKeiner));

bool Packbar(Punkte p) {
  // Only the empty set or a single point on the board packs; a field with two bits set makes the
  // whole store give up.
  return p == 0 || (std::has_single_bit(p) && p < (Punkte{1} << kAnzahlPunkte));
}

std::uint32_t Nummer(Punkte p) {
  // Example: the point 1<<3 becomes 3, and an empty field becomes 31.
  return p == 0 ? kKeiner : static_cast<std::uint32_t>(std::countr_zero(p));
}

Punkte Punkt(std::uint32_t nummer) {
  return nummer == kKeiner ? 0 : Punkte{1} << nummer;
}

// Three points of five bits and five flags; false when a point is not a single one.
bool Packe(const TSmartZug& z, std::uint32_t& bits) {
  if (!Packbar(z.VonPosition) || !Packbar(z.NachPosition) || !Packbar(z.EntfStein)) return false;
  // The points take bits 0-4, 5-9 and 10-14, and the five flags take bits 15 to 19; Linie reads
  // the same layout back.
  bits = Nummer(z.VonPosition) | Nummer(z.NachPosition) << 5 | Nummer(z.EntfStein) << 10 |
         std::uint32_t{z.ErgibtQuarne} << 15 | std::uint32_t{z.GewinnDurchQuarne} << 16 |
         std::uint32_t{z.GewinnDurchBlock} << 17 | std::uint32_t{z.RemisDurchLimit} << 18 |
         std::uint32_t{z.RemisDurchWdh} << 19;
  return true;
}

}  // namespace

static_assert(std::is_trivially_copyable_v<Transpositionstabelle::Ergebnis>);

TSmartZug Transpositionstabelle::Ergebnis::Linie(int j) const {
  const std::uint32_t bits = linie[j];
  TSmartZug z{};
  z.VonPosition = Punkt(bits & 31);
  z.NachPosition = Punkt(bits >> 5 & 31);
  z.EntfStein = Punkt(bits >> 10 & 31);
  z.ErgibtQuarne = (bits >> 15 & 1) != 0;
  z.GewinnDurchQuarne = (bits >> 16 & 1) != 0;
  z.GewinnDurchBlock = (bits >> 17 & 1) != 0;
  z.RemisDurchLimit = (bits >> 18 & 1) != 0;
  z.RemisDurchWdh = (bits >> 19 & 1) != 0;
  return z;
}

bool Transpositionstabelle::Verschluessele(const TBrett& brett, int s, int d, int zugOhneQuarne,
                                           Schluessel& k) {
  // A board whose stone sets do not add up is not keyed, so equal keys mean equal boards.
  if (brett.AlleSteine != (brett.SteineZiehend | brett.SteineStehend)) return false;
  k = {};
  // Key a holds both stone sets, s, d and both phases, which needs 2*kAnzahlPunkte+14 bits; key b
  // holds six counts of five bits and the draw count, 38 bits in all.
  int freiA = 64, freiB = 64;
  // The draw limit counts up to 100 moves; -1 is stored as 0.
  return Haenge(k.a, freiA, brett.SteineZiehend, kAnzahlPunkte) &&
         Haenge(k.a, freiA, brett.SteineStehend, kAnzahlPunkte) && Haenge(k.a, freiA, s, 5) &&
         Haenge(k.a, freiA, d, 5) && Haenge(k.a, freiA, brett.SpielPhaseZiehend, 2) &&
         Haenge(k.a, freiA, brett.SpielPhaseStehend, 2) &&
         Haenge(k.b, freiB, brett.SteineAnzahlZiehend, 5) &&
         Haenge(k.b, freiB, brett.SteineAnzahlStehend, 5) &&
         Haenge(k.b, freiB, brett.GesetzteSteineZiehend, 5) &&
         Haenge(k.b, freiB, brett.GesetzteSteineStehend, 5) &&
         Haenge(k.b, freiB, brett.VerloreneSteineZiehend, 5) &&
         Haenge(k.b, freiB, brett.VerloreneSteineStehend, 5) &&
         Haenge(k.b, freiB, zugOhneQuarne + 1, 8);
}

Transpositionstabelle::Sperre::Sperre(const Eintrag& e) : gesperrt_(e.gesperrt) {
  // After a failed exchange the thread only reads the flag, yielding, until it looks free, so
  // waiting threads do not keep writing the entry's cache line; acquire pairs with the release in
  // the destructor.
  while (gesperrt_.exchange(true, std::memory_order_acquire))
    while (gesperrt_.load(std::memory_order_relaxed)) std::this_thread::yield();
}

void Transpositionstabelle::Groesse(std::size_t mb) {
  static_assert(sizeof(Eintrag) == 128);
  static_assert(std::is_aggregate_v<Eintrag> && std::is_trivially_destructible_v<Eintrag>);
  // An unchanged size keeps the table as it is, unless an earlier mapping failed and left it
  // empty, in which case it is tried again.
  if (mb == mb_ && (mb == 0 || anzahl_ > 0)) return;
  mb_ = mb;
  // Rounded down to whole buckets. Example: 1 MB gives 1048576 / 128 = 8192 entries, which is 4096
  // buckets.
  anzahl_ = mb * 1024 * 1024 / sizeof(Eintrag) / kEimer * kEimer;
  // New memory is all zeros, which is generation 0, so restarting at 1 leaves every entry empty.
  generation_ = 1;
  // The old mapping is released before the new one is made, so both are never held at once.
  eintraege_.reset();
  if (anzahl_ == 0) return;
  constexpr std::size_t kGrosseSeite = std::size_t{2} << 20;
  // Rounded up to whole large pages: the 8192 entries of 1 MB fill 1 MiB and take one 2 MiB page.
  const std::size_t bytes =
      (anzahl_ * sizeof(Eintrag) + kGrosseSeite - 1) / kGrosseSeite * kGrosseSeite;
  // One large page more than needed, so that the table can start at a large page's border; the
  // rest goes back.
  void* roh = mmap(nullptr, bytes + kGrosseSeite, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (roh == MAP_FAILED) {
    // A failed mapping leaves no table, and Aktiv then reports false.
    anzahl_ = 0;
    return;
  }
  const auto anfang = reinterpret_cast<std::uintptr_t>(roh);
  // Rounds the start up to the next border, so the part dropped in front and the part dropped
  // behind add up to one large page. Example: a mapping 4 KiB past a border drops 2 MiB - 4 KiB in
  // front and 4 KiB behind; an aligned one drops nothing in front and the whole spare page behind.
  const std::uintptr_t ausgerichtet = (anfang + kGrosseSeite - 1) / kGrosseSeite * kGrosseSeite;
  if (ausgerichtet > anfang) munmap(roh, ausgerichtet - anfang);
  const std::size_t danach = kGrosseSeite - (ausgerichtet - anfang);
  if (danach > 0) munmap(reinterpret_cast<void*>(ausgerichtet + bytes), danach);
  void* speicher = reinterpret_cast<void*>(ausgerichtet);
  // This is only a request; the table works the same whether or not the system grants large pages.
  madvise(speicher, bytes, MADV_HUGEPAGE);
  eintraege_ =
      std::unique_ptr<Eintrag[], FreiGeben>(static_cast<Eintrag*>(speicher), FreiGeben{bytes});
  constexpr std::size_t kSeite = 4096 / sizeof(Eintrag);
  // Writes one entry per 4 KiB page, every 32nd entry; the value written is what zeroed memory
  // already holds, and only the touch matters.
  for (std::size_t i = 0; i < anzahl_; i += kSeite) eintraege_[i].gesperrt = false;
}

void Transpositionstabelle::FreiGeben::operator()(Eintrag* e) const {
  munmap(e, bytes);
}

std::size_t Transpositionstabelle::Eimer(const Schluessel& k) const {
  // Every bit of the key reaches every bit of the index, whatever the table's size: the low
  // bits of a product alone depend only on the low bits of the key.
  std::uint64_t h = k.a * 0x9E3779B97F4A7C15ULL ^ std::rotl(k.b, 32);
  h ^= h >> 32;
  h *= 0xC2B2AE3D27D4EB4FULL;
  h ^= h >> 29;
  // The bucket number times kEimer gives the bucket's first entry; anzahl_ must be nonzero, since
  // it is a divisor here.
  return static_cast<std::size_t>(h % (anzahl_ / kEimer)) * kEimer;
}

int Transpositionstabelle::Rest(const Schluessel& k) {
  // Verschluessele put d in bits 4 to 8 of a and s in bits 9 to 13.
  return static_cast<int>(k.a >> 4 & 31) - static_cast<int>(k.a >> 9 & 31);
}

template <class F>
bool Transpositionstabelle::Lies(const Schluessel& k, F lies) const {
  const Eintrag* eimer = &eintraege_[Eimer(k)];
  for (std::size_t i = 0; i < kEimer; ++i) {
    const Eintrag& e = eimer[i];
    // The lock covers both the compare and the copy made by lies, so a concurrent store is never
    // seen half written.
    const Sperre sperre(e);
    // Entries of an earlier search or of another key are skipped; zeroed entries carry generation
    // 0.
    if (e.generation != generation_ || !(e.schluessel == k)) continue;
    lies(e.ergebnis);
    return true;
  }
  return false;
}

Transpositionstabelle::Eintrag& Transpositionstabelle::Platz(const Schluessel& k) {
  Eintrag* eimer = &eintraege_[Eimer(k)];
  std::size_t platz = kEimer;
  int kleinsterRest = kMaxSteps + 1;
  for (std::size_t i = 0; i < kEimer; ++i) {
    const Sperre sperre(eimer[i]);
    // The key's own entry wins outright, even when it is from an earlier generation.
    if (eimer[i].schluessel == k) return eimer[i];
    // An entry of an earlier search counts as rest -1, below any current one, so it is replaced
    // first.
    const int rest = eimer[i].generation == generation_ ? Rest(eimer[i].schluessel) : -1;
    // Using <= lets a tie go to the later entry. Example: rests 3 and 3 choose the second, rests 5
    // and 2 choose the second, and rests -1 and 4 choose the first.
    if (rest <= kleinsterRest) {
      kleinsterRest = rest;
      platz = i;
    }
  }
  // The lock is already released here; the caller locks the entry again before writing.
  return eimer[platz];
}

bool Transpositionstabelle::Finde(const Schluessel& k, Ergebnis& aus) const {
  return Lies(k, [&](const Ergebnis& e) { aus = e; });
}

bool Transpositionstabelle::FindeZug(const Schluessel& k, int s, TSmartZug& zug) const {
  return Lies(k, [&](const Ergebnis& e) { zug = e.Linie(s); });
}

void Transpositionstabelle::Speichere(const Schluessel& k, const TZugWert& wert, bool genau,
                                      const TZug& bester, int s, int d) {
  // A bound's move only orders the replies.
  const int bis = genau ? d : s;
  Array1<std::uint32_t, kMaxSteps> linie{};
  // The whole line is packed before a place is chosen, so a move that does not pack leaves the
  // table untouched.
  for (int j = s; j <= bis; ++j)
    if (!Packe(bester.SmartZuege[j], linie[j])) return;
  Eintrag& e = Platz(k);
  const Sperre sperre(e);
  e.schluessel = k;
  e.generation = generation_;
  e.ergebnis.wert = wert;
  e.ergebnis.genau = genau;
  // Clears the flag that SpeichereOrdnung may have set when this key's entry is reused.
  e.ergebnis.nurOrdnung = false;
  e.ergebnis.von = static_cast<std::uint8_t>(s);
  e.ergebnis.bis = static_cast<std::uint8_t>(d);
  for (int j = s; j <= bis; ++j) e.ergebnis.linie[j] = linie[j];
}

void Transpositionstabelle::SpeichereOrdnung(const Schluessel& k, const TSmartZug& bester, int s) {
  std::uint32_t zug = 0;
  if (!Packe(bester, zug)) return;
  Eintrag& e = Platz(k);
  const Sperre sperre(e);
  e.schluessel = k;
  e.generation = generation_;
  // The value is cleared and genau is false: a reader goes by nurOrdnung and takes only the move
  // at ply s.
  e.ergebnis.wert = {};
  e.ergebnis.genau = false;
  e.ergebnis.nurOrdnung = true;
  e.ergebnis.von = e.ergebnis.bis = static_cast<std::uint8_t>(s);
  e.ergebnis.linie[s] = zug;
}

}  // namespace quarne
