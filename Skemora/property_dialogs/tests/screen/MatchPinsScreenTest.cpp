// "Match Simulation Model Pins with Symbol Pins" on a diode, on a real X display (a virtual one
// started by xvfb-run), grabbed whole from the screen; its lists and the symbol preview are
// compared with their own rendering.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMatchModelPinsDlg.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/TLine.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

bool Drawn(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 3; ++y)
    for (int x = 0; x < image.width() && colours.size() < 3; ++x)
      colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return colours.size() > 1;
}

TEST(MatchPinsOnScreen, TheDiodesPinMatchingIsDrawn) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  CCktDoc doc;
  CSymbol symbol;
  symbol.SetTitle("DIODE");
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 64, 0));
  symbol.InsertGraphicObject(-1, new TLine(32, -16, 32, 16));
  symbol.InsertGraphicObject(-1, new TLine(32, -16, 48, 0));
  symbol.InsertGraphicObject(-1, new TLine(32, 16, 48, 0));
  symbol.InsertGraphicObject(-1, new TLine(48, -16, 48, 16));
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(k ? "K" : "A");
    pin->SetLocation(64 * k, 0);
    symbol.InsertGraphicObject(-1, pin);
  }
  doc.ReplaceSymbol(symbol);
  CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), "D1", "DIODE", CPoint{0, 0},
                                        testing::DeviceBehavior("DIODE"), {"A", "K"});
  part->GetBehavior()->GetModelPin(1)->symbolPin = "cathode";

  CMatchModelPinsDlg dialog(*part);
  dialog.move(20, 20);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(300);

  QScreen* screen = dialog.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "match-model-pins.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  for (QWidget* w :
       {static_cast<QWidget*>(dialog.ModelPinList()), static_cast<QWidget*>(dialog.SymbolPinList()),
        static_cast<QWidget*>(dialog.ConnectionList()), dialog.Preview()}) {
    const std::string name = w->objectName().toStdString();
    const QRect onScreen(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QImage seen = grab.toImage().copy(onScreen).convertToFormat(QImage::Format_RGB32);
    const QImage own = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(seen.size(), own.size()) << name;
    EXPECT_TRUE(seen == own) << name;
  }
  const QImage preview = dialog.Preview()->grab().toImage();
  EXPECT_TRUE(Drawn(preview)) << "the symbol preview is of one colour";
}

}  // namespace
}  // namespace skemora
