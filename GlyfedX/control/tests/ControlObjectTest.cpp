// The control class itself, as the framework of its library drives it: the Properties verb, the
// property exchange, its identity and the window messages.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include "common/GlyfedxDispatch.h"
#include "glyfedx/CGlyfedView.h"
#include "glyfedx/CglyfedXCtrl.h"
#include "glyfedx/CglyfedXPropPage.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace glyfedx {
namespace {

namespace gd = common::glyfedx_dispatch;
using platform::automation::PropExchange;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

TEST(ControlObjectTest, ThePropertiesVerbShowsThePageGeneral) {
  WidgetApp();
  CglyfedXCtrl ctrl;
  std::string title, page;
  WhenShown([&](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    for (QWidget* w : dialog.findChildren<QWidget*>())
      if (w->objectName() == "glyfedXPropPage") page = w->windowTitle().toStdString();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(ctrl.OnProperties());
  EXPECT_EQ(title, "GlyfedX Control Properties");
  EXPECT_EQ(page, "General");
  EXPECT_EQ(CglyfedXPropPage::GetHelpFile(), "GlyfedX.HLP");
  EXPECT_EQ(ctrl.GetPropPageIDs(), std::vector<platform::automation::Guid>{gd::kPropertyPageClassId});
}

TEST(ControlObjectTest, ThePropertyExchangeStoresTheVersionOnly) {
  WidgetApp();
  CglyfedXCtrl ctrl;
  for (PropExchange::Mode mode : {PropExchange::Mode::Save, PropExchange::Mode::Reset}) {
    PropExchange px;
    px.mode = mode;
    ctrl.DoPropExchange(px);
    EXPECT_EQ(px.versionMajor, 1);
    EXPECT_EQ(px.versionMinor, 0);
  }
  PropExchange load;
  load.mode = PropExchange::Mode::Load;
  load.versionMajor = 7;
  ctrl.DoPropExchange(load);
  EXPECT_EQ(load.versionMajor, 7);
  EXPECT_EQ(ctrl.GetMiscStatus(), 0x20191u);
  EXPECT_EQ(ctrl.GetUserTypeName(), "GlyfedX Control");
}

TEST(ControlObjectTest, TheFrameIsTheActiveOneAndLeavesTheModuleWithItsWindow) {
  WidgetApp();
  auto ctrl = std::make_unique<CglyfedXCtrl>();
  ctrl->widget()->resize(300, 200);
  ctrl->widget()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ctrl->widget()));
  CChildFrame* frame = ctrl->GetFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(ControlModule().frames, std::vector<CChildFrame*>{frame});
  EXPECT_EQ(ControlModule().activeFrame, frame);
  EXPECT_EQ(GetActiveDocument(), ctrl->m_pDocument);
  // The frame fills the window inside its border, and the view fills the frame.
  EXPECT_EQ(frame->geometry(), ctrl->widget()->contentsRect());
  ctrl->widget()->resize(400, 260);
  EXPECT_EQ(frame->geometry(), ctrl->widget()->contentsRect());
  EXPECT_EQ(frame->GetActiveView()->geometry(), frame->rect());
  // The destroyed window leaves no modified document and no frame behind.
  ctrl->m_pDocument->SetModifiedFlag(true);
  ctrl.reset();
  EXPECT_TRUE(ControlModule().frames.empty());
  EXPECT_EQ(ControlModule().activeFrame, nullptr);
  EXPECT_EQ(ControlModule().currentControl, nullptr);
}

}  // namespace
}  // namespace glyfedx
