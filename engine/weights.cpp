/*
 * Converts between the texts of the weight edits and the Gewichte fields, using the decimal
 * separator passed in. TextZuZahl checks and parses a typed number and ZahlZuText formats one.
 * GewichtsTexte and SetzeWerte map all eighteen edits through kGewichtWerte, one in each
 * direction. The weakening factor is handled apart from the other fields: the edit shows the
 * factor, the field holds it negated, and only 0..1 is accepted.
 */
#include "engine/weights.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace quarne {

const std::array<std::string_view, kAnzahlGewichte> kGewichtStandardTexte = {
    "100",  "1500", "1500",  "1000", "500",  "3500", "1500", "1000", "2000",
    "3000", "5000", "10000", "2000", "5000", "0,97", "400",  "300",  "2000"};

namespace {

// Same value as the "0,97" standard text; SetzeWerte falls back to it when the factor's text is
// refused.
constexpr double kStandardZugFaktor = 0.97;

bool Ziffer(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> TextZuZahl(std::string_view text, char dezimal) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // Rewrite into the C form, checking the shape on the way.
  std::string c;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) c += text[i++];
  int ziffern = 0;
  while (i < text.size() && Ziffer(text[i])) c += text[i++], ++ziffern;
  if (i < text.size() && text[i] == dezimal) {
    c += '.';
    ++i;
    while (i < text.size() && Ziffer(text[i])) c += text[i++], ++ziffern;
  }
  // Digits are counted on both sides of the separator, so ",5" and "5," pass, while "", "-" or ","
  // alone fail.
  if (ziffern == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    c += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) c += text[i++];
    int exponent = 0;
    while (i < text.size() && Ziffer(text[i])) c += text[i++], ++exponent;
    if (exponent == 0) return std::nullopt;
  }
  // Anything left over, such as a second separator or a letter, rejects the whole text.
  if (i != text.size()) return std::nullopt;
  double wert = 0;
  // std::from_chars does not accept a leading '+', so it is skipped; c is not empty here because
  // at least one digit was copied.
  const char* anfang = c.data() + (c[0] == '+' ? 1 : 0);
  const auto [ende, fehler] = std::from_chars(anfang, c.data() + c.size(), wert);
  // This also rejects magnitudes from_chars cannot hold, such as "1e400", which it reports as
  // result_out_of_range.
  if (fehler != std::errc{} || ende != c.data() + c.size()) return std::nullopt;
  return wert;
}

std::string ZahlZuText(double wert, char dezimal) {
  char puffer[40];
  // %G drops trailing zeros and writes an uppercase E, so 1500 gives "1500" and 0.97 gives "0.97"
  // before the separator is swapped.
  std::snprintf(puffer, sizeof puffer, "%.15G", wert);
  std::string text;
  for (const char* p = puffer; *p; ++p) {
    if (*p == '.') {
      text += dezimal;
    } else if (*p == 'E') {
      // 1E+20 → 1E20, 1E-05 → 1E-5
      text += 'E';
      if (p[1] == '-') text += '-';
      p += (p[1] == '+' || p[1] == '-') ? 1 : 0;
      while (p[1] == '0' && p[2] != '\0') ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

std::array<std::string, kAnzahlGewichte> GewichtsTexte(const Gewichte& gewichte, char dezimal) {
  std::array<std::string, kAnzahlGewichte> texte;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const double wert = gewichte.*kGewichtWerte[i];
    // The factor field holds the negated factor, so -0.97 is shown as 0,97 with ','.
    texte[i] = ZahlZuText(i == kZugFaktorFeld ? -wert : wert, dezimal);
  }
  return texte;
}

void SetzeWerte(std::array<std::string, kAnzahlGewichte>& texte, Gewichte& gewichte, char dezimal) {
  for (std::size_t i = 0; i < kGewichtWerte.size(); ++i) {
    // The factor is checked with its own range after the loop, not with the value in force.
    if (i == kZugFaktorFeld) continue;
    double& wert = gewichte.*kGewichtWerte[i];
    if (const auto zahl = TextZuZahl(texte[i], dezimal))
      wert = *zahl;
    else
      texte[i] = ZahlZuText(wert, dezimal);
  }
  // An invalid factor falls back to the designed one, not to the value in force.
  std::string& faktorText = texte[kZugFaktorFeld];
  const auto faktor = TextZuZahl(faktorText, dezimal);
  // Both bounds are inclusive; with ',' as separator, "1,5" and "-0,2" fall back to 0,97.
  if (faktor && *faktor >= 0 && *faktor <= 1) {
    gewichte.EDZugFaktor = -*faktor;
  } else {
    gewichte.EDZugFaktor = -kStandardZugFaktor;
    faktorText = ZahlZuText(kStandardZugFaktor, dezimal);
  }
}

}  // namespace quarne
