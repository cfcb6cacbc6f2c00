// The source property sheet's "DC and Transient" page with a pulse on a real X display (a
// virtual one started by xvfb-run), grabbed from the screen: the preview draws its waveform.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CSrcPg3.h"
#include "skemora/CSrcSheet.h"

namespace skemora {
namespace {

using platform::testing::DarkPixels;
using platform::testing::ScreenFolder;

TEST(SourceSheetOnScreen, ThePulsePreviewIsDrawn) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  std::unique_ptr<CSourceBehavior> working(
      dynamic_cast<CSourceBehavior*>(CreateBehaviorByType(2, "V1")));
  ASSERT_NE(working, nullptr);
  working->SelectTransient(CTransient::kPulse);
  for (const auto& [name, text] :
       {std::pair{"Pw", "10m"}, {"Period", "20m"}, {"Tr", "1u"}, {"Tf", "1u"}})
    working->SetParamByName(name, text);
  SourceSheetEdit edit;
  edit.caption = "Voltage Source Properties";
  edit.working = working.get();
  edit.partTitle = "V1";
  edit.dcText = "0";
  CSrcSheet sheet(edit);
  sheet.move(20, 20);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  QTest::qWait(300);

  QScreen* screen = sheet.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "source-sheet-pulse.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The pulse's lines inside the preview's frame: two highs and two lows across 400 pixels.
  WaveformPreview* preview = sheet.TransientPage()->Preview();
  const QRect frame(preview->mapToGlobal(preview->Frame().topLeft()), preview->Frame().size());
  EXPECT_GT(DarkPixels(grab.toImage(), frame.adjusted(2, 2, -2, -2)), 350);
}

}  // namespace
}  // namespace skemora
