// The analog "Edit Device Defects" form over a part of three pins, the second inactive and the
// third shorted and grounded, on a real X display (a virtual one started by xvfb-run), grabbed
// whole from the screen; its pin list and shorted pins are compared with their own rendering.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

#include "ScreenSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/DefectDialogs.h"

namespace skemora {
namespace {

TEST(DefectDialogsOnScreen, TheActivePinsAndTheShortedOnesAreShown) {
  ASSERT_ON_X_DISPLAY();
  CBehavior behavior;
  for (const char* name : {"1", "2", "3"}) {
    auto* pin = new CBehPin(name, name, name[0] == '2' ? 0 : 1);
    pin->SetListIndex(behavior.pins.Add(pin));
    pin->Retain();
  }
  behavior.pins.GetAt(2)->defectFlags[CBehPin::kDefectShorted] = 1;
  behavior.pins.GetAt(2)->defectFlags[CBehPin::kDefectGrounded] = 1;
  DeviceDefectsEdit edit;
  edit.pinOwner = &behavior;
  CDeviceDefectsDlg dialog(edit);
  ASSERT_TRUE(screentest::ShowPainted(dialog));
  EXPECT_EQ(dialog.ShortedPins()->text(), "3");
  const QPixmap grab = screentest::GrabAndKeep(dialog, "edit-device-defects.png");
  ASSERT_FALSE(grab.isNull());
  screentest::ExpectShownAsOwn(grab, dialog.PinList(), true);
  screentest::ExpectShownAsOwn(grab, dialog.ShortedPins(), true);
}

}  // namespace
}  // namespace skemora
