// One parts database, two programs: the library editor, started as the program starts it on a
// copy of the starter database, stores diodes made from 1N4148, one with its pins' model pins
// swapped; the schematic control opens the same file, places each and the starter's 1N4148 in
// series with a resistor from a source, and the operating point runs on ngspice. A digital part
// restored and stored again with its model keeps its model pins in the control's placement.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "platform/Contexts.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PartsDatabase.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/xspice.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

constexpr double kThermalVoltage = 1.380649e-23 * 300.15 / 1.602176634e-19;

class PartStoreBothPrograms : public KettrinAppTest {
 protected:
  // The part chosen by name follows the pointer; the click drops it.
  skemora::CPart* Drop(skemora::Cskemora_testCtrl& ctrl, skemora::CCircuitView& view, skemora::CCktDoc& doc,
                       const std::string& name, skemora::CPoint at) {
    const std::vector<platform::automation::Variant> args{platform::automation::Variant(name)};
    EXPECT_TRUE(ctrl.InvokeByName("ChoosePartByName", args).ok()) << name;
    // The pointer's first move into the view brings the part into placing.
    QTest::mouseMove(view.viewport(), QPoint(3 + moves_++ % 2, 3));
    const QPoint drop = view.OnPrepareDC().ToDevice(at);
    QTest::mouseMove(view.viewport(), drop);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, drop);
    skemora::CPart* placed = nullptr;
    for (skemora::CElementInList* e : doc.parts.Slots())
      if (e && e->IsPart()) placed = static_cast<skemora::CPart*>(e);
    EXPECT_TRUE(placed && placed->m_parttitle == name) << name;
    return placed;
  }
  int moves_ = 0;
};

// The index of the part's internal pin tied to the symbol pin of this name, the pin a wire drawn
// to that end of the symbol joins; -1 for none.
int PinOnSymbolPin(const skemora::CPart& part, const std::string& name) {
  const skemora::CIntPins* pins = part.GetIntPins();
  if (!pins) return -1;
  for (int i = 0; i < pins->First().GetSize(); ++i) {
    const skemora::CIntPin* pin = part.GetIntPin(i);
    if (!pin || !pin->tiedToSymbolPin || pin->symbolPinIndex < 0) continue;
    const skemora::CExtPin* end = part.FindExtPinOfSymbolPin(pin->symbolPinIndex);
    if (end && end->GetPinName() == name) return i;
  }
  return -1;
}

TEST_F(PartStoreBothPrograms, StoredDiodesPlaceAndRunOnTheEngine) {
  // --- The library editor.
  Start();
  kettrin::KettrinContext& editor = kettrin::KettrinContext::Get();
  {
    skemora::CPartTemplate forward;
    ASSERT_TRUE(kettrin::RestoreByName(forward, *editor.Sets().GetPartsSet(), "1N4148", true));
    forward.deviceName = "D_kettrin";
    int mode = kettrin::kPartEditNew;
    ASSERT_TRUE(kettrin::Save(forward, mode));

    skemora::CPartTemplate reversed;
    ASSERT_TRUE(kettrin::RestoreByName(reversed, *editor.Sets().GetPartsSet(), "1N4148", true));
    reversed.deviceName = "D_kettrin_rev";
    reversed.partID = -1;
    ASSERT_EQ(reversed.partPins.GetSize(), 2);
    std::swap(reversed.partPins.GetAt(0)->m_modelPinName, reversed.partPins.GetAt(1)->m_modelPinName);
    mode = kettrin::kPartEditNew;
    ASSERT_TRUE(kettrin::Save(reversed, mode));
  }
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();
  ASSERT_EQ(Sqlite(database, "SELECT count(*) FROM Parts WHERE [Device Name] IN ('D_kettrin', 'D_kettrin_rev');"),
            "2\n");

  // --- The schematic control on the same file.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  control->widget()->resize(1200, 800);
  control->widget()->show();
  auto* ctrl = dynamic_cast<skemora::Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  Messages().Clear();

  skemora::CCktDoc* doc = ctrl->TargetDocument();
  ASSERT_NE(doc, nullptr);
  auto* view = qobject_cast<skemora::CCircuitView*>(ctrl->GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  doc->showBorder = 0;
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);
  // Two circuits side by side, each a 5 V source, 1 kOhm and one of the stored diodes.
  struct Case {
    const char* device;
    const char* prefix;
    std::int32_t y;
  };
  const Case cases[] = {{"D_kettrin", "f_", 288}, {"D_kettrin_rev", "r_", 864}, {"1N4148", "o_", 1440}};
  std::string grounds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    skemora::CPart* source = Drop(*ctrl, *view, *doc, "Voltage_Source", {384, c.y});
    skemora::CPart* resistor = Drop(*ctrl, *view, *doc, "Resistor_generic", {1152, c.y});
    skemora::CPart* diode = Drop(*ctrl, *view, *doc, c.device, {1920, c.y});
    ASSERT_TRUE(source && resistor && diode);
    ASSERT_EQ(diode->GetPartPins().GetSize(), 2);
    auto* supply = dynamic_cast<skemora::CSourceBehavior*>(source->GetBehavior());
    ASSERT_NE(supply, nullptr);
    supply->SetParamByName("dc", "5");
    resistor->GetBehavior()->SetValueText("1k");
    // The nets named as a user names them; the deck joins the pins of one name.
    const std::string p = c.prefix;
    skemora::testing::NameNet(source, 0, p + "vin");
    skemora::testing::NameNet(resistor, 0, p + "vin");
    skemora::testing::NameNet(resistor, 1, p + "anode");
    // The diode is wired at its symbol's ends, as a user wires it: the part's pins decide
    // which model pin each end is.
    const int anode = PinOnSymbolPin(*diode, "A");
    const int cathode = PinOnSymbolPin(*diode, "K");
    ASSERT_TRUE(anode >= 0 && cathode >= 0 && anode != cathode);
    skemora::testing::NameNet(diode, anode, p + "anode");
    skemora::testing::NameNet(diode, cathode, p + "cathode");
    skemora::testing::NameNet(source, 1, p + "cathode");
    grounds += "VG" + p + " " + p + "cathode 0 0\r\n";
  }
  ASSERT_TRUE(doc->GenWireList(0, 1, 0));
  const std::string body = doc->GetDeckBody(true, false, 0, true, false);
  const xspice::testing::AnalysisStream a = xspice::testing::RunFirstAnalysis(
      "stored diodes\r\n" + body + grounds + ".op\r\n.end\r\n", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty()) << body;
  const auto& v = a.points.back().real;
  ASSERT_TRUE(v.count("f_vin") && v.count("f_anode") && v.count("r_vin") && v.count("r_anode")) << body;
  const double forward = (v.at("f_vin") - v.at("f_anode")) / 1000.0;
  // The stored card of 1N4148: IS 2.5n, N 1.8, RS 0.6.
  EXPECT_GT(forward, 1e-3) << body;
  EXPECT_NEAR(v.at("f_anode"), 1.8 * kThermalVoltage * std::log(1 + forward / 2.5e-9) + forward * 0.6, 1e-3)
      << body;
  // The copy stored by the library editor runs as the starter part it was made from.
  ASSERT_TRUE(v.count("o_anode")) << body;
  EXPECT_NEAR(v.at("f_anode"), v.at("o_anode"), 1e-6) << body;
  // The part with its pins' model pins swapped is reverse biased: it blocks.
  const double reverse = (v.at("r_vin") - v.at("r_anode")) / 1000.0;
  EXPECT_LT(std::fabs(reverse), 1e-6) << body;
  EXPECT_GT(v.at("r_anode"), 4.99) << body;
  // The part with its pins' model pins swapped is stored with the pin rows swapped.
  EXPECT_EQ(Sqlite(database, "SELECT pp.modelPinID FROM partPins pp JOIN Parts p ON p.id = pp.partID WHERE "
                             "p.[Device Name] = 'D_kettrin_rev' ORDER BY pp.symbolPinID;"),
            Sqlite(database, "SELECT pp.modelPinID FROM partPins pp JOIN Parts p ON p.id = pp.partID WHERE "
                             "p.[Device Name] = 'D_kettrin' ORDER BY pp.symbolPinID DESC;"));
}

// "symbol pin/model pin" per part pin of a placed part.
std::string PlacedPinNames(const skemora::CPart& part) {
  std::string names;
  for (const skemora::CElementInList* e : part.GetPartPins().Slots())
    if (const auto* pin = static_cast<const skemora::CMiniPartPin*>(e))
      names += pin->m_symbolPinName + "/" + pin->m_modelPinName + " ";
  return names;
}

TEST_F(PartStoreBothPrograms, RestoredDigitalPartStoredAgainPlacesWithItsModelPins) {
  const char* nand = "LS 00/4 2-input Nand";
  // --- The library editor: the starter's gate saved over its own row and as a copy.
  Start();
  kettrin::KettrinContext& editor = kettrin::KettrinContext::Get();
  {
    skemora::CPartTemplate same;
    ASSERT_TRUE(kettrin::RestoreByName(same, *editor.Sets().GetPartsSet(), nand, true));
    int mode = kettrin::kPartEditExisting;
    ASSERT_TRUE(kettrin::Save(same, mode));

    skemora::CPartTemplate copy;
    ASSERT_TRUE(kettrin::RestoreByName(copy, *editor.Sets().GetPartsSet(), nand, true));
    copy.deviceName = "LS00_kettrin";
    copy.partID = -1;
    mode = kettrin::kPartEditNew;
    ASSERT_TRUE(kettrin::Save(copy, mode));
  }
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();

  // --- The schematic control on the same file, in digital mode.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  control->widget()->resize(1200, 800);
  control->widget()->show();
  auto* ctrl = dynamic_cast<skemora::Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  Messages().Clear();
  skemora::CCktDoc* doc = ctrl->TargetDocument();
  ASSERT_NE(doc, nullptr);
  auto* view = qobject_cast<skemora::CCircuitView*>(ctrl->GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  doc->showBorder = 0;
  doc->m_nCircuitMode = 0;
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);
  std::int32_t y = 288;
  for (const char* device : {nand, "LS00_kettrin"}) {
    SCOPED_TRACE(device);
    skemora::CPart* gate = Drop(*ctrl, *view, *doc, device, {576, y});
    y += 576;
    ASSERT_TRUE(gate && gate->GetBehavior());
    EXPECT_EQ(gate->GetBehavior()->GetName(), "LS_00/4_2-input_Nand");
    EXPECT_EQ(PlacedPinNames(*gate), "A/A B/B Y/Y ");
    // The control's own reading of the rows: each gate pin on its model pin, the output an output.
    skemora::CPartTemplate read;
    ASSERT_TRUE(read.RestoreFull(device));
    std::string pins;
    for (const skemora::CElementInList* e : read.partPins.Slots())
      if (const auto* pin = static_cast<const skemora::CPartPin*>(e)) {
        const skemora::CBehPin* modelPin =
            read.GetBehavior() ? read.GetBehavior()->FindPin(pin->m_modelPinName) : nullptr;
        pins += pin->m_name + "/" + pin->m_modelPinName + "/" +
                (modelPin ? std::to_string(modelPin->direction) : "-") + " ";
      }
    EXPECT_EQ(pins, "A/A/0 B/B/0 Y/Y/1 GND//- VCC//- ");
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace kettrin_test
