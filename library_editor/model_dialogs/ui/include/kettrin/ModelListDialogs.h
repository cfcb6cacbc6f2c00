#pragma once
// The model editor's two list editors. Each edits a private copy and hands the result back:
//   CEditModelPinsDlg  "Edit the list of simulation model pins" (327): a model's pins, their
//                      order, names, active flag, group and pair marks, direction and kind
//   CEditParamListDlg  "Edit Parameter List" (333): parameter definitions (name, data type,
//                      units, description, default value, input, output and required flags)
// Every control's object name is "c" and its resource number ("c1138").
//
//   kettrin::CEditModelPinsDlg pinsDialog(model, parent);
//   if (pinsDialog.exec() == QDialog::Accepted) kettrin::TakeModelPins(model, pinsDialog.Pins());
//
//   kettrin::CEditParamListDlg paramsDialog(parent);
//   paramsDialog.parameters = definitions;
//   if (paramsDialog.exec() == QDialog::Accepted) definitions = paramsDialog.parameters;
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CParmDefn.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace skemora {
class CBehavior;
class CBehPin;
}  // namespace skemora

namespace kettrin {

using ModelPinList = std::vector<std::unique_ptr<skemora::CBehPin>>;

// The control's object name: "c1138" for 1138.
QString ControlName(int id);

// ---- Edit the list of simulation model pins -------------------------------------------------

struct ModelPinsControls {
  static constexpr int kModelName = 1036;
  static constexpr int kPinList = 1138;
  static constexpr int kAddPin = 1037;
  static constexpr int kDeletePin = 1213;
  static constexpr int kMoveUp = 1225;
  static constexpr int kMoveDown = 1226;
  static constexpr int kPinName = 1139;
  static constexpr int kPinNumber = 1016;
  static constexpr int kIsActive = 1220;
  static constexpr int kBeginGroup = 1241;
  static constexpr int kEndGroup = 1240;
  static constexpr int kBeginPair = 1250;
  static constexpr int kEndPair = 1251;
  static constexpr int kAnalog = 1246;
  static constexpr int kDigital = 1247;
  static constexpr int kInputDirection = 1244;
  static constexpr int kOutputDirection = 1245;
  static constexpr int kAccept = 1142;
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
};

// The pin list line: "%d\t%s" of the pin's number (its ordinal) and name, "* " first for an
// inactive pin.
std::string ModelPinLine(const skemora::CBehPin& pin);

class CEditModelPinsDlg : public QDialog, public ModelPinsControls {
 public:
  // Copies the model's stored name and its pins (holes skipped); the model is not touched.
  explicit CEditModelPinsDlg(const skemora::CBehavior& model, QWidget* parent = nullptr);
  ~CEditModelPinsDlg() override;

  // Run once when the dialog is first shown: the values to the controls, the list filled,
  // its first line selected and shown.
  void OnInitDialog();
  // true: the fields to the controls; false: the controls to the fields.
  void UpdateData(bool toControls);
  void FillPinList();
  // The selected pin shown; edits of the pin shown before are not saved.
  void OnSelchangePinList();
  // Saves the shown pin and shows the next (after the last, the first).
  void OnAccept();
  void OnAddPin();
  // Deletes the selected pin (any, the first too) and renumbers those after it; the line that
  // takes its place, or the new last line, is selected and shown.
  void OnDeletePin();
  void OnMoveUp();
  void OnMoveDown();
  // Saves the shown pin as Accept does, then closes with OK.
  void OnOK();

  // The dialog's pins in their order; their numbers are fixed by TakeModelPins.
  const ModelPinList& Pins() const { return pins_; }
  QListWidget* PinList() const { return list_; }

  // The dialog's fields, exchanged with the controls by UpdateData.
  std::string modelName;
  std::string pinName;
  std::string pinNumberText;
  int currentPin = -1;
  int listSelection = -1;
  bool isActive = false;
  bool endGroup = false;
  bool beginGroup = false;
  bool inputDirection = false;
  bool outputDirection = false;
  bool analog = false;
  bool digital = false;
  bool beginPair = false;
  bool endPair = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SaveShownPin();
  void LoadPin(const skemora::CBehPin& pin);
  void ClearPinFields();

  ModelPinList pins_;
  bool initialised_ = false;
  QLineEdit* modelNameEdit_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* pinNameEdit_ = nullptr;
  QLabel* pinNumberLabel_ = nullptr;
  QCheckBox* isActiveBox_ = nullptr;
  QCheckBox* beginGroupBox_ = nullptr;
  QCheckBox* endGroupBox_ = nullptr;
  QCheckBox* beginPairBox_ = nullptr;
  QCheckBox* endPairBox_ = nullptr;
  QCheckBox* analogBox_ = nullptr;
  QCheckBox* digitalBox_ = nullptr;
  QCheckBox* inputBox_ = nullptr;
  QCheckBox* outputBox_ = nullptr;
};

// The caller's side of OK: the model's pins deleted and replaced by copies of the given pins,
// in order, each numbered by its position and owned by the model.
void TakeModelPins(skemora::CBehavior& model, const ModelPinList& pins);

// ---- Edit Parameter List --------------------------------------------------------------------

// The data type bits of a definition's type and their direction bits.
inline constexpr std::int32_t kParamUsedForOutput = 0x1000;
inline constexpr std::int32_t kParamUsedForInput = 0x2000;

// The Data Type control's items, in its order.
const std::vector<std::string>& ParamDataTypeTexts();
// The data type bit of the text, compared without case; oldBits when no text matches.
std::int32_t ParamDataTypeBits(const std::string& text, std::int32_t oldBits);
// The text of the first data type bit set, in the order 2, 4, 32, 1, 64, 8, 16, 128; empty
// when none is.
std::string ParamDataTypeText(std::int32_t type);
// The type saved from a data type text and the two direction flags.
std::int32_t ParamTypeFromControls(const std::string& text, std::int32_t oldType, bool useForInput,
                                   bool useForOutput);

struct ParamListControls {
  static constexpr int kParamList = 1000;
  static constexpr int kParamName = 1001;
  static constexpr int kDataType = 1208;
  static constexpr int kUnits = 1041;
  static constexpr int kDescription = 1002;
  static constexpr int kDefaultValue = 1017;
  static constexpr int kUseForInput = 1189;
  static constexpr int kUseForOutput = 1190;
  static constexpr int kIsRequired = 1232;
  static constexpr int kIsGlobal = 1216;
  static constexpr int kAccept = 1222;
  static constexpr int kNewParameter = 1037;
  static constexpr int kDeleteParameter = 1180;
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
};

class CEditParamListDlg : public QDialog, public ParamListControls {
 public:
  explicit CEditParamListDlg(QWidget* parent = nullptr);
  ~CEditParamListDlg() override;

  void OnInitDialog();
  void UpdateData(bool toControls);
  // Commits the parameter selected before (refused with a message for an empty name or one
  // with a period: the line selected before is selected again), then shows the new one.
  void OnSelchangeParamList();
  // Loads the selected parameter into the controls.
  void ShowSelected();
  // Saves the shown parameter and shows the next (after the last, the first); on an empty
  // list the controls make a new parameter.
  void OnAccept();
  void OnNewParameter();
  void OnDeleteParameter();
  // Accept, then close with OK (also when Accept refused).
  void OnOK();

  QListWidget* ParamList() const { return list_; }

  // The caller fills the list before the run and takes it after OK.
  std::vector<skemora::CParmDefn> parameters;

  // The dialog's fields, exchanged with the controls by UpdateData.
  int listSelection = -1;
  std::string paramName;
  std::string description;
  std::string units;
  bool useForOutput = false;
  bool useForInput = false;
  bool isGlobal = false;
  std::string defaultValue;
  std::string dataTypeText;
  bool isRequired = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();
  // The name checks every commit makes: a message and false when refused.
  bool NameAcceptable(const char* periodMessage) const;
  void SaveInto(skemora::CParmDefn& definition) const;
  void LoadFrom(const skemora::CParmDefn& definition, bool realFirst);
  void ReplaceLine(int row);
  void ClearFields();

  bool initialised_ = false;
  QListWidget* list_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QComboBox* dataTypeBox_ = nullptr;
  QLineEdit* unitsEdit_ = nullptr;
  QPlainTextEdit* descriptionEdit_ = nullptr;
  QLineEdit* defaultEdit_ = nullptr;
  QCheckBox* inputBox_ = nullptr;
  QCheckBox* outputBox_ = nullptr;
  QCheckBox* requiredBox_ = nullptr;
  QCheckBox* globalBox_ = nullptr;
};

}  // namespace kettrin
