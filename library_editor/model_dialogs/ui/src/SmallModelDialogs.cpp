/*
 * Small modal dialogs that move values between public fields and controls: the kind of a new
 * model, the device editor's options, PLD and ROM text, and a two-port table. The options and text
 * dialogs load their fields into the controls at the first show, so a caller sets the fields after
 * construction and before exec. OK reads the controls back before accepting, while Cancel rejects
 * and leaves the fields alone. The PLD and ROM dialogs share the text edit, key handling and
 * line-end rules of CModelTextDlg.
 */
#include "kettrin/SmallModelDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ModelDialogControls.h"
#include "skemora/DeviceDialogWidgets.h"

namespace kettrin {

using namespace model_dialogs;

namespace {

// OK (default) and Cancel at the right of a row.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton** ok) {
  // Cancel is wired here, but OK is handed back through the pointer unconnected, as each dialog
  // has its own work to do before accepting. The caller must add the row to a layout, which then
  // takes it over.
  auto* row = new QHBoxLayout;
  row->addStretch();
  *ok = MakeButton(dialog, "OK", 1);
  (*ok)->setDefault(true);
  QPushButton* cancel = MakeButton(dialog, "Cancel", 2);
  row->addWidget(*ok);
  row->addWidget(cancel);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return row;
}

}  // namespace

// ---- New Simulation Model Type --------------------------------------------------------------

CNewSimModelTypeDlg::CNewSimModelTypeDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("New Simulation Model Type");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Select the type of model to create", this));
  list_ = new QListWidget(this);
  list_->setObjectName(ControlName(kKindList));
  // Inserted at their places: the list keeps this order, unsorted.
  for (const char* kind : kNewModelKinds) list_->addItem(QString::fromUtf8(kind));
  // No line is chosen at the start, so OK without a pick yields an empty kindText rather than the
  // first kind.
  list_->setCurrentRow(-1);
  list_->clearSelection();
  layout->addWidget(list_);
  QPushButton* ok = nullptr;
  layout->addLayout(OkCancelRow(this, &ok));
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
  resize(300, 200);
}

CNewSimModelTypeDlg::~CNewSimModelTypeDlg() = default;

// Accepts even with no line selected; callers must be ready for an empty kindText.
void CNewSimModelTypeDlg::OnOK() {
  const int row = SelectedLine(*list_);
  kindText = row >= 0 ? FromQ(list_->item(row)->text()) : std::string();
  accept();
}

// ---- Device Editor Options ------------------------------------------------------------------

CDeviceEditorOptionsDlg::CDeviceEditorOptionsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Device Editor Options");
  auto* layout = new QVBoxLayout(this);
  notes_ = MakeCheck(this, "Show Notes and Warnings during activities.", kShowNotes);
  layout->addWidget(notes_);
  auto* note = new QLabel("If false, then they are dumped to a text file named errors.txt", this);
  note->setWordWrap(true);
  layout->addWidget(note);
  style_ = new QButtonGroup(this);
  QRadioButton* tree = MakeRadio(this, "Select Part using Tree", kSelectByTree);
  QRadioButton* list = MakeRadio(this, "Select Part using List", kSelectByList);
  // The group ids 0 and 1 are the values kept in partSelectStyle; kSelectByTree and kSelectByList
  // only number the controls.
  style_->addButton(tree, 0);
  style_->addButton(list, 1);
  layout->addWidget(tree);
  layout->addWidget(list);
  layout->addStretch();
  QPushButton* ok = nullptr;
  layout->addLayout(OkCancelRow(this, &ok));
  connect(ok, &QPushButton::clicked, this, [this] {
    UpdateData(false);
    accept();
  });
  resize(340, 180);
}

CDeviceEditorOptionsDlg::~CDeviceEditorOptionsDlg() = default;

// Loads the fields once. A later show of the same dialog keeps what the controls hold instead of
// overwriting it.
void CDeviceEditorOptionsDlg::showEvent(QShowEvent* event) {
  if (!initialised_) {
    initialised_ = true;
    UpdateData(true);
  }
  QDialog::showEvent(event);
}

void CDeviceEditorOptionsDlg::UpdateData(bool toControls) {
  if (toControls) {
    notes_->setChecked(showNotes != 0);
    CheckOnly(*style_, partSelectStyle);
    return;
  }
  showNotes = notes_->isChecked() ? 1 : 0;
  // checkedId() is -1 when no radio is checked; the old style is then kept rather than replaced by
  // -1.
  if (style_->checkedId() >= 0) partSelectStyle = style_->checkedId();
}

// ---- Edit PLD properties and Edit ROM text --------------------------------------------------

CModelTextDlg::CModelTextDlg(const char* title, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(title));
  // Created here but put into no layout: each derived constructor places it in its own.
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(ControlName(kText));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The filter lets the dialog see Enter before the edit turns it into a new line.
  text_->installEventFilter(this);
}

CModelTextDlg::~CModelTextDlg() = default;

// Plain Enter acts as OK and Ctrl+Enter starts a new line, on the main keys and the keypad alike.
// Returning true keeps the edit from handling the same key again; other keys pass through.
bool CModelTextDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (key->modifiers() & Qt::ControlModifier)
        text_->insertPlainText("\n");
      else
        OnOK();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CModelTextDlg::showEvent(QShowEvent* event) {
  if (!initialised_) {
    initialised_ = true;
    UpdateData(true);
  }
  QDialog::showEvent(event);
}

// The edit works with bare "\n". "A\r\nB" is shown as "A\nB" and goes back as "A\r\nB", while a
// text that had no "\r\n" comes back with "\n" alone.
void CModelTextDlg::UpdateData(bool toControls) {
  if (toControls) {
    text_->setPlainText(ToQ(text).remove(QChar('\r')));
    return;
  }
  QString typed = text_->toPlainText();
  // text still holds the old value here and tells which line ends to restore, so this test must
  // come before the assignment below.
  if (text.find("\r\n") != std::string::npos) typed.replace("\n", "\r\n");
  text = FromQ(typed);
}

// Reached from the OK button and from Enter in the edit; the text must be read back before
// accept() ends exec.
void CModelTextDlg::OnOK() {
  UpdateData(false);
  accept();
}

CEditPLDPropsDlg::CEditPLDPropsDlg(QWidget* parent) : CModelTextDlg("Edit PLD properties", parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_, 1);
  auto* box = new QGroupBox("Data File Format", this);
  auto* radios = new QHBoxLayout(box);
  formats_ = new QButtonGroup(this);
  // The order of the entries matters: the index becomes the group id and so the stored format, 0
  // for the custom table, 1 for Espresso, 2 for equations. The id member only numbers the control.
  const struct {
    const char* text;
    int id;
  } kFormats[] = {{"Custom Table", kCustomTable},
                  {"Espresso Table", kEspressoTable},
                  {"Equations (PALASM style)", kEquations}};
  for (int f = 0; f < 3; ++f) {
    QRadioButton* radio = MakeRadio(box, kFormats[f].text, kFormats[f].id);
    formats_->addButton(radio, f);
    radios->addWidget(radio);
  }
  layout->addWidget(box);
  QPushButton* ok = nullptr;
  layout->addLayout(OkCancelRow(this, &ok));
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  resize(480, 360);
}

CEditPLDPropsDlg::~CEditPLDPropsDlg() = default;

// The base moves the text and this adds the format, in both directions. With no radio checked the
// format keeps its value.
void CEditPLDPropsDlg::UpdateData(bool toControls) {
  CModelTextDlg::UpdateData(toControls);
  if (toControls)
    CheckOnly(*formats_, format);
  else if (formats_->checkedId() >= 0)
    format = static_cast<std::int16_t>(formats_->checkedId());
}

CEditROMTextDlg::CEditROMTextDlg(QWidget* parent) : CModelTextDlg("Edit ROM text", parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_, 1);
  QPushButton* ok = nullptr;
  layout->addLayout(OkCancelRow(this, &ok));
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  resize(420, 320);
}

CEditROMTextDlg::~CEditROMTextDlg() = default;

// ---- Two-port data --------------------------------------------------------------------------

bool EditTwoPortTable(std::string& text, QWidget* parent) {
  // Only the table text goes in and comes out; the other members of edit keep their defaults. The
  // caller's text is written after an accepted dialog alone, so false means it is unchanged.
  skemora::TwoPortEdit edit;
  edit.tableText = text;
  skemora::CTwoPortDataDlg dialog(edit, parent, skemora::CTwoPortDataDlg::Form::kTableOnly);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply(edit);
  text = edit.tableText;
  return true;
}

}  // namespace kettrin
