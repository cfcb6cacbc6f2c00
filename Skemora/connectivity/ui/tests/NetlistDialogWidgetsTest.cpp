/*
 * Drives the dialogs as a user would, both directly and through a circuit document that asks its
 * questions by way of the installed QtNetlistDialogs. Since exec blocks until the dialog closes,
 * each test first hands WhenShown a callback that checks, fills and closes the dialog, and only
 * then makes the call that opens it. The setup functions for the file dialogs are also checked on
 * dialogs that are never run, by reading their properties back.
 */
#include "skemora/connectivity/NetlistDialogWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Installs qt as the dialogs the document code asks, and puts the former ones back after each
// test. qt is declared before previous because previous's initializer already passes its address.
class NetlistDialogWidgetsTest : public ::testing::Test {
 protected:
  // The members are initialized before this runs, so qt exists before the application object is
  // asked for; that works because QtNetlistDialogs holds just a parent pointer and creates widgets
  // only when asked.
  void SetUp() override { WidgetApp(); }
  QtNetlistDialogs qt;
  NetlistDialogs* previous = SetNetlistDialogs(&qt);
  void TearDown() override { SetNetlistDialogs(previous); }
};

TEST_F(NetlistDialogWidgetsTest, ThePartNameDialogIsPresetAndGivesWhatWasTypedOnOk) {
  CCktDoc doc;
  doc.m_subcircuitName = "old name";
  WhenShown([](QDialog& dialog) {
    // The cast relies on the document opening exactly this dialog; the caption check below helps
    // to confirm it.
    auto& box = static_cast<CPartNameDlg&>(dialog);
    EXPECT_EQ(box.windowTitle(), "Part Name");
    EXPECT_EQ(box.NameEdit()->text(), "old name");
    box.NameEdit()->clear();
    QTest::keyClicks(box.NameEdit(), "filter stage");
    box.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(doc.AskSubcircuitName(), "filter stage");
  EXPECT_EQ(doc.m_subcircuitName, "filter stage");

  // The second question starts from the name stored by the first. The edit is cancelled, so "
  // more" must not reach the document.
  WhenShown([](QDialog& dialog) {
    auto& box = static_cast<CPartNameDlg&>(dialog);
    QTest::keyClicks(box.NameEdit(), " more");
    box.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  // On Cancel the call still returns the stored name, not an empty one.
  EXPECT_EQ(doc.AskSubcircuitName(), "filter stage");
}

// The view's name dialogs give the text typed on OK and leave the name as it was on Cancel;
// "Find Part" with an empty field gives an empty name.
TEST_F(NetlistDialogWidgetsTest, TheNameDialogsGiveTheTypedTextOnOkOnly) {
  struct Case {
    // A factory rather than a dialog, since every case needs a fresh one for each of the two
    // buttons.
    std::function<std::unique_ptr<CNameFieldDlg>()> make;
    const char* caption;
    int edit;
  };
  const Case cases[] = {
      {[] { return std::make_unique<CEditNodeNameDlg>(); }, "Edit Node Name", 3083},
      {[] { return std::make_unique<CEditWireNameDlg>(); }, "Edit Wire Name", 3302},
      {[] { return std::make_unique<CPartNameDlg>(kFindPartDialog); }, "Find Part", 2284},
      {[] { return std::make_unique<CPartNameDlg>(kPartNameDialog); }, "Part Name", 2284}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    for (QDialogButtonBox::StandardButton button :
         {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
      std::unique_ptr<CNameFieldDlg> dialog = c.make();
      dialog->m_strName = "net7";
      // Capturing by reference is fine here: exec below runs the callback and returns before the
      // loop's variables go out of scope.
      WhenShown([&](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), c.caption);
        // Looks the field up by its object name, which ties the test to the control id as well as
        // to the widget.
        auto* edit = shown.findChild<QLineEdit*>(QString::number(c.edit));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "net7");
        edit->clear();
        QTest::keyClicks(edit, "out");
        QTest::mouseClick(static_cast<CNameFieldDlg&>(shown).Buttons()->button(button),
                          Qt::LeftButton);
      });
      const int result = dialog->exec();
      EXPECT_EQ(result, button == QDialogButtonBox::Ok ? QDialog::Accepted : QDialog::Rejected);
      // Both runs type "out" over "net7"; only OK may copy it into m_strName.
      EXPECT_EQ(dialog->m_strName, button == QDialogButtonBox::Ok ? "out" : "net7");
    }
  }
  // Clearing "R1" and pressing OK must count as an answer: the result is Accepted and the name is
  // empty, not "R1".
  CPartNameDlg find(kFindPartDialog);
  find.m_strName = "R1";
  WhenShown([](QDialog& shown) {
    shown.findChild<QLineEdit*>("2284")->clear();
    QTest::mouseClick(static_cast<CNameFieldDlg&>(shown).Buttons()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  EXPECT_EQ(find.exec(), QDialog::Accepted);
  EXPECT_EQ(find.m_strName, "");
}

TEST_F(NetlistDialogWidgetsTest,
       TheSaveAsDialogTakesTheFilterTheExtensionAndAsksBeforeOverwriting) {
  // Descriptions that already show their pattern pass unchanged, and the closing "||" adds no
  // fourth filter.
  const QStringList filters =
      NameFiltersOf("netList (*.net)|*.net|Text file (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(filters, (QStringList{"netList (*.net)", "Text file (*.txt)", "All Files (*.*)"}));
  // A description without a parenthesis gets its pattern appended.
  EXPECT_EQ(NameFiltersOf("Decks|*.cir||"), QStringList{"Decks (*.cir)"});

  QFileDialog dialog;
  // Keeps to Qt's own dialog, so the settings read back below don't depend on a native one.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // The fourth value is promptBeforeOverwrite: true here, so DontConfirmOverwrite must be off.
  SetUpSaveDialog(dialog, SaveFileQuestion{"txt", "Text file (*.txt)|*.txt||", true, true});
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog.defaultSuffix(), "txt");
  EXPECT_EQ(dialog.nameFilters(), QStringList{"Text file (*.txt)"});
  EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  // Sets up the same dialog again with the flag reversed, which shows that a later setup replaces
  // the earlier option.
  SetUpSaveDialog(dialog, SaveFileQuestion{"net", "", true, false});
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));

  // The start folder, when given.
  const std::string folder = platform::testing::TempDir();
  SetUpSaveDialog(dialog, SaveFileQuestion{"txt", "", true, true, folder});
  EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder);
}

TEST_F(NetlistDialogWidgetsTest, ACancelledSaveAsWritesNothing) {
  CCktDoc doc;
  // Closes the dialog as Cancel does; the save must then return false without a message.
  WhenShown([](QDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(doc.SaveSubcircuitFile(0));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(NetlistDialogWidgetsTest, SavingTheSpiceDeckAsksTheFormatThenTheFileAndRefusesOtherFormats) {
  CCktDoc doc;
  WhenShown([](QDialog& dialog) {
    auto& box = static_cast<DeckFormatDialog&>(dialog);
    EXPECT_EQ(box.windowTitle(), "Specify Deck Format");
    EXPECT_TRUE(box.Choice(0)->isChecked());
    EXPECT_EQ(box.Choice(1)->text(), "PSpice format");
    // Choosing PSpice makes the save fail with a message. No callback is set for a file dialog,
    // because the refusal comes before a file is asked for.
    box.Choice(1)->click();
    box.Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_FALSE(doc.SaveSpiceDeck());
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Only Spice3 format decks are supported at this time.  In "
                                     "later versions, the other formats will be supported."});
  // Empties the recorded messages so that the check at the end of the test sees only those of the
  // later saves.
  platform::testing::Messages().Clear();

  const std::string path = platform::testing::TempDir() + "/deck.net";
  // The save opens two dialogs in turn. The callback for the file dialog is set from inside the
  // first one, before its OK is clicked, so that it is ready when the second opens. The path is
  // captured by value, so the inner callback holds its own copy and doesn't depend on the outer
  // one still existing.
  WhenShown([path](QDialog& format) {
    WhenShown([path](QDialog& dialog) {
      auto& files = static_cast<QFileDialog&>(dialog);
      EXPECT_EQ(files.nameFilters(),
                (QStringList{"Spice Deck (*.net)", "Text File (*.txt)", "All Files (*.*)"}));
      files.selectFile(QString::fromStdString(path));
      dialog.accept();
    });
    // The format is left untouched, so the preset choice 0 is the one that is saved.
    static_cast<DeckFormatDialog&>(format).Buttons()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(doc.SaveSpiceDeck());
  std::string written;
  EXPECT_TRUE(platform::ReadWholeFile(path, written));
  // The file must hold exactly the deck body the document builds with these arguments.
  EXPECT_EQ(written, doc.GetDeckBody(true, false, 0, true, false));

  // Cancelling at the format question ends the save: it returns false, and unlike the PSpice
  // choice it gives no message.
  WhenShown([](QDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(doc.SaveSpiceDeck());
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// The design file update asks through the Qt open dialog: an existing file of its filter, the
// dialog's pick read into the circuit, Cancel changing nothing.
TEST_F(NetlistDialogWidgetsTest, TheOpenDialogOffersTheFilterAndGivesTheChosenExistingFile) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const std::string filter = "zx design file (*.zdf)|*.zdf|All Files (*.*)|*.*||";
  SetUpOpenDialog(dialog, SaveFileQuestion{"zdf", filter, true, false});
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog.defaultSuffix(), "zdf");
  EXPECT_EQ(dialog.nameFilters(), (QStringList{"zx design file (*.zdf)", "All Files (*.*)"}));

  const std::string path = platform::testing::TempDir() + "/board.zdf";
  // The file has to be there before the dialog runs, because in ExistingFile mode accepting a
  // missing one doesn't close the dialog.
  ASSERT_TRUE(platform::AtomicWriteFile(path, "(cktDoc)"));
  // Declared outside the callback so that the caption can still be checked once the dialog is
  // gone.
  QString title;
  WhenShown([&](QDialog& shown) {
    auto& files = static_cast<QFileDialog&>(shown);
    title = files.windowTitle();
    EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptOpen);
    files.selectFile(QString::fromStdString(path));
    shown.accept();
  });
  EXPECT_EQ(qt.AskOpenFile(SaveFileQuestion{"zdf", "zx design file (*.zdf)|*.zdf||", true, false}),
            std::optional<std::string>(path));
  EXPECT_EQ(title, "Open");
  WhenShown([](QDialog& shown) { shown.reject(); });
  // The empty filter yields no name filters; the dialog still runs, and Cancel gives nullopt
  // rather than an empty path.
  EXPECT_EQ(qt.AskOpenFile(SaveFileQuestion{"zdf", "", true, false}), std::nullopt);
}

}  // namespace
}  // namespace skemora
