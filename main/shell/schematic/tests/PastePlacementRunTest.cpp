// Copy and Paste of a part in the program as shipped (its own start-up, the real schematic
// control, the starter parts database): the pasted part comes where the user looks, at the
// pointer over the view for Ctrl+V there and in the middle of the view for the Edit menu's
// Paste, never at the sheet's corner outside its border.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <string>

#include "DrawnByClicks.h"

namespace zxtest {
namespace {

class PastePlacement : public NewcomerWalk {
 protected:
  // Three resistors placed from the Common Parts menu (the pin ends of all but the newest, which
  // stays picked, show where the view draws the sheet), the first picked by a click on its body
  // and copied with the Edit menu's Copy; its reference name.
  std::string PlaceAndCopyResistor() {
    const std::string r = PlaceFromMenu("Resistor (simple) (&R)", QPoint(200, 160));
    for (const QPoint at : {QPoint(440, 260), QPoint(200, 400)})
      if (r.empty() || PlaceFromMenu("Resistor (simple) (&R)", at).empty()) return {};
    const ScreenMap map = MapFromPins();
    ClickAt((Pin(map, r, "1") + Pin(map, r, "2")) / 2);
    EXPECT_NE(SheetCtl()->PartSelectionExists(), 0) << "the click picked no part";
    QAction* copy = MenuItem("&Edit", "&Copy");
    if (!copy) return {};
    copy->trigger();
    QApplication::processEvents();
    return r;
  }
  // The middle of the newest part's pins, in the view's pixels.
  QPoint NewestPartAt() {
    const int count = SheetCtl()->GetPartsListCount();
    const std::string newest(SheetCtl()->GetPartRefname(static_cast<std::int16_t>(count - 1)));
    const ScreenMap map = MapFromPins();
    return (Pin(map, newest, "1") + Pin(map, newest, "2")) / 2;
  }
};

TEST_F(PastePlacement, CtrlVOverTheViewPastesAtThePointer) {
  if (HasFatalFailure()) return;
  const std::string r = PlaceAndCopyResistor();
  ASSERT_FALSE(r.empty());
  const int before = SheetCtl()->GetPartsListCount();
  const QPoint pointer(420, 300);
  QTest::mouseMove(SheetPort(), pointer);
  QApplication::processEvents();
  QTest::keyClick(CircuitViewOf(Sheet()), Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  // It comes at the pointer at once, before the pointer moves.
  ASSERT_EQ(SheetCtl()->GetPartsListCount(), before + 1);
  const QPoint at = NewestPartAt();
  EXPECT_LT((at - pointer).manhattanLength(), 120)
      << "pasted at " << at.x() << "," << at.y() << " for the pointer at 420,300";
  // It follows the pointer until a click drops it.
  const QPoint drop(300, 420);
  ClickAt(drop, QPoint(-10, -10));
  FailOnMessages();
  const QPoint dropped = NewestPartAt();
  EXPECT_LT((dropped - drop).manhattanLength(), 120)
      << "dropped at " << dropped.x() << "," << dropped.y() << " for a click at 300,420";
}

TEST_F(PastePlacement, TheEditMenusPasteComesInTheMiddleOfTheView) {
  if (HasFatalFailure()) return;
  const std::string r = PlaceAndCopyResistor();
  ASSERT_FALSE(r.empty());
  const int before = SheetCtl()->GetPartsListCount();
  // The pointer on the menu bar, away from the view.
  QCursor::setPos(form->menuBar()->mapToGlobal(QPoint(10, 5)));
  QAction* paste = MenuItem("&Edit", "&Paste");
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  QApplication::processEvents();
  // Escape leaves the pasted part where it came.
  QTest::keyClick(CircuitViewOf(Sheet()), Qt::Key_Escape);
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_EQ(SheetCtl()->GetPartsListCount(), before + 1);
  const QPoint at = NewestPartAt();
  const QPoint middle = SheetPort()->rect().center();
  EXPECT_LT((at - middle).manhattanLength(), 120)
      << "pasted at " << at.x() << "," << at.y() << " for the middle at " << middle.x() << ","
      << middle.y();
}

}  // namespace
}  // namespace zxtest
