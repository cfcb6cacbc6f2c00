// The voltmeter frame in the program as it starts, over the RC project in the real control: a
// frame from "Add Meter" with its title and node lists, nodes chosen with the mouse and the
// keyboard, the bar and its range labels, the sample period, function and coupling, the probe
// buttons with the schematic's signal probe and the main window's tool buttons, a voltmeter
// part's frame, the title bar's buttons and the help balloon; a node change refused during a
// paused run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QToolTip>
#include <cmath>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "MeterFramesSupport.h"
#include "SchematicEvents.h"
#include "TSchematicForm.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/instrument_views/VoltMeterFrame.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::kNoReading;
using zantrax::TFrameVoltMeter;
using zantrax::TVoltmeterInstrument;

// Drives a voltmeter frame with mouse and key events and checks that its widgets and the
// TVoltmeterInstrument behind it agree. Clicks on a tab page's widgets come after ShowPage has
// brought that page up. Readings are planted: Show writes a value into the instrument and lets it
// compute and display, while ShowReading paints the bar directly. Probing is state shared through
// the project, where m_activeInstrument names the meter waiting for a node and that meter's
// m_probeTerminal tells which of its two nodes the pick replaces. The second fixture loads a drawn
// circuit, so that a click on a wire supplies the node.
QStringList VoltItems(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// A reading the voltmeter computed and showed, as after a results block.
void Show(TVoltmeterInstrument& meter, double volts) {
  meter.m_sampled = true;
  meter.m_current = volts;
  meter.ComputeAndShow();
}

class VoltMeterFrame : public MeterFramesProgram {
 protected:
  TVoltmeterInstrument* Meter(TFrameVoltMeter* frame) { return frame->Voltmeter(); }
  // Takes a button by its id in the group's QButtonGroup and gives null for an id the group does
  // not have.
  QAbstractButton* Radio(zantrax::VisRadioGroup* group, int index) {
    return group->Buttons()->button(index);
  }
  // The control of the project's first schematic; the probe tests read back from it which cursor a
  // frame has set.
  zantrax::SchematicControl* Ctl() { return project->m_schematics.Get(0)->Ctl(); }
  // Looks a main window button up by object name and gives null if no QToolButton has that name.
  QToolButton* ToolButton(const char* name) { return form->findChild<QToolButton*>(name); }
};

// Makes the same choice once with the mouse and once with the keys, on a new frame for each pass,
// because a list can take a choice one way and miss it the other.
TEST_F(VoltMeterFrame, ANewVoltmeterListsTheNodesAndTakesTheOneChosenWithMouseOrKeys) {
  for (const bool mouse : {true, false}) {
    SCOPED_TRACE(mouse ? "mouse" : "keys");
    TFrameVoltMeter* frame = Add<TFrameVoltMeter>("Voltage Meter");
    ASSERT_NE(frame, nullptr);
    TVoltmeterInstrument* meter = Meter(frame);
    EXPECT_TRUE(frame->objectName().startsWith("FrameVoltmeter")) << "named by its prefix";
    EXPECT_EQ(frame->Title(), "Voltmeter (0,0)");
    // Ground is the first entry of both lists and the one a new meter starts on, hence the title
    // (0,0).
    EXPECT_EQ(VoltItems(frame->CmbBxFrom), (QStringList{"0", "in", "out"}));
    EXPECT_EQ(VoltItems(frame->CmbBxTo), (QStringList{"0", "in", "out"}));
    EXPECT_EQ(frame->CmbBxFrom->currentText(), "0");
    // A reading of the node before, which the change must not leave standing.
    Show(*meter, 0.025);
    ASSERT_EQ(frame->LMDProgressFill->Caption(), "+25 mV");

    ShowPage(frame, frame->TabSheetGeneral);
    if (mouse)
      ChooseWithMouse(frame->CmbBxFrom, "out");
    else
      ChooseWithKeys(frame->CmbBxFrom, "out");
    // One choice sets both the node "out" and its signal "v(out)"; the negative node is not
    // touched.
    EXPECT_EQ(meter->m_node, "out");
    EXPECT_EQ(meter->m_signalName, "v(out)");
    EXPECT_EQ(meter->m_negNode, "0");
    EXPECT_EQ(frame->Title(), "Voltmeter (out,0)");
    EXPECT_FALSE(meter->m_sampled) << "the readings are reset";
    // -1 is the window's time after a reset. The test of the tracked range sets a time of 1e-3
    // before it expects figures in the labels.
    EXPECT_EQ(meter->m_window.now, -1.0);
    // Auto, with no reading since the reset: every text of the readout is "-".
    EXPECT_EQ(frame->LMDProgressFill->Caption(), "-");
    EXPECT_EQ(frame->LabelMax->text(), "-");
    EXPECT_EQ(frame->LabelMin->text(), "-");
  }
}

// The bar shows the reading's share of the range, cut to a whole percent: with limits -1 and 10 a
// reading of 5 is (5 + 1) / 11 = 54.5 and shows 54. A reading of 12 would be 118 and stops at 100.
TEST_F(VoltMeterFrame, TheBarShowsTheReadingAgainstTheManualRange) {
  TFrameVoltMeter* frame = Add<TFrameVoltMeter>("Voltage Meter");
  ASSERT_NE(frame, nullptr);
  TVoltmeterInstrument* meter = Meter(frame);
  ShowPage(frame, frame->TabSheetGeneral);
  // Manual has to be down before the limits are typed, because in Auto their fields take no input.
  QTest::mouseClick(frame->LMDSpeedButtonManual, Qt::LeftButton);
  EXPECT_FALSE(meter->m_autoScale);
  Enter(frame->InputVFrameMax, "10");
  Enter(frame->InputVFrameMin, "-1");
  EXPECT_DOUBLE_EQ(meter->m_maxRange, 10);
  EXPECT_DOUBLE_EQ(meter->m_minRange, -1);
  EXPECT_EQ(frame->LabelMax->text(), "+10 V");
  EXPECT_EQ(frame->LabelMin->text(), "-1 V");

  struct Row {
    double volts;
    int percent;
    QColor colour;
    const char* caption;
  };
  // The order of the rows matters. -0.5 gives 0.5 / 11 = 4.5, so 4 percent, and expects red
  // because the row before left the bar red; placed right after the row of 5 it would find green.
  // A limit counts as reached when the reading equals it: 10 is red, -1 is blue.
  const Row rows[] = {{5, 54, zantrax::kBarGreen, "+5 V"},
                      {12, 100, zantrax::kBarRed, "+12 V"},
                      {-1, 0, zantrax::kBarBlue, "-1 V"},
                      {10, 100, zantrax::kBarRed, "+10 V"},
                      // Negative within the range: the colour it had stays.
                      {-0.5, 4, zantrax::kBarRed, "-0.5 V"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.volts);
    Show(*meter, r.volts);
    EXPECT_EQ(frame->LMDProgressFill->Percent(), r.percent);
    EXPECT_EQ(frame->LMDProgressFill->FillColor(), r.colour);
    EXPECT_EQ(frame->LMDProgressFill->Caption(), r.caption);
    EXPECT_EQ(frame->LMDProgressFill->CaptionColor(), QColor(Qt::white));
  }

  // Equal limits: no share of a range of nothing, only the colour rules.
  Enter(frame->InputVFrameMax, "3");
  // The maximum is typed first here and when the range is widened again, so the pair goes 3 over
  // -1, 3 over 3, 10 over 3, 10 over -1 and is not upside down between two entries.
  Enter(frame->InputVFrameMin, "3");
  // The reading equals both limits, and the upper one wins: a full red bar and not an empty blue
  // one.
  Show(*meter, 3);
  EXPECT_EQ(frame->LMDProgressFill->Percent(), 100);
  EXPECT_EQ(frame->LMDProgressFill->FillColor(), zantrax::kBarRed);

  // AC coupling: the texts in volts AC.
  Enter(frame->InputVFrameMax, "10");
  Enter(frame->InputVFrameMin, "-1");
  ShowPage(frame, frame->TabSheetFunctionality);
  ClickItem(Radio(frame->LMDRadioGroupDisplay, 1));
  EXPECT_TRUE(meter->m_ac);
  // AC drops the plus sign as well as changing the unit: "+10 V" becomes "10 Vac".
  EXPECT_EQ(frame->LabelMax->text(), "10 Vac");
  // Paints the bar without going through Show, so what the instrument computes for AC has no part
  // in the result. The same 5 between -1 and 10 gives 54 percent again.
  frame->ShowReading(meter->m_range.max, 5);
  EXPECT_EQ(frame->LMDProgressFill->Caption(), "5 Vac");
  EXPECT_EQ(frame->LMDProgressFill->Percent(), 54);
}

// A single reading makes a range with both ends at its value, so 2 V is expected as maximum and
// minimum alike. After the reset the same ComputeAndShow must find nothing to show, which is not
// the same as a reading of 0 V.
TEST_F(VoltMeterFrame, AutoShowsTheTrackedRangeAndADashBeforeAnyReading) {
  TFrameVoltMeter* frame = Add<TFrameVoltMeter>("Voltage Meter");
  ASSERT_NE(frame, nullptr);
  TVoltmeterInstrument* meter = Meter(frame);
  ASSERT_TRUE(frame->LMDSpeedButtonAuto->isChecked());
  EXPECT_FALSE(frame->InputVFrameMax->LMDEditInputV->isEnabled()) << "Auto: the entries are read-only";
  // No run moves the window here, so it gets its start and a later time by hand.
  meter->m_window.start = 0;
  meter->m_window.now = 1e-3;
  Show(*meter, 2);
  EXPECT_EQ(frame->LabelMax->text(), "+2 V");
  EXPECT_EQ(frame->LabelMin->text(), "+2 V");
  EXPECT_EQ(frame->LMDProgressFill->Caption(), "+2 V");
  meter->ResetAtRunStart();
  meter->ComputeAndShow();
  EXPECT_EQ(frame->LabelMax->text(), "-");
  EXPECT_EQ(frame->LabelMin->text(), "-");
  EXPECT_EQ(frame->LMDProgressFill->Caption(), "-");
  EXPECT_EQ(frame->LMDProgressFill->Percent(), 0);
}

TEST_F(VoltMeterFrame, ThePeriodFunctionAndCouplingGoIntoTheVoltmeter) {
  TFrameVoltMeter* frame = Add<TFrameVoltMeter>("Voltage Meter");
  ASSERT_NE(frame, nullptr);
  TVoltmeterInstrument* meter = Meter(frame);
  ShowPage(frame, frame->TabSheetFunctionality);
  ASSERT_TRUE(frame->CheckBoxAuto->isChecked());
  EXPECT_TRUE(frame->InputFrameSamplePeriod->ReadOnly());
  // Leaving Auto unlocks the period field, so this click comes before the typing. "2m" is then
  // read as 2 thousandths, 0.002.
  ClickItem(frame->CheckBoxAuto);
  ASSERT_FALSE(meter->m_isAutoPeriod);
  ASSERT_FALSE(frame->InputFrameSamplePeriod->ReadOnly());
  Enter(frame->InputFrameSamplePeriod, "2m");
  EXPECT_DOUBLE_EQ(meter->m_samplePeriod, 0.002);

  // Differs from the 0.002 typed above, so the field can show 3e-4 only if turning Auto on fetches
  // the project's period. For display it is split into .3 and the " m" of the exponent list.
  project->m_samplePeriod = 3e-4;
  ClickItem(frame->CheckBoxAuto);
  EXPECT_TRUE(meter->m_isAutoPeriod);
  EXPECT_TRUE(frame->InputFrameSamplePeriod->ReadOnly());
  EXPECT_DOUBLE_EQ(frame->InputFrameSamplePeriod->m_value, 3e-4) << "the project's period";
  EXPECT_EQ(frame->InputFrameSamplePeriod->LMDEditInputV->text(), ".3");
  EXPECT_EQ(frame->InputFrameSamplePeriod->LMDComboBoxVExp->currentText(), " m");

  // The button's id is stored as the function number itself, so the ids in the group must keep to
  // the instrument's numbering.
  ClickItem(Radio(frame->LMDRadioGroupFunction, 1));
  EXPECT_EQ(meter->m_function, 1) << "RMS";
  ClickItem(Radio(frame->LMDRadioGroupFunction, 5));
  EXPECT_EQ(meter->m_function, 5) << "Peak to Peak";
  ClickItem(Radio(frame->LMDRadioGroupDisplay, 1));
  EXPECT_TRUE(meter->m_ac);
  ClickItem(Radio(frame->LMDRadioGroupDisplay, 0));
  EXPECT_FALSE(meter->m_ac);

  // What the project's run reads from the frame before its netlist.
  meter->m_function = 0;
  // m_function was just put out of step with the frame; getting 5 back shows that the value comes
  // from the button that is down and not from the instrument.
  meter->FrameToModel();
  EXPECT_EQ(meter->m_function, 5);
  EXPECT_TRUE(meter->m_isAutoPeriod);
}

// One meter at a time can wait for a node. It takes two frames to see that pressing the second's
// button takes the probe from the first, and that the picked node then lands in the second alone.
TEST_F(VoltMeterFrame, AProbeButtonTakesTheSchematicsProbeForItsTerminal) {
  TFrameVoltMeter* first = Add<TFrameVoltMeter>("Voltage Meter");
  TFrameVoltMeter* second = Add<TFrameVoltMeter>("Voltage Meter");
  ASSERT_TRUE(first && second);
  QToolButton* select = ToolButton("LMDSpeedButtonSelectTool");
  QToolButton* hidden = ToolButton("LMDSpeedButtonHidden");
  ASSERT_TRUE(select && hidden);
  // Both buttons start in the state opposite to the one expected once the probe is taken, so the
  // later checks cannot pass on what was there before.
  select->setChecked(true);
  hidden->setChecked(false);

  ShowPage(first, first->TabSheetGeneral);
  QTest::mouseClick(first->SpeedButtonProbeRef, Qt::LeftButton);
  ASSERT_TRUE(first->SpeedButtonProbeRef->isChecked());
  EXPECT_EQ(project->m_activeInstrument, Meter(first));
  // The terminal is 2 for the reference node, 1 for the positive node and -1 when the meter is not
  // probing.
  EXPECT_EQ(Meter(first)->m_probeTerminal, 2);

  ShowPage(second, second->TabSheetGeneral);
  QTest::mouseClick(second->SpeedButtonProbePos, Qt::LeftButton);
  EXPECT_FALSE(first->SpeedButtonProbeRef->isChecked()) << "the other's button came up";
  EXPECT_TRUE(second->SpeedButtonProbePos->isChecked());
  EXPECT_EQ(project->m_activeInstrument, Meter(second));
  EXPECT_EQ(Meter(second)->m_probeTerminal, 1);
  EXPECT_EQ(Ctl()->GiveActiveCursor(), 6) << "the control's signal probe";
  EXPECT_FALSE(select->isChecked());
  EXPECT_TRUE(hidden->isChecked());

  // The node the control's probe picks, as its event reaches the schematic window.
  auto* window =
      dynamic_cast<zantrax::TSchematicForm*>(project->m_schematics.Get(0)->GetSchematicForm());
  ASSERT_NE(window, nullptr);
  std::vector<platform::automation::Variant> node = {
      platform::automation::Variant(std::string("in"))};
  platform::automation::EventArgs args(node);
  // The binding is found by its handler's name. Without this flag a name that matches nothing
  // would skip the call, and the failures further down would seem to be the meter's.
  bool handled = false;
  for (const auto& binding : zantrax::shell::SchematicEventBindings())
    if (binding.handler == "m_ctlSetActiveInstrumentNode") {
      binding.handle(*window, args);
      handled = true;
    }
  ASSERT_TRUE(handled);
  // Terminal 1 makes the pick replace m_node, and the list and title follow as they do for a
  // choice made in the list.
  EXPECT_EQ(Meter(second)->m_node, "in");
  EXPECT_EQ(Meter(second)->m_signalName, "v(in)");
  EXPECT_EQ(second->CmbBxFrom->currentText(), "in");
  EXPECT_EQ(second->Title(), "Voltmeter (in,0)");
  EXPECT_EQ(Meter(first)->m_negNode, "0") << "not the waiting one's";

  // A press on the button that is already down ends the probing and takes back cursor, terminal
  // and active instrument together.
  QTest::mouseClick(second->SpeedButtonProbePos, Qt::LeftButton);
  EXPECT_FALSE(second->SpeedButtonProbePos->isChecked());
  EXPECT_EQ(Ctl()->GiveActiveCursor(), 0) << "the select tool";
  EXPECT_EQ(Meter(second)->m_probeTerminal, -1);
  EXPECT_EQ(project->m_activeInstrument, nullptr) << "later probes plot, not move the meter";
}

// The button and the project's m_activeInstrument are separate pieces of state. Both have to be
// cleared, or a later pick would still go to a meter whose button is up.
TEST_F(VoltMeterFrame, ChoosingAToolOfTheMainWindowRaisesTheProbeButtons) {
  TFrameVoltMeter* frame = Add<TFrameVoltMeter>("Voltage Meter");
  ASSERT_NE(frame, nullptr);
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->SpeedButtonProbePos, Qt::LeftButton);
  ASSERT_EQ(project->m_activeInstrument, Meter(frame));
  QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
  EXPECT_FALSE(frame->SpeedButtonProbePos->isChecked());
  EXPECT_EQ(project->m_activeInstrument, nullptr);
}

// One frame is used from start to removal, so the order counts: heights and lamp come first, the
// close button last, because the frame does not outlive it.
TEST_F(VoltMeterFrame, TheTitleBarsButtonsSetTheHeightTheLampAndTheRemoval) {
  TFrameVoltMeter* frame = Add<TFrameVoltMeter>("Voltage Meter");
  ASSERT_NE(frame, nullptr);
  TVoltmeterInstrument* meter = Meter(frame);
  const int normal = meter->m_normalHeight;
  EXPECT_EQ(frame->height(), normal);
  QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
  // The set-up height is rounded to the nearest pixel: at a display scale of 1.27 it is 304.8, so
  // 305.
  EXPECT_EQ(frame->height(), static_cast<int>(std::lround(240 * zantrax::g_displayScale)));
  QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
  EXPECT_EQ(frame->height(), normal);
  // A double click on the title collapses, another expands.
  QTest::mouseDClick(frame->LabelTitle, Qt::LeftButton);
  EXPECT_TRUE(meter->IsCollapsed());
  QTest::mouseDClick(frame->LabelTitle, Qt::LeftButton);
  EXPECT_EQ(frame->height(), normal);

  // The lamp: the bar goes dim, the meter measures on.
  QTest::mouseClick(frame->ImageLEDOn, Qt::LeftButton);
  EXPECT_FALSE(frame->m_on);
  EXPECT_FALSE(frame->LMDProgressFill->isEnabled());
  EXPECT_TRUE(meter->IsActive());
  QTest::mouseClick(frame->ImageLEDOff, Qt::LeftButton);
  EXPECT_TRUE(frame->m_on);
  EXPECT_TRUE(frame->LMDProgressFill->isEnabled());

  // "x": marked, and gone with its frame at the display timer's next tick.
  QPointer<TFrameVoltMeter> watched(frame);
  // Holds a reference across the removal; without it the checks below could read m_frame from a
  // meter already destroyed.
  meter->Retain();
  QTest::mouseClick(frame->LMDBtnClose, Qt::LeftButton);
  EXPECT_TRUE(meter->m_removeRequested);
  // The click has only set the mark. This call does the work of the timer's tick and carries the
  // removal out.
  form->TimerDisplayResults();
  QApplication::processEvents();
  EXPECT_EQ(project->m_instruments.IndexOf(meter), -1);
  // The QPointer turns null by itself when the frame is destroyed, so the deletion is seen without
  // touching the dead frame.
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(meter->m_frame, nullptr);
  // Gives back the reference taken above; the meter must not be used after this.
  meter->Release();
}

// QToolTip::text() is the tip shown at the moment, whichever widget raised it, so the checks
// follow right after the click they belong to.
TEST_F(VoltMeterFrame, TheQuestionButtonsShowTheirHelpInTheBalloon) {
  TFrameVoltMeter* frame = Add<TFrameVoltMeter>("Voltage Meter");
  ASSERT_NE(frame, nullptr);
  ShowPage(frame, frame->TabSheetFunctionality);
  QTest::mouseClick(frame->LMDButtonFunction, Qt::LeftButton);
  EXPECT_TRUE(QToolTip::text().startsWith("The voltmeter evaluates voltage in six ways:\n\n"))
      << QToolTip::text().toStdString();
  EXPECT_TRUE(QToolTip::text().endsWith("Select the voltmeter's display type with radio buttons "
                                        "to the left."));
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->LMDSpdBtnFromTo, Qt::LeftButton);
  EXPECT_EQ(QToolTip::text(),
            "The voltmeter needs to know which nodes hold the test signals to be measured.\n\n"
            "Specify the positive and negative (reference) node in the drop down boxes to the "
            "left. ");
}

// The key presses have already moved the list when the change is refused, so it must be put back
// to agree with the instrument. The same choice is repeated after a reset to show that the paused
// run was the reason.
TEST_F(VoltMeterFrame, ANodeChangeDuringAPausedRunIsRefusedAndTheListKeepsItsNode) {
  TFrameVoltMeter* frame = Add<TFrameVoltMeter>("Voltage Meter");
  ASSERT_NE(frame, nullptr);
  TVoltmeterInstrument* meter = Meter(frame);
  ShowPage(frame, frame->TabSheetGeneral);
  ChooseWithKeys(frame->CmbBxFrom, "out");
  ASSERT_EQ(meter->m_node, "out");
  // With this off, the step button ends in a pause with the session still active, the state in
  // which node changes are refused.
  app().m_freeRunInterface = false;
  QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(project->IsInActiveSession()) << "the step leaves the run paused";
  // Empties the record, so that the message found next belongs to the node change and not to the
  // start of the run.
  Messages().Clear();

  ChooseWithKeys(frame->CmbBxFrom, "in");
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().text,
            "Can't modify nodes while a simulation is in progress.  Reset the simulation (use the "
            "left-arrow button in the toolbar) and try again.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(meter->m_node, "out");
  EXPECT_EQ(frame->CmbBxFrom->currentText(), "out");

  form->ResetClick();
  QApplication::processEvents();
  Messages().Clear();
  ChooseWithKeys(frame->CmbBxFrom, "in");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(meter->m_node, "in") << "after the reset the change is taken";
}

// ---- The probe clicked on the drawn divider (V1, R1 and R2 between nodes 1, 2 and ground).

class VoltMeterProbeOnDivider : public MeterFramesProgram {
 protected:
  // Calls RealProgram's SetUp by name, so a SetUp of MeterFramesProgram would not run, and project
  // is set here. After a failed ASSERT in SetUp googletest skips the test body, so the test can
  // use f and project unchecked.
  void SetUp() override {
    RealProgram::SetUp();
    f = StartupSchematicForm(*form);
    ASSERT_NE(f, nullptr);
    const std::string divider = DrawnDivider();
    ASSERT_FALSE(divider.empty());
    LoadCircuit(*form, f, divider);
    project = f->Document()->GetProject();
    ASSERT_NE(project, nullptr);
  }
  zantrax::TSchematicForm* f = nullptr;
};

// Goes from a click on the drawing to the meter's node, where the other fixture's probe test hands
// the node over as an event. No position is fixed beforehand: the wire is looked for in a picture
// of the view.
TEST_F(VoltMeterProbeOnDivider, TheNodeClickedWithTheReferenceProbeBecomesTheReferenceNode) {
  TFrameVoltMeter* frame = Add<TFrameVoltMeter>("Voltage Meter");
  ASSERT_NE(frame, nullptr);
  TVoltmeterInstrument* meter = frame->Voltmeter();
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->SpeedButtonProbeRef, Qt::LeftButton);
  ASSERT_EQ(project->m_activeInstrument, meter);

  // The wire right of the first resistor: the middle node, "2".
  QWidget* port = CircuitViewOf(f)->viewport();
  QApplication::setActiveWindow(port->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(port->window()));
  const QImage drawn = port->grab().toImage();
  const QPoint corner = FirstOutlinePixel(drawn);
  ASSERT_GE(corner.x(), 0);
  // Follows the outline's top edge to its right end. Pixels darker than 40 of 255 belong to it,
  // and the bound on right + 1 keeps the reading inside the picture.
  int right = corner.x();
  while (right + 1 < drawn.width() && qGray(drawn.pixel(right + 1, corner.y())) < 40) ++right;
  // An x of -1 means not found yet; both loops test it, so the search ends at the first hit.
  QPoint wire(-1, -1);
  // Searches column by column, starting 3 pixels past the edge to keep clear of the outline: with
  // the edge at 100, columns 103 to 139, 20 pixels down from its top. The limit of 200 is much
  // looser than the 40 above, so a thin or coloured wire counts too.
  for (int x = right + 3; x < right + 40 && wire.x() < 0; ++x)
    for (int y = corner.y(); y < corner.y() + 20 && wire.x() < 0; ++y)
      if (qGray(drawn.pixel(x, y)) < 200) wire = {x, y};
  ASSERT_GE(wire.x(), 0);
  QTest::mouseClick(port, Qt::LeftButton, {}, wire);
  QApplication::processEvents();
  // Only the reference side moves to "2"; the positive node keeps the "0" it started with, which
  // gives the title (0,2).
  EXPECT_EQ(meter->m_negNode, "2");
  EXPECT_EQ(meter->m_negSignalName, "v(2)");
  EXPECT_EQ(meter->m_node, "0");
  EXPECT_EQ(frame->CmbBxTo->currentText(), "2");
  EXPECT_EQ(frame->Title(), "Voltmeter (0,2)");
  EXPECT_TRUE(frame->SpeedButtonProbeRef->isChecked()) << "still probing";
}

}  // namespace
}  // namespace zxtest
