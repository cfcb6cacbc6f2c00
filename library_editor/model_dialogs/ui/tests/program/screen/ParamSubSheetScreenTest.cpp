// "Select ParamSub Model To Edit" on a real X display (a virtual one started by xvfb-run), in
// the library editor started on a copy of the build's starter database: the grab shows the
// starter's definitions with resistor_real previewed, and Edit... opens the definition sheet,
// grabbed on its Parameters page with the Data Type box and both use boxes. With
// ZX_SCREEN_WALK set the dialog stays up for a person to use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "KettrinAppFixture.h"
#include "kettrin/ModelTypeSelectDialogs.h"
#include "kettrin/ParamSubTypeSheet.h"
#include "platform/QtMessageSink.h"

namespace {

using kettrin_test::KettrinAppTest;

bool WalkingParamSubs() { return std::getenv("ZX_SCREEN_WALK") != nullptr; }

class ParamSubSheetOnScreen : public KettrinAppTest {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    KettrinAppTest::SetUp();
    static platform::QtMessageSink boxes;
    if (WalkingParamSubs()) platform::SetMessageSink(&boxes);
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
  }
};

TEST_F(ParamSubSheetOnScreen, TheSheetShowsTheParametersPageWithItsBoxes) {
  kettrin::CSelectParamSubDefnDlg dialog(*app, "", 1);
  int dark = 0;
  int sheetDark = 0;
  bool saved = false;
  bool sheetSaved = false;
  bool boxesShown = false;
  if (!WalkingParamSubs())
    QTimer::singleShot(0, [&] {
      dialog.move(20, 20);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
      const auto found = dialog.List()->findItems("resistor_real", Qt::MatchExactly);
      if (found.size() == 1) dialog.List()->setCurrentItem(found.front());
      QTest::qWait(300);
      dark = platform::testing::SaveScreenOfWindow(dialog, "select-paramsub-model-1.png", saved);
      QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<kettrin::CParamSubTypeSheet*>(QApplication::activeModalWidget());
        if (!sheet) {
          ADD_FAILURE() << "no sheet";
          return;
        }
        sheet->move(40, 40);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        sheet->Tabs()->setCurrentIndex(1);
        QTest::qWait(200);
        kettrin::CParamEditPage& page = *sheet->ParametersPage();
        boxesShown = page.DataTypeBox()->isVisible() && page.InputBox()->isVisible() && page.OutputBox()->isVisible();
        EXPECT_EQ(page.DataTypeBox()->currentText().toStdString(), "Real");
        sheetDark = platform::testing::SaveScreenOfWindow(*sheet, "paramsub-sheet-parameters.png", sheetSaved);
        sheet->reject();
      });
      dialog.Button(kettrin::CModelTypeSelectDlg::kEdit)->click();
      dialog.reject();
    });
  dialog.exec();
  if (WalkingParamSubs()) GTEST_SKIP() << "walked";
  EXPECT_TRUE(saved);
  EXPECT_TRUE(sheetSaved);
  EXPECT_TRUE(boxesShown);
  EXPECT_GT(dark, 100);
  EXPECT_GT(sheetDark, 100);
}

}  // namespace
