// Undo of wiring in the program as shipped: an RC low-pass drawn by clicks in the real control's
// view; Ctrl+Z on its last wire gives back the nets the circuit had before that wire, in the
// deck the next run takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "DrawnByClicks.h"

namespace zxtest {
namespace {

using WiringUndo = NewcomerWalk;

TEST_F(WiringUndo, CtrlZOnTheLastWireGivesTheDeckTheNetsOfBeforeIt) {
  if (HasFatalFailure()) return;
  const DrawnRc rc = PlaceRc();
  if (HasFailure()) return;
  WireRc(rc, 3);
  const std::string three = Body();
  WireRc(rc, 4);
  const std::string four = Body();
  ASSERT_NE(four, three) << "the last wire joins the source's - to the ground";
  platform::testing::Messages().Clear();

  QTest::keyClick(CircuitViewOf(Sheet()), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(Body(), three);
  // Redo lays it again.
  form->RunMenuHandler("Redo1Click");
  QApplication::processEvents();
  EXPECT_EQ(Body(), four);
}

}  // namespace
}  // namespace zxtest
