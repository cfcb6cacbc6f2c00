#pragma once
// The parameter list every model dialog embeds: one line per parameter (name, description and
// value, tab-separated) and a field group that shows and edits the selected one. The rows come
// from a source, so that each kind of model gives its own lines and values and no dialog
// copies a handler. Edits go straight into the source's values: the dialog's caller saves and,
// on Cancel, restores what they belong to.
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "skemora/CValue.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {

class CPrimitiveBehavior;
class CPrimitiveModel;

// What the editor shows of a row.
struct ParamRowTexts {
  std::string name, description, units, defaultText;
};

class ParamRowSource {
 public:
  virtual ~ParamRowSource() = default;
  virtual int RowCount() const = 0;
  // The list line of the row.
  virtual std::string Line(int row) const = 0;
  // False for a row without definition.
  virtual bool Texts(int row, ParamRowTexts& out) const = 0;
  // The row's value; null when its slot is empty.
  virtual CValue* Value(int row) const = 0;
  // "Actual Value" from the texts being edited: the value text, the "Given" box, the flag text.
  virtual std::string ActualValue(int row, const std::string& valueText, bool given,
                                  const std::string& flagText) const = 0;
  // "Actual Value" when the row is selected; none leaves it to the editor's own rule.
  virtual std::optional<std::string> SelectedActualValue(int /*row*/, const CValue& /*value*/) const {
    return std::nullopt;
  }
  // How a committed text is stored into the row's value.
  virtual void SetText(int /*row*/, CValue& value, const std::string& text) const { value.SetText(text); }
};

// The rows of a process model: each listed definition (settable, no alias, no vector) with the
// value of its own slot.
class ProcessModelRows final : public ParamRowSource {
 public:
  explicit ProcessModelRows(CPrimitiveModel* model);
  int RowCount() const override { return static_cast<int>(slots_.size()); }
  std::string Line(int row) const override;
  bool Texts(int row, ParamRowTexts& out) const override;
  CValue* Value(int row) const override;
  std::string ActualValue(int row, const std::string& valueText, bool given,
                          const std::string& flagText) const override;

 private:
  CPrimitiveModel* model_;
  std::vector<int> slots_;  // by row: the value slot
};

// The rows of a primitive behaviour's own device parameters (settable, no vector), in record
// order: keyword, unit and value lines, the entry's default text.
class PrimitiveBehaviorRows final : public ParamRowSource {
 public:
  explicit PrimitiveBehaviorRows(CPrimitiveBehavior* behavior) : behavior_(behavior) {}
  int RowCount() const override;
  std::string Line(int row) const override;
  bool Texts(int row, ParamRowTexts& out) const override;
  CValue* Value(int row) const override;
  std::string ActualValue(int row, const std::string& valueText, bool given,
                          const std::string& flagText) const override;

 private:
  CPrimitiveBehavior* behavior_;
};

// A list whose lines' tab-separated texts are drawn in columns starting at the stops, in
// dialog units (a quarter of the font's average character width each).
void SetListTabStops(QListWidget& list, std::vector<int> dialogUnits);
// The stops in pixels of the list's font.
std::vector<int> TabStopPixels(const QListWidget& list, const std::vector<int>& dialogUnits);

class ParamListEditor : public QWidget {
  Q_OBJECT
 public:
  // The source outlives the editor; null leaves the editor empty.
  explicit ParamListEditor(ParamRowSource* source, QWidget* parent = nullptr);
  // Stores the shown text into the current value (OK and Accept Value do).
  void Commit();
  // The row after the current one, or the first after the last, loaded.
  void AcceptValue();
  int CurrentRow() const { return current_; }
  CValue* CurrentValue() const { return value_; }
  // The source's lines again, the current row kept.
  void Refill();
  // The source's lines again, line 0 selected and loaded.
  void Reload();
  // The row's value takes the text, given, and the row is shown; false without a value.
  bool TakeText(int row, const std::string& text);
  // The list's selection moved to the row; the fields keep showing the current one.
  void SelectWithoutLoading(int row);
  // The list's tab stops (SetListTabStops).
  void SetTabStops(std::vector<int> dialogUnits);
  // The stops in pixels of the list's font; empty without stops.
  std::vector<int> TabStopPixels() const;
  // Trailing blanks are removed from the text stored.
  void SetTrimOnCommit(bool trim) { trimOnCommit_ = trim; }
  // Typing a flag's text, or choosing one, gives a value that was not given.
  void SetFlagTypingGives(bool gives) { flagTypingGives_ = gives; }
  // Complex, node and parse-tree values (tables) show "Edit Table" and "Load From File..." in
  // place of the value edit, the flag box, "Given" and "Accept Value"; "Actual Value" is the
  // table's text while given, else "x". Without this they show their texts alone.
  void EnableTableValues();
  // "Edit Table": the selected row's value (the first row's when none is selected) in "Edit
  // Text Field" (ModelDialogs::EditText); on OK its text is the edited text as typed, given,
  // and the list is filled again with line 0 selected and loaded. False when nothing changed.
  bool EditTable();
  // The widget losing the focus commits the shown value as the value edit does.
  void CommitOnFocusOut(QWidget* widget);
  // Marks the current value given (and ticks "Given") when it was not.
  void MarkGiven();
  // Committing a text into a value whose text was empty makes it given whatever "Given" says
  // (not "x", the text a flag that is not given shows).
  void SetEntryGives(bool gives) { entryGives_ = gives; }
  // A loaded row gives its value edit or flag box the focus, its text selected.
  void SetFocusOnLoad(bool focus) { focusOnLoad_ = focus; }
  // A "Specified" box after "Given", shown and disabled, showing the value's specified mark
  // (not IsUnspecified); the box once made is returned again.
  QCheckBox* EnableSpecifiedBox();

  QListWidget* List() const { return list_; }
  QLineEdit* ValueEdit() const { return edit_; }
  QComboBox* FlagBox() const { return flag_; }
  QCheckBox* GivenCheck() const { return given_; }
  // Null until EnableSpecifiedBox.
  QCheckBox* SpecifiedCheck() const { return specified_; }
  QLabel* ActualLabel() const { return actual_; }
  QPushButton* AcceptButton() const { return accept_; }
  // Null until EnableTableValues.
  QPushButton* EditTableButton() const { return editTable_; }
  QPushButton* LoadFileButton() const { return loadFile_; }

 signals:
  // A row was loaded into the fields; null when the list has none.
  void Loaded(CValue* value);
  // The shown text was stored into the value; fromFlag for the flag box's text.
  void Committed(CValue* value, bool fromFlag);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load(int row);
  void ShowActual();
  bool IsFlagRow() const;
  bool IsTableRow() const;

  ParamRowSource* source_;
  int current_ = -1;
  CValue* value_ = nullptr;
  bool skipCommit_ = false;
  bool flagTypingGives_ = false;
  bool trimOnCommit_ = false;
  bool entryGives_ = false;
  bool focusOnLoad_ = false;
  QCheckBox* specified_ = nullptr;
  std::vector<int> tabStops_;
  QListWidget* list_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* units_ = nullptr;
  QLabel* default_ = nullptr;
  QLabel* actual_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QComboBox* flag_ = nullptr;
  QCheckBox* given_ = nullptr;
  QPushButton* accept_ = nullptr;
  QHBoxLayout* valueRow_ = nullptr;
  QPushButton* editTable_ = nullptr;
  QPushButton* loadFile_ = nullptr;
  std::vector<QWidget*> commitWidgets_;
};

}  // namespace skemora
