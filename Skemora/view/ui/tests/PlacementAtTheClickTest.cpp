// A part being placed lands on the grid point nearest the click that drops it, wherever the
// pointer was when the placement began (over a menu, between grid points).
#include <gtest/gtest.h>

#include <QTest>

#include "HostedView.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/testing/BoxPart.h"

namespace skemora {
namespace {

using platform::testing::WidgetApp;

class PlacementAtTheClickTest : public ::testing::Test {
 protected:
  void SetUp() override { WidgetApp(); }
};

TEST_F(PlacementAtTheClickTest, TheDroppedPartSitsOnTheGridPointOfTheClick) {
  // Grid 96, eight logical units a pixel: the start point, where the pointer was when the
  // place command came, and the click's logical point; the part's position after the drop.
  struct Case {
    CPoint start, click, landed;
  };
  const Case cases[] = {
      {{960, 960}, {1920, 1920}, {1920, 1920}},     // all on the grid
      {{1008, 1008}, {1920, 1920}, {1920, 1920}},   // half a step off: rounds up at the start
      {{1000, 1040}, {1920, 1920}, {1920, 1920}},   // between grid points
      {{1050, 950}, {2880, 1440}, {2880, 1440}},    // off both ways, a longer way
      {{1008, 1008}, {1960, 1880}, {1920, 1920}},   // a click beside the grid point
      {{4000, 3000}, {1920, 960}, {1920, 960}},     // from below right, back up and left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start.x << "," << c.start.y << " click "
                                    << c.click.x << "," << c.click.y);
    ::skemora::testing::HostedView h;
    h.doc()->SetCurrentPoint(c.start.x, c.start.y);
    CPart* part = ::skemora::testing::PlaceBox(*h.doc(), CPoint{0, 0});
    h.doc()->parts.ClearSlot(h.doc()->parts.IndexOf(part));
    part->SetListIndex(-1);
    ASSERT_TRUE(h.view->BeginPlacePart(part, true));
    part->Release();
    const QPoint at = h.At(c.click.x, c.click.y);
    QTest::mouseMove(h.port(), at + QPoint(-20, -20));
    QTest::mouseMove(h.port(), at);
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, at);
    EXPECT_EQ(h.doc()->m_nEditKind, 4);
    EXPECT_EQ(part->GetPosition(), c.landed);
  }
}

}  // namespace
}  // namespace skemora
