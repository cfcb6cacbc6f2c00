// One parts database, two programs: "Import S-parameter parts" from the library editor's File
// menu stores a two-port part made from a file; the schematic control opens the same file and
// places it by name with its pins on the ports its symbol has.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ControlTestSupport.h"
#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/MaintenanceCommands.h"
#include "platform/Contexts.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PartsDatabase.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

using SParameterBothPrograms = KettrinAppTest;

TEST_F(SParameterBothPrograms, ImportedTwoPortPartsPlaceByNameOnTheirPorts) {
  // --- The library editor: the starter's NMOS symbol copied under the two-port transistor's name
  // with its pins renamed, and the diode symbol's pins named as a two-port diode's.
  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  Sqlite(database, "UPDATE Sym_Pins SET PinName = 'd+' WHERE SymbolID = 16 AND PinName = 'A';"
                   "UPDATE Sym_Pins SET PinName = 'd-' WHERE SymbolID = 16 AND PinName = 'K';"
                   "INSERT INTO Symbols ([symbol name], IsIEEE, description, CategoryID) SELECT 'bjt_npn_2port', "
                   "IsIEEE, description, CategoryID FROM Symbols WHERE id = 20;");
  for (const auto& [old, renamed] : std::vector<std::pair<std::string, std::string>>{
           {"D", "collector"}, {"G", "base"}, {"S", "emitter"}, {"B", "substrate"}})
    Sqlite(database, "INSERT INTO Sym_Pins (groupID, SymbolID, Pointx, Pointy, bFill, color, fillColor, thickness, "
                     "PinName, drawOrder) SELECT groupID, (SELECT max(id) FROM Symbols), Pointx, Pointy, bFill, "
                     "color, fillColor, thickness, '" + renamed + "', drawOrder FROM Sym_Pins WHERE SymbolID = 20 "
                     "AND PinName = '" + old + "';");
  const std::string file = (root / "parts.txt").string();
  std::ofstream(file, std::ios::binary)
      << ".model SD1\r\n# GHz S MA R 50\r\n1 0.9 -40 2.1 120 0.05 60 0.8 -30\r\n.symbol diode\r\n"
         ".model SQ1\r\n# GHz S MA R 50\r\n1 0.9 -40 2.1 120 0.05 60 0.8 -30\r\n.symbol bjt npn\r\n";
  app->openFileChooser = [&file](const skemora::DatabaseFileRequest&) -> std::optional<std::string> {
    return file;
  };
  Messages().Clear();
  bool answered = false;
  QTimer::singleShot(0, [&answered] {
    if (auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
      answered = true;
      dialog->accept();
    }
  });
  app->Frame()->RefreshCommandStates();
  QAction* action = app->Frame()->Action(kettrin::kCommandImportSParameterParts);
  ASSERT_NE(action, nullptr);
  ASSERT_TRUE(app->Frame()->menuBar()->findChild<QMenu*>("File")->actions().contains(action));
  action->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(answered);
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();
  ASSERT_EQ(Sqlite(database, "SELECT count(*) FROM Parts WHERE [Device Name] IN ('SD1', 'SQ1');"), "2\n");
  // The diode's map holds its two symbol pins only; its model keeps the four ports.
  EXPECT_EQ(Sqlite(database, "SELECT s.PinName || '/' || substr(m.name, 1, instr(m.name, ';') - 1) FROM partPins p "
                             "JOIN Parts d ON d.id = p.partID JOIN Sym_Pins s ON s.ID = p.symbolPinID JOIN Pins m "
                             "ON m.id = p.modelPinID WHERE d.[Device Name] = 'SD1' ORDER BY s.PinName;"),
            "d+/InPos\nd-/InNeg\n");
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM Pins WHERE active AND parentID = (SELECT modelID FROM Parts "
                             "WHERE [Device Name] = 'SD1');"),
            "4\n");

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

  // The pointer's first move into the view brings the chosen part into placing; the click drops
  // it. The pins come back as "symbol pin/port", sorted.
  auto placePins = [&](const std::string& name, const skemora::CPoint& at) {
    std::vector<std::string> pins;
    const std::vector<platform::automation::Variant> args{platform::automation::Variant(name)};
    if (!ctrl->InvokeByName("ChoosePartByName", args).ok()) return pins;
    QTest::mouseMove(view->viewport(), QPoint(3, 3));
    const QPoint drop = view->OnPrepareDC().ToDevice(at);
    QTest::mouseMove(view->viewport(), drop);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
    skemora::CPart* placed = nullptr;
    for (skemora::CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart() && static_cast<skemora::CPart*>(e)->m_parttitle == name)
        placed = static_cast<skemora::CPart*>(e);
    if (!placed) return pins;
    for (const skemora::CElementInList* e : placed->GetPartPins().Slots())
      if (const auto* pin = static_cast<const skemora::CMiniPartPin*>(e))
        pins.push_back(pin->m_symbolPinName + "/" + pin->m_modelPinName.substr(0, pin->m_modelPinName.find(';')));
    std::sort(pins.begin(), pins.end());
    return pins;
  };
  EXPECT_EQ(placePins("SQ1", skemora::CPoint{384, 288}),
            (std::vector<std::string>{"base/InPos", "collector/OutPos", "emitter/InNeg", "substrate/OutNeg"}));
  // The diode's symbol has two pins: the part has those two, on the input port.
  EXPECT_EQ(placePins("SD1", skemora::CPoint{768, 288}), (std::vector<std::string>{"d+/InPos", "d-/InNeg"}));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace kettrin_test
