// "Edit Pin Properties" of a NAND gate's pins on a real X display (a virtual one started by
// xvfb-run), grabbed from the screen while it is up: the pin list and the delay fields show on
// the screen as they render themselves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/PinDelayDialogs.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using platform::testing::OneColour;
using platform::testing::ScreenFolder;

// The widget's part of the screen grab against its own rendering.
struct Match {
  bool same = false;
  bool oneColour = true;
};

// The frame's rounded corners show the parent's background on the screen but not in the
// widget's own rendering, so the two are compared inside a border of two pixels.
Match Compare(const QImage& screen, QWidget& widget) {
  const QImage own = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect at(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  const QImage shown = screen.copy(at).convertToFormat(QImage::Format_RGB32);
  const QRect inner = own.rect().adjusted(2, 2, -2, -2);
  return {own.size() == shown.size() && own.copy(inner) == shown.copy(inner), OneColour(own)};
}

TEST(PinDelaysOnScreen, TheListAndDelayFieldsShowAsTheyRender) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  RegisterLogicModels();
  std::unique_ptr<CDigitalModel> gate(CreateDigitalModel(58));
  ASSERT_NE(gate, nullptr);
  TModelPin* y = gate->GetLogicPin(2);
  ASSERT_NE(y, nullptr);
  y->delays.riseTime.SetText("10n");
  y->delays.fallTime.SetText("11n");
  y->customRiseTime.SetText("3n");
  y->customFallTime.SetText("4n");

  CPinDelaysDlg dialog(gate.get());
  bool grabbed = false;
  std::string line;
  Match list, tplh, tphl;
  QTimer::singleShot(0, [&] {
    dialog.move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.PinList()->setCurrentRow(2);
    QTest::qWait(300);
    line = dialog.PinList()->item(2)->text().toStdString();
    QScreen* screen = dialog.screen();
    const QPixmap grab = screen ? screen->grabWindow(0) : QPixmap();
    if (!grab.isNull()) {
      const std::filesystem::path png = ScreenFolder() / "pin-delays.png";
      const QRect frame = dialog.frameGeometry().intersected(screen->geometry());
      grabbed = grab.copy(frame).save(QString::fromStdString(png.string()), "PNG");
      std::cout << "screen grab: " << png.string() << "\n";
      const QImage image = grab.toImage();
      list = Compare(image, *dialog.PinList());
      tplh = Compare(image, *dialog.TplhEdit());
      tphl = Compare(image, *dialog.TphlEdit());
    }
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  });
  dialog.exec();
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(line, "Y\t10n\t11n");
  EXPECT_TRUE(list.same);
  EXPECT_TRUE(tplh.same);
  EXPECT_TRUE(tphl.same);
  EXPECT_FALSE(list.oneColour);
  EXPECT_FALSE(tplh.oneColour);
  EXPECT_FALSE(tphl.oneColour);
}

}  // namespace
}  // namespace skemora
