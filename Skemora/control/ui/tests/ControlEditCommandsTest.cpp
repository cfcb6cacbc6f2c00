// The edit commands of the built library as a user meets them: a resistor in the hosted
// control's circuit view picked by a click, turned, mirrored and deleted by the keys and the
// part menu (the command ids the host's menus send), undone and redone, then copied and pasted
// through the module scrap; the circuit text the host reads back tells each step.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <regex>
#include <string>

#include "HostedControlSupport.h"

namespace skemora {
namespace {

using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

// The parts of the circuit text named so.
int PartsNamed(const std::string& text, const std::string& name) {
  const std::string key = "(prop refname \"" + name + "\")";
  int n = 0;
  for (std::size_t at = text.find("(part "); at != std::string::npos;
       at = text.find("(part ", at + 1)) {
    const std::size_t end = text.find('\n', at);
    if (text.substr(at, end - at).find(key) != std::string::npos) ++n;
  }
  return n;
}

// The orientation written for the only part of the text; -1 when there is none.
int Orientation(const std::string& text) {
  std::smatch m;
  static const std::regex prop(R"(\(prop orientation (-?\d+)\))");
  return std::regex_search(text, m, prop) ? std::stoi(m[1]) : -1;
}

struct HostedEdit {
  HostedEdit() {
    DrawnCircuit c;
    c.DrawSymbols();
    c.TwoPin("R1", "RESISTOR", "1k");
    control.SendCircuit(c.Text(), 1000);
    QApplication::processEvents();
    view = control.widget()->findChild<QAbstractScrollArea*>("circuitView");
    window = control.widget()->window();
  }
  std::string Circuit() { return control.Text("GetEdifText"); }
  QWidget* Port() const { return view->viewport(); }
  QPoint Centre() const { return Port()->rect().center(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(view, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }
  // The part menu of the part under the point, its action of the command triggered.
  void PartMenuCommand(QPoint at, int command) {
    bool found = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions())
        if (action->data().toInt() == command && action->isEnabled()) {
          found = true;
          action->trigger();
        }
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Port()->mapToGlobal(at));
    QApplication::sendEvent(Port(), &event);
    QApplication::processEvents();
    EXPECT_TRUE(found) << command;
    // The keys go to the view again once the menu has gone.
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    view->setFocus();
  }

  ProgIdControl control;
  QAbstractScrollArea* view = nullptr;
  QWidget* window = nullptr;
};

TEST_F(HostedLibraryTest, APickedPartTurnsMirrorsGoesAndComesBackByTheUsersCommands) {
  HostedEdit h;
  ASSERT_NE(h.view, nullptr);
  QApplication::setActiveWindow(h.window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(h.window));
  h.view->setFocus();
  h.Key(Qt::Key_Home);  // the resistor fills the window, centred
  ASSERT_EQ(Orientation(h.Circuit()), 0);

  QTest::mouseClick(h.Port(), Qt::LeftButton, {}, h.Centre());
  h.Key(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Orientation(h.Circuit()), 1);
  h.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Orientation(h.Circuit()), 0);
  h.Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Orientation(h.Circuit()), 1);

  h.PartMenuCommand(h.Centre(), 534);  // Flip Horizontal
  EXPECT_NE(h.Circuit().find("(prop flipx true)"), std::string::npos) << h.Circuit();
  h.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(h.Circuit().find("(prop flipx true)"), std::string::npos);

  h.Key(Qt::Key_Home);
  QTest::mouseClick(h.Port(), Qt::LeftButton, {}, h.Centre());
  h.Key(Qt::Key_Delete);
  EXPECT_EQ(PartsNamed(h.Circuit(), "R1"), 0) << h.Circuit();
  h.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PartsNamed(h.Circuit(), "R1"), 1) << h.Circuit();
}

TEST_F(HostedLibraryTest, ACopiedPartPastesThroughTheModuleScrapAsAPartOfItsOwn) {
  HostedEdit h;
  ASSERT_NE(h.view, nullptr);
  QApplication::setActiveWindow(h.window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(h.window));
  h.view->setFocus();
  h.Key(Qt::Key_Home);
  QTest::mouseClick(h.Port(), Qt::LeftButton, {}, h.Centre());
  h.Key(Qt::Key_C, Qt::ControlModifier);
  h.Key(Qt::Key_V, Qt::ControlModifier);
  const QPoint drop = h.Centre() + QPoint(0, h.Port()->height() / 3);
  QTest::mouseMove(h.Port(), drop);
  QTest::mouseClick(h.Port(), Qt::LeftButton, {}, drop);
  const std::string text = h.Circuit();
  EXPECT_EQ(PartsNamed(text, "R1"), 1) << text;
  EXPECT_EQ(PartsNamed(text, "R2"), 1) << text;
  h.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PartsNamed(h.Circuit(), "R2"), 0);
}

}  // namespace
}  // namespace skemora
