// "Clock Properties" under offscreen Qt, driven with QTest while the clock part's properties
// command runs it modally through the installed Qt seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktView.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ClockModel.h"
#include "skemora/ClockPropertiesDialog.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/MonostablePart.h"
#include "skemora/PartClasses.h"
#include "skemora/PortParts.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::LogicCircuit;

// Records the run modes it is asked to arm instead of starting a timer, so a test can check that a
// paused run was resumed.
class StepTimerView final : public CCktView {
 public:
  using CCktView::CCktView;
  void ArmLogicStep(int runMode) override { armed.push_back(runMode); }
  std::vector<int> armed;
};

// Puts one clock part into a circuit and runs its properties command. OnDialog must be called
// before EditModelProperties, which blocks while the dialog is open.
class ClockDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    // The message recorder is shared between tests, so texts left by an earlier one would spoil
    // the exact comparisons here.
    Messages().Clear();
    RegisterLogicParts();
    previous_ = SetLogicDialogs(&dialogs_);
    c.doc.AddView(&view);
    // The clock part as the part-class registry makes it for a clock model.
    auto symbol = std::make_unique<CSymbolTemplate>("CLOCKSYM");
    auto* pin = new CPin("port");
    symbol->AddGraphic(-1, pin);
    CPartTemplate definition(std::move(symbol), &c.doc);
    definition.SetBehavior(CreateDigitalModel(kClockClassID));
    std::unique_ptr<CPart> made = NewPartOfClass(definition.GetBehavior(), &definition, &c.doc);
    clock = dynamic_cast<TClock*>(made.get());
    // Checked before release(), so on a failed cast the unique pointer still owns the part and
    // frees it.
    ASSERT_NE(clock, nullptr);
    made.release();
    clock->SetRefName("C1");
    CCktDoc::AddToSharedList(c.doc.parts, clock);
    c.doc.m_stepInterval.SetInteger(100);
    // The reset comes last, once the clock is in the document's list and the step interval is set.
    c.doc.ResetDigitalSimulation(0);
  }
  void TearDown() override {
    SetLogicDialogs(previous_);
    // The view is a member destroyed before the circuit, so it is taken out of the document while
    // both still exist.
    c.doc.RemoveView(&view);
  }

  void OnDialog(std::function<void(CClockPropertiesDlg&)> action) {
    seen = false;
    QTimer::singleShot(0, [this, action] {
      auto* dialog = qobject_cast<CClockPropertiesDlg*>(QApplication::activeModalWidget());
      seen = dialog != nullptr;
      if (!dialog) return;
      caption = dialog->windowTitle().toStdString();
      // Name, period and pulse width are taken before the action types, so shown holds what the
      // dialog opened with.
      shown = {dialog->NameEdit()->text().toStdString(), dialog->PeriodEdit()->text().toStdString(),
               dialog->PulseWidthEdit()->text().toStdString()};
      // isHidden() reports whether the box itself was hidden, whatever the state of its parents.
      subcircuitBoxShown = !dialog->SubcircuitPort()->isHidden();
      runModeWhileOpen = c.doc.m_logicRunSpeed;
      action(*dialog);
    });
  }
  static void Type(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  static void Press(CClockPropertiesDlg& d, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(d.Buttons()->button(which), Qt::LeftButton);
  }
  // Times of the rising edges of the clock pin up to the time, 100 ticks a step.
  std::vector<std::int64_t> Rises(std::int64_t until) {
    std::vector<std::int64_t> rises;
    const TModelPin* pin = clock->ClockModel()->GetLogicPin(0);
    // Starting from the present level means a pin that is already high does not count as a rise.
    int level = pin->currentLevel;
    while (c.doc.m_logicTime < until) {
      c.doc.AdvanceTime();
      // A rise is a step that ends at level 1 after a different level, and it is recorded with the
      // time after the advance.
      if (pin->currentLevel == 1 && level != 1) rises.push_back(c.doc.m_logicTime);
      level = pin->currentLevel;
    }
    return rises;
  }

  LogicCircuit c;
  StepTimerView view{&c.doc};
  QtLogicDialogs dialogs_;
  LogicDialogs* previous_ = nullptr;
  TClock* clock = nullptr;
  bool seen = false;
  bool subcircuitBoxShown = false;
  std::string caption;
  std::vector<std::string> shown;
  int runModeWhileOpen = -1;
};

TEST_F(ClockDialog, OkWithANewPeriodRestartsTheClockAtIt) {
  OnDialog([](CClockPropertiesDlg& d) {
    // Only the period is typed; the pulse width keeps its 50n. Rises then come 2000 ticks apart,
    // at 500, 2500 and 4500, and the next one at 6500 is past the limit.
    Type(d.PeriodEdit(), "200n");
    Press(d, QDialogButtonBox::Ok);
  });
  clock->EditModelProperties(nullptr, 0);
  ASSERT_TRUE(seen);
  EXPECT_EQ(caption, "Clock Properties");
  EXPECT_EQ(shown, (std::vector<std::string>{"C1", "100n", "50n"}));
  EXPECT_TRUE(subcircuitBoxShown);
  EXPECT_EQ(clock->ClockModel()->period->GetText(), "200n");
  // The edge pending at 500 stands; after it the clock is low for 150 ns.
  EXPECT_EQ(Rises(6000), (std::vector<std::int64_t>{500, 2500, 4500}));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ClockDialog, CancelLeavesTheClockAndRestartsTheStepTimerOfThePausedRun) {
  // A run is in progress when the dialog opens. It must read 0 while the dialog is up and 1 again
  // afterwards, with the step timer armed exactly once.
  c.doc.m_logicRunSpeed = 1;
  OnDialog([](CClockPropertiesDlg& d) {
    Type(d.PeriodEdit(), "200n");
    Press(d, QDialogButtonBox::Cancel);
  });
  clock->EditModelProperties(nullptr, 0);
  ASSERT_TRUE(seen);
  EXPECT_EQ(runModeWhileOpen, 0);
  EXPECT_EQ(c.doc.m_logicRunSpeed, 1);
  EXPECT_EQ(view.armed, std::vector<int>{1});
  EXPECT_EQ(clock->ClockModel()->period->GetText(), "100n");
  // The kept period of 100n is 1000 ticks, so rises fall at 500, 1500 and 2500.
  EXPECT_EQ(Rises(3000), (std::vector<std::int64_t>{500, 1500, 2500}));
}

TEST_F(ClockDialog, APulseWidthOfThePeriodOrMoreIsRefused) {
  OnDialog([](CClockPropertiesDlg& d) {
    // This equals the 100n period, the smallest width that is refused. No Cancel follows the OK,
    // so the command returns only if that OK closes the dialog despite the message.
    Type(d.PulseWidthEdit(), "100n");
    Press(d, QDialogButtonBox::Ok);
  });
  clock->EditModelProperties(nullptr, 0);
  ASSERT_TRUE(seen);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{std::string(kIllegalPulseWidth)});
  // The old 50n stands, which is 500 ticks at 10 ticks per nanosecond.
  EXPECT_EQ(clock->ClockModel()->PulseWidthTicks(), 500);
}

}  // namespace
}  // namespace skemora
