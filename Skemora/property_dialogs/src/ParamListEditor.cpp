/*
 * Edits a list of parameters: a line per parameter above, and the fields of the selected one
 * below. A ParamRowSource supplies lines, descriptive texts and values; ProcessModelRows does so
 * for a model and PrimitiveBehaviorRows for a single device. Selecting a row runs Load, which sets
 * current_ and value_ and fills the fields; Commit writes the visible field back into the value of
 * current_ when the focus leaves, on Accept Value, or when the owner asks. Blocked signals and the
 * skipCommit_ flag keep these two from firing at the wrong moment.
 */
#include "skemora/ParamListEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

#include "common/DeviceParams.h"
#include "platform/Text.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CValue.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/ModelDialogs.h"
#include "skemora/ParamDescriptions.h"
#include "skemora/ValueQuestions.h"
#include "DialogText.h"

namespace skemora {

namespace {

QLabel* Shown(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// Maps list rows to value slots. A slot number counts settable definitions, listed or not, while a
// row exists just for the listed ones. With definitions A (listed), B (not settable), C (settable,
// not listed) and D (listed), the slots are A 0, C 1, D 2 and slots_ becomes {0, 2}, so row 1 is D
// in slot 2.
ProcessModelRows::ProcessModelRows(CPrimitiveModel* model) : model_(model) {
  const CPrimitiveModelType* type = model ? model->GetModelType() : nullptr;
  if (!type) return;
  int slot = 0;
  for (int i = 0; i < type->GetDefinitionCount(); ++i) {
    const CParmDefn* definition = type->GetDefinition(i);
    if (!definition || !definition->IsSettable()) continue;
    if (definition->IsListed()) slots_.push_back(slot);
    ++slot;
  }
}

std::string ProcessModelRows::Line(int row) const {
  return row >= 0 && row < RowCount() ? model_->GetParamRowText(slots_[row]) : std::string();
}

bool ProcessModelRows::Texts(int row, ParamRowTexts& out) const {
  if (row < 0 || row >= RowCount()) return false;
  const CPrimitiveModelType* type = model_->GetModelType();
  // Goes from the slot back to the position among all definitions, which also counts those that
  // are not settable. Using the slot directly would name the wrong parameter after the first one
  // skipped.
  const CParmDefn* definition =
      type ? type->GetDefinition(type->SettableDefinitionPosition(slots_[row])) : nullptr;
  if (!definition) return false;
  out = {definition->name, definition->description, definition->units, definition->defValue};
  return true;
}

CValue* ProcessModelRows::Value(int row) const {
  return row >= 0 && row < RowCount() ? model_->GetValue(slots_[row]) : nullptr;
}

std::string ProcessModelRows::ActualValue(int row, const std::string& valueText, bool given,
                                          const std::string& flagText) const {
  if (row < 0 || row >= RowCount()) return {};
  return model_->GetValueDisplayText(slots_[row], valueText, given, flagText);
}

int PrimitiveBehaviorRows::RowCount() const {
  // A null behavior is allowed and simply gives an empty list.
  return behavior_ ? behavior_->GetParamListCount() : 0;
}

std::string PrimitiveBehaviorRows::Line(int row) const {
  return behavior_ ? behavior_->GetParamListText(row) : std::string();
}

bool PrimitiveBehaviorRows::Texts(int row, ParamRowTexts& out) const {
  if (!behavior_ || row < 0 || row >= RowCount()) return false;
  const common::DeviceParam* entry = behavior_->GetParamListDescriptor(row);
  if (!entry) return false;
  // There is no default text for these rows, so that field stays blank.
  out = {std::string(entry->keyword),
         std::string(DeviceParamDescription(behavior_->deviceType, *entry)),
         std::string(entry->unit), ""};
  return true;
}

CValue* PrimitiveBehaviorRows::Value(int row) const {
  return behavior_ && row >= 0 ? behavior_->GetParamListEntry(row) : nullptr;
}

std::string PrimitiveBehaviorRows::ActualValue(int row, const std::string& valueText, bool given,
                                               const std::string& flagText) const {
  return behavior_ ? behavior_->GetActualValueText(row, valueText, given, flagText)
                   : std::string();
}

ParamListEditor::ParamListEditor(ParamRowSource* source, QWidget* parent)
    : QWidget(parent), source_(source) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new QListWidget;
  list_->setObjectName("params");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list_, 1);

  auto* fields = new QGridLayout;
  layout->addLayout(fields);
  name_ = Shown("paramName");
  description_ = Shown("description");
  units_ = Shown("units");
  default_ = Shown("defaultValue");
  actual_ = Shown("actualValue");
  const std::pair<const char*, QLabel*> shown[] = {{"Parameter Name", name_},
                                                   {"Description", description_},
                                                   {"Units", units_},
                                                   {"Default Value", default_},
                                                   {"Actual Value", actual_}};
  int at = 0;
  for (const auto& [label, widget] : shown) {
    fields->addWidget(new QLabel(label), at, 0);
    fields->addWidget(widget, at++, 1);
  }
  fields->addWidget(new QLabel("Value"), at, 0);
  auto* valueRow = new QHBoxLayout;
  edit_ = new QLineEdit;
  edit_->setObjectName("value");
  flag_ = new QComboBox;
  flag_->setObjectName("flagValue");
  flag_->setEditable(true);
  // Typed text stays in the edit field and is not added to the three choices.
  flag_->setInsertPolicy(QComboBox::NoInsert);
  flag_->addItems({"Unspecified", "True", "False"});
  flag_->hide();
  given_ = new QCheckBox("Given");
  given_->setObjectName("given");
  accept_ = new QPushButton("Accept Value");
  accept_->setObjectName("acceptValue");
  accept_->setAutoDefault(true);
  accept_->setDefault(true);
  valueRow->addWidget(edit_, 1);
  valueRow->addWidget(flag_, 1);
  valueRow->addWidget(given_);
  valueRow->addWidget(accept_);
  // Kept so that the optional "Specified" box and table buttons can be added to the row later.
  valueRow_ = valueRow;
  fields->addLayout(valueRow, at, 1);

  edit_->installEventFilter(this);
  flag_->installEventFilter(this);
  // The focus can be lost by the combo box or by the line edit inside it, so both are watched.
  flag_->lineEdit()->installEventFilter(this);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { Load(row); });
  // Typing into a value that was not given makes it given at once.
  connect(edit_, &QLineEdit::textEdited, this, [this] {
    if (value_ && !value_->IsGiven()) {
      value_->SetGiven(true);
      given_->setChecked(true);
    }
    ShowActual();
  });
  connect(flag_->lineEdit(), &QLineEdit::textEdited, this, [this] {
    // textEdited fires for typing and not for setText, so filling the field in Load does not mark
    // a value as given.
    if (flagTypingGives_ && value_ && !value_->IsGiven()) {
      value_->SetGiven(true);
      given_->setChecked(true);
    }
    ShowActual();
  });
  connect(flag_, &QComboBox::activated, this, [this](int index) {
    flag_->setEditText(flag_->itemText(index));
    // With flagTypingGives_ off, just the box is ticked here; the value becomes given at the next
    // Commit, which reads the box.
    if (flagTypingGives_ && value_) value_->SetGiven(true);
    given_->setChecked(true);
    ShowActual();
  });
  connect(given_, &QCheckBox::clicked, this, [this] {
    // The click has already toggled the box. The value is toggled too and the box is then set from
    // it, so the value decides if the two had drifted apart.
    if (value_) value_->SetGiven(!value_->IsGiven());
    given_->setChecked(value_ ? value_->IsGiven() : given_->isChecked());
  });
  connect(accept_, &QPushButton::clicked, this, [this] { AcceptValue(); });
  Refill();
  list_->setCurrentRow(list_->count() > 0 ? 0 : -1);
  // Selecting row 0 normally loads it through currentRowChanged. If the list already stood there,
  // no signal comes and the row is loaded directly.
  if (list_->count() > 0 && current_ != 0) Load(0);
}

// Rebuilds the lines and restores the selection. Signals are blocked because clear and
// setCurrentRow would otherwise run Load, moving current_ and overwriting text being typed. The
// fields below are not refreshed.
void ParamListEditor::Refill() {
  const int row = current_;
  list_->blockSignals(true);
  list_->clear();
  for (int n = 0, rows = source_ ? source_->RowCount() : 0; n < rows; ++n)
    list_->addItem(Q(source_->Line(n)));
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
  list_->blockSignals(false);
}

void ParamListEditor::Reload() {
  // Forgetting the row keeps Refill from restoring it and makes the test below load row 0 even if
  // row 0 was shown before.
  current_ = -1;
  Refill();
  list_->setCurrentRow(list_->count() > 0 ? 0 : -1);
  if (list_->count() > 0 && current_ != 0) Load(0);
}

QCheckBox* ParamListEditor::EnableSpecifiedBox() {
  // Later calls return the same box. It is disabled because it just reports the state of the
  // value; the user cannot change it.
  if (specified_) return specified_;
  specified_ = new QCheckBox("Specified");
  specified_->setObjectName("specified");
  specified_->setEnabled(false);
  valueRow_->insertWidget(valueRow_->indexOf(given_) + 1, specified_);
  if (value_) specified_->setChecked(!value_->IsUnspecified());
  return specified_;
}

bool ParamListEditor::TakeText(int row, const std::string& text) {
  CValue* value = source_ ? source_->Value(row) : nullptr;
  if (!value) return false;
  // Text from outside is stored as given at once. Load then replaces the field's old text, so a
  // later Commit does not write that old text back.
  value->SetText(text);
  value->SetGiven(true);
  if (QListWidgetItem* item = list_->item(row)) item->setText(Q(source_->Line(row)));
  list_->setCurrentRow(row);
  Load(row);
  return true;
}

namespace {

// Draws a line's tab-separated texts in columns that start at the stops.
class TabStopDelegate final : public QStyledItemDelegate {
 public:
  TabStopDelegate(std::function<std::vector<int>()> stops, QObject* parent)
      : QStyledItemDelegate(parent), stops_(std::move(stops)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The stops are asked for at each paint, so they follow a change of the list's font.
    const std::vector<int> stops = stops_();
    if (stops.empty()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStringList columns = opt.text.split('\t');
    // With its text removed, the style draws just the background, selection and focus; the columns
    // are drawn over that afterwards.
    opt.text.clear();
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    painter->save();
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
    const int left = opt.rect.left() + 3;
    for (int c = 0; c < columns.size(); ++c) {
      // Column 0 starts 3 pixels in, later ones at the stop before them, and each ends 4 pixels
      // short of the next stop or at the right edge. For a row at x 0 with stops {75, 200}, the
      // columns run from 3 to 74, from 78 to 199, and from 203 to the edge.
      const int from = c == 0 ? left : left + stops[std::min<std::size_t>(c - 1, stops.size() - 1)];
      const int to = c < static_cast<int>(stops.size()) ? left + stops[c] - 4 : opt.rect.right();
      // Stops that lie too close together, or beyond the edge, leave no room for text.
      if (to <= from) continue;
      const QRect cell(from, opt.rect.top(), to - from, opt.rect.height());
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                        opt.fontMetrics.elidedText(columns[c], Qt::ElideRight, cell.width()));
    }
    painter->restore();
  }

 private:
  std::function<std::vector<int>()> stops_;
};

}  // namespace

std::vector<int> TabStopPixels(const QListWidget& list, const std::vector<int>& dialogUnits) {
  std::vector<int> pixels;
  const int average = list.fontMetrics().averageCharWidth();
  // A horizontal dialog unit is a quarter of the average character width. At 6 pixels per
  // character, 75 units become 75 * 6 / 4 = 112 pixels, rounded down.
  for (int du : dialogUnits) pixels.push_back(du * average / 4);
  return pixels;
}

void SetListTabStops(QListWidget& list, std::vector<int> dialogUnits) {
  QListWidget* at = &list;
  // The list does not own its delegate, so the list is also passed as parent. That ties the
  // delegate's life to the list and keeps the captured pointer valid.
  list.setItemDelegate(new TabStopDelegate(
      [at, stops = std::move(dialogUnits)] { return TabStopPixels(*at, stops); }, at));
  list.viewport()->update();
}

void ParamListEditor::SetTabStops(std::vector<int> dialogUnits) {
  tabStops_ = dialogUnits;
  SetListTabStops(*list_, std::move(dialogUnits));
}

std::vector<int> ParamListEditor::TabStopPixels() const {
  // The qualified name is needed: inside the class the plain name means this member.
  return skemora::TabStopPixels(*list_, tabStops_);
}

// Moves the highlight alone. current_ and the fields stay on the earlier row, and Commit still
// writes there.
void ParamListEditor::SelectWithoutLoading(int row) {
  list_->blockSignals(true);
  list_->setCurrentRow(row);
  list_->blockSignals(false);
}

bool ParamListEditor::IsFlagRow() const {
  // The kind of value is in the low byte of the type; higher bits are masked off before comparing.
  return value_ && (value_->GetType() & 0xFF) == kTypeFlag;
}

bool ParamListEditor::IsTableRow() const {
  const int type = value_ ? value_->GetType() & 0xFF : 0;
  return type == kTypeComplex || type == kTypeNode || type == kTypeParseTree;
}

void ParamListEditor::EnableTableValues() {
  // A non-null editTable_ is also the sign for Load and Commit that table rows are handled
  // separately, so a second call does nothing.
  if (editTable_) return;
  editTable_ = new QPushButton("Edit Table");
  editTable_->setObjectName("editTable");
  loadFile_ = new QPushButton("Load From File...");
  loadFile_->setObjectName("loadFromFile");
  for (QPushButton* button : {editTable_, loadFile_}) {
    // Keeps Enter from pressing these buttons merely because one of them has the focus.
    button->setAutoDefault(false);
    button->hide();
    valueRow_->addWidget(button);
  }
  connect(editTable_, &QPushButton::clicked, this, [this] { EditTable(); });
  connect(loadFile_, &QPushButton::clicked, this, [this] { LoadValueFromFile(*this, window()); });
  // The current row was loaded before the buttons existed, so it is loaded again to show or hide
  // them.
  if (value_) Load(current_);
}

bool ParamListEditor::EditTable() {
  if (!source_ || list_->count() == 0) return false;
  // With no row selected, the first one is edited.
  const int row = list_->currentRow() >= 0 ? list_->currentRow() : 0;
  CValue* value = source_->Value(row);
  ModelDialogs* dialogs = GetModelDialogs();
  if (!value || !dialogs) return false;
  value_ = value;
  const std::optional<std::string> text = dialogs->EditText(value->GetText());
  // No text means that nothing was entered, and the value stays as it is.
  if (!text) return false;
  value->SetText(*text);
  value->SetGiven(true);
  // Dropping the row first means Refill does not select it again. After an edited table the list
  // therefore goes to the first row, not back to the table.
  current_ = -1;
  Refill();
  list_->setCurrentRow(0);
  if (current_ != 0) Load(0);
  return true;
}

void ParamListEditor::CommitOnFocusOut(QWidget* widget) {
  // Lets a widget of the owner take part: eventFilter commits the current row when it loses the
  // focus.
  commitWidgets_.push_back(widget);
  widget->installEventFilter(this);
}

void ParamListEditor::MarkGiven() {
  if (!value_ || value_->IsGiven()) return;
  value_->SetGiven(true);
  given_->setChecked(true);
}

void ParamListEditor::Load(int row) {
  // Set before anything else, because ShowActual and Commit work on current_.
  current_ = row;
  ParamRowTexts texts;
  if (!source_ || !source_->Texts(row, texts)) {
    name_->clear();
    description_->clear();
    units_->clear();
    edit_->clear();
    // Without texts there is nothing to edit. Clearing value_ stops the typing handlers from
    // changing the value of the row shown before.
    value_ = nullptr;
    emit Loaded(nullptr);
    return;
  }
  CValue* value = source_->Value(row);
  if (!value) return;
  value_ = value;
  name_->setText(Q(texts.name));
  description_->setText(Q(texts.description));
  units_->setText(Q(texts.units));
  default_->setText(Q(texts.defaultText));
  given_->setChecked(value->IsGiven());
  if (specified_) specified_->setChecked(!value->IsUnspecified());
  if (editTable_) {
    editTable_->hide();
    loadFile_->hide();
    // Undoes what an earlier table row hid; the branch below hides these again if this row holds a
    // table too.
    given_->show();
    accept_->show();
    if (IsTableRow()) {
      edit_->hide();
      flag_->hide();
      given_->hide();
      accept_->hide();
      editTable_->show();
      loadFile_->show();
      edit_->setText(Q(value->GetText()));
      actual_->setText(value->IsGiven() ? Q(value->GetText()) : QString("x"));
      emit Loaded(value);
      return;
    }
  }
  switch (value->GetType() & 0xFF) {
    case kTypeFlag: {
      edit_->hide();
      flag_->show();
      // A flag that is not given is shown as "x". Commit knows this text and does not take it for
      // an entry.
      const std::string text = value->IsGiven() ? value->GetText() : "x";
      flag_->setEditText(Q(text));
      const char first = text.empty() ? '\0' : text[0];
      const std::optional<std::string> actual = source_->SelectedActualValue(row, *value);
      // A text from the source wins. Otherwise the first letter decides: "true" shows T, "False"
      // shows F, "X" shows X and "1" shows a question mark, while an empty or not given value
      // shows a small x.
      actual_->setText(actual                           ? Q(*actual)
                       : !value->IsGiven() || text.empty() ? "x"
                       : first == 't' || first == 'T'      ? "T"
                       : first == 'f' || first == 'F'      ? "F"
                       : first == 'x' || first == 'X'      ? "X"
                                                           : "?");
      if (focusOnLoad_) flag_->setFocus();
      flag_->lineEdit()->selectAll();
      break;
    }
    case kTypeInteger:
    case kTypeReal:
    case kTypeString:
    case kTypeInstance:
      flag_->hide();
      edit_->show();
      edit_->setText(Q(value->GetText()));
      // This comes after the edit field and the Given box are set, since ShowActual reads both.
      if (const std::optional<std::string> actual = source_->SelectedActualValue(row, *value))
        actual_->setText(Q(*actual));
      else
        ShowActual();
      if (focusOnLoad_) edit_->setFocus();
      edit_->selectAll();
      break;
    default:
      edit_->setText(Q(value->GetText()));
      break;
  }
  emit Loaded(value);
}

void ParamListEditor::ShowActual() {
  if (!source_ || !value_) return;
  // Works from what the fields show and not from the stored value, so the result follows the
  // typing before a commit. Both texts are passed, and the source picks the one it needs.
  actual_->setText(Q(source_->ActualValue(current_, S(edit_->text()), given_->isChecked(),
                                          S(flag_->currentText()))));
}

// Writes the visible field into the value of the current row. A set skipCommit_ swallows one call
// and is cleared by it.
void ParamListEditor::Commit() {
  if (skipCommit_) {
    skipCommit_ = false;
    return;
  }
  if (current_ < 0 || !source_) return;
  CValue* value = source_->Value(current_);
  if (!value) return;
  // A table's text changes through Edit Table and Load From File... alone.
  if (editTable_ && IsTableRow()) return;
  const bool fromFlag = IsFlagRow();
  std::string text = S(fromFlag ? flag_->currentText() : edit_->text());
  if (trimOnCommit_) text = std::string(platform::TrimRight(text));
  // The old text must be read before SetText replaces it. With entryGives_ on, typing "5" into an
  // empty value makes it given even if the box is clear; a flag left at its shown "x" follows the
  // box.
  const std::string before = value->GetText();
  // "x" is the shown text of a flag that is not given: leaving it as shown enters nothing.
  const bool entered = entryGives_ && before.empty() && !text.empty() && text != "x" && text != "X";
  source_->SetText(current_, *value, text);
  value->SetGiven(entered || given_->isChecked());
  emit Committed(value, fromFlag);
  // The line is made from the value, so it is rewritten after the change.
  if (QListWidgetItem* item = list_->item(current_)) item->setText(Q(source_->Line(current_)));
}

void ParamListEditor::AcceptValue() {
  // A leftover skip must not swallow the commit the user has just asked for.
  skipCommit_ = false;
  Commit();
  // Moving on hides fields and shifts the focus, and the resulting FocusOut would commit once more
  // when current_ may already be the next row. The flag stops that and is cleared again at the
  // end, in case no FocusOut came.
  skipCommit_ = true;
  int next = current_ + 1;
  // After the last row it starts over: with five rows, row 4 is followed by row 0.
  if (next >= list_->count()) next = 0;
  list_->setCurrentRow(next);
  if (current_ != next) Load(next);
  (IsFlagRow() ? static_cast<QWidget*>(flag_) : edit_)->setFocus();
  skipCommit_ = false;
}

bool ParamListEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Just the field that fits the type of the row may commit. The other one is hidden and may
    // still hold the text of another row.
    const bool fromEdit = watched == edit_ && !IsFlagRow();
    // Opening the drop-down list also takes the focus away, but the user is still choosing, so
    // nothing is committed while it is visible.
    const bool fromFlag = (watched == flag_ || watched == flag_->lineEdit()) && IsFlagRow() &&
                          !flag_->view()->isVisible();
    const bool fromOther =
        std::find(commitWidgets_.begin(), commitWidgets_.end(), watched) != commitWidgets_.end();
    if (fromEdit || fromFlag || fromOther) Commit();
  }
  // The event is passed on and not consumed, so the widget still does its own handling of the lost
  // focus.
  return QWidget::eventFilter(watched, event);
}

}  // namespace skemora
