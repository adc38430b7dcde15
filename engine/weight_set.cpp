/*
 * Reads, writes and compares the evaluation weights and switches of Einstellungen by name, as
 * lines of "name = value" text. One table, kNamen, lists each weight with a pointer to its member
 * in Gewichte and each switch with a pointer to its member in Einstellungen. Writing, parsing,
 * copying and comparing all walk that table, so a name added there reaches each of them. Parsing
 * fills a fresh default set and copies it into the caller's only when every line reads.
 * EDZugFaktor is kept negated in memory and positive in text.
 */
#include "engine/weight_set.h"

#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <utility>

#include "engine/weights.h"

namespace quarne {
namespace {

using E = Einstellungen;

// The switches, in the order of the tab; the weights are those of its edits.
constexpr std::array<std::pair<std::string_view, bool E::*>, 9> kSchalter = {{
    {"CBMuster", &E::CBMuster},
    {"CBMobil", &E::CBMobil},
    {"CBPosition", &E::CBPosition},
    {"CBVirtQuarne2", &E::CBVirtQuarne2},
    {"CBVirtGewinn2", &E::CBVirtGewinn2},
    {"NaherVorteilCB", &E::NaherVorteilCB},
    {"CBZugDiff", &E::CBZugDiff},
    {"CBBlockiert", &E::CBBlockiert},
    {"CBSteine", &E::CBSteine},
}};

// Built at compile time: the weights come first in their table's order, then the switches. The
// switch pointer is null for each weight and the weight pointer null for each switch, and every
// loop below tests the switch pointer to choose the member.
constexpr std::array<GewichtsName, kAnzahlGewichte + kSchalter.size()> kNamen = [] {
  std::array<GewichtsName, kAnzahlGewichte + kSchalter.size()> namen{};
  for (std::size_t i = 0; i < kAnzahlGewichte; ++i)
    namen[i] = {kGewichtFelder[i], kGewichtWerte[i], nullptr};
  for (std::size_t i = 0; i < kSchalter.size(); ++i)
    namen[kAnzahlGewichte + i] = {kSchalter[i].first, nullptr, kSchalter[i].second};
  return namen;
}();

bool IstFaktor(const GewichtsName& n) {
  // EDZugFaktor is stored negated: the text 0.25 becomes -0.25 in Gewichte and is written back as
  // 0.25.
  return n.gewicht == &Gewichte::EDZugFaktor;
}

std::string_view OhneRand(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  // A trailing carriage return is stripped too, so files with CRLF line ends read the same.
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
    t.remove_suffix(1);
  return t;
}

// The shortest text that reads back as the same double: a saved set plays as the one in force.
std::string GenauerText(double wert) {
  char puffer[32];
  const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
  // std::to_chars without a precision writes the shortest form that reads back exactly, for
  // example 0.1 as 0.1; on failure the text falls back to 0.
  return fehler == std::errc{} ? std::string(puffer, ende) : std::string("0");
}

std::string Zeile(int nr) {
  return "Zeile " + std::to_string(nr) + ": ";
}

// One "name = value" line into e; the message when it is not one.
std::optional<std::string> LiesZeile(std::string_view zeile, int nr, std::set<std::string>& gesehen,
                                     Einstellungen& e) {
  // Splits at the first '=', so a second '=' stays in the value and fails as a number.
  const std::size_t gleich = zeile.find('=');
  if (gleich == std::string_view::npos) return Zeile(nr) + "Erwartet wird „Name = Wert“.";
  const std::string_view name = OhneRand(zeile.substr(0, gleich));
  const std::string_view wert = OhneRand(zeile.substr(gleich + 1));
  const GewichtsName* eintrag = nullptr;
  for (const GewichtsName& n : kNamen)
    if (n.name == name) eintrag = &n;
  if (eintrag == nullptr) return Zeile(nr) + "Unbekannter Name „" + std::string(name) + "“.";
  // A second line with the same name is refused rather than overriding the first.
  if (!gesehen.insert(std::string(name)).second)
    return Zeile(nr) + std::string(name) + " steht mehrfach in der Datei.";
  if (eintrag->schalter) {
    // Only the exact texts 0 and 1 are accepted; true, on or 2 are errors.
    if (wert != "0" && wert != "1")
      return Zeile(nr) + std::string(name) + " muss 0 (aus) oder 1 (an) sein.";
    e.*eintrag->schalter = wert == "1";
    return std::nullopt;
  }
  std::optional<double> zahl = TextZuZahl(wert, '.');
  // The value is read with '.' and, failing that, with ',', so either form of the number can pass.
  if (!zahl) zahl = TextZuZahl(wert, ',');
  // Infinity and NaN are refused even where TextZuZahl reads them.
  if (!zahl || !std::isfinite(*zahl))
    return Zeile(nr) + "„" + std::string(wert) + "“ ist keine Zahl.";
  if (IstFaktor(*eintrag)) {
    // Checked before negating: 0 to 1 in the file becomes 0 to -1 in memory.
    if (*zahl < 0 || *zahl > 1) return Zeile(nr) + "EDZugFaktor muss zwischen 0 und 1 liegen.";
    e.gewichte.EDZugFaktor = -*zahl;
    return std::nullopt;
  }
  e.gewichte.*eintrag->gewicht = *zahl;
  return std::nullopt;
}

}  // namespace

std::span<const GewichtsName> GewichtsNamen() {
  return kNamen;
}

std::optional<Einstellungen> GewichtsVorgabe(std::string_view name) {
  Einstellungen e;
  // A default-built Einstellungen is the standard set.
  if (name == "standard") return e;
  // The classic set with the difference in possible slides: against the classic set it steers
  // away from blockades (measured with quarne-cli match, see the README).
  if (name == "stark") {
    e.CBZugDiff = true;
    e.gewichte.EDCZugDiff = 400;
    return e;
  }
  // Any other name, including one that differs only in case, gives no set.
  return std::nullopt;
}

void UebernimmGewichte(const Einstellungen& von, Einstellungen& nach) {
  // Copies only the members kNamen lists; everything else in nach stays as it was.
  for (const GewichtsName& n : kNamen) {
    if (n.schalter)
      nach.*n.schalter = von.*n.schalter;
    else
      nach.gewichte.*n.gewicht = von.gewichte.*n.gewicht;
  }
}

bool GleicheGewichte(const Einstellungen& a, const Einstellungen& b) {
  for (const GewichtsName& n : kNamen) {
    if (n.schalter ? a.*n.schalter != b.*n.schalter
                   : a.gewichte.*n.gewicht != b.gewichte.*n.gewicht)
      return false;
  }
  return true;
}

std::string GewichteText(const Einstellungen& e) {
  // The header line starts with '#', which LiesGewichteText skips, so the written text reads back.
  std::string text = "# Gewichte der Bewertung; Schalter: 1 an, 0 aus\n";
  for (const GewichtsName& n : kNamen) {
    text += std::string(n.name) + " = ";
    if (n.schalter) {
      text += e.*n.schalter ? "1" : "0";
    } else {
      const double w = e.gewichte.*n.gewicht;
      // Negated back for EDZugFaktor, so the file shows a value from 0 to 1.
      text += GenauerText(IstFaktor(n) ? -w : w);
    }
    text += '\n';
  }
  return text;
}

std::optional<std::string> LiesGewichteText(std::string_view text, Einstellungen& e) {
  // The size is checked before any line is read.
  if (text.size() > kGewichteHoechstBytes)
    return std::string("Die Datei ist zu groß für Gewichte.");
  // Starts from defaults: names missing from the file take their default values, not e's current
  // ones.
  Einstellungen neu;
  std::set<std::string> gesehen;
  int nr = 0;
  while (!text.empty()) {
    const std::size_t ende = text.find('\n');
    const std::string_view zeile = OhneRand(text.substr(0, ende));
    // The last line needs no newline: npos consumes the rest of the text.
    text.remove_prefix(ende == std::string_view::npos ? text.size() : ende + 1);
    // Counts every line, blank and comment lines included, so messages match an editor's line
    // numbers.
    ++nr;
    // Lines are trimmed first, so an indented # still marks a comment.
    if (zeile.empty() || zeile.front() == '#') continue;
    if (zeile.find('\0') != std::string_view::npos)
      return Zeile(nr) + "Die Datei enthält Binärdaten.";
    // The first faulty line stops the read, and e stays as it was.
    if (auto fehler = LiesZeile(zeile, nr, gesehen, neu)) return fehler;
  }
  // Reached only when every line has been read: only now does e change, and only in its weights
  // and switches.
  UebernimmGewichte(neu, e);
  return std::nullopt;
}

}  // namespace quarne
