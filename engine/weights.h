// Reading the weight edits into the weights, with the user's decimal separator.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/settings.h"

namespace quarne {

// The fifteen classic weights, then the three of the further terms.
inline constexpr int kAnzahlGewichte = 18;
// The weakening factor's edit: shown as the factor, stored negated, only 0..1.
inline constexpr std::size_t kZugFaktorFeld = 14;

// Control names of the weight edits, in the order they are read, and the weight each edits.
inline constexpr std::array<std::string_view, kAnzahlGewichte> kGewichtFelder = {
    "EDCPosition", "EDCMobil",    "EDCVirtOff1",  "EDCVirtOff2",   "EDCVirtOff3",  "EDCRealOff1",
    "EDCRealOff2", "EDCRealOff3", "EDCQuarneBew", "EDCQuarneUnbw", "EDCQuarneZwk", "EDPunktWert",
    "EDPunktVirt", "EDWinVirt",   "EDZugFaktor",  "EDCZugDiff",    "EDCBlockiert", "EDCSteine"};
inline constexpr std::array<double Gewichte::*, kAnzahlGewichte> kGewichtWerte = {
    &Gewichte::EDCPosition,   &Gewichte::EDCMobil,     &Gewichte::EDCVirtOff1,
    &Gewichte::EDCVirtOff2,   &Gewichte::EDCVirtOff3,  &Gewichte::EDCRealOff1,
    &Gewichte::EDCRealOff2,   &Gewichte::EDCRealOff3,  &Gewichte::EDCQuarneBew,
    &Gewichte::EDCQuarneUnbw, &Gewichte::EDCQuarneZwk, &Gewichte::EDPunktWert,
    &Gewichte::EDPunktVirt,   &Gewichte::EDWinVirt,    &Gewichte::EDZugFaktor,
    &Gewichte::EDCZugDiff,    &Gewichte::EDCBlockiert, &Gewichte::EDCSteine};
static_assert(kGewichtWerte[kZugFaktorFeld] == &Gewichte::EDZugFaktor);
// Their texts after "zurücksetzen".
extern const std::array<std::string_view, kAnzahlGewichte> kGewichtStandardTexte;

// A number as the user types it: optional sign, digits with the decimal separator, optional
// exponent; surrounding blanks are allowed. Nothing else.
std::optional<double> TextZuZahl(std::string_view text, char dezimal);
// A number as it is shown: up to 15 significant digits, no needless zeros.
std::string ZahlZuText(double wert, char dezimal);

// The edits' texts for the weights in force.
std::array<std::string, kAnzahlGewichte> GewichtsTexte(const Gewichte& gewichte, char dezimal);

// Takes every edit's text into the weights. A text that is not a number, or a weakening factor
// outside 0..1, is replaced by the value in force (0,97 for the factor); nothing is reported.
void SetzeWerte(std::array<std::string, kAnzahlGewichte>& texte, Gewichte& gewichte, char dezimal);

}  // namespace quarne
