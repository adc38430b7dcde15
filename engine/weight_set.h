// A weight set as data: every weight and switch of the evaluation under the name of its control on
// the "Balance_" tab, as plain text ("name = value", one per line), and the sets the program
// ships. A search evaluates with the set in its own settings, so two sets can play each other.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/settings.h"

namespace quarne {

// One weight or one switch; exactly one of the two members is set.
struct GewichtsName {
  std::string_view name;
  double Gewichte::*gewicht = nullptr;
  bool Einstellungen::*schalter = nullptr;
};

// Every weight, then every switch, in the order a weights file lists them.
std::span<const GewichtsName> GewichtsNamen();

// "standard" (the classic weights, every further term off) or "stark"; nullopt otherwise.
std::optional<Einstellungen> GewichtsVorgabe(std::string_view name);

// The evaluation of `von` (its weights and switches) into `nach`; everything else stays.
void UebernimmGewichte(const Einstellungen& von, Einstellungen& nach);
// Whether both evaluate alike.
bool GleicheGewichte(const Einstellungen& a, const Einstellungen& b);

// Every weight and switch as a weights file. The weakening factor is written as the factor the
// tab shows (0.97), numbers with a decimal point, switches as 0 or 1.
std::string GewichteText(const Einstellungen& e);

// Reads a weights file into e's evaluation. Names not in the file keep the standard value.
// Blank lines and lines starting with '#' are skipped. On an error nothing changes and the
// German message names the line.
std::optional<std::string> LiesGewichteText(std::string_view text, Einstellungen& e);

// The largest weights file read.
inline constexpr std::size_t kGewichteHoechstBytes = 64 * 1024;

}  // namespace quarne
