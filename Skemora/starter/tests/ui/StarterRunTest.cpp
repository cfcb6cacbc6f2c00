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
namespace {

namespace fs = std::filesystem;
using platform::automation::Variant;
using xspice::testing::AnalysisStream;

Variant I2(int v) { return Variant(static_cast<std::int16_t>(v)); }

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
    Call("ChoosePartByName", {Variant(device)});
    const CPoint at{240 + 720 * (placed % 4), 240 + 720 * (placed / 4)};
    ++placed;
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

  Cskemora_testCtrl* ctrl = nullptr;
  CCircuitView* view = nullptr;
  int placed = 0;
};

TEST_F(StarterRun, ResistorAndCapacitorFromAStepReachTheTimeConstantValue) {
  CPart* v = Place("Pulse_Voltage_Source");
  CPart* r = Place("Resistor_generic");
  CPart* c = Place("Capacitor_generic");
  ASSERT_TRUE(v && r && c);
  EXPECT_EQ(r->GetRefName(), "R1");
  EXPECT_EQ(c->GetRefName(), "C1");
  Set(v, "v2", "1");
  Set(v, "pw", "1");
  Set(v, "period", "2");
  Join(v, 0, r, 0);
  Join(r, 1, c, 0);
  Ground(c, 1);
  Ground(v, 1);
  testing::NameNet(c, 0, "out");
  // 1 kOhm and 1 uF as stored: 1 - 1/e at 1 ms.
  const AnalysisStream a = Run(".tran 10u 1m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty());
  EXPECT_NEAR(a.points.back().real.at("out"), 1 - std::exp(-1.0), 0.632 * 0.005) << Body();
}

TEST_F(StarterRun, TheAndGateThroughTheBridgesFollowsItsInputs) {
  // The bridge levels as the host sends them.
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
  CPart* gate = Place("And 2-input (XSpice)");
  CPart* a = Place("Voltage_Source");
  CPart* b = Place("Voltage_Source");
  CPart* load = Place("Resistor_generic");
  ASSERT_TRUE(gate && a && b && load);
  load->GetBehavior()->SetValueText("10k");
  Join(a, 0, gate, 0);
  Join(b, 0, gate, 1);
  Ground(a, 1);
  Ground(b, 1);
  Join(gate, 2, load, 0);
  Ground(load, 1);
  testing::NameNet(load, 0, "out");
  struct Case {
    const char* a;
    const char* b;
    double out;
  } cases[] = {{"5", "5", 5}, {"5", "0", 0}, {"0", "5", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.a) + " " + k.b);
    Set(a, "dc", k.a);
    Set(b, "dc", k.b);
    const AnalysisStream run = Run(".tran 1n 100n", XS_KIND_TRANSIENT);
    ASSERT_FALSE(run.points.empty());
    EXPECT_NEAR(run.points.back().real.at("out"), k.out, 0.05) << Body();
  }
}

TEST_F(StarterRun, TheCurrentControlledSourceSensesTheSourceItsEditorNames) {
  CPart* f = Place("CCCS");
  CPart* v = Place("Voltage_Source");
  CPart* sense = Place("Resistor_generic");
  CPart* load = Place("Resistor_generic");
  ASSERT_TRUE(f && v && sense && load);
  // 5 V over 1 kOhm: 5 mA through the source; the stored gain 1 into 1 kOhm.
  Join(v, 0, sense, 0);
  Ground(sense, 1);
  Ground(v, 1);
  Join(f, 0, load, 0);
  Ground(load, 1);
  Ground(f, 1);
  testing::NameNet(load, 0, "out");
  auto* source = dynamic_cast<CCurrentControlledSource*>(f->GetBehavior());
  ASSERT_NE(source, nullptr);
  source->controller = v->GetRefName();
  const AnalysisStream a = Run(".op", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty());
  ASSERT_TRUE(a.points.back().real.count("out")) << Body();
  EXPECT_NEAR(std::fabs(a.points.back().real.at("out")), 5.0, 1e-6) << Body();
}

}  // namespace
}  // namespace skemora
