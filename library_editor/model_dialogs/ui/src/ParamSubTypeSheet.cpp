/*
 * Edits a subcircuit model type: its name and description, its parameter definitions and its text,
 * each on a page of its own. The pages work on copies, so the caller's definition changes when
 * TakeParamSubSheet() writes the result back after the dialog. On the parameter page the list row
 * and the index into the parameters are the same number, and current says which one the controls
 * show. OK first takes in the parameter still being edited, then applies the other two pages, and
 * closes if neither step refuses.
 */
#include "kettrin/ParamSubTypeSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cctype>

#include "ModelDialogControls.h"
#include "kettrin/SubcktTextPage.h"
#include "platform/Messages.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/UserParamsDialog.h"

namespace kettrin {

using namespace model_dialogs;

namespace {

// Entry n here names the bit at entry n of kKindBits. The combo box is filled in this order, so
// both tables must change together.
constexpr const char* kKindTexts[] = {"Real",          "Integer",          "Flag (Boolean)",    "String",
                                      "File-Based Table", "Single Column Table", "Dual Column Table", "Instance"};
constexpr std::int32_t kKindBits[] = {4, 2, 1, 0x20, 8, 0x10, 0x80, 0x40};
// The two direction bits lie above the eight kind bits, which together fill 0xFF. A code can
// therefore hold a kind and both directions at once.
constexpr std::int32_t kInputBit = 0x2000;
constexpr std::int32_t kOutputBit = 0x1000;

QString ParamSubLine(const skemora::CParmDefn& d) { return ToQ(d.name + "\t" + d.description); }

}  // namespace

// A combo box with no selection gives -1, which must not index the table; it yields 0, meaning no
// kind bit.
std::int32_t ParamSubKindBit(int index) { return index >= 0 && index < 8 ? kKindBits[index] : 0; }

// Direction bits do not disturb the search: 0x2004 matches 4 at index 0, "Real". The first match
// in table order wins, so 6, which has both 4 and 2 set, also gives 0. A code without a kind bit
// gives -1.
int ParamSubKindIndex(std::int32_t type) {
  for (int i = 0; i < 8; ++i)
    if (type & kKindBits[i]) return i;
  return -1;
}

// ---- Descriptive ---------------------------------------------------------------------------

CParamDescPage::CParamDescPage(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Descriptive");
  auto* form = new QFormLayout(this);
  name_ = new QLineEdit(this);
  name_->setObjectName(ControlName(kName));
  description_ = new QLineEdit(this);
  description_->setObjectName(ControlName(kDescription));
  form->addRow("Model Type Name", name_);
  form->addRow("Description", description_);
  auto* check = new QPushButton("Check Model...", this);
  check->setObjectName(ControlName(kCheckModel));
  // Push buttons in a dialog are auto-default, so Enter could press this one while it has the
  // focus.
  check->setAutoDefault(false);
  form->addRow(check);
}

// With true the fields go to the controls, with false the controls go to the fields. Callers must
// take the controls in before they read name or description.
void CParamDescPage::UpdateData(bool toControls) {
  if (toControls) {
    name_->setText(ToQ(name));
    description_->setText(ToQ(description));
  } else {
    name = FromQ(name_->text());
    description = FromQ(description_->text());
  }
}

// ---- Parameters ----------------------------------------------------------------------------

CParamEditPage::CParamEditPage(const std::vector<std::unique_ptr<skemora::CParmDefn>>& list, QWidget* parent)
    : QWidget(parent) {
  // Deep copies keep the edits away from the definition passed in. Null entries are dropped, so
  // the rest of the page can dereference an entry after a range check alone.
  for (const auto& d : list)
    if (d) parameters.push_back(std::make_unique<skemora::CParmDefn>(*d));
  setWindowTitle("Parameters");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  list_ = new QListWidget(this);
  list_->setObjectName(ControlName(kList));
  list_->setMinimumSize(220, 240);
  left->addWidget(list_, 1);
  layout->addLayout(left, 1);
  auto* form = new QFormLayout;
  auto edit = [this, form](int ctl, const char* label) {
    auto* e = new QLineEdit(this);
    e->setObjectName(ControlName(ctl));
    form->addRow(label, e);
    return e;
  };
  name_ = edit(kName, "Parameter Name");
  description_ = edit(kDescription, "Description");
  units_ = edit(kUnits, "Units");
  default_ = edit(kDefault, "Default Value");
  dataType_ = new QComboBox(this);
  dataType_->setObjectName(ControlName(kDataType));
  for (const char* text : kKindTexts) dataType_->addItem(text);
  // addItem() selects the first entry of an empty box; this undoes it, so that no kind appears
  // chosen before a parameter is shown.
  dataType_->setCurrentIndex(-1);
  form->addRow("Data Type", dataType_);
  auto box = [this, form](int ctl, const char* label) {
    auto* b = new QCheckBox(label, this);
    b->setObjectName(ControlName(ctl));
    form->addRow(b);
    return b;
  };
  input_ = box(kUseForInput, "Use For Input");
  output_ = box(kUseForOutput, "Use For Output");
  required_ = box(kIsRequired, "Is Required");
  auto button = [this, form](int ctl, const char* label) {
    auto* b = new QPushButton(label, this);
    b->setObjectName(ControlName(ctl));
    b->setAutoDefault(false);
    form->addRow(b);
    return b;
  };
  accept_ = button(kAccept, "Accept");
  new_ = button(kNewParameter, "New parameter");
  delete_ = button(kDeleteParameter, "Delete Parameter");
  layout->addLayout(form, 1);
  // Row n stands for parameters[n] from here on, and whatever adds, removes or replaces an entry
  // must do the same to the list.
  for (const auto& d : parameters) list_->addItem(ParamSubLine(*d));
  if (!parameters.empty()) {
    current = 0;
    Select(0);
    Show();
  }
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeList(); });
  // textEdited, clicked and activated come from the user and not from setText(), setChecked() or
  // setCurrentIndex(). Filling the controls in Show() therefore does not count as an edit.
  for (QLineEdit* e : {name_, description_, units_, default_})
    connect(e, &QLineEdit::textEdited, this, [this] { edited_ = true; });
  for (QCheckBox* b : {input_, output_, required_})
    connect(b, &QCheckBox::clicked, this, [this] { edited_ = true; });
  connect(dataType_, &QComboBox::activated, this, [this] { edited_ = true; });
  connect(accept_, &QPushButton::clicked, this, [this] { OnAccept(); });
  connect(new_, &QPushButton::clicked, this, [this] { OnNewParameter(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDeleteParameter(); });
}

CParamEditPage::~CParamEditPage() = default;

// An id other than these three gives null.
QPushButton* CParamEditPage::Button(int id) const {
  return id == kAccept ? accept_ : id == kNewParameter ? new_ : id == kDeleteParameter ? delete_ : nullptr;
}

// Moves the highlight without running OnSelchangeList(), which would take the controls into the
// parameter being left. Callers set current and call Show() themselves where they need to.
void CParamEditPage::Select(int row) {
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(row);
}

void CParamEditPage::UpdateData(bool) {}

void CParamEditPage::Show() {
  // Cleared even when there is nothing to show, so that an edit of a deleted parameter is not
  // taken later.
  edited_ = false;
  if (current < 0 || current >= static_cast<int>(parameters.size())) return;
  const skemora::CParmDefn& d = *parameters[current];
  name_->setText(ToQ(d.name));
  description_->setText(ToQ(d.description));
  units_->setText(ToQ(d.units));
  default_->setText(ToQ(d.defValue));
  input_->setChecked(d.isInput != 0);
  output_->setChecked(d.isOutput != 0);
  required_->setChecked(d.isRequired != 0);
  const int index = ParamSubKindIndex(d.type);
  if (index >= 0) dataType_->setCurrentIndex(index);
}

// Overwrites the whole definition from the controls, whether or not they were touched. Checking
// the name is up to the callers.
void CParamEditPage::TakeInto(skemora::CParmDefn& d) const {
  d.name = FromQ(name_->text());
  d.description = FromQ(description_->text());
  d.units = FromQ(units_->text());
  d.defValue = FromQ(default_->text());
  d.isInput = input_->isChecked() ? 1 : 0;
  d.isOutput = output_->isChecked() ? 1 : 0;
  d.isRequired = required_->isChecked() ? 1 : 0;
  // The code is built from nothing, so bits other than the kind and the two directions are lost.
  // Integer used for input gives 2 | 0x2000 = 0x2002.
  d.type = ParamSubKindBit(dataType_->currentIndex()) | (input_->isChecked() ? kInputBit : 0) |
           (output_->isChecked() ? kOutputBit : 0);
}

void CParamEditPage::ReplaceLine(int row) {
  const QSignalBlocker quiet(list_);
  // takeItem() hands the item to the caller, hence the delete. Removing the current row moves the
  // highlight, so callers select a row again afterwards.
  delete list_->takeItem(row);
  list_->insertItem(row, ParamSubLine(*parameters[row]));
}

// Leaving a row saves it. The controls still show the previous parameter while the list is already
// on the next one, so the name is checked and the controls are taken into the previous entry
// before Show() overwrites them.
void CParamEditPage::OnSelchangeList() {
  const int previous = current;
  const int next = list_->currentRow();
  const std::string typed = FromQ(name_->text());
  if (previous >= 0 && previous < static_cast<int>(parameters.size())) {
    if (typed.empty()) {
      platform::Alert(skemora::kEmptyParamName);
      // A refused name puts the highlight back on the row being left. current has not moved and
      // the controls keep what was typed, so the user can correct it.
      Select(previous);
      return;
    }
    if (typed.find('.') != std::string::npos) {
      platform::Alert(skemora::kPeriodOnLeaving);
      Select(previous);
      return;
    }
    TakeInto(*parameters[previous]);
    ReplaceLine(previous);
    // Replacing the previous line can shift the highlight, so the row the user clicked is selected
    // again.
    Select(next);
  }
  current = next;
  Show();
}

// Saves the shown parameter and steps on to the next. With an empty list the controls become the
// first parameter, so one can be typed in without using the New button.
void CParamEditPage::OnAccept() {
  if (parameters.empty()) {
    parameters.push_back(std::make_unique<skemora::CParmDefn>());
    TakeInto(*parameters.back());
    // current does not yet point at the new entry, so a row change signalled here must not reach
    // OnSelchangeList().
    list_->blockSignals(true);
    list_->addItem(ParamSubLine(*parameters.back()));
    list_->blockSignals(false);
    current = 0;
    Select(0);
  }
  if (current < 0) return;
  if (FromQ(name_->text()).find('.') != std::string::npos) {
    platform::Alert(skemora::kPeriodOnAccept);
    return;
  }
  TakeInto(*parameters[current]);
  ReplaceLine(current);
  // Wraps at the end: with three parameters, accepting row 2 gives (2 + 1) % 3 = 0. A single
  // parameter stays selected.
  current = (current + 1) % static_cast<int>(parameters.size());
  Select(current);
  Show();
}

void CParamEditPage::OnNewParameter() {
  auto d = std::make_unique<skemora::CParmDefn>();
  d->name = "NewParam";
  d->defValue = "0";
  // 4 is the kind bit at index 0, so a new parameter starts as "Real" with neither direction set.
  d->type = 4;
  parameters.push_back(std::move(d));
  {
    const QSignalBlocker quiet(list_);
    list_->addItem(ParamSubLine(*parameters.back()));
  }
  current = static_cast<int>(parameters.size()) - 1;
  Select(current);
  Show();
}

void CParamEditPage::OnDeleteParameter() {
  if (current < 0 || current >= static_cast<int>(parameters.size())) return;
  parameters.erase(parameters.begin() + current);
  {
    // After the erase, current already points at the parameter that followed. A row change
    // signalled now would write the deleted parameter's controls into that one.
    const QSignalBlocker quiet(list_);
    delete list_->takeItem(current);
  }
  // Deleting the last of three leaves size 2 and current 2, which steps back to 1. Deleting the
  // sole parameter gives -1, which clears the highlight and makes Show() return early.
  if (current >= static_cast<int>(parameters.size())) --current;
  Select(current);
  Show();
}

// False means the typed name was refused and the sheet must stay open. Nothing edited, or nothing
// shown, counts as success.
bool CParamEditPage::TakeShownParameter() {
  // Only what the user changed: taking untouched controls would rebuild the type code.
  if (!edited_ || current < 0 || current >= static_cast<int>(parameters.size())) return true;
  const std::string typed = FromQ(name_->text());
  if (typed.empty()) {
    platform::Alert(skemora::kEmptyParamName);
    return false;
  }
  if (typed.find('.') != std::string::npos) {
    platform::Alert(skemora::kPeriodOnAccept);
    return false;
  }
  TakeInto(*parameters[current]);
  ReplaceLine(current);
  Select(current);
  return true;
}

// ---- The sheet -----------------------------------------------------------------------------

CParamSubTypeSheet::CParamSubTypeSheet(int sheetMode, const std::string& caption, QWidget* parent,
                                       const skemora::CParamSubModelType* definition)
    : QDialog(parent), mode(sheetMode) {
  setWindowTitle(ToQ(caption));
  // Mode 1 edits a copy of the given definition and remembers its id. A null definition there
  // raises an alert and leaves definition_ null; OnApply() then returns false, so OK does not
  // close the sheet.
  if (mode == 1) {
    if (definition) {
      definition_ = std::make_unique<skemora::CParamSubModelType>(*definition);
      id = definition_->modelID;
    } else {
      platform::Alert(kNullModel);
    }
  } else {
    definition_ = std::make_unique<skemora::CParamSubModelType>();
  }
  // The page takes its list by reference and a vector of unique_ptr cannot be copied, so the null
  // case needs a real empty list to refer to. It is static so that it outlives the expression.
  static const std::vector<std::unique_ptr<skemora::CParmDefn>> kNone;
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  desc_ = new CParamDescPage(tabs_);
  params_ = new CParamEditPage(definition_ ? definition_->params : kNone, tabs_);
  text_ = new CSubcktTextPage(tabs_);
  if (definition_) {
    desc_->name = definition_->name;
    desc_->description = definition_->description;
    text_->text = definition_->subText;
  }
  // The fields were filled just above; this puts them into the controls. Without a definition the
  // controls are set from the pages' own initial fields.
  desc_->UpdateData(true);
  text_->UpdateData(true);
  tabs_->addTab(desc_, "Descriptive");
  tabs_->addTab(params_, "Parameters");
  tabs_->addTab(text_, "Subcircuit Text");
  layout->addWidget(tabs_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("c1");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("c2");
  cancel->setAutoDefault(false);
  apply_ = new QPushButton("Apply", this);
  apply_->setObjectName("apply");
  // With auto-default off here and on Cancel, Enter falls to OK.
  apply_->setAutoDefault(false);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  buttons->addWidget(apply_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(apply_, &QPushButton::clicked, this, [this] { OnApply(); });
}

CParamSubTypeSheet::~CParamSubTypeSheet() = default;

// Takes the name, description and text into the working definition. The parameters stay on their
// page, where TakeParamSubSheet() reads them. An empty name is refused before the first write.
bool CParamSubTypeSheet::OnApply() {
  if (!definition_) return false;
  desc_->UpdateData(false);
  text_->UpdateData(false);
  if (desc_->name.empty()) {
    platform::Alert(kEmptyName);
    return false;
  }
  definition_->name = desc_->name;
  definition_->description = desc_->description;
  definition_->subText = text_->text;
  return true;
}

void CParamSubTypeSheet::OnOK() {
  // Edits of the shown parameter count although neither accepted nor left.
  if (!params_->TakeShownParameter()) {
    // Brings the refused name into view, since the user may have pressed OK from another tab.
    tabs_->setCurrentWidget(params_);
    return;
  }
  if (!OnApply()) return;
  accept();
}

// Reads the pages' fields rather than their controls, so the sheet must have been applied first,
// as OK does. The definition's other members, such as its modelID, are left alone.
void TakeParamSubSheet(const CParamSubTypeSheet& sheet, skemora::CParamSubModelType& definition) {
  std::string name = sheet.DescriptivePage()->name;
  // The name is stored in capitals, so "Amp1a" becomes "AMP1A". The cast is needed because
  // toupper() is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  definition.name = name;
  definition.description = sheet.DescriptivePage()->description;
  definition.subText = sheet.TextPage()->text;
  // The old parameters are replaced as a whole, and copies are pushed so that the sheet keeps its
  // own.
  definition.params.clear();
  for (const auto& d : sheet.ParametersPage()->parameters)
    definition.params.push_back(std::make_unique<skemora::CParmDefn>(*d));
}

}  // namespace kettrin
