// The main window on a real X display (a virtual one started by xvfb-run): what the screen
// shows is what the widgets draw.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "MainFormUnit.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

void RequireDisplay() {
  if (std::getenv("ZX_SCREEN_NO_XVFB"))
    GTEST_SKIP() << "xvfb-run is not installed, so there is no X display for the screen tests; "
                    "scripts/install-deps.sh installs xvfb, xauth and qt6-qpa-plugins";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display)
      << "no X display: run this program through ctest, which starts it under xvfb-run -a";
}

class MainWindowOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    RequireDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    QtApp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // The user's config folder (ctest gives the test one of its own), its registry file and a
    // parts database made by the schema code, as a user's first start finds them.
    UseNewPartsDatabase("Parts_final.mdb");
    // As TestZantrax starts it: its own engine callbacks, the user's registry file and the
    // control registered from the program's folder.
    form = std::make_unique<zantrax::TMainForm>();
    zantrax::MainForm = form.get();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // No text cursor blinks between the two grabs.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    // The first paint of every child has reached the screen.
    QTest::qWait(300);
  }
  void TearDown() override {
    if (form) {
      zantrax::MainForm = nullptr;
      form.reset();
      ipc_stop();
    }
  }

  std::unique_ptr<zantrax::TMainForm> form;
};

TEST_F(MainWindowOnScreen, MenuBarAndSpeedBarAreOnScreenAsTheyDraw) {
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const std::vector<QWidget*> areas = {form->MainMenuBar, form->SpeedBar};
  const QPixmap grab = GrabWhenDrawn(screen, areas);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "main-window.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  QStringList captions;
  for (QAction* a : form->MainMenuBar->actions()) captions << a->text();
  for (const char* c : {"&File", "&Windows", "&Help"})
    EXPECT_TRUE(captions.contains(c)) << c << " in " << captions.join(", ").toStdString();
  EXPECT_TRUE(form->MainMenuBar->isVisible());
  EXPECT_TRUE(form->SpeedBar->isVisible());
  EXPECT_TRUE(form->Go->isEnabled());
  EXPECT_TRUE(form->ButtonStep->isEnabled());
  EXPECT_TRUE(form->ButtonWalk->isEnabled());
  EXPECT_FALSE(form->Pause->isEnabled());
  EXPECT_FALSE(form->Reset->isEnabled());
  EXPECT_EQ(form->LMDProgress->text(), "Idle");

  for (QWidget* w : areas) {
    const QImage onScreen = AreaOf(grab, w, screen);
    const QImage drawn = Drawn(w);
    const std::string name = w->objectName().toStdString();
    ASSERT_EQ(onScreen.size(), drawn.size()) << name;
    EXPECT_TRUE(onScreen == drawn) << name << " differs from its own rendering; see " << png;
    EXPECT_GT(ColourCount(onScreen), 1) << name << " is of one colour";
    if (onScreen != drawn)
      drawn.save(QString::fromStdString((ScreenFolder() / (name + "-drawn.png")).string()));
  }
}

}  // namespace
}  // namespace zxtest
