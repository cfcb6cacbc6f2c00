// The "Parameters" page on a real X display (a virtual one started by xvfb-run), hosted in a
// test window over a model stored in and restored from a copy of the starter parts database;
// the grab is kept.
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

#include "StarterDatabaseCopy.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/ParamSubParamEditPage.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace kettrin {
namespace {

using skemora::CParamSubBehavior;
using skemora::paramsubtest::Param;

// Offers the model's own definition as the chosen one, since nothing here changes the definition.
class Sheet : public ParamSubPageHost {
 public:
  CParamSubBehavior* Behavior() override { return behavior.get(); }
  void ReplaceBehavior(CParamSubBehavior* b) override { behavior.reset(b); }
  skemora::CParamSubModelType* ChosenDefinition() override { return behavior->GetDefinition(); }
  std::unique_ptr<CParamSubBehavior> behavior;
};

class ParamSubPageOnScreen : public testing::StarterDatabaseCopy {};

TEST_F(ParamSubPageOnScreen, TheColumnsOfTheListAndTheFlagBox) {
  // Checked before the application object is made, so without a display the test is skipped and
  // not failed.
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  platform::testing::WidgetApp();
  // Another platform plugin, such as the offscreen one, would leave no X screen to grab.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  {
    // Three parameters, the last a flag, so that the page has a line that needs the box. Only r is
    // given a value of its own.
    std::unique_ptr<CParamSubBehavior> lp1(skemora::paramsubtest::MakeBehavior(
        skemora::paramsubtest::MakeDefinition(
            "LPDEF", ".subckt lpdef in out\nR1 in out {r}\nC1 out 0 {c}\n.ends\n",
            {Param{"r", "1k", 0x2004, true, "series resistance"},
             Param{"c", "1n", 0x2004, true, "shunt capacity"},
             Param{"ideal", "no", 0x2001, true, "no parasitics"}}),
        "LP1"));
    lp1->RebuildPins();
    lp1->SetParamText("r", "2k");
    lp1->FindParamValue("r")->SetGiven(true);
    ASSERT_TRUE(lp1->StoreDB(2));
  }
  // stoll reads the digits and stops at the line break after the row; a missing row makes it
  // throw.
  std::unique_ptr<skemora::CBehavior> stored(
      CreateBehaviorByID(std::stoll(Sql("SELECT id FROM SimModels WHERE Name = 'LP1';"))));
  ASSERT_NE(stored, nullptr);
  // Declared before the window, so it outlives the page that refers to it.
  Sheet sheet;
  sheet.behavior.reset(static_cast<CParamSubBehavior*>(stored->CloneForLibrary()));

  QWidget window;
  window.setWindowTitle("Edit Model");
  auto* layout = new QVBoxLayout(&window);
  auto* page = new CParamSubParamEditPage(sheet, CParamSubParamEditPage::kEditMode, &window);
  layout->addWidget(page);
  window.move(30, 30);
  window.show();
  window.activateWindow();
  // Being exposed is enough for the window to be drawn; unlike the offscreen tests, nothing here
  // checks the focus.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* list = page->findChild<QListWidget*>("1000");
  ASSERT_EQ(list->count(), 3);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(2)).center());
  auto* box = page->findChild<QComboBox*>("1118");
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(list->item(0)->text().toStdString(), "r\tseries resistance\t2k");
  // Runs the event loop for 300 ms, so the repaint after the click can reach the screen before the
  // grab.
  QTest::qWait(300);
  bool grabbed = false;
  // Sets grabbed and returns a count of dark pixels; an empty window would stay below the limit
  // checked next.
  const int dark = platform::testing::SaveScreenOfWindow(window, "kettrin-param-sub-page.png", grabbed);
  EXPECT_TRUE(grabbed);
  EXPECT_GT(dark, 200);  // the captions, the labels, the list's three columns and the box
}

}  // namespace
}  // namespace kettrin
