// The starter database as a user meets it: the control made by the module's class factory,
// its SetDatabase naming a copy of the file the build wrote, the resistor command sent to the
// view as the host's menu sends it and a click in the viewport; and the place menu's
// categories the open database gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentHosting.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

// Commands and simulated mouse events go in at the frame and the viewport, and the tests read the
// outcome from the document, the drawn pixels, the control's automation call and the recorded
// messages. SetUp puts the starter file in place, starts the module and then walks from control to
// frame, view and document, each step needing the one before. A failed ASSERT there ends SetUp and
// the test body does not run, so the bodies use frame, view and doc unchecked.
class StarterControl : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    // The fixture's empty database gives way to a copy of the starter.
    fs::copy_file(ZX_STARTER_DATABASE, path, fs::copy_options::overwrite_existing);
    StartModule();
    auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    ASSERT_NE(ctrl, nullptr);
    frame = ctrl->GetFrame();
    ASSERT_NE(frame, nullptr);
    view = qobject_cast<CCircuitView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    // Border and grid would add drawing of their own to the viewport, and the resistor test counts
    // dark pixels. The fixed zoom and scroll below keep its pixel positions repeatable.
    doc->showBorder = 0;
    doc->showGrid = 0;
    view->SetZoom(0.5);
    view->ScrollToPosition(0, 0);
  }
  std::vector<CPart*> Parts() const {
    std::vector<CPart*> out;
    // A slot can be null, and the list also holds elements that are not parts, so both checks come
    // before the cast.
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
    return out;
  }
  CChildFrame* frame = nullptr;
  CCircuitView* view = nullptr;
};

TEST_F(StarterControl, TheResistorCommandAndAClickShowTheStarterResistorInTheView) {
  emit frame->commandRequested(40011);
  const QPoint click(203, 157);
  QTest::mouseMove(view->viewport(), click);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, click);
  const std::vector<CPart*> parts = Parts();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->m_parttitle, "Resistor_generic");
  EXPECT_EQ(parts[0]->GetRefName(), "R1");
  ASSERT_NE(parts[0]->GetBehavior(), nullptr);
  EXPECT_EQ(parts[0]->GetBehavior()->GetValueText(), "1k");
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  view->viewport()->repaint();
  const QImage grab = view->viewport()->grab().toImage();
  const CRect symbol = view->ToDevice(parts[0]->GetSymbolBounds());
  // QRect takes a width and a height, and the + 1 counts the right and bottom edges as part of the
  // symbol: left 10 and right 30 give a width of 21.
  const QRect box(symbol.left, symbol.top, symbol.right - symbol.left + 1,
                  symbol.bottom - symbol.top + 1);
  EXPECT_GT(platform::testing::DarkPixels(grab, box.adjusted(-2, -2, 2, 2)), 10);
  // The empty top left corner is the control sample: dark pixels there would mean that the count
  // above could come from something other than the symbol.
  EXPECT_EQ(platform::testing::DarkPixels(grab, QRect(0, 0, 60, 40)), 0);
}

TEST_F(StarterControl, ThePiecewiseLinearCommandAndAClickPlaceTheStarterFunction) {
  emit frame->commandRequested(40176);
  const QPoint click(203, 157);
  QTest::mouseMove(view->viewport(), click);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, click);
  const std::vector<CPart*> parts = Parts();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->m_parttitle, "PWLM");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::vector<platform::automation::Variant> name{
      platform::automation::Variant(parts[0]->GetRefName())};
  const auto text = control->InvokeByName("GetModelSpiceText", name);
  ASSERT_TRUE(text.ok());
  const std::string subckt = text.value.text();
  // The automation call, given only the reference name, must return the same text as the placed
  // part's own behaviour.
  EXPECT_EQ(subckt, parts[0]->GetBehavior()->GetDefinitionText(0));
  EXPECT_NE(subckt.find("**-- PIECEWISE LINEAR MODEL -- **"), std::string::npos) << subckt;
  EXPECT_NE(subckt.find(".ENDS "), std::string::npos) << subckt;
}

TEST_F(StarterControl, ThePlaceMenuOffersTheChildrenOfAnalogAndOfDigital) {
  App().GenerateCategories();
  // Sorting a copy leaves the application's own menu order alone and makes the check independent
  // of it. The expected names must therefore stand in byte order, and an extra, missing or
  // repeated category fails.
  std::vector<std::string> menu = App().placeMenuCategories;
  std::sort(menu.begin(), menu.end());
  EXPECT_EQ(menu, (std::vector<std::string>{
                      "Active", "Adders", "Buses", "Controlled sources", "Digital Buffers",
                      "Digital Comparator", "Displays", "Flip Flops", "Gates", "Input Devices",
                      "Macro-models", "Memory", "Meters", "Miscellaneous", "Passive", "Ports",
                      "Protection", "Sources", "Switches"}));
}

}  // namespace
}  // namespace skemora
