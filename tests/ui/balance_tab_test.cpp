// The "Balance_" tab's weights and switches, weights files, and the "Spielstärke" of the options.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "engine/weight_set.h"
#include "library/file_lock.h"
#include "tests/ui/window_fixture.h"

namespace quarne {
namespace {

// Adds a temporary folder for weights files to the window fixture. The fixture's dialogs object
// hands out the picked file names and records each file dialog and message.
class Balance : public test::Fenster {
 protected:
  void SetUp() override {
    Fenster::SetUp();
    // Without the folder, every path built by Datei would point nowhere.
    ASSERT_TRUE(ordner.isValid());
  }
  QString Text(const char* feld) { return Kind<QLineEdit>(feld)->text(); }
  bool An(const char* schalter) { return Kind<QCheckBox>(schalter)->isChecked(); }
  // Types text over what the field shows, as a person does.
  void Tippe(const char* feld, const char* text) {
    QLineEdit* e = Kind<QLineEdit>(feld);
    e->clear();
    // Key clicks go through the field's editing path, so handlers tied to edits by a person run.
    // setText would not trigger them.
    QTest::keyClicks(e, QString::fromUtf8(text));
  }
  void Klicke(const char* knopf) { Kind<QPushButton>(knopf)->click(); }
  QString Datei(const char* name) const { return ordner.filePath(name); }
  // The title of the box a control stands in.
  QString Box(const char* name) {
    // The control's direct parent is taken to be a QGroupBox; static_cast does not check that.
    return static_cast<QGroupBox*>(Kind<QWidget>(name)->parentWidget())->title();
  }
  static void Schreibe(const QString& datei, const QByteArray& inhalt) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
  }
  static QByteArray Lies(const QString& datei) {
    QFile f(datei);
    // A missing or unreadable file gives an empty array instead of failing the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The set in force, and what the tab shows, as one text each, to compare before and after.
  std::string Geltend() const { return GewichteText(form->Einstellung()); }
  // Lists the field texts in kGewichtFelder order, then "an" or "aus" for each name that has a
  // switch, so two snapshots compare entry by entry.
  QStringList Gezeigt() {
    QStringList z;
    for (const std::string_view feld : kGewichtFelder)
      z << Kind<QLineEdit>(std::string(feld).c_str())->text();
    for (const GewichtsName& n : GewichtsNamen())
      if (n.schalter) z << (An(std::string(n.name).c_str()) ? "an" : "aus");
    return z;
  }

  QTemporaryDir ordner;
};

TEST_F(Balance, WeitereBewertungNurMitSchalter) {
  const struct {
    const char* name;
    const char* text;
  } schalter[] = {{"CBZugDiff", "Bewertung Differenz der möglichen Züge"},
                  {"CBBlockiert", "Bewertung Steine ohne Zug"},
                  {"CBSteine", "Bewertung Steine auf dem Brett"}};
  for (const auto& s : schalter) {
    EXPECT_EQ(Kind<QCheckBox>(s.name)->text(), QString::fromUtf8(s.text));
    EXPECT_FALSE(An(s.name)) << s.name;
    // Each further switch shows its label, starts off, and stands in the "Schalter" box.
    EXPECT_EQ(Box(s.name), "Schalter");
  }
  for (const char* feld : {"EDCZugDiff", "EDCBlockiert", "EDCSteine"})
    EXPECT_EQ(Box(feld), "Weitere Bewertung (nur mit Schalter)");
  EXPECT_EQ(Text("EDCZugDiff"), "400");
  EXPECT_EQ(Text("EDCBlockiert"), "300");
  EXPECT_EQ(Text("EDCSteine"), "2000");

  // Switches count at once, weights when taken over; a text that is no number keeps its value.
  Kind<QCheckBox>("CBBlockiert")->click();
  EXPECT_TRUE(form->Einstellung().CBBlockiert);
  Tippe("EDCZugDiff", "450,5");
  Tippe("EDCBlockiert", "keine");
  Tippe("EDCSteine", "-2500");
  // A typed weight has no effect until SetzeWerte takes it over.
  EXPECT_EQ(form->Einstellung().gewichte.EDCZugDiff, 400);
  Klicke("SetzeWerte");
  const Gewichte& g = form->Einstellung().gewichte;
  EXPECT_EQ(g.EDCZugDiff, 450.5);
  // "keine" is no number, so EDCBlockiert keeps 300 and the field shows 300 again.
  EXPECT_EQ(g.EDCBlockiert, 300);
  EXPECT_EQ(Text("EDCBlockiert"), "300");
  EXPECT_EQ(g.EDCSteine, -2500);
  // The factor was never typed, so it stays at its standard -0.97.
  EXPECT_EQ(g.EDZugFaktor, -0.97);

  Kind<QCheckBox>("CBMobil")->click();
  Kind<QCheckBox>("CBSteine")->click();
  Tippe("EDZugFaktor", "0,5");
  // SetzeStandard undoes the clicked switches and the typed factor, both in the set and in the
  // fields.
  Klicke("SetzeStandard");
  EXPECT_TRUE(GleicheGewichte(form->Einstellung(), *GewichtsVorgabe("standard")));
  for (const char* an :
       {"CBMuster", "CBMobil", "CBPosition", "CBVirtQuarne2", "CBVirtGewinn2", "NaherVorteilCB"})
    EXPECT_TRUE(An(an)) << an;
  for (const auto& s : schalter) EXPECT_FALSE(An(s.name)) << s.name;
  for (int i = 0; i < kAnzahlGewichte; ++i)
    EXPECT_EQ(Text(std::string(kGewichtFelder[i]).c_str()).toStdString(), kGewichtStandardTexte[i]);
}

TEST_F(Balance, GewichteLadenZeigtUndSetztDenSatz) {
  Einstellungen satz = *GewichtsVorgabe("stark");
  satz.gewichte.EDZugFaktor = -0.5;
  satz.gewichte.EDCSteine = 1234.5;
  satz.CBMuster = false;
  Schreibe(Datei("satz.txt"), QByteArray::fromStdString(GewichteText(satz)));
  // An edit not taken over gives way to the file.
  Tippe("EDCMobil", "1");
  dialoge.dateien = {Datei("satz.txt")};
  Klicke("GewichteLaden");
  ASSERT_TRUE(dialoge.nachrichten.isEmpty()) << dialoge.nachrichten.join('\n').toStdString();
  ASSERT_EQ(dialoge.dateiDialoge.size(), 1);
  // Each file dialog is recorded as the filter "Gewichte (*.txt) " followed by its start folder,
  // as the check further down shows.
  EXPECT_TRUE(dialoge.dateiDialoge[0].startsWith("Gewichte (*.txt) "));
  EXPECT_TRUE(GleicheGewichte(form->Einstellung(), satz));
  // The field shows the stark preset's 1500, replacing the typed "1" that was never taken over.
  EXPECT_EQ(Text("EDCMobil"), "1500");
  EXPECT_EQ(Text("EDCZugDiff"), "400");
  EXPECT_EQ(Text("EDZugFaktor"), "0,5");
  EXPECT_EQ(Text("EDCSteine"), "1234,5");
  EXPECT_TRUE(An("CBZugDiff"));
  EXPECT_FALSE(An("CBMuster"));
  // After loading, no edit is pending, so SetzeWerte is disabled.
  EXPECT_FALSE(Kind<QPushButton>("SetzeWerte")->isEnabled());

  // The next file dialog starts in the folder of the file picked.
  dialoge.dateien = {""};
  Klicke("GewichteLaden");
  EXPECT_EQ(dialoge.dateiDialoge.value(1), "Gewichte (*.txt) " + ordner.path());
}

// A file that cannot be read as weights changes neither the set nor the fields; the box says
// why.
TEST_F(Balance, FalscheGewichtsdateiAendertNichts) {
  Kind<QCheckBox>("CBSteine")->click();
  Tippe("EDCPosition", "250");
  Klicke("SetzeWerte");
  // EDCMobil is typed but not taken over. Each failed load must therefore keep both the set in
  // force and this pending edit.
  Tippe("EDCMobil", "7");
  const std::string geltend = Geltend();
  const QStringList gezeigt = Gezeigt();
  const struct {
    const char* name;
    const char* inhalt;  // nullptr: there is no such file
    const char* meldung;
  } faelle[] = {
      {"unbekannt.txt", "EDCMobil = 1\nUnsinn = 3\n", "Zeile 2: Unbekannter Name „Unsinn“."},
      {"faktor.txt", "EDZugFaktor = 1.5\n", "Zeile 1: EDZugFaktor muss zwischen 0 und 1 liegen."},
      {"fehlt.txt", nullptr, "wurde nicht gefunden"},
  };
  for (const auto& f : faelle) {
    if (f.inhalt) Schreibe(Datei(f.name), f.inhalt);
    dialoge.nachrichten.clear();
    dialoge.dateien = {Datei(f.name)};
    Klicke("GewichteLaden");
    // Each failure gives exactly one message, and it holds both the reason and the file's path.
    ASSERT_EQ(dialoge.nachrichten.size(), 1) << f.name;
    EXPECT_TRUE(dialoge.nachrichten[0].contains(QString::fromUtf8(f.meldung)))
        << dialoge.nachrichten[0].toStdString();
    EXPECT_TRUE(dialoge.nachrichten[0].contains(Datei(f.name)))
        << dialoge.nachrichten[0].toStdString();
    EXPECT_EQ(Geltend(), geltend) << f.name;
    EXPECT_EQ(Gezeigt(), gezeigt) << f.name;
  }
}

TEST_F(Balance, GespeichertWirdDerGeltendeSatz) {
  Kind<QCheckBox>("CBBlockiert")->click();
  Kind<QCheckBox>("CBPosition")->click();
  // These edits are not taken over by hand; saving has to take them over first.
  Tippe("EDCBlockiert", "333,25");
  Tippe("EDZugFaktor", "0,8");
  dialoge.dateien = {Datei("eigen.txt")};
  Klicke("GewichteSpeichern");
  ASSERT_TRUE(dialoge.nachrichten.isEmpty()) << dialoge.nachrichten.join('\n').toStdString();
  EXPECT_EQ(dialoge.dateiDialoge.value(0).left(17), "Gewichte (*.txt) ");
  // The dialog offers "Gewichte.txt" with the suffix "txt", recorded at the end.
  EXPECT_TRUE(dialoge.dateiDialoge.value(0).endsWith("Gewichte.txt txt"));
  // The edits were taken over before writing: what is written is what plays.
  EXPECT_EQ(form->Einstellung().gewichte.EDCBlockiert, 333.25);
  EXPECT_FALSE(Kind<QPushButton>("SetzeWerte")->isEnabled());
  const Einstellungen gespeichert = form->Einstellung();
  EXPECT_EQ(Lies(Datei("eigen.txt")).toStdString(), GewichteText(gespeichert));

  Klicke("SetzeStandard");
  // The set is made to differ from the file, so that loading has something to restore.
  ASSERT_FALSE(GleicheGewichte(form->Einstellung(), gespeichert));
  dialoge.dateien = {Datei("eigen.txt")};
  Klicke("GewichteLaden");
  EXPECT_TRUE(GleicheGewichte(form->Einstellung(), gespeichert));
  EXPECT_EQ(Text("EDCBlockiert"), "333,25");
  EXPECT_EQ(Text("EDZugFaktor"), "0,8");
  EXPECT_TRUE(An("CBBlockiert"));
  EXPECT_FALSE(An("CBPosition"));

  // While another program writes the file, the save gives up, says so and leaves the file.
  const QByteArray vorher = Lies(Datei("eigen.txt"));
  // This change makes the set differ from the file, so a save that did go through would change the
  // file's bytes.
  Kind<QCheckBox>("CBSteine")->click();
  {
    // The lock lives only inside this scope, so it is released as soon as the save attempt is
    // over.
    const TDateiSperre anderer(Datei("eigen.txt").toStdString(), 0);
    ASSERT_TRUE(anderer.Gehalten());
    dialoge.dateien = {Datei("eigen.txt")};
    Klicke("GewichteSpeichern");
  }
  EXPECT_EQ(dialoge.nachrichten,
            QStringList{"Die Datei " + Datei("eigen.txt") +
                        " wird gerade von einem anderen Programm geändert. Bitte versuchen Sie "
                        "es später noch einmal."});
  // The refused save leaves the file's bytes exactly as they were.
  EXPECT_EQ(Lies(Datei("eigen.txt")), vorher);
}

TEST_F(Balance, SpielstaerkeSetztDenMitgeliefertenSatz) {
  EXPECT_EQ(Kind<QGroupBox>("StaerkeGroup")->title(), QString::fromUtf8("Spielstärke"));
  EXPECT_EQ(Radio("StaerkeGroup", 0)->text(), "Standard");
  EXPECT_EQ(Radio("StaerkeGroup", 1)->text(), "Stark");
  // Standard is the option selected at the start.
  EXPECT_EQ(RadioIndex("StaerkeGroup"), 0);
  const Einstellungen stark = *GewichtsVorgabe("stark");
  const Einstellungen standard = *GewichtsVorgabe("standard");
  ASSERT_FALSE(GleicheGewichte(stark, standard));

  // RemisLimit is kept so the check can show that picking a strength leaves everything but the
  // evaluation alone.
  const int remis = form->Einstellung().RemisLimit;
  Radio("StaerkeGroup", 1)->click();
  EXPECT_TRUE(GleicheGewichte(form->Einstellung(), stark));
  EXPECT_EQ(form->Einstellung().RemisLimit, remis);  // only the evaluation changes
  // EDCZugDiff shows 400 under both presets, but the stark one also turns its switch on.
  EXPECT_EQ(Text("EDCZugDiff"), "400");
  EXPECT_TRUE(An("CBZugDiff"));

  Radio("StaerkeGroup", 0)->click();
  EXPECT_TRUE(GleicheGewichte(form->Einstellung(), standard));
  // Going back to Standard turns the CBZugDiff switch off again.
  EXPECT_FALSE(An("CBZugDiff"));
}

}  // namespace
}  // namespace quarne
