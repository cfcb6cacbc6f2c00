#include <gtest/gtest.h>

#include "AnalysisCatalogue.h"
#include "platform/TestSupport.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/parsetree/SimSetupElements.h"

namespace zantrax {
namespace {

using testing::AnalysisClasses;
using testing::Held;
using testing::New;
using testing::TextOf;

// A project whose interface holds one analysis, found under any title.
class OneAnalysisProject final : public ParseProject, public SimIfSetupTarget {
 public:
  explicit OneAnalysisProject(CSimulation* analysis) : analysis_(analysis) {}
  SimIfSetupTarget* GetSimIF() override { return this; }
  EngineOutputSettings* ApplicationEngineOutputs() override { return nullptr; }
  void ClearOptionsGiven() override {}
  bool SetOptionFromText(std::string_view, std::string_view) override { return false; }
  CSimulationBase* FindSimulationByTitle(std::string_view title) override {
    titles.emplace_back(title);
    return analysis_;
  }
  EngineOutputSettings& EngineOutputs() override { return outputs_; }
  void AddGraphTemplate(GraphTemplateRecord*) override {}
  int GraphTemplateCount() const override { return 0; }
  GraphTemplateSettings& GraphTemplateSettingsAt(int) override { return settings_; }

  std::vector<std::string> titles;

 private:
  CSimulation* analysis_;
  EngineOutputSettings outputs_;
  GraphTemplateSettings settings_;
};

// Reads the text through the project reader's "(simulation" element into the analysis.
void ReadInto(std::string_view text, CSimulation& analysis, std::string* title = nullptr) {
  OneAnalysisProject project(&analysis);
  CParseTree tree;
  tree.ReadText(text);
  ASSERT_NE(tree.Head(), nullptr);
  EXPECT_EQ(tree.Head()->Build(&project), &analysis);
  ASSERT_FALSE(project.titles.empty());
  if (title) *title = project.titles.front();
}

TEST(SimulationText, EveryAnalysisReadsBackIntoANewOneOfItsClassAndWritesTheSameText) {
  for (const auto& c : AnalysisClasses()) {
    SCOPED_TRACE(c.className);
    Held written(c.make());
    written->BuildParameters();
    written->m_outputs.enabled = true;
    const CString text = written->WriteText();
    EXPECT_EQ(text, written->WriteText()) << "writing twice";
    Held read(c.make());
    read->BuildParameters();
    std::string title;
    ReadInto(text, *read, &title);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(read->WriteText(), text);
  }
}

TEST(SimulationText, ChangedValuesAndFlagsSurviveTheRoundTrip) {
  auto ac = New<CACsweep>();
  CSimulation& a = **ac;
  a.SetParamByKeyword("start", "1,5k");
  a.SetParamByKeyword("step_by", "Linear");
  a.SetParamByKeyword("use_DB", "false");
  a.m_outputs.enableMC = true;
  a.m_outputs.enableSweep = true;
  a.m_outputs.DisplayPolarGraph = true;
  a.m_outputs.KeepExistingMC3D = true;
  a.m_outputs.histogramMax = 2.5;
  a.m_outputs.histogramMin = -1e-3;
  a.m_outputs.histogramIntervals = 25;
  a.m_outputs.mcStyle3d = 2;
  a.m_outputs.sweepStyle3d = 3;
  a.GetParamByName("stop")->m_tolerance = "5%";
  a.GetParamByName("stop")->m_group = 2;
  a.GetParamByName("numsteps")->m_lotTolerance = "1";
  a.GetParamByName("numsteps")->m_lotDistribution = "gauss";
  const CString text = a.WriteText();
  EXPECT_NE(text.find("(prop histogramMax 2.500e+00) (prop histogramMin -1.000e-03) "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("(prop histogramIntervals 25) (prop mcStyle3d 2) (prop sweepStyle3d 3) )"),
            std::string::npos);
  EXPECT_EQ(
      text.rfind(
          "(simulation (prop title \"AC\")(prop enabled true)(prop enableMC true)(prop enableSweep "
          "true)"
          "(prop step_by  (value (prop strValue \"Linear\") (prop paramIndex 3)(prop given true)"
          "(prop arrayIndex 0))\n)",
          0),
      0u)
      << text;

  auto back = New<CACsweep>(nullptr, false);
  ReadInto(text, **back);
  EXPECT_EQ(std::string((*back)->WriteText()), std::string(text));
  EXPECT_EQ(TextOf(**back, "start"), "1,5k");
  EXPECT_EQ((*back)->GetControlLine(), ".AC Lin  20  1.5k  1meg\r\n");
  EXPECT_FALSE((*back)->UseDB());
  EXPECT_EQ((*back)->GetParamByName("stop")->m_tolerance, "5%");
  EXPECT_EQ((*back)->GetParamByName("stop")->m_group, 2);
  EXPECT_EQ((*back)->GetParamByName("stop")->m_distribution, "");
  EXPECT_EQ((*back)->GetParamByName("numsteps")->m_lotDistribution, "gauss");
  EXPECT_EQ((*back)->GetParamByName("numsteps")->m_lotGroup, -1);
  EXPECT_EQ((*back)->m_outputs.histogramIntervals, 25);
  EXPECT_DOUBLE_EQ((*back)->m_outputs.histogramMin, -1e-3);
  EXPECT_EQ((*back)->GetParamByName("step_by")->m_type, common::kAnalysisSteppingChoice);
}

TEST(SimulationText, TextsWithQuotesBackslashesAndBlanksReadBackWhole) {
  auto four = New<CFourier>();
  (*four)->SetParamByKeyword("output", "v(\"a b\\c\")");
  const CString text = (*four)->WriteText();
  auto back = New<CFourier>(nullptr, false);
  ReadInto(text, **back);
  EXPECT_EQ(TextOf(**back, "output"), "v(\"a b\\c\")");
  EXPECT_EQ((*back)->WriteText(), text);
}

TEST(SimulationText, TheSensitivitiesAreTitledApart) {
  auto ac = New<CACsens>();
  auto dc = New<CDCsens>();
  EXPECT_EQ((*ac)->WriteText().rfind("(simulation (prop title \"ACSENS\")", 0), 0u);
  EXPECT_EQ((*dc)->WriteText().rfind("(simulation (prop title \"SENS\")", 0), 0u);
}

TEST(SimulationText, OnlyGivenSettableValuesAndSetFlagsAreWritten) {
  auto large = New<CACsweepLarge>(nullptr, false);
  const CString text = (*large)->WriteText();
  // "graph" and "table" are asked but not set; "source" is not given.
  EXPECT_EQ(text.find("(prop graph"), std::string::npos);
  EXPECT_EQ(text.find("(prop source"), std::string::npos);
  EXPECT_EQ(text.find("(prop enabled"), std::string::npos);
  EXPECT_NE(text.find("(prop amplitude  (value"), std::string::npos);
  EXPECT_NE(text.find("(prop DisplayGraph 1) "), std::string::npos);
  EXPECT_EQ(text.find("(prop DisplayTable 1)"), std::string::npos);
  Held linearize(new CLinearize);
  linearize->BuildParameters();
  EXPECT_EQ(linearize->WriteText().find("(prop list"), std::string::npos);
}

}  // namespace
}  // namespace zantrax
