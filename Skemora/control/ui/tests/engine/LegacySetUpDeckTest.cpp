// A simulation set-up read from its legacy record in the started control: given to a circuit read
// from text, it writes the set-up text of the same analyses set through circuit text, and its
// operating point runs on ngspice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "NetlistCircuits.h"
#include "SimulationRecordWriter.h"
#include "platform/TestSupport.h"
#include "platform/automation/TypedCall.h"
#include "skemora/ClassRegistry.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/CSimIF.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using namespace legacytest;
using platform::automation::CallText;

// The control's dispatch numbers of GetEdifSimulationText and GetDeckBody.
constexpr int kGetEdifSimulationText = 218;
constexpr int kGetDeckBody = 158;

// Copies one value into the record's form, so that the fixture writes what the live object holds.
// The whole type word is kept, while only its low byte decides how the number is read.
ValueFields FieldsOf(const CValue& value) {
  ValueFields f;
  f.type = value.GetType();
  f.given = value.IsGiven();
  const int type = value.GetType() & 0xFF;
  // Flags and integers are read through the integer getter and widened to double; other types use
  // the double getter. A value that is not given leaves the number at its default.
  if (value.IsGiven())
    f.number = type == kTypeFlag || type == kTypeInteger ? static_cast<double>(value.GetInteger())
                                                         : value.GetDouble();
  f.text = value.GetText();
  f.paramIndex = static_cast<std::int16_t>(value.GetParamIndex());
  f.distribution = value.GetDistribution();
  return f;
}

// The set-up record of a fresh set-up's values with the operating point enabled and the
// transient enabled, stopping at 1m in steps of 1u.
SetUpFields OperatingPointAndTransient() {
  CSimIF fresh;
  SetUpFields f;
  // The order of these class names fixes the order of the analysis records, and the version is the
  // one the test later writes and reads with.
  const std::vector<std::string> classes = SetUpClasses(161);
  for (const std::string& cls : classes) {
    AnalysisFields a;
    a.enabled = cls == "COpAnal" || cls == "CTranSweep";
    a.values.clear();
    CSimulation* analysis = nullptr;
    // Matched by class name, so the order of the fresh set-up's own list does not matter.
    for (CSimulation* candidate : fresh.Analyses())
      if (candidate->GetRuntimeClass().name == cls) {
        analysis = candidate;
        break;
      }
    // The texts must be set before the values are copied below, or the record would carry the
    // fresh defaults instead of 1m and 1u.
    if (cls == "CTranSweep") {
      analysis->SetParamText("tstop", "1m");
      analysis->SetParamText("tstep", "1u");
    }
    for (int k = 0; k < analysis->GetValueCount(); ++k)
      a.values.push_back(FieldsOf(*analysis->GetValue(k)));
    f.analyses.push_back(a);
  }
  f.options.clear();
  for (const CValue* option : fresh.Options()) f.options.push_back(FieldsOf(*option));
  return f;
}

TEST(LegacySetUpDeck, ASetUpReadFromItsRecordWritesTheTextOfTheSameAnalysesAndItsOperatingPointRuns) {
  testing::QtApp();
  // Set before the control is created, so that configuration looked up from then on falls in the
  // temporary directory, not the user's own.
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  auto control = testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(App().initialised);
  auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  ctrl->widget()->resize(400, 300);
  ctrl->widget()->show();

  // 10 V across two 1k resistors in series, their junction named "mid".
  testing::DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  testing::DrawnCircuit::SourceOf(v).SetParamByName("dc", "10");
  CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
  CPart* r2 = c.TwoPin("R2", "RESISTOR", "1k");
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, r2, 0);
  c.Join(r2, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  testing::DrawnCircuit::Name(r1, 1, "mid");
  const std::string divider = c.Text();
  CCktDoc& doc = *ctrl->TargetDocument();

  // The analyses set through the circuit text.
  std::string withAnalyses = divider;
  // The last parenthesis closes the outermost expression, so text inserted in front of it becomes
  // the circuit's last children.
  const std::size_t end = withAnalyses.rfind(')');
  ASSERT_NE(end, std::string::npos);
  withAnalyses.insert(end,
                      "(simulation (prop title \"D.C. Operating Point Analysis\")(prop enabled true))"
                      "(simulation (prop title \"Transient analysis\")(prop enabled true)"
                      "(prop \"tstop\" \"1m\")(prop \"tstep\" \"1u\"))");
  doc.BuildFromText(withAnalyses);
  const std::string expected = CallText(ctrl, kGetEdifSimulationText);
  ASSERT_NE(expected.find("TRAN"), std::string::npos) << expected;
  ASSERT_NE(expected.find("OP"), std::string::npos) << expected;

  // The same circuit without them, given the set-up read from its record.
  doc.m_simulationSetUp.reset();
  doc.BuildFromText(divider);
  // Shows that no transient is left from the first build, so a later match can only come from the
  // record.
  ASSERT_EQ(CallText(ctrl, kGetEdifSimulationText).find("TRAN"), std::string::npos);
  Context().fileVersionRead = 161;
  platform::Archive in(SetUpFixture(161, OperatingPointAndTransient()),
                       &ClassRegistry::Instance());
  std::shared_ptr<CSimIF> read(ReadObjectOf<CSimIF>(in));
  // The version matters only while the archive is read; it is put back before any text is written.
  Context().fileVersionRead = ModelContext::kWriteVersion;
  ASSERT_NE(read, nullptr);
  // The reader must consume exactly its record: a field too many or too few would leave something
  // other than the sentinel next.
  EXPECT_EQ(in.ReadDword(), kSentinel);
  // Ownership is shared with the document, and the local pointer is used again for the control
  // line.
  doc.m_simulationSetUp = read;
  EXPECT_EQ(CallText(ctrl, kGetEdifSimulationText), expected);

  const std::int16_t calc = 1, virtAm = 0, format = 0, errors = 1, sub = 0, dc = 1, ac = 0;
  const std::string body = CallText(ctrl, kGetDeckBody, calc, virtAm, format, errors, sub, dc, ac);
  // SPICE takes a deck's first line as its title, so "divider" has to come before the body, or the
  // body's first line would be lost.
  const std::string deck = "divider\r\n" + body + read->GetAnalysis(0)->GetControlLine() + ".end\r\n";
  const xspice::testing::AnalysisStream op =
      xspice::testing::RunFirstAnalysis(deck, XS_KIND_OPERATING_POINT);
  // Both checks stop the test before back() on an empty list or at() on a missing name.
  ASSERT_FALSE(op.points.empty()) << deck;
  ASSERT_TRUE(op.points.back().real.count("mid")) << deck;
  // Equal resistors halve the source: 10 V * 1k / (1k + 1k) = 5 V.
  EXPECT_NEAR(op.points.back().real.at("mid"), 5.0, 1e-9) << deck;
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  // The context outlives this test's control, so it must not keep pointing at the control's
  // document.
  Context().currentDocument = nullptr;
}

}  // namespace
}  // namespace skemora
