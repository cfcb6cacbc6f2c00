// Files a user may hand the program's Open commands that are not what their names say: a folder
// named like a project or a circuit, a circuit saved with a byte-order mark or with CR LF line
// ends, bytes that are no circuit at all; and a save onto a folder's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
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

class OutsideRunsFiles : public RealProgram {
 protected:
  fs::path Dir() {
    const fs::path dir =
        TestDir() /
        ("odd_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::size_t PartCount(CCircuitProject& project) {
    CCktDoc* doc = project.m_schematics.Count() ? project.m_schematics.Get(0) : nullptr;
    if (!doc || !doc->Ctl()) return 0;
    doc->SelectCircuit();
    return static_cast<std::size_t>(doc->Ctl()->GetPartsListCount());
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    return all;
  }
  // The divider's middle after an operating point run of the active project.
  double DividerMiddle() {
    CCircuitProject* project = workspace().GetActiveProject();
    auto* simIF =
        project ? dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF()) : nullptr;
    if (!simIF) return std::nan("");
    simIF->SetOpEnabled(true);
    form->RunBatchClick();
    zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
    zantrax::TQVSignal* v = op ? op->FindSignal("v(2)") : nullptr;
    return v && v->GetLength() > 0 ? v->GetReal(v->GetLength() - 1) : std::nan("");
  }
};

// A folder whose name ends like a project's or a circuit's, chosen in the Open dialogs: the
// program says it cannot read it and opens nothing.
TEST_F(OutsideRunsFiles, AFolderChosenAsAProjectOrACircuitSaysSoAndOpensNothing) {
  const fs::path dir = Dir();
  for (const char* handler : {"OpenProjectClick", "OpenCircuit1Click"}) {
    SCOPED_TRACE(handler);
    const fs::path folder = dir / (std::string(handler) + (handler[4] == 'P' ? ".cpr" : ".ckt"));
    fs::create_directories(folder);
    const int projects = workspace().GetProjectCount();
    Messages().Clear();
    ScriptedDialogs dialogs;
    dialogs.answers = {folder.string()};
    form->RunMenuHandler(handler);
    QApplication::processEvents();
    EXPECT_NE(Said().find(folder.string()), std::string::npos) << Said();
    EXPECT_EQ(workspace().GetProjectCount(), projects);
    EXPECT_TRUE(fs::is_directory(folder));
  }
}

// A circuit file as another editor saves it: with a UTF-8 byte-order mark before its text, or
// with every line ended by CR LF. It opens whole and runs to the divider's figure.
TEST_F(OutsideRunsFiles, ACircuitWithAByteOrderMarkOrCrLfLinesOpensWholeAndRuns) {
  const fs::path dir = Dir();
  const std::string text = ReadWhole(DataPath("divider.ckt"));
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  for (const auto& [name, body] : std::vector<std::pair<std::string, std::string>>{
           {"bom.ckt", "\xEF\xBB\xBF" + text}, {"crlf.ckt", crlf}}) {
    SCOPED_TRACE(name);
    const fs::path file = dir / name;
    Write(file, body);
    Messages().Clear();
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    form->RunMenuHandler("OpenCircuit1Click");
    QApplication::processEvents();
    CCircuitProject* project = workspace().GetActiveProject();
    ASSERT_NE(project, nullptr) << Said();
    EXPECT_EQ(PartCount(*project), 4u) << Said();
    EXPECT_NEAR(DividerMiddle(), 2.5, 1e-4) << Said();
    EXPECT_EQ(ReadWhole(file), body);
    app().CloseProject(project, nullptr);
  }
}

// Texts that are no circuit, named as one: the program says the file did not read, opens no
// circuit of it and leaves the file alone.
class OutsideRunsNoCircuit
    : public OutsideRunsFiles,
      public ::testing::WithParamInterface<std::pair<const char*, std::string>> {};

TEST_P(OutsideRunsNoCircuit, SaysSoAndOpensNothing) {
  const auto& [name, body] = GetParam();
  const fs::path file = Dir() / name;
  Write(file, body);
  Messages().Clear();
  ScriptedDialogs dialogs;
  dialogs.answers = {file.string()};
  form->RunMenuHandler("OpenCircuit1Click");
  QApplication::processEvents();
  EXPECT_FALSE(Said().empty()) << "said nothing";
  CCircuitProject* project = workspace().GetActiveProject();
  if (project) {
    EXPECT_EQ(PartCount(*project), 0u);
  }
  EXPECT_EQ(ReadWhole(file), body);
}

std::string Noise() {
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
  return noise;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OutsideRunsNoCircuit,
    ::testing::Values(std::pair<const char*, std::string>{"text.ckt", "This is a letter.\n"},
                      std::pair<const char*, std::string>{"unbalanced.ckt",
                                                          "(cktDoc (prop title \"\") ((((((("},
                      std::pair<const char*, std::string>{"noise.ckt", Noise()}));

// Save As onto the name of a folder: the program says so, the folder stays a folder and the
// circuit stays modified under its old name.
TEST_F(OutsideRunsFiles, ASaveOntoAFolderSaysSoAndKeepsTheCircuitModified) {
  const fs::path dir = Dir();
  const fs::path file = dir / "divider.ckt";
  fs::copy_file(DataPath("divider.ckt"), file);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true));
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  CCktDoc* doc = project->m_schematics.Get(0);
  doc->SelectCircuit();
  doc->Ctl()->SetModified(1);
  const fs::path folder = dir / "a folder.scm";
  fs::create_directories(folder);
  Messages().Clear();
  ScriptedDialogs dialogs;
  dialogs.answers = {folder.string(), std::string("yes")};
  EXPECT_FALSE(doc->Save());
  EXPECT_NE(Said().find(folder.string()), std::string::npos) << Said();
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_NE(doc->Ctl()->IsModified(), 0);
  EXPECT_EQ(std::string(doc->GetPathName()), file.string());
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A project saved with its analyses set up, closed and opened again through the menus: the
// analyses are as they were set and run to the same figures.
TEST_F(OutsideRunsFiles, AProjectSavedWithItsAnalysesRunsTheSameWhenOpenedAgain) {
  const fs::path dir = Dir();
  const fs::path circuit = dir / "lowpass.ckt";
  fs::copy_file(DataPath("rc_lowpass.ckt"), circuit);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, circuit.string(), {}, {}, {}, false, true));
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetTranEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("10u 3m 1m 10u"), 1);
  simIF->SetACEnabled(true);
  ASSERT_EQ(simIF->GetAnalysis(2)->ReadControlLine("dec 10 10 10k"), 1);
  const fs::path saved = dir / "lowpass project.cpr";
  const fs::path schematic = dir / "lowpass schematic.scm";
  Messages().Clear();
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {saved.string(), schematic.string(), schematic.string()};
    project->Save(true);
  }
  ASSERT_TRUE(fs::exists(saved)) << Said();
  CCircuitProject* again = CloseAndReopen(project, saved);
  ASSERT_NE(again, nullptr) << Said();
  auto* reopened = dynamic_cast<zantrax::CircuitProjectSimIF*>(again->GetProjectSimIF());
  ASSERT_NE(reopened, nullptr);
  Messages().Clear();
  form->RunBatchClick();
  EXPECT_EQ(Said(), "");
  zantrax::CSimulationResult* tran = reopened->FindSimulationResult(3);
  zantrax::CSimulationResult* ac = reopened->FindSimulationResult(2);
  ASSERT_TRUE(tran && ac) << Said();
  ASSERT_NE(tran->GetIndexSignal(), nullptr);
  EXPECT_GE(tran->GetIndexSignal()->GetReal(0), 1e-3);
  EXPECT_NEAR(tran->GetIndexSignal()->GetReal(tran->GetIndexSignal()->GetLength() - 1), 3e-3, 1e-9);
  ASSERT_NE(ac->GetIndexSignal(), nullptr);
  EXPECT_EQ(ac->GetIndexSignal()->GetLength(), 31);
}

}  // namespace
}  // namespace zxtest
