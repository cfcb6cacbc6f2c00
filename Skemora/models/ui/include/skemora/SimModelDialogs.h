#pragma once
// The simulation model dialogs: "Select Simulation Model" (3064), the SimModels rows that pass
// the user's filter with a preview of the highlighted model, and "Set the active flag for
// simulation model pins" (3058) over a copy of a behaviour's model pins.
#include <QDialog>
#include <cstdint>
#include <string>

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace platform::db {
class Condition;
}

namespace skemora {

class CBehavior;

// Filters are bound conditions: manufacturer by id, name as a prefix, the category and every
// category below it, the keyword in the description, and the circuit mode's internal types.
// Each entry shows the first 49 characters of its name and keeps its SimModels id and its whole
// name, which the preview and "Select" restore (TemplateRestores().restoreBehaviorDB).
//
// The library editor's dialog derives from this one through the protected constructor: the
// same body with "Duplicate" and "Close", the buttons of its modes, its own filter, restore,
// Select and double click (the virtual members), and nothing filled until it starts itself.
class CSelectSimModelDlg : public QDialog {
  Q_OBJECT
 public:
  // Modes: 0 select, 1 select to edit, 3, 6 and others show other buttons (none of which acts
  // here). A negative preselected id is -1. The category text starts the category filter. The
  // list is filled at once, the preselected model (else the first) selected and previewed.
  CSelectSimModelDlg(std::int64_t preselectedID, int mode, const std::string& category = {},
                     QWidget* parent = nullptr);
  ~CSelectSimModelDlg() override;

  // Only models whose active pins match the behaviour's are listed from now on (null: all).
  void SetPinMatching(const CBehavior* partBehavior) {
    partBehavior_ = partBehavior;
    ApplyFilter();
  }

  virtual void ApplyFilter();
  // The highlighted entry restored and shown; empty texts and id -1 without one.
  void Preview();

  // After OK: the previewed behaviour (the dialog's), its id and the selected entry's text.
  const CBehavior* Previewed() const { return previewed_; }
  std::int64_t ModelID() const { return modelID_; }
  std::string SelectedName() const;
  int Mode() const { return mode_; }

  QListWidget* ModelList() const { return list_; }
  QLineEdit* NameFilter() const { return name_; }
  QComboBox* CategoryBox() const { return category_; }
  QComboBox* ManufacturerBox() const { return manufacturer_; }
  QLineEdit* KeywordFilter() const { return keyword_; }
  QComboBox* ModelTypeBox() const { return modelType_; }
  QPushButton* ApplyFilterButton() const { return applyFilter_; }
  QPushButton* SelectButton() const { return select_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* NewModelButton() const { return newModel_; }
  QPushButton* CloneButton() const { return clone_; }
  QPushButton* CancelButton() const { return cancel_; }
  QLabel* DescriptionText() const { return description_; }
  QPlainTextEdit* ModelText() const { return modelText_; }

 protected:
  struct LibraryForm {};
  CSelectSimModelDlg(LibraryForm, int mode, QWidget* parent);

  // The conjunction of the typed filters.
  virtual platform::db::Condition BuildFilter() const;
  // The model of a list entry with no reference taken (the dialog retains it), or null.
  virtual CBehavior* RestoreEntry(std::int64_t id, const std::string& fullName) const;
  // "Select" and a double click in the list.
  virtual void Accept();
  virtual void DoubleClicked() { Accept(); }

  // The SimModels rows of the filter sorted by name, each with its shown text; the row of the
  // id selected (none: the first) and previewed.
  void FillList(const platform::db::Condition& filter, std::int64_t wanted);
  // The first entry whose whole name begins with the text (any letter case) selected and
  // previewed; false when none does.
  bool SelectEntryStartingWith(const std::string& text);
  // The whole name of the selected entry ("" without one).
  std::string SelectedFullName() const;
  void SetModelID(std::int64_t id) { modelID_ = id; }

 private:
  void Build(bool library);

  int mode_;
  bool library_ = false;
  std::int64_t modelID_;
  CBehavior* previewed_ = nullptr;
  const CBehavior* partBehavior_ = nullptr;

  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* category_ = nullptr;
  QComboBox* manufacturer_ = nullptr;
  QLineEdit* keyword_ = nullptr;
  QComboBox* modelType_ = nullptr;
  QPushButton* applyFilter_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* newModel_ = nullptr;
  QPushButton* clone_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* description_ = nullptr;
  QPlainTextEdit* modelText_ = nullptr;
};

// The chooser of the application: the preselected id is the behaviour's (its dbID), else that
// of the SimModels row of the name, else -1. On OK the name is the chosen entry and behavior a
// new copy of the previewed model (null when none was previewed; the caller owns it).
bool ChooseSimulationModel(std::string& modelName, const std::string& filterText,
                           CBehavior*& behavior, int option, QWidget* parent = nullptr);
// The preselected id ChooseSimulationModel opens with.
std::int64_t PreselectedModelID(const std::string& modelName, const CBehavior* behavior);

// Edits the active flags and aliases of a clone of the behaviour's model pins. The caller copies
// them back pin by pin after OK (CopyPinsTo). The library editor's form also edits each pin's
// signal class (Analog, Digital: class 1, 2, both 3, neither 0) and direction (Input, Output:
// direction 0, 1, both 2, neither 3), and shows the model's name-and-pins text.
class CModelPinActiveDlg : public QDialog {
  Q_OBJECT
 public:
  enum class Form { kControl, kLibraryEditor };
  explicit CModelPinActiveDlg(const CBehavior& behavior, QWidget* parent = nullptr,
                              Form form = Form::kControl);
  ~CModelPinActiveDlg() override;

  // The flags and aliases of the copy (in the library editor's form also class and direction),
  // in pin order, into the behaviour's pins.
  void CopyPinsTo(CBehavior& behavior) const;
  const CBehavior& Copy() const { return *copy_; }

  void SelectPin(int index);
  // "Accept...": the box and the alias into the selected pin, then the next pin.
  void AcceptPin();
  // A double click: the pin's flag inverted, then the next pin.
  void InvertPin(int index);

  QLineEdit* ModelNameEdit() const { return modelName_; }
  QPlainTextEdit* ModelTextEdit() const { return modelText_; }
  QListWidget* PinList() const { return list_; }
  QLabel* PinNameLabel() const { return pinName_; }
  QLineEdit* AliasEdit() const { return alias_; }
  QCheckBox* ActiveCheck() const { return active_; }
  QPushButton* AcceptButton() const { return accept_; }
  // The library editor's boxes; null in the control's form.
  QCheckBox* AnalogCheck() const { return analog_; }
  QCheckBox* DigitalCheck() const { return digital_; }
  QCheckBox* InputCheck() const { return input_; }
  QCheckBox* OutputCheck() const { return output_; }

 private:
  void FillList();
  void MoveOn(int from);

  CBehavior* copy_;
  int current_ = -1;
  QLineEdit* modelName_ = nullptr;
  QPlainTextEdit* modelText_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* pinName_ = nullptr;
  QLineEdit* alias_ = nullptr;
  QCheckBox* active_ = nullptr;
  QPushButton* accept_ = nullptr;
  QCheckBox* analog_ = nullptr;
  QCheckBox* digital_ = nullptr;
  QCheckBox* input_ = nullptr;
  QCheckBox* output_ = nullptr;
};

// Runs the pin dialog over the behaviour and copies its flags and aliases back on OK.
bool RunModelPinActive(CBehavior& behavior, QWidget* parent = nullptr,
                       CModelPinActiveDlg::Form form = CModelPinActiveDlg::Form::kControl);

}  // namespace skemora
