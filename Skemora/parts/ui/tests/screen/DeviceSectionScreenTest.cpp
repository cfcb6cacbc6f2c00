// "Device and Section" for a gate of a quad instance on a real X display (a virtual one
// started by xvfb-run), grabbed from the screen.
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

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDeviceSectionDlg.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"

namespace skemora {
namespace {

using platform::testing::DarkPixels;
using platform::testing::ScreenFolder;

TEST(DeviceSectionDialogOnScreen, TheFreeSectionsOfTheInstanceAreDrawn) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  CCktDoc doc;
  CPartPackage u1;
  u1.SetTitle("U1");
  u1.m_deviceTitle = "7400";
  u1.m_groupTitles = {"7400", "Power"};
  u1.m_groupStarts = {0, 4};
  u1.m_groupCounts = {4, 1};
  u1.m_slotsInUse.assign(5, 0);
  u1.m_doc = &doc;
  CPart gate(&doc);
  gate.m_parttitle = "7400";
  u1.AddPart(gate, 1);
  DeviceSectionChoice choice;
  choice.devices = {&u1};
  choice.device = &u1;
  CDeviceSectionDlg dialog(choice);
  dialog.OnInitDialog();
  dialog.move(20, 20);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(300);
  // Without a part every free section is offered, the power section under its group's name.
  ASSERT_EQ(dialog.SectionList()->count(), 4);
  EXPECT_EQ(dialog.SectionList()->item(3)->text().toStdString(), "E\tPower");

  QScreen* screen = dialog.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "device-and-section.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  const QImage image = grab.toImage();
  const QWidget* list = dialog.SectionList();
  const QRect listArea(list->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft(),
                       list->size());
  // The section letters are written in the list; the title is in its edit.
  EXPECT_GT(DarkPixels(image, listArea), 30);
  EXPECT_GT(DarkPixels(image, dialog.frameGeometry().intersected(screen->geometry())), 200);
  u1.RemovePart(gate);
}

}  // namespace
}  // namespace skemora
