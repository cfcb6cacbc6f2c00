#pragma once
// The starter database's parts as a user places them and the host runs them: the control made
// by the module's class factory with a copy of the built file as its database, each part put
// into placing by the view's PlacePartByName and dropped by a click, the circuit's wiring and
// deck body asked of the control through its dispatch table as the host asks, and the deck run
// through the engine library over ngspice.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/xspice.h"

namespace skemora {
namespace starter_run {

namespace fs = std::filesystem;
using platform::automation::Variant;
using xspice::testing::AnalysisStream;

inline Variant I2(int v) { return Variant(static_cast<std::int16_t>(v)); }

class StarterRun : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    fs::copy_file(ZX_STARTER_DATABASE, path, fs::copy_options::overwrite_existing);
    StartModule();
    // Room for a small circuit at half size.
    control->widget()->resize(1400, 1000);
    ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    ASSERT_NE(ctrl, nullptr);
    CChildFrame* frame = ctrl->GetFrame();
    ASSERT_NE(frame, nullptr);
    view = qobject_cast<CCircuitView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    doc->showBorder = 0;
    doc->showGrid = 0;
    view->SetZoom(0.5);
    view->ScrollToPosition(0, 0);
  }

  // The device chosen by name as the host's part chooser sends it, the pointer moved into the
  // view (the part comes into placing) and a click dropping it at the n-th place of a grid.
  CPart* Place(const std::string& device) {
    const CPoint at{240 + 720 * (placed % 4), 240 + 720 * (placed / 4)};
    ++placed;
    return PlaceAt(device, at);
  }
  // The same, the click at a point of the drawing.
  CPart* PlaceAt(const std::string& device, CPoint at) {
    Call("ChoosePartByName", {Variant(device)});
    const QPoint point = view->OnPrepareDC().ToDevice(at);
    EXPECT_TRUE(view->viewport()->rect().contains(point))
        << device << " at " << point.x() << "," << point.y();
    const int before = PartCount();
    QTest::mouseMove(view->viewport(), point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    CPart* part = nullptr;
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart()) part = static_cast<CPart*>(e);
    if (PartCount() != before + 1 || !part) {
      ADD_FAILURE() << device << " was not placed";
      return nullptr;
    }
    EXPECT_EQ(part->m_parttitle, device);
    return part;
  }
  int PartCount() const {
    int n = 0;
    for (CElementInList* e : doc->parts.Slots()) n += e && e->IsPart();
    return n;
  }
  void Join(CPart* p, int a, CPart* q, int b) { testing::JoinPins(*doc, p, a, q, b); }
  void Ground(CPart* p, int pin) { Join(p, pin, Place("Ground"), 0); }
  static void Set(CPart* p, const char* name, const std::string& text) {
    if (auto* source = dynamic_cast<CSourceBehavior*>(p->GetBehavior()))
      source->SetParamByName(name, text);
    else
      p->GetBehavior()->SetParamValue(name, text);
  }
  void Call(const char* method, std::vector<Variant> args) {
    const auto r = ctrl->InvokeByName(method, args);
    EXPECT_TRUE(r.ok()) << method << " " << r.description;
  }
  // The wiring and the deck body as the host asks for them: formulas calculated, no virtual
  // ammeters, the SPICE 3 form, errors shown, at the top level, with transients.
  std::string Body() {
    const std::vector<Variant> wiring{I2(0), I2(1), I2(0)};
    const auto wired = ctrl->InvokeByName("GenWireList", wiring);
    EXPECT_TRUE(wired.ok() && wired.value == I2(1));
    const std::vector<Variant> flags{I2(1), I2(0), I2(0), I2(1), I2(0), I2(0), I2(0)};
    const auto r = ctrl->InvokeByName("GetDeckBody", flags);
    EXPECT_TRUE(r.ok()) << r.description;
    return r.value.type() == platform::automation::VarType::Text ? r.value.text() : std::string();
  }
  AnalysisStream Run(const std::string& control, int kind) {
    const std::string body = Body();
    EXPECT_TRUE(platform::testing::Messages().messages.empty())
        << platform::testing::Messages().Texts().front();
    return xspice::testing::RunFirstAnalysis(
        "starter circuit\r\n" + body + control + "\r\n.end\r\n", kind);
  }

  // The nine bridge texts as the host sends them: 0 V and 5 V out of the D-to-A bridges, their
  // threshold half the supply.
  void SetBridgeTexts() {
    for (const auto& [method, text] :
         std::vector<std::pair<const char*, const char*>>{{"SetDAoutLow", "0"},
                                                          {"SetDAoutHigh", "5"},
                                                          {"SetDAoutX", "2.5"},
                                                          {"SetDAtlh", "1e-9"},
                                                          {"SetDAthl", "1e-9"},
                                                          {"SetADinLow", "0.8"},
                                                          {"SetADinHigh", "2.0"},
                                                          {"SetADtlh", "1e-9"},
                                                          {"SetADthl", "1e-9"}})
      Call(method, {Variant(std::string(text))});
  }

  Cskemora_testCtrl* ctrl = nullptr;
  CCircuitView* view = nullptr;
  int placed = 0;
};

}  // namespace starter_run
}  // namespace skemora
