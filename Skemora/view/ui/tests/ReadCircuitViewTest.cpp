// A circuit read into the document comes into sight at the view's next paint: read into an
// empty document (a file opened) it is fitted to the window wherever it lies; read in place of
// another it is left as it is when it lies in the
// window, centred when it lies outside, fitted when it is larger.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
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

TEST(ReadCircuitView, ACircuitOpenedIsFittedToTheWindowWhereverItLies) {
  WidgetApp();
  DocContext().settings =
      LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/t.ini"));
  struct Case {
    const char* what;
    std::vector<CPoint> boxes;
  };
  // At zoom 0.125 the 700 x 500 window shows 5600 x 4000 logical units.
  const Case cases[] = {
      {"in the window near the origin", {{192, 96}, {2400, 1800}}},
      {"small near the origin", {{96, 96}}},
      {"far from the corner", {{40000, 30000}, {41000, 30500}}},
      {"larger than the window", {{40000, 30000}, {52000, 38000}}},
  };
  for (const Case& c : cases) {
    testing::HostedView h(0.125);
    for (CPoint at : c.boxes) h.WiredBox(at);
    const CRect extent = h.view->GetCircuitExtent(true);
    h.view->ShowReadCircuit(true);
    h.port()->grab();  // a paint
    QApplication::processEvents();

    const ViewMapping mapping = h.view->OnPrepareDC();
    const CRect shown = mapping.ToLogical(QRect(QPoint(0, 0), h.port()->size()));
    EXPECT_TRUE(Within(extent, shown)) << c.what;
    // Its middle at the window's (short of it where the sheet's origin stops the scroll), and
    // as large as the window lets it be with some room around it (up to full size).
    const QPoint middle = mapping.ToDevice(
        CPoint{(extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2});
    const QPoint centre(h.port()->width() / 2, h.port()->height() / 2);
    const QPoint scroll = h.view->GetScrollPosition();
    if (scroll.x() > 0) EXPECT_LE(std::abs(middle.x() - centre.x()), 4) << c.what;
    else EXPECT_LE(middle.x(), centre.x() + 4) << c.what;
    if (scroll.y() > 0) EXPECT_LE(std::abs(middle.y() - centre.y()), 4) << c.what;
    else EXPECT_LE(middle.y(), centre.y() + 4) << c.what;
    const QRect drawn(mapping.ToDevice(CPoint{extent.left, extent.top}),
                      mapping.ToDevice(CPoint{extent.right, extent.bottom}));
    EXPECT_TRUE(h.view->GetZoomFactor() >= 1.0 ||
                drawn.width() > h.port()->width() * 0.6 ||
                drawn.height() > h.port()->height() * 0.6)
        << c.what << ": drawn " << drawn.width() << " x " << drawn.height() << " at zoom "
        << h.view->GetZoomFactor();
    // Once done, a later paint leaves the view where the user takes it.
    h.view->ScrollToPosition(0, 0);
    h.port()->grab();
    QApplication::processEvents();
    EXPECT_EQ(h.view->GetScrollPosition(), QPoint(0, 0)) << c.what;
  }
}

TEST(ReadCircuitView, ACircuitReadInPlaceOfAnotherIsMovedOnlyWhenItIsOutOfSight) {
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
    h.view->ShowReadCircuit(false);
    h.port()->grab();
    QApplication::processEvents();
    const ViewMapping mapping = h.view->OnPrepareDC();
    const CRect shown = mapping.ToLogical(QRect(QPoint(0, 0), h.port()->size()));
    EXPECT_TRUE(Within(extent, shown)) << c.what;
    EXPECT_EQ(h.view->GetScrollPosition() != QPoint(0, 0), c.moves) << c.what;
    EXPECT_EQ(h.view->GetZoomFactor() < 0.125, c.zooms) << c.what;
  }
}

TEST(ReadCircuitView, AnEmptyCircuitReadLeavesTheViewAsItIs) {
  WidgetApp();
  testing::HostedView h(0.125);
  h.view->ScrollToPosition(3, 2);
  const QPoint scrolled = h.view->GetScrollPosition();
  h.view->ShowReadCircuit(true);
  h.port()->grab();
  QApplication::processEvents();
  EXPECT_EQ(h.view->GetScrollPosition(), scrolled);
  EXPECT_EQ(h.view->GetZoomFactor(), 0.125);
}

}  // namespace
}  // namespace skemora
