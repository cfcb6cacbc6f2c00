// The RC low-pass drawn from the menus in the program as shipped, on the starter database, seen
// as a newcomer sees it: Home fits it into the view with room around it, clear of the sheet's
// rulers and the window's edges, and the Nodes button's net names stand clear of the parts'
// reference names and values.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "DrawnByClicks.h"

namespace zxtest {
namespace {

class DrawnRcView : public NewcomerWalk {
 protected:
  void SetUp() override {
    NewcomerWalk::SetUp();
    if (HasFatalFailure()) return;
    rc = PlaceRc();
    if (HasFailure()) return;
    WireRc(rc);
    if (HasFailure()) return;
    SheetCtl()->SetParamValue(rc.r, "resistance", "1k", 1);
    SheetCtl()->SetParamValue(rc.c, "capacitance", "1u", 1);
    FailOnMessages();
  }

  // Home pressed in the view, as a user fits the circuit.
  void PressHome() {
    QWidget* view = CircuitViewOf(Sheet());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    QApplication::processEvents();
  }

  DrawnRc rc;
};

// The sheet's ruler strips along the view's top and left edges, in pixels with their edge line.
constexpr int kRulerStrip = 96 / 5 + 2;

// The span of what the view draws for the circuit: every pixel that is neither the sheet's
// white nor a grid dot's grey, outside the ruler strips.
QRect Ink(const QImage& image) {
  QRect span;
  for (int y = kRulerStrip; y < image.height(); ++y)
    for (int x = kRulerStrip; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (c != qRgb(255, 255, 255) && c != qRgb(128, 128, 128)) span |= QRect(x, y, 1, 1);
    }
  return span;
}

// Home after the circuit was scrolled into the view's corner: the whole circuit, its parts'
// names and values with it, in the middle of the view, filling it but for a margin on every
// side that keeps it clear of the rulers and the window's edges.
TEST_F(DrawnRcView, HomeFitsTheCircuitWithRoomAroundIt) {
  if (HasFatalFailure()) return;
  auto* view = qobject_cast<QAbstractScrollArea*>(CircuitViewOf(Sheet()));
  ASSERT_NE(view, nullptr);
  // Moved by the scroll bars so that its parts touch the left and top rulers.
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 60);
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 60);
  QApplication::processEvents();
  PressHome();
  const QImage image = SheetPort()->grab().toImage();
  const QRect ink = Ink(image);
  ASSERT_FALSE(ink.isEmpty()) << "nothing drawn";
  const int room = 16;
  EXPECT_GE(ink.left() - kRulerStrip, room) << "left";
  EXPECT_GE(ink.top() - kRulerStrip, room) << "top";
  EXPECT_GE(image.width() - 1 - ink.right(), room) << "right";
  EXPECT_GE(image.height() - 1 - ink.bottom(), room) << "bottom";
  EXPECT_TRUE(ink.width() > image.width() / 2 || ink.height() > image.height() / 2)
      << ink.width() << " x " << ink.height() << " in " << image.width() << " x "
      << image.height();
}

// The pixels of the parts' names (dark red) and values (dark green), anti-aliased shades too;
// the pins' ends (pure green) are not texts.
std::vector<QPoint> PartTextPixels(const QImage& image) {
  std::vector<QPoint> found;
  for (int y = kRulerStrip; y < image.height(); ++y)
    for (int x = kRulerStrip; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      const bool name = qRed(c) > qGreen(c) + 40 && qRed(c) > qBlue(c) + 40 && qRed(c) < 200;
      const bool value = c != kPinDot && qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
      if (name || value) found.emplace_back(x, y);
    }
  return found;
}

// The groups of the points lying within three pixels of one another.
std::vector<std::vector<QPoint>> Groups(const std::vector<QPoint>& points) {
  std::vector<int> group(points.size(), -1);
  std::vector<std::vector<QPoint>> groups;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (group[i] >= 0) continue;
    group[i] = static_cast<int>(groups.size());
    groups.push_back({});
    std::vector<std::size_t> stack{i};
    while (!stack.empty()) {
      const std::size_t k = stack.back();
      stack.pop_back();
      groups.back().push_back(points[k]);
      for (std::size_t j = 0; j < points.size(); ++j)
        if (group[j] < 0 && std::abs(points[j].x() - points[k].x()) <= 3 &&
            std::abs(points[j].y() - points[k].y()) <= 3) {
          group[j] = group[i];
          stack.push_back(j);
        }
    }
  }
  return groups;
}

// The Nodes button on the fitted circuit: a name beside each pin of the two named nets, none
// on a part's name or value or within two pixels of one, and each nearer its own pin than any
// other pin, so that it names that pin's net.
TEST_F(DrawnRcView, TheNodeNamesStandClearOfThePartsTextsBesideTheirOwnPins) {
  if (HasFatalFailure()) return;
  PressHome();
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  auto* nodes = form->findChild<QToolButton*>("LMDSpdBtnShowNodeNames");
  ASSERT_NE(nodes, nullptr);
  const QImage bare = SheetPort()->grab().toImage();
  QTest::mouseClick(nodes, Qt::LeftButton);
  QApplication::processEvents();
  const QImage named = SheetPort()->grab().toImage();
  ASSERT_EQ(named.size(), bare.size());
  std::vector<QPoint> drawn;  // what the names draw
  for (int y = 0; y < named.height(); ++y)
    for (int x = 0; x < named.width(); ++x)
      if (named.pixel(x, y) != bare.pixel(x, y)) drawn.emplace_back(x, y);
  ASSERT_FALSE(drawn.empty()) << "the Nodes button showed no name";

  const std::vector<QPoint> texts = PartTextPixels(bare);
  ASSERT_GT(texts.size(), 50u) << "no part's name or value is drawn";
  int near = 0;
  QPoint first;
  for (const QPoint d : drawn)
    for (const QPoint t : texts)
      if (std::abs(d.x() - t.x()) <= 2 && std::abs(d.y() - t.y()) <= 2) {
        if (near++ == 0) first = d;
        break;
      }
  EXPECT_EQ(near, 0) << "a node name drawn on or against a part's text, first at " << first.x()
                     << "," << first.y();

  // One name per pin of a named net (the ground's has none), each nearest to its own pin.
  struct PinAt {
    std::string part, pin;
    bool named;
    QPoint at;
  };
  std::vector<PinAt> pins = {{rc.v, "+", true, {}},     {rc.v, "-", false, {}},
                             {rc.r, "1", true, {}},     {rc.r, "2", true, {}},
                             {rc.c, rc.cTop, true, {}}, {rc.c, rc.cBottom, false, {}},
                             {rc.g, "g", false, {}}};
  for (PinAt& pin : pins) pin.at = Pin(map, pin.part, pin.pin);
  std::map<std::string, int> namesAt;
  for (const std::vector<QPoint>& name : Groups(drawn)) {
    QPoint middle;
    for (const QPoint p : name) middle += p;
    middle /= static_cast<int>(name.size());
    const PinAt* nearest = nullptr;
    for (const PinAt& pin : pins)
      if (!nearest || (pin.at - middle).manhattanLength() < (nearest->at - middle).manhattanLength())
        nearest = &pin;
    ++namesAt[nearest->part + ":" + nearest->pin];
  }
  for (const PinAt& pin : pins)
    EXPECT_EQ((namesAt[pin.part + ":" + pin.pin]), pin.named ? 1 : 0)
        << "names nearest to " << pin.part << ":" << pin.pin;
}

}  // namespace
}  // namespace zxtest
