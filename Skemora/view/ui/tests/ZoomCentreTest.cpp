// Shift and the wheel zoom about the middle of the view, with and without the sheet's border:
// the point in the middle stays there notch after notch instead of creeping away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include <cstdlib>

#include "HostedView.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CircuitView.h"

namespace skemora {
namespace {

using platform::testing::WidgetApp;

void ShiftWheel(QWidget* target, int delta) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::ShiftModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

TEST(ZoomCentreTest, TheMiddleOfTheViewStaysInTheMiddleNotchAfterNotch) {
  WidgetApp();
  for (const int border : {0, 1}) {
    SCOPED_TRACE(border ? "with the border" : "without the border");
    testing::HostedView h;
    h.doc()->showBorder = border;
    h.view->SetZoom(0.125);
    h.view->ScrollToPosition(3000, 2000);
    const QPoint middle(h.port()->width() / 2, h.port()->height() / 2);
    const CPoint centre = h.view->OnPrepareDC().ToLogical(middle);
    for (const int delta : {-120, -120, -120, -120, -120, 120, 120, 120, 120, 120, 120, 120}) {
      ShiftWheel(h.port(), delta);
      const QPoint now = h.view->OnPrepareDC().ToDevice(centre);
      const double unit = CCircuitView::kScale * h.doc()->zoomFactor;  // pixels a scroll unit
      EXPECT_LE(std::abs(now.x() - middle.x()), unit + 1) << "zoom " << h.doc()->zoomFactor;
      EXPECT_LE(std::abs(now.y() - middle.y()), unit + 1) << "zoom " << h.doc()->zoomFactor;
    }
  }
}

}  // namespace
}  // namespace skemora
