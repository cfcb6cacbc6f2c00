#pragma once
// The model editor sheet's two model pages and what they ask of the sheet that hosts them:
//   CSimModelComboEdit  "Simulation Guts" (179): the instance parameters of a SPICE primitive
//                       model in the schematic control's parameter list editor, the subcircuit
//                       text of a subcircuit model, the process model row
//   CNonLinearPage      "Non-linear properties" (23062): a non-linear model's equation or table
// Each control's object name is "c" and its resource number; the parameter list editor's own
// controls keep their names ("params", "value", "flagValue", "given", "acceptValue").
//
//   class Sheet : public kettrin::ModelSheetHost { ... };
//   kettrin::CSimModelComboEdit guts(1, sheet, tabs);
//   tabs->addTab(&guts, "Simulation Guts");
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace common {
class CParmValueSet;
}

namespace skemora {
class CBehavior;
class CPrimitiveBehaviorNL;
class CValue;
class ParamListEditor;
}  // namespace skemora

namespace kettrin {

inline constexpr const char* kProcessModelNotAvailable = "Process model not available for this type of device.";
inline constexpr const char* kSelectModelBeforeEditing = "Select a model before editing it.";

struct DeviceDescriptor;

// What a model page needs of the sheet: its working model (owned by the sheet), the model type
// code and model ID the sheet edits, its behaviour kind, and where the parameter defaults of
// the parts database are read.
class ModelSheetHost {
 public:
  virtual ~ModelSheetHost() = default;
  virtual skemora::CBehavior* WorkingModel() const = 0;
  // The sheet deletes its model and holds this one (null for none).
  virtual void ReplaceWorkingModel(skemora::CBehavior* model) = 0;
  virtual int ModelType() const = 0;
  virtual std::int64_t ModelID() const = 0;
  virtual void SetModelID(std::int64_t id) = 0;
  virtual int BehaviorKind() const = 0;
  virtual void SetBehaviorKind(int kind) = 0;
  // A page changed the model.
  virtual void SetModified() {}
  // The SPICE device descriptor of the model (here: DeviceDescriptorForType of its code).
  virtual const DeviceDescriptor* Descriptor(const skemora::CBehavior& model) const;
  // The ParamValues2 set of the open parts database; null without one (no merge then).
  virtual common::CParmValueSet* ParmValueSet() const;
};

// The listed parameters of a descriptor: settable and not an alias, in table order. The model's
// value k belongs to the k-th of them.
int ListedParamCount(const DeviceDescriptor& descriptor);
// The descriptor index of the listed parameter of that ordinal; -1 when there is none.
int ListedParamIndex(const DeviceDescriptor& descriptor, int ordinal);
// "keyword\tdescription\tvalue": the value's text when given, "x" when not, "?" without it.
std::string BuildParameterLine(const DeviceDescriptor& descriptor, const skemora::CBehavior& model,
                               int ordinal);
// The rows of ParamValues2 stored for the model type under model class 0 and the owner fill the
// model's empty value slots (the array grows as needed); a row for a slot that holds a value is
// dropped. A database error reaches the caller.
void MergeParamValues(common::CParmValueSet& set, int modelType, std::int64_t ownerID,
                      skemora::CBehavior& model);
// The actual value shown when a parameter is selected, and while its value is edited (the
// flag rules differ: "TRUE"/"FALSE"/"X"/"?" on selection, "True"/"False"/"x" while editing).
std::string SelectedActualValue(const skemora::CValue& value);
std::string EditedActualValue(int valueType, bool given, const std::string& valueText,
                              const std::string& flagText);

struct SimGutsControls {
  static constexpr int kParamList = 1000;
  static constexpr int kValue = 1012;
  static constexpr int kFlagValue = 1118;
  static constexpr int kGiven = 1116;
  static constexpr int kSpecified = 1117;
  static constexpr int kParamName = 1001;
  static constexpr int kDescription = 1002;
  static constexpr int kUnits = 1041;
  static constexpr int kDefaultValue = 1044;
  static constexpr int kActualValue = 1043;
  static constexpr int kProcessName = 1092;
  static constexpr int kSelectProcess = 1093;
  static constexpr int kClearProcess = 1037;
  static constexpr int kEditProcess = 1094;
  static constexpr int kAccept = 1;
  static constexpr int kSubcktText = 1125;
  static constexpr int kProcessLabel = 1124;
  static constexpr int kTransientLabel = 1126;
  static constexpr int kWarning = 1180;
};

class GutsRows;

class CSimModelComboEdit : public QWidget, public SimGutsControls {
  Q_OBJECT
 public:
  // mode 1 edits an existing model, 2 makes a new one.
  CSimModelComboEdit(int mode, ModelSheetHost& sheet, QWidget* parent = nullptr);
  ~CSimModelComboEdit() override;

  // Run once, when the page is first shown: the layout, the list's tab stops, the subcircuit
  // text of an edited kind-2 model.
  void OnInitDialog();
  // true: the members to the controls; false: the controls to the members.
  void UpdateData(bool toControls);
  // The controls shown for the working model's type code.
  void ShowControlsForType();
  // The ParamValues2 defaults merged into the model, the list filled, line 0 selected.
  void FillParameterList();
  // The working model made again for the sheet's new type code.
  void ChangeModelType();
  void OnKillfocusSubcktText();
  // Hiding: the subcircuit text of a kind-2 model back into it. Showing: the layout and the
  // list from the working model.
  void OnShowWindow(bool show);
  // The controls read back, as the sheet does before it leaves the page.
  bool OnKillActive();
  // The "&Accept" button: commit, then the next line (line 0 after the last).
  void OnOK();
  void OnSpecified();
  // The process model row: Select Process chooses a process model (the application's chooser,
  // mode 0) for the working model; Clear process removes it; Edit Process edits a copy in the
  // process model sheet and, after OK, stores it at once (store mode 1). A two-port model's
  // "Edit Table" does nothing yet.
  void OnSelectProcess();
  void OnClearProcess();
  void OnEditProcess();

  // After a type change the sheet's model is new (2).
  void SetMode(int mode) { mode_ = mode; }
  int Mode() const { return mode_; }
  skemora::ParamListEditor* Editor() const { return editor_; }
  QPlainTextEdit* SubcktEdit() const { return subckt_; }
  QWidget* Control(int id) const;

  // The dialog's members, exchanged by UpdateData.
  std::string processModelName;
  std::string subcktText;
  std::int16_t ownerID = -1;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int mode_;
  ModelSheetHost& sheet_;
  bool initialised_ = false;
  std::unique_ptr<GutsRows> rows_;
  skemora::ParamListEditor* editor_ = nullptr;
  QLineEdit* processName_ = nullptr;
  QPushButton* selectProcess_ = nullptr;
  QPushButton* clearProcess_ = nullptr;
  QPushButton* editProcess_ = nullptr;
  QLabel* processLabel_ = nullptr;
  QLabel* transientLabel_ = nullptr;
  QLabel* warning_ = nullptr;
  QPlainTextEdit* subckt_ = nullptr;
  QWidget* parameterGroup_ = nullptr;
};

// ---- Non-linear properties ------------------------------------------------------------------

struct NonLinearControls {
  static constexpr int kUseEquation = 1328;
  static constexpr int kUseTable = 1285;
  static constexpr int kEquation = 1543;
  static constexpr int kEquationLabel = 1290;
  static constexpr int kExample = 1291;
  static constexpr int kTableName = 1534;
  static constexpr int kTableHeading = 1292;
  static constexpr int kTableData = 1536;
  static constexpr int kUseAbove = 1539;
  static constexpr int kAbove = 1541;
  static constexpr int kUseBelow = 1540;
  static constexpr int kBelow = 1542;
  static constexpr int kCubicSpline = 1537;
  static constexpr int kPiecewiseLinear = 1538;
  static constexpr int kExplanation = 1289;
};

// The heading over the table edit by device type ("V  I" for 60): the quantity, then its
// argument; empty for any other code.
std::string NonLinearTableHeading(int deviceType);

class CNonLinearPage : public QWidget, public NonLinearControls {
  Q_OBJECT
 public:
  CNonLinearPage(int mode, ModelSheetHost& sheet, QWidget* parent = nullptr);
  ~CNonLinearPage() override;

  // Run when the page is first shown: the members from the sheet's working model.
  void OnInitDialog();
  // The sheet's working model was replaced: read again now when shown, else when next shown.
  void ReadModelAgain();
  void UpdateData(bool toControls);
  // What the sheet takes when it applies: the members into the model (limits read with atof;
  // a use index of 0 stores 0, -1 stores -1; the interpolation is not taken).
  void ApplyTo(skemora::CPrimitiveBehaviorNL& model);
  QWidget* Control(int id) const;

  std::string aboveText, belowText, equationText;
  // 0 cubic spline, 1 piecewise linear; -1 none. Shown, not offered: the store writes order 3.
  int interpolation = -1;
  std::string tableData;
  int useAbove = -1;
  int useBelow = -1;
  std::string tableName;
  int equationOrTable = -1;
  std::string explanation, tableHeading, equationLabel, example;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ModelSheetHost& sheet_;
  bool initialised_ = false;
  QButtonGroup* source_ = nullptr;
  QButtonGroup* interpolation_ = nullptr;
  QRadioButton* useAbove_ = nullptr;
  QRadioButton* useBelow_ = nullptr;
  QLineEdit* equation_ = nullptr;
  QLineEdit* above_ = nullptr;
  QLineEdit* below_ = nullptr;
  QLineEdit* tableName_ = nullptr;
  QPlainTextEdit* tableData_ = nullptr;
  QLabel* explanation_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* equationLabel_ = nullptr;
  QLabel* example_ = nullptr;
};

}  // namespace kettrin
