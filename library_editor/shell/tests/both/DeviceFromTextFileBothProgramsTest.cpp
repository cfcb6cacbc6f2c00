// One parts database, two programs: in the library editor, started as the program starts it on
// a copy of the starter database, a user makes a device from a SPICE text file (New Device from
// text file, every message box and dialog answered by clicks, the file by the Open dialog's
// seam); the schematic control opens the same file, places the device in a divider circuit and
// its operating point runs on ngspice.
#include <gtest/gtest.h>

#include <QTest>

#include <fstream>
#include <memory>
#include <string>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "KettrinAppFixture.h"
#include "ModalScript.h"
#include "kettrin/Commands.h"
#include "kettrin/DeviceFromModel.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "platform/Contexts.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PartsDatabase.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/xspice.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// The index of the part's internal pin tied to the symbol pin of this name; -1 for none.
int DividerPinOn(const skemora::CPart& part, const std::string& name) {
  const skemora::CIntPins* pins = part.GetIntPins();
  if (!pins) return -1;
  for (int i = 0; i < pins->First().GetSize(); ++i) {
    const skemora::CIntPin* pin = part.GetIntPin(i);
    if (!pin || !pin->tiedToSymbolPin || pin->symbolPinIndex < 0) continue;
    const skemora::CExtPin* end = part.FindExtPinOfSymbolPin(pin->symbolPinIndex);
    if (end && end->GetPinName() == name) return i;
  }
  return -1;
}

class DeviceFromTextFileBothPrograms : public KettrinAppTest {
 protected:
  void TearDown() override {
    for (int id : {32800, 32799, 32811}) kettrin::UnregisterCommand(id);
    KettrinAppTest::TearDown();
  }
  // Chosen by name (the view's PlacePartByName) and dropped by a click.
  skemora::CPart* Place(skemora::CCircuitView& view, skemora::CCktDoc& doc, const std::string& name,
                        skemora::CPoint at) {
    bool found = false;
    skemora::CPart* placing = view.PlacePartByName(name, found, true);
    EXPECT_TRUE(found && placing) << name;
    const QPoint drop = view.OnPrepareDC().ToDevice(at);
    QTest::mouseMove(view.viewport(), drop);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, drop);
    skemora::CPart* placed = nullptr;
    for (skemora::CElementInList* e : doc.parts.Slots())
      if (e && e->IsPart()) placed = static_cast<skemora::CPart*>(e);
    return placed;
  }
};

TEST_F(DeviceFromTextFileBothPrograms, ADividerMadeFromATextFileRunsInTheSchematicControl) {
  // --- The library editor: New Device from text file as a user walks it.
  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  kettrin::InstallDeviceFromModelCommands(*app);
  const fs::path file = root / "divider.txt";
  std::ofstream(file, std::ios::binary) << "* divider\n.subckt RDIV top mid bot\nR1 top mid 1k\nR2 mid bot 1k\n.ends\n";
  app->openFileChooser = [&file](const skemora::DatabaseFileRequest&) { return std::optional<std::string>(file.string()); };
  {
    ModalScript script({Ok(), Ok(), Defaults("Analog:Passive", "divider", "div", "Acme"), Ok(), No(), Yes(),
                        Button("OK"), Ok(), No()});
    app->Frame()->Route(32800);
    QApplication::processEvents();
    // The reader keeps subcircuit names in lower case; the database compares names without case.
    EXPECT_EQ(script.seen, (std::vector<std::string>{
                               "Start by choosing the file that contains the model's contents",
                               "Next, set descriptive parameters for the model",
                               "[Defaults for New Simulation Models]", "Library successfully uploaded",
                               "Would you like to further edit the simulation model properties for rdiv?",
                               "Would you like to create a new symbol for rdiv?",
                               "[Specify Pin Names for Symbol Creation]", "Successfully Created Part rdiv",
                               "Would you like to edit the part properties for rdiv?"}));
  }
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();
  EXPECT_EQ(Sqlite(database, "SELECT c.name, p.Description, p.Keywords FROM Parts p JOIN categories c ON c.id = p.CategoryID"
                             " WHERE p.[Device Name] = 'RDIV';"),
            "Passive|divider|div\n");
  EXPECT_EQ(Sqlite(database, "SELECT m.name FROM Parts p JOIN SimModels s ON s.id = p.modelID"
                             " JOIN Pins m ON m.parentID = s.id WHERE p.[Device Name] = 'RDIV' AND s.Name = 'RDIV'"
                             " ORDER BY m.ord;"),
            "top;top\nmid;mid\nbot;bot\n");
  EXPECT_EQ(Sqlite(database, "SELECT y.[symbol name], count(q.ID) FROM Parts p JOIN Symbols y ON y.id = p.SymbolID"
                             " JOIN Sym_Pins q ON q.SymbolID = y.id WHERE p.[Device Name] = 'RDIV';"),
            "rdiv|3\n");
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM partPins q JOIN Parts p ON p.id = q.partID"
                             " WHERE p.[Device Name] = 'RDIV';"),
            "3\n");

  // --- The schematic control on the same file.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  control->widget()->resize(1200, 800);
  control->widget()->show();
  auto* ctrl = dynamic_cast<skemora::Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  Messages().Clear();
  skemora::CCktDoc* doc = ctrl->TargetDocument();
  ASSERT_NE(doc, nullptr);
  auto* view = qobject_cast<skemora::CCircuitView*>(ctrl->GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  doc->showBorder = 0;
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);

  skemora::CPart* divider = Place(*view, *doc, "RDIV", {1152, 576});
  ASSERT_TRUE(divider && platform::AsciiLower(divider->m_parttitle) == "rdiv");
  skemora::CPart* source = Place(*view, *doc, "Voltage_Source", {384, 576});
  skemora::CPart* ground = Place(*view, *doc, "Ground", {384, 1152});
  ASSERT_TRUE(source && ground);
  auto* behavior = dynamic_cast<skemora::CSourceBehavior*>(source->GetBehavior());
  ASSERT_NE(behavior, nullptr);
  behavior->SetParamByName("dc", "1");
  using skemora::testing::NameNet;
  NameNet(source, 0, "top");
  NameNet(source, 1, "0");
  NameNet(ground, 0, "0");
  for (const char* pin : {"top", "mid", "bot"}) {
    const int at = DividerPinOn(*divider, pin);
    ASSERT_GE(at, 0) << pin;
    NameNet(divider, at, std::string(pin) == "bot" ? "0" : pin);
  }
  ASSERT_TRUE(doc->GenWireList(0, 1, 0));
  const std::string body = doc->GetDeckBody(true, false, 0, true, false);
  const std::string deck = platform::AsciiLower(body);
  EXPECT_NE(deck.find(".subckt rdiv top mid bot"), std::string::npos) << body;
  bool calls = false;
  for (std::size_t at = deck.find("\nx"); at != std::string::npos; at = deck.find("\nx", at + 1)) {
    const std::string line = deck.substr(at + 1, deck.find('\n', at + 1) - at - 1);
    if (line.find(" rdiv") != std::string::npos) calls = true;
  }
  EXPECT_TRUE(calls) << body;
  const xspice::testing::AnalysisStream a = xspice::testing::RunFirstAnalysis(
      "divider\r\n" + body + ".op\r\n.end\r\n", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty()) << body;
  const auto& v = a.points.back().real;
  ASSERT_TRUE(v.count("mid")) << body;
  EXPECT_NEAR(v.at("mid"), 0.5, 1e-3) << body;
  // The engine names a source's branch current after the source; it flows into its + end.
  ASSERT_TRUE(v.count("v1")) << body;
  EXPECT_NEAR(v.at("v1"), -0.5e-3, 0.5e-3 * 0.005) << body;
}

}  // namespace
}  // namespace kettrin_test
