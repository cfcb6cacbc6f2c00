// The RC low-pass drawn from the menus in the program as shipped, on the starter database, seen
// as a newcomer sees it: Home fits it into the view with room around it, clear of the sheet's
// rulers and the window's edges, and the Nodes button's net names stand clear of the parts'
// reference names and values.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <algorithm>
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

}  // namespace
}  // namespace zxtest
