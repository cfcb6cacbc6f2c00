// The part an automation method chose (edit state 9), placed at the pointer's next movement
// over the view: refused while the host runs a simulation, named when the parts database lacks
// it, else following the pointer with its pending value until a click drops it.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/PartChoice.h"
#include "skemora/TRectangle.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// A control with its frame, view and document is built for each test, and mouse events are sent to
// the viewport. In the checks, edit kind 4 means that nothing is being placed and 5 that a part
// hangs on the pointer.
class PendingPlacementTest : public partsdbtest::PartsDbTest {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    PartsDbTest::SetUp();
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/q.ini"));
    Connect();
    DocContext().partTemplateCache = &cache;
    DocContext().useCache = [] { return true; };
    auto docTemplate = std::make_unique<CControlDocTemplate>();
    docTemplate->viewMaker = &CCircuitView::Make;
    control = std::make_unique<CActiveXDocControl>();
    control->SetDocTemplate(std::move(docTemplate));
    control->resize(700, 500);
    control->show();
    control->CreateWindowContents();
    view = qobject_cast<CCircuitView*>(control->GetFrame()->GetView());
    // A failed ASSERT returns from SetUp, so the lines below do not run on a null view.
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    doc->showBorder = 0;
    doc->showGrid = 0;
    doc->gridSpacing = 96;
    view->SetZoom(0.125);
    view->ScrollToPosition(0, 0);
  }
  void TearDown() override {
    // The control goes first, and with it the view and document the plain pointers refer to; the
    // cache is emptied next and then taken out of the shared context, since the array is a member
    // that dies with this fixture.
    control.reset();
    cache.DeleteAll();
    DocContext().partTemplateCache = nullptr;
  }
  // A cached resistor definition of the device name on a two-pin symbol.
  void CacheResistor(const std::string& device) {
    auto symbol = std::make_unique<CSymbolTemplate>("RT");
    symbol->AddGraphic(-1, new TRectangle(0, 0, 64, 32));
    for (int k = 0; k < 2; ++k) {
      // Pin "1" lands at (0, 16) and pin "2" at (64, 16), the middles of the rectangle's short
      // sides.
      auto* pin = new CPin(k ? "2" : "1");
      pin->SetLocation(64 * k, 16);
      symbol->AddGraphic(-1, pin);
    }
    auto* definition = new CPartTemplate(std::move(symbol), doc);
    definition->deviceName = device;
    definition->SetBehavior(testing::DeviceBehavior("RESISTOR"));
    AddCachedDefinition(definition);
  }
  int PartCount() const {
    int n = 0;
    // A slot may be null, so it is tested before the call; the bool then adds 0 or 1.
    for (CElementInList* e : doc->parts.Slots()) n += e && e->IsPart();
    return n;
  }
  QPoint At(int x, int y) const { return view->OnPrepareDC().ToDevice(CPoint{x, y}); }
  // The pointer first rests at a point of its own while the view is idle (Qt delivers no
  // movement to the point the pointer is already at).
  void Pending(const std::string& name, const std::string& value) {
    // The counter is static, so it runs on across tests: x goes 200, 216 and so on to 984, then
    // starts over. With y at 200 the rest point differs from the points the tests move to, whose y
    // is 960 or more.
    static int rest = 0;
    QTest::mouseMove(view->viewport(), At(200 + 16 * (rest++ % 50), 200));
    view->pendingPartName = name;
    view->pendingValue = value;
    // The edit state is set last; were it set before the move to the rest point, that move would
    // already place the part.
    doc->m_nEditKind = CCircuitView::kEditPendingPart;
  }

  std::unique_ptr<CActiveXDocControl> control;
  CCircuitView* view = nullptr;
  CCktDoc* doc = nullptr;
  CMyObArray cache;
};

TEST_F(PendingPlacementTest, ARunningSimulationRefusesThePart) {
  // The part is in the cache, so a failed look-up can't be the reason that nothing is placed.
  CacheResistor("Resistor_generic");
  control->isRunInSession = [] { return std::int16_t{1}; };
  Pending("Resistor_generic", "10k");
  QTest::mouseMove(view->viewport(), At(960, 960));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Can't add parts while run is in session."});
  EXPECT_EQ(doc->m_nEditKind, 4);
  EXPECT_EQ(PartCount(), 0);
}

TEST_F(PendingPlacementTest, APartTheDatabaseLacksIsNamedAndAMissingProbeExplainedFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> messages;
  };
  // The lower-case row shows that a probe name is recognised whatever its case, while the message
  // repeats it as it was given.
  const Case cases[] = {
      {"Current Probe",
       {"Probes parts are not found in the database.  Please apply the appropriate patch to the "
        "database using the database editor application.",
        "Part Current Probe not found in database."}},
      {"voltage probe",
       {"Probes parts are not found in the database.  Please apply the appropriate patch to the "
        "database using the database editor application.",
        "Part voltage probe not found in database."}},
      {"Nothing Such", {"Part Nothing Such not found in database."}},
  };
  int step = 0;
  for (const Case& c : cases) {
    Messages().Clear();
    Pending(c.name, "");
    QTest::mouseMove(view->viewport(), At(960 + 96 * step, 960));
    ++step;
    EXPECT_EQ(Messages().Texts(), c.messages) << c.name;
    EXPECT_EQ(doc->m_nEditKind, 4) << c.name;
    EXPECT_EQ(PartCount(), 0) << c.name;
  }
}

TEST_F(PendingPlacementTest, AFoundPartFollowsThePointerWithItsValueUntilAClickDropsIt) {
  CacheResistor("Resistor_generic");
  control->isRunInSession = [] { return std::int16_t{0}; };
  Pending("Resistor_generic", " 10 k");
  view->pendingTolerance = "5%";
  QTest::mouseMove(view->viewport(), At(960, 960));
  EXPECT_EQ(doc->m_nEditKind, 5);
  ASSERT_EQ(PartCount(), 1);
  // Value and tolerance are used up when the part is picked up, before the drop, so they cannot
  // reach a later part.
  EXPECT_TRUE(view->pendingValue.empty());
  EXPECT_TRUE(view->pendingTolerance.empty());
  QTest::mouseMove(view->viewport(), At(1200, 1100));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(1200, 1100));
  EXPECT_EQ(doc->m_nEditKind, 4);
  CPart* part = nullptr;
  // One part was counted above, so the loop's last match is that part.
  for (CElementInList* e : doc->parts.Slots())
    if (e && e->IsPart()) part = static_cast<CPart*>(e);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(part->GetBehavior(), nullptr);
  EXPECT_EQ(part->GetBehavior()->GetValueText(), "10k");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
