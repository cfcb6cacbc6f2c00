/*
 * Puts up modal Qt dialogs that settle a model name conflict, ask for a model name or edit a text,
 * and hands each answer back as an optional. Every QtModelDialogs call builds its dialog on the
 * stack under parent_, blocks in exec(), and reads the answer while the dialog still exists. An
 * end other than Accepted gives nullopt, so a caller can tell a dismissed dialog from an answer.
 * The dialog id passed in picks captions, labels and buttons, which lets one class serve several
 * questions.
 */
#include "skemora/ModelDialogWidgets.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/EditTextFieldDlg.h"

namespace skemora {

namespace {

struct ConflictTexts {
  const char* caption;
  const char* intro;
  // The position is the answer: Choice() returns the index of the checked button, so these texts,
  // kChoiceNames and the kConflict constants must keep one order. Swapping two texts would make a
  // click mean the other action.
  const char* choices[3];
  const char* note;
};

constexpr ConflictTexts kMacroTexts{
    "Macromodel Conflict",
    "A macromodel with the same name but with different content is currently in use in this "
    "circuit.",
    {"Replace the existing macromodel in this circuit with this new macromodel.",
     "Make the new macromodel unique.  Don't change the existing macromodels in this circuit.",
     "Use the existing macromodel in this circuit.  Disregard the new macromodel."},
    "(You will lose changes you made to the behavior in this circuit.)"};

constexpr ConflictTexts kProcessTexts{
    "Process Model Conflict",
    "A process model with the same name but with different content is currently in use in this "
    "circuit.  ",
    {"Replace the existing process model in the this circuit with this new process model.",
     "Make the new process model unique.  Don't change the existing process models in this circuit",
     "Use the existing process model in this circuit.  Disregard the new process model."},
    "(You will lose changes you made to the process model in this circuit.)"};

// Object names, not shown to the user; findChild() can reach a button by them, as the tests do
// with "makeUnique".
constexpr const char* kChoiceNames[3] = {"replace", "makeUnique", "useExisting"};

QString Q(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ModelConflictDialog::ModelConflictDialog(int dialog, const QString& newTitle, QWidget* parent)
    : QDialog(parent) {
  // An id other than kProcessModelConflictDialog gets the macromodel texts.
  const ConflictTexts& texts = dialog == kProcessModelConflictDialog ? kProcessTexts : kMacroTexts;
  setWindowTitle(Q(texts.caption));
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(newTitle, this);
  title_->setObjectName("newModelTitle");
  layout->addWidget(title_);
  auto* intro = new QLabel(Q(texts.intro), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    choices_[i] = new QRadioButton(Q(texts.choices[i]), this);
    choices_[i]->setObjectName(kChoiceNames[i]);
    group->addButton(choices_[i], i);
    layout->addWidget(choices_[i]);
    // The warning about lost changes belongs to the replace choice alone, so it goes into the
    // layout right after that button and is indented beneath it.
    if (i == kConflictReplace) {
      auto* note = new QLabel(Q(texts.note), this);
      note->setIndent(24);
      layout->addWidget(note);
    }
  }
  // With one button checked from the start, pressing OK at once answers kConflictReplace. The
  // group is exclusive, so a click on another button clears this one.
  choices_[kConflictReplace]->setChecked(true);
  // No Cancel: Escape or the close box is the only other way out.
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons_);
}

int ModelConflictDialog::Choice() const {
  for (int i = 0; i < 3; ++i)
    if (choices_[i]->isChecked()) return i;
  // Fallback for the state with no button checked; it repeats the constructor's default.
  return kConflictReplace;
}

ModelNameDialog::ModelNameDialog(int dialog, const QString& oldName, QWidget* parent)
    : QDialog(parent) {
  const bool existing = dialog == kChooseExistingModelDialog;
  const bool setName = dialog == kSetModelNameDialog;
  // Ids that match neither test fall to the last title: kChangeModelNameDialog gives "Change Model
  // Name" with the "Old Name" and "New Name" labels and a Cancel button.
  setWindowTitle(setName    ? "Set Model Name"
                 : existing ? "Choose Existing Model by Name"
                            : "Change Model Name");
  auto* layout = new QVBoxLayout(this);
  if (setName) {
    auto* intro = new QLabel(
        "Enter a name for the model which is different from all other model names in open "
        "circuits.",
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
  }
  auto* form = new QFormLayout;
  old_ = new QLineEdit(oldName, this);
  old_->setObjectName("oldName");
  old_->setReadOnly(true);
  new_ = new QLineEdit(this);
  new_->setObjectName("newName");
  form->addRow(existing ? "Current Model" : "Old Name", old_);
  form->addRow(existing ? "New Model" : "New Name", new_);
  layout->addLayout(form);
  // Without a Cancel button, Escape still rejects the dialog, so AskName can return nullopt for
  // kSetModelNameDialog too.
  buttons_ = new QDialogButtonBox(
      setName ? QDialogButtonBox::Ok : QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
  // The read-only field was created first and can take focus as well, so focus is put on the new
  // name explicitly.
  new_->setFocus();
}

QString ModelNameDialog::NewName() const { return new_->text(); }

std::optional<int> QtModelDialogs::AskConflict(int dialog, const std::string& newTitle) {
  ModelConflictDialog box(dialog, Q(newTitle), parent_);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Choice();
}

// An empty field accepted with OK gives an empty string, which is distinct from the nullopt of a
// cancelled dialog.
std::optional<std::string> QtModelDialogs::AskName(int dialog, const std::string& oldName) {
  ModelNameDialog box(dialog, Q(oldName), parent_);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.NewName().toStdString();
}

std::optional<std::string> QtModelDialogs::EditText(const std::string& text) {
  platform::CEditTextFieldDlg box(parent_);
  box.SetText(Q(text));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Text().toStdString();
}

}  // namespace skemora
