// Digital parts in the program as it starts for a user on the starter parts database: placed
// from the control's digital "Circuit Operations" menu by clicks in its view, wired, and run on
// the control's own logic simulator through the automation a host drives it by. The output
// port reports its value to the host as the run reaches it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "platform/automation/Hosting.h"

namespace zxtest {
namespace {

namespace pa = platform::automation;

constexpr pa::DispId kDigitalInsertPortChange = 58;

class DigitalPartsRun : public NewcomerWalk {
 protected:
  void SetUp() override {
    NewcomerWalk::SetUp();
    if (HasFatalFailure()) return;
    FailOnMessages();
    Ctl()->control()->Advise(&host);
    Call("SetDigitalMode");
  }
  void TearDown() override {
    if (form && Form()) Ctl()->control()->Unadvise(&host);
    NewcomerWalk::TearDown();
  }

  pa::Variant Call(std::string_view name, std::vector<pa::Variant> args = {}) {
    const pa::CallResult r = Ctl()->control()->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name;
    return r.value;
  }
  // The view's context menu at an empty point, as a right click opens it; the entry of that
  // caption chosen, then the part dropped by a click at the next place. Its reference name,
  // empty when nothing was placed.
  std::string PlaceFromDigitalMenu(const QString& caption) {
    const QPoint empty(Port()->width() - 20, Port()->height() - 20);
    // The part joins the list as it begins to follow the pointer.
    const int before = Ctl()->GetPartsListCount();
    QString title;
    bool chosen = false;
    // The menu runs its own loop; the entry is chosen from inside it once the menu shows.
    QTimer pick;
    pick.setInterval(20);
    QObject::connect(&pick, &QTimer::timeout, [&] {
      QMenu* menu = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
      if (!menu) return;
      pick.stop();
      title = menu->title();
      QAction* entry = nullptr;
      for (QAction* a : menu->actions())
        if (a->text() == caption && a->isEnabled()) entry = a;
      menu->hide();
      if (!entry) return;
      entry->trigger();
      chosen = true;
    });
    pick.start();
    QTest::mouseMove(Port(), empty);
    QContextMenuEvent event(QContextMenuEvent::Mouse, empty, Port()->mapToGlobal(empty));
    QApplication::sendEvent(Port(), &event);
    QApplication::processEvents();
    EXPECT_EQ(title.toStdString(), "Circuit Operations");
    if (!chosen) {
      ADD_FAILURE() << "no entry " << caption.toStdString();
      return {};
    }
    dropped = Next();
    ClickAt(dropped);
    if (Ctl()->GetPartsListCount() != before + 1) {
      ADD_FAILURE() << caption.toStdString() << " placed nothing";
      FailOnMessages();
      return {};
    }
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }
  // The input port's own form, opened by a double click on the part where it was dropped, its
  // value typed as the user types it.
  void FillPortValue(QPoint at, const char* value) {
    bool filled = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      auto* edit = dialog ? dialog->findChild<QLineEdit*>("edit2372") : nullptr;
      auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
      if (!edit || !buttons) {
        if (dialog) dialog->close();
        return;
      }
      edit->selectAll();
      QTest::keyClicks(edit, value);
      filled = true;
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseDClick(Port(), Qt::LeftButton, {}, DrawnPixelNear(at));
    QApplication::processEvents();
    ASSERT_TRUE(filled) << "the port's form did not open";
  }
  // A logic reset, then the steps; the values the port reported, in order.
  std::vector<int> Run(const std::string& port, int steps) {
    changes.clear();
    Call("ResetDigitalSimulation", {pa::Variant(std::int16_t{0})});
    for (int i = 0; i < steps; ++i) Call("AdvanceTime");
    FailOnMessages();
    return changes[platform::AsciiLower(port)];
  }

  // An input port, an inverter and an output port from the menu, the port's form set to the
  // value, wired and run; the output port's last report is the value expected.
  void InvertedThroughMenus(const char* value, int expected) {
    const std::string in = PlaceFromDigitalMenu("Input Port");
    const QPoint inAt = dropped;
    const std::string inv = PlaceFromDigitalMenu("Inverter"), out = PlaceFromDigitalMenu("Output Port");
    ASSERT_FALSE(in.empty() || inv.empty() || out.empty());
    FailOnMessages();
    FillPortValue(inAt, value);
    if (HasFatalFailure()) return;
    // Wired with the wire tool from pin end to pin end, through a corner half way.
    const ScreenMap map = MapFromPins();
    if (HasFatalFailure()) return;
    QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
    QApplication::processEvents();
    for (const auto& [from, to] : {std::pair{Pin(map, in, "D"), Pin(map, inv, "A")},
                                   std::pair{Pin(map, inv, "Y"), Pin(map, out, "D")}}) {
      const int x = (from.x() + to.x()) / 2;
      DrawWire({from, QPoint(x, from.y()), QPoint(x, to.y()), to});
    }
    QTest::mouseClick(ToolButton("LMDSpeedButtonSelectTool"), Qt::LeftButton);
    QApplication::processEvents();
    FailOnMessages();
    const std::vector<int> seen = Run(out, 2);
    ASSERT_FALSE(seen.empty()) << "the output port reported nothing";
    EXPECT_EQ(seen.back(), expected);
  }

  QPoint dropped;
  std::map<std::string, std::vector<int>> changes;
  pa::EventHandler host{{kDigitalInsertPortChange}, [this](pa::DispId, pa::EventArgs args) {
                          changes[platform::AsciiLower(args.Text(0))].push_back(
                              static_cast<int>(args.I4(2)));
                        }};
};

// The input port's form set to 1 (and to 0): the output port shows 0 (and 1) after the run
// through the inverter.
TEST_F(DigitalPartsRun, AnInputPortOfOneGivesZeroThroughTheInverter) { InvertedThroughMenus("1", 0); }
TEST_F(DigitalPartsRun, AnInputPortOfZeroGivesOneThroughTheInverter) { InvertedThroughMenus("0", 1); }

// A clock into a D flip-flop whose inverted output feeds its D input: the output port on Q
// toggles at every rising clock edge, preset and clear held high by the supply.
TEST_F(DigitalPartsRun, AClockIntoADFlipFlopToggles) {
  const std::string clock = PlaceFromDigitalMenu("Clock"), dff = PlaceFromDigitalMenu("D flip flop"),
                    vcc = PlaceFromDigitalMenu("Vcc (power source)"), out = PlaceFromDigitalMenu("Output Port");
  ASSERT_FALSE(clock.empty() || dff.empty() || vcc.empty() || out.empty());
  const std::string text = Wired(Text(), {{"ck", {clock + ":D", dff + ":Ck"}},
                                          {"fb", {dff + ":Q'", dff + ":D"}},
                                          {"hi", {vcc + ":D", dff + ":S", dff + ":R"}},
                                          {"q", {dff + ":Q", out + ":D"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  FailOnMessages();
  const std::vector<int> seen = Run(out, 40);
  ASSERT_GE(seen.size(), 3u) << "the flip-flop did not toggle";
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
}

}  // namespace
}  // namespace zxtest
