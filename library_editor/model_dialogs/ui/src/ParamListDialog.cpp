/*
 * Edits a list of parameter definitions, with the list on one side and the fields of the selected
 * parameter on the other. The parameters vector and the rows of list_ run in parallel, so an index
 * into one must be valid for the other. Edits go from the widgets to the dialog's plain members
 * through UpdateData(false), and from there into a definition through SaveInto; LoadFrom and
 * UpdateData(true) lead back. listSelection still names the old line when the selection changes,
 * which is how the handler knows where the edited fields belong.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <array>
#include <utility>

#include "ModelDialogControls.h"
#include "kettrin/ModelListDialogs.h"
#include "platform/Messages.h"
#include "skemora/ParamListEditor.h"

namespace kettrin {

using namespace model_dialogs;

namespace {

constexpr int kParamListTabStop = 65;
// Bit 4 is the real type in both tables below.
constexpr std::int32_t kDefaultNewType = 4;

constexpr const char* kEmptyName = "Can't accept a parameter with an empty name";
constexpr const char* kPeriodOnSelect =
    "Parameter name can't include period character.  Please rename it.";
constexpr const char* kPeriodOnAccept = "Parameter name can't include period.  Please rename it.";

struct DataTypeBit {
  const char* text;
  std::int32_t bit;
};
// Text to bits, in the order the texts are tried.
constexpr std::array<DataTypeBit, 8> kTextToBits{{{"integer", 2},
                                                  {"REAL", 4},
                                                  {"string", 32},
                                                  {"Flag (Boolean)", 1},
                                                  {"Single Column Table", 8},
                                                  {"Dual Column Table", 16},
                                                  {"File-Based Table", 128},
                                                  {"Instance", 64}}};
// Bits to text: the first bit set, in this order.
constexpr std::array<DataTypeBit, 8> kBitsToText{{{"Integer", 2},
                                                  {"Real", 4},
                                                  {"string", 32},
                                                  {"Flag (Boolean)", 1},
                                                  {"Instance", 64},
                                                  {"Single Column Table", 8},
                                                  {"Dual Column Table", 16},
                                                  {"File-Based Table", 128}}};

// The tab parts name from description, and the list's tab stop lines the descriptions up in a
// column.
std::string ParamLine(const skemora::CParmDefn& definition) {
  return definition.name + "\t" + definition.description;
}

// A drop-down list takes a text as its first item that starts with it, without case; a text
// no item starts with leaves the selection as it was.
void SelectDataType(QComboBox& box, const std::string& text) {
  // Both sides may differ in case: the text "string" selects the item "String". An empty text
  // matches the first item, because every string starts with it.
  const QString wanted = ToQ(text);
  for (int i = 0; i < box.count(); ++i)
    if (box.itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
      box.setCurrentIndex(i);
      return;
    }
}

}  // namespace

// These are the items of the data type box, in display order. Each must equal a text of
// kTextToBits apart from case, or choosing it would leave a parameter's type bits unchanged.
const std::vector<std::string>& ParamDataTypeTexts() {
  static const std::vector<std::string> texts{"Real",          "Integer",
                                              "Flag (Boolean)", "String",
                                              "File-Based Table", "Single Column Table",
                                              "Dual Column Table", "Instance"};
  return texts;
}

// Compares whole texts without case, so "Real" finds "REAL" and gives 4. A match returns that bit
// alone and drops the other bits of oldBits; an unknown text returns oldBits untouched.
std::int32_t ParamDataTypeBits(const std::string& text, std::int32_t oldBits) {
  const QString wanted = ToQ(text);
  for (const DataTypeBit& entry : kTextToBits)
    if (wanted.compare(QString::fromUtf8(entry.text), Qt::CaseInsensitive) == 0) return entry.bit;
  return oldBits;
}

// Returns one text even when several type bits are set: 6 holds bits 2 and 4 and gives "Integer",
// since 2 is tried first. With none of the listed bits set the text is empty, which LoadFrom
// checks for.
std::string ParamDataTypeText(std::int32_t type) {
  for (const DataTypeBit& entry : kBitsToText)
    if (type & entry.bit) return entry.text;
  return {};
}

std::int32_t ParamTypeFromControls(const std::string& text, std::int32_t oldType, bool useForInput,
                                   bool useForOutput) {
  // The usage marks are added after the lookup, because a matched data type replaces the old bits,
  // marks included.
  std::int32_t type = ParamDataTypeBits(text, oldType);
  if (useForInput) type |= kParamUsedForInput;
  if (useForOutput) type |= kParamUsedForOutput;
  return type;
}

CEditParamListDlg::CEditParamListDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Edit Parameter List");
  auto* top = new QHBoxLayout(this);

  list_ = new QListWidget(this);
  list_->setObjectName(ControlName(kParamList));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  skemora::SetListTabStops(*list_, {kParamListTabStop});
  top->addWidget(list_, 1);

  auto* fields = new QGridLayout;
  int row = 0;
  // Takes row by reference and moves it on, so the calls below stack their controls in the order
  // they are made.
  const auto labelled = [&](const char* label, QWidget* control) {
    auto* text = new QLabel(label, this);
    text->setBuddy(control);
    fields->addWidget(text, row, 0);
    fields->addWidget(control, row, 1);
    ++row;
  };
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(ControlName(kParamName));
  labelled("Parameter Name", nameEdit_);
  dataTypeBox_ = new QComboBox(this);
  dataTypeBox_->setObjectName(ControlName(kDataType));
  for (const std::string& text : ParamDataTypeTexts()) dataTypeBox_->addItem(ToQ(text));
  // Adding the first item makes it current; this leaves the box without a choice until a parameter
  // is shown.
  dataTypeBox_->setCurrentIndex(-1);
  labelled("Data Type", dataTypeBox_);
  unitsEdit_ = new QLineEdit(this);
  unitsEdit_->setObjectName(ControlName(kUnits));
  labelled("Units", unitsEdit_);
  descriptionEdit_ = new QPlainTextEdit(this);
  descriptionEdit_->setObjectName(ControlName(kDescription));
  // Tab moves on to the next control instead of typing a tab, the character ParamLine uses as its
  // separator.
  descriptionEdit_->setTabChangesFocus(true);
  descriptionEdit_->setFixedHeight(64);
  labelled("Description", descriptionEdit_);
  defaultEdit_ = new QLineEdit(this);
  defaultEdit_->setObjectName(ControlName(kDefaultValue));
  labelled("Default Value", defaultEdit_);
  inputBox_ = MakeCheck(this, "Use For Input", kUseForInput);
  outputBox_ = MakeCheck(this, "Use For Output", kUseForOutput);
  requiredBox_ = MakeCheck(this, "Is Required", kIsRequired);
  for (QCheckBox* box : {inputBox_, outputBox_, requiredBox_}) fields->addWidget(box, row++, 1);
  globalBox_ = MakeCheck(this, "Is Global", kIsGlobal);
  // isGlobal passes between member and box in UpdateData, but SaveInto and LoadFrom do not carry
  // it to or from a definition.
  MakeInert(globalBox_);
  fields->addWidget(globalBox_, row++, 1);
  // Marks the form keeps without a function.
  const std::pair<const char*, int> inert[] = {{"Is Uninteresting", 1233}, {"Is AC", 1236},
                                               {"Is Redundant", 1234},     {"Is Principal", 1235},
                                               {"Is AC only", 1237},       {"Is Noise", 1238},
                                               {"Is Nonsense", 1239}};
  for (const auto& [text, id] : inert) {
    QCheckBox* box = MakeCheck(this, text, id);
    MakeInert(box);
    fields->addWidget(box, row++, 1);
  }
  auto* editButtons = new QHBoxLayout;
  QPushButton* acceptButton = MakeButton(this, "Accept", kAccept);
  QPushButton* add = MakeButton(this, "New parameter", kNewParameter);
  QPushButton* remove = MakeButton(this, "Delete Parameter", kDeleteParameter);
  for (QPushButton* b : {acceptButton, add, remove}) editButtons->addWidget(b);
  fields->addLayout(editButtons, row++, 0, 1, 2);
  // The empty row takes up the spare height and holds the closing buttons at the bottom.
  fields->setRowStretch(row++, 1);
  auto* closeButtons = new QHBoxLayout;
  closeButtons->addStretch();
  QPushButton* ok = MakeButton(this, "OK", kOk);
  ok->setDefault(true);
  QPushButton* cancel = MakeButton(this, "Cancel", kCancel);
  closeButtons->addWidget(ok);
  closeButtons->addWidget(cancel);
  fields->addLayout(closeButtons, row++, 0, 1, 2);
  top->addLayout(fields, 1);

  QWidget* order[] = {list_,      nameEdit_, dataTypeBox_, unitsEdit_, descriptionEdit_,
                      defaultEdit_, inputBox_, outputBox_, requiredBox_, acceptButton,
                      add,        remove,    ok,           cancel};
  // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs, first
  // to last.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeParamList(); });
  connect(acceptButton, &QPushButton::clicked, this, [this] { OnAccept(); });
  connect(add, &QPushButton::clicked, this, [this] { OnNewParameter(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnDeleteParameter(); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  // Changes are made in parameters as the user works, and Cancel does not undo them. A caller that
  // wants them dropped has to check the dialog's result before using parameters.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, 420);
}

CEditParamListDlg::~CEditParamListDlg() = default;

void CEditParamListDlg::showEvent(QShowEvent* event) {
  // Loading happens on the first show only, so parameters must be filled before then. Showing the
  // dialog again keeps its current state.
  if (!initialised_) OnInitDialog();
  QDialog::showEvent(event);
}

void CEditParamListDlg::OnInitDialog() {
  initialised_ = true;
  UpdateData(true);
  // The rows have to exist before a line can be selected.
  FillList();
  // Nothing was selected before: the selection change commits nothing and shows the first.
  SelectLine(*list_, parameters.empty() ? -1 : 0);
  OnSelchangeParamList();
}

// Copies between members and widgets, towards the widgets when toControls is true. The selected
// line is one of these values, so reading overwrites listSelection; a handler that needs the
// former line must save it first.
void CEditParamListDlg::UpdateData(bool toControls) {
  if (toControls) {
    SelectLine(*list_, listSelection);
    nameEdit_->setText(ToQ(paramName));
    descriptionEdit_->setPlainText(ToQ(description));
    unitsEdit_->setText(ToQ(units));
    outputBox_->setChecked(useForOutput);
    inputBox_->setChecked(useForInput);
    globalBox_->setChecked(isGlobal);
    defaultEdit_->setText(ToQ(defaultValue));
    SelectDataType(*dataTypeBox_, dataTypeText);
    requiredBox_->setChecked(isRequired);
    return;
  }
  listSelection = SelectedLine(*list_);
  paramName = FromQ(nameEdit_->text());
  description = FromQ(descriptionEdit_->toPlainText());
  units = FromQ(unitsEdit_->text());
  useForOutput = outputBox_->isChecked();
  useForInput = inputBox_->isChecked();
  isGlobal = globalBox_->isChecked();
  defaultValue = FromQ(defaultEdit_->text());
  dataTypeText = FromQ(dataTypeBox_->currentText());
  isRequired = requiredBox_->isChecked();
}

void CEditParamListDlg::FillList() {
  // Clearing the list can change the selection, and the signal would run OnSelchangeParamList
  // halfway through the refill.
  const QSignalBlocker quiet(*list_);
  list_->clear();
  for (const skemora::CParmDefn& definition : parameters) list_->addItem(ToQ(ParamLine(definition)));
}

void CEditParamListDlg::ReplaceLine(int row) {
  // item gives null for a row outside the list, and then nothing is redrawn. For a row that
  // exists, parameters must hold the same index.
  if (QListWidgetItem* item = list_->item(row))
    item->setText(ToQ(ParamLine(parameters[static_cast<std::size_t>(row)])));
}

// Checks the paramName member, not the edit box, so UpdateData(false) has to come first. "gain"
// passes, while "gain.dc" and an empty name raise an alert and return false. The caller chooses
// the wording for the period case.
bool CEditParamListDlg::NameAcceptable(const char* periodMessage) const {
  if (paramName.empty()) {
    platform::Alert(kEmptyName);
    return false;
  }
  if (paramName.find('.') != std::string::npos) {
    platform::Alert(periodMessage);
    return false;
  }
  return true;
}

void CEditParamListDlg::SaveInto(skemora::CParmDefn& definition) const {
  definition.description = description;
  definition.name = paramName;
  definition.units = units;
  definition.defValue = defaultValue;
  definition.isInput = useForInput ? 1 : 0;
  definition.isOutput = useForOutput ? 1 : 0;
  definition.isRequired = isRequired ? 1 : 0;
  // The definition's present type goes in as the old bits, so a data type text that is not
  // recognised keeps the type already stored.
  definition.type = ParamTypeFromControls(dataTypeText, definition.type, useForInput, useForOutput);
}

// Fills only the members; the caller shows them with UpdateData(true). realFirst decides what a
// type without a known bit shows: "Real" when true, otherwise the text the data type box already
// had.
void CEditParamListDlg::LoadFrom(const skemora::CParmDefn& definition, bool realFirst) {
  description = definition.description;
  paramName = definition.name;
  units = definition.units;
  defaultValue = definition.defValue;
  useForInput = definition.isInput != 0;
  useForOutput = definition.isOutput != 0;
  isRequired = definition.isRequired != 0;
  if (realFirst) dataTypeText = "Real";
  const std::string text = ParamDataTypeText(definition.type);
  if (!text.empty()) dataTypeText = text;
}

// Leaves dataTypeText and listSelection alone.
void CEditParamListDlg::ClearFields() {
  paramName.clear();
  description.clear();
  units.clear();
  defaultValue.clear();
  useForInput = useForOutput = isRequired = false;
}

void CEditParamListDlg::OnSelchangeParamList() {
  const int previous = listSelection;
  UpdateData(false);
  const int count = static_cast<int>(parameters.size());
  // No line was selected before when previous is -1, and an index past the end has no parameter to
  // save into.
  if (previous >= 0 && previous < count) {
    // A refused name keeps the line it belongs to selected: the controls still show that
    // parameter, and the next change of selection must commit them into it, not another.
    if (!NameAcceptable(kPeriodOnSelect)) {
      listSelection = previous;
      SelectLine(*list_, previous);
      return;
    }
    SaveInto(parameters[static_cast<std::size_t>(previous)]);
    ReplaceLine(previous);
  }
  if (listSelection >= 0 && listSelection < count)
    LoadFrom(parameters[static_cast<std::size_t>(listSelection)], true);
  UpdateData(true);
}

// Loads the selected parameter into the widgets without saving what they held, so callers must
// store first whatever is to be kept. The opening read picks up the line selected in the list.
void CEditParamListDlg::ShowSelected() {
  UpdateData(false);
  if (listSelection >= 0 && listSelection < static_cast<int>(parameters.size()))
    LoadFrom(parameters[static_cast<std::size_t>(listSelection)], false);
  UpdateData(true);
}

// Stores the fields into the selected parameter and moves on to the next line, so that repeated
// use walks through the list. An empty list gains a first parameter from the fields if they hold a
// usable name.
void CEditParamListDlg::OnAccept() {
  UpdateData(false);
  // An empty list with nothing named has nothing to accept (OK after the last parameter was
  // deleted).
  if (parameters.empty() && paramName.empty()) return;
  if (!NameAcceptable(kPeriodOnAccept)) return;
  if (parameters.empty()) {
    skemora::CParmDefn made;
    SaveInto(made);
    parameters.push_back(std::move(made));
    list_->addItem(ToQ(ParamLine(parameters.back())));
    listSelection = 0;
    SelectLine(*list_, 0);
  }
  const int count = static_cast<int>(parameters.size());
  // With parameters present but no line selected, there is nowhere to store the fields.
  if (listSelection < 0 || listSelection >= count) return;
  SaveInto(parameters[static_cast<std::size_t>(listSelection)]);
  ReplaceLine(listSelection);
  UpdateData(true);
  listSelection = listSelection + 1 < count ? listSelection + 1 : 0;
  SelectLine(*list_, listSelection);
  ShowSelected();
}

void CEditParamListDlg::OnNewParameter() {
  UpdateData(false);
  skemora::CParmDefn made;
  made.name = "NewParam";
  made.defValue = "0";
  made.type = kDefaultNewType;
  parameters.push_back(std::move(made));
  list_->addItem(ToQ(ParamLine(parameters.back())));
  // The new parameter is the last one, and UpdateData(true) must select its line before
  // ShowSelected, which starts by reading the selection back from the list.
  listSelection = static_cast<int>(parameters.size()) - 1;
  UpdateData(true);
  ShowSelected();
}

void CEditParamListDlg::OnDeleteParameter() {
  UpdateData(false);
  const int count = static_cast<int>(parameters.size());
  if (listSelection >= 0 && listSelection < count) {
    parameters.erase(parameters.begin() + listSelection);
    {
      // Removing the selected row changes the selection. Unblocked, the signal would run
      // OnSelchangeParamList, which could save the deleted parameter's fields into another one.
      const QSignalBlocker quiet(*list_);
      // takeItem hands the item over to the caller, who has to delete it.
      delete list_->takeItem(listSelection);
    }
    if (listSelection >= count - 1) listSelection = count - 2;
    // Nothing left to show: the deleted parameter's values go from the controls too, so
    // that OK does not make it again.
    if (listSelection < 0) ClearFields();
  }
  UpdateData(true);
  ShowSelected();
}

void CEditParamListDlg::OnOK() {
  // Goes through the same steps as the Accept button, so edits still in the fields of the selected
  // line are stored before closing if the name passes.
  OnAccept();
  accept();
}

}  // namespace kettrin
