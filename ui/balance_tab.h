// The weights tab "Balance_": the evaluation weights and switches, taken over from the edits or
// from a weights file, and written to one.
#pragma once

#include <QWidget>
#include <array>
#include <utility>
#include <vector>

#include "engine/weights.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace quarne {

class DialogDienst;
class DialogOrdner;
struct Einstellungen;

class BalanceTab : public QWidget {
  Q_OBJECT

 public:
  // The switches count at once; the weights when "Punktwerte übernehmen" is pressed or a file
  // is loaded.
  BalanceTab(Einstellungen& einst, DialogDienst& dialoge, DialogOrdner& ordner,
             QWidget* eltern = nullptr);

  // The fields and switches from the set in force; nothing left to take over.
  void ZeigeGewichte();
  // "Punktwerte übernehmen": the fields that read as numbers become the weights.
  void SetzeWerteClick();
  // "zurücksetzen": the designed weights, the classic switches on and the further ones off.
  void SetzeStandardClick();
  // "Gewichte laden...": a weights file becomes the set in force, or nothing changes.
  void GewichteLadenClick();
  // "Gewichte speichern...": the edits are taken over, then the set in force is written.
  void GewichteSpeichernClick();

 private:
  // The boxes of weights, in the first two columns of the tab's grid.
  void BaueGewichte(QGridLayout* raster);
  QWidget* BaueSchalter();

  Einstellungen& einst_;
  DialogDienst& dialoge_;
  DialogOrdner& ordner_;
  std::array<QLineEdit*, kAnzahlGewichte> GewichtEdits{};
  // Every switch with the setting it stands for.
  std::vector<std::pair<QCheckBox*, bool Einstellungen::*>> schalter_;
  QCheckBox *CBMuster = nullptr, *CBMobil = nullptr, *CBPosition = nullptr,
            *CBVirtQuarne2 = nullptr, *CBVirtGewinn2 = nullptr, *NaherVorteilCB = nullptr,
            *CBZugDiff = nullptr, *CBBlockiert = nullptr, *CBSteine = nullptr;
  QPushButton *SetzeWerte = nullptr, *SetzeStandard = nullptr, *GewichteLaden = nullptr,
              *GewichteSpeichern = nullptr;
};

}  // namespace quarne
