#pragma once
// "General" (319) of the library editor's digital models: the schematic control's dialog body
// (skemora::CDigitalModelGeneralDlg) with the device kind list, the kind change, Create Symbol
// and the editor's property dialogs. The dialog edits a model it owns and never stores it:
//   kettrin::CModelGeneralDlg general(app, model, 1, parent);   // 2: a new model, model ignored
//   if (general.exec() == QDialog::Accepted) {
//     std::unique_ptr<CBehavior> copy(kettrin::LibraryCopy(*general.WorkingModel()));
//     std::int16_t mode = 1; copy->StoreDBGuarded(mode);   // a new model: mode 2
//   }
#include <memory>
#include <string>

#include "skemora/DigitalModelGeneralDialog.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/TModelPin.h"

namespace kettrin {

class CKettrinApp;

// The name of a digital device kind code from the application's look-ups; "error" for a code
// they lack.
std::string DigitalKindName(int code);
// The code of a device kind name (exact); -1 for a name they lack.
int DigitalKindCode(const std::string& name);

// "Edit Pin Properties" (318): the schematic control's pin list form (skemora::CEditModelPinsDlg)
// over the dialog's own copies of a model's pins. Lines "%d\t%s" (number, name; "* " before an
// inactive pin); a change of selection saves the shown pin (name, type "Input", "Output",
// "Bidirectional" or any other text as unspecified, the six delays read the library editor's
// way, the four flags) and shows the selected one (an input or unspecified pin shows "x" in the
// six delays, a pin of direction 3 an empty type). Accept shows the next pin (after the last the
// first); Add Pin appends an unspecified pin; Delete Pin renumbers the pins after it; Move Up and
// Move Down swap the shown pin with its neighbour; Set All Pin Delays copies the shown pin's
// stored delays to every output and bidirectional pin; OK saves the shown pin first.
class CEditPinPropsDlg : public skemora::CEditModelPinsDlg {
  Q_OBJECT
 public:
  explicit CEditPinPropsDlg(const skemora::CDigitalModel& model, QWidget* parent = nullptr);
  ~CEditPinPropsDlg() override;

  // The dialog's pins in their order (their numbers may lag behind a move).
  const std::vector<std::unique_ptr<skemora::TModelPin>>& Pins() const { return pins_; }
  int CurrentPin() const { return current_; }

  void FillPinList();
  void OnSelchangePinList();
  void AcceptPressed() override;
  void OkPressed() override;
  void SetAllPressed() override;
  void AddPin() override;
  void DeletePin() override;
  void MoveUp() override;
  void MoveDown() override;

 protected:
  void SelectionChanged() override { OnSelchangePinList(); }

 private:
  void SaveControls(skemora::TModelPin& pin) const;
  void LoadControls(const skemora::TModelPin& pin);
  void ClearControls();
  // The list's selection set without running the selection change.
  void SelectQuietly(int row);
  void Swap(int other);

  std::vector<std::unique_ptr<skemora::TModelPin>> pins_;
  int current_ = -1;
};

// The model's pins replaced by copies of the pins, in order, each numbered by its position.
void TakeDigitalPins(skemora::CDigitalModel& model,
                     const std::vector<std::unique_ptr<skemora::TModelPin>>& pins);

class CModelGeneralDlg : public skemora::CDigitalModelGeneralDlg {
  Q_OBJECT
 public:
  static constexpr int kEdit = 1;
  static constexpr int kNew = 2;
  static constexpr int kNewModelKind = 58;  // "Nand 7400"

  // Edit mode works on a copy of the model (which keeps its row ID); new mode starts from a
  // new model of kind 58 and technology "Generic".
  CModelGeneralDlg(CKettrinApp& app, const skemora::CDigitalModel* model, int mode,
                   QWidget* parent = nullptr);
  ~CModelGeneralDlg() override;

  // Edit mode without a model: "Can't edit a NULL model" and Rejected, nothing shown.
  int exec() override;

  // The model being edited (the dialog's), null only in edit mode without a model.
  skemora::CDigitalModel* WorkingModel() const { return Model().get(); }
  int DigitalClass() const { return digitalClass_; }
  int Mode() const { return skemora::CDigitalModelGeneralDlg::Mode(); }
  using skemora::CDigitalModelGeneralDlg::CreateSymbolButton;
  using skemora::CDigitalModelGeneralDlg::ModelTypeBox;

  // A new working model for the kind name, replacing the one there is (whose row ID it
  // keeps): 10 a programmable logic model, 4, 50 and 122 a memory model, 14 and the other
  // subcircuit kinds a digital subcircuit, clocked kinds a model with triggering parameters,
  // device kinds a device model, others a plain digital model, each with its kind's pins.
  void CreateModelForKind(const std::string& kindName);

  void ModelTypeChosen() override;
  void OnOk() override;
  void EditPinProperties() override;
  void EditMoreProperties() override;
  void EditPower() override;
  void CreateSymbol() override;
  void EditCategories() override;
  void EditManufacturers() override;

 private:
  void EnableMoreProperties();

  CKettrinApp& app_;
  bool refused_ = false;
  int digitalClass_ = 0;
};

}  // namespace kettrin
