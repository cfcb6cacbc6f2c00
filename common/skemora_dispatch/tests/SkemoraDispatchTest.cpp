#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>

#include "common/SkemoraDispatch.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/TestSupport.h"
#include "platform/automation/Hosting.h"
#include "platform/automation/ScriptedControl.h"
#include "platform/automation/TypedCall.h"

namespace {

using namespace common::skemora_dispatch;
using namespace platform::automation;

QApplication& App() {
  static int argc = 1;
  static char name[] = "common_skemora_dispatch_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

std::string_view FamilyName(Family f) {
  switch (f) {
    case Family::NotServed:
      return "NotServed";
    case Family::Stock:
      return "Stock";
    case Family::DocumentAndControl:
      return "DocumentAndControl";
    case Family::EditAndViewMirrors:
      return "EditAndViewMirrors";
    case Family::NetlistAndDeck:
      return "NetlistAndDeck";
    case Family::SimulationStateDisplay:
      return "SimulationStateDisplay";
    case Family::ModesAndLogicRun:
      return "ModesAndLogicRun";
    case Family::MonteCarloDefaults:
      return "MonteCarloDefaults";
    case Family::TextExchange:
      return "TextExchange";
    case Family::PartsAndParameters:
      return "PartsAndParameters";
    case Family::ModelsAndSources:
      return "ModelsAndSources";
    case Family::InstrumentsAndProbes:
      return "InstrumentsAndProbes";
    case Family::PcbAndCad:
      return "PcbAndCad";
  }
  return "?";
}

std::string ParamsText(std::span<const Param> params) {
  std::string out;
  for (const Param& p : params) {
    if (!out.empty()) out += ", ";
    if (!p.name.empty()) out += std::string(p.name) + ": ";
    out += VarTypeName(p.type);
    if (p.byRef) out += " by reference";
  }
  return out;
}

// The tables in the form of the golden file: one line per method, then per event.
std::vector<std::string> Dump() {
  std::vector<std::string> out;
  for (const MethodRow& m : MethodTable())
    out.push_back("method " + std::to_string(m.id) + " " + std::string(m.name) + "(" +
                  ParamsText(m.params()) + ") -> " + std::string(VarTypeName(m.result)) + " [" +
                  std::string(FamilyName(m.family)) + "]");
  for (const EventRow& e : EventTable())
    out.push_back("event " + std::to_string(e.id) + " " + std::string(e.name) + "(" +
                  ParamsText(e.params()) + ") " + (e.declared ? "declared" : "undeclared") + " " +
                  (e.fired ? "fired" : "not-fired"));
  return out;
}

TEST(SkemoraMethodTableTest, EveryRowMatchesTheGoldenList) {
  std::string golden;
  ASSERT_TRUE(platform::ReadWholeFile(platform::testing::DataPath("skemora_dispatch.txt"), golden));
  std::vector<std::string> expected = platform::SplitLines(golden);
  if (!expected.empty() && expected.back().empty()) expected.pop_back();
  std::vector<std::string> actual = Dump();
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

TEST(SkemoraMethodTableTest, RowsTheHostsRelyOn) {
  const MethodRow* deck = FindMethod(158);
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->name, "GetDeckBody");
  EXPECT_EQ(deck->result, VarType::Text);
  ASSERT_EQ(deck->params().size(), 7u);
  for (const Param& p : deck->params()) EXPECT_EQ(p.type, VarType::I2);
  EXPECT_EQ(deck->params()[0].name, "calcFormulas");
  EXPECT_EQ(deck->params()[6].name, "isACsim");

  const MethodRow* suffix = FindMethod(373);
  ASSERT_NE(suffix, nullptr);
  EXPECT_EQ(suffix->name, "GetDeckBodyUsingSuffix");
  ASSERT_EQ(suffix->params().size(), 8u);
  EXPECT_EQ(suffix->params()[0].type, VarType::Text);
  EXPECT_TRUE(std::all_of(suffix->params().begin() + 1, suffix->params().end(),
                          [](const Param& p) { return p.type == VarType::I2; }));
  EXPECT_EQ(suffix->result, VarType::Text);

  const MethodRow* db = FindMethod(5);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->name, "SetDatabase");
  EXPECT_EQ(db->result, VarType::Bool);

  EXPECT_EQ(FindMethod(38), nullptr);  // DISPIDs the library skips have no row
  EXPECT_EQ(MethodTable().front().id, -552);
  EXPECT_EQ(MethodTable().back().id, 389);
}

TEST(SkemoraMethodTableTest, TheServedViewDiffersWhereTheDispatchTableDoes) {
  std::vector<DispId> notServed;
  for (const MethodRow& m : MethodTable())
    if (!Served(m)) {
      notServed.push_back(m.id);
      EXPECT_EQ(m.family, Family::NotServed) << m.id;
    }
  EXPECT_EQ(notServed, (std::vector<DispId>{-552, 28, 40, 316, 385}));

  auto served = [](DispId id) { return *Served(*FindMethod(id)); };
  EXPECT_EQ(FindMethod(173)->name, "SetCurrentShape");
  EXPECT_EQ(served(173).name, "DoSetCurrentShape");
  EXPECT_EQ(FindMethod(27)->params().size(), 8u);
  EXPECT_EQ(served(27).paramCount, 7u);
  for (DispId id : {289, 290, 312, 366}) {
    EXPECT_NE(FindMethod(id)->result, VarType::Empty) << id;
    EXPECT_EQ(served(id).result, VarType::Empty) << id;
    EXPECT_EQ(served(id).paramCount, FindMethod(id)->params().size()) << id;
  }
  EXPECT_EQ(FindMethod(366)->result, VarType::Bool);
  EXPECT_EQ(FindMethod(299)->result, VarType::I4);
  EXPECT_EQ(served(299).result, VarType::I2);
  // Everything else is served as declared.
  std::size_t same = 0;
  for (const MethodRow& m : MethodTable()) {
    auto s = Served(m);
    if (s && s->name == m.name && s->paramCount == m.params().size() && s->result == m.result)
      ++same;
  }
  EXPECT_EQ(same, MethodTable().size() - NotServedMethods().size() - DispatchDifferences().size());

  EXPECT_EQ(DeclaredSignatures().size(), MethodTable().size());
  EXPECT_EQ(ServedSignatures().size(), MethodTable().size() - 5);
}

TEST(SkemoraEventTableTest, SeventyEventsOfWhichTheTypeLibraryDeclaresSixtyNine) {
  EXPECT_EQ(EventTable().size(), 70u);
  std::set<DispId> expected;
  for (DispId id = 37; id <= 106; ++id)
    if (id != 79) expected.insert(id);
  EXPECT_EQ(DeclaredEventIds(), expected);
  const EventRow* pcb = FindEvent(36);
  ASSERT_NE(pcb, nullptr);
  EXPECT_EQ(pcb->name, "CreatePCBExportErrorsWindow");
  EXPECT_FALSE(pcb->declared);
  EXPECT_EQ(FindEvent(79), nullptr);
  const EventRow* run = FindEvent(37);
  ASSERT_EQ(run->params().size(), 1u);
  EXPECT_TRUE(run->params()[0].byRef);
  EXPECT_EQ(run->params()[0].type, VarType::I2);
}

TEST(SkemoraIdentifiersTest, RegistryForms) {
  EXPECT_EQ(kTypeLibraryId.ToString(), "{3D7A51C2-8E04-4B6F-9A13-5C2E8F71B046}");
  EXPECT_EQ(kDispatchInterfaceId.ToString(), "{7F2C9E14-1A6B-4D38-B5E7-2098C4D6A31F}");
  EXPECT_EQ(kEventInterfaceId.ToString(), "{C41E8B07-55D2-4A9C-8F3E-61B7D02E95A8}");
  EXPECT_EQ(kControlClassId.ToString(), "{9A05D3E6-2C71-4F8B-A46D-E3B19C7F5028}");
  EXPECT_EQ(kPropertyPageClassId.ToString(), "{E6B83F21-7D4C-4051-9C2A-84F1E07B3D69}");
}

// A host's view of a stand-in for the schematic control that serves the served view.
class SchematicStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    Creation c = CreateControl(kControlProgId);
    ASSERT_TRUE(c) << c.error;
    hosted_ = std::move(c.control);
    control_ = &hosted_->control();
    scripted_ = factory_.last();
  }

  ScriptedControlFactory factory_{kControlClassId, ServedSignatures(), std::string(kControlProgId)};
  std::unique_ptr<HostedControl> hosted_;
  Control* control_ = nullptr;
  ScriptedControl* scripted_ = nullptr;
};

TEST_F(SchematicStandInTest, GetDeckBodyAnswersTheScriptedTextAndIsRecordedWithItsSevenArguments) {
  scripted_->Answer(158, "R1 1 0 1k\r\nV1 1 0 DC 5\r\n");
  using I = std::int16_t;
  EXPECT_EQ(CallText(control_, 158, I{1}, I{0}, I{2}, I{1}, I{0}, I{1}, I{0}),
            "R1 1 0 1k\r\nV1 1 0 DC 5\r\n");
  auto calls = scripted_->CallsOf(158);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "GetDeckBody");
  EXPECT_EQ(calls[0].args, (std::vector<Variant>{I{1}, I{0}, I{2}, I{1}, I{0}, I{1}, I{0}}));
  // Unscripted methods answer their type's empty value.
  EXPECT_EQ(CallText(control_, 10), "");
  EXPECT_EQ(CallI4(control_, 12), 0);
  EXPECT_EQ(CallR8(control_, 86), 0.0);
  EXPECT_FALSE(CallBool(control_, 5, "/data/parts.db"));
}

TEST_F(SchematicStandInTest, CallsBehaveAsTheDispatchTableServesThem) {
  using I = std::int16_t;
  // Declared, not served: a failure, which a typed wrapper turns into 0.
  EXPECT_EQ(control_->Invoke(40, {}).status, DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(CallI2(control_, 40), 0);
  EXPECT_EQ(CallI2(control_, 41), 0);
  // Seven arguments served, eight declared.
  const std::vector<Variant> eight(8, Variant(I{1}));
  const std::vector<Variant> seven(7, Variant(I{1}));
  EXPECT_EQ(control_->Invoke(27, eight).status, DISP_E_BADPARAMCOUNT);
  EXPECT_TRUE(control_->Invoke(27, seven).ok());
  // Late binding knows 173 only by the table's name.
  EXPECT_EQ(control_->IdOfName("SetCurrentShape"), std::nullopt);
  EXPECT_EQ(control_->IdOfName("doSetCurrentShape"), 173);
  EXPECT_TRUE(control_->Invoke(173, std::vector<Variant>{Variant(I{2})}).ok());
  // A declared text result that is not served reaches the caller empty.
  scripted_->Answer(290, "would-be text");
  EXPECT_EQ(CallText(control_, 290, "n1", 1.0, 2.0, 0.0, 5.0), "");
  EXPECT_TRUE(
      control_->Invoke(290, std::vector<Variant>{Variant("n1"), 1.0, 2.0, 0.0, 5.0}).value.empty());
  // A 16-bit result where 32 bits are declared reaches a 32-bit wrapper widened.
  scripted_->Answer(299, Variant(I{-3}));
  EXPECT_EQ(CallI4(control_, 299), -3);
}

TEST_F(SchematicStandInTest, AHostBoundByTheTypeLibraryReceivesDeclaredEventsOnly) {
  std::vector<DispId> seen;
  EventHandler sink(DeclaredEventIds(), [&](DispId id, EventArgs) { seen.push_back(id); });
  control_->Advise(&sink);
  scripted_->Fire(36);
  scripted_->Fire(86);
  scripted_->Fire(79);
  EXPECT_EQ(seen, std::vector<DispId>{86});
  control_->Unadvise(&sink);
}

}  // namespace
