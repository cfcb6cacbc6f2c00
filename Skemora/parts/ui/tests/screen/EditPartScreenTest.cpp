// "Edit Part" on a gate of a quad instance, and "Edit Device" on its device with a package
// drawing, on a real X display (a virtual one started by xvfb-run), grabbed from the screen:
// each preview on the screen is the frame's own rendering, and draws something.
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
#include "skemora/CCktDoc.h"
#include "skemora/CEditDeviceDlg.h"
#include "skemora/CEditPartDlg.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsContext.h"
#include "skemora/TLine.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::OneColour;
using platform::testing::ScreenFolder;

// A symbol of the title with two pins and a line across.
CSymbol Drawn(const std::string& title) {
  CSymbol symbol;
  symbol.SetTitle(title);
  symbol.InsertGraphicObject(-1, new TLine(0, -16, 32, 16));
  symbol.InsertGraphicObject(-1, new TLine(0, 16, 32, -16));
  return symbol;
}

// Fixture for both tests: SetUp builds a document holding one gate of a four-section device, and
// Check compares a dialog's frames with the screen. GoogleTest skips the test body when SetUp
// skips or fails an ASSERT, so the bodies can rely on u1 and gate being set.
class OnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    // Tested before the application is created, because Qt's xcb plugin aborts the process when it
    // cannot connect to a display.
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
    platform::testing::WidgetApp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    testing::AddSymbol(doc, "NAND", {"1", "2"});
    CSymbol nand;
    ASSERT_TRUE(doc.GetSymbolByName("NAND", nand));
    nand.InsertGraphicObject(-1, new TLine(0, -16, 32, 16));
    // The line was added to the local symbol, so it is handed back to the document, before the
    // gate that uses NAND is placed.
    doc.ReplaceSymbol(nand);
    u1 = new CPartPackage;
    u1->SetTitle("U1");
    u1->m_deviceTitle = "7400";
    u1->m_groupTitles = {"7400"};
    u1->m_groupStarts = {0};
    u1->m_groupCounts = {4};
    // One slot for each of the group's four sections, numbered from 0; U1B goes in at index 1
    // below (A is 0, B is 1).
    u1->m_slotsInUse.assign(4, 0);
    u1->m_doc = &doc;
    u1->SetDocument(&doc);
    u1->AddToList(doc.partPackages);
    u1->Retain();
    auto* package = new CPackage;
    package->m_name = "DIP14";
    package->m_description = "dual in line";
    package->m_symbolName = "DIP14 FOOT";
    u1->SetFootprint(package);
    gate = testing::PlaceNamedPart(doc, new CPart(&doc), "U1B", "NAND", {0, 0},
                                   testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    gate->m_category = "Gates";
    u1->AddPart(*gate, 1);
    // This hook is shared state outside the fixture. It captures nothing and answers only the
    // footprint name given to the package above; any other name gets null.
    Parts().applicationSymbol = [](const std::string& name) -> std::unique_ptr<CSymbol> {
      return name == "DIP14 FOOT" ? std::make_unique<CSymbol>(Drawn(name)) : nullptr;
    };
  }
  // Runs after a skipped or failed SetUp too, so the hook never carries over into the next test.
  void TearDown() override { Parts().applicationSymbol = nullptr; }

  // The dialog shown, the screen grabbed and kept under the name; each frame's part of the
  // grab is the frame's own rendering and not of one colour.
  void Check(QDialog& dialog, const char* name, std::initializer_list<QWidget*> frames) {
    dialog.move(20, 20);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Exposure does not guarantee that the contents are painted; this wait keeps processing events
    // so that pending paints reach the screen before the grab.
    QTest::qWait(300);
    QScreen* screen = dialog.screen();
    ASSERT_NE(screen, nullptr);
    const QPixmap grab = screen->grabWindow(0);
    ASSERT_FALSE(grab.isNull());
    const std::filesystem::path png = ScreenFolder() / name;
    // Saved before the comparisons, so the picture is there to look at when one fails.
    ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
    std::cout << "screen grab: " << png.string() << "\n";
    const QImage image = grab.toImage();
    for (QWidget* frame : frames) {
      ASSERT_NE(frame, nullptr);
      // The grab starts at the screen's own corner: with a screen at (1920, 0), a frame at global
      // (1970, 80) is found at (50, 80).
      const QRect area(frame->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft(),
                       frame->size());
      const QImage own = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QImage shown = image.copy(area).convertToFormat(QImage::Format_RGB32);
      // Without this, a blank preview would pass, since it equals its equally blank area of the
      // screen.
      EXPECT_FALSE(OneColour(own)) << frame->objectName().toStdString();
      EXPECT_EQ(shown.size(), own.size());
      EXPECT_TRUE(shown == own) << frame->objectName().toStdString();
    }
    dialog.hide();
  }

  CCktDoc doc;
  CPartPackage* u1 = nullptr;
  CPart* gate = nullptr;
};

TEST_F(OnScreen, EditPartOnAQuadGatesSectionShowsItsSymbol) {
  auto* clone = static_cast<CPart*>(gate->Clone());
  clone->Retain();
  {
    PartEdit edit;
    edit.clone = clone;
    edit.source = gate;
    edit.partInstanceName = gate->GetRefName();
    CEditPartDlg dialog(edit);
    Check(dialog, "edit-part.png",
          {dialog.findChild<QWidget*>(QString::number(CEditPartDlg::kPreviewFrame))});
  }
  // Released after the inner scope, once the dialog and the edit pointing to the clone are gone; a
  // failed ASSERT in Check returns only from Check, so this still runs.
  clone->Release();
}

TEST_F(OnScreen, EditDeviceShowsTheSubPartAndThePackage) {
  auto* copy = new CPartPackage(*u1);
  copy->Retain();
  {
    DeviceEdit edit;
    edit.part = gate;
    edit.device = copy;
    edit.deviceInstance = "U1";
    edit.partNames = {"U1B"};
    CEditDeviceDlg dialog(edit);
    Check(dialog, "edit-device.png", {dialog.SubPartFrame(), dialog.PackageFrame()});
  }
  copy->Release();
}

}  // namespace
}  // namespace skemora
