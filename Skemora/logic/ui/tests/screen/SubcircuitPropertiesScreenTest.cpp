// "Set Subcircuit Properties" on a real X display (a virtual one started by xvfb-run), opened by
// the Qt logic dialogs over a subcircuit part holding an SR latch, grabbed while it is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/SubcircuitPropertiesDialog.h"
#include "skemora/TSubCkt.h"

namespace skemora {
namespace {

// Opens the subcircuit form over a part that has only a reference name, with the title, file name
// and latch text supplied through the form structure. A timer queued before the modal call reads
// the widgets from inside the dialog's event loop, saves the screen and cancels. The recorded
// values are then compared with what was put into the form.
TEST(SubcircuitPropertiesOnScreen, TheFormShowsTheNameTitleFileTextAndBothExpandButtons) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  TSubCkt part;
  part.SetRefName("X1");

  QtLogicDialogs dialogs;
  bool grabbed = false, shown = false;
  int dark = 0;
  std::string partName, title, file;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CSubcircuitPropertiesDlg*>(QApplication::activeModalWidget());
    // Without the expected dialog nothing is recorded, so the strings stay empty and the flags
    // false.
    if (!dialog) return;
    dialog->move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(300);
    partName = dialog->PartNameLabel()->text().toStdString();
    title = dialog->TitleEdit()->text().toStdString();
    file = dialog->FileNameEdit()->text().toStdString();
    // The editing button must be both visible and enabled, but for the probing button only
    // visibility is required.
    shown = dialog->TextEdit()->isVisible() && dialog->ExpandToEditButton()->isVisible() &&
            dialog->ExpandToEditButton()->isEnabled() &&
            dialog->ExpandForProbingButton()->isVisible();
    dark = platform::testing::SaveScreenOfWindow(*dialog, "subcircuit-properties.png", grabbed);
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  SubcircuitPropertiesForm form;
  // The form refers to the part by address, so the part is declared first and outlives the modal
  // call.
  form.part = &part;
  form.partName = "X1";
  form.title = "SR_LATCH";
  form.fileName = "/circuits/latch.ckt";
  // Both fields receive the same text, so the form opens with its current text equal to its
  // opening text. The text describes a latch with four ports, S, R, Q and QN, and two 7400 NAND
  // instances.
  form.text = form.openingText =
      "(subckt SR_LATCH\r\n(Interface\r\n(port S)\r\n(port R)\r\n(port Q)\r\n(port QN)\r\n)\r\n"
      "(instance U1 (cellRef (string Nand 7400)))\r\n"
      "(instance U2 (cellRef (string Nand 7400)))\r\n)\r\n";
  // False is the result of the Cancel click; the comparisons below depend on the callback having
  // run during this call.
  EXPECT_FALSE(dialogs.EditSubcircuitProperties(form));
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(partName, "X1");
  EXPECT_EQ(title, "SR_LATCH");
  EXPECT_EQ(file, "/circuits/latch.ckt");
  EXPECT_TRUE(shown);
  // The labels, the texts and the buttons leave dark pixels inside the frame.
  EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace skemora
