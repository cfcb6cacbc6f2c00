// An Eagle sheet imported as a user meets it: the program as it starts, on the starter parts
// database; "New Circuit from Eagle file" answered in the program's own file dialog with a
// design text written after the import's elements; the pointer moved over the new schematic;
// and the circuit read run on ngspice.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "DrawnDivider.h"
#include "ProjectSimIfBinding.h"
#include "StarterProgramFixture.h"
#include "TabCaption.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

std::vector<std::string> PartNames(zantrax::SchematicControl& control) {
  std::vector<std::string> parts;
  for (int i = 0; i < control.GetPartsListCount(); ++i)
    parts.emplace_back(control.GetPartRefname(static_cast<std::int16_t>(i)));
  std::sort(parts.begin(), parts.end());
  return parts;
}

// The list of the circuit text that opens with the head and names the reference name, up to
// the next list of that head; empty when there is none.
std::string Block(const std::string& text, const std::string& head, const std::string& ref) {
  for (std::size_t at = text.find(head); at != std::string::npos;) {
    const std::size_t next = text.find(head, at + 1);
    const std::string block = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (block.find("(prop refname \"" + ref + "\")") != std::string::npos) return block;
    at = next;
  }
  return {};
}

class EagleImportRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(false); }
};

TEST_F(EagleImportRun, ASheetFromADesignFileBecomesAStarterCircuitThatRunsOnTheEngine) {
  const fs::path dir = TestDir() / "eagle_import_run";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "eagle_divider.zdf";
  fs::copy_file(DataPath("eagle_divider.zdf"), file);
  Messages().Clear();

  QAction* item = MainMenuItem(*form, "New Circuit from Eagle file");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(TriggerAnsweringFileDialog(*item, file.string()));

  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(doc->GetForm());
  ASSERT_NE(schematic, nullptr);
  zantrax::SchematicControl* control = doc->Ctl();
  ASSERT_NE(control, nullptr);
  ShowSchematicTab(*form, schematic);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  QTest::mouseMove(view->viewport(), QPoint(40, 40));
  QTest::mouseMove(view->viewport(), QPoint(60, 50));
  QApplication::processEvents();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  doc->SelectCircuit();
  EXPECT_EQ(PartNames(*control), (std::vector<std::string>{"GND1", "R1", "R2", "V1"}));

  // The resistors are the starter's, each with its name and value fields and a vertex (its
  // dot) on each pin.
  const std::string text(control->GetEdifText());
  for (const char* ref : {"R1", "R2"}) {
    const std::string block = Block(text, "(part (", ref);
    ASSERT_FALSE(block.empty()) << ref << "\n" << text;
    const std::string behavior = Block(text, "(ResistorBehavior", ref);
    EXPECT_NE(behavior.find("(value (prop strValue \"10k\")"), std::string::npos) << behavior;
    EXPECT_NE(block.find("\"[refname]\""), std::string::npos) << block;
    EXPECT_NE(block.find("\"[resistance]\""), std::string::npos) << block;
    ASSERT_EQ(control->GetPartPinCount(ref), 2) << ref;
  }
  // Each pin on its net: R1's second pin and R2's first share the middle node.
  const std::string middle(control->GetNodeName("R1", 1));
  EXPECT_FALSE(middle.empty());
  EXPECT_EQ(std::string(control->GetNodeName("R2", 0)), middle);
  EXPECT_EQ(std::string(control->GetNodeName("V1", 0)), std::string(control->GetNodeName("R1", 0)));
  EXPECT_EQ(std::string(control->GetNodeName("R2", 1)),
            std::string(control->GetNodeName("GND1", 0)));
  EXPECT_EQ(std::string(control->GetNodeName("V1", 1)),
            std::string(control->GetNodeName("GND1", 0)));

  // Drawn: dark pixels where the parts stand.
  view->viewport()->repaint();
  const QImage shown = view->viewport()->grab().toImage();
  int dark = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (qGray(shown.pixel(x, y)) < 60) ++dark;
  EXPECT_GT(dark, 200);

  ASSERT_EQ(doc->GetProject(), project);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetOpEnabled(true);
  simIF->SetACEnabled(false);
  simIF->SetDCEnabled(false);
  simIF->SetTranEnabled(false);
  app().m_freeRunInterface = false;
  schematic->setFocus();
  QTest::keyClick(schematic, Qt::Key_F5);
  QElapsedTimer running;
  running.start();
  while (form->LMDProgress->text() != "Idle" && running.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");

  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  ASSERT_NE(op, nullptr);
  zantrax::TQVSignal* source = op->FindSignal("v(" + std::string(control->GetNodeName("V1", 0)) + ")");
  zantrax::TQVSignal* v = op->FindSignal("v(" + middle + ")");
  ASSERT_NE(v, nullptr) << middle << "\n" << std::string(project->GetNetlistText());
  ASSERT_NE(source, nullptr) << std::string(project->GetNetlistText());
  ASSERT_GE(v->GetLength(), 1);
  EXPECT_NEAR(v->GetReal(v->GetLength() - 1), source->GetReal(source->GetLength() - 1) / 2, 1e-3)
      << std::string(project->GetNetlistText());
  EXPECT_NEAR(source->GetReal(source->GetLength() - 1), 5.0, 1e-3);
}

}  // namespace
}  // namespace zxtest
