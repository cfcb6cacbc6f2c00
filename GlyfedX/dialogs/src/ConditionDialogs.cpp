/*
 * Runs the modal dialogs that edit a condition or a click operation, each in a pin and a state
 * form. A caller fills the members, calls exec() and reads them back after Accepted; exec() moves
 * them into the widgets and out again. StateColorsDlg supplies the True and False groups, whose
 * colour buttons write straight into members that the previews read through pointers. The
 * condition dialogs therefore restore the colours on Cancel, while the operation dialogs, having
 * none, just leave their members alone.
 */
#include "glyfedx/ConditionDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/fonts/FontAndColorChooser.h"
#include "glyfedx/TGraphicObject.h"
#include "glyfedx/ViewDialogs.h"
#include "platform/Messages.h"

namespace glyfedx {
namespace {

// The items follow the order of the codes, not of the table, and a code without a row adds
// nothing. NoInsert keeps typed text from becoming an item on Enter.
QComboBox* CodeList(QWidget* parent, const char* id, std::initializer_list<int> codes,
                    std::span<const CodeText> texts) {
  auto* list = new QComboBox(parent);
  list->setObjectName(id);
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  for (int code : codes)
    for (const CodeText& row : texts)
      if (row.code == code) list->addItem(row.text);
  return list;
}

// The first item that begins with the text, ignoring case; else the text as typed.
void SelectText(QComboBox* list, const std::string& text) {
  // An empty text selects the first item, because every string starts with the empty one.
  const QString wanted = QString::fromStdString(text);
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
      list->setCurrentIndex(i);
      return;
    }
  // Dropping the index clears the edit line of an editable list, so the text has to be set after
  // it.
  list->setCurrentIndex(-1);
  list->setEditText(wanted);
}

QLineEdit* Field(QWidget* parent, const char* id) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(id);
  return edit;
}

// Both signals go to virtual slots of QDialog, so OK reaches an override such as
// CConditionDlg::accept() before the dialog closes.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// The integer of "Value"; a refusal when it is not one.
bool ValueOk(QLineEdit* value, const char* caption) {
  // Spaces around the number are ignored; an empty field, "1.5" or a number beyond int is refused.
  // The same conversion in exec() can then rely on succeeding.
  bool isNumber = false;
  value->text().trimmed().toInt(&isNumber);
  if (isNumber) return true;
  platform::ShowMessage(kEnterInteger, caption, platform::Buttons::Ok, platform::Icon::Warning);
  value->setFocus();
  value->selectAll();
  return false;
}

}  // namespace

// Keeps pointers, not colours, so each repaint shows what the dialog's members hold at that
// moment. The colours must live as long as the widget can paint.
StatePreview::StatePreview(QWidget* parent, const ColorRef* fill, const ColorRef* border)
    : QFrame(parent), fill_(fill), border_(border) {
  setMinimumSize(60, 40);
}

void StatePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The inset below depends on this width. In a widget 60 wide the edge runs from 1.5 to 58.5, and
  // the pen reaches 1.5 to either side, so the border covers 0 to 3 and 57 to 60.
  QPen pen(common::ToQColor(*border_), 3);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(common::ToQColor(*fill_));
  // The rectangle one pixel inside the frame, the pen centred on its edge.
  painter.drawRect(QRectF(rect().adjusted(1, 1, -1, -1)).adjusted(0.5, 0.5, -0.5, -0.5));
}

StateColorsDlg::StateColorsDlg(QWidget* parent) : QDialog(parent) { setWindowTitle("Condition"); }

// The flag picks the members and ids of one state once; from then on the preview and both buttons
// share the same two colour pointers.
QWidget* StateColorsDlg::StateGroup(const char* title, bool state) {
  auto* group = new QGroupBox(title, this);
  auto* layout = new QVBoxLayout(group);
  auto* visible = new QCheckBox("Visible", group);
  visible->setObjectName(state ? "2653" : "2655");
  auto* fill = new QPushButton("Fill Color...", group);
  fill->setObjectName(state ? "2228" : "2242");
  auto* border = new QPushButton("Border Color...", group);
  border->setObjectName(state ? "2221" : "2235");
  // Push buttons in a dialog are auto-default, so Enter could otherwise open a colour chooser
  // instead of pressing OK.
  for (QPushButton* button : {fill, border}) button->setAutoDefault(false);
  ColorRef* fillColor = state ? &m_crTrueFill : &m_crFalseFill;
  ColorRef* borderColor = state ? &m_crTrueBorder : &m_crFalseBorder;
  auto* preview = new StatePreview(group, fillColor, borderColor);
  preview->setObjectName(state ? "2657" : "2661");
  (state ? truePreview_ : falsePreview_) = preview;
  (state ? visibleTrue_ : visibleFalse_) = visible;
  layout->addWidget(visible);
  layout->addWidget(preview, 1);
  layout->addWidget(fill);
  layout->addWidget(border);
  // The colour dialog starts at the member's colour; the previews repaint however it ends.
  for (auto [button, color] : {std::pair{fill, fillColor}, std::pair{border, borderColor}})
    connect(button, &QPushButton::clicked, this, [this, color] {
      // A picked colour lands in the member at once, before OK, which is why exec() has to keep
      // the preset colours.
      ChooseColor(this, *color);
      truePreview_->update();
      falsePreview_->update();
    });
  return group;
}

// Must run before LoadStates(), which uses the check boxes made here. The cast below is unchecked,
// so the layout has to be a QBoxLayout; both callers pass a QVBoxLayout.
void StateColorsDlg::AddStateGroups(QLayout* layout) {
  auto* row = new QHBoxLayout;
  row->addWidget(StateGroup("True State", true));
  row->addWidget(StateGroup("False State", false));
  static_cast<QBoxLayout*>(layout)->addLayout(row);
  buttons_ = OkCancel(this);
  layout->addWidget(buttons_);
}

void StateColorsDlg::LoadStates() {
  visibleTrue_->setChecked(m_bVisibleTrue != 0);
  visibleFalse_->setChecked(m_bVisibleFalse != 0);
}

void StateColorsDlg::StoreStates() {
  m_bVisibleTrue = visibleTrue_->isChecked() ? 1 : 0;
  m_bVisibleFalse = visibleFalse_->isChecked() ? 1 : 0;
}

// ---- Condition ------------------------------------------------------------------------------

CConditionDlg::CConditionDlg(QWidget* parent) : StateColorsDlg(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  condition_ = CodeList(this, "2649", {0, 1, 2, 3, 4, 5}, ConditionTexts());
  pinName_ = Field(this, "2029");
  value_ = Field(this, "2372");
  form->addRow("Condition to evaluate upon click", condition_);
  form->addRow("Related Pin Name", pinName_);
  form->addRow("Value", value_);
  layout->addLayout(form);
  AddStateGroups(layout);
}

int CConditionDlg::exec() {
  // The colours are members; a Cancel hands back the preset ones.
  const ColorRef preset[] = {m_crTrueFill, m_crFalseFill, m_crTrueBorder, m_crFalseBorder};
  // The widgets are refilled on each call, so text left from a cancelled run does not come back.
  SelectText(condition_, m_strCondition);
  pinName_->setText(QString::fromStdString(m_strPinName));
  value_->setText(QString::number(m_nValue));
  LoadStates();
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) {
    m_strCondition = condition_->currentText().toStdString();
    m_strPinName = pinName_->text().toStdString();
    m_nValue = value_->text().trimmed().toInt();
    StoreStates();
  } else {
    // The indices must match the order of the preset array. The other members need no undo, as
    // they are written only after Accepted.
    m_crTrueFill = preset[0];
    m_crFalseFill = preset[1];
    m_crTrueBorder = preset[2];
    m_crFalseBorder = preset[3];
  }
  return result;
}

void CConditionDlg::accept() {
  if (ValueOk(value_, "Condition")) QDialog::accept();
}

CStateConditionDlg::CStateConditionDlg(QWidget* parent) : StateColorsDlg(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  stateParam_ = Field(this, "1344");
  form->addRow("State Parameter", stateParam_);
  layout->addLayout(form);
  AddStateGroups(layout);
}

int CStateConditionDlg::exec() {
  const ColorRef preset[] = {m_crTrueFill, m_crFalseFill, m_crTrueBorder, m_crFalseBorder};
  stateParam_->setText(QString::fromStdString(m_strStateParam));
  LoadStates();
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) {
    m_strStateParam = stateParam_->text().toStdString();
    StoreStates();
  } else {
    m_crTrueFill = preset[0];
    m_crFalseFill = preset[1];
    m_crTrueBorder = preset[2];
    m_crFalseBorder = preset[3];
  }
  return result;
}

// ---- Operation ------------------------------------------------------------------------------

COperationDlg::COperationDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Operation");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  operation_ = CodeList(this, "2646", {0, 1, 2, 3, 4, 5, 6, 7}, OperationTexts());
  value_ = Field(this, "2372");
  pinName_ = Field(this, "2029");
  form->addRow("Operation to perform upon click", operation_);
  form->addRow("Value", value_);
  form->addRow("Related Pin Name", pinName_);
  layout->addLayout(form);
  buttons_ = OkCancel(this);
  layout->addWidget(buttons_);
}

int COperationDlg::exec() {
  SelectText(operation_, m_strOperation);
  value_->setText(QString::number(m_nValue));
  pinName_->setText(QString::fromStdString(m_strPinName));
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) {
    m_strOperation = operation_->currentText().toStdString();
    m_nValue = value_->text().trimmed().toInt();
    m_strPinName = pinName_->text().toStdString();
  }
  return result;
}

void COperationDlg::accept() {
  if (ValueOk(value_, "Operation")) QDialog::accept();
}

CStateOperationDlg::CStateOperationDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Operation");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  operation_ = CodeList(this, "2646", {0, 8, 9, 10}, OperationTexts());
  // This field has the id 2029, which is the pin name's in COperationDlg; the state parameter of
  // CStateConditionDlg has 1344.
  stateParam_ = Field(this, "2029");
  form->addRow("Operation to perform upon click", operation_);
  form->addRow("State Parameter", stateParam_);
  layout->addLayout(form);
  buttons_ = OkCancel(this);
  layout->addWidget(buttons_);
}

int CStateOperationDlg::exec() {
  SelectText(operation_, m_strOperation);
  stateParam_->setText(QString::fromStdString(m_strStateParam));
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) {
    m_strOperation = operation_->currentText().toStdString();
    m_strStateParam = stateParam_->text().toStdString();
  }
  return result;
}

}  // namespace glyfedx
