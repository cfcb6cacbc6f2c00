// The circuit view of the built library: the control created by its ProgID shows its document
// in the circuit view its template's view maker makes, not in the plain view widget.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "HostedControlSupport.h"

namespace skemora {
namespace {

using testing::HostedLibraryTest;
using testing::ProgIdControl;
using testing::RecordingHost;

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

TEST_F(HostedLibraryTest, ARightClickInTheSecondControlsViewTellsItsOwnHost) {
  ProgIdControl first;
  ProgIdControl second;
  RecordingHost firstHost(RecordingHost::EveryEvent());
  RecordingHost secondHost(RecordingHost::EveryEvent());
  first.get()->Advise(firstHost.sink());
  second.get()->Advise(secondHost.sink());
  QApplication::processEvents();
  auto* view = second.widget()->findChild<QAbstractScrollArea*>("circuitView");
  ASSERT_NE(view, nullptr);
  // The circuit menu pops up over empty space; it is closed once shown.
  QTimer::singleShot(0, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  const QPoint at(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &event);
  const auto activeProject = [](const std::vector<std::string>& events) {
    return std::count_if(events.begin(), events.end(),
                         [](const std::string& e) { return e.rfind("83", 0) == 0; });
  };
  EXPECT_EQ(activeProject(secondHost.events), 1);
  EXPECT_EQ(activeProject(firstHost.events), 0);
}

}  // namespace
}  // namespace skemora
