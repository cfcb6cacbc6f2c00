// "&Open Previous Version Circuit..." as a user meets it: the program as it starts with the real
// schematic control, the main menu's item, the program's own file dialog answered by typing,
// and F5 running the circuit read on ngspice: an old binary circuit and a circuit text alike,
// and an old circuit whose graphs hold text fields, which stay with the control's document.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "ControlLibraries.h"
#include "DialogDriving.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "TSchematicForm.h"
#include "platform/automation/Hosting.h"
#include "skemora/CCktDoc.h"
#include "skemora/CTextField.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/connectivity/CGraphDoc.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

// Opens the file through the menu item and its dialog: the schematic of the new project, null
// when none was opened.
zantrax::CCktDoc* OpenThroughTheItem(zantrax::TMainForm& form,
                                     zantrax::CCircuitWorkspace& workspace, const fs::path& file) {
  QAction* item = MainMenuItem(form, "&Open Previous Version Circuit...");
  EXPECT_NE(item, nullptr);
  if (!item) return nullptr;
  bool asked = false;
  AnswerNextFileDialog(file.string(), asked);
  item->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(asked);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_EQ(form.MruList(0).Entries().front(), file.string());

  zantrax::CCircuitProject* project = workspace.GetActiveProject();
  EXPECT_NE(project, nullptr);
  if (!project) return nullptr;
  EXPECT_EQ(project->m_schematics.Count(), 1);
  if (project->m_schematics.Count() < 1) return nullptr;
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  EXPECT_EQ(std::string(doc->GetPathName()), file.string());
  return doc;
}

// Opens the file through the menu item and its dialog, runs the operating point with F5 and
// gives the voltage between R1 and R2.
double OpenAndRunMiddleVoltage(zantrax::TMainForm& form, zantrax::shell::TApp& app,
                               zantrax::CCircuitWorkspace& workspace, const fs::path& file) {
  zantrax::CCktDoc* doc = OpenThroughTheItem(form, workspace, file);
  if (!doc) return 0;
  zantrax::CCircuitProject* project = workspace.GetActiveProject();
  zantrax::SchematicControl* control = doc->Ctl();
  EXPECT_NE(control, nullptr);
  if (!control) return 0;
  doc->SelectCircuit();
  EXPECT_NE(control->IsModified(), 0);
  EXPECT_GT(control->GetPartsListCount(), 3);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(doc->GetForm());
  EXPECT_NE(schematic, nullptr);
  if (!schematic) return 0;

  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  EXPECT_NE(simIF, nullptr);
  if (!simIF) return 0;
  simIF->SetOpEnabled(true);
  simIF->SetACEnabled(false);
  simIF->SetDCEnabled(false);
  simIF->SetTranEnabled(false);
  app.m_freeRunInterface = false;
  schematic->setFocus();
  QTest::keyClick(schematic, Qt::Key_F5);
  QElapsedTimer running;
  running.start();
  while (form.LMDProgress->text() != "Idle" && running.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_EQ(form.LMDProgress->text().toStdString(), "Idle");

  doc->SelectCircuit();
  const std::string middle(control->GetNodeName("R1", 1));
  EXPECT_EQ(std::string(control->GetNodeName("R2", 0)), middle);
  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  EXPECT_NE(op, nullptr);
  if (!op) return 0;
  zantrax::TQVSignal* v = op->FindSignal("v(" + middle + ")");
  EXPECT_NE(v, nullptr) << middle << "\n" << std::string(project->GetNetlistText());
  if (!v || v->GetLength() < 1) return 0;
  return v->GetReal(v->GetLength() - 1);
}

// Closes the program and lets its unused control libraries go, as a host does: the schematic
// control's library must leave the process then (nothing of an old circuit's read may pin it),
// so that the next start loads it afresh rather than finding the state this one left.
void ExpectTheControlLibraryGoesWithTheProgram(std::unique_ptr<zantrax::TMainForm>& form) {
  const std::string library = (QCoreApplication::applicationDirPath().toStdString() + "/" +
                               std::string(zantrax::shell::kProgramControls[0].fileName));
  void* loaded = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(loaded, nullptr) << library << " was not loaded by the program";
  dlclose(loaded);
  form.reset();
  platform::automation::FreeUnusedLibraries();
  void* still = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(still, nullptr) << library << " stayed loaded after the program closed";
  if (still) dlclose(still);
}

// A fresh copy of the named file in a folder of its own under the test folder, with the
// message log emptied.
fs::path FreshCopy(const std::string& folder, const fs::path& source) {
  const fs::path dir = TestDir() / folder;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / source.filename();
  fs::copy_file(source, file);
  Messages().Clear();
  return file;
}

class PreviousVersionRun : public RealProgram {};

TEST_F(PreviousVersionRun, AnOldBinaryCircuitOpensFromThePreviousVersionItemAndRunsOnTheEngine) {
  // The divider of bare pins, then one drawn with its symbols' shapes, names and values.
  for (const char* name : {"divider_99.ckt", "drawn_divider_99.ckt"}) {
    SCOPED_TRACE(name);
    const fs::path file = FreshCopy("previous_version_run", fs::path(ZX_LEGACY_CIRCUITS) / name);
    EXPECT_NEAR(OpenAndRunMiddleVoltage(*form, app(), workspace(), file), 5.0, 1e-3);
  }
  ExpectTheControlLibraryGoesWithTheProgram(form);
}

// The generator's divider at version 123 with a graph holder whose lists hold "Vout" and
// "Gain", none, and "Time". The control shows no results, so the texts are looked for in the
// document of the control the program made (the library it loaded, not a copy of the test's).
TEST_F(PreviousVersionRun, AnOldCircuitKeepsItsGraphTextFieldsAndRunsOnTheEngine) {
  const fs::path file = FreshCopy("previous_version_graph_texts",
                                  fs::path(ZX_LEGACY_CIRCUITS) / "divider_graph_texts_123.ckt");
  EXPECT_NEAR(OpenAndRunMiddleVoltage(*form, app(), workspace(), file), 5.0, 1e-3);

  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  zantrax::SchematicControl* control = project->m_schematics.Get(0)->Ctl();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->control(), nullptr);
  const auto* hosted = static_cast<const skemora::Cskemora_testCtrl*>(control->control());
  ASSERT_NE(hosted->ownDocument, nullptr);
  const skemora::CGraphDoc* holder = hosted->ownDocument->m_graphHolder.get();
  ASSERT_NE(holder, nullptr);
  const std::vector<std::vector<std::string>> expected = {{"Vout", "Gain"}, {}, {"Time"}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    std::vector<std::string> texts;
    for (const skemora::CTextField* field : holder->textFields[k]) texts.push_back(field->text);
    EXPECT_EQ(texts, expected[k]) << "list " << k;
  }
  ExpectTheControlLibraryGoesWithTheProgram(form);
}

// F5 on an old circuit just opened, which ticks no analysis and has no marker or probe: the
// free-running transient runs, as Go does with no analysis ticked, and its graph, empty, says
// what would put curves on it.
TEST_F(PreviousVersionRun, GoWithNoAnalysisRunsFreeAndItsEmptyGraphSaysWhatToDo) {
  const fs::path file =
      FreshCopy("previous_version_free_run", fs::path(ZX_LEGACY_CIRCUITS) / "drawn_divider_99.ckt");
  zantrax::CCktDoc* doc = OpenThroughTheItem(*form, workspace(), file);
  ASSERT_NE(doc, nullptr);
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(doc->GetForm());
  ASSERT_NE(schematic, nullptr);
  app().m_freeRunInterface = true;
  // A free run goes on until Reset: once its graph has been up for a second, what it shows is
  // noted and Reset pressed, whether F5 runs the engine before it returns or after.
  struct Seen {
    bool graph = false, running = false, noteShown = false;
    int kind = -1;
    QString note;
  } seen;
  QElapsedTimer running;
  running.start();
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    zantrax::GraphWindow* window = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (zantrax::CGraphDoc* graph = g ? g->AsGraphDoc() : nullptr)
        if (auto* w = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm)) window = w;
    if (!(window && running.elapsed() > 1000) && running.elapsed() < 20000) return;
    watch.stop();
    seen.running = form->LMDProgress->text() != "Idle";
    if (window && window->m_doc) {
      seen.graph = true;
      if (zantrax::CSimResParent* results = window->m_doc->GetSimResParent())
        seen.kind = results->m_kind;
      seen.noteShown = !window->LabelNothingPlotted->isHidden();
      seen.note = window->LabelNothingPlotted->text();
    }
    form->ResetClick();
  });
  watch.start(50);
  schematic->setFocus();
  QTest::keyClick(schematic, Qt::Key_F5);
  while (watch.isActive() && running.elapsed() < 25000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_TRUE(seen.running) << "the free run went on";
  ASSERT_TRUE(seen.graph) << "the run showed no graph";
  EXPECT_EQ(seen.kind, 3) << "the transient";
  EXPECT_TRUE(seen.noteShown) << "an empty graph without a word";
  EXPECT_TRUE(seen.note.startsWith("Nothing is plotted")) << seen.note.toStdString();
  EXPECT_TRUE(seen.note.contains("Marker / Voltage Probe")) << seen.note.toStdString();
  // Ticking alone would not change what this interface's Go runs: the note names the button.
  EXPECT_TRUE(seen.note.contains("tick an analysis on the Tests page and press Run Enabled Tests"))
      << seen.note.toStdString();
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");
}

TEST_F(PreviousVersionRun, ACircuitTextOfTheOldExtensionStillOpensFromThePreviousVersionItem) {
  const fs::path file = FreshCopy("previous_version_text", DataPath("divider.ckt"));
  EXPECT_NEAR(OpenAndRunMiddleVoltage(*form, app(), workspace(), file), 2.5, 1e-3);
}

}  // namespace
}  // namespace zxtest
