// A saved project opened and run as a user does it: the program's own start-up hosts the real
// schematic control, "&File" -> "Open Project..." reads a divider project from disk, and F5 runs
// it on ngspice through the engine library.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;

// Searches depth first and returns the first item whose text equals the caption exactly, so a
// caption with a mnemonic needs its "&". An item is tested before its submenu is entered, and null
// means no match at any level.
QAction* FindRunItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindRunItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

TEST_F(RealProgram, TheDividersNetlistGoesToATextTabAndToANetlistProjectAndRunsOnNgspice) {
  const std::filesystem::path dir = TestDir() / "netlists";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "divider.cpr";
  std::filesystem::copy_file(DataPath("divider.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  zantrax::CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  // Drops what opening the file may have said, so the messages checked below come from the two
  // menu commands.
  Messages().Clear();
  QAction* asText = nullptr;
  QAction* inProject = nullptr;
  for (QAction* top : form->menuBar()->actions())
    if (top->text() == "&File" && top->menu()) {
      asText = FindRunItem(top->menu(), "Create &Netlist as a text form");
      inProject = FindRunItem(top->menu(), "Create Netlist Document in New Project");
    }
  ASSERT_NE(asText, nullptr);
  ASSERT_NE(inProject, nullptr);

  asText->trigger();
  // Any message fails the test, and its text goes into the report.
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_EQ(project->m_textDocs.Count(), 1);
  auto* text = dynamic_cast<zantrax::TTextForm*>(project->m_textDocs.Get(0)->GetForm());
  ASSERT_NE(text, nullptr);
  const std::string netlist = text->WholeText();
  // Looks for R2 with node 2 as its first node, so an empty or unconnected netlist stops here,
  // before ngspice is run on it.
  ASSERT_NE(netlist.find("R2 2"), std::string::npos) << netlist;
  const std::string out = NgspiceBatch(netlist, "divider_netlist");
  const std::size_t at = out.find("V(2)");
  ASSERT_NE(at, std::string::npos) << out;
  // The text "V(2)" is 4 characters long, so at + 4 is just behind it. strtod skips the blanks
  // there and reads the number up to the first character that does not belong to it.
  EXPECT_NEAR(std::strtod(out.c_str() + at + 4, nullptr), 2.5, 1e-6) << out;

  inProject->trigger();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  zantrax::CCircuitProject* netlistProject = workspace().GetActiveProject();
  ASSERT_NE(netlistProject, project);
  EXPECT_EQ(std::string(netlistProject->GetTitle()), "Netlist");
  zantrax::CDocument* doc = netlistProject->GetNetlistDocument();
  ASSERT_NE(doc, nullptr);
  auto* window = dynamic_cast<zantrax::TNetlistForm*>(doc->GetForm());
  ASSERT_NE(window, nullptr);
  // The window holds the same text as the tab, so the voltage ngspice gave for that text holds for
  // this netlist too.
  EXPECT_EQ(window->GetNetlistText(), netlist);
  EXPECT_EQ(form->TabbedWindows().size(), 2u);
}

TEST_F(RealProgram, OpenProjectShowsTheDividerAndF5RunsItOnNgspice) {
  const std::filesystem::path dir = TestDir() / "open_and_run";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "divider.cpr";
  std::filesystem::copy_file(DataPath("divider.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  // Kept only to compare addresses after the file is opened, since the opened project is to take
  // this one's place.
  zantrax::CCircuitProject* startup = workspace().GetProject(0);
  ScriptedDialogs dialogs;
  // The answer has to be in place before the menu item is triggered, because the file dialog is
  // asked for during trigger().
  dialogs.answers = {file.string()};

  QAction* open = nullptr;
  for (QAction* top : form->menuBar()->actions())
    if (top->text() == "&File" && top->menu()) open = FindRunItem(top->menu(), "Open Project...");
  ASSERT_NE(open, nullptr);
  open->trigger();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  Messages().Clear();

  // The untouched start-up project gave its place: one window, captioned with the file's name.
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  zantrax::CCircuitProject* project = workspace().GetProject(0);
  // The count is still one, so only a different pointer shows that the project was replaced rather
  // than kept.
  EXPECT_NE(project, startup);
  EXPECT_EQ(workspace().GetActiveProject(), project);
  const std::vector<zantrax::TTabCircuitsForm*> windows = form->TabbedWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->windowTitle().toStdString(), "divider.cpr");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(doc->GetForm());
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(windows[0]->GetActiveSchematicDoc(), doc);
  // The control reports the divider's parts.
  zantrax::SchematicControl* control = doc->Ctl();
  ASSERT_NE(control, nullptr);
  // The circuit is selected before the parts list is read from the control.
  doc->SelectCircuit();
  std::vector<std::string> parts;
  for (int i = 0; i < control->GetPartsListCount(); ++i)
    parts.emplace_back(control->GetPartRefname(static_cast<std::int16_t>(i)));
  // Sorted so that the check does not depend on the order in which the control lists its parts.
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(parts, (std::vector<std::string>{"GND1", "R1", "R2", "V1"}));

  // F5 on the schematic runs the enabled analyses, as Program Options' batch interface asks.
  app().m_freeRunInterface = false;
  schematic->setFocus();
  QTest::keyClick(schematic, Qt::Key_F5);
  QElapsedTimer running;
  running.start();
  // The run advances through the event loop, so the test keeps processing events, up to 20 ms a
  // pass, until the label reads "Idle". After 20 seconds it gives up, and a run that hangs then
  // fails the check of the label below instead of blocking the test.
  while (form->LMDProgress->text() != "Idle" && running.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");
  // Go must be ready for another run once this one has ended.
  EXPECT_TRUE(form->Go->isEnabled());

  zantrax::TPageControl* tc = windows[0]->PageControlTC;
  bool logTab = false;
  // The search starts at the second tab and accepts the log at any later position.
  for (int i = 1; i < tc->count(); ++i) logTab = logTab || tc->tabText(i) == "Log Window";
  EXPECT_TRUE(logTab);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  // Kind 0 is the operating point's result, where the divider's middle voltage is read.
  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  ASSERT_NE(op, nullptr);
  zantrax::TQVSignal* v2 = op->FindSignal("v(2)");
  ASSERT_NE(v2, nullptr);
  // Fatal, because with no values the index below would be -1.
  ASSERT_GE(v2->GetLength(), 1);
  // The last value is the one compared. On failure the project's netlist is printed, which shows
  // whether the circuit or the run was wrong.
  EXPECT_NEAR(v2->GetReal(v2->GetLength() - 1), 2.5, 1e-6)
      << std::string(project->GetNetlistText());
}

}  // namespace
}  // namespace zxtest
