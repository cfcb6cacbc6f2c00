/*
 * Builds the two-page "New" dialog and turns its radio choices into indexes. The constructor lays
 * out the file page, the project page and the buttons, then follows page changes so that the page
 * kind matches the page in front. A caller fills the project list with SetProjects before showing
 * the dialog and reads the controls and the two index methods afterwards.
 */
#include "AddNewDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zantrax {

namespace {

// Each radio button's id is its place in the list, so the order of the captions is what
// FileTypeIndex and ProjectTypeIndex report: "Table (Data Grid File)" gives 2. Inserting a caption
// in the middle shifts the ids after it.
QGroupBox* Radios(QWidget* parent, const char* name, const char* caption,
                  std::initializer_list<const char*> items, QButtonGroup*& group) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  int id = 0;
  for (const char* item : items) {
    auto* radio = new QRadioButton(item, box);
    // The first choice starts checked and the group is exclusive, so checkedId does not give the
    // -1 of a group with nothing chosen.
    if (id == 0) radio->setChecked(true);
    group->addButton(radio, id++);
    layout->addWidget(radio);
  }
  return box;
}

}  // namespace

TAddNewForm::TAddNewForm(QWidget* owner) : QDialog(owner) {
  setObjectName("AddNewForm");
  setWindowTitle("New");
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1);

  TabSheet1 = new QWidget(PageControl1);
  TabSheet1->setObjectName("TabSheet1");
  auto* files = new QVBoxLayout(TabSheet1);
  files->addWidget(new QLabel("File Name", TabSheet1));
  EditFile = new QLineEdit(TabSheet1);
  EditFile->setObjectName("EditFile");
  files->addWidget(EditFile);
  LMDRadioGroupFile = Radios(TabSheet1, "LMDRadioGroupFile", "File Types",
                             {"Schematic Circuit", "Cartesian Graph", "Table (Data Grid File)",
                              "Text (TXT File)"},
                             m_fileTypes);
  files->addWidget(LMDRadioGroupFile);
  ComboBoxProject = new QComboBox(TabSheet1);
  ComboBoxProject->setObjectName("ComboBoxProject");
  files->addWidget(ComboBoxProject);
  LMDCheckBoxAddToProject = new QCheckBox("Add to existing project", TabSheet1);
  LMDCheckBoxAddToProject->setObjectName("LMDCheckBoxAddToProject");
  files->addWidget(LMDCheckBoxAddToProject);
  PageControl1->addTab(TabSheet1, "Files");

  TabSheet2 = new QWidget(PageControl1);
  TabSheet2->setObjectName("TabSheet2");
  auto* projects = new QVBoxLayout(TabSheet2);
  projects->addWidget(new QLabel("Project Name", TabSheet2));
  EditProject = new QLineEdit(TabSheet2);
  EditProject->setObjectName("EditProject");
  projects->addWidget(EditProject);
  LMDRadioGroupProject =
      Radios(TabSheet2, "LMDRadioGroupProject", "Project Types", {"Schematic"}, m_projectTypes);
  projects->addWidget(LMDRadioGroupProject);
  projects->addStretch();
  PageControl1->addTab(TabSheet2, "Projects");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto button = [this, buttons](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(caption, this);
    b->setObjectName(name);
    buttons->addWidget(b);
  };
  button(Button1, "Button1", "&Ok");
  button(Button2, "Button2", "&Cancel");
  button(Button4, "Button4", "&Help");
  Button1->setDefault(true);
  layout->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // Connected after both pages are added, so the signal from adding the first page is not seen;
  // the page kind then rests on its initial 0, which is the "Files" page. A page change made by
  // code is followed as well.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 0) TabSheet1Enter();
    if (index == 1) TabSheet2Enter();
  });
}

// Replaces the earlier list. The first title becomes the current one; an empty list leaves the box
// with no current item (index -1).
void TAddNewForm::SetProjects(const std::vector<std::string>& titles) {
  ComboBoxProject->clear();
  for (const std::string& t : titles) ComboBoxProject->addItem(QString::fromStdString(t));
}

int TAddNewForm::FileTypeIndex() const { return m_fileTypes->checkedId(); }
int TAddNewForm::ProjectTypeIndex() const { return m_projectTypes->checkedId(); }

}  // namespace zantrax
