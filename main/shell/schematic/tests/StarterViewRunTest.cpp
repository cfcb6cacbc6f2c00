// The circuit view of the program as shipped, on the starter parts database: Zoom+ clicked on a
// part, a project drawn far from the sheet's corner saved and opened again, and the Edit menu's
// Undo and Redo over an untouched and an edited schematic.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

// Clear of the border's rulers, which are drawn black as well.
constexpr int kRulers = 24;

// The box round what is drawn black (the parts' outlines) within reach of the point, rulers
// left out; empty when nothing is.
QRect InkNear(const QImage& image, QPoint at, int reach) {
  QRect box;
  const QRect area =
      QRect(at - QPoint(reach, reach), at + QPoint(reach, reach))
          .intersected(QRect(kRulers, kRulers, image.width() - kRulers, image.height() - kRulers));
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 40) box |= QRect(x, y, 1, 1);
  return box;
}

// The pixel drawn black nearest the point within reach, rulers left out; (-1, -1) for none.
QPoint NearestInk(const QImage& image, QPoint at, int reach) {
  QPoint nearest(-1, -1);
  for (int y = std::max(kRulers, at.y() - reach); y <= at.y() + reach && y < image.height(); ++y)
    for (int x = std::max(kRulers, at.x() - reach); x <= at.x() + reach && x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 40 &&
          (nearest.x() < 0 ||
           (QPoint(x, y) - at).manhattanLength() < (nearest - at).manhattanLength()))
        nearest = QPoint(x, y);
  return nearest;
}

// The item of the menu bar's Edit menu by its name; null when there is none.
QAction* EditMenuItem(QMenuBar* bar, const QString& name) {
  for (QAction* top : bar->actions())
    if (top->text() == "&Edit" && top->menu())
      for (QAction* a : top->menu()->actions())
        if (a->objectName() == name) return a;
  return nullptr;
}

class StarterView : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }
  QImage Drawn() { return Port()->grab().toImage(); }
  QPoint Centre() { return QPoint(Port()->width() / 2, Port()->height() / 2); }
};

TEST_F(StarterView, ZoomPlusBringsThePointClickedToTheMiddleOfTheView) {
  // A resistor right of and below the middle, so that the zoom has to scroll to centre it.
  const QPoint at = Centre() + QPoint(Port()->width() / 5, Port()->height() / 6);
  ASSERT_FALSE(PlaceAt("Resistor_generic", at).empty());
  const QRect before = InkNear(Drawn(), at, 80);
  ASSERT_FALSE(before.isEmpty()) << "the resistor is not drawn";

  auto* zoomIn = form->findChild<QToolButton*>("SpeedButtonMagGlass");
  ASSERT_NE(zoomIn, nullptr);
  QTest::mouseClick(zoomIn, Qt::LeftButton);
  QApplication::processEvents();
  ClickAt(before.center());

  const QRect after = InkNear(Drawn(), Centre(), 160);
  ASSERT_FALSE(after.isEmpty()) << "the resistor left the middle of the view";
  EXPECT_GT(after.width(), before.width());
  // The grid snap of the click moves it by a few pixels at most.
  EXPECT_LE((after.center() - Centre()).manhattanLength(), 8)
      << "drawn at " << after.center().x() << "," << after.center().y() << ", the middle is "
      << Centre().x() << "," << Centre().y();
}

TEST_F(StarterView, AProjectDrawnFarFromTheCornerOpensAgainShowingItsCircuit) {
  // Drawn where the user scrolled to, far from the sheet's top-left corner.
  auto* view = CircuitViewOf(Form());
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
  QApplication::processEvents();
  ASSERT_FALSE(PlaceAt("Resistor_generic", Centre()).empty());
  ASSERT_FALSE(PlaceAt("Capacitor_generic", Centre() + QPoint(120, 0)).empty());

  const fs::path dir = TestDir() / "far_circuit";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path saved = dir / "far.cpr";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {saved.string()};
    form->RunMenuHandler("SaveCircuitProjectAsClick");
  }
  ASSERT_TRUE(fs::exists(saved));
  zantrax::CCircuitProject* again = CloseAndReopen(workspace().GetActiveProject(), saved);
  ASSERT_NE(again, nullptr);
  QApplication::processEvents();
  QApplication::processEvents();

  auto* opened = dynamic_cast<zantrax::TSchematicForm*>(app().GetActiveSchematicForm());
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->Document()->GetProject(), again);
  QWidget* port = CircuitViewOf(opened)->viewport();
  const QImage image = port->grab().toImage();
  // The parts are drawn in the view (fitted to it), and a click on what is drawn nearest its
  // middle picks one.
  const QPoint near = NearestInk(image, QPoint(image.width() / 2, image.height() / 2),
                                 std::max(image.width(), image.height()));
  ASSERT_GE(near.x(), 0) << "nothing is drawn in the opened view";
  // The middle of that part's body, away from its pins' ends.
  const QPoint hit = InkNear(image, near, 10).center();
  QApplication::setActiveWindow(port->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(port->window()));
  QTest::mouseMove(port, hit);
  QTest::mouseClick(port, Qt::LeftButton, {}, hit);
  QApplication::processEvents();
  EXPECT_TRUE(opened->Document()->Ctl()->PartSelectionExists()) << hit.x() << "," << hit.y();
}

TEST_F(StarterView, UndoAndRedoAreEnabledExactlyWhenThereIsAnEditToTakeBackOrDoAgain) {
  QAction* undo = EditMenuItem(form->menuBar(), "Undo1");
  QAction* redo = EditMenuItem(form->menuBar(), "Redo1");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  const auto choose = [](QAction* item) {
    return [item] {
      EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
      item->trigger();
    };
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool undoable, redoable;
  };
  const Step steps[] = {
      {"untouched", nullptr, false, false},
      {"a part placed", [this] { EXPECT_FALSE(PlaceNext("Resistor_generic").empty()); }, true,
       false},
      {"undone", choose(undo), false, true},
      {"redone", choose(redo), true, false},
  };
  for (const Step& s : steps) {
    if (s.act) s.act();
    QApplication::processEvents();
    EXPECT_EQ(undo->isEnabled(), s.undoable) << s.what << ": " << undo->text().toStdString();
    EXPECT_EQ(redo->isEnabled(), s.redoable) << s.what << ": " << redo->text().toStdString();
  }
  EXPECT_EQ(Ctl()->GetPartsListCount(), 1);
}

}  // namespace
}  // namespace zxtest
