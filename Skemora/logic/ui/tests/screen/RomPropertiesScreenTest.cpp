// "ROM properties" on a real X display (a virtual one started by xvfb-run), opened by the Qt
// logic dialogs over a ROM 32x8's model, grabbed from the screen while it is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/LogicModels.h"
#include "skemora/MemoryDialogs.h"
#include "skemora/MemoryModels.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

// Builds a ROM model through the digital model factory, opens the ROM form over it and checks
// texts, button states and the screen image. Control passes to a queued timer callback inside the
// modal loop, which records everything and cancels, and then returns to the checks. The model must
// stay alive until the modal call ends, since the form holds only a raw pointer to it.
TEST(RomPropertiesOnScreen, TheFormShowsTheModelsTextsAndItsButtons) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  // Registration comes before the factory call, which creates the model from its type number.
  RegisterLogicModels();
  // The factory returns a general model pointer; the cast narrows it to the ROM 32x8 class, and
  // the unique_ptr deletes it at the end of the test.
  std::unique_ptr<TROM32> rom(dynamic_cast<TROM32*>(CreateDigitalModel(4)));
  rom->contentsFilePath = "roms/boot.txt";

  QtLogicDialogs dialogs;
  bool grabbed = false, visible = false, enabled = false, pinsOff = false;
  int dark = 0;
  std::string caption, file, model;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CROMPropertiesDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(300);
    caption = dialog->windowTitle().toStdString();
    file = dialog->FileNameLabel()->text().toStdString();
    model = dialog->ModelNameEdit()->text().toStdString();
    visible = dialog->FileNameLabel()->isVisible() && dialog->SetDataFileButton()->isVisible();
    // All four buttons must accept input at once; a single disabled one turns the flag false.
    enabled = dialog->SetDataFileButton()->isEnabled() && dialog->EditDataFileButton()->isEnabled() &&
              dialog->ReloadButton()->isEnabled() && dialog->PowerButton()->isEnabled();
    // Both pin buttons must be disabled, so one that is enabled is enough to fail the test.
    pinsOff = !dialog->PinPropertiesButton()->isEnabled() && !dialog->ModelPinsButton()->isEnabled();
    // Grabbed before the click, as the window leaves the screen once Cancel closes it. The call
    // also sets grabbed, which is checked apart from the dark pixel count.
    dark = platform::testing::SaveScreenOfWindow(*dialog, "rom-properties.png", grabbed);
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  RomPropertiesForm form;
  form.model = rom.get();
  form.refName = "U7";
  form.modelName = "Boot ROM";
  // The label is expected to show this path unchanged, while the model name is supplied by the
  // form alone and is not set on the ROM.
  form.fileName = rom->contentsFilePath;
  EXPECT_FALSE(dialogs.EditRomProperties(form));
  EXPECT_TRUE(grabbed);
  EXPECT_TRUE(visible);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(pinsOff);
  EXPECT_EQ(caption, "ROM properties");
  EXPECT_EQ(file, "roms/boot.txt");
  EXPECT_EQ(model, "Boot ROM");
  // The labels, the texts and the buttons leave dark pixels inside the frame.
  EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace skemora
