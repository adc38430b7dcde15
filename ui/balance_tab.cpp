/*
 * Builds the tab of evaluation weights: one line edit per weight in five boxes, a column of
 * switches and four buttons. A switch writes straight into the shared Einstellungen through a
 * member pointer the moment it is toggled. Edited weight texts become einst_.gewichte only when
 * SetzeWerteClick parses them, which also runs before saving and after a reset. ZeigeGewichte goes
 * the other way, filling edits and switches from einst_ after a load or an outside change. Files
 * are chosen through the dialog service, starting from the shared DialogOrdner, which also
 * remembers the folder.
 */
#include "ui/balance_tab.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "engine/settings.h"
#include "game/weights_file.h"
#include "library/file_lock.h"
#include "library/file_result.h"
#include "ui/design.h"
#include "ui/dialog_folder.h"
#include "ui/dialogs.h"

namespace quarne {
namespace {

// Shared by the load and the save dialog, so both list the same files.
constexpr const char* kFilter = "Gewichte (*.txt)";

// The first character of the locale's decimal point, so weights show and parse as the user writes
// them; a German locale gives ',', and an empty decimal point falls back to '.'.
char Dezimaltrenner() {
  const QString t = QLocale().decimalPoint();
  return t.isEmpty() ? '.' : t.at(0).toLatin1();
}

// QFile::encodeName turns the name into the file system's byte encoding, so names with non-ASCII
// letters reach std::filesystem as the file system stores them.
std::filesystem::path Pfad(const QString& datei) {
  return std::filesystem::path(QFile::encodeName(datei).toStdString());
}

// Captions of the weight edits, in the order of kGewichtFelder.
constexpr std::array<const char*, kAnzahlGewichte> kBeschriftung = {
    "Vorteilhafte Steinpositionen",
    "Mobilität der Steine",
    "Einfach offen",
    "Zweifach offen",
    "Dreifach offen",
    "Einfach offen",
    "Zweifach offen",
    "Dreifach offen",
    "Bewachte Quarnen",
    "Unbewachte Quarnen",
    "Zwickquarnen",
    "Wert der Bildung einer realen Quarne",
    "Bildung einer virtuellen Quarne",
    "Virtueller Gewinn",
    "Schwächungsfaktor (0 bis 1)",
    "Differenz der möglichen Züge",
    "Steine ohne Zug",
    "Steine auf dem Brett"};

}  // namespace

// The references are kept, not copied, so switches and weights act on the settings the search
// reads.
BalanceTab::BalanceTab(Einstellungen& einst, DialogDienst& dialoge, DialogOrdner& ordner,
                       QWidget* eltern)
    : QWidget(eltern), einst_(einst), dialoge_(dialoge), ordner_(ordner) {
  setObjectName("Balance_");
  auto* raster = new QGridLayout(this);
  raster->setContentsMargins(D(24), D(24), D(24), D(24));
  // The edits come first; their textEdited handler uses SetzeWerte only when it fires, by which
  // time the button exists.
  BaueGewichte(raster);
  // Also fills schalter_, which ZeigeGewichte and SetzeStandardClick walk later.
  QWidget* schalter = BaueSchalter();

  const auto knopf = [this](const char* name, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    return b;
  };
  SetzeWerte = knopf("SetzeWerte", "Punktwerte übernehmen");
  SetzeStandard = knopf("SetzeStandard", "zurücksetzen");
  GewichteLaden = knopf("GewichteLaden", "Gewichte laden...");
  GewichteSpeichern = knopf("GewichteSpeichern", "Gewichte speichern...");
  connect(SetzeWerte, &QPushButton::clicked, this, [this] { SetzeWerteClick(); });
  connect(SetzeStandard, &QPushButton::clicked, this, [this] { SetzeStandardClick(); });
  connect(GewichteLaden, &QPushButton::clicked, this, [this] { GewichteLadenClick(); });
  connect(GewichteSpeichern, &QPushButton::clicked, this, [this] { GewichteSpeichernClick(); });

  // The switches sit in column 1 beside the boxes of rows 2 and 3, and the buttons go below; the
  // stretch of row 6 and column 2 keeps everything at the top left when the tab grows.
  raster->addWidget(schalter, 2, 1, 2, 1);
  raster->addWidget(SetzeWerte, 4, 0);
  raster->addWidget(SetzeStandard, 4, 1);
  raster->addWidget(GewichteLaden, 5, 0);
  raster->addWidget(GewichteSpeichern, 5, 1);
  raster->setRowStretch(6, 1);
  raster->setColumnStretch(2, 1);
}

void BalanceTab::BaueGewichte(QGridLayout* raster) {
  auto* jederZug = new QGroupBox("Bewertung für jeden Zug einer Zugfolge", this);
  auto* virtuell = new QGroupBox("Endbewertung einer Zugfolge (virtuelle Züge)", this);
  auto* real = new QGroupBox("Endbewertung einer Zugfolge (reale Züge)", this);
  auto* betraege = new QGroupBox("Beträge", this);
  auto* weitere = new QGroupBox("Weitere Bewertung (nur mit Schalter)", this);
  QFormLayout* formen[] = {new QFormLayout(jederZug), new QFormLayout(virtuell),
                           new QFormLayout(real), new QFormLayout(betraege),
                           new QFormLayout(weitere)};
  // Which box each edit stands in.
  constexpr int kBox[kAnzahlGewichte] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4};
  // Edit i goes into box kBox[i]: indices 2 to 4 land in the virtual box and 5 to 7 in the real
  // one, so the repeated captions are told apart by their box.
  for (int i = 0; i < kAnzahlGewichte; ++i) {
    // Each form layout was built on its group box, so its parent widget is that box.
    QWidget* box = formen[kBox[i]]->parentWidget();
    auto* e = new QLineEdit(box);
    // The edit is named after its weight field, so it can be found by that name.
    e->setObjectName(QString::fromUtf8(kGewichtFelder[i].data(), kGewichtFelder[i].size()));
    e->setMaximumWidth(D(180));
    formen[kBox[i]]->addRow(kBeschriftung[i], e);
    GewichtEdits[i] = e;
    // Only typing enables the take-over button; setText does not emit textEdited, so ZeigeGewichte
    // and the reset leave it as they set it.
    connect(e, &QLineEdit::textEdited, this, [this] { SetzeWerte->setEnabled(true); });
  }
  raster->addWidget(jederZug, 0, 0);
  raster->addWidget(virtuell, 1, 0);
  raster->addWidget(real, 0, 1, 2, 1);
  raster->addWidget(betraege, 2, 0);
  raster->addWidget(weitere, 3, 0);
}

QWidget* BalanceTab::BaueSchalter() {
  auto* schalter = new QGroupBox("Schalter", this);
  auto* s = new QVBoxLayout(schalter);
  // Each row binds the class's checkbox pointer by reference, so the loop below assigns the member
  // itself.
  const struct {
    QCheckBox*& feld;
    const char* name;
    const char* text;
    bool Einstellungen::*wert;
  } kSchalter[] = {
      {CBMuster, "CBMuster", "Bewertung aktiv", &Einstellungen::CBMuster},
      {CBMobil, "CBMobil", "Bewertung Mobilität der Steine", &Einstellungen::CBMobil},
      {CBPosition, "CBPosition", "Bewertung vorteilhafter Steinpositionen",
       &Einstellungen::CBPosition},
      {CBVirtQuarne2, "CBVirtQuarne2", "Bildung einer virtuellen Quarne",
       &Einstellungen::CBVirtQuarne2},
      {CBVirtGewinn2, "CBVirtGewinn2", "Virtueller Gewinn", &Einstellungen::CBVirtGewinn2},
      {NaherVorteilCB, "NaherVorteilCB", "Schwächungsfaktor", &Einstellungen::NaherVorteilCB},
      {CBZugDiff, "CBZugDiff", "Bewertung Differenz der möglichen Züge", &Einstellungen::CBZugDiff},
      {CBBlockiert, "CBBlockiert", "Bewertung Steine ohne Zug", &Einstellungen::CBBlockiert},
      {CBSteine, "CBSteine", "Bewertung Steine auf dem Brett", &Einstellungen::CBSteine},
  };
  for (const auto& k : kSchalter) {
    k.feld = new QCheckBox(k.text, schalter);
    k.feld->setObjectName(k.name);
    // Starts from the settings in force, not from the defaults.
    k.feld->setChecked(einst_.*k.wert);
    s->addWidget(k.feld);
    schalter_.emplace_back(k.feld, k.wert);
    // Switches count at once: the evaluation reads them every time.
    connect(k.feld, &QCheckBox::toggled, this,
            [this, wert = k.wert](bool an) { einst_.*wert = an; });
  }
  return schalter;
}

// Run after a load or an outside change of the weights, so the tab shows the set in force.
void BalanceTab::ZeigeGewichte() {
  const auto texte = GewichtsTexte(einst_.gewichte, Dezimaltrenner());
  for (int i = 0; i < kAnzahlGewichte; ++i)
    GewichtEdits[i]->setText(QString::fromStdString(texte[i]));
  // A loaded file may change the switches as well, so they are set again; toggled then writes the
  // same value back to einst_.
  for (const auto& [feld, wert] : schalter_) feld->setChecked(einst_.*wert);
  SetzeWerte->setEnabled(false);
}

void BalanceTab::SetzeWerteClick() {
  std::array<std::string, kAnzahlGewichte> texte;
  for (int i = 0; i < kAnzahlGewichte; ++i) texte[i] = GewichtEdits[i]->text().toStdString();
  // The texts go in by reference, and the edits then show them as SetzeWerte left them.
  quarne::SetzeWerte(texte, einst_.gewichte, Dezimaltrenner());
  for (int i = 0; i < kAnzahlGewichte; ++i)
    GewichtEdits[i]->setText(QString::fromStdString(texte[i]));
  SetzeWerte->setEnabled(false);
}

// The standard texts are written into the edits first, so the take-over below parses them into the
// weights.
void BalanceTab::SetzeStandardClick() {
  for (int i = 0; i < kAnzahlGewichte; ++i)
    GewichtEdits[i]->setText(
        QString::fromUtf8(kGewichtStandardTexte[i].data(), kGewichtStandardTexte[i].size()));
  const Einstellungen standard;
  // A default-built Einstellungen supplies the standard switch states; each setChecked reaches
  // einst_ at once through toggled.
  for (const auto& [feld, wert] : schalter_) feld->setChecked(standard.*wert);
  SetzeWerteClick();
}

void BalanceTab::GewichteLadenClick() {
  const QString datei = dialoge_.OeffneDatei(kFilter, ordner_.Start());
  if (datei.isEmpty()) return;
  // The folder is remembered even if the file then cannot be read.
  ordner_.Merke(datei);
  // The reader changes nothing on an error; edits not taken over give way to the file.
  if (const auto fehler = LadeGewichte(Pfad(datei), einst_)) {
    dialoge_.ShowMessagePos(QString::fromStdString(*fehler));
    return;
  }
  ZeigeGewichte();
}

void BalanceTab::GewichteSpeichernClick() {
  const QString datei =
      dialoge_.SpeichereDatei(kFilter, QDir(ordner_.Start()).filePath("Gewichte.txt"), "txt");
  if (datei.isEmpty()) return;
  ordner_.Merke(datei);
  // What is written is what plays: the edits first become the weights.
  SetzeWerteClick();
  const TDateiMeldung m = SpeichereGewichte(Pfad(datei), einst_, kFensterSperreMs);
  if (m == TDateiMeldung::Keine) return;
  // Any other failure leaves the old file; the library's texts for it do not fit a weights file.
  const TDateiMeldung art = m == TDateiMeldung::Gesperrt ? m : TDateiMeldung::Schreibrechte;
  dialoge_.ShowMessagePos(QString::fromStdString(MeldungsText(art, Pfad(datei))));
}

}  // namespace quarne
