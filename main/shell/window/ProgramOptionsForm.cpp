/*
 * Builds an options dialog by hand and carries a set of program options between its controls and
 * the application object. The caller runs the sequence, LoadFrom before showing and StoreTo after
 * acceptance, since the form itself calls neither. Radio choices are held as button ids in two
 * QButtonGroups, where id 0 stands for the true value of the matching flag. A separate tool button
 * writes some of the options straight from the controls to the settings and leaves the application
 * object's option fields alone.
 */
#include "ProgramOptionsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "ShellDialogs.h"
#include "platform/Messages.h"
#include "appClass.h"

namespace zantrax {

namespace {

// The buttons get ids 0, 1 and so on in the order of items, so the caption order decides what the
// index getters return. The group comes back through the reference and is owned by the box, so
// neither needs deleting by hand.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const char* caption,
                      std::initializer_list<const char*> items, QButtonGroup*& group) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  int id = 0;
  for (const char* item : items) {
    auto* radio = new QRadioButton(item, box);
    group->addButton(radio, id++);
    layout->addWidget(radio);
  }
  return box;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  return c;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // QDialog makes its push buttons auto-default, which would let Enter press whichever one has the
  // focus, such as a folder button. With this off, Enter goes to OK, the one button made default.
  b->setAutoDefault(false);
  return b;
}

// An index without a button, such as -1, clears the group. A valid one only checks its button, and
// the exclusive group then unchecks the former one itself.
void SetIndex(QButtonGroup* group, int index) {
  if (QAbstractButton* b = group->button(index)) {
    b->setChecked(true);
    return;
  }
  // No item chosen: the group must let go of its checked button first.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  // Exclusive again, or later clicks could leave both items checked.
  group->setExclusive(true);
}

}  // namespace

TFormProgramOptions::TFormProgramOptions(shell::TApp& app, QWidget* owner)
    : QDialog(owner), m_app(app) {
  setObjectName("FormProgramOptions");
  setWindowTitle("Program Options");
  auto* layout = new QVBoxLayout(this);

  GroupBoxSave = new QGroupBox("Project Save Options", this);
  GroupBoxSave->setObjectName("GroupBoxSave");
  auto* save = new QVBoxLayout(GroupBoxSave);
  CheckBoxSaveGraphs = Check(GroupBoxSave, "CheckBoxSaveGraphs", "Save Open graphs along with Project");
  CheckBoxEmbedSchematics =
      Check(GroupBoxSave, "CheckBoxEmbedSchematics", "Embed schematics within project");
  CheckBoxAutosave = Check(GroupBoxSave, "CheckBoxAutosave", "Use Autosave");
  save->addWidget(CheckBoxSaveGraphs);
  save->addWidget(CheckBoxEmbedSchematics);
  save->addWidget(CheckBoxAutosave);
  auto* numbers = new QFormLayout;
  LMDAutosavePeriod = new QSpinBox(GroupBoxSave);
  LMDAutosavePeriod->setObjectName("LMDAutosavePeriod");
  // The spin box clamps what LoadFrom gives it: a period of 200000 would show as 100000, and
  // StoreTo would then hand 100000 back.
  LMDAutosavePeriod->setRange(0, 100000);
  numbers->addRow("Autosave Period", LMDAutosavePeriod);
  LMDSpinEditNumMRUfiles = new QSpinBox(GroupBoxSave);
  LMDSpinEditNumMRUfiles->setObjectName("LMDSpinEditNumMRUfiles");
  LMDSpinEditNumMRUfiles->setRange(0, 1000);
  numbers->addRow("# Files on MRU List", LMDSpinEditNumMRUfiles);
  save->addLayout(numbers);
  layout->addWidget(GroupBoxSave);

  // Item 0 is the true case of m_graphsBelowSchematics. LoadFrom, StoreTo and the save command all
  // rely on this order, so swapping the captions would invert the option.
  RadioGroupDefaultLayout = RadioGroup(
      this, "RadioGroupDefaultLayout", "Default Layout",
      {"Graphs Below Schematics", "Graphs in same Tabbed View with Schematics"}, m_layoutGroup);
  layout->addWidget(RadioGroupDefaultLayout);

  // The edit and the button come back through references to the members, so both calls must run
  // before the connections at the end, which use those pointers.
  auto folderRow = [this, layout](const char* label, QLineEdit*& edit, const char* editName,
                                  QPushButton*& button, const char* buttonName) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    edit = new QLineEdit(this);
    edit->setObjectName(editName);
    row->addWidget(edit);
    button = Button(this, buttonName, "...");
    row->addWidget(button);
    layout->addLayout(row);
  };
  folderRow("Tests Path", EditTestDir, "EditTestDir", ButtonSelectDir, "ButtonSelectDir");
  folderRow("Wizard Path", EditWizardDir, "EditWizardDir", ButtonSelectWizardDir,
            "ButtonSelectWizardDir");

  CheckBoxHideFormUponBeginTest =
      Check(this, "CheckBoxHideFormUponBeginTest", "Hide Tests Form Upon Begin Test");
  layout->addWidget(CheckBoxHideFormUponBeginTest);

  auto* interfaceRow = new QHBoxLayout;
  RadioGroupFreeRun = RadioGroup(this, "RadioGroupFreeRun", "Default Interface",
                                 {"Free-Run Interface", "Test Interface"}, m_freeRunGroup);
  interfaceRow->addWidget(RadioGroupFreeRun);
  ButtonHelpInterface = Button(this, "ButtonHelpInterface", "?");
  interfaceRow->addWidget(ButtonHelpInterface);
  layout->addLayout(interfaceRow);

  auto* buttons = new QHBoxLayout;
  LMDSpeedButtonSaveProgramOptions = new QToolButton(this);
  LMDSpeedButtonSaveProgramOptions->setObjectName("LMDSpeedButtonSaveProgramOptions");
  LMDSpeedButtonSaveProgramOptions->setText("Save Page");
  LMDSpeedButtonSaveProgramOptions->setToolTip("Press to save the above choice options");
  buttons->addWidget(LMDSpeedButtonSaveProgramOptions);
  buttons->addStretch();
  ButtonOK = Button(this, "ButtonOK", "OK");
  ButtonOK->setDefault(true);
  ButtonCancel = Button(this, "ButtonCancel", "Cancel");
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);

  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(LMDSpeedButtonSaveProgramOptions, &QToolButton::clicked, this,
          [this] { LMDSpeedButtonSaveProgramOptionsClick(); });
  connect(ButtonSelectDir, &QPushButton::clicked, this, [this] { ButtonSelectDirClick(); });
  connect(ButtonSelectWizardDir, &QPushButton::clicked, this,
          [this] { ButtonSelectWizardDirClick(); });
  connect(ButtonHelpInterface, &QPushButton::clicked, this,
          [this] { ButtonHelpInterfaceClick(); });
}

// Ids start at 0, so checkedId is the item index as it stands, with no conversion.
int TFormProgramOptions::DefaultLayoutIndex() const { return m_layoutGroup->checkedId(); }
void TFormProgramOptions::SetDefaultLayoutIndex(int index) { SetIndex(m_layoutGroup, index); }
int TFormProgramOptions::FreeRunIndex() const { return m_freeRunGroup->checkedId(); }
void TFormProgramOptions::SetFreeRunIndex(int index) { SetIndex(m_freeRunGroup, index); }

// Overwrites the controls, so edits not yet stored are lost. Each radio flag becomes an index,
// true giving 0 and false giving 1, which leaves exactly one button checked in either group.
void TFormProgramOptions::LoadFrom(const shell::TApp& app) {
  CheckBoxSaveGraphs->setChecked(app.m_saveGraphs);
  SetDefaultLayoutIndex(app.m_graphsBelowSchematics ? 0 : 1);
  EditWizardDir->setText(QString::fromStdString(app.m_wizardDir));
  EditTestDir->setText(QString::fromStdString(app.m_testDir));
  CheckBoxEmbedSchematics->setChecked(app.m_embedSchematics);
  LMDAutosavePeriod->setValue(app.m_autoSavePeriod);
  CheckBoxAutosave->setChecked(app.m_autoSaveEnabled);
  LMDSpinEditNumMRUfiles->setValue(app.m_mruCount);
  CheckBoxHideFormUponBeginTest->setChecked(app.m_hideTestsFormUponRun);
  SetFreeRunIndex(app.m_freeRunInterface ? 0 : 1);
}

// Mirrors LoadFrom: an option added to one must be added to the other, or edits to it would be
// lost. With no radio button chosen the index is -1, which is not 0, so the flag is stored as
// false.
void TFormProgramOptions::StoreTo(shell::TApp& app) const {
  app.m_saveGraphs = CheckBoxSaveGraphs->isChecked();
  app.m_graphsBelowSchematics = DefaultLayoutIndex() == 0;
  app.m_wizardDir = EditWizardDir->text().toStdString();
  app.m_testDir = EditTestDir->text().toStdString();
  app.m_embedSchematics = CheckBoxEmbedSchematics->isChecked();
  app.m_autoSavePeriod = LMDAutosavePeriod->value();
  app.m_autoSaveEnabled = CheckBoxAutosave->isChecked();
  app.m_mruCount = LMDSpinEditNumMRUfiles->value();
  app.m_hideTestsFormUponRun = CheckBoxHideFormUponBeginTest->isChecked();
  app.m_freeRunInterface = FreeRunIndex() == 0;
}

// Reads the controls, not the fields of m_app, so what is written is what the screen shows, and it
// stays written even if the dialog is cancelled afterwards.
void TFormProgramOptions::LMDSpeedButtonSaveProgramOptionsClick() {
  const std::string section = shell::SettingsSection("Settings\\General");
  auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  std::string error;
  // All the rows go in one call, so there is a single result to check and a single error text to
  // show.
  const bool saved = m_app.m_settings.SetStrings({
      {section, "Save Graphs With Project", flag(CheckBoxSaveGraphs->isChecked())},
      {section, "Graphs Below Schematics", flag(DefaultLayoutIndex() == 0)},
      {section, "Test Dir", EditTestDir->text().toStdString()},
      {section, "Wizard Dir", EditWizardDir->text().toStdString()},
      {section, "Is Free-Run Mode", flag(FreeRunIndex() == 0)},
  }, &error);
  if (!saved)
    platform::ShowMessage("The options could not be saved: " + error, "Warning",
                          platform::Buttons::Ok, platform::Icon::Warning);
}

// The present text is handed to the folder dialog. When no folder comes back the edit keeps that
// text, so giving up the choice changes nothing.
void TFormProgramOptions::ChooseFolderInto(QLineEdit* edit) {
  if (std::optional<std::string> chosen = shell::GetDialogs().ChooseFolder(edit->text().toStdString()))
    edit->setText(QString::fromStdString(*chosen));
}

void TFormProgramOptions::ButtonSelectDirClick() { ChooseFolderInto(EditTestDir); }
void TFormProgramOptions::ButtonSelectWizardDirClick() { ChooseFolderInto(EditWizardDir); }

void TFormProgramOptions::ButtonHelpInterfaceClick() {
  // Shows the tip at once on a click, without the hover delay, at the button's top right corner:
  // for a button 30 wide, the local point (30, 0) mapped to the screen.
  QToolTip::showText(ButtonHelpInterface->mapToGlobal(QPoint(ButtonHelpInterface->width(), 0)),
                     kInterfaceHelpText, ButtonHelpInterface);
}

}  // namespace zantrax
