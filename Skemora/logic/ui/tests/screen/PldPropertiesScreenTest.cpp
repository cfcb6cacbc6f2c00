// "PLD properties" on a real X display (a virtual one started by xvfb-run), opened by the Qt
// logic dialogs over a PLD part compiled from PALASM-style equations, grabbed from the screen
// while it is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/PldPropertiesDialog.h"
#include "skemora/TPLDevice.h"
#include "skemora/TPLDmodel.h"

namespace skemora {
namespace {

// Compiles a small PALASM source into a PLD part, opens its properties form modally and compares
// what the form showed with the part's data. The modal call blocks, so a zero-delay timer is
// queued first and fires in the dialog's event loop. There it copies widget states into locals,
// grabs the window and clicks Cancel. The locals are checked after the modal call has returned.
TEST(PldPropertiesOnScreen, TheFormShowsTheFileItsFormatAndTheDisabledInitialState) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  // The pointer is tested before it is dereferenced, so an unset DISPLAY and an empty one both
  // fail here with the hint.
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  TPLDevice part;
  part.InitNewPart();
  part.SetRefName("U1");
  auto* model = new TPLDmodel;
  model->pldType = TPLDmodel::kPalasmEquations;
  model->text =
      "CHIP TEST PAL16R4\r\nPIN 1 A\r\nPIN 2 B\r\nPIN 14 Q1 REGISTERED\r\nEQUATIONS\r\nQ1 = A * B\r\n";
  model->dataFilePath = "pld/test.txt";
  part.SetBehavior(model);
  // The form is meant to open over a compiled part, so a failed compile ends the test before any
  // dialog appears.
  ASSERT_TRUE(model->Recompile());
  ASSERT_EQ(part.inputPinCount, 3);

  QtLogicDialogs dialogs;
  bool grabbed = false, palasmChosen = false, initialStateOff = false, buttonsOn = false;
  int dark = 0;
  std::string caption, file;
  // Capturing by reference is sound because the locals live in the test body, which waits in the
  // modal call while this runs.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CPLDPropertiesDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Exposed means the window is mapped, not that its contents are painted; the pause lets
    // drawing finish before the grab.
    QTest::qWait(300);
    caption = dialog->windowTitle().toStdString();
    file = dialog->FileNameLabel()->text().toStdString();
    // Visibility has to be read while the form is up, since a closed dialog reports its children
    // as not visible.
    palasmChosen = dialog->FormatButton(TPLDmodel::kPalasmEquations)->isChecked() &&
                   dialog->FormatButton(TPLDmodel::kPalasmEquations)->isVisible();
    initialStateOff = dialog->InitialStateButton()->isVisible() &&
                      !dialog->InitialStateButton()->isEnabled();
    buttonsOn = dialog->SetDataFileButton()->isEnabled() && dialog->EditDataFileButton()->isEnabled() &&
                dialog->ReloadButton()->isEnabled() && dialog->PowerButton()->isEnabled();
    dark = platform::testing::SaveScreenOfWindow(*dialog, "pld-properties.png", grabbed);
    // Cancel ends the modal loop, and that is why the edit call below returns false.
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  PldPropertiesForm form;
  form.part = &part;
  form.refName = "U1";
  form.modelName = "PAL16R4";
  form.fileName = model->dataFilePath;
  form.format = model->pldType;
  EXPECT_FALSE(dialogs.EditPldProperties(form));
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(caption, "PLD properties");
  EXPECT_EQ(file, "pld/test.txt");
  EXPECT_TRUE(palasmChosen);
  EXPECT_TRUE(initialStateOff);
  EXPECT_TRUE(buttonsOn);
  // The labels, the texts and the buttons leave dark pixels inside the frame.
  EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace skemora
