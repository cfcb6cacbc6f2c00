// Port parts of old binary circuits opened through the shown control. The digital clock: with a
// parts database whose "clock_analog" template has the clock's pin it becomes that analog clock
// with the old period and pulse width; with the database closed, or a template of other pins,
// it stays the digital clock. An input port drawn with its built-in boxes keeps its place and
// its pin's vertex. The control's start-up installs the database look-up; the database is a
// file made by the test and opened through the control; the circuits come from the old circuit
// file generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CircuitFileWriter.h"
#include "ShownControlFixture.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CVertex.h"
#include "skemora/ClockModel.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

class LegacyPortPartsTest : public ShownControlTest {
 protected:
  // A new parts database file opened through the control; with a pin name it holds
  // "clock_analog", a pulse source subcircuit of that one pin and the three parameters.
  void OpenDatabase(const std::string& clockPin) {
    const std::string path = (fs::path(platform::testing::TempDir()) / "clocks.mdb").string();
    fs::remove(path);
    {
      platform::db::Database db;
      common::CreatePartsDatabase(db, path);
    }
    ASSERT_EQ(Value("SetDatabase", {T(path)}), Variant(true));
    if (clockPin.empty()) return;
    auto* definition = new CParamSubModelType;
    definition->name = "clock_analog";
    definition->subText = ".subckt clock_analog " + clockPin + "\r\nV1 " + clockPin +
                          " 0 PULSE(0 {pulsed_val} 0 1n 1n {pulse_wid} {period})\r\n.ends\r\n";
    for (const char* name : {"period", "pulse_wid", "pulsed_val"}) {
      auto param = std::make_unique<CParmDefn>();
      param->name = name;
      param->defValue = "1";
      param->type = kTypeReal;
      param->isInput = 1;
      definition->params.push_back(std::move(param));
    }
    CParamSubBehavior stored;
    stored.SetDefinition(definition);
    stored.RebuildParamValues();
    stored.RebuildPins();
    stored.title = stored.modelname = "clock_analog";
    ASSERT_TRUE(stored.StoreDB(2));
  }

  // The circuit written at the version, opened as the host opens an old circuit; the part of
  // the reference name, or null.
  CPart* OpenCircuit(int v, const legacytest::CircuitFields& c, const std::string& refName) {
    const fs::path file = fs::path(platform::testing::TempDir()) / "old.ckt";
    std::ofstream(file, std::ios::binary) << legacytest::CircuitFile(v, c);
    if (Short("OpenDocumentFile", {T(file.string())}) != 1) return nullptr;
    CCktDoc* doc = ctrl->TargetDocument();
    return doc ? doc->FindPartByRefName(refName) : nullptr;
  }
  // The version-161 divider with a clock of one pin "clk".
  CPart* OpenClockCircuit() { return OpenCircuit(161, legacytest::DividerWithClock("clk"), "CLK1"); }
};

TEST_F(LegacyPortPartsTest, AMatchingAnalogClockInTheDatabaseTakesThePeriodAndPulseWidth) {
  OpenDatabase("clk");
  Messages().Clear();
  CPart* clock = OpenClockCircuit();
  ASSERT_NE(clock, nullptr);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  auto* analog = dynamic_cast<CParamSubBehavior*>(clock->GetBehavior());
  ASSERT_NE(analog, nullptr) << clock->GetBehavior()->GetRuntimeClass().name;
  EXPECT_EQ(analog->GetParamText("period"), "200n");
  EXPECT_EQ(analog->GetParamText("pulse_wid"), "80n");
  EXPECT_EQ(analog->GetParamText("pulsed_val"), "5");
  EXPECT_EQ(analog->GetPart(), clock);
  EXPECT_EQ(clock->GetDocument(), ctrl->TargetDocument());
  ASSERT_NE(clock->GetIntPin(0), nullptr);
  EXPECT_EQ(clock->GetIntPin(0)->GetPart(), clock);
  // The divider around it reads as ever.
  EXPECT_NE(ctrl->TargetDocument()->FindPartByRefName("R2"), nullptr);
}

TEST_F(LegacyPortPartsTest, TheClockStaysDigitalWithoutADatabaseOrWithOtherPins) {
  struct Case {
    const char* what;
    bool open;
    std::string pin;
  };
  for (const Case& c : {Case{"closed", false, ""}, Case{"other pins", true, "out"},
                        Case{"no template", true, ""}}) {
    SCOPED_TRACE(c.what);
    if (c.open) {
      OpenDatabase(c.pin);
    } else {
      ASSERT_TRUE(Call("CloseDatabase").ok());
    }
    Messages().Clear();
    CPart* clock = OpenClockCircuit();
    ASSERT_NE(clock, nullptr);
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
    auto* digital = dynamic_cast<TClockModel*>(clock->GetBehavior());
    ASSERT_NE(digital, nullptr);
    EXPECT_EQ(digital->period->GetText(), "200n");
    EXPECT_EQ(digital->pulseWidth->GetText(), "80n");
    EXPECT_EQ(digital->GetPart(), clock);
  }
}

// Files up to 100 keep the boxes of a built-in port in grid steps: laying them out again would
// move the part and take its pin off its wire.
TEST_F(LegacyPortPartsTest, AnOldInputPortKeepsItsPlaceAndItsPinOnItsVertex) {
  for (int v : {99, 161}) {
    SCOPED_TRACE(v);
    legacytest::CircuitFields c = legacytest::Divider();
    c.parts.push_back(legacytest::PortCircuitPart("TInPort", "TInPortModel", {}, 960, 960));
    legacytest::AddPinVertices(c, c.parts.size() - 1);
    Messages().Clear();
    CPart* port = OpenCircuit(v, c, "IN1");
    ASSERT_NE(port, nullptr);
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
    EXPECT_EQ(port->GetTopLeft(), (CPoint{960, 960}));
    CExtPin* pin = port->GetExtPin(0);
    ASSERT_NE(pin, nullptr);
    ASSERT_NE(pin->GetVertex(), nullptr);
    const CPoint at = pin->GetVertex()->GetLocation();
    EXPECT_EQ(at, (CPoint{960 + 5 * 96, 960 + 96}));
    EXPECT_EQ((CPoint{port->position.x + pin->GetLocation().x, port->position.y + pin->GetLocation().y}), at);
  }
}

}  // namespace
}  // namespace skemora
