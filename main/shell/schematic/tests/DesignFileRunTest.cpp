// The bill of materials and the board layout program's design file as a user meets them: the
// program as it starts with the real schematic control, the main menu's items, the program's
// own file dialog answered by typing, a move of the pointer over the schematic, and F5 running
// the circuit read on ngspice.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "DrawnDivider.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "TabCaption.h"
#include "TextForms.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

// The names come back sorted, so a comparison does not depend on the order in which the control
// lists its parts. A circuit without parts gives an empty vector, which the design file test uses
// to tell that nothing has been read yet.
std::vector<std::string> DesignPartNames(zantrax::SchematicControl& control) {
  std::vector<std::string> parts;
  for (int i = 0; i < control.GetPartsListCount(); ++i)
    parts.emplace_back(control.GetPartRefname(static_cast<std::int16_t>(i)));
  std::sort(parts.begin(), parts.end());
  return parts;
}

TEST_F(RealProgram, TheBillOfMaterialsItemShowsTheCircuitsBillInANewTextTab) {
  const fs::path dir = TestDir() / "bill_run";
  // Files left by an earlier run go first; remove_all accepts a directory that does not exist.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The PCB divider with its ground named G1 and titled Ground.
  std::string text = ReadWhole(DataPath("pcb_divider.ckt"));
  const std::string untitled = "(prop parttitle \"\") (prop refname \"GND1\")";
  const std::size_t at = text.find(untitled);
  // Stops here if the data file no longer holds this exact text, since replace at npos would
  // throw.
  ASSERT_NE(at, std::string::npos);
  // The title has to be set while the ground is still called GND1, because the text searched for
  // contains that name, which the next loop removes.
  text.replace(at, untitled.size(), "(prop parttitle \"Ground\") (prop refname \"GND1\")");
  // Renames the ground wherever the text mentions it, so that references to the part stay in step
  // with its refname. Each pass searches from the start again and shortens the text by two
  // characters, so the loop ends. The match is on bare text: a name such as GND10 would become
  // G10.
  for (std::size_t p; (p = text.find("GND1")) != std::string::npos;) text.replace(p, 4, "G1");
  const fs::path circuit = dir / "Divider.ckt";
  // The stream is a temporary, destroyed at the end of this statement, so the file is written out
  // and closed before the program opens it.
  std::ofstream(circuit, std::ios::binary) << text;
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, circuit.string(), {}, {}, {}, false, true));
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  // Drops whatever opening the circuit reported, so the check at the end sees only what came
  // after.
  Messages().Clear();

  QAction* item = MainMenuItem(*form, "Create Bill of Materials");
  ASSERT_NE(item, nullptr);
  const std::size_t texts = project->m_textDocs.GetSize();
  item->trigger();
  QApplication::processEvents();
  ASSERT_EQ(project->m_textDocs.GetSize(), texts + 1);
  zantrax::TTabCircuitsForm* window = form->TabbedWindows().at(0);
  auto* tab = dynamic_cast<zantrax::TTextForm*>(window->CurrentForm());
  ASSERT_NE(tab, nullptr);
  std::string shown = tab->WholeText();
  // With carriage returns gone, the expected text can be written with plain newlines.
  std::erase(shown, '\r');
  // The control's columns lined up under their headings.
  EXPECT_EQ(shown,
            "Bill of Materials: Divider\n\n"
            "device name  Device Title  Package  Prop. Value  Part Instances\n"
            "R1           Resistor      RES400   1k           R1\n"
            "R2           Resistor      RES400   2k           R2\n\n"
            "             Ground                              G1\n");
  const std::string caption = TabCaptionOf(tab);
  // rfind limited to position 0 is a test for a prefix, so the caption may go on after these
  // words.
  EXPECT_EQ(caption.rfind("Bill of Materials", 0), 0u) << caption;
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
}

// The steps build on each other: the menu item leaves a schematic with no parts, the pointer's
// move fills it, and only then does F5 have a circuit to run. The voltage is looked up by the net
// name the control gives.
TEST_F(RealProgram, ANewCircuitFromADesignFileIsReadAtThePointersMoveAndRunsOnTheEngine) {
  const fs::path dir = TestDir() / "design_file_run";
  // Emptying the directory also matters for copy_file below, which fails when its target already
  // exists.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "divider.zdf";
  fs::copy_file(DataPath("divider.zdf"), file);
  Messages().Clear();

  QAction* item = MainMenuItem(*form, "New Circuit from Eagle file");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(TriggerAnsweringFileDialog(*item, file.string()));
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;

  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(doc->GetForm());
  ASSERT_NE(schematic, nullptr);
  zantrax::SchematicControl* control = doc->Ctl();
  ASSERT_NE(control, nullptr);
  doc->SelectCircuit();
  // Nothing is read before the pointer comes over the schematic.
  EXPECT_TRUE(DesignPartNames(*control).empty());
  ShowSchematicTab(*form, schematic);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  // The two points differ, so the second call is a change of place even if the pointer already
  // stood at the first.
  QTest::mouseMove(view->viewport(), QPoint(40, 40));
  QTest::mouseMove(view->viewport(), QPoint(60, 50));
  QApplication::processEvents();
  EXPECT_EQ(DesignPartNames(*control), (std::vector<std::string>{"GND1", "R1", "R2", "V1"}));
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;

  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  // The operating point is the one analysis left on among these four, and result 0 is read as its
  // result further down.
  simIF->SetOpEnabled(true);
  simIF->SetACEnabled(false);
  simIF->SetDCEnabled(false);
  simIF->SetTranEnabled(false);
  app().m_freeRunInterface = false;
  schematic->setFocus();
  QTest::keyClick(schematic, Qt::Key_F5);
  QElapsedTimer running;
  running.start();
  // Events are handled in slices of up to 20 ms so the program keeps working while the test waits.
  // After 20 seconds the loop gives up without failing; the check for Idle below reports that
  // case.
  while (form->LMDProgress->text() != "Idle" && running.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");

  doc->SelectCircuit();
  // These two resistor pins meet at the divider's middle, so both must report one net name. The
  // name is asked for, not assumed, and forms the signal's name: a net called 2 would be looked up
  // as v(2).
  const std::string middle(control->GetNodeName("R1", 1));
  EXPECT_EQ(std::string(control->GetNodeName("R2", 0)), middle);
  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  ASSERT_NE(op, nullptr);
  zantrax::TQVSignal* v = op->FindSignal("v(" + middle + ")");
  ASSERT_NE(v, nullptr) << middle << "\n" << std::string(project->GetNetlistText());
  // An empty signal would make the index below -1.
  ASSERT_GE(v->GetLength(), 1);
  // The last point is compared, index 0 when the signal has a single value, and anything within 1
  // mV of 5 V passes. The netlist is printed on failure.
  EXPECT_NEAR(v->GetReal(v->GetLength() - 1), 5.0, 1e-3) << std::string(project->GetNetlistText());
}

}  // namespace
}  // namespace zxtest
