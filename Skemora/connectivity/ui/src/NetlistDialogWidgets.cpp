/*
 * Builds the netlist dialogs from Qt widgets and runs them modally for code that asks through the
 * NetlistDialogs interface. Each Ask method makes its dialog on the stack, presets it, runs it,
 * and turns any result other than Accepted into nullopt, so nothing is kept between two questions.
 * The name dialogs share one base that moves text between a string member and the edit field; the
 * two file questions share the filter conversion and differ in mode and overwrite handling.
 */
#include "skemora/connectivity/NetlistDialogWidgets.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

namespace skemora {

CNameFieldDlg::CNameFieldDlg(const QString& caption, const QString& label, int editId,
                             QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QString::number(editId));
  form->addRow(label, edit_);
  layout->addLayout(form);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Set explicitly, so the captions don't depend on the platform theme or a translation.
  buttons_->button(QDialogButtonBox::Ok)->setText("OK");
  buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons_->button(QDialogButtonBox::Cancel)->setText("Cancel");
  layout->addWidget(buttons_);
  // Cancel goes straight to QDialog::reject, so it never reaches the accept below that stores the
  // text.
  connect(buttons_, &QDialogButtonBox::accepted, this, &CNameFieldDlg::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Fills the field at every run, so m_strName must be set before exec; showing the dialog by
// another call would leave the field unfilled.
int CNameFieldDlg::exec() {
  edit_->setText(QString::fromStdString(m_strName));
  return QDialog::exec();
}

// The only place where typed text reaches m_strName. An empty field is accepted and gives an empty
// name.
void CNameFieldDlg::accept() {
  m_strName = edit_->text().toStdString();
  QDialog::accept();
}

// Any resource other than kFindPartDialog gets the "Part Name" caption; the field's label and id
// are the same for both.
CPartNameDlg::CPartNameDlg(int resource, QWidget* parent)
    : CNameFieldDlg(resource == kFindPartDialog ? QStringLiteral("Find Part")
                                                : QStringLiteral("Part Name"),
                    QStringLiteral("Part Name"), 2284, parent) {}

CEditNodeNameDlg::CEditNodeNameDlg(QWidget* parent)
    : CNameFieldDlg(QStringLiteral("Edit Node Name"), QStringLiteral("Node Name"), 3083, parent) {}

CEditWireNameDlg::CEditWireNameDlg(QWidget* parent)
    : CNameFieldDlg(QStringLiteral("Edit Wire Name"), QStringLiteral("Wire Name"), 3302, parent) {}

DeckFormatDialog::DeckFormatDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Specify Deck Format"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Deck (Netlist) Format"), this);
  auto* choices = new QVBoxLayout(group);
  const char* labels[] = {"Berkeley Spice 3 format (default for Zantrax)", "PSpice format",
                          "Berkeley Spice 2G6 format (the old standard format)"};
  // The button's index is the format number that Format returns, so the order of the labels
  // matters. Sharing the group box as parent makes the radio buttons exclusive.
  for (int i = 0; i < 3; ++i) {
    choices_[i] = new QRadioButton(QString::fromLatin1(labels[i]), group);
    choices->addWidget(choices_[i]);
  }
  choices_[0]->setChecked(true);
  layout->addWidget(group);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int DeckFormatDialog::Format() const {
  for (int i = 0; i < 3; ++i)
    if (choices_[i]->isChecked()) return i;
  // Reached only if no button is checked; the constructor checks the first one.
  return 0;
}

// Takes the parts in pairs and stops at the first empty description, which the closing "||"
// produces. "Decks|*.cir||" splits into "Decks", "*.cir", "", "" and gives the single filter
// "Decks (*.cir)". An empty string gives an empty list, and a last description without a pattern
// is dropped.
QStringList NameFiltersOf(const std::string& filter) {
  const QStringList items = QString::fromStdString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < items.size(); i += 2) {
    if (items[i].isEmpty()) break;
    // The description names its patterns already; a bare one gets them appended.
    out << (items[i].contains('(') ? items[i] : items[i] + " (" + items[i + 1] + ")");
  }
  return out;
}

void SetUpSaveDialog(QFileDialog& dialog, const SaveFileQuestion& question) {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Added to a typed name that has no suffix: with "txt", "deck" becomes "deck.txt".
  dialog.setDefaultSuffix(QString::fromStdString(question.defaultExtension));
  dialog.setNameFilters(NameFiltersOf(question.filter));
  // The option is the negative of the question's flag, and is set either way so that a reused
  // dialog loses its earlier choice.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !question.promptBeforeOverwrite);
  dialog.setOption(QFileDialog::ReadOnly, false);
  // An empty folder leaves the dialog's directory as it is.
  if (!question.startFolder.empty())
    dialog.setDirectory(QString::fromStdString(question.startFolder));
}

void SetUpOpenDialog(QFileDialog& dialog, const SaveFileQuestion& question) {
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The dialog accepts only a file that exists, so promptBeforeOverwrite isn't consulted here.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QString::fromStdString(question.defaultExtension));
  dialog.setNameFilters(NameFiltersOf(question.filter));
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (!question.startFolder.empty())
    dialog.setDirectory(QString::fromStdString(question.startFolder));
}

std::optional<std::string> QtNetlistDialogs::AskPartName(const std::string& name) {
  CPartNameDlg dialog(kPartNameDialog, parent_);
  dialog.m_strName = name;
  // nullopt tells Cancel apart from OK on an empty field, which returns an empty string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.m_strName;
}

std::optional<int> QtNetlistDialogs::AskDeckFormat() {
  DeckFormatDialog dialog(parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Format();
}

std::optional<std::string> QtNetlistDialogs::AskSaveFile(const SaveFileQuestion& question) {
  QFileDialog dialog(parent_, QStringLiteral("Save As"));
  SetUpSaveDialog(dialog, question);
  // The empty check guards front() below; neither file mode lets the user pick more than one file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtNetlistDialogs::AskOpenFile(const SaveFileQuestion& question) {
  QFileDialog dialog(parent_, QStringLiteral("Open"));
  SetUpOpenDialog(dialog, question);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace skemora
