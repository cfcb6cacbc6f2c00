#pragma once
// The "Parameters" page of the parameterised subcircuit sheet (dialog 343): the settable
// parameters of the edited model's definition with their values, the details of the selected
// one, and its value entered as text (a flag chosen in a box). Every commit writes straight into
// the host's behaviour; storing it is the sheet's business.
//
// Settable: a definition whose type flags have 0x2000 set and 0x10000 clear. Line n shows the
// n-th settable definition and the behaviour's value at that definition's slot
// ("name\tdescription\tvalue", the value "x" when not given, "?" when the behaviour holds no
// value there). The controls carry their dialog ids
// as object names ("1000" the list, "1012" the edit, "1118" the flag box, "1116" "Given",
// "1117" "Specified", "1" "&Accept", "1001" "1041" "1044" "1043" "1002" the name, units,
// default, actual value and description labels, "1180" the warning).
//
//   class Sheet : public kettrin::ParamSubPageHost { ... };
//   kettrin::CParamSubParamEditPage page(sheet, kettrin::CParamSubParamEditPage::kEditMode);
#include <QWidget>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {
class CParamSubBehavior;
class CParamSubModelType;
class CParmDefn;
class CValue;
}  // namespace skemora

namespace kettrin {

// What the page needs of its sheet.
class ParamSubPageHost {
 public:
  virtual ~ParamSubPageHost() = default;
  // The behaviour being edited (the sheet's), or null.
  virtual skemora::CParamSubBehavior* Behavior() = 0;
  // The sheet's behaviour becomes this one (the sheet owns it); the one before is deleted.
  virtual void ReplaceBehavior(skemora::CParamSubBehavior* behavior) = 0;
  // The definition chosen on the General page (in edit mode the model's own), or null.
  virtual skemora::CParamSubModelType* ChosenDefinition() = 0;
};

class CParamSubParamEditPage : public QWidget {
 public:
  static constexpr int kEditMode = 1;
  static constexpr int kNewMode = 2;
  static constexpr const char* kCaption = "Parameters";
  static constexpr const char* kWarningText = "* Warning: Enter will close the dialog";

  // Builds the controls and initialises the page from the host's behaviour.
  CParamSubParamEditPage(ParamSubPageHost& host, int editMode, QWidget* parent = nullptr);
  ~CParamSubParamEditPage() override;

  // The General page picked another definition: unless the behaviour already holds that very
  // object, a new behaviour on a copy of it replaces the host's (pins from its ".subckt" line,
  // one value per input parameter holding its default, not given) and the list is filled again.
  void ChangeDefinition();
  // Loads the stored values of the owner (ParamValues2 rows of model class 10) into the
  // entries the behaviour lacks, fills the list and selects line 0.
  void FillParameterList();
  std::string FormatParameterLine(int n) const;
  // The actual value of the current parameter from what is being entered.
  void UpdateActualValue();
  // "&Accept": commits the current value and selects the next line (line 0 after the last).
  void OnAccept();

  int EditMode() const { return editMode_; }
  // The General page sets kNewMode when the user picks another definition.
  void SetEditMode(int mode) { editMode_ = mode; }
  // The owner whose stored values FillParameterList loads: at initialisation the edited
  // model's [ParamSubModels] row (its guts id), -1 for a new model and after ChangeDefinition.
  std::int64_t OwnerID() const { return ownerID_; }
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  int CurrentIndex() const { return currentIndex_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Data exchange: the fields from the controls (save) or into them.
  void UpdateData(bool save);
  void InitDialog();
  // The selection steps for the current list line.
  void OnSelectionChange();
  // Typing into the edit or the flag box, and choosing in the box.
  void OnValueTyped();
  void OnFlagChosen(int index);
  void OnGivenClicked();
  void OnSpecifiedClicked();
  // The commit of the value control's text when it loses the focus.
  void CommitEdit();
  void CommitFlagBox();
  void Commit(bool fromFlagBox);
  void SelectLine(int line);
  // The slot of the n-th settable parameter (-1 when none), its definition and its value;
  // null when there is none.
  int SlotOf(int n) const;
  skemora::CParmDefn* SettableDefinition(int n) const;
  skemora::CValue* ValueAt(int n) const;
  void ClearDetails();

  ParamSubPageHost& host_;
  int editMode_;
  int currentIndex_ = 0;
  bool skipCommit_ = false;
  QWidget* valueControl_ = nullptr;
  skemora::CValue* currentValue_ = nullptr;
  std::int64_t ownerID_ = -1;
  bool modified_ = false;

  // The exchanged fields.
  std::string valueText_;
  int listIndex_ = -1;
  std::string description_, parameterName_, units_, actualValue_, defaultValue_;
  bool givenCheck_ = false;
  bool specifiedCheck_ = false;
  std::string comboText_;

  QListWidget* list_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QComboBox* flagBox_ = nullptr;
  QCheckBox* given_ = nullptr;
  QCheckBox* specified_ = nullptr;
  QPushButton* accept_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* unitsLabel_ = nullptr;
  QLabel* default_ = nullptr;
  QLabel* actual_ = nullptr;
  QLabel* descriptionLabel_ = nullptr;
  QLabel* warning_ = nullptr;
};

}  // namespace kettrin
