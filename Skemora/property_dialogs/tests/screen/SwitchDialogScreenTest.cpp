// "Switch Properties" with its controlling part list and four model values, on a real X
// display (a virtual one started by xvfb-run), grabbed whole and compared with the model
// group's own rendering.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "ScreenSupport.h"
#include "skemora/SwitchDialogs.h"

namespace skemora {
namespace {

TEST(SwitchDialogOnScreen, TheVoltageSwitchDialogIsDrawn) {
  ASSERT_ON_X_DISPLAY();

  SwitchEdit edit;
  edit.title = "S1";
  edit.mode = SwitchEdit::kAcrossPart;
  edit.controller = "R1";
  edit.parts = {"R1", "C1", "L1"};
  edit.nodes = {"in", "out"};
  edit.userCount = 2;
  edit.model.present = true;
  const char* texts[4] = {"1", "1Meg", "2.5", "0.1"};
  for (int i = 0; i < 4; ++i) edit.model.texts[i] = texts[i];
  CSwitchDlg dialog(edit);
  ASSERT_TRUE(screentest::ShowPainted(dialog));
  const QPixmap grab = screentest::GrabAndKeep(dialog, "switch-properties.png");
  ASSERT_FALSE(grab.isNull());

  EXPECT_EQ(dialog.ControlPartBox()->count(), 3);
  EXPECT_TRUE(dialog.ControlPartBox()->isEnabled());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.ModelValueEdit(i)->text(), texts[i]);
  screentest::ExpectShownAsOwn(grab, dialog.ModelGroup(), true);
}

}  // namespace
}  // namespace skemora
