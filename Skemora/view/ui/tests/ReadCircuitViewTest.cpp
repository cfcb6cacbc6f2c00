// A circuit read into the document comes into sight at the view's next paint: left as it is
// when it lies in the window, centred when it lies outside, fitted when it is larger.
#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "HostedView.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/DocumentContext.h"

namespace skemora {
namespace {

using platform::testing::WidgetApp;

bool Within(const CRect& inner, const CRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(ReadCircuitView, TheCircuitReadComesIntoSightAtTheNextPaint) {
  WidgetApp();
  DocContext().settings =
      LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/t.ini"));
  struct Case {
    const char* what;
    std::vector<CPoint> boxes;
    bool moves, zooms;
  };
  // At zoom 0.125 the 700 x 500 window shows 5600 x 4000 logical units.
  const Case cases[] = {
      {"in the window", {{192, 96}, {2400, 1800}}, false, false},
      {"far from the corner", {{40000, 30000}, {41000, 30500}}, true, false},
      {"larger than the window", {{40000, 30000}, {52000, 38000}}, true, true},
  };
  for (const Case& c : cases) {
    testing::HostedView h(0.125);
    for (CPoint at : c.boxes) h.WiredBox(at);
    const CRect extent = h.view->GetCircuitExtent(true);
    h.view->ShowReadCircuit();
    h.port()->grab();  // a paint
    QApplication::processEvents();

    const ViewMapping mapping = h.view->OnPrepareDC();
    const CRect shown = mapping.ToLogical(QRect(QPoint(0, 0), h.port()->size()));
    EXPECT_TRUE(Within(extent, shown)) << c.what;
    EXPECT_EQ(h.view->GetScrollPosition() != QPoint(0, 0), c.moves) << c.what;
    EXPECT_EQ(h.view->GetZoomFactor() < 0.125, c.zooms) << c.what;
    if (c.moves) {
      // Its middle at the window's.
      const QPoint middle = mapping.ToDevice(
          CPoint{(extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2});
      const QPoint centre(h.port()->width() / 2, h.port()->height() / 2);
      EXPECT_LE((middle - centre).manhattanLength(), 4) << c.what;
    }
    // Once done, a later paint leaves the view where the user takes it.
    h.view->ScrollToPosition(0, 0);
    h.port()->grab();
    QApplication::processEvents();
    EXPECT_EQ(h.view->GetScrollPosition(), QPoint(0, 0)) << c.what;
  }
}

}  // namespace
}  // namespace skemora
