// Choose Part in the program as shipped: Ctrl+Shift+C in the schematic opens the control's
// "Choose Part" form on the program's parts database; a device named there and OK follows the
// pointer, and a click drops it into the circuit the next deck is made from.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <string>

#include "DrawnByClicks.h"
#include "platform/WidgetTestSupport.h"

namespace zxtest {
namespace {

using platform::testing::WhenShown;

class ChoosePartRun : public NewcomerWalk {};

TEST_F(ChoosePartRun, ControlShiftCChoosesANamedPartThatAClickDrops) {
  if (HasFatalFailure()) return;
  QString caption, database;
  int manufacturers = 0, categories = 0;
  WhenShown([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    database = dialog.findChild<QLabel*>("2591")->text();
    manufacturers = dialog.findChild<QComboBox*>("2198")->count();
    categories = dialog.findChild<QComboBox*>("2109")->count();
    dialog.findChild<QLineEdit*>("2311")->setText("Resistor_generic");
    if (const char* dir = std::getenv("ZX_SCREEN_DIR"))
      dialog.grab().save(QString("%1/choose-part.png").arg(dir));
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  const int before = SheetCtl()->GetPartsListCount();
  QTest::keyClick(CircuitViewOf(Sheet()), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(caption, "Choose Part");
  EXPECT_EQ(database.toStdString(), this->database.string());
  // The starter database lists categories and no manufacturers.
  EXPECT_GT(categories, 0);
  EXPECT_EQ(manufacturers, 0);
  ClickAt(QPoint(200, 160), QPoint(-30, -30));
  ASSERT_EQ(SheetCtl()->GetPartsListCount(), before + 1);
  EXPECT_EQ(std::string(SheetCtl()->GetPartRefname(static_cast<std::int16_t>(before))), "R1");
  EXPECT_NE(Body().find("R1 "), std::string::npos) << Body();
}

}  // namespace
}  // namespace zxtest
