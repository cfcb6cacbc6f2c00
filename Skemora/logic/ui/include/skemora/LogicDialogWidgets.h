#pragma once
// "Edit Triggering Parameters" (3085) of the monostable: the pulse width's text in one edit
// under "Actual Pulse Width", with OK and Cancel; "Model Name" (3066), the title a subcircuit
// model is stored under; and the logic dialog seam run by them.
#include <QDialog>
#include <optional>
#include <string>

#include "skemora/LogicDialogs.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace skemora {

class CPulseWidthDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CPulseWidthDlg(const std::string& text, QWidget* parent = nullptr);
  std::string Text() const;
  QLineEdit* WidthEdit() const { return edit_; }
  QLabel* Label() const { return label_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* edit_ = nullptr;
  QLabel* label_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// "Model Name": one edit under "Model Name (for database storage)", OK and Cancel. The caller
// checks the text.
class CModelNameDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CModelNameDlg(const std::string& name, QWidget* parent = nullptr);
  std::string ModelName() const;
  QLineEdit* NameEdit() const { return edit_; }
  QLabel* Label() const { return label_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* edit_ = nullptr;
  QLabel* label_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// Runs the dialogs modally over the parent (may be null).
class QtLogicDialogs final : public LogicDialogs {
 public:
  explicit QtLogicDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::string> EditPulseWidth(const std::string& text) override;
  std::optional<std::string> AskModelName(const std::string& text) override;
  // The port forms of PortDialogWidgets.h.
  bool EditInputPort(InputPortForm& form) override;
  bool EditOutputPort(OutputPortForm& form) override;
  bool EditHexPort(HexPortForm& form) override;
  bool EditKeypad(KeypadForm& form) override;
  // "Clock Properties" of ClockPropertiesDialog.h.
  bool EditClock(ClockForm& form) override;
  std::optional<BusConnectionsForm> EditBusConnections(const BusConnectionsForm& form) override;
  // "ROM properties" of MemoryDialogs.h.
  bool EditRomProperties(RomPropertiesForm& form) override;
  // "PLD properties" of PldPropertiesDialog.h.
  bool EditPldProperties(PldPropertiesForm& form) override;
  // "Set Subcircuit Properties" of SubcircuitPropertiesDialog.h.
  bool EditSubcircuitProperties(SubcircuitPropertiesForm& form) override;
  // The pin forms of ModelPinDialogs.h and PinDelayDialogs.h; the delay form also hands back
  // its two override flags into the copy. The ROM's form opens them by number.
  bool HasPinDialogs() const override { return true; }
  bool EditModelPins(int dialog, CDigitalModel& model) override;
  bool EditModelPins(std::vector<TModelPin*>& pins) override;
  bool EditPinDelays(CDigitalModel& copy) override;
  bool EditPinInitialConditions(CDigitalModel& copy) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
