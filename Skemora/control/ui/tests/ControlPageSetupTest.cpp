// The module's page set-up with the dialog answered through the print dialogs' seam: margins,
// paper, resolution and printer taken on OK, nothing on Cancel, the page grid following.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>

#include <cmath>
#include <functional>
#include <string>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Printing.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Runs the page set-up command with a scripted answer in place of the system dialog. Each test
// starts the module in a temporary directory, and the pageSetup hook counts its calls, records the
// margins it is offered, lets answer_ alter the QPrinter and returns ok_ as the button pressed.
// The tests then read what reached App().settings and the Printer() state, so answer_ and ok_ must
// be set before OnFilePageSetup runs.
class ControlPageSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    // Set before InitInstance, so that whatever is looked up under the XDG configuration directory
    // at start-up is sought in the test's directory and not in the user's own.
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    ASSERT_TRUE(App().InitInstance(platform::testing::TempDir()));
    PrintDialogs& d = GetPrintDialogs();
    d.defaultPrinter = [] { return std::string("Office"); };
    d.driverOf = [](const std::string&) { return std::optional<std::string>("Acme 9"); };
    d.pageSetup = [this](QPrinter& printer) {
      ++dialogs_;
      // Read before answer_ changes the printer, so these are the margins the module offered, not
      // the ones chosen.
      shownMargins_ = printer.pageLayout().margins(QPageLayout::Inch);
      if (answer_) answer_(printer);
      return ok_;
    };
    Messages().Clear();
  }
  void TearDown() override { App().ExitInstance(); }

  int dialogs_ = 0;
  bool ok_ = true;
  QMarginsF shownMargins_;
  std::function<void(QPrinter&)> answer_;
};

TEST_F(ControlPageSetupTest, MarginsPaperAndResolutionTakeTheDialogsValuesOnOk) {
  // The margins come in inches and are kept as whole hundredths: 1.234 gives 123, with the last
  // digit dropped.
  answer_ = [](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(1.234, 0.5, 0.75, 1.0), QPageLayout::Inch);
    printer.setPageLayout(layout);
  };
  App().OnFilePageSetup();
  ASSERT_EQ(dialogs_, 1);
  // Print margins of 50 hundredths show as 500 thousandths.
  EXPECT_NEAR(shownMargins_.left() * 1000, 500, 0.5);
  EXPECT_NEAR(shownMargins_.bottom() * 1000, 500, 0.5);
  const ModuleSettings& s = App().settings;
  EXPECT_EQ(s.printLeftMargin, 123);
  EXPECT_EQ(s.printTopMargin, 50);
  EXPECT_EQ(s.printRightMargin, 75);
  EXPECT_EQ(s.printBottomMargin, 100);
  EXPECT_EQ(s.printerPixPerInchX, 300);
  EXPECT_EQ(s.printerPixPerInchY, 300);
  EXPECT_EQ(Printer().orientation, 2);
  // A4 across: 297 mm, truncated to thousandths of an inch.
  EXPECT_NEAR(s.paperWidthInches, 11.692, 0.0005);
  // 210 mm is 8.2677 inches, kept as 8.267. The tolerance of 0.0005 would refuse the rounded
  // 8.268.
  EXPECT_NEAR(s.paperHeightInches, 8.267, 0.0005);
  // The printable width: the paper less the unprintable margins (250 each) at 300 per inch.
  EXPECT_EQ(Printer().printableWidth, static_cast<int>((s.paperWidthInches - 0.5) * 300));
  // 250 thousandths on both sides take 0.5 inch from the width: (11.692 - 0.5) * 300 = 3357.6,
  // which the cast cuts to 3357.
  EXPECT_EQ(s.noPrintLeft, 250);
  EXPECT_EQ(Printer().specsPending, 1);
}

TEST_F(ControlPageSetupTest, CancelChangesNothingAndInactiveDetectionOpensNoDialog) {
  // The dialog does change the printer here, so the test shows that 72 stays out of the settings
  // when the hook returns false.
  answer_ = [](QPrinter& printer) { printer.setResolution(72); };
  ok_ = false;
  const ModuleSettings before = App().settings;
  // Cleared by hand, so that a 0 after the command proves that Cancel did not raise it.
  Printer().specsPending = 0;
  App().OnFilePageSetup();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(App().settings.printerPixPerInchX, before.printerPixPerInchX);
  EXPECT_EQ(App().settings.printLeftMargin, before.printLeftMargin);
  EXPECT_EQ(App().settings.paperWidthInches, before.paperWidthInches);
  EXPECT_EQ(Printer().specsPending, 0);

  Printer().detectionActive = 0;
  App().OnFilePageSetup();
  // Still the one call from the cancelled dialog above; the second command ended with its message
  // instead.
  EXPECT_EQ(dialogs_, 1);
  EXPECT_TRUE(Messages().Contains(kPrinterDetectionInactive));
}

TEST_F(ControlPageSetupTest, AnotherPrinterClearsTheWarningAndTheQuerySwitchTheSameKeepsThem) {
  struct Case {
    const char* name;
    bool samePrinter;
    // The value expected in both switches afterwards: they start at 1, stay 1 for the same printer
    // and fall to 0 for another.
    int flags;
  };
  for (const Case& c : {Case{"the current printer", true, 1}, Case{"another", false, 0}}) {
    SCOPED_TRACE(c.name);
    // A PDF printer has no device name: with no default printer the current one is the
    // unnamed one.
    GetPrintDialogs().defaultPrinter = [] { return std::string(); };
    Printer().printerName = c.samePrinter ? "" : "Office";
    Printer().warningShown = 1;
    Printer().skipProperties = 1;
    answer_ = [](QPrinter& printer) { printer.setOutputFormat(QPrinter::PdfFormat); };
    App().OnFilePageSetup();
    EXPECT_EQ(Printer().warningShown, c.flags);
    EXPECT_EQ(Printer().skipProperties, c.flags);
  }
}

TEST_F(ControlPageSetupTest, TheMarginsRaisedByAPrintAreSavedAtShutdown) {
  App().settings.printLeftMargin = 25;
  // The profile is read only after this exit has written it. The later InitInstance starts the
  // module again, which also gives TearDown a running module to end.
  App().ExitInstance();
  const platform::Settings profile = Cskemora_testApp::Profile();
  EXPECT_EQ(profile.GetInt(kGeneralSection, "Print Left Margin", 0), 25);
  EXPECT_EQ(profile.GetInt(kGeneralSection, "Is Print Active", 0), 1);
  ASSERT_TRUE(App().InitInstance(platform::testing::TempDir()));
  EXPECT_EQ(App().settings.printLeftMargin, 25);
}

}  // namespace
}  // namespace skemora
