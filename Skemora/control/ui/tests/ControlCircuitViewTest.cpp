// The circuit view of the built library: the control created by its ProgID shows its document
// in the circuit view its template's view maker makes, not in the plain view widget.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>

#include "HostedControlSupport.h"

namespace skemora {
namespace {

using testing::HostedLibraryTest;
using testing::ProgIdControl;

TEST_F(HostedLibraryTest, TheHostedControlShowsItsDocumentInTheCircuitView) {
  ProgIdControl control;
  ASSERT_NE(control.widget(), nullptr);
  QApplication::processEvents();
  auto* view = control.widget()->findChild<QAbstractScrollArea*>("circuitView");
  ASSERT_NE(view, nullptr);
  // The library holds its own copy of the class, so the class is compared by name.
  EXPECT_TRUE(view->inherits("skemora::CCircuitView"));
  EXPECT_TRUE(view->isVisible());
  // The bars count scroll units over the drawing's 10000.
  const QScrollBar* bar = view->horizontalScrollBar();
  EXPECT_GT(bar->pageStep(), 1);
  EXPECT_EQ(bar->maximum(), 10000 - bar->pageStep());
}

}  // namespace
}  // namespace skemora
