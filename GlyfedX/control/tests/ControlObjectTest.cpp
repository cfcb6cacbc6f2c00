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

// The control as its class factory makes it: the module started, its dialogs installed.
std::unique_ptr<CglyfedXCtrl> Made() {
  auto* made = dynamic_cast<CglyfedXCtrl*>(CglyfedXCtrl::CreateObject({}));
  EXPECT_NE(made, nullptr);
  std::unique_ptr<CglyfedXCtrl> ctrl(made);
  ctrl->widget()->resize(300, 200);
  ctrl->widget()->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ctrl->widget()));
  return ctrl;
}

TEST(ControlObjectTest, TheFileOpenCommandRunsSelectSymbolOnItsOwnDocument) {
  WidgetApp();
  auto a = Made();
  auto b = Made();
  b->MakeCurrent();
  std::string title;
  WhenShown([&](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  a->OnFileOpenCommand();
  EXPECT_EQ(title, "Select Symbol");
  EXPECT_EQ(ControlModule().currentControl, a.get());
  EXPECT_EQ(GetActiveDocument(), a->m_pDocument);
  b->OnCloseWindow();
  EXPECT_EQ(ControlModule().currentControl, b.get());
}

TEST(ControlObjectTest, SetActiveDocFindsTheFrameOfTheTitledDocument) {
  WidgetApp();
  auto a = Made();
  auto b = Made();
  const platform::automation::Variant docA[] = {platform::automation::Variant("A")};
  const platform::automation::Variant docB[] = {platform::automation::Variant("B")};
  ASSERT_TRUE(a->Invoke(72, docA).ok());  // SetDocTitle
  ASSERT_TRUE(b->Invoke(72, docB).ok());
  EXPECT_EQ(a->m_pDocument->m_strDocTitle, "A");
  EXPECT_EQ(b->m_pDocument->m_strDocTitle, "B");
  // Called on B, the title of A's document makes A's frame active and A the current control.
  ASSERT_TRUE(b->Invoke(71, docA).ok());  // SetActiveDoc
  EXPECT_EQ(ControlModule().activeFrame, a->GetFrame());
  EXPECT_EQ(ControlModule().currentDocument, a->m_pDocument);
  EXPECT_EQ(ControlModule().currentControl, a.get());
  // A title no document has leaves the frame alone.
  const platform::automation::Variant none[] = {platform::automation::Variant("C")};
  ASSERT_TRUE(b->Invoke(71, none).ok());
  EXPECT_EQ(ControlModule().activeFrame, a->GetFrame());
}

}  // namespace
}  // namespace glyfedx
