// The signals a result set prepares before a run: nets, sources, voltmeters, noise outputs.
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

// Checks which signals a result set makes ahead of a run and what they read. A helper builds a
// results document of a given kind on a fake simulation interface and hands out its result set;
// another fills net voltages with values. The tests then create voltmeters directly, or describe
// nets and parts in the fake project and let ResetSignals make the signals. The fixture holds one
// document at a time and releases it at the end.
class ExpectedSignals : public ::testing::Test {
 protected:
  ExpectedSignals() { simIF.project = &project; }
  ~ExpectedSignals() override {
    // The pointer stays null in a test that builds its own documents.
    if (doc) doc->Release();
  }
  // An analysis is registered only if there is none, and it is reached through simIF, as the
  // document itself gets null. The call overwrites doc without releasing it, so a test that calls
  // this twice must release the first document itself.
  CSimulationResult& Result(int kind) {
    if (!simIF.analyses.count(kind == ResultType::kNestedDCTransfer ? 1 : kind))
      simIF.SetAnalysis(kind, new FakeAnalysis);
    doc = new CSimResParent(kind, -1, 0, nullptr, &simIF);
    doc->Retain();
    return *doc->GetSimResult();
  }
  // A net voltage filled with values.
  void Net(CSimulationResult& r, const char* name, std::vector<double> values) {
    TQVSignal* s = nullptr;
    const CString t = CString("v(") + name + ")";
    // The same text, such as "v(a)", serves for all three names, and the new signal comes back
    // through s.
    CreateResultSignal(r, t, t, t, false, false, true, s, nullptr);
    // On failure this leaves only the helper; the calling test goes on.
    ASSERT_NE(s, nullptr);
    for (std::size_t i = 0; i < values.size(); ++i) s->SetRealAt(values[i], static_cast<int>(i));
  }

  FakeProject project;
  FakeSimIF simIF;
  CSimResParent* doc = nullptr;
};

TEST_F(ExpectedSignals, VoltmeterReadsItsNodesWhicheverIsGrounded) {
  struct Case {
    const char* positive;
    const char* reference;
    const char* text;
    std::vector<double> reading;
  };
  // Both "0" and an empty name stand for ground. A grounded positive node turns the sign, so b's
  // 0.5 and 0.25 read as -0.5 and -0.25. With two live nodes the meter subtracts: 1.0 - 0.5 = 0.5
  // and 2.0 - 0.25 = 1.75.
  const Case cases[] = {
      {"a", "0", "v(a)", {1.0, 2.0}},
      {"a", "", "v(a)", {1.0, 2.0}},
      {"0", "b", "-v(b)", {-0.5, -0.25}},
      {"a", "b", "(v(a)-v(b))", {0.5, 1.75}},
  };
  for (const Case& c : cases) {
    // Result overwrites doc, so the document of the previous case is released first.
    if (doc) doc = doc->Release();
    CSimulationResult& r = Result(ResultType::kTransient);
    Net(r, "a", {1.0, 2.0});
    Net(r, "b", {0.5, 0.25});
    r.CreateVoltmeterSignal("VM1", "vm1", c.positive, c.reference);
    TQVSignal* s = r.FindSignal("v(VM1)");
    ASSERT_NE(s, nullptr) << c.text;
    EXPECT_EQ(s->GetTitle(), "v(VM1)");
    EXPECT_EQ(s->text, c.text);
    EXPECT_EQ(s->isMeter, 1);
    EXPECT_EQ(s->IsPrimitive, 0);
    // The meter holds an expression over the net voltages, so it is computed before its length and
    // values are read.
    s->EvaluateFromScratch(false);
    ASSERT_EQ(s->GetLength(), 2) << c.text;
    for (int i = 0; i < 2; ++i)
      EXPECT_DOUBLE_EQ(s->GetReal(i), c.reading[static_cast<std::size_t>(i)]) << c.text;
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(ExpectedSignals, VoltmeterWithBothNodesGroundedIsReportedAndMakesNothing) {
  CSimulationResult& r = Result(ResultType::kTransient);
  // Taken before the call, so the last check does not depend on what a new result set already
  // holds.
  const int before = r.GetSignalCount();
  r.CreateVoltmeterSignal("VM1", "vm1", "0", "0");
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text,
            "Illegal voltmeter configuration.  Check if it is shorted out.");
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Warning");
  EXPECT_EQ(r.GetSignalCount(), before);
}

// A circuit not run yet has not listed its nets: the meter reads its node by a vector of its
// own, with no warning.
TEST_F(ExpectedSignals, VoltmeterOnANodeNotListedYetReadsItWithoutAWarning) {
  CSimulationResult& r = Result(ResultType::kTransient);
  r.CreateVoltmeterSignal("VM1", "vm1", "c", "0");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  TQVSignal* s = r.FindSignal("v(VM1)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->text, "v(c)");
  EXPECT_EQ(s->isMeter, 1);
}

TEST_F(ExpectedSignals, NetsGiveVoltagesButGroundAndDigitalNetsDoNot) {
  // Each net is a name and a digital flag. Of these four only "a" gives a voltage: ground, the
  // digital net and the unnamed net are passed over.
  project.netList = {{"0", false}, {"a", false}, {"d1", true}, {"", false}};
  ResultPart source;
  source.name = "Vin";
  source.spiceName = "V1";
  source.isVSource = true;
  source.nodes = {"a", "0"};
  ResultPart meter;
  meter.name = "VM";
  meter.spiceName = "vm";
  meter.isVoltmeter = true;
  meter.nodes = {"a", "0"};
  project.parts = {source, meter};
  CSimulationResult& r = Result(ResultType::kTransient);
  // Set after Result, which registers the analysis, and before ResetSignals.
  simIF.analyses[ResultType::kTransient]->useCircuitVariables = true;
  // No project is passed; the nets and parts are still found through the one simIF holds.
  r.ResetSignals(nullptr);
  EXPECT_EQ(r.FindSignal("v(0)"), nullptr);
  EXPECT_EQ(r.FindSignal("v(d1)"), nullptr);
  EXPECT_EQ(r.FindSignal("v()"), nullptr);
  TQVSignal* a = r.FindSignal("v(a)");
  ASSERT_NE(a, nullptr);
  // The signal exists ahead of the run but has no values and is not shown.
  EXPECT_FALSE(a->HasData());
  EXPECT_FALSE(a->display);
  TQVSignal* i = r.FindSignal("i(vin)");
  ASSERT_NE(i, nullptr);
  // The title uses the part's name and the simulator's name uses its spiceName, so "Vin" and "V1"
  // must not be mixed up.
  EXPECT_EQ(i->GetSpiceName(), "i(v1)");
  TQVSignal* vm = r.FindSignal("v(VM)");
  ASSERT_NE(vm, nullptr);
  EXPECT_EQ(vm->text, "v(a)");
  ASSERT_NE(r.GetIndexSignal(), nullptr);
  EXPECT_TRUE(r.GetIndexSignal()->HasData());
  EXPECT_EQ(project.marks, (std::array<bool, 3>{false, true, false}));
  EXPECT_FALSE(simIF.analyses[ResultType::kTransient]->updatedPlots);
}

TEST_F(ExpectedSignals, OperatingPointShowsEverySignal) {
  project.netList = {{"a", false}, {"b", false}};
  CSimulationResult& r = Result(ResultType::kOperatingPoint);
  simIF.analyses[ResultType::kOperatingPoint]->useCircuitVariables = true;
  r.ResetSignals(nullptr);
  // Makes sure the loop below has signals to check.
  ASSERT_GE(r.GetSignalCount(), 2);
  for (TQVSignal* s : r.m_signals)
    if (s) {
      // Unlike the net voltage of a transient run, which starts hidden.
      EXPECT_TRUE(s->display) << s->GetTitle();
    }
}

TEST_F(ExpectedSignals, NoiseOutputsComeWithAPresetDocument) {
  struct Case {
    int kind;
    const char* in;
    const char* out;
    bool transposed;
  };
  for (const Case& c : {Case{ResultType::kNoise, "inoise_spectrum", "onoise_spectrum", false},
                        Case{ResultType::kIntegratedNoise, "inoise_total", "onoise_total", true}}) {
    for (bool preset : {false, true}) {
      // A new interface for each combination keeps analyses and preset documents from carrying
      // over to the next.
      FakeSimIF local;
      local.project = &project;
      FakeAnalysis* analysis = local.SetAnalysis(c.kind, new FakeAnalysis);
      if (preset) local.MakePresetDocs(ResultType::kCount);
      auto* d = new CSimResParent(c.kind, -1, 0, nullptr, &local);
      d->Retain();
      CSimulationResult& r = *d->GetSimResult();
      r.ResetSignals(&project);
      // The transposed display depends on the kind alone, with or without a preset document.
      EXPECT_EQ(analysis->showTransposed, c.transposed) << c.kind;
      // Without a preset document neither noise output is made; with one there are exactly these
      // two.
      EXPECT_EQ(r.FindSignal(c.in) != nullptr, preset) << c.kind;
      EXPECT_EQ(r.FindSignal(c.out) != nullptr, preset) << c.kind;
      if (preset) {
        EXPECT_EQ(r.GetSignalCount(), 2);
        EXPECT_EQ(r.FindSignal(c.in)->isMeter, 1);
      }
      // Released before local goes out of scope, as the document was built on it.
      d->Release();
    }
  }
}

}  // namespace
