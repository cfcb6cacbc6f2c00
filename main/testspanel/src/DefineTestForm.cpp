// The test-definition form over the tests table of the parts database.
#include "zantrax/testspanel/DefineTestForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "zantrax/testspanel/CurveTracerTests.h"
#include "PanelSupport.h"
#include "platform/Messages.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"
#include "zantrax/testspanel/CurveTracerHost.h"

namespace zantrax {

using platform::db::Condition;
using testspanel::Q;

// Lets the user list, add, change and remove curve tracer tests stored in the parts database. The
// form is either browsing, with the list and its buttons enabled, or editing, with the fields,
// Accept and Cancel Edit enabled; SetEditMode switches between the two. A selected name is looked
// up in the table to fill the fields and to note the row's ID, and Accept writes the fields back
// under that ID or as a new row. The list is read again after each Accept or Remove. The host
// object, created on first use, supplies optional callbacks for the file dialog and the mark,
// which are tested before they are called.
CurveTracerHost& CurveTracerHost::Get() {
  static CurveTracerHost host;
  return host;
}

namespace {

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Push buttons in a dialog are auto-default otherwise, and Enter in a text field would press one
  // of them.
  button->setAutoDefault(false);
  return button;
}

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TFormDefineTest::TFormDefineTest(QWidget* owner) : QDialog(owner) {
  setObjectName("FormDefineTest");
  setWindowTitle("Define Curve Tracer Tests");
  ListBoxTests = new QListWidget(this);
  ListBoxTests->setObjectName("ListBoxTests");
  ComboBoxCat = new QComboBox(this);
  ComboBoxCat->setObjectName("ComboBoxCat");
  ComboBoxCat->setEditable(true);
  // A category typed by hand stays in the edit field and is not added to the list of known paths.
  ComboBoxCat->setInsertPolicy(QComboBox::NoInsert);
  // This starting text survives the first FormShow, which saves the field's text before refilling
  // the list and puts it back afterwards.
  ComboBoxCat->setEditText("root");
  ComboBoxDUT = new QComboBox(this);
  ComboBoxDUT->setObjectName("ComboBoxDUT");
  ComboBoxDUT->setEditable(true);
  ComboBoxDUT->setEditText("ComboBoxDUT");
  ComboBoxDUT->hide();
  EditDUT = Edit(this, "EditDUT");
  EditTitle = Edit(this, "EditTitle");
  EditDescription = Edit(this, "EditDescription");
  EditPathName = Edit(this, "EditPathName");
  EditPathName->setText("c:");
  ButtonSelectFile = Button(this, "ButtonSelectFile", "...");
  ButtonNew = Button(this, "ButtonNew", "New Test");
  ButtonEdit = Button(this, "ButtonEdit", "Edit Test");
  ButtonRemove = Button(this, "ButtonRemove", "Remove Test");
  ButtonAccept = Button(this, "ButtonAccept", "Accept");
  ButtonCancelEdit = Button(this, "ButtonCancelEdit", "Cancel Edit");
  ButtonClose = Button(this, "ButtonClose", "Close");

  auto* fields = new QGridLayout;
  // Places one caption and its field on a grid line; a third column is used only where an extra
  // control is passed, as for the file button.
  const auto row = [&](int at, const char* caption, QWidget* field, QWidget* extra = nullptr) {
    fields->addWidget(new QLabel(caption, this), at, 0);
    fields->addWidget(field, at, 1);
    if (extra) fields->addWidget(extra, at, 2);
  };
  row(0, "Part Category", ComboBoxCat);
  row(1, "Device Under Test", EditDUT);
  row(2, "Test Name", EditTitle);
  row(3, "Test Description", EditDescription);
  row(4, "File Name", EditPathName, ButtonSelectFile);
  auto* listButtons = new QVBoxLayout;
  for (QPushButton* b : {ButtonNew, ButtonEdit, ButtonRemove}) listButtons->addWidget(b);
  listButtons->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(ListBoxTests, 1);
  top->addLayout(listButtons);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  for (QPushButton* b : {ButtonAccept, ButtonCancelEdit, ButtonClose}) bottom->addWidget(b);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addLayout(fields);
  column->addLayout(bottom);
  resize(testspanel::Scaled(460), testspanel::Scaled(400));

  connect(ButtonSelectFile, &QPushButton::clicked, this, [this] { ButtonSelectFileClick(); });
  connect(ButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
  connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
  connect(ButtonRemove, &QPushButton::clicked, this, [this] { ButtonRemoveClick(); });
  connect(ButtonAccept, &QPushButton::clicked, this, [this] { ButtonAcceptClick(); });
  connect(ButtonCancelEdit, &QPushButton::clicked, this, [this] { ButtonCancelEditClick(); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
  // This reacts to clicks only. Edit Test doesn't rely on it, since it loads the current item
  // again itself.
  connect(ListBoxTests, &QListWidget::itemClicked, this, [this] { ListBoxTestsClick(); });
}

// Covers a form destroyed while still shown: once this destructor has finished, a hide caused by
// the base classes no longer reaches this class's hideEvent. After a normal hide m_marked is
// already false, so the mark is not taken off twice.
TFormDefineTest::~TFormDefineTest() {
  if (m_marked && CurveTracerHost::Get().setMark) CurveTracerHost::Get().setMark(false);
}

void TFormDefineTest::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFormDefineTest::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (m_marked && CurveTracerHost::Get().setMark) CurveTracerHost::Get().setMark(false);
  m_marked = false;
}

// The two groups of controls are always opposites. With the list disabled during an edit, the user
// can't select another test while m_rowId still refers to the one being changed. Close belongs to
// neither group and stays usable.
void TFormDefineTest::SetEditMode(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{ListBoxTests, ButtonNew, ButtonEdit, ButtonRemove})
    w->setEnabled(!on);
  for (QWidget* w : std::initializer_list<QWidget*>{EditTitle, EditDescription, EditPathName, EditDUT,
                                                    ComboBoxCat, ButtonAccept, ButtonCancelEdit})
    w->setEnabled(on);
}

// Walks the category tree depth first, adding each child's path before those of its own children.
// The node passed in is not added itself, so a call with the root lists everything below it.
void TFormDefineTest::AddCategoryPaths(const CCategory& node) {
  for (const CCategory* child : node.children) {
    if (!child) continue;
    ComboBoxCat->addItem(Q(std::string(CategoryPathFromID(child->ID))));
    AddCategoryPaths(*child);
  }
}

// Returns the form to browsing and reloads both lists. It runs on every show event and again after
// a removal, so it must cope with a form that is already visible and marked.
void TFormDefineTest::FormShow() {
  m_newTest = false;
  m_rowId = -1;
  SetEditMode(false);
  // The m_marked test keeps the reload after a removal from setting the mark a second time, as
  // hiding takes it off only once.
  if (!m_marked && CurveTracerHost::Get().setMark) CurveTracerHost::Get().setMark(true);
  m_marked = true;
  const QString category = ComboBoxCat->currentText();
  ComboBoxCat->clear();
  if (const CCategoryTree* tree = PartsDbContext::Get().categoryTree; tree && tree->GetRoot())
    AddCategoryPaths(*tree->GetRoot());
  ComboBoxCat->setCurrentIndex(ComboBoxCat->findText(category));
  // Set after the index, because a category that is not in the list gives index -1 and its text
  // would otherwise be lost.
  ComboBoxCat->setEditText(category);
  ListBoxTests->clear();
  for (const CurveTracerTest& test : testspanel::ReadTests({}))
    ListBoxTests->addItem(Q(test.name));
}

// Loads the selected test from the table instead of from a copy, since the list items hold only
// names. m_rowId is cleared first, so when nothing is selected or the row is gone it stays -1 and
// false is returned. If several rows share the name, the one with the lowest ID is shown, as the
// reads are sorted by ID.
bool TFormDefineTest::ShowSelectedRow() {
  m_rowId = -1;
  QListWidgetItem* item = ListBoxTests->currentItem();
  if (!item) return false;
  const std::vector<CurveTracerTest> rows =
      testspanel::ReadTests(Condition::Eq("name", item->text().toStdString()));
  if (rows.empty()) return false;
  const CurveTracerTest& test = rows.front();
  m_rowId = test.id;
  EditTitle->setText(Q(test.name));
  EditDescription->setText(Q(test.description));
  EditPathName->setText(Q(test.pathname));
  EditDUT->setText(Q(test.dut));
  const int at = ComboBoxCat->findText(Q(test.category));
  ComboBoxCat->setCurrentIndex(at);
  // Index -1 alone may leave earlier text standing in the editable field, for instance when the
  // index was -1 before.
  if (at < 0) ComboBoxCat->setEditText(QString());
  return true;
}

void TFormDefineTest::ListBoxTestsClick() { (void)ShowSelectedRow(); }

void TFormDefineTest::ButtonEditClick() {
  if (!ShowSelectedRow()) return;
  m_newTest = false;
  SetEditMode(true);
}

// The fields keep what they show, so the test selected last can serve as a starting point. m_rowId
// may still hold its ID, but Accept ignores it while m_newTest is set.
void TFormDefineTest::ButtonNewClick() {
  m_newTest = true;
  SetEditMode(true);
}

void TFormDefineTest::ButtonSelectFileClick() {
  const auto& open = CurveTracerHost::Get().openFile;
  if (!open) return;
  // No path returned leaves the file name as it was.
  if (std::optional<std::string> path =
          open("Select Curve Tracer Circuit Project With Test", Text(EditPathName)))
    EditPathName->setText(Q(*path));
}

void TFormDefineTest::ButtonAcceptClick() {
  CurveTracerTest test;
  test.id = m_newTest ? -1 : m_rowId;
  test.name = Text(EditTitle);
  test.description = Text(EditDescription);
  test.pathname = Text(EditPathName);
  test.dut = Text(EditDUT);
  test.category = ComboBoxCat->currentText().toStdString();
  const bool wasNew = m_newTest;
  // WriteTest takes a negative id as a request for a new row, so an edit without a known row must
  // not reach it: m_newTest false with m_rowId -1 gives NoRow here, whereas m_newTest true with -1
  // adds a row.
  const testspanel::WriteResult written =
      wasNew || m_rowId >= 0 ? testspanel::WriteTest(test) : testspanel::WriteResult::NoRow;
  if (written == testspanel::WriteResult::ReadOnly)
    platform::ShowMessage(kTestsReadOnly, "Alert");
  // Both are reset whatever the write returned, so a later edit has to load its row afresh.
  m_newTest = false;
  m_rowId = -1;
  SetEditMode(false);
  // The list shows the stored rows; a changed test moves to its end.
  ListBoxTests->clear();
  for (const CurveTracerTest& row : testspanel::ReadTests({})) ListBoxTests->addItem(Q(row.name));
  if (written == testspanel::WriteResult::Written && !wasNew) {
    const QList<QListWidgetItem*> same = ListBoxTests->findItems(Q(test.name), Qt::MatchExactly);
    if (!same.isEmpty()) {
      // takeItem hands the item over to the caller, and addItem gives it back to the list; between
      // the two lines nothing else owns it.
      QListWidgetItem* item = ListBoxTests->takeItem(ListBoxTests->row(same.front()));
      ListBoxTests->addItem(item);
    }
  }
}

// Only the mode changes: nothing has been written before Accept, so there is nothing to undo in
// the table. The typed texts stay in the fields until another test is loaded.
void TFormDefineTest::ButtonCancelEditClick() {
  SetEditMode(false);
  m_newTest = false;
}

void TFormDefineTest::ButtonRemoveClick() {
  QListWidgetItem* item = ListBoxTests->currentItem();
  if (!item) return;
  if (testspanel::RemoveTest(item->text().toStdString()) == testspanel::WriteResult::ReadOnly)
    platform::ShowMessage(kTestsReadOnlyRemove, "Alert");
  // The full reload also clears m_rowId, which may have named the row just removed.
  FormShow();
}

}  // namespace zantrax
