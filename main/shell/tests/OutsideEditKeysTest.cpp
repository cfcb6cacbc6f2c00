// The schematic control's edit keys in the program as it starts for a user: starter parts chosen
// by name and dropped by clicks in the real control's view, picked by a band or a click, and
// turned, deleted, copied, pasted, undone and redone by the keys its menus name.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "RealControlFixture.h"
#include "StarterDatabase.h"
#include "TSchematicForm.h"
#include "platform/Settings.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

constexpr const char* kDatabaseKey = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database";

class OutsideEditKeys : public RealProgram {
 protected:
  void SetUp() override {
    QtApp();
    const fs::path starter = QCoreApplication::applicationDirPath().toStdString() + "/" +
                             zantrax::shell::kStarterDatabaseName;
    ASSERT_TRUE(fs::exists(starter)) << starter;
    const fs::path copy =
        TestDir() /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".mdb");
    fs::copy_file(starter, copy, fs::copy_options::overwrite_existing);
    earlier = platform::Settings::Registry().Get(kDatabaseKey, "PathName");
    platform::Settings::Registry().SetString(kDatabaseKey, "PathName", copy.string());
    RealProgram::SetUp();
    ASSERT_TRUE(form->m_database.IsOpen());
    ASSERT_NE(Form(), nullptr);
    QApplication::setActiveWindow(Port()->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Port()->window()));
    CircuitViewOf(Form())->setFocus();
  }
  void TearDown() override {
    RealProgram::TearDown();
    if (earlier)
      platform::Settings::Registry().SetString(kDatabaseKey, "PathName", *earlier);
    else
      platform::Settings::Registry().Remove(kDatabaseKey, "PathName");
  }

  zantrax::TSchematicForm* Form() { return StartupSchematicForm(*form); }
  zantrax::SchematicControl* Ctl() { return Form()->Document()->Ctl(); }
  QWidget* Port() { return CircuitViewOf(Form())->viewport(); }
  int Count() { return Ctl()->GetPartsListCount(); }
  std::string Text() {
    Form()->Document()->SelectCircuit();
    return std::string(Ctl()->GetEdifText());
  }
  // The orientation the circuit text gives the part.
  std::string Turn(const std::string& ref) {
    const std::regex row("\\(part [^\n]*\\(prop refname \"" + ref +
                         "\"\\)[^\n]*\\(prop orientation (-?\\d+)\\)");
    std::smatch m;
    const std::string text = Text();
    if (!std::regex_search(text, m, row)) return {};
    return m[1].str();
  }
  void Click(QPoint at) {
    QTest::mouseMove(Port(), at + QPoint(5, 3));
    QTest::mouseMove(Port(), at);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  // The device chosen by name and dropped by a click at the view point.
  void Place(const std::string& device, QPoint at) {
    Ctl()->ChoosePartByName(device);
    QApplication::processEvents();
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

  std::optional<std::string> earlier;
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
