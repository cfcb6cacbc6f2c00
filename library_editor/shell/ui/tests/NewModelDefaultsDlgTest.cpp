// "Defaults for New Simulation Models" in the started library editor on its starter database,
// driven with keys and clicks: the length check, the texts read after OK, a preset text, the
// manufacturer editor refilling its box and the category paths listed.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "../../tests/KettrinAppFixture.h"
#include "kettrin/ListEditorDialogs.h"
#include "kettrin/NewModelDefaultsDlg.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin_test {
namespace {

using kettrin::CNewModelDefaultsDlg;
using platform::testing::Messages;


// Looks a control up by object name, which is the decimal text of its id, and by widget type, so a
// control of another type under the same id counts as missing. The id goes into the failure text
// to show which control was not found.
template <typename W>
W& DefaultsControl(QWidget& dialog, int id) {
  W* w = dialog.findChild<W*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return *w;
}

// Sends a real mouse press and release instead of calling the button's slot, so a disabled button
// would not react, just as for a user.
void PressDefaultsButton(QWidget& dialog, int id) {
  QTest::mouseClick(&DefaultsControl<QPushButton>(dialog, id), Qt::LeftButton);
}

QStringList DefaultsComboEntries(const QComboBox& box) {
  QStringList entries;
  for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
  return entries;
}

class NewModelDefaultsDlgTest : public KettrinAppTest {
 protected:
  // The log is cleared last, so messages from start-up cannot mix with the ones a test compares. A
  // failed ASSERT here makes GoogleTest skip the test body.
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    Messages().Clear();
  }
};

TEST_F(NewModelDefaultsDlgTest, ALongDescriptionKeepsTheDialogOpen) {
  CNewModelDefaultsDlg dialog(*app);
  bool stillOpen = false;
  // Has to be set up before exec(), which blocks until the dialog closes; the lambda runs inside
  // that modal loop.
  platform::testing::WhenShown([&](QDialog& shown) {
    auto& description = DefaultsControl<QPlainTextEdit>(shown, CNewModelDefaultsDlg::kDescriptionEdit);
    // 51 characters is one over the limit, so the first OK must be refused.
    QTest::keyClicks(&description, QString(51, 'd'));
    PressDefaultsButton(shown, CNewModelDefaultsDlg::kOkButton);
    // Read inside the lambda, because after exec() the dialog is closed whatever the first OK did.
    stillOpen = shown.isVisible();
    // One character less leaves exactly 50, which the second OK must accept: the limit itself is
    // allowed.
    QTest::keyClick(&description, Qt::Key_Backspace);
    QTest::keyClicks(&DefaultsControl<QLineEdit>(shown, CNewModelDefaultsDlg::kKeywordsEdit), "rf npn");
    PressDefaultsButton(shown, CNewModelDefaultsDlg::kOkButton);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(stillOpen);
  // Compares the whole list, so the second OK must not have added a message.
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Please enter no more than 50 characters."}));
  EXPECT_EQ(dialog.description, std::string(50, 'd'));
  EXPECT_EQ(dialog.keywords, "rf npn");
}

TEST_F(NewModelDefaultsDlgTest, OkWithNothingTypedGivesFourEmptyTexts) {
  CNewModelDefaultsDlg dialog(*app);
  // Filled beforehand so that empty results can only come from reading the controls on OK, not
  // from members that were empty all along.
  dialog.category = dialog.manufacturer = dialog.description = dialog.keywords = "stale";
  platform::testing::WhenShown([](QDialog& shown) {
    for (int id : {CNewModelDefaultsDlg::kCategoryCombo, CNewModelDefaultsDlg::kManufacturerCombo})
      DefaultsControl<QComboBox>(shown, id).setCurrentText("");
    DefaultsControl<QPlainTextEdit>(shown, CNewModelDefaultsDlg::kDescriptionEdit).clear();
    DefaultsControl<QLineEdit>(shown, CNewModelDefaultsDlg::kKeywordsEdit).clear();
    PressDefaultsButton(shown, CNewModelDefaultsDlg::kOkButton);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  // The joined text is empty only if all four parts are.
  EXPECT_EQ(dialog.category + dialog.manufacturer + dialog.description + dialog.keywords, "");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(NewModelDefaultsDlgTest, APresetShowsAndCancelKeepsIt) {
  CNewModelDefaultsDlg dialog(*app);
  dialog.description = "Imported from Eagle";
  QString shownText;
  platform::testing::WhenShown([&](QDialog& shown) {
    auto& description = DefaultsControl<QPlainTextEdit>(shown, CNewModelDefaultsDlg::kDescriptionEdit);
    // Taken before the typing below, so it is the text the dialog put there from the preset
    // member.
    shownText = description.toPlainText();
    // Changes the edit only; Cancel must not carry it into the member, which is compared after
    // exec().
    QTest::keyClicks(&description, " typed");
    PressDefaultsButton(shown, CNewModelDefaultsDlg::kCancelButton);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_EQ(shownText, "Imported from Eagle");
  EXPECT_EQ(dialog.description, "Imported from Eagle");
}

TEST_F(NewModelDefaultsDlgTest, TheManufacturerEditorRefillsItsBoxAndCategoriesAreListed) {
  CNewModelDefaultsDlg dialog(*app);
  QStringList manufacturers;
  QStringList categories;
  platform::testing::WhenShown([&](QDialog& shown) {
    // Read before anything is clicked, so these are the entries the box was filled with on
    // opening.
    categories = DefaultsComboEntries(DefaultsControl<QComboBox>(shown, CNewModelDefaultsDlg::kCategoryCombo));
    // The handlers are nested the way the windows are: each is set up before the click that opens
    // its window, since that click does not return until the window has closed.
    platform::testing::WhenShown([](QDialog& list) {
      platform::testing::WhenModalUp("Add", [](QWidget& add) {
        auto& name = DefaultsControl<QLineEdit>(add, kettrin::CAddNameDlg::kNameEdit);
        QTest::keyClicks(&name, "Zeta");
        PressDefaultsButton(add, 1);
      });
      PressDefaultsButton(list, kettrin::EditListControls::kAddButton);
      PressDefaultsButton(list, kettrin::EditListControls::kOkButton);
    });
    PressDefaultsButton(shown, CNewModelDefaultsDlg::kManufacturerButton);
    auto& box = DefaultsControl<QComboBox>(shown, CNewModelDefaultsDlg::kManufacturerCombo);
    // The click on the manufacturer button has returned by now, so the list editor is closed and
    // the box shows its refilled entries, the new name among them.
    manufacturers = DefaultsComboEntries(box);
    box.setCurrentText("Zeta");
    PressDefaultsButton(shown, CNewModelDefaultsDlg::kOkButton);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(manufacturers.contains("Zeta")) << manufacturers.join(",").toStdString();
  EXPECT_EQ(dialog.manufacturer, "Zeta");
  // Asks the database itself, so the name must have been stored exactly once and not just added to
  // the box. The line end belongs to the tool's output.
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM Manufacturer WHERE Manufacturer = 'Zeta';"), "1\n");
  // Every category path of the database but the root's.
  std::istringstream rows(Sqlite(database, "SELECT count(*) FROM categories WHERE name <> 'root';"));
  int paths = 0;
  rows >> paths;
  // The expected number comes from the database instead of being fixed here: with 12 rows besides
  // the root, the box must hold 12 entries.
  EXPECT_EQ(categories.size(), paths);
  EXPECT_FALSE(categories.contains("root"));
  // A nested category is listed by its full path, its levels joined by colons.
  EXPECT_TRUE(categories.contains("Analog:Active:Op-amps")) << categories.join(",").toStdString();
}

}  // namespace
}  // namespace kettrin_test
