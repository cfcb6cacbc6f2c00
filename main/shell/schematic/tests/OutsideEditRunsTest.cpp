// Everyday sequences in the program as it starts for a user, on the real schematic control and
// ngspice: delete, undo, redo, save, close, reopen and run again; two circuits open at once;
// a project closed while its run's graph is open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "ScriptedDialogs.h"
#include "TSchematicForm.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::CircuitProjectSimIF;

class OutsideEditRuns : public RealProgram {
 protected:
  fs::path Dir() {
    const fs::path dir =
        TestDir() /
        ("edit_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  QAction* Item(const char* name) { return form->findChild<QAction*>(name); }
  void Trigger(const char* name) {
    QAction* item = Item(name);
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
    QApplication::processEvents();
  }
  static std::vector<std::string> Parts(CCktDoc& doc) {
    std::vector<std::string> names;
    doc.SelectCircuit();
    for (int i = 0; i < doc.Ctl()->GetPartsListCount(); ++i)
      names.emplace_back(doc.Ctl()->GetPartRefname(static_cast<std::int16_t>(i)));
    return names;
  }
  // The project's operating point run by the batch run on the engine library: the node's
  // voltage, NaN when the run gave none.
  double OperatingPoint(CCircuitProject& project, const std::string& node) {
    auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project.GetProjectSimIF());
    if (!simIF) return std::nan("");
    simIF->SetEngine(&engine);
    simIF->SetOpEnabled(true);
    workspace().SetActiveProject(&project, false);
    form->RunBatchClick();
    QApplication::processEvents();
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(0);
    zantrax::TQVSignal* v = r ? r->FindSignal(("v(" + node + ")").c_str()) : nullptr;
    return v && v->GetLength() > 0 ? v->GetReal(v->GetLength() - 1) : std::nan("");
  }
  bool Holds(const CCircuitProject* project) {
    for (int i = 0; i < workspace().GetProjectCount(); ++i)
      if (workspace().GetProject(i) == project) return true;
    return false;
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    Messages().Clear();
    return all;
  }

  PassedOnEngine engine;
};

// The drawn divider with vertices at the corners of its ground return, as the control writes a
// wire drawn round a corner; without them the return would end on nothing.
std::string RunnableDivider() {
  std::string text = DrawnDivider();
  const std::size_t at = text.find("(Vertex ");
  if (text.empty() || at == std::string::npos) return {};
  text.insert(at,
              "(Vertex (property location (point 1632 192))(property wire \"0\"))\n"
              "(Vertex (property location (point 384 192))(property wire \"0\"))\n");
  return text;
}

TEST_F(OutsideEditRuns, DeleteUndoRedoSaveCloseReopenAndRunAgain) {
  zantrax::TSchematicForm* f = StartupSchematicForm(*form);
  ASSERT_NE(f, nullptr);
  const std::string divider = RunnableDivider();
  ASSERT_FALSE(divider.empty());
  LoadCircuit(*form, f, divider);
  CCktDoc* doc = f->Document();
  CCircuitProject* project = doc->GetProject();
  ASSERT_NE(project, nullptr);
  const std::vector<std::string> all = Parts(*doc);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_NEAR(OperatingPoint(*project, "2"), 2.5, 1e-4) << Said();
  Said();
  QApplication::processEvents();

  // A batch run that has ended no longer holds the circuit: a resistor picked by a click and
  // deleted by the edit menu goes at once, unrefused, from the circuit and the deck, so the
  // middle node follows the one left.
  const std::string picked = PickResistor(f);
  ASSERT_FALSE(picked.empty()) << "no click picked a resistor";
  Trigger("MenuItemDelete");
  EXPECT_EQ(Said(), "");
  std::vector<std::string> left = Parts(*doc);
  EXPECT_EQ(left.size(), 3u);
  EXPECT_EQ(std::find(left.begin(), left.end(), picked), left.end()) << picked;
  const double without = OperatingPoint(*project, "2");
  Said();
  EXPECT_FALSE(std::abs(without - 2.5) < 1e-3) << "the deleted " << picked << " still ran";
  form->ResetClick();

  Trigger("Undo1");
  EXPECT_EQ(Parts(*doc), all);
  EXPECT_NEAR(OperatingPoint(*project, "2"), 2.5, 1e-4) << Said();
  form->ResetClick();
  Trigger("Redo1");
  EXPECT_EQ(Parts(*doc).size(), 3u);
  Trigger("Undo1");
  ASSERT_EQ(Parts(*doc), all);

  // Saved through the save dialog, the project closed and the file opened again.
  const fs::path file = Dir() / "edited divider.scm";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    ASSERT_TRUE(doc->Save()) << Said();
  }
  ASSERT_TRUE(fs::exists(file));
  Messages().Script({platform::Answer::No, platform::Answer::No});
  app().CloseProject(project, nullptr);
  QApplication::processEvents();
  Said();
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) << Said();
  CCircuitProject* again = workspace().GetActiveProject();
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->m_schematics.Count(), 1);
  EXPECT_EQ(Parts(*again->m_schematics.Get(0)), all);
  EXPECT_NEAR(OperatingPoint(*again, "2"), 2.5, 1e-4) << Said();
  EXPECT_EQ(Said(), "");
}

// Two circuits open at once, each in its project: each run gives its own circuit's figures,
// before and after the other ran.
TEST_F(OutsideEditRuns, TwoCircuitsOpenAtOnceEachRunToTheirOwnFigures) {
  const fs::path dir = Dir();
  const fs::path first = dir / "ninths.ckt", second = dir / "thirds.ckt";
  std::ofstream(first, std::ios::binary) << DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                                          {"VDC", "V1", "9", {"a", "0"}},
                                                          {"R", "R1", "8k", {"a", "m"}},
                                                          {"R", "R2", "1k", {"m", "0"}}});
  std::ofstream(second, std::ios::binary) << DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                                           {"VDC", "V1", "9", {"a", "0"}},
                                                           {"R", "R1", "1k", {"a", "m"}},
                                                           {"R", "R2", "2k", {"m", "0"}}});
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, first.string(), {}, {}, {}, false, true));
  CCircuitProject* one = workspace().GetActiveProject();
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, second.string(), {}, {}, {}, false, true));
  CCircuitProject* two = workspace().GetActiveProject();
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  ASSERT_NE(one, two);
  EXPECT_EQ(form->TabbedWindows().size(), 2u);
  EXPECT_EQ(Said(), "");

  EXPECT_NEAR(OperatingPoint(*two, "m"), 6.0, 1e-3) << Said();
  EXPECT_NEAR(OperatingPoint(*one, "m"), 1.0, 1e-3) << Said();
  EXPECT_NEAR(OperatingPoint(*two, "m"), 6.0, 1e-3) << Said();
  EXPECT_EQ(Said(), "");
}

// A transient run opens its graph window; closing the project with the graph still open takes
// the graph with it, and the program runs the next circuit as before.
TEST_F(OutsideEditRuns, AProjectClosedWithItsGraphOpenLeavesTheProgramRunning) {
  const fs::path dir = Dir();
  const fs::path file = dir / "rc.ckt";
  fs::copy_file(DataPath("rc_lowpass.ckt"), file);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  simIF->SetTranEnabled(true);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstop", "3m");
  tran->SetParamByKeyword("tmax", "10u");
  form->RunBatchClick();
  QApplication::processEvents();
  ASSERT_NE(simIF->FindSimulationResult(3), nullptr) << Said();
  ASSERT_GT(project->GetGraphDocCount(), 0) << "the transient opened no graph";
  Said();

  Messages().Script({platform::Answer::No, platform::Answer::No, platform::Answer::No});
  app().CloseProject(project, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(ProjectAt(file), nullptr);
  Said();

  const fs::path next = dir / "divider.ckt";
  fs::copy_file(DataPath("divider.ckt"), next);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, next.string(), {}, {}, {}, false, true));
  CCircuitProject* divider = workspace().GetActiveProject();
  ASSERT_NE(divider, nullptr);
  EXPECT_NEAR(OperatingPoint(*divider, "2"), 2.5, 1e-4) << Said();
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// "Close Circuit Project" on a circuit changed since it was opened asks before the change is
// lost: Cancel, and Yes whose save did not go through, keep the project, the circuit and its
// change; No closes without writing.
TEST_F(OutsideEditRuns, ClosingAChangedProjectAsksAndCancelKeepsTheChange) {
  const fs::path dir = Dir();
  const fs::path file = dir / "divider.ckt";
  fs::copy_file(DataPath("divider.ckt"), file);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  CCktDoc* doc = project->m_schematics.Get(0);
  doc->SelectCircuit();
  // Changed as an edit leaves it: marked modified.
  doc->Ctl()->SetModified(1);
  Said();

  Messages().Script({platform::Answer::Cancel, platform::Answer::Cancel, platform::Answer::Cancel});
  form->RunMenuHandler("CloseCircuitProject1Click");
  QApplication::processEvents();
  ASSERT_FALSE(Messages().messages.empty()) << "the changed project closed without a question";
  EXPECT_TRUE(Holds(project));
  ASSERT_EQ(project->m_schematics.Count(), 1);
  EXPECT_NE(project->m_schematics.Get(0)->Ctl()->IsModified(), 0);
  Said();

  // Yes with the project's save dialog cancelled: nothing was saved, so nothing closes.
  {
    ScriptedDialogs dialogs;
    Messages().Script({platform::Answer::Yes});
    form->RunMenuHandler("CloseCircuitProject1Click");
    QApplication::processEvents();
    EXPECT_EQ(dialogs.calls.size(), 1u);
  }
  EXPECT_TRUE(Holds(project));
  ASSERT_EQ(project->m_schematics.Count(), 1);
  EXPECT_NE(project->m_schematics.Get(0)->Ctl()->IsModified(), 0);
  Said();

  Messages().Script({platform::Answer::No, platform::Answer::No, platform::Answer::No});
  form->RunMenuHandler("CloseCircuitProject1Click");
  QApplication::processEvents();
  Said();
  EXPECT_FALSE(Holds(project));
  EXPECT_EQ(ReadWhole(file), ReadWhole(DataPath("divider.ckt")));
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Exit on a changed project answered Yes whose save does not go through stays in the program
// with the change, instead of exiting as if it had been saved.
TEST_F(OutsideEditRuns, ExitWhoseSaveDidNotGoThroughStaysWithTheChange) {
  const fs::path file = Dir() / "divider.ckt";
  fs::copy_file(DataPath("divider.ckt"), file);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  CCktDoc* doc = project->m_schematics.Get(0);
  doc->SelectCircuit();
  doc->Ctl()->SetModified(1);
  Said();
  {
    ScriptedDialogs dialogs;  // the save dialog cancelled
    Messages().Script({platform::Answer::Yes});
    EXPECT_FALSE(form->ExitApp());
    EXPECT_EQ(dialogs.calls.size(), 1u);
  }
  EXPECT_TRUE(Holds(project));
  doc->SelectCircuit();
  EXPECT_NE(doc->Ctl()->IsModified(), 0);
  Said();
}

}  // namespace
}  // namespace zxtest
