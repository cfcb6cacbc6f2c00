// The function generator frame in the program as it starts, over the RC project in the real
// control (nets 0, in and out; V1 between in and 0): a generator from "Add Meter" with its
// defaults and node boxes, a node chosen and a change refused during a paused run, the
// waveform buttons and the rise-time entry, the entries' values and refusals, the probe
// buttons with the schematic's signal probe, and the help balloon.
#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>
#include <QToolTip>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "EngineCallLog.h"
#include "MeterFramesSupport.h"
#include "common/SkemoraDispatch.h"
#include "zantrax/core/EntryNumbers.h"
#include "zantrax/instrument_views/FuncGeneratorFrame.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/VoltMeterFrame.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TFrameFuncGenerator;
using zantrax::TFuncGeneratorInstrument;

// The control passed on, the name of each method called noted with its one 16-bit argument.
class ControlCalls final : public platform::automation::Control {
 public:
  // Holds a reference, not ownership, so the wrapped control has to outlive this object. Nothing
  // is answered here: each override forwards to the real control, and Invoke alone writes to the
  // log first.
  explicit ControlCalls(platform::automation::Control& real) : m_real(real) {}
  QWidget* widget() override { return m_real.widget(); }
  std::span<const platform::automation::DispatchEntry> dispatchTable() const override {
    return m_real.dispatchTable();
  }
  std::optional<platform::automation::DispId> IdOfName(std::string_view name) const override {
    return m_real.IdOfName(name);
  }
  platform::automation::CallResult Invoke(
      platform::automation::DispId id,
      std::span<const platform::automation::Variant> args) override {
    // The dispatch id is turned back into its method name through the table, which lets a test
    // compare readable names instead of ids. An id with no row leaves no entry but is still
    // forwarded below.
    for (const auto& row : common::skemora_dispatch::MethodTable())
      if (row.id == id) {
        std::string call(row.name);
        // The argument is added for a lone 16-bit integer and nothing else: SetEditMode called
        // with 11 is noted as "SetEditMode 11", while a call with no argument, two arguments or
        // another type is noted by its bare name.
        if (args.size() == 1 && args[0].type() == platform::automation::VarType::I2)
          call += " " + std::to_string(args[0].i2());
        calls.push_back(call);
      }
    // Forwarding comes after the note, so the log has the order in which calls began, and a call
    // made from within this one lands behind it.
    return m_real.Invoke(id, args);
  }
  platform::automation::CallResult InvokeByName(
      std::string_view name, std::span<const platform::automation::Variant> args) override {
    // Goes straight to the real control's own lookup, so a call by name leaves no entry in the log
    // and Made cannot find it.
    return m_real.InvokeByName(name, args);
  }
  // The sink is registered with the real control itself, so its events do not pass through this
  // wrapper.
  void Advise(platform::automation::EventSink* sink) override { m_real.Advise(sink); }
  void Unadvise(platform::automation::EventSink* sink) override { m_real.Unadvise(sink); }
  unsigned GetTypeInfoCount() const override { return m_real.GetTypeInfoCount(); }
  platform::automation::HResult GetTypeLib(
      std::uint32_t locale, platform::automation::TypeLibraryDescription& library) const override {
    return m_real.GetTypeLib(locale, library);
  }
  // The calls noted, without the queries the schematic's idle pass makes.
  bool Made(const std::vector<std::string>& wanted) const {
    // Matches in order but not side by side: next moves on when the awaited name turns up, and
    // other calls are skipped. With wanted {"A", "B"}, the log A, X, B gives next = 2 and true,
    // while B, A stops at 1 and gives false. An empty wanted is true for any log.
    std::size_t next = 0;
    for (const std::string& c : calls)
      if (next < wanted.size() && c == wanted[next]) ++next;
    return next == wanted.size();
  }
  // Grows until a test clears it; calls left from an earlier step could otherwise satisfy a later
  // Made.
  std::vector<std::string> calls;

 private:
  platform::automation::Control& m_real;
};

// Returns the texts in box order, so comparing with a list checks the order of the entries as well
// as their presence.
QStringList GeneratorItems(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

class FuncGeneratorFrame : public EngineWatched<MeterFramesProgram> {
 protected:
  TFrameFuncGenerator* AddGenerator() {
    auto* frame = Add<TFrameFuncGenerator>("Function Generator");
    // A null frame skips show() and is handed back, which lets the test fail on its own assertion
    // instead of crashing here.
    if (frame) frame->show();
    return frame;
  }
  zantrax::SchematicControl* Ctl() { return project->m_schematics.Get(0)->Ctl(); }
};

TEST_F(FuncGeneratorFrame, ANewGeneratorShowsItsDefaultsAndBothNodeBoxes) {
  TFrameFuncGenerator* frame = AddGenerator();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->objectName().startsWith("FrameFuncGenerator"));
  EXPECT_TRUE(frame->LMDSpeedButtonSin->isChecked());
  EXPECT_FALSE(frame->LMDSpeedButtonSquare->isChecked());
  EXPECT_DOUBLE_EQ(frame->TFrameInputOldAmplitude->m_value, 1);
  EXPECT_DOUBLE_EQ(frame->TInputVFrameOffset->m_value, 0);
  EXPECT_DOUBLE_EQ(frame->InputVFrameFreq->m_value, 1000);
  // Rise time belongs to the square wave, and a new generator starts on sine, so its entry starts
  // locked.
  EXPECT_TRUE(frame->InputVFrameRiseTime->ReadOnly());
  EXPECT_EQ(GeneratorItems(frame->CmbBxRef), (QStringList{"0", "in", "out"}));
  // The two boxes list the same three nets in different order: the reference box begins with
  // ground, the node box ends with it.
  EXPECT_EQ(GeneratorItems(frame->CmbBxNode), (QStringList{"in", "out", "0"}));
  EXPECT_EQ(frame->CmbBxRef->currentText(), "0");
}

// The frame's normal height shows its title and the positive row whole; Setup shows the rest.
TEST_F(FuncGeneratorFrame, EachHeightShowsItsRowsWhole) {
  TFrameFuncGenerator* frame = AddGenerator();
  ASSERT_NE(frame, nullptr);
  auto inside = [frame](QWidget* w) {
    // The widget's corner is mapped into the frame's coordinates because its own position is
    // relative to its direct parent. contains() then needs the whole rectangle, so a widget cut
    // off at the frame's edge fails.
    const QRect at(w->mapTo(frame, QPoint(0, 0)), w->size());
    return frame->rect().contains(at);
  };
  struct Row {
    bool setup;
    std::vector<QWidget*> shown;
  };
  const Row rows[] = {
      {false, {frame->CmbBxNode, frame->SpeedButtonProbePos, frame->LMDSpdBtnNodes}},
      {true,
       {frame->CmbBxRef, frame->SpeedButtonProbeRef, frame->LMDSpeedButtonTriangle,
        frame->InputVFrameFreq, frame->TInputVFrameOffset, frame->InputVFrameRiseTime,
        frame->LMDSpdBtnRiseTime}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.setup ? "setup" : "normal");
    // The button toggles, so it is clicked only when its state differs from the row's; a click on
    // every row would open the frame for the normal one.
    if (frame->SpdBtnSetup->isChecked() != r.setup)
      QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
    EXPECT_EQ(frame->height(), r.setup ? 213 : 49);
    for (QWidget* w : r.shown) EXPECT_TRUE(inside(w)) << w->objectName().toStdString();
  }
  // The rise-time caption shows whole, clear of its entry.
  QLabel* rise = frame->LabelRiseTime;
  EXPECT_GE(rise->width(), rise->fontMetrics().horizontalAdvance(rise->text()));
  // geometry() is relative to the parent, so this comparison means something only while the
  // caption and the entry share one.
  EXPECT_LE(rise->geometry().right(), frame->InputVFrameRiseTime->geometry().left());
}

TEST_F(FuncGeneratorFrame, AChosenNodeSetsTheTitleAndIsRefusedWhileTheApplicationSimulates) {
  TFrameFuncGenerator* frame = AddGenerator();
  ASSERT_NE(frame, nullptr);
  TFuncGeneratorInstrument* g = frame->Generator();
  ChooseWithMouse(frame->CmbBxNode, "out");
  EXPECT_EQ(g->m_posNode, "out");
  EXPECT_EQ(frame->Title(), "Function Gen (out,0)");

  // The application in the middle of a run.
  app().SetSimulating(true);
  // Emptied first so that Last() can only be the refusal of the choice below.
  Messages().Clear();
  ChooseWithKeys(frame->CmbBxNode, "in");
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().text,
            "Can't modify nodes while a simulation is in progress.  Reset the simulation (use the "
            "left-arrow button in the toolbar) and try again.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(g->m_posNode, "out");
  EXPECT_EQ(frame->CmbBxNode->currentText(), "out") << "the box is put back";
  EXPECT_EQ(frame->Title(), "Function Gen (out,0)");

  app().SetSimulating(false);
  // The same choice as the refused one, so the simulating flag is the only thing that differs
  // between the two outcomes.
  ChooseWithKeys(frame->CmbBxNode, "in");
  EXPECT_EQ(g->m_posNode, "in") << "after the reset the change is taken";
}

TEST_F(FuncGeneratorFrame, SquareMakesTheRiseTimeEditableAndABoundGeneratorKeepsItsNodes) {
  TFrameFuncGenerator* frame = AddGenerator();
  ASSERT_NE(frame, nullptr);
  TFuncGeneratorInstrument* g = frame->Generator();
  EXPECT_FALSE(frame->LabelRiseTime->isEnabled());
  QTest::mouseClick(frame->LMDSpeedButtonSquare, Qt::LeftButton);
  EXPECT_EQ(g->m_waveform, "square");
  EXPECT_FALSE(frame->InputVFrameRiseTime->ReadOnly());
  EXPECT_TRUE(frame->LabelRiseTime->isEnabled());
  // The entry takes engineering suffixes: "2n" becomes 2e-9.
  Enter(frame->InputVFrameRiseTime, "2n");
  EXPECT_DOUBLE_EQ(g->m_riseTime, 2e-9);
  QTest::mouseClick(frame->LMDSpeedButtonTriangle, Qt::LeftButton);
  EXPECT_EQ(g->m_waveform, "triangle");
  EXPECT_TRUE(frame->InputVFrameRiseTime->ReadOnly());
  QTest::mouseClick(frame->LMDSpeedButtonSin, Qt::LeftButton);
  EXPECT_EQ(g->m_waveform, "sin");
  EXPECT_TRUE(frame->InputVFrameRiseTime->ReadOnly());
  NothingSent();

  // A generator read as square, and one bound to its part, loaded again.
  g->m_waveform = "square";
  // Both fields are written behind the frame's back. The sine button is still down from the last
  // click, so the square button can only come up through LoadFromModel.
  g->m_usePart = true;
  frame->LoadFromModel();
  EXPECT_TRUE(frame->LMDSpeedButtonSquare->isChecked());
  EXPECT_FALSE(frame->InputVFrameRiseTime->ReadOnly());
  EXPECT_FALSE(frame->CmbBxNode->isEnabled());
  EXPECT_FALSE(frame->CmbBxRef->isEnabled());
  g->m_usePart = false;
}

TEST_F(FuncGeneratorFrame, TheEntriesGiveTheGeneratorTheirAcceptedValuesOnly) {
  TFrameFuncGenerator* frame = AddGenerator();
  ASSERT_NE(frame, nullptr);
  TFuncGeneratorInstrument* g = frame->Generator();
  Enter(frame->InputVFrameFreq, "2k");
  EXPECT_DOUBLE_EQ(g->m_frequency, 2000);
  Enter(frame->TInputVFrameOffset, "-0.5");
  EXPECT_DOUBLE_EQ(g->m_offset, -0.5);
  QLineEdit* amp = frame->TFrameInputOldAmplitude->LMDEditInput;
  amp->setFocus();
  // Selecting the old text makes the typed keys replace it; Return then commits the entry, and
  // "250m" arrives as 0.25.
  amp->selectAll();
  QTest::keyClicks(amp, "250m");
  QTest::keyClick(amp, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(g->m_amplitude, 0.25);
  EXPECT_TRUE(Messages().messages.empty());
  NothingSent();

  // A negative value is refused for the frequency, though the offset accepted -0.5 above. The
  // refusal leaves both the generator and the entry at the last good value, 2000.
  Enter(frame->InputVFrameFreq, "-1");
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().text, zantrax::kEntryNegative);
  EXPECT_DOUBLE_EQ(g->m_frequency, 2000);
  EXPECT_DOUBLE_EQ(frame->InputVFrameFreq->m_value, 2000);

  // What the run reads back before its netlist is what the frame holds.
  g->m_frequency = 0;
  // The frequency was zeroed in the generator alone, so getting 2000 back shows that FrameToModel
  // copies from the entries over whatever the generator held.
  g->FrameToModel();
  EXPECT_DOUBLE_EQ(g->m_frequency, 2000);
  EXPECT_DOUBLE_EQ(g->m_amplitude, 0.25);
}

TEST_F(FuncGeneratorFrame, TheProbeButtonRaisesTheOthersAndTakesTheSchematicsProbe) {
  auto* volts = Add<zantrax::TFrameVoltMeter>("Voltage Meter");
  TFrameFuncGenerator* frame = AddGenerator();
  ASSERT_TRUE(volts && frame);
  // Sets up a voltmeter that is already probing: its button down and itself the active instrument,
  // the state the generator's click has to take over.
  volts->SpeedButtonProbePos->setChecked(true);
  project->m_activeInstrument = volts->Voltmeter();
  zantrax::SchematicControl& ctl = *Ctl();
  ControlCalls observed(*ctl.control());
  // Declared after observed and so destroyed before it: the real control is back in place before
  // the wrapper goes, also when a failed assertion leaves the test early. The real pointer is
  // taken before SetControl swaps in the wrapper.
  struct Restore {
    zantrax::SchematicControl& ctl;
    platform::automation::Control* real;
    ~Restore() { ctl.SetControl(real); }
  } restore{ctl, ctl.control()};
  ctl.SetControl(&observed);

  QTest::mouseClick(frame->SpeedButtonProbePos, Qt::LeftButton);
  EXPECT_TRUE(observed.Made({"DoOnToolSignalProbe", "SetEditMode 11"}))
      << testing::PrintToString(observed.calls);
  EXPECT_FALSE(volts->SpeedButtonProbePos->isChecked()) << "the other's button came up";
  EXPECT_TRUE(frame->SpeedButtonProbePos->isChecked());
  EXPECT_EQ(project->m_activeInstrument, frame->Generator());
  EXPECT_EQ(frame->Generator()->m_probeTerminal, 1);
  EXPECT_EQ(Ctl()->GiveActiveCursor(), 6) << "the control's signal probe";

  // Hands over the node directly, without a click on the schematic; the choice must reach both the
  // generator and its node box.
  frame->Generator()->SetProbedNode("out");
  EXPECT_EQ(frame->Generator()->m_posNode, "out");
  EXPECT_EQ(frame->CmbBxNode->currentText(), "out");

  observed.calls.clear();
  // The button is still down, so this second click releases it and cancels probing: the select
  // tool returns and no instrument stays active.
  QTest::mouseClick(frame->SpeedButtonProbePos, Qt::LeftButton);
  EXPECT_TRUE(observed.Made({"DoOnSelectTool", "SetEditMode 4"}))
      << testing::PrintToString(observed.calls);
  EXPECT_FALSE(frame->SpeedButtonProbePos->isChecked());
  EXPECT_EQ(Ctl()->GiveActiveCursor(), 0) << "the select tool";
  EXPECT_EQ(project->m_activeInstrument, nullptr);
}

TEST_F(FuncGeneratorFrame, TheQuestionButtonsShowTheirHelp) {
  TFrameFuncGenerator* frame = AddGenerator();
  ASSERT_NE(frame, nullptr);
  QTest::mouseClick(frame->LMDSpdBtnOffset, Qt::LeftButton);
  EXPECT_EQ(QToolTip::text(),
            "The function generator instrument can add a DC offset voltage to the signal it "
            "generates.\n\nSpecify the DC offset voltage in the drop-down box to the left. ");
  // The tooltip text is global to the application, so this click has to replace the offset help
  // still held from the one before.
  QTest::mouseClick(frame->LMDSpdBtnNodes, Qt::LeftButton);
  EXPECT_TRUE(QToolTip::text().startsWith("The function generator instrument needs to know"));
}

}  // namespace
}  // namespace zxtest
