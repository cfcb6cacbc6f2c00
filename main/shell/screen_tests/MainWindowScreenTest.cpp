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
#include "ShellFixture.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

// Where the grabbed screens are kept with the test output.
std::filesystem::path ScreenFolder() {
  const char* out = std::getenv("ZX_SCREEN_OUT");
  std::filesystem::path dir = out && *out ? out : TestDir() / "screen";
  std::filesystem::create_directories(dir);
  return dir;
}

void RequireDisplay() {
  if (std::getenv("ZX_SCREEN_NO_XVFB"))
    GTEST_SKIP() << "xvfb-run is not installed, so there is no X display for the screen tests; "
                    "scripts/install-deps.sh installs xvfb, xauth and qt6-qpa-plugins";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display)
      << "no X display: run this program through ctest, which starts it under xvfb-run -a";
}

// The part of the grab where the widget is, at the screen's pixel scale.
QImage AreaOf(const QPixmap& grab, QWidget* widget, const QScreen* screen) {
  const QPoint at = widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
  const qreal scale = grab.devicePixelRatio();
  const QRect area(QPoint(qRound(at.x() * scale), qRound(at.y() * scale)),
                   QSize(qRound(widget->width() * scale), qRound(widget->height() * scale)));
  return grab.copy(area).toImage().convertToFormat(QImage::Format_RGB32);
}

int ColourCount(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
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
    const std::filesystem::path config = platform::Settings::ConfigDir();
    std::filesystem::create_directories(config);
    const std::string database = (config / "Parts_final.mdb").string();
    std::filesystem::remove(database);
    {
      platform::db::Database db;
      common::CreatePartsDatabase(db, database);
    }
    platform::Settings registry = platform::Settings::Registry();
    std::filesystem::remove(registry.path());
    platform::Settings::Registry().SetString(
        "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName", database);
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
  // On a loaded machine a paint may still be on its way to the display: grab again until both
  // areas show what the widgets draw, for two seconds at most.
  auto asDrawn = [&](const QPixmap& g) {
    for (QWidget* w : areas)
      if (AreaOf(g, w, screen) != w->grab().toImage().convertToFormat(QImage::Format_RGB32))
        return false;
    return true;
  };
  QPixmap grab = screen->grabWindow(0);
  for (int tries = 0; tries < 20 && !grab.isNull() && !asDrawn(grab); ++tries) {
    QTest::qWait(100);
    grab = screen->grabWindow(0);
  }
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
    const QImage drawn = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
