// "&Open Previous Version Circuit..." as a user meets it: the program as it starts with the real
// schematic control, the main menu's item, the program's own file dialog answered by typing,
// and F5 running the circuit read on ngspice: an old binary circuit and a circuit text alike,
// and an old circuit whose graphs hold text fields, which stay with the control's document.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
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
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

// Opens the file through the menu item and its dialog, runs the operating point with F5 and
// gives the voltage between R1 and R2.
double OpenAndRunMiddleVoltage(zantrax::TMainForm& form, zantrax::shell::TApp& app,
                               zantrax::CCircuitWorkspace& workspace, const fs::path& file) {
  QAction* item = MainMenuItem(form, "&Open Previous Version Circuit...");
  EXPECT_NE(item, nullptr);
  if (!item) return 0;
  bool asked = false;
  AnswerNextFileDialog(file.string(), asked);
  item->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(asked);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_EQ(form.MruList(0).Entries().front(), file.string());

  zantrax::CCircuitProject* project = workspace.GetActiveProject();
  EXPECT_NE(project, nullptr);
  if (!project) return 0;
  EXPECT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  EXPECT_EQ(std::string(doc->GetPathName()), file.string());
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

TEST_F(PreviousVersionRun, ACircuitTextOfTheOldExtensionStillOpensFromThePreviousVersionItem) {
  const fs::path file = FreshCopy("previous_version_text", DataPath("divider.ckt"));
  EXPECT_NEAR(OpenAndRunMiddleVoltage(*form, app(), workspace(), file), 2.5, 1e-3);
}

}  // namespace
}  // namespace zxtest
