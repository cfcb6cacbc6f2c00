// "Model Name" on a real X display (a virtual one started by xvfb-run), opened by the Qt logic
// dialogs the control installs, grabbed from the screen while it is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/LogicDialogWidgets.h"

namespace skemora {
namespace {

TEST(ModelNameDialogOnScreen, TheFormIsDrawnWithItsLabelAndName) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  QtLogicDialogs dialogs;
  bool grabbed = false;
  int dark = 0;
  std::string shown, label;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CModelNameDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(300);
    shown = dialog->NameEdit()->text().toStdString();
    label = dialog->Label()->text().toStdString();
    EXPECT_TRUE(dialog->Label()->isVisible());
    dark = platform::testing::SaveScreenOfWindow(*dialog, "model-name.png", grabbed);
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  EXPECT_EQ(dialogs.AskModelName("HALF"), std::optional<std::string>("HALF"));
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(shown, "HALF");
  EXPECT_EQ(label, "Model Name (for database storage)");
  // The label, the name and the buttons leave dark pixels inside the frame.
  EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace skemora
