// The place-part commands of the control as a host meets them: the control made by the module's
// class factory, a parts database whose rows the sqlite3 tool wrote set as the host sets it, the
// command sent to the view by its frame as the menus send it, and the part dropped with a click
// in the viewport. The Parts queries are counted on the database's own connection.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentHosting.h"
#include "skemora/PartChoice.h"
#include "skemora/PartsDatabase.h"
#include "skemora/WireGeometry.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// The statements that select from the Parts table by device name, as SQLite runs them.
class PartsQueries {
 public:
  // SQLite calls Trace with this pointer, so the object must stay where it is while it traces. A
  // connection holds one trace callback, so a second counter on it would replace the first.
  explicit PartsQueries(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &PartsQueries::Trace, this);
  }
  // Uses the connection, so the counter must go before the database is closed.
  ~PartsQueries() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  int count = 0;

 private:
  static int Trace(unsigned, void* self, void* statement, void*) {
    // The text is the statement as it was prepared, without bound values. A null text becomes an
    // empty one, which matches nothing.
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    const std::string text = sql ? sql : "";
    // The quotes are part of the search, so a statement that only names partPins is not counted.
    if (text.find("\"Parts\"") != std::string::npos &&
        text.find("Device Name") != std::string::npos)
      ++static_cast<PartsQueries*>(self)->count;
    return 0;
  }
  sqlite3* db_;
};

// Each test starts with a running module, a small parts database and an empty circuit in a view of
// fixed zoom and scroll. Commands enter through the frame, drops through mouse events on the
// viewport, and results are read from the document, the template cache and the messages.
class ControlPlaceCommandsTest : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    // "Resistor_generic": the stored 4.7k resistor on symbol "RES", a 24 x 8 box between its
    // pins, with the reference root "R"; its process model "RMOD" (PrimSimModels 5).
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
        "VALUES (1, 'Resistor_generic', 3, 20, 'R', 1), (2, 'Capacitor_generic', 3, 20, 'C', 1);"
        "INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], "
        "SymbolBitNum, type, name) VALUES (1, 100, 11, '1', 'A', 0, 'IN', ''), "
        "(1, 101, 12, '2', 'A', 0, 'IN', ''), (2, 100, 11, '1', 'A', 0, 'IN', ''), "
        "(2, 101, 12, '2', 'A', 0, 'IN', '');");
    // The rows are in place before the module starts. They hang together by id: part 1 names
    // symbol 3 and model 20, model 20 names process model 5, which owns the value '4.7k', and
    // partPins ties model pins 100 and 101 to symbol pins 11 and 12. Part 2 shares that symbol and
    // model and differs in name and root.
    StartModule();
    auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    ASSERT_NE(ctrl, nullptr);
    frame = ctrl->GetFrame();
    ASSERT_NE(frame, nullptr);
    view = qobject_cast<CCircuitView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    // Without border and grid, the dark pixels counted in a grab come from the drawn part.
    doc->showBorder = 0;
    doc->showGrid = 0;
    // Fixed zoom and scroll keep the mapping between viewport pixels and logical points the same
    // for each test.
    view->SetZoom(0.5);
    view->ScrollToPosition(0, 0);
  }

  void Send(int command) { emit frame->commandRequested(command); }
  sqlite3* Connection() { return CPartsDatabase::Current().GetDatabase()->handle(); }
  std::vector<CPart*> Parts() const {
    std::vector<CPart*> out;
    // Slots may be null or hold elements that are not parts, so both are checked before the cast.
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
    return out;
  }
  int Cached() const {
    // Counts the filled slots, since the array may hold null ones.
    const auto& held = App().partTemplateCache->Slots();
    return static_cast<int>(std::count_if(held.begin(), held.end(),
                                          [](const CElementInList* e) { return e != nullptr; }));
  }
  // Places the device by name and drops it at the logical point.
  CPart* PlaceAndDrop(const std::string& name, bool& found, CPoint at) {
    // When nothing is placed, no click is sent and the caller gets null, with found as the view
    // set it.
    CPart* part = view->PlacePartByName(name, found, true);
    if (part) {
      // Mouse events take viewport pixels, so the logical point is converted with the view's
      // present zoom and scroll.
      const QPoint device = view->OnPrepareDC().ToDevice(at);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, device);
    }
    return part;
  }

  CChildFrame* frame = nullptr;
  CCircuitView* view = nullptr;
};

TEST_F(ControlPlaceCommandsTest, TheResistorCommandAndAClickLeaveR1DrawnAtTheSnappedPoint) {
  Send(40011);
  // The kind is 5 while the part waits for its drop, and 4 once the click below has dropped it.
  EXPECT_EQ(doc->m_nEditKind, 5);
  const QPoint click(203, 157);
  QTest::mouseMove(view->viewport(), click);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, click);

  const std::vector<CPart*> parts = Parts();
  ASSERT_EQ(parts.size(), 1u);
  CPart* r1 = parts[0];
  // The reference name is the root 'R' from the Parts row and the first free number in an empty
  // circuit.
  EXPECT_EQ(r1->GetRefName(), "R1");
  EXPECT_EQ(r1->m_parttitle, "Resistor_generic");
  ASSERT_NE(r1->GetBehavior(), nullptr);
  // The text is the stored string '4.7k', not a rendering of the stored number 4700.
  EXPECT_EQ(r1->GetBehavior()->GetValueText(), "4.7k");
  const CPoint logical = view->OnPrepareDC().ToLogical(click);
  // The expected place is worked out from the click: pixels to logical units, then to the nearest
  // grid point by the same snapping function, so no coordinate is written down here.
  EXPECT_EQ(r1->GetPosition(), SnapToGrid(logical.x, logical.y, doc->gridSpacing));
  EXPECT_EQ(doc->m_nEditKind, 4);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // The box between the pins is drawn where the part stands, and nothing far from it.
  view->viewport()->repaint();
  const QImage grab = view->viewport()->grab().toImage();
  const CRect symbol = view->ToDevice(r1->GetSymbolBounds());
  const QRect box(symbol.left, symbol.top, symbol.right - symbol.left + 1,
                  symbol.bottom - symbol.top + 1);
  // The box is widened by two pixels on each side to take in line width and rounding.
  EXPECT_GT(platform::testing::DarkPixels(grab, box.adjusted(-2, -2, 2, 2)), 20);
  // These two guards give the blank check below a real area: left is at least 101 and top at least
  // 81, so the region is at least 81 by 61 pixels. An empty region would pass without testing
  // anything.
  ASSERT_GT(box.left(), 100);
  ASSERT_GT(box.top(), 80);
  EXPECT_EQ(platform::testing::DarkPixels(grab, QRect(0, 0, box.left() - 20, box.top() - 20)), 0);
  const std::filesystem::path png = platform::testing::ScreenFolder() / "placed-resistor.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "grab: " << png.string() << "\n";
}

TEST_F(ControlPlaceCommandsTest, WithoutTheCacheEveryPlacementQueriesThePartsTable) {
  App().settings.useCache = 0;
  PartsQueries queries(Connection());
  bool found = false;
  ASSERT_NE(PlaceAndDrop("Resistor_generic", found, CPoint{960, 960}), nullptr);
  EXPECT_TRUE(found);
  // One placement may run more than one matching statement, so the first placement sets the unit
  // and the second must cost the same again.
  const int once = queries.count;
  EXPECT_GE(once, 1);
  ASSERT_NE(PlaceAndDrop("Resistor_generic", found, CPoint{1440, 960}), nullptr);
  EXPECT_EQ(queries.count, 2 * once);
  // With the setting off, placements do not fill the cache either.
  EXPECT_EQ(Cached(), 0);
}

TEST_F(ControlPlaceCommandsTest, WithTheCacheTheSecondPlacementInAnyCaseIsAHit) {
  App().settings.useCache = 1;
  // Made on the heap so that it stops tracing before the database is closed below.
  auto traced = std::make_unique<PartsQueries>(Connection());
  PartsQueries& queries = *traced;
  bool found = false;
  ASSERT_NE(PlaceAndDrop("Resistor_generic", found, CPoint{960, 960}), nullptr);
  const int once = queries.count;
  EXPECT_GE(once, 1);
  ASSERT_EQ(Cached(), 1);
  // The address is kept to show that later hits use this very entry and do not replace it.
  const CElementInList* entry = App().partTemplateCache->GetAt(0);
  for (const char* name : {"Resistor_generic", "RESISTOR_GENERIC"}) {
    found = false;
    // Cached() is 1 here, so y is 960 + 288 = 1248 in both passes.
    ASSERT_NE(PlaceAndDrop(name, found, CPoint{1440, 960 + 288 * Cached()}), nullptr) << name;
    EXPECT_TRUE(found);
    EXPECT_EQ(queries.count, once) << name;
    EXPECT_EQ(Cached(), 1);
    EXPECT_EQ(App().partTemplateCache->GetAt(0), entry);
  }
  // One part from the first placement and two from the loop: a hit still adds a part of its own to
  // the circuit.
  EXPECT_EQ(Parts().size(), 3u);

  // With the database closed the cached definition still places; another gets the message.
  traced.reset();
  CPartsDatabase::Current().CloseDatabase();
  found = false;
  EXPECT_NE(PlaceAndDrop("resistor_GENERIC", found, CPoint{2400, 960}), nullptr);
  EXPECT_TRUE(found);
  EXPECT_TRUE(Messages().messages.empty());
  // Starts as true, so that the false below must come from the call.
  found = true;
  // This device has a row in the table but was not placed before, so it is not in the cache and
  // cannot be read with the database closed.
  EXPECT_EQ(view->PlacePartByName("Capacitor_generic", found, true), nullptr);
  EXPECT_FALSE(found);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The database is not open yet.  To select a part, first  "
                                     "Open the database using 'Select Database...' in the File "
                                     "menu."});
}

TEST_F(ControlPlaceCommandsTest, ThePendingPartTakesItsValueAndTurnsKeepVerticesWithPinsOff) {
  // Switched on first, so that the 0 checked below shows the command turned it off.
  App().settings.keepVerticesWithPins = 1;
  view->pendingPartName = "Resistor_generic";
  // The blanks are dropped and the result "10k" replaces the stored "4.7k" of the placed part.
  view->pendingValue = " 10 k ";
  Send(40546);
  const std::vector<CPart*> parts = Parts();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->GetBehavior()->GetValueText(), "10k");
  EXPECT_EQ(parts[0]->m_refroot, "R");
  // The part is already in the document's list although no click has dropped it yet.
  EXPECT_EQ(doc->m_nEditKind, 5);
  EXPECT_EQ(App().settings.keepVerticesWithPins, 0);
  // The value is used up by the placement, so it does not carry over to the next one.
  EXPECT_EQ(view->pendingValue, "");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ControlPlaceCommandsTest, AnEmptyNameIsSentToChoosePart) {
  bool found = true;
  EXPECT_EQ(view->PlacePartByName("", found, true), nullptr);
  EXPECT_FALSE(found);
  // The name goes between "Part " and the rest of the message, so an empty one leaves two blanks
  // in a row.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Part  not found in database.  Use "
                                                         "Choose Part menu item instead."});
  EXPECT_TRUE(Parts().empty());
}

}  // namespace
}  // namespace skemora
