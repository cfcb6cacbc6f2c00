// The model editor sheet on a real X display (a virtual one started by xvfb-run), opened by the
// library editor's New Simulation Model on a copy of the build's starter database: a diode's
// Simulation Guts page grabbed with its three list columns, the value field and "&Accept"; the
// area value typed and accepted reaches its ParamValues2 row after OK (read back with sqlite3).
// With ZX_SCREEN_WALK set the sheet stays up for a person to use.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <string>

#include "KettrinAppFixture.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/SmallModelDialogs.h"
#include "platform/QtMessageSink.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/ParamListEditor.h"

namespace {

using kettrin::CEditModelSheet;
using kettrin::CModelDescPage;

bool WalkingModelSheet() { return std::getenv("ZX_SCREEN_WALK") != nullptr; }

class ModelEditSheetOnScreen : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    KettrinAppTest::SetUp();
    static platform::QtMessageSink boxes;
    if (WalkingModelSheet()) platform::SetMessageSink(&boxes);
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::InstallModelEditorCommands(*app);
  }
};

TEST_F(ModelEditSheetOnScreen, TheGutsPageOfADiodeShowsItsColumnsValueAndAccept) {
  bool saved = false;
  bool shown = false;
  int dark = 0;
  int line = -1;
  platform::testing::WhenShown([&](QDialog& dialog) {
    auto& kinds = static_cast<kettrin::CNewSimModelTypeDlg&>(dialog);
    kinds.KindList()->setCurrentRow(0);  // "Spice or XSpice model"
    if (!WalkingModelSheet())
      platform::testing::WhenShown([&](QDialog& next) {
        auto* sheet = dynamic_cast<CEditModelSheet*>(&next);
        ASSERT_NE(sheet, nullptr);
        sheet->move(20, 20);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        auto* name = qobject_cast<QLineEdit*>(sheet->General()->Control(CModelDescPage::kName));
        name->setFocus();
        QTest::keyClicks(name, "zd2");
        auto* types = qobject_cast<QComboBox*>(sheet->General()->Control(CModelDescPage::kModelType));
        const int at = types->findText("Diode");
        types->setCurrentIndex(at);
        emit types->activated(at);
        sheet->Tabs()->setCurrentIndex(1);
        QListWidget* list = sheet->Guts()->Editor()->List();
        for (int row = 0; row < list->count(); ++row)
          if (list->item(row)->text().startsWith("area\t")) line = row;
        ASSERT_GE(line, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(line)).center());
        auto* value = sheet->Guts()->findChild<QLineEdit*>("value");
        auto* accept = sheet->Guts()->findChild<QPushButton*>("acceptValue");
        ASSERT_NE(value, nullptr);
        ASSERT_NE(accept, nullptr);
        value->selectAll();
        QTest::keyClicks(value, "3");
        QTest::qWait(300);
        shown = list->isVisible() && value->isVisible() && accept->isVisible() &&
                accept->text() == "&Accept";
        dark = platform::testing::SaveScreenOfWindow(*sheet, "model-editor-sheet-guts.png", saved);
        QTest::mouseClick(accept, Qt::LeftButton);
        sheet->OnOK();
      });
    kinds.OnOK();
  });
  app->Frame()->Action(32784)->trigger();
  if (WalkingModelSheet()) GTEST_SKIP() << "walked";
  EXPECT_TRUE(saved);
  EXPECT_TRUE(shown);
  EXPECT_GT(dark, 100);
  EXPECT_EQ(kettrin_test::Sqlite(database, "SELECT stringVal FROM ParamValues2 WHERE ownerID = "
                                           "(SELECT gutsID FROM SimModels WHERE Name = 'zd2') AND arrayIndex = " +
                                               std::to_string(line) + ";"),
            "3\n");
}

}  // namespace
