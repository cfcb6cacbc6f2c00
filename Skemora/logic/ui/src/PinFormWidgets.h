#pragma once
// Widgets the pin forms share: a read-only text named by its control id, and the "Pin delays"
// box with its four delay choices and the custom Tplh and Tphl edits.
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;

namespace skemora {

QLabel* PinStatic(const char* id);

struct PinDelayBox {
  QGroupBox* box = nullptr;
  QGridLayout* grid = nullptr;
  QButtonGroup* kinds = nullptr;  // button ids 0 minimum, 1 typical, 2 maximum, 3 custom
  QLineEdit* tplh = nullptr;
  QLineEdit* tphl = nullptr;
};
// The choices down column 0 and the Tplh and Tphl edits on row 3, columns 1 to 4; the button
// group belongs to the owner.
PinDelayBox MakePinDelayBox(QObject* owner);

}  // namespace skemora
