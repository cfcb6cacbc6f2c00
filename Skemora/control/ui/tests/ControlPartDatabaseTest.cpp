// Placing a part by name and the module's parts database as a host meets them: the control
// made by the module's class factory, a parts file made by the schema code with rows the
// sqlite3 tool wrote, the methods called by name and the part placed by the pointer's move.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "platform/Database.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentHosting.h"
#include "skemora/PartsDatabase.h"

namespace skemora {
namespace {

using platform::automation::CallResult;
using platform::automation::Variant;
using platform::testing::Messages;

const std::vector<std::string> kNotOpen{
    "The database is not open yet.  To select a part, firstOpen the database using 'Open "
    "Database...' in the File menu."};

class ControlPartDatabaseTest : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    // "Resistor_generic": the stored 4.7k resistor on symbol "RES" with the reference root "R".
    Sql("INSERT INTO SimModels (id, Name, [Internal Type], gutsID) VALUES (20, 'R4K7', 4, 5);"
        "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) VALUES (5, 4, 20, "
        "-1);"
        "INSERT INTO ParamValues2 (bGiven, bSpecified, floatVal, model_type, modelClass, ownerID, "
        "paramID, stringVal, valueType, intVal, arrayIndex) VALUES (1, 1, 4700, 4, 0, 5, 0, "
        "'4.7k', 4, 0, 0);"
        "INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES (100, '1;1', -1, 0, 20, "
        "1), (101, '2;2', -1, 1, 20, 1);"
        "INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'RES');"
        "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
        "VALUES (11, 3, '1', 0, 8, 0, -1), (12, 3, '2', 32, 8, 0, -1);"
        "INSERT INTO GraphicObjects (SymbolID, ShapeType, Point1x, Point1y, Point2x, Point2y, "
        "drawOrder, thickness, color) VALUES (3, 2, 4, 4, 28, 12, -1, 1, 0);"
        "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, [Sch Name], PartsPerPkg) "
        "VALUES (1, 'Resistor_generic', 3, 20, 'R', 1);"
        "INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], "
        "SymbolBitNum, type, name) VALUES (1, 100, 11, '1', 'A', 0, 'IN', ''), "
        "(1, 101, 12, '2', 'A', 0, 'IN', '');");
    StartModule();
    auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    ASSERT_NE(ctrl, nullptr);
    view = qobject_cast<CCircuitView*>(ctrl->GetFrame()->GetView());
    ASSERT_NE(view, nullptr);
    doc->showBorder = 0;
    view->SetZoom(0.5);
    view->ScrollToPosition(0, 0);
    Messages().Clear();
  }

  template <class... A>
  CallResult Call(std::string_view name, A&&... args) {
    std::vector<Variant> list{Variant(std::forward<A>(args))...};
    return control->InvokeByName(name, list);
  }
  std::vector<CPart*> Parts() const {
    std::vector<CPart*> out;
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
    return out;
  }

  CCircuitView* view = nullptr;
};

TEST_F(ControlPartDatabaseTest, APartChosenByNameFollowsThePointersNextMoveWithItsValue) {
  const QPoint rest = view->OnPrepareDC().ToDevice(CPoint{200, 200});
  QTest::mouseMove(view->viewport(), rest);
  ASSERT_TRUE(Call("ChoosePartByNameWithParamValueAndTol", std::string("Resistor_generic"),
                   std::string("resistance"), std::string(" 10 k "), std::string(" 5 % "))
                  .ok());
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditPendingPart);
  // The move attaches the part to the pointer; the click drops it.
  const QPoint drop = view->OnPrepareDC().ToDevice(CPoint{480, 288});
  QTest::mouseMove(view->viewport(), drop);
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditPlacing);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);

  const std::vector<CPart*> parts = Parts();
  ASSERT_EQ(parts.size(), 1u) << (Messages().messages.empty() ? "" : Messages().Texts().front());
  ASSERT_NE(parts[0]->GetBehavior(), nullptr);
  EXPECT_EQ(parts[0]->GetBehavior()->GetValueText(), "10k");
  EXPECT_EQ(parts[0]->m_parttitle, "Resistor_generic");
  // The part to repeat is the one placed last.
  ASSERT_NE(doc->m_pRecentPart, nullptr);
  EXPECT_EQ(Call("GetNewPartName").value, Variant(doc->m_pRecentPart->GetRefName()));
  EXPECT_EQ(doc->m_pRecentPart->m_parttitle, "Resistor_generic");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ControlPartDatabaseTest, SetDatabaseOpensAFileOnceAndAFailedOpenKeepsThePrevious) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  platform::db::Database* first = pdb.GetDatabase();
  ASSERT_NE(first, nullptr);
  App().categoryNames = {"stale"};
  EXPECT_EQ(Call("SetDatabase", path).value, Variant(true));
  EXPECT_EQ(pdb.GetDatabase(), first);
  EXPECT_NE(App().categoryNames, std::vector<std::string>{"stale"});
  EXPECT_EQ(App().settings.databasePath, path);

  // A text file under a database's name opens neither way.
  const std::string text = dir + "/notes.mdb";
  std::ofstream(text) << "not a database\n";
  EXPECT_EQ(Call("SetDatabase", text).value, Variant(false));
  EXPECT_EQ(pdb.GetDatabase(), first);
  EXPECT_EQ(pdb.GetAutomationPath(), path);
  EXPECT_EQ(App().settings.databasePath, path);
  bool found = false;
  view->PlacePartByName("Resistor_generic", found, true);
  EXPECT_TRUE(found);
  view->FinishEdit(false);
  // The same path again is the open connection, not a new one.
  EXPECT_EQ(Call("SetDatabase", path).value, Variant(true));
  EXPECT_EQ(pdb.GetDatabase(), first);

  Messages().Clear();
  EXPECT_TRUE(Call("CloseDatabase").ok());
  EXPECT_FALSE(pdb.IsConnected());
  EXPECT_TRUE(Call("ChoosePart").ok());
  EXPECT_EQ(Messages().Texts(), kNotOpen);
}

}  // namespace
}  // namespace skemora
