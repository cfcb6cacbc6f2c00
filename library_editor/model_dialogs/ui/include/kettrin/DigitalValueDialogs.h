#pragma once
// Small dialogs of the digital models:
//   CEditBusModelDlg     "Edit Bus Model" (207): a bus model's name, description and depth; OK
//                        rebuilds its pins, one "in%d" and one "out%d" per wire
//   EditTriggeringTexts  the schematic control's "Edit Triggering Parameters" on four texts
//   EditPowerTexts       the schematic control's "Edit Power Parameters" on seven texts
// and the last two on a model's values, each read back the library editor's way.
//
//   kettrin::CEditBusModelDlg dialog(1, parent);
//   dialog.busModel.reset(static_cast<skemora::TBusModel*>(model.Clone()));
//   if (dialog.exec() == QDialog::Accepted) keep(std::move(dialog.busModel));
#include <QDialog>

#include <memory>
#include <string>

#include "skemora/BehaviorDialogs.h"
#include "skemora/MemoryDialogs.h"
#include "skemora/TBusModel.h"

class QLineEdit;
class QPlainTextEdit;

namespace skemora {
class CDigitalModel;
class TDynDevModel;
}  // namespace skemora

namespace kettrin {

struct BusModelControls {
  static constexpr int kBusName = 1249;
  static constexpr int kDepth = 1016;
  static constexpr int kDescription = 1035;
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
};

// The most wires a bus model may have: the pins of a larger one would not fit in memory.
inline constexpr int kMaxBusDepth = 1024;

class CEditBusModelDlg : public QDialog, public BusModelControls {
 public:
  // Mode 1 edits: the caller then sets busModel to its copy of the model. Any other mode
  // starts from a new bus model.
  explicit CEditBusModelDlg(int mode, QWidget* parent = nullptr);
  ~CEditBusModelDlg() override;

  // The bus model's depth (half its pins), name and description to the controls.
  void OnInitDialog();
  // true: the fields to the controls; false: the controls to the fields, false when the depth
  // is not an integer ("Please enter an integer.") or too large, the depth control then
  // focused.
  bool UpdateData(bool toControls);
  // Rebuilds the bus model's pins from the depth, names it and sets its category "Bus".
  void OnOK();

  // Changed only at OK; the caller takes it afterwards.
  std::unique_ptr<skemora::TBusModel> busModel;

  int depth = 0;
  std::string busName;
  std::string description;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool initialised_ = false;
  QLineEdit* nameEdit_ = nullptr;
  QLineEdit* depthEdit_ = nullptr;
  QPlainTextEdit* descriptionEdit_ = nullptr;
};

// The dialogs run modally over the texts; on OK the texts are the ones in the controls and
// the answer is true, on Cancel they stay as they were.
bool EditTriggeringTexts(skemora::TriggeringEdit& texts, QWidget* parent = nullptr);
bool EditPowerTexts(skemora::PowerEdit& texts, QWidget* parent = nullptr);

// On a model: the given texts of its values in, and on OK every value set from its text as
// the library editor reads values (an upper-case "M" is milli; "" and "x" not given).
bool EditTriggeringValues(skemora::TDynDevModel& model, QWidget* parent = nullptr);
bool EditPowerValues(skemora::CDigitalModel& model, QWidget* parent = nullptr);

}  // namespace kettrin
