// "Set up Device Pins" for a two-section device on a real X display (a virtual one started by
// xvfb-run), grabbed from the screen.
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
#include <memory>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSetupDevicePinsDlg.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::DarkPixels;
using platform::testing::ScreenFolder;

// Builds a two-slot instance by hand, shows its pin dialog on a live display and judges the result
// twice: by the lines in the widgets and by the dark pixels in a grab of the whole screen.
// OnScreen turns a widget's place into grab coordinates, so lists and picture frames can be
// measured in the one image. The instance, its pin, its part and the picture hook must be ready
// before OnInitDialog fills the dialog, and the grab has to wait until the window is exposed.
QRect OnScreen(const QWidget* widget, const QScreen* screen) {
  return {widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft(), widget->size()};
}

TEST(DevicePinsDialogOnScreen, TheThreeListsAreDrawn) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  // Another Qt platform plugin, such as offscreen, would not put the window on the X screen that
  // is grabbed below.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  CCktDoc doc;
  testing::AddSymbol(doc, "HALF", {"IN", "OUT", "VCC"});
  auto* package = new CPackage;
  package->m_name = "DIP8";
  package->m_symbolName = "DIP8";
  package->m_nPins = 8;
  CPartPackage u1;
  u1.SetTitle("U1");
  u1.m_deviceTitle = "DUAL";
  u1.m_groupTitles = {"DUAL"};
  u1.m_groupStarts = {0};
  u1.m_groupCounts = {2};
  u1.m_slotsInUse.assign(2, 0);
  u1.m_doc = &doc;
  u1.SetFootprint(package);
  auto pin = std::make_unique<CPackagePin>();
  pin->m_partPinName = "IN";
  pin->m_group = "A";
  pin->m_padName = "3";
  u1.AddPackagePin(std::move(pin));
  CPart half(&doc);
  half.m_parttitle = "DUAL";
  half.m_partsPerPkg = 2;
  half.m_sectionLetter = "A";
  for (const char* name : {"IN", "OUT", "VCC"}) {
    auto* partPin = new CMiniPartPin;
    partPin->m_name = name;
    partPin->m_symbolPinName = name;
    half.AddPartPin(partPin);
  }
  half.m_symbolname = "HALF";
  u1.AddPart(half, 0);
  // The package's picture: the application's symbol of its name (here the part's own).
  Parts().applicationSymbol = [&half](const std::string& name) {
    auto symbol = std::make_unique<CSymbol>();
    EXPECT_EQ(name, "DIP8");
    EXPECT_TRUE(half.LoadSymbol(*symbol));
    return symbol;
  };

  CSetupDevicePinsDlg dialog(u1, &doc);
  dialog.OnInitDialog();
  dialog.move(20, 20);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // An exposed window may not be fully painted yet; the extra wait lets the drawing reach the
  // screen before the grab.
  QTest::qWait(300);
  EXPECT_EQ(dialog.ConnectionList()->count(), 1);
  EXPECT_EQ(dialog.ConnectionList()->item(0)->text().toStdString(), "03\tA.IN");
  // 8 pads less the used pad 3 leave 7, and 3 symbol pins less the connected IN leave 2.
  EXPECT_EQ(dialog.PadList()->count(), 7);
  EXPECT_EQ(dialog.SymbolPinList()->count(), 2);

  QScreen* screen = dialog.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "set-up-device-pins.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  const QImage image = grab.toImage();
  // Each list has its lines written in it.
  EXPECT_GT(DarkPixels(image, OnScreen(dialog.SymbolPinList(), screen)), 30);
  EXPECT_GT(DarkPixels(image, OnScreen(dialog.PadList(), screen)), 30);
  EXPECT_GT(DarkPixels(image, OnScreen(dialog.ConnectionList(), screen)), 30);
  // Both pictures are drawn inside their frames.
  for (int id : {CSetupDevicePinsDlg::kSymbolFrame, CSetupDevicePinsDlg::kPackageFrame}) {
    const QWidget* frame = dialog.findChild<QWidget*>(QString::number(id));
    // Takes 6 pixels off each side, so the border of the frame does not count as a picture.
    EXPECT_GT(DarkPixels(image, OnScreen(frame, screen).adjusted(6, 6, -6, -6)), 20) << id;
  }
  // The hook refers to half, a local, so it is cleared while half still exists.
  Parts().applicationSymbol = nullptr;
  // half is declared after u1 and so is destroyed first; taking it out here keeps u1 from holding
  // a part that is gone.
  u1.RemovePart(half);
}

}  // namespace
}  // namespace skemora
