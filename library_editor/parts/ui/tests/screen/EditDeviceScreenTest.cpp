// "Edit Device" on a real X display (a virtual one started by xvfb-run), opened as a user opens
// it in the started library editor: Edit Device... of the Edit menu, the filtered chooser with
// "Resistor_generic" typed and Apply Filter pressed, then Edit. The screen grabbed while the
// dialog is up is kept and shows its texts and the resistor symbol drawn inside its frame.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

#include <cstdlib>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/DeviceEditDialogs.h"
#include "kettrin/SelectDeviceDialogs.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin_test::edit_device_screen {
namespace {

class EditDeviceOnScreen : public SymbolWindowTest {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    SymbolWindowTest::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Program();
    kettrin::InstallDeviceCommands(*app);
  }
  void TearDown() override {
    for (int id : {32777, 32822, 32910, 32783}) kettrin::UnregisterCommand(id);
    kettrin::Choosers().deviceTree = nullptr;
    kettrin::Choosers().deviceFiltered = nullptr;
    kettrin::DeviceEditorRunner() = nullptr;
    SymbolWindowTest::TearDown();
  }
};

TEST_F(EditDeviceOnScreen, TheEditCommandOpensEditDeviceOnResistorGeneric) {
  app->deviceEditorStyle = 1;
  bool grabbed = false;
  int dark = 0;
  std::string shownName, shownModel;
  WhenDialogUp([&](QDialog& chooser) {
    EXPECT_EQ(chooser.windowTitle(), "Select Device");
    auto* name = chooser.findChild<QLineEdit*>(QString::number(kettrin::CSelectDeviceFilterDlg::kNameEdit));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, "Resistor_generic");
    QTest::keyClick(name, Qt::Key_Return);
    auto* list = chooser.findChild<QListWidget*>(QString::number(kettrin::CSelectDeviceFilterDlg::kList));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Resistor_generic");
    auto* timer = new QTimer(PendingWaits());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == &chooser || !modal->isVisible()) return;
      timer->stop();
      auto* edit = qobject_cast<QDialog*>(modal);
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->windowTitle(), "Edit Device");
      edit->move(20, 20);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(edit));
      QTest::qWait(300);
      shownName = edit->findChild<QLineEdit*>(QString::number(kettrin::CDeviceEditDlg::kDeviceNameEdit))->text().toStdString();
      shownModel = edit->findChild<QLabel*>(QString::number(kettrin::CDeviceEditDlg::kModelNameText))->text().toStdString();
      bool saved = false;
      platform::testing::SaveScreenOfWindow(*edit, "edit-device-resistor-generic.png", saved);
      EXPECT_TRUE(saved);
      QWidget* frame = edit->findChild<QWidget*>(QString::number(kettrin::CDeviceEditDlg::kSymbolFrame));
      const QImage image = edit->screen()->grabWindow(0).toImage();
      const QRect area(frame->mapToGlobal(QPoint(0, 0)) - edit->screen()->geometry().topLeft(), frame->size());
      dark = platform::testing::DarkPixels(image, area.adjusted(5, 5, -5, -5));
      grabbed = true;
      edit->reject();
      chooser.reject();
    });
    timer->start();
    auto* editButton = chooser.findChild<QPushButton*>(QString::number(kettrin::CDeviceChooserBase::kEditButton));
    ASSERT_NE(editButton, nullptr);
    QTest::mouseClick(editButton, Qt::LeftButton);
  });
  app->Frame()->Action(32777)->trigger();
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(shownName, "Resistor_generic");
  EXPECT_EQ(shownModel, "Resistor_generic");
  // The resistor's zig-zag and pins are drawn in the frame.
  EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace kettrin_test::edit_device_screen
