// The schematic control's events handled for a real control in the program as it starts, with
// runs on the engine library.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "NodeLabels.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "SchematicEvents.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CCircuitProject;

// The engine library as the program installs it, keeping each deck it runs.
class SchematicEventRuns : public RealProgram {
 protected:
  // The divider (5 V over two 1k resistors, nodes "1" and "2") opened through the program's
  // own open into a project of its own.
  CCircuitProject* OpenDivider() {
    const std::filesystem::path dir = TestDir() / "circuits";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(DataPath("divider.ckt"), dir / "divider.ckt",
                               std::filesystem::copy_options::overwrite_existing);
    // The untouched start-up project gives its place to the file's own.
    if (!app().OpenSchematicFile(nullptr, (dir / "divider.ckt").string(), {}, {}, {}, false, true))
      return nullptr;
    return workspace().GetActiveProject();
  }
  static void Raise(zantrax::TSchematicForm& form, platform::automation::DispId id) {
    for (const auto& b : zantrax::shell::SchematicEventBindings())
      if (b.id == id) {
        platform::automation::EventArgs none({});
        b.handle(form, none);
        return;
      }
    ADD_FAILURE() << "event " << id << " is not bound";
  }

  DeckWatch engine;
};

TEST_F(SchematicEventRuns, RunOpAnalRunsOneOperatingPointOfTheDividerOnNgspice) {
  CCircuitProject* project = OpenDivider();
  ASSERT_NE(project, nullptr);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  auto* form = dynamic_cast<zantrax::TSchematicForm*>(doc->GetSchematicForm());
  ASSERT_NE(form, nullptr);

  Raise(*form, 42);
  ASSERT_EQ(engine.decks.size(), 1u);
  EXPECT_NE(engine.decks[0].find("\n.OP"), std::string::npos) << engine.decks[0];
  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  ASSERT_NE(op, nullptr) << engine.decks[0];
  zantrax::TQVSignal* middle = op->FindSignal("v(2)");
  ASSERT_NE(middle, nullptr) << engine.decks[0];
  ASSERT_GE(middle->GetLength(), 1);
  // The run's 1 GOhm shunts at every node pull it a few microvolts below half the supply.
  EXPECT_NEAR(middle->GetReal(middle->GetLength() - 1), 2.5, 1e-5) << engine.decks[0];
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
}

// With node voltages shown, the operating point the control asks for ends as the middle node's
// label on the schematic.
TEST_F(SchematicEventRuns, RunOpAnalShowsTheMiddleNodesVoltageOnTheDivider) {
  CCircuitProject* project = OpenDivider();
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&engine);
  project->m_showVoltage = true;
  project->m_showVoltageText = true;
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  auto* form = dynamic_cast<zantrax::TSchematicForm*>(doc->GetSchematicForm());
  ASSERT_NE(form, nullptr);
  Messages().Clear();

  Raise(*form, 42);
  ASSERT_EQ(engine.decks.size(), 1u);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  std::string text;
  const std::optional<double> middle = ShownNodeVoltage(*project, *doc, "2", &text);
  ASSERT_TRUE(middle.has_value()) << text;
  EXPECT_NEAR(*middle, 2.5, 1e-3);
}

// "Expand To Edit" of a subcircuit part raises OpenFileForSub with the part's name and its
// circuit file: the program opens that file in a new schematic page of the active project,
// its control reading the circuit.
TEST_F(SchematicEventRuns, OpenFileForSubOpensTheSubcircuitsFileInANewPageOfTheProject) {
  CCircuitProject* project = OpenDivider();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->m_schematics.GetSize(), 1);
  const std::filesystem::path inner = TestDir() / "circuits" / "inner.ckt";
  std::filesystem::copy_file(DataPath("divider.ckt"), inner,
                             std::filesystem::copy_options::overwrite_existing);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  auto* form = dynamic_cast<zantrax::TSchematicForm*>(doc->GetSchematicForm());
  ASSERT_NE(form, nullptr);
  Messages().Clear();
  std::vector<platform::automation::Variant> values{platform::automation::Variant(std::string("X1")),
                                                    platform::automation::Variant(inner.string())};
  platform::automation::EventArgs args(values);
  bool bound = false;
  for (const auto& b : zantrax::shell::SchematicEventBindings())
    if (b.id == 68) {
      bound = true;
      b.handle(*form, args);
    }
  ASSERT_TRUE(bound);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  ASSERT_EQ(project->m_schematics.GetSize(), 2);
  zantrax::CCktDoc* opened = project->m_schematics.Get(1);
  EXPECT_EQ(std::string(opened->GetPathName()), inner.string());
  EXPECT_NE(opened->GetSchematicForm(), nullptr);
}

// The engine library as the program installs it; at each run it notes what the project's dc
// results list for their print lines.
struct PrintWatch final : PassedOnEngine {
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    decks.emplace_back(deck);
    for (int kind : {1, 21}) {
      zantrax::CSimResParent* r = simIF ? simIF->FindSimResParent(kind) : nullptr;
      std::string listed;
      if (r && r->GetSimResult())
        for (std::size_t i = 0; i < r->GetSimResult()->m_printNames.size(); ++i)
          listed += std::string(r->GetSimResult()->m_printNames[i]) + ":" +
                    std::to_string(r->GetSimResult()->m_printKinds[i]) + " ";
      printLists.push_back(listed);
    }
    return real.RunSimulation(resume, deep, wide, deck);
  }
  zantrax::ProjectSimIF* simIF = nullptr;
  std::vector<std::string> decks, printLists;
};

TEST_F(SchematicEventRuns, ANetlistDocumentOfTheDividerRunsItsEditedTextWithItsPrintLine) {
  CCircuitProject* circuit = OpenDivider();
  ASSERT_NE(circuit, nullptr);
  form->RunMenuHandler("CreateNetlistDocumentinNewProject1Click");
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, circuit);
  auto* doc = dynamic_cast<zantrax::CNetlistDoc*>(project->GetNetlistDocument());
  ASSERT_NE(doc, nullptr);
  auto* netlist = dynamic_cast<zantrax::TNetlistForm*>(doc->GetForm());
  ASSERT_NE(netlist, nullptr);
  const std::string assembled(doc->GetText());
  ASSERT_NE(assembled.find("R2 2  0  1k"), std::string::npos) << assembled;

  // Typed in before the closing ".end".
  QTextCursor cursor = netlist->RichEdit->document()->find(".end");
  ASSERT_FALSE(cursor.isNull());
  cursor.movePosition(QTextCursor::StartOfBlock);
  netlist->RichEdit->setTextCursor(cursor);
  netlist->RichEdit->setFocus();
  QTest::keyClicks(netlist->RichEdit, ".dc V1 0 5 1");
  QTest::keyClick(netlist->RichEdit, Qt::Key_Return);
  QTest::keyClicks(netlist->RichEdit, ".print dc v(2)");
  QTest::keyClick(netlist->RichEdit, Qt::Key_Return);
  const std::string edited(doc->GetText());
  ASSERT_NE(edited.find(".print dc v(2)"), std::string::npos) << edited;

  PrintWatch watch;
  watch.simIF = project->GetProjectSimIF();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetEngine(&watch);
  Messages().Clear();
  form->RunMenuHandler("RunLiveClick");
  ASSERT_EQ(watch.decks.size(), 1u);
  EXPECT_EQ(watch.decks[0], edited);
  EXPECT_EQ(watch.printLists, (std::vector<std::string>{"v(2):0 ", "v(2):0 "}));
  zantrax::CSimulationResult* dc = simIF->FindSimulationResult(1);
  ASSERT_NE(dc, nullptr) << watch.decks[0];
  zantrax::TQVSignal* middle = dc->FindSignal("v(2)");
  ASSERT_NE(middle, nullptr);
  // A live run keeps the latest point: the sweep's last, at 5 V.
  ASSERT_GE(middle->GetLength(), 1);
  ASSERT_NE(dc->GetIndexSignal(), nullptr);
  const int last = middle->GetLength() - 1;
  EXPECT_NEAR(dc->GetIndexSignal()->GetReal(last), 5.0, 1e-9);
  EXPECT_NEAR(middle->GetReal(last), 2.5, 1e-5);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
}

TEST_F(SchematicEventRuns, ATransientReadFromItsLineRunsAnRcNetlistToItsStopTime) {
  form->RunMenuHandler("NewNetlistProject1Click");
  CCircuitProject* project = workspace().GetActiveProject();
  auto* doc = dynamic_cast<zantrax::CNetlistDoc*>(project->GetNetlistDocument());
  ASSERT_NE(doc, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  ASSERT_NE(tran, nullptr);
  tran->m_outputs.enabled = true;
  ASSERT_EQ(tran->ReadControlLine("1n 1u 0 10n"), 1);
  const std::string line(tran->GetControlLine());
  ASSERT_EQ(line, ".TRAN  1n 1u 0 10n\r\n");

  doc->SetText("rc\nV1 in 0 DC 1\nR1 in out 1k\nC1 out 0 1n\n" + line + ".end\n");
  DeckWatch engine;
  simIF->SetEngine(&engine);
  Messages().Clear();
  form->RunMenuHandler("RunLiveClick");
  ASSERT_EQ(engine.decks.size(), 1u);
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(3);
  ASSERT_NE(r, nullptr) << engine.decks[0];
  ASSERT_NE(r->GetIndexSignal(), nullptr);
  const int points = r->GetIndexSignal()->GetLength();
  ASSERT_GE(points, 1);
  EXPECT_NEAR(r->GetIndexSignal()->GetReal(points - 1), 1e-6, 1e-12) << engine.decks[0];
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
}

}  // namespace
}  // namespace zxtest
