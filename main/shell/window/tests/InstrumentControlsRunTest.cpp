// The instrument panel's three controls in the program as shipped, on a first start (the
// settings as a new user has them): the schematic page's "Instruments" tool button, the View
// menu's "Show Instruments" / "Hide Instruments" and the side column's "Instruments" tab each
// show and hide the panel, and none of them opens a side page.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "DialogDriving.h"
#include "StarterProgramFixture.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"

namespace zxtest {
namespace {

class InstrumentControls : public StarterProgram {
 protected:
  // Only the database named: "Show Instruments" as a first start finds it.
  void PrepareSettings(platform::Settings& settings) override {
    settings.SetString(kDatabaseKey, "PathName", database.string());
  }
  void SetUp() override { StartActive(true); }

  bool PanelShown() const { return form->PanelInstruments->isVisible(); }
  // The View menu's instruments item, by its object name (its caption follows the panel).
  QAction* ViewItem() {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&View" && top->menu())
        for (QAction* item : top->menu()->actions())
          if (item->objectName() == "ShowInstruments") return item;
    return nullptr;
  }
  // No side page opened (such as the Wizards page with its caption): the side panel closed.
  void ExpectNoSidePage(const char* after) {
    EXPECT_EQ(form->ShownSidePage(), -1) << after;
    EXPECT_EQ(form->PageControlTabSheet->width(), 0) << after;
  }
};

TEST_F(InstrumentControls, TheToolButtonTheViewMenuAndTheSideTabEachShowAndHideThePanel) {
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PanelShown()) << "a first start shows the instruments";
  ASSERT_NE(form->InstrumentHolder, nullptr);
  EXPECT_TRUE(form->InstrumentHolder->isVisible());
  ExpectNoSidePage("at start");
  QAction* view = ViewItem();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->text(), "Hide Instruments");

  auto* tool = form->TabSheetSchematic->findChild<QToolButton*>("LMDSpeedButtonInstruments2");
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->isVisible());
  QTest::mouseClick(tool, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(PanelShown()) << "the tool button hides the panel";
  EXPECT_EQ(view->text(), "Show Instruments");
  ExpectNoSidePage("after the tool button");

  view->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(PanelShown()) << "View > Show Instruments shows the panel";
  EXPECT_EQ(view->text(), "Hide Instruments");
  view->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(PanelShown()) << "View > Hide Instruments hides it";

  QTest::mouseClick(tool, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(PanelShown()) << "the tool button shows it again";

  for (bool shown : {false, true}) {
    QTest::mouseClick(form->LMDSpeedButtonInstruments, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(PanelShown(), shown) << "the side tab";
    ExpectNoSidePage("after the side tab");
  }
  EXPECT_TRUE(form->InstrumentHolder->isVisible());
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
