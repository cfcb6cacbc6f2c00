// The test-definition form on a parts database file, driven as a user drives it.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "CurveTracerSupport.h"
#include "zantrax/testspanel/DefineTestForm.h"

namespace zxtest {
namespace {

// Adds the form to the parts database world and works it through its widgets: clicks, keystrokes
// and list selections go in, Rows() reads the outcome back from the database, and Listed() reads
// the list box. Checking both sides shows whether the stored rows and the list agree. Rows a test
// wants in the list beforehand are added before Show().
class DefineTests : public CurveTracerWorld {
 protected:
  void Show() {
    form = std::make_unique<TFormDefineTest>();
    form->show();
  }
  void Click(QPushButton* button) {
    // Qt drops mouse events for a disabled widget, so this check names the button at the point of
    // the click instead of leaving a later expectation to fail without a cause.
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void Select(const QString& name) {
    const QList<QListWidgetItem*> items = form->ListBoxTests->findItems(name, Qt::MatchExactly);
    // The assertion leaves the helper before front() could be called on an empty result, and it
    // also refuses a title listed twice.
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    form->ListBoxTests->setCurrentItem(items.front());
    // The item's rectangle is in viewport coordinates and the viewport receives the mouse events,
    // so the click goes there and not to the list widget itself.
    const QRect at = form->ListBoxTests->visualItemRect(items.front());
    QTest::mouseClick(form->ListBoxTests->viewport(), Qt::LeftButton, {}, at.center());
  }
  void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    // Real key events go through the edit's input handling and emit its editing signals, which
    // setText would not do.
    QTest::keyClicks(edit, text);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int i = 0; i < form->ListBoxTests->count(); ++i)
      names.push_back(form->ListBoxTests->item(i)->text().toStdString());
    return names;
  }
  void TearDown() override {
    // The form goes first, while the data module, the category tree and the database file it works
    // on still exist.
    form.reset();
    CurveTracerWorld::TearDown();
  }
  std::unique_ptr<TFormDefineTest> form;
};

TEST_F(DefineTests, ANewTestIsStoredSelectedEditedAndRemoved) {
  Show();
  EXPECT_EQ(marks, std::vector<bool>{true});
  EXPECT_FALSE(form->EditTitle->isEnabled());
  Click(form->ButtonNew);
  EXPECT_FALSE(form->ListBoxTests->isEnabled());
  Type(form->EditTitle, "Bob's BJT");
  Type(form->EditDescription, "gain curves");
  Type(form->EditPathName, "bjt.cpr");
  Type(form->EditDUT, "Q1");
  form->ComboBoxCat->setCurrentIndex(form->ComboBoxCat->findText("Analog:BJT"));
  Click(form->ButtonAccept);
  // Rows() queries the database, so these checks do not depend on what the form still shows.
  std::vector<CurveTracerTest> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Bob's BJT");
  EXPECT_EQ(rows[0].category, "Analog:BJT");
  EXPECT_EQ(rows[0].description, "gain curves");
  EXPECT_EQ(rows[0].pathname, "bjt.cpr");
  EXPECT_EQ(rows[0].dut, "Q1");
  EXPECT_TRUE(form->ListBoxTests->isEnabled());

  // Selecting it fills the five fields from the row.
  for (QLineEdit* e : {form->EditTitle, form->EditDescription, form->EditPathName, form->EditDUT}) e->clear();
  // With the edits emptied and no category chosen, the checks after the selection can pass only if
  // the form loads the stored row; otherwise the text typed earlier would satisfy them.
  form->ComboBoxCat->setCurrentIndex(-1);
  Select("Bob's BJT");
  EXPECT_EQ(form->EditTitle->text(), "Bob's BJT");
  EXPECT_EQ(form->EditDescription->text(), "gain curves");
  EXPECT_EQ(form->EditPathName->text(), "bjt.cpr");
  EXPECT_EQ(form->EditDUT->text(), "Q1");
  EXPECT_EQ(form->ComboBoxCat->currentText(), "Analog:BJT");

  Click(form->ButtonEdit);
  Type(form->EditDescription, "output curves");
  Click(form->ButtonAccept);
  rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].description, "output curves");
  EXPECT_EQ(Listed().back(), "Bob's BJT");

  Messages().Clear();
  Select("Bob's BJT");
  Click(form->ButtonRemove);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Messages().messages.empty());
  form->hide();
  EXPECT_EQ(marks, (std::vector<bool>{true, false}));
}

TEST_F(DefineTests, EditingAnotherTestAfterANewOneChangesItAndAddsNoRow) {
  AddTest("first", "analog", "a.cpr");
  AddTest("second", "analog", "b.cpr");
  Show();
  // A new test is stored first so that the form has been through its new-test mode. If that mode
  // outlived Accept, the later edit would insert a row: the count must go from 2 to 3 here and
  // stay 3 after the edit.
  Click(form->ButtonNew);
  Type(form->EditTitle, "third");
  Click(form->ButtonAccept);
  ASSERT_EQ(Rows().size(), 3u);
  Select("first");
  Click(form->ButtonEdit);
  Type(form->EditDUT, "Q7");
  Click(form->ButtonAccept);
  const std::vector<CurveTracerTest> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "first");
  // The database keeps the edited row in first place; only the list box order changes.
  EXPECT_EQ(rows[0].dut, "Q7");
  EXPECT_EQ(rows[1].dut, "D1");
  // The edited test moves to the end of the list.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"second", "third", "first"}));
}

TEST_F(DefineTests, CancelEditWritesNothing) {
  AddTest("first", "analog", "a.cpr");
  Show();
  Select("first");
  Click(form->ButtonEdit);
  Type(form->EditDUT, "Q9");
  Click(form->ButtonCancelEdit);
  // AddTest stores D1 unless told otherwise, so D1 here means that the typed Q9 did not reach the
  // row.
  EXPECT_EQ(Rows()[0].dut, "D1");
  EXPECT_FALSE(form->m_newTest);
  EXPECT_TRUE(form->ButtonNew->isEnabled());
}

TEST_F(DefineTests, TheCategoryListHoldsEveryPathParentsBeforeChildren) {
  Show();
  std::vector<std::string> paths;
  for (int i = 0; i < form->ComboBoxCat->count(); ++i)
    paths.push_back(form->ComboBoxCat->itemText(i).toStdString());
  // The paths run depth first, so Darlington comes before Diodes, the sibling of Analog. The root
  // has no entry and is not part of any path.
  EXPECT_EQ(paths, (std::vector<std::string>{"Analog", "Analog:BJT", "Analog:BJT:Power",
                                             "Analog:BJT:Power:Darlington", "Diodes"}));
  EXPECT_EQ(form->EditPathName->text(), "c:");
}

TEST_F(DefineTests, AReadOnlyDatabaseSaysSoAndKeepsTheList) {
  AddTest("first", "analog", "a.cpr");
  // The module was built over file->db, so it goes before that database is closed and its file
  // copied.
  module.reset();
  const std::string copy = dir + "/readonly.mdb";
  file->db.Close();
  std::filesystem::copy_file(file->path, copy);
  platform::db::Database readOnly;
  readOnly.Open(copy, platform::db::OpenMode::ReadOnly);
  module = std::make_unique<TDataModule1>(nullptr, readOnly);
  Show();
  Click(form->ButtonNew);
  Type(form->EditTitle, "never stored");
  Click(form->ButtonAccept);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, kTestsReadOnly);
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(Listed(), std::vector<std::string>{"first"});
  // readOnly is a local and is destroyed when the body ends, before TearDown runs, so the form and
  // the module that use it must go here.
  form.reset();
  module.reset();
}

TEST_F(DefineTests, TheFileChooserStartsAtThePathAndTakesThePickedFile) {
  std::vector<std::pair<std::string, std::string>> asked;
  std::optional<std::string> answer = std::string("/work/tests/bjt.cpr");
  // The hook refers to the two locals above, so the test can change the answer between clicks. An
  // empty optional stands for a cancelled choice.
  CurveTracerHost::Get().openFile = [&](std::string_view title, std::string_view start) {
    asked.emplace_back(title, start);
    return answer;
  };
  Show();
  Click(form->ButtonNew);
  Type(form->EditPathName, "/old/x.cpr");
  Click(form->ButtonSelectFile);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "Select Curve Tracer Circuit Project With Test");
  EXPECT_EQ(asked[0].second, "/old/x.cpr");
  EXPECT_EQ(form->EditPathName->text(), "/work/tests/bjt.cpr");
  // Cancelled: the text stays.
  answer.reset();
  Click(form->ButtonSelectFile);
  EXPECT_EQ(form->EditPathName->text(), "/work/tests/bjt.cpr");
}

}  // namespace
}  // namespace zxtest
