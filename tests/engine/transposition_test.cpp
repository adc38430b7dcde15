#include "engine/transposition.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quarne {
namespace {

Transpositionstabelle::Schluessel K(std::uint64_t n) {
  return {n, ~n};
}

Punkte Punkt(std::uint64_t i) {
  return Punkte{1} << (i % kAnzahlPunkte);
}

// A value and a line whose every field follows from n, so that a half-written entry shows.
TZug Bester(std::uint64_t n) {
  TZug z{};
  z.Wertung.PunktWertA = static_cast<double>(n);
  for (int j = 1; j <= kMaxSteps; ++j) {
    TSmartZug& m = z.SmartZuege[j];
    const std::uint64_t i = n + static_cast<std::uint64_t>(j);
    m.VonPosition = i % 5 == 0 ? 0 : Punkt(i);
    m.NachPosition = Punkt(i / kAnzahlPunkte);
    m.EntfStein = i % 3 == 0 ? 0 : Punkt(i / (kAnzahlPunkte * kAnzahlPunkte));
    m.ErgibtQuarne = (i & 1) != 0;
    m.GewinnDurchQuarne = (i & 2) != 0;
    m.GewinnDurchBlock = (i & 4) != 0;
    m.RemisDurchLimit = (i & 8) != 0;
    m.RemisDurchWdh = (i & 16) != 0;
  }
  return z;
}

bool Gleich(const TSmartZug& a, const TSmartZug& b) {
  return a.VonPosition == b.VonPosition && a.NachPosition == b.NachPosition &&
         a.EntfStein == b.EntfStein && a.ErgibtQuarne == b.ErgibtQuarne &&
         a.GewinnDurchQuarne == b.GewinnDurchQuarne && a.GewinnDurchBlock == b.GewinnDurchBlock &&
         a.RemisDurchLimit == b.RemisDurchLimit && a.RemisDurchWdh == b.RemisDurchWdh;
}

// Every field from the same write: the line follows from n.
bool Ganz(const Transpositionstabelle::Ergebnis& e, std::uint64_t n) {
  if (!e.genau || e.von != 3 || e.bis != 9) return false;
  const TZug bester = Bester(n);
  for (int j = 3; j <= 9; ++j)
    if (!Gleich(e.Linie(j), bester.SmartZuege[j])) return false;
  return true;
}

bool Passt(const Transpositionstabelle::Ergebnis& e, std::uint64_t n) {
  return e.wert.PunktWertA == static_cast<double>(n) && Ganz(e, n);
}

TEST(Transpositionstabelle, NurDerGleicheSchluesselUndNurInDerselbenSuche) {
  Transpositionstabelle t;
  EXPECT_FALSE(t.Aktiv());
  t.Groesse(1);
  ASSERT_TRUE(t.Aktiv());
  t.NeueSuche();
  Transpositionstabelle::Ergebnis e;
  t.Speichere(K(7), Bester(7).Wertung, true, Bester(7), 3, 9);
  ASSERT_TRUE(t.Finde(K(7), e));
  EXPECT_TRUE(Passt(e, 7));
  EXPECT_FALSE(t.Finde({7, 7}, e));
  t.NeueSuche();
  EXPECT_FALSE(t.Finde(K(7), e));
  // A line the table could not give back as it was is not stored at all.
  TZug zweiPunkte = Bester(8);
  zweiPunkte.SmartZuege[5].NachPosition |= Punkt(0);
  zweiPunkte.SmartZuege[5].NachPosition |= Punkt(1);
  t.Speichere(K(8), zweiPunkte.Wertung, true, zweiPunkte, 3, 9);
  EXPECT_FALSE(t.Finde(K(8), e));
}

// A deep subtree's result outlives the many shallow ones that come after it.
TEST(Transpositionstabelle, TiefeErgebnisseBleiben) {
  const auto schluessel = [](std::uint32_t n, int s, int d) {
    TBrett b{};
    b.SteineZiehend = n & 0xFFF;
    b.SteineStehend = (n >> 12 & 0xFFF) << 12;
    b.AlleSteine = b.SteineZiehend | b.SteineStehend;
    Transpositionstabelle::Schluessel k;
    EXPECT_TRUE(Transpositionstabelle::Verschluessele(b, s, d, -1, k));
    return k;
  };
  Transpositionstabelle t;
  t.Groesse(1);
  t.NeueSuche();
  Transpositionstabelle::Ergebnis e;
  t.Speichere(schluessel(0, 2, 12), Bester(1).Wertung, true, Bester(1), 2, 12);
  // Far more than the table has entries.
  for (std::uint32_t n = 1; n < 100000; ++n)
    t.Speichere(schluessel(n, 8, 9), Bester(n).Wertung, true, Bester(n), 8, 9);
  ASSERT_TRUE(t.Finde(schluessel(0, 2, 12), e));
  EXPECT_EQ(e.wert.PunktWertA, 1.0);
  EXPECT_TRUE(t.Finde(schluessel(99999, 8, 9), e));
}

// The workers of a parallel search share the table: whatever one finds is a whole entry that
// another stored for that key, never half of one being overwritten.
TEST(Transpositionstabelle, GeteiltLiestJederNurGanzeEintraege) {
  Transpositionstabelle t;
  t.Groesse(1);
  t.NeueSuche();
  // Few keys, rewritten with ever new values, so that threads meet on entries.
  constexpr std::uint64_t kSchluessel = 16, kRunden = 200000;
  std::vector<int> falsch(2, 0), gefunden(2, 0);
  std::atomic<int> bereit{0};
  std::vector<std::thread> threads;
  for (std::uint64_t n = 0; n < 2; ++n)
    threads.emplace_back([&, n] {
      Transpositionstabelle::Ergebnis e;
      for (++bereit; bereit.load() < 2;) std::this_thread::yield();
      for (std::uint64_t i = 0; i < kRunden; ++i) {
        const std::uint64_t k = (i + n) % kSchluessel;
        const std::uint64_t wert = k * 2 * kRunden + 2 * i + n;
        t.Speichere(K(k), Bester(wert).Wertung, true, Bester(wert), 3, 9);
        const std::uint64_t l = (i * 5 + 3) % kSchluessel;
        if (!t.Finde(K(l), e)) continue;
        ++gefunden[n];
        const auto w = static_cast<std::uint64_t>(e.wert.PunktWertA);
        if (w / (2 * kRunden) != l || !Ganz(e, w)) ++falsch[n];
      }
    });
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(falsch, (std::vector<int>{0, 0}));
  EXPECT_GT(gefunden[0] + gefunden[1], 0);
}

}  // namespace
}  // namespace quarne
