/*
 * Edits a list of parameter definitions and their values in a dialog that works on its own
 * UserParamsEdit and hands it back after OK. Definitions, values and list lines run in parallel,
 * so one row number addresses all three. listSel_ is the row whose data the fields show, and it
 * can differ from the list's current row while a selection change is being handled. Text typed
 * into the fields reaches the definition and value only through Commit, so whatever loads another
 * row commits first, except deletion. Select moves the highlight silently, after which the caller
 * sets listSel_ and calls Load itself.
 */
#include "skemora/UserParamsDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "skemora/ParamListEditor.h"
#include "DialogText.h"

namespace skemora {

namespace {

constexpr std::int32_t kBitNumber = 4, kBitFlag = 1, kBitString = 0x20;
// Indexed by the data type box's row, so the order must match both the items added to that box and
// the results of DataTypeOf.
constexpr std::int32_t kDataBits[3] = {kBitNumber, kBitFlag, kBitString};

// The data type a definition's type word gives; -1 for none of the three.
int DataTypeOf(std::int32_t type) {
  // The order decides when several bits are set: 0x24 gives 0 (number) and 0x21 gives 2 (string),
  // so the flag bit counts only when it stands without the other two.
  if (type & kBitNumber) return 0;
  if (type & kBitString) return 2;
  if (type & kBitFlag) return 1;
  return -1;
}

}  // namespace

CUserParamsDlg::CUserParamsDlg(const UserParamsEdit& edit, QWidget* parent)
    : QDialog(parent), edit_(edit) {
  setWindowTitle("Edit user-defined parameters");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Name, description, value"));
  list_ = new QListWidget;
  list_->setObjectName("params");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Lines hold name, description and value separated by tabs, so the columns need a tab stop.
  SetListTabStops(*list_, {65});
  layout->addWidget(list_, 1);

  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  name_ = new QLineEdit;
  name_->setObjectName("paramName");
  description_ = new QPlainTextEdit;
  description_->setObjectName("description");
  description_->setMaximumHeight(60);
  dataType_ = new QComboBox;
  dataType_->setObjectName("dataType");
  dataType_->addItems({"Number", "Flag (Boolean)", "String"});
  dataType_->setCurrentIndex(-1);
  value_ = new QLineEdit;
  value_->setObjectName("value");
  flag_ = new QComboBox;
  flag_->setObjectName("flagValue");
  flag_->addItems({"True", "False"});
  flag_->setCurrentIndex(-1);
  auto* valueRow = new QHBoxLayout;
  valueRow->addWidget(value_, 1);
  valueRow->addWidget(flag_, 1);
  int row = 0;
  grid->addWidget(new QLabel("Parameter Name"), row, 0);
  grid->addWidget(name_, row++, 1);
  grid->addWidget(new QLabel("Description"), row, 0);
  grid->addWidget(description_, row++, 1);
  grid->addWidget(new QLabel("Data Type"), row, 0);
  grid->addWidget(dataType_, row++, 1);
  grid->addWidget(new QLabel("Value"), row, 0);
  grid->addLayout(valueRow, row++, 1);

  auto* buttons = new QHBoxLayout;
  new_ = new QPushButton("New Parameter");
  new_->setObjectName("newParameter");
  delete_ = new QPushButton("Delete Parameter");
  delete_->setObjectName("deleteParameter");
  accept_ = new QPushButton("Accept Parameter");
  accept_->setObjectName("acceptParameter");
  for (QPushButton* b : {new_, delete_, accept_}) {
    // Push buttons in a QDialog are auto-default, so Enter in a field could otherwise press one of
    // these instead of OK.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  layout->addLayout(buttons);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);

  // Filled before the signals are connected, so adding lines cannot start a commit.
  for (std::size_t i = 0; i < edit_.defs.size(); ++i) {
    const CValue* value = i < edit_.values.size() ? edit_.values[i].get() : nullptr;
    list_->addItem(Q(edit_.defs[i]->name) + "\t" + Q(edit_.defs[i]->description) + "\t" +
                   (value ? Q(value->GetGivenText()) : QString()));
  }
  flag_->hide();
  connect(list_, &QListWidget::currentRowChanged, this, [this](int r) { SelectionChanged(r); });
  connect(dataType_, &QComboBox::currentIndexChanged, this, [this] { ShowValueControl(); });
  connect(new_, &QPushButton::clicked, this, [this] { NewParameter(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteParameter(); });
  connect(accept_, &QPushButton::clicked, this, [this] { AcceptParameter(); });
  // Comes after the connections, because currentRowChanged is what loads the first parameter into
  // the fields.
  list_->setCurrentRow(list_->count() > 0 ? 0 : -1);
  resize(560, 520);
}

QString CUserParamsDlg::Line(int row) const {
  const CParmDefn& def = *edit_.defs[row];
  return Q(def.name) + "\t" + Q(def.description) + "\t" + Q(edit_.values[row]->GetText());
}

// Cuts white space at the end only: "  R1  " becomes "  R1", and a name of blanks alone becomes
// empty and is refused as such.
QString CUserParamsDlg::TrimmedName() const {
  QString name = name_->text();
  while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
  return name;
}

// The list's selection moved without committing or loading anything.
void CUserParamsDlg::Select(int row) {
  // With signals on, the move would run SelectionChanged, which commits the fields into the row
  // that listSel_ still names.
  list_->blockSignals(true);
  list_->setCurrentRow(row);
  list_->blockSignals(false);
}

void CUserParamsDlg::SelectionChanged(int row) {
  // The list has already moved to the new row, but the fields still belong to this one.
  const int old = listSel_;
  name_->setText(TrimmedName());
  if (Valid(old) && row != old) {
    if (name_->text().isEmpty()) {
      platform::Alert(kEmptyParamName);
      Select(old);
      return;
    }
    if (name_->text().contains('.')) {
      platform::Alert(kPeriodOnLeaving);
      // The fields still show the old line's texts: the old line stays chosen, so that they
      // are never committed into the new one.
      Select(old);
      return;
    }
    // Must precede Load, which overwrites the fields with the new row's texts.
    Commit(old);
    list_->item(old)->setText(Line(old));
  }
  listSel_ = row;
  Load(row);
}

void CUserParamsDlg::Load(int row) {
  name_->setText(TrimmedName());
  // Row -1, as after deleting the last parameter, leaves the other fields as they are.
  if (!Valid(row)) return;
  const CParmDefn& def = *edit_.defs[row];
  description_->setPlainText(Q(def.description));
  name_->setText(Q(def.name));
  const int type = DataTypeOf(def.type);
  if (type >= 0) {
    // ShowValueControl is called directly below, which also covers the case where the index does
    // not change and no signal would come.
    dataType_->blockSignals(true);
    dataType_->setCurrentIndex(type);
    dataType_->blockSignals(false);
  }
  ShowValueControl();
  const QString text = Q(edit_.values[row]->GetText());
  // The match ignores case, so "TRUE" selects "True"; any other text gives -1 and clears the
  // choice. Only the control in use is filled.
  if (dataType_->currentIndex() == kFlag)
    flag_->setCurrentIndex(flag_->findText(text, Qt::MatchFixedString));
  else
    value_->setText(text);
}

void CUserParamsDlg::ShowValueControl() {
  const bool flag = dataType_->currentIndex() == kFlag;
  flag_->setVisible(flag);
  value_->setVisible(!flag);
}

// Writes the fields into the given row, which must be valid. The name is not checked and the list
// line is not refreshed here; both are left to the callers.
void CUserParamsDlg::Commit(int row) {
  CParmDefn& def = *edit_.defs[row];
  def.description = S(description_->toPlainText());
  def.name = S(TrimmedName());
  def.isInput = 1;
  const int type = dataType_->currentIndex();
  // A chosen type replaces the whole type word, so String gives 0x20 | kParmSet and other bits are
  // dropped. With nothing chosen the old word stays and gains kParmSet.
  def.type = (type >= 0 ? kDataBits[type] : def.type) | kParmSet;
  CValue& value = *edit_.values[row];
  // Decided by the type just stored, so after a change of type the value is read from the control
  // that belongs to the new type.
  switch (DataTypeOf(def.type)) {
    case kNumber:
      value.SetRealFromText(S(value_->text()));
      break;
    case kFlag:
      value.SetFlagFromText(S(flag_->currentText()));
      break;
    case kString:
      value.SetString(S(value_->text()));
      break;
    default:
      break;
  }
}

// Commits the shown parameter and moves on to the next one. Returns false only when a period in
// the name is refused.
bool CUserParamsDlg::AcceptParameter() {
  if (edit_.defs.empty()) {
    edit_.defs.push_back(std::make_shared<CParmDefn>());
    edit_.defs.back()->defValue = "0";
    edit_.values.push_back(std::make_shared<CValue>());
    const int row = static_cast<int>(edit_.defs.size()) - 1;
    Commit(row);
    list_->addItem(Line(row));
    Select(row);
    listSel_ = row;
  }
  if (!Valid(listSel_)) return true;
  if (TrimmedName().contains('.')) {
    platform::Alert(kPeriodOnAccept);
    return false;
  }
  Commit(listSel_);
  list_->item(listSel_)->setText(Line(listSel_));
  // Wraps at the end: of three lines, row 1 leads to 2 and row 2 to 0. A single line leads back to
  // itself and is loaded again, showing the value as stored.
  const int next = listSel_ + 1 < list_->count() ? listSel_ + 1 : 0;
  Select(next);
  listSel_ = next;
  Load(next);
  return true;
}

void CUserParamsDlg::NewParameter() {
  // The shown parameter is committed as leaving its line would, so that what was typed into it
  // is not lost when the new one is loaded.
  if (Valid(listSel_)) {
    name_->setText(TrimmedName());
    if (name_->text().isEmpty()) {
      platform::Alert(kEmptyParamName);
      return;
    }
    if (name_->text().contains('.')) {
      platform::Alert(kPeriodOnLeaving);
      return;
    }
    Commit(listSel_);
    list_->item(listSel_)->setText(Line(listSel_));
  }
  auto def = std::make_shared<CParmDefn>();
  def->name = "NewParam";
  def->defValue = "0";
  def->type = kBitNumber;  // SET once first committed
  edit_.defs.push_back(def);
  edit_.values.push_back(std::make_shared<CValue>());
  const int row = static_cast<int>(edit_.defs.size()) - 1;
  list_->addItem(Line(row));
  // The previous parameter was committed above, so the silent move loses nothing.
  Select(row);
  listSel_ = row;
  Load(row);
}

// Nothing is committed here: the fields belong to the parameter being removed, and Load replaces
// them with its neighbour's.
void CUserParamsDlg::DeleteParameter() {
  if (!Valid(listSel_)) return;
  int row = listSel_;
  edit_.defs.erase(edit_.defs.begin() + row);
  edit_.values.erase(edit_.values.begin() + row);
  // takeItem moves the current row; with signals on, SelectionChanged could commit the removed
  // parameter's fields into its neighbour.
  list_->blockSignals(true);
  // takeItem gives up ownership of the item, so it has to be deleted here.
  delete list_->takeItem(row);
  list_->blockSignals(false);
  // The following parameter takes the freed row. Deleting row 2 of three selects row 1; deleting
  // the only one gives -1, meaning no selection.
  if (row >= static_cast<int>(edit_.defs.size())) --row;
  Select(row);
  listSel_ = row;
  Load(row);
}

void CUserParamsDlg::accept() {
  // A refused name keeps that parameter as it was; the dialog closes all the same.
  AcceptParameter();
  QDialog::accept();
}

// The caller's edit is assigned only after OK; Cancel returns false before that.
bool QtUserParamsDialogs::EditUserParams(UserParamsEdit& edit) {
  CUserParamsDlg dialog(edit, parent_ ? parent_ : QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  edit = dialog.Params();
  return true;
}

}  // namespace skemora
