// The monostable's pulse-width form under offscreen Qt, driven with QTest while the model's
// triggering edit runs it modally through the installed Qt seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/MonostableModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Queues keystrokes and clicks with OnDialog, then calls the model's EditTriggering, which returns
// only once the queued action has closed the modal form. What the form displayed is copied into
// fixture members while it is open, and the checks on model, document and messages follow after
// the call. SetUp installs the Qt dialogs before the model exists, and TearDown puts the previous
// ones back because the seam holds the address of a fixture member.
class PulseWidthDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    RegisterLogicModels();
    previous_ = SetLogicDialogs(&dialogs_);
    model = dynamic_cast<T74123*>(CreateDigitalModel(104));
    ASSERT_NE(model, nullptr);
    bench = std::make_unique<testing::ModelBench>(model);
  }
  void TearDown() override { SetLogicDialogs(previous_); }

  // While the next modal dialog is open: the action on it.
  void OnDialog(std::function<void(CPulseWidthDlg&)> action) {
    // The zero timer fires in the next event loop to run, which is the form's own, so OnDialog has
    // to come before EditTriggering. The action is captured by value because OnDialog returns
    // first.
    QTimer::singleShot(0, [this, action] {
      auto* dialog = qobject_cast<CPulseWidthDlg*>(QApplication::activeModalWidget());
      seen = dialog != nullptr;
      if (!dialog) return;
      // Read before the action runs, since typing replaces the text.
      shownText = dialog->WidthEdit()->text().toStdString();
      caption = dialog->windowTitle().toStdString();
      label = dialog->Label()->text().toStdString();
      action(*dialog);
    });
  }
  static void Type(CPulseWidthDlg& dialog, const char* text) {
    // Selecting everything makes the first key replace the old width instead of adding to it.
    dialog.WidthEdit()->selectAll();
    QTest::keyClicks(dialog.WidthEdit(), text);
  }
  static void Press(CPulseWidthDlg& dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog.Buttons()->button(which), Qt::LeftButton);
  }

  QtLogicDialogs dialogs_;
  LogicDialogs* previous_ = nullptr;
  T74123* model = nullptr;
  std::unique_ptr<testing::ModelBench> bench;
  bool seen = false;
  std::string shownText, caption, label;
};

TEST_F(PulseWidthDialog, OkSetsTheTypedWidthAndResetsTheModel) {
  model->triggered = 1;
  OnDialog([](CPulseWidthDlg& d) {
    Type(d, "250n");
    Press(d, QDialogButtonBox::Ok);
  });
  model->EditTriggering();
  ASSERT_TRUE(seen);
  EXPECT_EQ(shownText, "100ns");
  EXPECT_EQ(caption, "Edit Triggering Parameters");
  EXPECT_EQ(label, "Actual Pulse Width");
  EXPECT_EQ(model->pulseWidth.GetText(), "250n");
  // Ten ticks make a nanosecond: 250 ns is 2500 ticks.
  EXPECT_EQ(model->pulseWidth.GetTicks(), 2500);
  EXPECT_EQ(model->triggered, 0);
  EXPECT_TRUE(bench->doc.IsModified());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PulseWidthDialog, AZeroWidthIsRefusedWithItsMessageAndCancelChangesNothing) {
  OnDialog([](CPulseWidthDlg& d) {
    Type(d, "0");
    Press(d, QDialogButtonBox::Ok);
  });
  model->EditTriggering();
  ASSERT_TRUE(seen);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Illegal value for pulse width."});
  // The refused zero does not bring back the 100ns a new model shows: the width is now 50n, and
  // the second opening shows that.
  EXPECT_EQ(model->pulseWidth.GetText(), "50n");
  Messages().Clear();
  bench->doc.SetModifiedFlag(false);
  model->triggered = 1;
  // Cleared so that the check below speaks for the second opening alone.
  seen = false;
  OnDialog([](CPulseWidthDlg& d) {
    Type(d, "900n");
    Press(d, QDialogButtonBox::Cancel);
  });
  model->EditTriggering();
  ASSERT_TRUE(seen);
  EXPECT_EQ(shownText, "50n");
  EXPECT_EQ(model->pulseWidth.GetText(), "50n");
  EXPECT_EQ(model->triggered, 1);
  EXPECT_FALSE(bench->doc.IsModified());
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
