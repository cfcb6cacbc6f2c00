// The control's set-up text read by the host's set-up reader into a project's analyses, as
// the host reads the set-up of an old circuit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/TestSupport.h"
#include "skemora/connectivity/CSimIF.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace {

// Hands the parser one fixed CSimIF as the set-up target, so whatever BuildIntoProject writes
// lands in the object the test inspects afterwards. It keeps a reference only, so that object must
// outlive it.
class IntoProject final : public zantrax::ParseProject {
 public:
  explicit IntoProject(zantrax::CSimIF& simIF) : simIF_(simIF) {}
  zantrax::SimIfSetupTarget* GetSimIF() override { return &simIF_; }
  zantrax::EngineOutputSettings* ApplicationEngineOutputs() override { return &app; }
  // Backs the pointer that ApplicationEngineOutputs returns; the test never looks at it.
  zantrax::EngineOutputSettings app;

 private:
  zantrax::CSimIF& simIF_;
};

// Holds one reference to a new project CSimIF for the length of a scope. Pointers taken from
// GetAnalysis are used only while the holder is still alive.
struct HeldProjectSimIF {
  HeldProjectSimIF() : p(new zantrax::CSimIF) { p->Retain(); }
  ~HeldProjectSimIF() { p->Release(); }
  zantrax::CSimIF* operator->() const { return p; }
  zantrax::CSimIF* p;
};

// Returns void because ASSERT_NE needs it. A failed assertion leaves only this function, and the
// calling test goes on.
void Read(const std::string& text, zantrax::CSimIF& simIF) {
  IntoProject project(simIF);
  zantrax::CParseTree tree;
  tree.ReadText(text);
  ASSERT_NE(tree.Head(), nullptr);
  tree.BuildIntoProject(&project);
}

// Keyword -> text of every given value of a project analysis.
std::map<std::string, std::string> GivenValues(const zantrax::CSimulation& a) {
  std::map<std::string, std::string> out;
  const common::AnalysisDescriptor* d = a.GetDescriptor();
  for (int p = 0; p < d->paramCount; ++p) {
    // Parameters and values are numbered separately, so the parameter position is turned into a
    // value index before the lookup. Parameters with no value, or one not marked as given, stay
    // out of the map.
    const int k = d->ValueIndex(p);
    const zantrax::CValue* v = a.GetValue(k);
    if (v && v->m_given) out[std::string(d->paramDefs[p].keyword)] = std::string(v->m_text);
  }
  return out;
}

// The project's kind codes of the control analyses the fixture enables.
constexpr int kShared[] = {0, 1, 2, 3, 15, 27};

// The Monte Carlo kinds 23 to 26 get values unlike those of the plain analyses, so a value landing
// in the wrong place shows. For example, tstop is 3m for kind 3, but 9m for kind 23 and 7m for
// kind 26.
void Fill(skemora::CSimIF& control, bool monteCarlo) {
  auto set = [&](int kind, std::initializer_list<std::pair<const char*, const char*>> values) {
    skemora::CSimulation* a = control.GetAnalysis(kind);
    a->enabled = true;
    for (auto [keyword, text] : values)
      ASSERT_TRUE(a->SetParamText(keyword, text)) << kind << keyword;
  };
  set(0, {});
  set(3, {{"tstart", "0"}, {"tstop", "3m"}, {"tstep", "2u"}, {"tmax", "4u"}, {"uic", "FALSE"}});
  set(2, {{"start", "10"}, {"stop", "100k"}, {"numsteps", "11"}, {"step_by", "oct"}});
  set(1, {{"name1", "V1"}, {"start1", "-1"}, {"stop1", "2"}, {"step1", ".25"}});
  set(15, {{"outpos", "n1"}, {"outneg", "n0"}});
  set(27,
      {{"outpos", "n2"}, {"start", "20"}, {"stop", "2k"}, {"numsteps", "5"}, {"step_by", "lin"}});
  if (!monteCarlo) return;
  set(23, {{"npoints_OP", "9"}, {"tstop", "9m"}});
  set(24,
      {{"npoints_DC", "8"}, {"name", "V2"}, {"dcstart", "7"}, {"dcstop", "70"}, {"dcstep", "7"}});
  set(25, {{"npoints_AC", "6"}, {"acstart", "3"}, {"acstop", "30k"}, {"acnumsteps", "13"}});
  set(26, {{"npoints_Tran", "4"},
           {"tstart", "1u"},
           {"tstop", "7m"},
           {"tstep", "3u"},
           {"tmax", "5u"},
           {"uic", "TRUE"}});
}

TEST(HostSetUpReader, EachProjectAnalysisGetsTheValuesWrittenForItAndMonteCarloChangesNone) {
  skemora::CSimIF control;
  Fill(control, true);
  const std::string text = control.WriteSetUpText();
  skemora::CSimIF plain;
  Fill(plain, false);

  HeldProjectSimIF withMc, withoutMc;
  Read(text, *withMc.p);
  Read(plain.WriteSetUpText(), *withoutMc.p);
  // Checked after both reads, so a message from either text fails the test.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());

  for (int kind : kShared) {
    const skemora::CSimulation* written = control.GetAnalysis(kind);
    zantrax::CSimulation* read = withMc->GetAnalysis(kind);
    ASSERT_NE(read, nullptr) << kind;
    EXPECT_TRUE(read->m_outputs.enabled) << kind;
    const auto values = GivenValues(*read);
    const common::AnalysisDescriptor* d = written->GetDescriptor();
    for (int k = 0; k < written->GetValueCount(); ++k) {
      const skemora::CValue* v = written->GetValue(k);
      // Finds the parameter that owns value k by counting only parameters that have a value. If
      // parameters 0 and 2 have one and 1 does not, k = 1 gives p = 2.
      int p = -1;
      for (int q = 0, seen = 0; q < d->paramCount; ++q)
        if (d->HasValue(q) && seen++ == k) p = q;
      if (!v || !v->IsGiven() || !(d->paramDefs[p].typeFlags & common::kAnalysisSet)) continue;
      const std::string keyword(d->paramDefs[p].keyword);
      ASSERT_EQ(values.count(keyword), 1u) << kind << " " << keyword;
      EXPECT_EQ(values.at(keyword), v->GetText()) << kind << " " << keyword;
    }
    // The Monte Carlo blocks left every project analysis as the set-up without them does.
    EXPECT_EQ(values, GivenValues(*withoutMc->GetAnalysis(kind))) << kind;
  }
  // Literal values pin the result independently of what the control reports through GetText.
  EXPECT_EQ(GivenValues(*withMc->GetAnalysis(3)).at("tstop"), "3m");
  EXPECT_EQ(GivenValues(*withMc->GetAnalysis(2)).at("start"), "10");
  // The AC sensitivity's sweep went to the project's AC sensitivity, not its DC one.
  HeldProjectSimIF fresh;
  EXPECT_EQ(GivenValues(*withMc->GetAnalysis(27)).at("start"), "20");
  // Fill sets no start for kind 15, so it must still equal that of an untouched project; 20 here
  // would mean kind 27's sweep went astray.
  EXPECT_EQ(GivenValues(*withMc->GetAnalysis(15)).at("start"),
            GivenValues(*fresh->GetAnalysis(15)).at("start"));
}

}  // namespace
