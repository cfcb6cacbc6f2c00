// The wire tool on the start-up schematic of the program as shipped: a click on a pin joins the
// wire there and the drawing goes on, and while it goes on the main window's status bar says
// how a wire ends; Escape, a double click and the right button each end it, and the hint goes
// with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <sstream>
#include <utility>
#include <string>

#include "DrawnByClicks.h"

namespace zxtest {
namespace {

constexpr const char* kHint =
    "Drawing a wire: each click adds a corner or joins a pin or wire; Escape, a double click or "
    "the right button ends the wire.";

class WireToolHint : public NewcomerWalk {
 protected:
  void SetUp() override {
    NewcomerWalk::SetUp();
    // The pointer may still stand where an earlier test left it, on the first place: moved
    // away, its move onto that place is seen.
    if (!HasFatalFailure()) QTest::mouseMove(Port(), QPoint(1, 1));
  }
  std::string Said() const { return form->StatusLine->currentMessage().toStdString(); }
};

TEST_F(WireToolHint, TheStatusBarSaysHowAWireEndsWhileOneIsDrawn) {
  if (HasFatalFailure()) return;
  const std::string v = PlaceNext("Voltage_Source"), r = PlaceNext("Resistor_generic"),
                    g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || g.empty());
  FailOnMessages();
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  const QPoint plus = Pin(map, v, "+"), one = Pin(map, r, "1"), two = Pin(map, r, "2");
  QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(SheetCtl()->GiveActiveCursor(), 1) << "the wire tool";
  EXPECT_NE(Said(), kHint) << "the hint before any wire is drawn";

  const struct {
    const char* how;
    std::function<void(QPoint)> end;
  } endings[] = {
      {"Escape", [&](QPoint) { QTest::keyClick(CircuitViewOf(Sheet()), Qt::Key_Escape); }},
      {"a double click",
       [&](QPoint at) { QTest::mouseDClick(SheetPort(), Qt::LeftButton, {}, at); }},
      {"the right button",
       [&](QPoint at) { QTest::mouseClick(SheetPort(), Qt::RightButton, {}, at); }},
  };
  for (const auto& e : endings) {
    SCOPED_TRACE(e.how);
    // From the source's pin to the resistor's first pin, which joins the wire there: the
    // drawing goes on, and the bar says so and how to end it.
    ClickAt(plus, QPoint(-7, -5));
    EXPECT_EQ(Said(), kHint);
    const QPoint corner(plus.x(), one.y() - 40);
    ClickAt(corner, QPoint(-7, -5));
    ClickAt(QPoint(one.x(), corner.y()), QPoint(-7, -5));
    ClickAt(one, QPoint(-7, -5));
    EXPECT_EQ(Said(), kHint) << "the click on the pin ended the drawing";
    e.end(one);
    QApplication::processEvents();
    EXPECT_TRUE(Said().empty()) << Said();
    // The next click starts a new wire rather than carrying this one on.
    ClickAt(two, QPoint(-7, -5));
    EXPECT_EQ(Said(), kHint);
    QTest::keyClick(CircuitViewOf(Sheet()), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(Said().empty()) << Said();
  }
  QTest::mouseClick(ToolButton("LMDSpeedButtonSelectTool"), Qt::LeftButton);
  QApplication::processEvents();
  // The source's "+" and the resistor's first pin are one net; its second pin is not on it.
  const auto nodes = [&](const std::string& part) {
    std::istringstream lines(Body());
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string name, a, b;
      words >> name >> a >> b;
      if (platform::IEquals(name, part)) return std::pair{a, b};
    }
    return std::pair{std::string(), std::string()};
  };
  const auto [vPlus, vMinus] = nodes(v);
  const auto [r1, r2] = nodes(r);
  EXPECT_FALSE(vPlus.empty());
  EXPECT_EQ(vPlus, r1);
  EXPECT_NE(r2, r1);
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
