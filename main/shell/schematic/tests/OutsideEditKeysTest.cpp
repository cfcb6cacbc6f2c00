// The schematic control's edit keys in the program as it starts for a user: starter parts chosen
// by name and dropped by clicks in the real control's view, picked by a band or a click, and
// turned, deleted, copied, pasted, undone and redone by the keys its menus name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <regex>
#include <string>

#include "StarterProgramFixture.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

class OutsideEditKeys : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(false);
    if (HasFatalFailure()) return;
    CircuitViewOf(Form())->setFocus();
  }

  int Count() { return Ctl()->GetPartsListCount(); }
  // The orientation the circuit text gives the part.
  std::string Turn(const std::string& ref) {
    const std::regex row("\\(part [^\n]*\\(prop refname \"" + ref +
                         "\"\\)[^\n]*\\(prop orientation (-?\\d+)\\)");
    std::smatch m;
    const std::string text = Text();
    if (!std::regex_search(text, m, row)) return {};
    return m[1].str();
  }
  void Click(QPoint at) { ClickAt(at, QPoint(5, 3)); }
  // The device chosen by name and dropped by a click at the view point.
  void Place(const std::string& device, QPoint at) {
    Choose(device);
    Click(at);
  }
  // A band from an empty corner over the points.
  void Band(QPoint from, QPoint to) {
    QTest::mouseMove(Port(), from);
    QTest::mousePress(Port(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(Port(), from + (to - from) * i / 4);
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, to);
    QApplication::processEvents();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Port();
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
  }
};

TEST_F(OutsideEditKeys, TheControlsMenuKeysEditTheCircuitInTheProgramsWindow) {
  Place("Resistor_generic", {200, 160});
  ASSERT_EQ(Count(), 1);
  const std::string placed = Text();
  const std::string upright = Turn("R1");
  ASSERT_FALSE(upright.empty()) << placed;

  // Picked by a band, turned by the keys and back.
  Band({20, 20}, {400, 320});
  ASSERT_TRUE(Ctl()->PartSelectionExists());
  Key(Qt::Key_R, Qt::ControlModifier);
  const std::string turned = Turn("R1");
  EXPECT_NE(turned, upright);
  Key(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Turn("R1"), upright);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Turn("R1"), turned);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Turn("R1"), upright);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Turn("R1"), turned);
  Key(Qt::Key_Z, Qt::ControlModifier);

  // Deleted by the key, brought back by Ctrl+Z, taken again by Ctrl+Y.
  Band({20, 20}, {400, 320});
  Key(Qt::Key_Delete);
  EXPECT_EQ(Count(), 0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Count(), 1);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Count(), 0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Count(), 1);

  // Copied and pasted where the next click drops it; Space places one more like the last.
  Band({20, 20}, {400, 320});
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  Click({500, 160});
  EXPECT_EQ(Count(), 2);
  Key(Qt::Key_Space);
  Click({500, 320});
  EXPECT_EQ(Count(), 3);

  // Everything picked by Ctrl+A and cut by Ctrl+X; one Ctrl+Z brings all of it back.
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Count(), 0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Count(), 3);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
}

// A key the control's table lists but the control does nothing with goes to the program's item.
TEST_F(OutsideEditKeys, AKeyTheControlDoesNothingWithRunsTheProgramsItem) {
  int goes = 0;
  form->onGo = [&goes] { ++goes; };
  Key(Qt::Key_F5);
  EXPECT_EQ(goes, 1);
  // The control's own keys stay the control's.
  Place("Resistor_generic", {200, 160});
  ASSERT_EQ(Count(), 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Count(), 0);
  Key(Qt::Key_F5);
  EXPECT_EQ(goes, 2);
}

}  // namespace
}  // namespace zxtest
