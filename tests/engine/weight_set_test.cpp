/*
 * Tests the named weight presets and the text form of a weight set. GewichtsVorgabe looks up a
 * preset by name. GewichteText writes one "name = value" line per name, and LiesGewichteText reads
 * such text back into Einstellungen. LiesGewichteText returns an error message when it fails and
 * nothing when it succeeds, which is why success is checked with ASSERT_FALSE. The tests run from
 * the standard preset, through a write-and-read round trip and defaults for missing names, to the
 * error messages, where a failed read must leave the target as it was.
 */
#include "engine/weight_set.h"

#include <gtest/gtest.h>

#include <string>

namespace quarne {
namespace {

TEST(Gewichtssatz, StandardIstDieKlassischeBewertung) {
  const auto standard = GewichtsVorgabe("standard");
  ASSERT_TRUE(standard);
  EXPECT_TRUE(GleicheGewichte(*standard, Einstellungen{}));
  // The standard preset has all three further-term switches off, so it scores exactly like default
  // Einstellungen.
  EXPECT_FALSE(standard->CBZugDiff || standard->CBBlockiert || standard->CBSteine);
  const auto stark = GewichtsVorgabe("stark");
  ASSERT_TRUE(stark);
  EXPECT_FALSE(GleicheGewichte(*stark, *standard));
  // Names match case by case, so "Stark" finds no preset, and an empty name finds none either.
  EXPECT_FALSE(GewichtsVorgabe("Stark"));
  EXPECT_FALSE(GewichtsVorgabe(""));
}

TEST(Gewichtssatz, TextHinUndZurueck) {
  Einstellungen e;
  e.gewichte.EDCMobil = 6123.25;
  e.gewichte.EDZugFaktor = -0.5;
  e.gewichte.EDCZugDiff = -17;
  e.gewichte.EDCRealOff3 = 5000.0999990999999;  // more digits than the tab shows
  e.CBBlockiert = true;
  e.CBMuster = false;
  const std::string text = GewichteText(e);
  EXPECT_NE(text.find("EDCMobil = 6123.25\n"), std::string::npos) << text;
  // The factor is held negative (-0.5) but written as its size, 0.5.
  EXPECT_NE(text.find("EDZugFaktor = 0.5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("CBMuster = 0\n"), std::string::npos) << text;
  // Every name once.
  for (const GewichtsName& n : GewichtsNamen()) {
    // The searched text begins with a newline, so the name must start a line and cannot merely be
    // the tail of a longer name.
    std::string zeile(1, '\n');
    zeile.append(n.name).append(" = ");
    EXPECT_NE(text.find(zeile), std::string::npos) << n.name;
  }

  Einstellungen gelesen;
  gelesen.TabelleMB = 3;  // not part of the weights: stays
  // An empty optional means the whole text was read without error.
  ASSERT_FALSE(LiesGewichteText(text, gelesen));
  EXPECT_TRUE(GleicheGewichte(gelesen, e));
  EXPECT_EQ(gelesen.TabelleMB, 3);
}

TEST(Gewichtssatz, FehlendeNamenHabenDenStandardwert) {
  Einstellungen e;
  e.gewichte.EDCPosition = 1;
  e.CBMobil = false;
  // The input mixes a '#' comment line, a CRLF ending, an empty line, and blanks both around and
  // missing around '='. EDCPosition 1 and CBMobil off are not named in the text, so they fall back
  // to their standard values.
  ASSERT_FALSE(LiesGewichteText("# nur die Mobilität\r\n\n  EDCMobil=6000  \nCBZugDiff = 1", e));
  Einstellungen erwartet;
  erwartet.gewichte.EDCMobil = 6000;
  erwartet.CBZugDiff = true;
  EXPECT_TRUE(GleicheGewichte(e, erwartet));
  // A decimal comma reads as well.
  ASSERT_FALSE(LiesGewichteText("EDZugFaktor = 0,9", e));
  // The comma gives 0.9, which is stored negated as -0.9, the same rule the round trip shows.
  EXPECT_EQ(e.gewichte.EDZugFaktor, -0.9);
}

TEST(Gewichtssatz, FehlerNennenDieZeileUndAendernNichts) {
  const struct {
    const char* text;
    const char* meldung;
  } faelle[] = {
      {"EDCMobil = 10\nEDCMobl = 3", "Zeile 2: Unbekannter Name „EDCMobl“."},
      {"EDCMobil 10", "Zeile 1: Erwartet wird „Name = Wert“."},
      {"EDCMobil = zehn", "Zeile 1: „zehn“ ist keine Zahl."},
      {"EDCMobil = ", "Zeile 1: „“ ist keine Zahl."},
      {"EDCMobil = 1e400", "Zeile 1: „1e400“ ist keine Zahl."},
      {"EDZugFaktor = 1.5", "Zeile 1: EDZugFaktor muss zwischen 0 und 1 liegen."},
      {"CBMobil = ja", "Zeile 1: CBMobil muss 0 (aus) oder 1 (an) sein."},
      {"CBMobil = 1\n\nCBMobil = 0", "Zeile 3: CBMobil steht mehrfach in der Datei."},
      {"EDCMobil = 1\n= 2", "Zeile 2: Unbekannter Name „“."},
  };
  for (const auto& f : faelle) {
    Einstellungen e;
    e.gewichte.EDCMobil = 77;
    const auto fehler = LiesGewichteText(f.text, e);
    ASSERT_TRUE(fehler) << f.text;
    EXPECT_EQ(*fehler, f.meldung) << f.text;
    EXPECT_EQ(e.gewichte.EDCMobil, 77) << f.text;
  }
  Einstellungen e;
  // One byte over kGewichteHoechstBytes is refused even though every byte is a comment character;
  // a text with a NUL byte is refused as well.
  EXPECT_TRUE(LiesGewichteText(std::string(kGewichteHoechstBytes + 1, '#'), e));
  EXPECT_TRUE(LiesGewichteText(std::string("EDCMobil = 1\0", 13), e));
}

}  // namespace
}  // namespace quarne
