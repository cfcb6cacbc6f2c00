// The Database Patch Setup's Add buttons in the started library editor: "&Create database
// patch file..." (32830) triggered in the main frame, each Add button clicked and the
// program's own chooser dialog answered with QTest, the patch's lists read from the dialog.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/ChooserDialogs.h"
#include "kettrin/MainFrame.h"
#include "kettrin/MultiSelectDialogs.h"
#include "kettrin/PackageDialogs.h"
#include "kettrin/PatchSetupDlg.h"
#include "kettrin/SelectDeviceDialogs.h"
#include "kettrin/SymbolWindow.h"
#include "platform/TestSupport.h"

namespace kettrin_test {
namespace {

using Dlg = kettrin::CPatchSetupDlg;
using Names = std::vector<std::string>;
using platform::testing::WhenShown;

// Both the chooser table and the message log are shared state outside the fixture, so SetUp resets
// them and a test sees just what its own program start installed.
class PatchChoosersTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    // Emptied before Start(), so a chooser left by an earlier test cannot answer an Add button in
    // this one.
    kettrin::PatchSetupChoosers() = {};
    Start();
    // A failed ASSERT leaves SetUp here, before the install calls run on a program without a
    // database.
    ASSERT_NE(app->GetDatabase(), nullptr);
    // What the program installs at its start.
    kettrin::InstallSymbolWindows(*app);
    kettrin::InstallPackageDialogs(*app);
    kettrin::InstallChooserDialogs(*app);
    kettrin::InstallDeviceCommands(*app);
    // Messages from starting and installing are dropped; the first test later demands an empty
    // log, which then speaks for the setup dialog's run alone.
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    kettrin::PatchSetupChoosers() = {};
    KettrinAppTest::TearDown();
  }

  // Triggers 32830; the script drives the setup dialog while it is up, which then is cancelled.
  bool RunCreatePatch(const std::function<void(Dlg&)>& script) {
    kettrin::CMainFrame* frame = app->Frame();
    if (!frame) return false;
    // The item's enabled state is read just below, so it is refreshed first; a stale disabled item
    // would make the method return false without opening anything.
    frame->RefreshCommandStates();
    QAction* item = frame->Action(32830);
    if (!item || !item->isEnabled()) return false;
    bool shown = false;
    // trigger() does not return while the setup dialog is up, so the script has to be started from
    // inside the dialog's event loop. The timer looks every 10 ms for a visible setup dialog that
    // is the active modal widget.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = dynamic_cast<Dlg*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible() || shown) return;
      // Set, and the timer stopped, before the script runs: the script opens choosers with event
      // loops of their own, in which another tick could start it a second time.
      shown = true;
      timer.stop();
      script(*dialog);
      // The script may have closed the dialog itself; if not, rejecting it ends the modal loop and
      // lets trigger() return.
      if (dialog->isVisible()) dialog->reject();
    });
    timer.start();
    item->trigger();
    return shown;
  }

  // Clicks the Add button; the chooser that comes up gets the names selected and Select.
  static std::string Add(Dlg& dialog, int button, const Names& names) {
    // Stays empty when no chooser comes up, so the caller's title comparison fails. The answer is
    // queued before the click because the chooser is worked while the click is still being
    // handled.
    std::string title;
    WhenShown([&title, names](QDialog& d) {
      title = d.windowTitle().toStdString();
      QListWidget* list = d.findChild<QListWidget*>();
      // A multi-select dialog names its own list, which replaces the first list widget found among
      // the children.
      if (auto* multi = dynamic_cast<kettrin::CNameMultiSelectDlg*>(&d)) list = multi->List();
      if (!list) return d.reject();
      for (const std::string& name : names) {
        // MatchFixedString compares whole texts without regard to case. A name found twice or not
        // at all stays unselected and shows up later as missing from the patch's list.
        const auto found = list->findItems(QString::fromStdString(name), Qt::MatchFixedString);
        if (found.size() == 1) found.front()->setSelected(true);
      }
      if (auto* multi = dynamic_cast<kettrin::CNameMultiSelectDlg*>(&d))
        QTest::mouseClick(multi->SelectButton(), Qt::LeftButton);
      else
        d.accept();
    });
    // The dialog's buttons carry their control number as object name.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(button)), Qt::LeftButton);
    return title;
  }
  // A subset test: the list may hold further names in any order, but the letter case must agree.
  static bool Holds(const Names& list, const Names& names) {
    return std::all_of(names.begin(), names.end(), [&list](const std::string& n) {
      return std::find(list.begin(), list.end(), n) != list.end();
    });
  }
};

TEST_F(PatchChoosersTest, EachAddButtonBringsInWhatItsChooserDialogSelected) {
  struct Case {
    int button;
    int list;
    std::string title;
    Names names;
  };
  const std::vector<Case> cases = {
      {Dlg::kAddPart, Dlg::kPartList, "Select Devices", {"1N4148", "2N3904"}},
      {Dlg::kAddSimModel, Dlg::kSimModelList, "Select Simulation Models", {"1N4148", "2N3904"}},
      {Dlg::kAddProcessModel, Dlg::kProcessModelList, "Select Process Models", {"dmod", "nmos1"}},
      {Dlg::kAddProcessModelType, Dlg::kProcessModelTypeList, "Select Process Model Types", {"BJT", "D"}},
      {Dlg::kAddParamSubType, Dlg::kParamSubTypeList, "Select Parameterized Subcircuit Model Types",
       {"CAPACITOR_REAL", "ccswitch"}},
      {Dlg::kAddPackage, Dlg::kPackageList, "Select Packages", {"0805", "DIP-14"}},
      {Dlg::kAddSymbol, Dlg::kSymbolList, "Select Multiple Symbols", {"ADDER4", "AND2"}},
  };
  // The seven cases run in one setup dialog one after another, so each Add must also work with the
  // earlier selections already in place.
  ASSERT_TRUE(RunCreatePatch([&](Dlg& dialog) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.title);
      EXPECT_EQ(Add(dialog, c.button, c.names), c.title);
      EXPECT_TRUE(Holds(dialog.Names(c.list), c.names)) << dialog.Names(c.list).size();
    }
  }));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// A chooser opened over the blocked main window got that window raised over the setup by the
// window manager and stayed unpainted: each must sit on the setup dialog, sized, its list filled.
TEST_F(PatchChoosersTest, EachChooserOpensOverTheSetupDialogWithItsListFilled) {
  const std::vector<int> buttons = {Dlg::kAddPart,          Dlg::kAddSimModel,   Dlg::kAddProcessModel,
                                    Dlg::kAddProcessModelType, Dlg::kAddParamSubType, Dlg::kAddPackage,
                                    Dlg::kAddSymbol};
  ASSERT_TRUE(RunCreatePatch([&](Dlg& dialog) {
    for (int button : buttons) {
      SCOPED_TRACE(button);
      bool seen = false;
      WhenShown([&](QDialog& d) {
        seen = true;
        SCOPED_TRACE(d.windowTitle().toStdString());
        // window() climbs from the parent to its top-level widget, so a chooser whose parent is a
        // control inside the setup dialog passes too.
        EXPECT_EQ(d.parentWidget() ? d.parentWidget()->window() : nullptr, &dialog);
        ASSERT_NE(d.windowHandle(), nullptr);
        // The widget parent above is Qt's own relation; the transient parent is what the window
        // system is told, and it decides the stacking.
        EXPECT_EQ(d.windowHandle()->transientParent(), dialog.windowHandle());
        EXPECT_FALSE(d.size().isEmpty());
        QListWidget* list = d.findChild<QListWidget*>();
        if (auto* multi = dynamic_cast<kettrin::CNameMultiSelectDlg*>(&d)) list = multi->List();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_GT(list->count(), 0);
        d.reject();
      });
      QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(button)), Qt::LeftButton);
      // The checks above sit in a callback; without this flag a button that opens no chooser would
      // pass unnoticed.
      EXPECT_TRUE(seen);
    }
  }));
}

TEST_F(PatchChoosersTest, ACancelledChooserAddsNothing) {
  ASSERT_TRUE(RunCreatePatch([&](Dlg& dialog) {
    // QDialog turns Escape into reject(), so this takes the user's way of cancelling.
    WhenShown([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(Dlg::kAddProcessModel)),
                      Qt::LeftButton);
    // The lists of the other six buttons are checked as well, so a cancelled chooser may not leave
    // names in a wrong list either.
    for (int id : {Dlg::kPartList, Dlg::kSimModelList, Dlg::kSymbolList, Dlg::kProcessModelList,
                   Dlg::kProcessModelTypeList, Dlg::kParamSubTypeList, Dlg::kPackageList})
      EXPECT_TRUE(dialog.Names(id).empty()) << id;
  }));
}

}  // namespace
}  // namespace kettrin_test
