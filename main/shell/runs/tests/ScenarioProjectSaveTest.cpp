// A sweep and a Monte Carlo set-up saved with the project and opened again through the
// program's own menus: the program as it starts for a user, the real schematic control, the
// project file written and read back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <filesystem>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/scenarios/ScenariosContext.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CValue;
using zantrax::TParameterDistribution;
using zantrax::TPartDistribution;
using zantrax::TScenarioArray;

// Takes a project with hand-built scenario arrays through open, save, close, reopen and a second
// save, driving the File menu for these steps. Two builders make the arrays, and the test hands
// them to analyses 1 and 0 of the project's simulation interface. Menu items are found depth first
// by exact caption and triggered with a scripted file name as the dialog's answer. The text of the
// first save is the reference: the second save must equal it before the reopened arrays are
// checked. The distributions point at the schematic of the open project, so the arrays can be
// built only once it is open.
QAction* FindScenarioItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindScenarioItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

// Takes a reference and hands the same pointer back, so a new distribution can be retained in the
// expression that creates it. The lot and the user variable use it because they go straight into
// an array's list; those passed to a part's Add get no reference here.
TParameterDistribution* Retained(TParameterDistribution* d) {
  d->Retain();
  return d;
}

// R1's resistance swept from 1k to 3k and shifted by the lot LotR, the model list of QN, the
// user variable gain swept by a third, and 40,000 runs at the first level.
TScenarioArray* SweepSetUp(zantrax::CCktDoc* schematic) {
  auto* array = new TScenarioArray;
  // The array goes out to the caller with this reference held.
  array->Retain();
  // 40000 is above 32767, so a count squeezed into a signed 16-bit number would not come back as
  // it was.
  array->scenarioCount[0] = 40000;
  // The lot is made first because R1's distribution refers to it twice, by name in lotName and by
  // pointer in lotDist. The test expects both ends joined again after the reopening.
  auto* lot = Retained(new TParameterDistribution);
  lot->paramName = "LotR";
  lot->isLot = true;
  lot->disttype = zantrax::kDistExtremes;
  lot->base = std::make_unique<CValue>("1", zantrax::kTypeReal, -1);
  lot->tolerance = 10;
  array->lotDistributions.push_back(lot);

  auto* r1 = new TPartDistribution;
  r1->Retain();
  r1->title = "R1";
  r1->circuit = schematic;
  auto* resistance = new TParameterDistribution;
  resistance->paramName = "resistance";
  resistance->partName = "R1";
  resistance->paramtype = zantrax::kParamPart;
  resistance->circuit = schematic;
  resistance->disttype = zantrax::kDistLinear;
  // 1000 to 3000 by 1000 gives three values: 1k, 2k and 3k. That is one fewer than gain has at the
  // same level 0, which decides which of the two stands for the level.
  resistance->start = 1000;
  resistance->end = 3000;
  resistance->increment = 1000;
  resistance->level = 0;
  resistance->original = std::make_unique<CValue>("1k", zantrax::kTypeReal, 0);
  resistance->useLot = true;
  resistance->lotName = "LotR";
  resistance->lotDist = lot;
  r1->Add(resistance);
  array->partDistributions.push_back(r1);

  auto* qn = new TPartDistribution;
  qn->Retain();
  qn->title = "QN";
  qn->IsModel = true;
  qn->circuit = schematic;
  auto* model = new TParameterDistribution;
  model->circuit = schematic;
  model->paramName = "model";
  model->partName = "QN";
  model->paramtype = zantrax::kParamModelName;
  model->disttype = zantrax::kDistModelList;
  for (const char* name : {"QN", "QP"}) {
    CValue v;
    v.SetString(name);
    model->valueList.push_back(v);
  }
  qn->Add(model);
  array->modelDistributions.push_back(qn);

  auto* gain = Retained(new TParameterDistribution);
  gain->paramName = "gain";
  gain->paramtype = zantrax::kParamUser;
  gain->circuit = schematic;
  // The quotes inside the text must survive a file format that itself puts strings between quotes.
  gain->description = "say \"hi\"";
  gain->disttype = zantrax::kDistLinear;
  gain->end = 1;
  // With the start left at its default, four values are expected: 0, 1/3, 2/3 and 1. A third has
  // no exact decimal form, so an increment written with too few digits could lose the last value
  // or make the second save differ from the first.
  gain->increment = 1.0 / 3;
  gain->level = 0;
  array->userDistributions.push_back(gain);
  return array;
}

// Ten runs with R2 drawn within 5 %.
TScenarioArray* MonteCarloSetUp(zantrax::CCktDoc* schematic) {
  auto* array = new TScenarioArray;
  array->Retain();
  array->scenarioCount[0] = 10;
  auto* r2 = new TPartDistribution;
  r2->Retain();
  r2->title = "R2";
  r2->circuit = schematic;
  auto* resistance = new TParameterDistribution;
  resistance->paramName = "resistance";
  resistance->partName = "R2";
  resistance->paramtype = zantrax::kParamPart;
  resistance->circuit = schematic;
  resistance->disttype = zantrax::kDistGaussian;
  // The description read back is made from these two settings: a base of 2k and a tolerance of 5
  // give "Gaussian(2k 5% )".
  resistance->base = std::make_unique<CValue>("2k", zantrax::kTypeReal, 0);
  resistance->tolerance = 5;
  r2->Add(resistance);
  array->partDistributions.push_back(r2);
  return array;
}

class ScenarioProjectSave : public RealProgram {
 protected:
  // Searches only under the top menu captioned exactly "&File", so the same caption in another
  // menu is not taken. Null when there is no such item.
  QAction* FileItem(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = FindScenarioItem(top->menu(), caption)) return item;
    return nullptr;
  }
  // Triggers a File menu item with the answer scripted for its dialog; an empty answer scripts
  // nothing, as for closing. True means that the item was found and triggered, not that it
  // succeeded, so the callers check the file or the project afterwards.
  bool Trigger(const QString& caption, const std::string& answer) {
    QAction* item = FileItem(caption);
    if (!item) {
      ADD_FAILURE() << "no item " << caption.toStdString();
      return false;
    }
    // The answer has to be in place before the trigger, which runs the item's handler before it
    // returns.
    ScriptedDialogs dialogs;
    if (!answer.empty()) dialogs.answers = {answer};
    item->trigger();
    QApplication::processEvents();
    return true;
  }
};

TEST_F(ScenarioProjectSave, ASweepAndAMonteCarloSetUpComeBackFromTheProjectFileAsTheyWereSaved) {
  // The program seeds the scenarios' random source from the clock at its start.
  std::vector<int> started, reset;
  // These four draws must come before Reset. Had the start-up left the source in the state Reset
  // gives it, both rows of four would be equal.
  for (int i = 0; i < 4; ++i) started.push_back(zantrax::ScenariosContext::Get().Draw());
  zantrax::ScenariosContext::Get().Reset();
  for (int i = 0; i < 4; ++i) reset.push_back(zantrax::ScenariosContext::Get().Draw());
  EXPECT_NE(started, reset);

  const auto dir = TestDir() / "scenario_save";
  // Leftovers of an earlier run would get in the way: copy_file without options fails on an
  // existing target, and an existing swept.cpr would make the first save ask its question too.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto start = dir / "divider.cpr";
  std::filesystem::copy_file(DataPath("divider.cpr"), start);
  const auto file = dir / "swept.cpr";

  ASSERT_TRUE(Trigger("Open Project...", start.string()));
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  Messages().Clear();
  CCircuitProject* project = ProjectAt(start);
  ASSERT_NE(project, nullptr);
  workspace().SetActiveProject(project, false);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* schematic = project->m_schematics.Get(0);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  // Analysis 1 is the DC sweep and analysis 0 the operating point. The sweep goes to one and the
  // Monte Carlo set-up to the other, so both kinds of array pass through one file.
  simIF->GetAnalysis(1)->SetSweepArray(SweepSetUp(schematic));
  simIF->GetAnalysis(0)->SetMonteCarloArray(MonteCarloSetUp(schematic));

  ASSERT_TRUE(Trigger("&Save Circuit Project As...", file.string()));
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string saved = ReadWhole(file);
  // Looked for in the text itself, since a save that dropped both arrays could still equal its own
  // repetition below.
  EXPECT_NE(saved.find("(sweepArray "), std::string::npos);
  EXPECT_NE(saved.find("(mcArray "), std::string::npos);
  // Closed before the reopening, so that the project found next has been built from the file and
  // is not the one still in memory.
  ASSERT_TRUE(Trigger("Close Circuit Project", ""));
  ASSERT_EQ(ProjectAt(file), nullptr);
  ASSERT_TRUE(Trigger("Open Project...", file.string()));
  // This also catches messages of the first save and of the close, as nothing has cleared them
  // since the first opening. Clearing them afterwards leaves the overwrite question alone in the
  // list compared below.
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  Messages().Clear();
  CCircuitProject* reopened = ProjectAt(file);
  ASSERT_NE(reopened, nullptr);
  workspace().SetActiveProject(reopened, false);

  // Saved again over its own file.
  Messages().Script({platform::Answer::Yes});
  ASSERT_TRUE(Trigger("&Save Circuit Project As...", file.string()));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"This project file already exists.  Continue with save?"});
  Messages().Clear();
  EXPECT_EQ(ReadWhole(file), saved) << "saved again, the file is the same";

  auto* again = dynamic_cast<zantrax::CircuitProjectSimIF*>(reopened->GetProjectSimIF());
  ASSERT_NE(again, nullptr);
  zantrax::CSimulation* dc = again->GetAnalysis(1);
  zantrax::CSimulation* op = again->GetAnalysis(0);
  ASSERT_NE(dc->sweepArray, nullptr);
  ASSERT_NE(op->mcArray, nullptr);
  // The index counts are asked of the project's current analysis, so it is set by hand before each
  // count and put back to null afterwards.
  reopened->m_currentAnalysis = dc;
  EXPECT_EQ(again->GetSweepIndexCount(), 2) << "the DC sweep's own index and one level";
  reopened->m_currentAnalysis = op;
  EXPECT_EQ(op->mcArray->scenarioCount[0], 10);
  EXPECT_EQ(again->GetMCIndexCount(), 1) << "the operating point has no index of its own";
  reopened->m_currentAnalysis = nullptr;

  const TScenarioArray& sweep = *dc->sweepArray;
  EXPECT_EQ(sweep.scenarioCount[0], 40000);
  ASSERT_EQ(reopened->m_schematics.Count(), 1);
  TParameterDistribution* resistance = sweep.FindPartParameter("R1", "resistance");
  ASSERT_NE(resistance, nullptr);
  // A pointer cannot be stored in the file, so the reading has to bind the distribution to the
  // reopened project's own schematic.
  EXPECT_EQ(resistance->circuit, reopened->m_schematics.Get(0));
  ASSERT_EQ(sweep.lotDistributions.size(), 1u);
  // The same object is expected, not an equal copy: a change to the lot must reach R1 through this
  // pointer.
  EXPECT_EQ(resistance->lotDist, sweep.lotDistributions[0]);
  EXPECT_EQ(resistance->GetDescription(), "1k to 3k by 1k");
  ASSERT_NE(sweep.FindUserDistribution("gain"), nullptr);
  EXPECT_EQ(sweep.FindUserDistribution("gain")->GetValueCount(), 4);
  EXPECT_EQ(sweep.FindUserDistribution("gain")->description, "say \"hi\"");
  ASSERT_NE(sweep.FindModelParameter("QN", "model"), nullptr);
  EXPECT_EQ(sweep.FindModelParameter("QN", "model")->GetDescription(), "QN, QP");
  EXPECT_EQ(sweep.GetLevelDistribution(0), sweep.FindUserDistribution("gain"))
      << "gain's four values beat R1's three";
  const TParameterDistribution* drawn = op->mcArray->FindPartParameter("R2", "resistance");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->GetDescription(), "Gaussian(2k 5% )");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest
