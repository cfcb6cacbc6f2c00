// The model editor sheet on a digital subcircuit model (kind 7) in the library editor started on
// a starter copy: the file page as page 1 with the stored path and text, Choose File through the
// file dialog (OK and Cancel), and OK with the caller's store, twice, keeping one row of
// [File Based Subcircuit] linked both ways with the model's SimModels row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "KettrinAppFixture.h"
#include "kettrin/FilenamePage.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelTypes.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/TSubcktModel.h"

namespace {

using kettrin::CEditModelSheet;
using kettrin::CFilenamePage;
using kettrin::CModelDescPage;
using platform::testing::Messages;
using platform::testing::WhenShown;

// Line ends here are CR LF, while QPlainTextEdit gives its text back with bare LF, so a comparison
// with this constant shows whether the stored bytes survived a pass through the sheet.
constexpr const char* kStoredText = "(subckt zdig\r\n(Interface\r\n)\r\n)\r\n";

// Gives the tests a library database holding one model, "zdig", written by SetUp. A test restores
// that model, opens a sheet on it, drives the file page through the control accessors, and then
// looks either at the sheet's working model or, after storing a copy, at the rows that Db reads.
class FilenamePageTest : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::KettrinContext::Get().showNotes = false;
    // Drops the messages of the start, so that Shown reports what came after it.
    Messages().Clear();
    // A digital subcircuit model as a circuit's store leaves it.
    skemora::TSubcktModel made;
    made.title = "zdig";
    made.deviceType = 55;
    made.behaviorKind = kettrin::kKindDigitalSubcircuit;
    made.pathName = "lib/amp.ckt";
    made.SetText(kStoredText);
    // Mode 2 goes with a model that has no row yet; the tests store copies of the restored model
    // with mode 1. A failure here is fatal in SetUp, so gtest skips the test body.
    std::int16_t mode = 2;
    ASSERT_TRUE(made.StoreDBGuarded(mode)) << Shown();
  }
  // The caller owns the result. ASSERT_NE cannot be used in a function that returns a value, so a
  // null model is reported here and the callers assert on it again before they use it.
  std::unique_ptr<skemora::CBehavior> Restore() {
    std::unique_ptr<skemora::CBehavior> model(app->RestoreSimModelByName("zdig", true));
    EXPECT_NE(model, nullptr);
    return model;
  }
  // Keyboard focus takes effect in the active window, so the sheet is made active before a test
  // types. A failed ASSERT leaves this helper, not the test that called it.
  void Show(CEditModelSheet& sheet) {
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  }
  // The control with this id has to exist and be a line edit, since the cast is dereferenced
  // directly. The reference is good for as long as the sheet lives.
  static QLineEdit& Path(CEditModelSheet& sheet) {
    return *qobject_cast<QLineEdit*>(sheet.FilePage()->Control(CFilenamePage::kPathName));
  }
  static QPlainTextEdit& Text(CEditModelSheet& sheet) {
    return *qobject_cast<QPlainTextEdit*>(sheet.FilePage()->Control(CFilenamePage::kText));
  }
  static QPushButton& Choose(CEditModelSheet& sheet) {
    return *qobject_cast<QPushButton*>(sheet.FilePage()->Control(CFilenamePage::kChooseFile));
  }
  // Edits the stored model in a sheet: the path through the file dialog, the text typed; OK
  // and the caller's store.
  void EditAndStore(const std::string& path, const QString& typed) {
    // Restored anew on every call, so a second call edits what the first one stored.
    std::unique_ptr<skemora::CBehavior> model = Restore();
    ASSERT_NE(model, nullptr);
    CEditModelSheet sheet(*app, CEditModelSheet::kEdit, "Edit Model", nullptr, 0, model.get());
    Show(sheet);
    sheet.Tabs()->setCurrentIndex(1);
    Text(sheet).setFocus();
    // With everything selected, the first key typed replaces the stored text instead of adding to
    // it.
    Text(sheet).selectAll();
    QTest::keyClicks(&Text(sheet), typed);
    // Registered before the click, so that it is in place when the click brings up the file
    // dialog.
    WhenShown([path](QDialog& dialog) {
      auto& files = static_cast<QFileDialog&>(dialog);
      files.selectFile(QString::fromStdString(path));
      // QFileDialog declares accept as protected; called through QDialog it is public, and virtual
      // dispatch still runs the file dialog's own version.
      static_cast<QDialog&>(files).accept();
    });
    QTest::mouseClick(&Choose(sheet), Qt::LeftButton);
    sheet.OnOK();
    ASSERT_EQ(sheet.result(), QDialog::Accepted) << Shown();
    // OK leaves the result in the sheet's working model. What goes to the database is a separate
    // copy, owned here, as a caller of the sheet would store it.
    std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*sheet.WorkingModel()));
    std::int16_t mode = 1;
    ASSERT_TRUE(copy->StoreDBGuarded(mode)) << Shown();
  }
  // Each row comes back as text ending in a line feed, which is why a count of one is compared
  // with "1\n".
  std::string Db(const std::string& sql) { return kettrin_test::Sqlite(database, sql); }
  // Writes a real file, closed at the end of the statement that fills it. Its contents differ from
  // the texts the tests type, so loading them into the page would be noticed.
  std::string OtherFile(const char* name) {
    const std::filesystem::path file = root / name;
    std::ofstream(file) << "(circuit other)\n";
    return file.string();
  }
  static std::string Shown() {
    std::string all;
    for (const std::string& text : Messages().Texts()) all += text + "\n";
    return all;
  }
};

TEST_F(FilenamePageTest, TheFilePageShowsTheStoredPathAndTextAndTheTypeListIsOff) {
  std::unique_ptr<skemora::CBehavior> model = Restore();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->behaviorKind, kettrin::kKindDigitalSubcircuit);
  CEditModelSheet sheet(*app, CEditModelSheet::kEdit, "Edit Model", nullptr, 0, model.get());
  Show(sheet);
  ASSERT_EQ(sheet.Tabs()->count(), 2);
  EXPECT_EQ(sheet.Tabs()->widget(1), sheet.FilePage());
  EXPECT_EQ(sheet.Tabs()->tabText(1), "Edit Text for Digital Subcircuit");
  auto* types = qobject_cast<QComboBox*>(sheet.General()->Control(CModelDescPage::kModelType));
  EXPECT_FALSE(types->isEnabled());
  // Index -1 is Qt's value for no entry selected.
  EXPECT_EQ(types->currentIndex(), -1);
  // The file page has to be the current tab for the isVisible checks below to mean something: on a
  // hidden tab they would be false for any control.
  sheet.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(Path(sheet).text(), "lib/amp.ckt");
  EXPECT_EQ(Text(sheet).toPlainText(), "(subckt zdig\n(Interface\n)\n)\n");
  for (int id : {1, 2, 1013, 1016, 1163, 1036, 1164}) {
    QWidget* inert = sheet.FilePage()->Control(id);
    ASSERT_NE(inert, nullptr) << id;
    EXPECT_FALSE(inert->isVisible()) << id;
    EXPECT_FALSE(inert->isEnabled()) << id;
  }
  // Untouched, the text goes back with its line ends.
  sheet.OnOK();
  ASSERT_EQ(sheet.result(), QDialog::Accepted) << Shown();
  // The path and text are read as members of TSubcktModel, while the sheet returns its model as
  // the base type.
  auto* digital = dynamic_cast<skemora::TSubcktModel*>(sheet.WorkingModel());
  ASSERT_NE(digital, nullptr);
  EXPECT_EQ(digital->subcktText, kStoredText);
  EXPECT_EQ(digital->pathName, "lib/amp.ckt");
}

TEST_F(FilenamePageTest, ChooseFileTakesThePathKeepsTheTypedTextAndCancelChangesNothing) {
  std::unique_ptr<skemora::CBehavior> model = Restore();
  ASSERT_NE(model, nullptr);
  CEditModelSheet sheet(*app, CEditModelSheet::kEdit, "Edit Model", nullptr, 0, model.get());
  Show(sheet);
  sheet.Tabs()->setCurrentIndex(1);
  Text(sheet).setFocus();
  Text(sheet).selectAll();
  QTest::keyClicks(&Text(sheet), "(subckt typed)");
  const std::string other = OtherFile("other.ckt");
  std::string title;
  // Capturing by reference works because the handler runs during the click below, while both
  // strings are in scope.
  WhenShown([&other, &title](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->defaultSuffix(), "ckt");
    EXPECT_EQ(files->nameFilters(), (QStringList{"circuit (*.ckt)", "All Files (*.*)"}));
    files->selectFile(QString::fromStdString(other));
    static_cast<QDialog*>(files)->accept();
  });
  QTest::mouseClick(&Choose(sheet), Qt::LeftButton);
  EXPECT_EQ(Path(sheet).text().toStdString(), other);
  // The path changed but the chosen file's "(circuit other)" did not replace the typed text.
  EXPECT_EQ(Text(sheet).toPlainText(), "(subckt typed)");

  // Cancel must leave both the path from the first choice and the typed text in place.
  WhenShown([](QDialog& dialog) { dialog.reject(); });
  QTest::mouseClick(&Choose(sheet), Qt::LeftButton);
  EXPECT_EQ(Path(sheet).text().toStdString(), other);
  EXPECT_EQ(Text(sheet).toPlainText(), "(subckt typed)");

  sheet.OnOK();
  ASSERT_EQ(sheet.result(), QDialog::Accepted) << Shown();
  auto* digital = dynamic_cast<skemora::TSubcktModel*>(sheet.WorkingModel());
  ASSERT_NE(digital, nullptr);
  EXPECT_EQ(digital->pathName, other);
  EXPECT_EQ(digital->subcktText, "(subckt typed)");
}

TEST_F(FilenamePageTest, OkAndTheStoreTwiceKeepOneFileRowLinkedBothWays) {
  const std::string first = OtherFile("first.ckt");
  const std::string second = OtherFile("second.ckt");
  EditAndStore(first, "(subckt one)");
  EditAndStore(second, "(subckt two)");
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'zdig';"), "1\n");
  EXPECT_EQ(Db("SELECT count(*) FROM [File Based Subcircuit] WHERE Name = 'zdig';"), "1\n");
  // Counts a row only if both links agree. If the second store had added a new file row without
  // updating gutsID, the join would still find the old pair, which is why the plain counts above
  // are needed too.
  EXPECT_EQ(Db("SELECT count(*) FROM [File Based Subcircuit] f JOIN SimModels s ON f.parentID = s.id "
               "AND s.gutsID = f.id WHERE s.Name = 'zdig';"),
            "1\n");
  // The second path and text show that the second store replaced the values of the first.
  EXPECT_EQ(Db("SELECT PathName || '|' || [File Contents] FROM [File Based Subcircuit] WHERE Name = 'zdig';"),
            second + "|(subckt two)\n");
}

// The sheet opens on the general page and OK is pressed without a visit to the file tab, so the
// values have to come through without the page having been shown.
TEST_F(FilenamePageTest, APageNeverShownLeavesThePathAndTextAsStored) {
  std::unique_ptr<skemora::CBehavior> model = Restore();
  ASSERT_NE(model, nullptr);
  CEditModelSheet sheet(*app, CEditModelSheet::kEdit, "Edit Model", nullptr, 0, model.get());
  Show(sheet);
  sheet.OnOK();
  ASSERT_EQ(sheet.result(), QDialog::Accepted) << Shown();
  std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*sheet.WorkingModel()));
  std::int16_t mode = 1;
  ASSERT_TRUE(copy->StoreDBGuarded(mode)) << Shown();
  // hex makes the line ends comparable as text: CR LF reads 0D0A. SQLite writes the digits in
  // upper case and QByteArray in lower case, hence toUpper.
  EXPECT_EQ(Db("SELECT PathName || '|' || hex([File Contents]) FROM [File Based Subcircuit] WHERE Name = 'zdig';"),
            "lib/amp.ckt|" + QByteArray(kStoredText).toHex().toUpper().toStdString() + "\n");
}

}  // namespace
