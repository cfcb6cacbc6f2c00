// The circuit view of the program as shipped while a part follows the pointer to be placed:
// the parts already drawn stay drawn as they were, their bodies and their names and values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

// The pixels of the image's rectangle that are neither paper nor grid: what parts draw there.
int Inked(const QImage& image, const QRect& area) {
  int n = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qGray(image.pixel(x, y)) < 200 || image.pixel(x, y) == kPinDot) ++n;
  return n;
}

TEST_F(NewcomerWalk, PartsAlreadyDrawnStayDrawnWhileAnotherPartIsBeingPlaced) {
  if (HasFatalFailure()) return;
  FailOnMessages();
  const QPoint at(Port()->width() / 3, Port()->height() / 3);
  const std::string r = PlaceFromMenu("Resistor (simple) (&R)", at);
  ASSERT_FALSE(r.empty());
  // The resistor with its name and value, and the grid around them.
  const QRect around(at - QPoint(120, 120), at + QPoint(120, 120));
  const int drawn = Inked(Port()->grab().toImage(), around);
  ASSERT_GT(drawn, 60) << "the resistor is drawn";

  // A second resistor follows the pointer far from the first.
  QAction* item = MenuItem("Common &Parts", "Resistor (simple) (&R)");
  ASSERT_NE(item, nullptr);
  item->trigger();
  QApplication::processEvents();
  const QPoint away(Port()->width() * 3 / 4, Port()->height() * 3 / 4);
  QTest::mouseMove(Port(), away - QPoint(30, 30));
  QTest::mouseMove(Port(), away);
  QApplication::processEvents();
  const int whilePlacing = Inked(Port()->grab().toImage(), around);
  EXPECT_GE(whilePlacing, drawn * 97 / 100)
      << "of the first resistor's " << drawn << " pixels " << whilePlacing << " show";
  QTest::keyClick(CircuitViewOf(Form()), Qt::Key_Escape);
  QApplication::processEvents();
}

// A part dragged to another place by the mouse: the part left where it was keeps its body, name
// and value on the view while the other moves and after the drop; the move is a change to save.
TEST_F(NewcomerWalk, APartLeftWhereItWasStaysDrawnWhileAnotherIsDraggedAndTheDragIsAChangeToSave) {
  if (HasFatalFailure()) return;
  FailOnMessages();
  const QPoint at(Port()->width() / 3, Port()->height() / 3);
  const std::string still = PlaceFromMenu("Resistor (simple) (&R)", at);
  const std::string moved =
      PlaceFromMenu("Resistor (simple) (&R)", QPoint(Port()->width() * 2 / 3, at.y()));
  ASSERT_FALSE(still.empty());
  ASSERT_FALSE(moved.empty());
  QTest::mouseClick(Port(), Qt::LeftButton, {}, QPoint(Port()->width() / 2, Port()->height() - 20));
  QApplication::processEvents();
  const QRect around(at - QPoint(120, 120), at + QPoint(120, 120));
  const int drawn = Inked(Port()->grab().toImage(), around);
  ASSERT_GT(drawn, 60) << "the resistor is drawn";
  // As if just saved: only the drag below changes the circuit.
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  SheetCtl()->SetModified(0);
  project->m_modified = false;
  ASSERT_FALSE(project->HasUnsavedChanges());

  // The other resistor picked between its pins and dragged down, away from the first.
  const ScreenMap map = MapFromPins();
  const QPoint grip = (Pin(map, moved, "1") + Pin(map, moved, "2")) / 2;
  QTest::mousePress(Port(), Qt::LeftButton, {}, grip);
  QApplication::processEvents();
  for (int step = 1; step <= 4; ++step) {
    QTest::mouseMove(Port(), grip + QPoint(0, 30 * step));
    QApplication::processEvents();
  }
  const int whileDragged = Inked(Port()->grab().toImage(), around);
  QTest::mouseRelease(Port(), Qt::LeftButton, {}, grip + QPoint(0, 120));
  QApplication::processEvents();
  const int afterDrop = Inked(Port()->grab().toImage(), around);
  EXPECT_GE(whileDragged, drawn * 97 / 100)
      << "of the first resistor's " << drawn << " pixels " << whileDragged << " show";
  EXPECT_GE(afterDrop, drawn * 97 / 100)
      << "of the first resistor's " << drawn << " pixels " << afterDrop << " show";
  // The move is a change to save: closing the project asks about it (and Cancel keeps it).
  EXPECT_TRUE(project->HasUnsavedChanges());
  platform::testing::Messages().Script({platform::Answer::Cancel});
  QAction* close = MenuItem("&File", "Close Circuit Project");
  ASSERT_NE(close, nullptr);
  close->trigger();
  QApplication::processEvents();
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Circuit Project '" + std::string(project->GetTitle()) +
                                     "' has been modified.  Save Changes to project?"});
  platform::testing::Messages().Clear();
}

}  // namespace
}  // namespace zxtest
