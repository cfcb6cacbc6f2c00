// The control's analyses: their tables, texts, copies and SPICE control lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/connectivity/AnalysisTables.h"
#include "skemora/connectivity/simulate.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Gives an analysis that is ready for use: the constructors create no values, so BuildParameters
// has to be called before a test reads or sets one. The owner is not taken over and must outlive
// the use of the analysis.
template <typename T>
std::unique_ptr<T> New(CAnalysisOwner* owner = nullptr, bool enable = true) {
  auto a = std::make_unique<T>();
  a->owner = owner;
  a->BuildParameters();
  a->enabled = enable;
  return a;
}

// Stands in for the circuit. The braces it puts around a name show in the finished line that the
// name really went through the owner, and asked keeps the names in the order they came.
class RecordingOwner final : public CAnalysisOwner {
 public:
  std::string GetOutputNodeName(std::string_view name) override {
    asked.emplace_back(name);
    return "{" + std::string(name) + "}";
  }
  void SetUseIC(bool value) override { useIC = value; }
  std::vector<std::string> asked;
  bool useIC = false;
};

// A refused keyword fails the test by name. The assertion leaves this helper only, so the calling
// test still runs on to its own checks.
void Set(CSimulation& a, std::initializer_list<std::pair<const char*, const char*>> values) {
  for (auto [keyword, text] : values) ASSERT_TRUE(a.SetParamText(keyword, text)) << keyword;
}

TEST(ControlTables, DifferFromTheSharedOnesInTheirRows) {
  EXPECT_EQ(kControlTranDescriptor.paramCount, 8);
  // A negative row means that the keyword is not in the table.
  EXPECT_LT(kControlTranDescriptor.FirstByKeyword("fourier"), 0);
  EXPECT_EQ(kControlAcDescriptor.paramCount, 11);
  EXPECT_LT(kControlAcDescriptor.FirstByKeyword("stepsize"), 0);
  EXPECT_LT(kControlAcDescriptor.FirstByKeyword("phase_right"), 0);
  // These two rows can be asked for but not set, which is what keeps them out of WriteText.
  for (const char* keyword : {"graph", "table"}) {
    const auto& def = kControlAcDescriptor.paramDefs[kControlAcDescriptor.FirstByKeyword(keyword)];
    EXPECT_TRUE(def.typeFlags & common::kAnalysisAsk) << keyword;
    EXPECT_FALSE(def.typeFlags & common::kAnalysisSet) << keyword;
  }
  for (const common::AnalysisDescriptor* d : {&kControlNoiseDescriptor, &kControlDistoDescriptor}) {
    EXPECT_LT(d->FirstByKeyword("stepsize"), 0) << d->name;
    // The sweep limits start blank, so a new distortion analysis reports missing parameters
    // instead of giving a line.
    for (const char* keyword : {"start", "stop", "numsteps"})
      EXPECT_TRUE(d->paramDefaults[d->FirstByKeyword(keyword)].defaultText.empty())
          << d->name << keyword;
    EXPECT_EQ(d->paramDefaults[d->FirstByKeyword("step_by")].defaultText, "dec");
  }
  EXPECT_EQ(kControlSensDescriptor.paramCount, 14);
  // With every default blank, a new sensitivity analysis has no output name, hence the bare "V()"
  // in the line table below.
  for (const auto& dflt : kControlSensDescriptor.Defaults()) EXPECT_TRUE(dflt.defaultText.empty());
  EXPECT_EQ(kControlNaDescriptor.paramCount, 14);
  EXPECT_EQ(kControlNaDescriptor.paramDefaults[kControlNaDescriptor.FirstByKeyword("step_by")]
                .defaultText,
            "dec");
  EXPECT_EQ(kControlNaDescriptor.paramDefs[kControlNaDescriptor.FirstByKeyword("graph_type")].id,
            13);
  // Every id a line asks for stays where the shared tables have it.
  EXPECT_EQ(kControlAcDescriptor.paramDefs[kControlAcDescriptor.FirstById(7)].keyword, "step_by");
  // Line code asks for values by number, so a row that moved to another id would put the wrong
  // value into a line without any error.
  EXPECT_EQ(kControlSensDescriptor.paramDefs[kControlSensDescriptor.FirstById(27)].keyword,
            "step_by");
}

TEST(ControlAnalyses, ClassDefaultsAndValueCounts) {
  EXPECT_FALSE(CSimulation().isGraphable);
  auto op = New<COpAnal>();
  EXPECT_TRUE(op->showTransposed && op->DisplayTable && !op->DisplayGraph && !op->isGraphable);
  auto dc = New<CDCsweep>();
  EXPECT_TRUE(dc->nestedResults && dc->isGraphable);
  auto pz = New<CACpz>();
  EXPECT_FALSE(pz->hasComplexResults);
  auto tran = New<CTranSweep>();
  // Here the number of values equals the number of rows: all eight rows of the transient table
  // hold a value.
  EXPECT_EQ(tran->GetValueCount(), 8);
  auto ac = New<CACsweep>();
  // The table has 11 rows, and BuildParameters skips the three that hold no value.
  EXPECT_EQ(ac->GetValueCount(), 8);  // the sweep type flags have no value
  EXPECT_TRUE(ac->hasComplexResults && ac->LogX);
  auto na = New<CNetworkAnalysis>();
  // Again three fewer than the table's 14 rows.
  EXPECT_EQ(na->GetValueCount(), 11);
  EXPECT_EQ(ac->further.groups[1].first, "1m");
  EXPECT_EQ(ac->further.last, 10);
}

// Being given and being written are separate: the value takes the text, but its row lacks the set
// bit and WriteText passes it over.
TEST(ControlAnalyses, AGivenGraphFlagOfTheAcSweepStaysButIsNeverWritten) {
  auto ac = New<CACsweep>();
  ASSERT_TRUE(ac->SetParamText("graph", "TRUE"));
  EXPECT_TRUE(ac->GetParamByName("graph")->IsGiven());
  const std::string text = ac->WriteText();
  EXPECT_EQ(text.find("graph"), std::string::npos) << text;
  // Shows that the other properties are still written, so the missing graph is not just the result
  // of an empty text.
  EXPECT_NE(text.find("\"start\""), std::string::npos) << text;
  // rfind with position 0 finds the text only at the very start, which also fixes the order of
  // title and enabled mark.
  EXPECT_EQ(text.rfind("(simulation (prop title \"AC\")(prop enabled true)", 0), 0u) << text;
}

// CDCsens and CACsens share a table, and so do the four Monte Carlo classes. Their texts would
// start alike if the titles came from the table names.
TEST(ControlAnalyses, TitlesAreUniqueAcrossTheFamily) {
  std::vector<std::unique_ptr<CSimulation>> all;
  all.push_back(New<CDCsens>());
  all.push_back(New<CACsens>());
  all.push_back(New<CMonteCarlo_op>());
  all.push_back(New<CMonteCarlo_dc>());
  all.push_back(New<CMonteCarlo_ac>());
  all.push_back(New<CMonteCarlo_tran>());
  const char* expected[] = {"(simulation (prop title \"SENS\")",
                            "(simulation (prop title \"ACSENS\")",
                            "(simulation (prop title \"Monte Carlo Operating Point\")",
                            "(simulation (prop title \"Monte Carlo D.C.\")",
                            "(simulation (prop title \"Monte Carlo A.C.\")",
                            "(simulation (prop title \"Monte Carlo Transient\")"};
  // The expected titles stand in the same order as the analyses above. Each includes its closing
  // quote, so a longer title with the same beginning would not pass.
  for (std::size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(all[i]->WriteText().rfind(expected[i], 0), 0u) << all[i]->WriteText();
}

TEST(ControlAnalyses, GetParamTextOfAnUnknownIdIsEmpty) {
  auto tran = New<CTranSweep>();
  EXPECT_EQ(tran->GetParamText(9), "");  // "fourier" is not in the control's table
  EXPECT_EQ(tran->GetParamText(2), "1m");
  // Without a descriptor there is no table to search, and the answer is still an empty string.
  EXPECT_EQ(CSimulation().GetParamText(1), "");
}

TEST(ControlAnalyses, SetParamByNameIgnoresCaseTakesTheLastEntryAndRefusesLineBreaks) {
  auto mc = New<CMonteCarlo_ac>();
  // The value carries row 0 on purpose: the entry must keep its own row, 2, after the assignment.
  CValue value("7", kTypeInteger, 0);
  EXPECT_TRUE(mc->SetParamByName("NPOINTS_AC", value));
  EXPECT_EQ(mc->GetParamText(53), "7");
  EXPECT_EQ(mc->GetParamByName("npoints_ac")->GetParamIndex(), 2);
  // An unknown keyword is refused, not added as a new entry.
  EXPECT_FALSE(mc->SetParamByName("nosuch", value));

  auto ac = New<CACsweep>();
  // Put into a line, this text would start a second command after the break.
  CValue broken("1k\r\n.tran 1 1", kTypeString, 0);
  EXPECT_FALSE(ac->SetParamByName("start", broken));
  EXPECT_FALSE(ac->SetParamText("stop", "1meg\n.end"));
  // The refusal comes before any change, so both entries still hold their defaults.
  EXPECT_EQ(ac->GetParamText(4), "1k");
  EXPECT_EQ(ac->GetParamText(5), "1meg");
  // A stepping choice read back keeps its table's type.
  CValue choice("lin", kTypeString, 0);
  // The value arrives as a plain string, which takes SetParamByName through the step that puts the
  // entry's type back.
  EXPECT_TRUE(ac->SetParamByName("step_by", choice));
  EXPECT_EQ(ac->GetParamByName("step_by")->GetType(), kTypeChoice);
}

TEST(ControlAnalyses, AssignLeavesTheSourcesValuesAndClonesFollowTheirClass) {
  auto source = New<CACsweep>();
  source->SetParamText("start", "10");
  auto target = New<CNetworkAnalysis>();
  // The counts have to differ at first, 11 against 8, or the equal counts after Assign would prove
  // nothing.
  ASSERT_NE(target->GetValueCount(), source->GetValueCount());
  target->Assign(*source);
  EXPECT_EQ(target->GetValueCount(), source->GetValueCount());
  // Different pointers show that the values were copied; with shared ones both analyses would
  // delete the same objects.
  EXPECT_NE(target->GetValue(0), source->GetValue(0));
  // Id 4 is now looked up in the AC sweep's table, which came over with the values.
  EXPECT_EQ(target->GetParamText(4), "10");

  auto four = New<CFourier>();
  // LogX must be off in the source, so that finding it on in the clone can only come from the copy
  // constructor.
  ASSERT_FALSE(four->LogX);
  // Clone hands over a new object, and the smart pointer frees it at the end of the test.
  std::unique_ptr<CElementInList> copy(four->Clone());
  auto* fourCopy = dynamic_cast<CFourier*>(copy.get());
  // A null here would mean that the clone is not of the source's class.
  ASSERT_NE(fourCopy, nullptr);
  EXPECT_TRUE(fourCopy->LogX);
  EXPECT_EQ(fourCopy->GetValueCount(), four->GetValueCount());

  auto noise = New<CACnoise>();
  noise->extraText = "kept";
  std::unique_ptr<CElementInList> noiseCopy(noise->Clone());
  EXPECT_EQ(static_cast<CACnoise*>(noiseCopy.get())->extraText, "kept");
  // The constructor of CACnoise does not turn this flag on; its copy constructor does.
  EXPECT_TRUE(static_cast<CACnoise*>(noiseCopy.get())->hasComplexResults);

  auto disto = New<CACdisto>();
  disto->extraValue = 5;
  // The source is passed as a CSimulation, so the operator has to find out for itself that it is a
  // CACdisto and has an extraValue to copy.
  auto other = New<CACdisto>();
  *other = static_cast<const CSimulation&>(*disto);
  EXPECT_EQ(other->extraValue, 5);
  EXPECT_EQ(CSimulation().Clone(), nullptr);
}

// One row of the line table. make builds the analysis when the row's turn comes, not when the
// table is set up. An empty message means that nothing may be reported.
struct LineCase {
  const char* name;
  std::function<std::unique_ptr<CSimulation>()> make;
  std::string line;
  std::string message;
};

TEST(ControlLines, Table) {
  const LineCase cases[] = {
      {"operating point", [] { return New<COpAnal>(); }, ".OP \r\n", ""},
      {"disabled", [] { return New<COpAnal>(nullptr, false); }, "", ""},
      {"default transient", [] { return New<CTranSweep>(); }, ".TRAN  10u 1m 0 1u uic\r\n", ""},
      {"linearized transient",
       [] {
         // The text begins with t, so a .LINEARIZE line follows the transient line.
         auto t = New<CTranSweep>();
         t->SetParamText("linearize", "true");
         return t;
       },
       ".TRAN  10u 1m 0 1u uic\r\n.LINEARIZE\r\n", ""},
      {"transient without stop",
       [] {
         // A blank text is accepted by the setter; the missing stop time is noticed when the line
         // is built.
         auto t = New<CTranSweep>();
         t->SetParamText("tstop", "");
         return t;
       },
       "", "Stop time is required for transient analysis.  Use 'Set Up Simulations' to fix."},
      {"ac comma kept",
       [] {
         // The comma goes into the line as typed: the text is not read as a number and written
         // anew.
         auto a = New<CACsweep>();
         a->SetParamText("start", "1,5k");
         return a;
       },
       ".AC dec  20  1,5k  1meg\r\n", ""},
      {"noise summary 5",
       [] {
         // The summary value 5 ends the line as it stands, while the next case gives 0 and the
         // line stops after the sweep limits.
         auto n = New<CACnoise>();
         for (auto [k, v] : {std::pair{"output", "out"},
                             {"input", "V1"},
                             {"start", "1"},
                             {"stop", "1k"},
                             {"numsteps", "10"},
                             {"ptspersum", "5"}})
           n->SetParamText(k, v);
         return n;
       },
       ".NOISE  V(out)  V1 dec 10 1 1k 5\r\n", ""},
      {"noise summary 0",
       [] {
         auto n = New<CACnoise>();
         for (auto [k, v] : {std::pair{"output", "out"},
                             {"input", "V1"},
                             {"start", "1"},
                             {"stop", "1k"},
                             {"numsteps", "10"},
                             {"ptspersum", "0"}})
           n->SetParamText(k, v);
         return n;
       },
       ".NOISE  V(out)  V1 dec 10 1 1k\r\n", ""},
      {"new ac sensitivity", [] { return New<CACsens>(); }, ".SENS  V() \r\n", ""},
      {"new distortion", [] { return New<CACdisto>(); }, "",
       "Some AC Distortion Sweep (.DISTO) parameters are not specified."},
      {"dc two levels",
       [] {
         // The limits of the first level, 0 5 .1, are not set here and come from the table's
         // defaults.
         auto d = New<CDCsweep>();
         Set(*d,
             {{"name1", "V1"}, {"name2", "V2"}, {"start2", "0"}, {"stop2", "1"}, {"step2", ".5"}});
         return d;
       },
       ".dc V1 0 5 .1 V2 0 1 .5 \r\n", ""},
      {"dc incomplete level 2",
       [] {
         // Stop and step of the second level are missing. The first level is still written, and
         // the message tells that the second was left out.
         auto d = New<CDCsweep>();
         Set(*d, {{"name1", "V1"}, {"name2", "V2"}, {"start2", "0"}});
         return d;
       },
       ".dc V1 0 5 .1 \r\n", "Incomplete DC Sweep level 2 parameters ."},
      {"dc comma kept",
       [] {
         auto d = New<CDCsweep>();
         Set(*d, {{"name1", "V1"}, {"step1", "0,5"}});
         return d;
       },
       ".dc V1 0 5 0,5 \r\n", ""},
      {"param sweep one level",
       [] {
         // start2 is given without name2, so there is no second level: the 3 does not appear in
         // the line and nothing is reported.
         auto d = New<CDCparamSweep>();
         Set(*d, {{"name1", "R1.r"},
                  {"start1", "1"},
                  {"stop1", "2"},
                  {"step1", "0,5"},
                  {"start2", "3"}});
         return d;
       },
       ".*QV*DC  R1.r 1 2 0,5\r\n", ""},
      {"param sweep two levels",
       [] {
         auto d = New<CDCparamSweep>();
         Set(*d, {{"name1", "R1.r"},
                  {"start1", "1"},
                  {"stop1", "2"},
                  {"step1", "1"},
                  {"name2", "temp"},
                  {"start2", "0"},
                  {"stop2", "50"},
                  {"step2", "25"}});
         return d;
       },
       ".*QV*DC  R1.r 1 2 1 temp 0 50 25\r\n", ""},
      {"param sweep without start",
       [] {
         // Unlike an incomplete second level, a gap in the first one leaves no line at all.
         auto d = New<CDCparamSweep>();
         Set(*d, {{"name1", "R1.r"}, {"stop1", "2"}, {"step1", "1"}});
         return d;
       },
       "", "Some DC Sweep parameters are not specified."},
      {"empty show", [] { return New<CShow>(); }, ".SHOW  \r\n", ""},
      {"linearize", [] { return New<CLinearize>(); }, ".LINEARIZE  \r\n", ""},
      {"network analysis generic", [] { return New<CNetworkAnalysis>(); },
       ".NA  dec 1k 1meg 20 0 0 use_DB use_Degrees 50\r\n", ""},
  };
  for (const LineCase& c : cases) {
    // Cleared before the analysis is made, so messages from the case before are not counted
    // against this one.
    Messages().Clear();
    auto a = c.make();
    EXPECT_EQ(a->GetControlLine(), c.line) << c.name;
    if (c.message.empty()) {
      // The streamed text is evaluated only when the check fails, that is, when there is at least
      // one message for front() to return.
      EXPECT_TRUE(Messages().messages.empty()) << c.name << ": " << Messages().Texts().front();
    } else {
      // Has to stop the test on failure, because the lines below read the last message and there
      // may be none.
      ASSERT_EQ(Messages().messages.size(), 1u) << c.name;
      EXPECT_EQ(Messages().Last().text, c.message) << c.name;
      EXPECT_EQ(Messages().Last().caption, "skemora_test") << c.name;
    }
  }
}

TEST(ControlLines, TheUseIcMarkGoesToTheOwnerAndOutputNamesThroughIt) {
  RecordingOwner owner;
  auto tran = New<CTranSweep>(&owner);
  EXPECT_EQ(tran->GetControlLine(), ".TRAN  10u 1m 0 1u uic\r\n");
  // The mark is a side effect of building the line above; nothing else in the test sets it.
  EXPECT_TRUE(owner.useIC);

  auto sens = New<CDCsens>(&owner);
  sens->SetParamText("outname", "i(R1)");
  EXPECT_EQ(sens->GetControlLine(), ".SENS {i(R1)}\r\n");
  // The transient analysis used the same owner before, so a single entry also shows that it asked
  // for no output name.
  EXPECT_EQ(owner.asked, std::vector<std::string>{"i(R1)"});

  // This analysis has no owner: there is nobody to mark, yet uic must still appear in the line.
  auto mc = New<CMonteCarlo_tran>();
  Set(*mc, {{"tstart", "0"}, {"tstop", "1m"}, {"tstep", "1u"}});
  const std::string line = mc->GetControlLine();
  EXPECT_NE(line.find("uic"), std::string::npos) << line;
}

}  // namespace
}  // namespace skemora
