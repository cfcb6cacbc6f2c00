// The gain meter's frame in the program as it starts, over the RC project (nets 0, in, out)
// opened with the real control: added from "Add Meter", its lists, its reading in dB and as a
// ratio, its own automatic range, the manual range, the probe's terminal, its help; and a Go on
// ngspice read through the frame.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeySequence>
#include <QPointer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <string>

#include "MeterFramesSupport.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/instrument_views/GainMeterFrame.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/instruments/GainMeter.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TFrameGainMeter;
using zantrax::TGainMeterInstrument;

class GainMeterFrame : public MeterFramesProgram {
 protected:
  TFrameGainMeter* AddGain() { return Add<TFrameGainMeter>("Gain Meter"); }
  static QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
};

TEST_F(GainMeterFrame, ItsListsHoldTheNetsAndAChoiceSetsTheMeter) {
  TFrameGainMeter* frame = AddGain();
  ASSERT_NE(frame, nullptr);
  TGainMeterInstrument* meter = frame->GainMeter();
  ASSERT_NE(meter, nullptr);
  ShowPage(frame, frame->TabSheetGeneral);
  for (QComboBox* ref : {frame->CmBxInRef, frame->CmBxOutRef}) {
    ASSERT_GT(ref->count(), 0);
    EXPECT_EQ(ref->itemText(0), "0");
  }
  for (QComboBox* node : {frame->CmBxInput, frame->CmBxOutput}) {
    ASSERT_GT(node->count(), 0);
    EXPECT_EQ(node->itemText(node->count() - 1), "0");
    EXPECT_TRUE(Items(node).contains("in") && Items(node).contains("out"));
  }
  ChooseWithKeys(frame->CmBxInput, "out");  // "in" is the first item: away and back
  ChooseWithKeys(frame->CmBxInput, "in");
  ChooseWithKeys(frame->CmBxOutput, "out");
  EXPECT_EQ(frame->CmBxOutput->currentText(), "out");
  EXPECT_EQ(meter->m_outputMeter.m_signalName, "v(out)");
  EXPECT_EQ(meter->m_inputMeter.m_signalName, "v(in)");
  EXPECT_EQ(frame->Title(), "GainMeter (in,0) (out,0)");
}

TEST_F(GainMeterFrame, TheReadingShowsInTheChosenUnitAgainstItsOwnRange) {
  TFrameGainMeter* frame = AddGain();
  ASSERT_NE(frame, nullptr);
  ShowPage(frame, frame->TabSheetGeneral);
  struct Row {
    bool db;
    double min, max, reading;
    double newMin, newMax;
    const char* caption;  // empty: not checked
    int percent;          // -1: not checked
  };
  const Row rows[] = {
      {true, 0, 30, 10, 0.3, 29.7, "20 dB", 67},
      {false, 0, 30, 10, 0.3, 29.7, "10", 32},
      {true, 0, 30, 10000, 0.3, 83, "", 96},
      {false, -10, 30, -5, -9.6, 29.6, "", -1},
      // A negative reading above a negative maximum: the new maximum stops at 0.
      {false, -30, -10, -2, -29.8, 0, "", -1},
      // No reading in dB: the range only shrinks.
      {true, 0, 30, 0, 0.3, 29.7, "-", 0},
  };
  for (const Row& r : rows) {
    QTest::mouseClick(r.db ? frame->SpdBtnDB : frame->SpdBtnLin, Qt::LeftButton);
    QTest::mouseClick(frame->LMDSpeedButtonAuto, Qt::LeftButton);
    frame->m_scaleMin = r.min;
    frame->m_scaleMax = r.max;
    frame->ShowReading(r.reading);
    EXPECT_NEAR(frame->m_scaleMin, r.newMin, 1e-9) << r.reading;
    EXPECT_NEAR(frame->m_scaleMax, r.newMax, 1e-9) << r.reading;
    if (*r.caption) {
      EXPECT_EQ(frame->LMDProgressFill->Caption(), r.caption) << r.reading;
    }
    if (r.percent >= 0) {
      EXPECT_EQ(frame->LMDProgressFill->Percent(), r.percent) << r.reading;
    }
  }
  // 40 dB on 0 to 30: 0.3 to 43, the labels with it.
  QTest::mouseClick(frame->SpdBtnDB, Qt::LeftButton);
  frame->m_scaleMin = 0;
  frame->m_scaleMax = 30;
  frame->ShowReading(100);
  EXPECT_EQ(frame->LabelMax->text(), "43");
  EXPECT_NE(frame->LabelMin->text(), "   0") << "the new minimum";
  EXPECT_EQ(frame->LMDProgressFill->Percent(), 92);
}

TEST_F(GainMeterFrame, TheManualRangeTakesItsEntries) {
  TFrameGainMeter* frame = AddGain();
  ASSERT_NE(frame, nullptr);
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->LMDSpeedButtonManual, Qt::LeftButton);
  Enter(frame->InputVFrameMin, "0");
  Enter(frame->InputVFrameMax, "100");
  EXPECT_EQ(frame->LabelMax->text(), "100");
  EXPECT_EQ(frame->LabelMin->text(), "0");
  EXPECT_FALSE(frame->GainMeter()->m_autoScale);
  QTest::mouseClick(frame->SpdBtnLin, Qt::LeftButton);
  // A reading of the meter's own: 50 V out over 1 V in.
  TGainMeterInstrument* meter = frame->GainMeter();
  meter->m_inputMeter.m_current = 1;
  meter->m_outputMeter.m_current = 50;
  meter->m_sampled = true;
  meter->ComputeAndShow();
  EXPECT_EQ(frame->LMDProgressFill->Percent(), 50);
  EXPECT_EQ(frame->LMDProgressFill->Caption(), "50");
  // The edit shortcuts come back as the entry's edit loses the focus, not while the window goes.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  QApplication::processEvents();
}

TEST_F(GainMeterFrame, TheProbeButtonSetsTheTerminalAndAutoShowsTheProjectsPeriod) {
  TFrameGainMeter* frame = AddGain();
  ASSERT_NE(frame, nullptr);
  TGainMeterInstrument* meter = frame->GainMeter();
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->SpeedButtonProbeOutRef, Qt::LeftButton);
  EXPECT_TRUE(frame->SpeedButtonProbeOutRef->isChecked());
  EXPECT_EQ(meter->m_probeTerminal, 4);
  meter->SetProbedNode("in");
  EXPECT_EQ(meter->m_outputRef, "in");
  EXPECT_EQ(frame->CmBxOutRef->currentText(), "in");
  QTest::mouseClick(frame->SpeedButtonProbeOutRef, Qt::LeftButton);
  EXPECT_EQ(meter->m_probeTerminal, -1);

  ShowPage(frame, frame->TabSheetFunctionality);
  if (frame->CheckBoxAuto->isChecked()) ClickItem(frame->CheckBoxAuto);
  ClickItem(frame->CheckBoxAuto);
  EXPECT_TRUE(frame->CheckBoxAuto->isChecked());
  EXPECT_FALSE(frame->InputFrameSamplePeriod->LMDEditInputV->isEnabled()) << "read-only";
  EXPECT_DOUBLE_EQ(frame->InputFrameSamplePeriod->m_value, project->m_samplePeriod);
}

TEST_F(GainMeterFrame, TheQuestionButtonsShowTheirHelpInTheBalloon) {
  TFrameGainMeter* frame = AddGain();
  ASSERT_NE(frame, nullptr);
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->LMDSpdBtnDisplay, Qt::LeftButton);
  EXPECT_EQ(QToolTip::text(),
            "The gainmeter can display the gain in either in decibels (dBs), +20 dB for example; "
            "or in simple magnitude, 10 for example. Decibels are the preferred  way to describe a "
            "voltage or current gain, as dBs offers a better view into relative magnitudes of two "
            "signals.\n\nChoose by pressing one of the two buttons on the left.");
  QTest::mouseClick(frame->LMDSpdBtnInput, Qt::LeftButton);
  EXPECT_TRUE(QToolTip::text().startsWith("The gainmeter needs to know where to find the first"));
  ShowPage(frame, frame->TabSheetFunctionality);
  QTest::mouseClick(frame->LMDButtonCoupling, Qt::LeftButton);
  EXPECT_TRUE(QToolTip::text().startsWith("The gainmeter connects (couples) to a node"));
}

// A Go of the RC project: the gain from in to out at 3 RC is 1 - e^-3, read through the frame.
TEST_F(GainMeterFrame, AGoReadsTheRcGainThroughTheFrame) {
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetACEnabled(false);
  app().m_freeRunInterface = false;
  TFrameGainMeter* frame = AddGain();
  ASSERT_NE(frame, nullptr);
  ShowPage(frame, frame->TabSheetGeneral);
  ChooseWithKeys(frame->CmBxInput, "out");  // "in" is the first item: away and back
  ChooseWithKeys(frame->CmBxInput, "in");
  ChooseWithKeys(frame->CmBxOutput, "out");
  QTest::mouseClick(frame->SpdBtnLin, Qt::LeftButton);
  ShowPage(frame, frame->TabSheetFunctionality);
  ClickItem(frame->LMDRadioGroupFunction->Buttons()->button(0));
  Messages().Clear();
  ClickGo();
  QApplication::processEvents();
  EXPECT_TRUE(Messages().Texts().empty());
  const double gain = 1.0 - std::exp(-3.0);
  EXPECT_NEAR(frame->GainMeter()->m_value, gain, 0.005 * gain);
  EXPECT_NEAR(frame->m_shownValue, gain, 0.005 * gain);
  EXPECT_NEAR(frame->LMDProgressFill->Caption().toDouble(), gain, 0.01 * gain)
      << frame->LMDProgressFill->Caption().toStdString();
  QTest::mouseClick(frame->SpdBtnDB, Qt::LeftButton);
  EXPECT_NEAR(frame->m_shownValue, 20 * std::log10(gain), 0.01);
  EXPECT_TRUE(frame->LMDProgressFill->Caption().endsWith("dB"))
      << frame->LMDProgressFill->Caption().toStdString();
}


// A text the entry refuses reaches neither the range labels, the meter's range nor the bar.
TEST_F(GainMeterFrame, ARefusedRangeEntryChangesNeitherLabelsNorReading) {
  TFrameGainMeter* frame = AddGain();
  ASSERT_NE(frame, nullptr);
  TGainMeterInstrument* meter = frame->GainMeter();
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->LMDSpeedButtonManual, Qt::LeftButton);
  QTest::mouseClick(frame->SpdBtnLin, Qt::LeftButton);
  Enter(frame->InputVFrameMin, "0");
  Enter(frame->InputVFrameMax, "100");
  meter->m_inputMeter.m_current = 1;
  meter->m_outputMeter.m_current = 25;
  meter->m_sampled = true;
  meter->ComputeAndShow();
  ASSERT_EQ(frame->LMDProgressFill->Caption(), "25");
  ASSERT_EQ(frame->LMDProgressFill->Percent(), 25);
  struct Row {
    zantrax::TInputVFrame1* TFrameGainMeter::*entry;
    const char* text;
  };
  for (const Row& r : {Row{&TFrameGainMeter::InputVFrameMax, "abc"},
                       Row{&TFrameGainMeter::InputVFrameMin, "1..2"},
                       Row{&TFrameGainMeter::InputVFrameMax, "k"}}) {
    SCOPED_TRACE(r.text);
    Messages().Clear();
    Enter(frame->*r.entry, r.text);
    ASSERT_EQ(Messages().messages.size(), 1u) << "the entry's refusal";
    EXPECT_EQ(Messages().Last().caption, "Error");
    EXPECT_EQ(frame->LabelMax->text(), "100");
    EXPECT_EQ(frame->LabelMin->text(), "0");
    EXPECT_DOUBLE_EQ(meter->m_maxRange, 100);
    EXPECT_DOUBLE_EQ(meter->m_minRange, 0);
    const bool max = r.entry == &TFrameGainMeter::InputVFrameMax;
    EXPECT_DOUBLE_EQ((frame->*r.entry)->m_value, max ? 100 : 0);
    EXPECT_EQ(frame->LMDProgressFill->Caption(), "25");
    EXPECT_EQ(frame->LMDProgressFill->Percent(), 25);
    (frame->*r.entry)->SetValue((frame->*r.entry)->m_value);  // the user's Escape
  }
}

// The frame removed by its "x" while one of its entries has the focus and a text not yet
// accepted: the frame goes, the text reaches nothing and the edit shortcuts come back.
TEST_F(GainMeterFrame, AFrameRemovedWithTheFocusInAnEntryGoesAndGivesBackTheShortcuts) {
  struct Row {
    zantrax::TInputVFrame1* TFrameGainMeter::*entry;
    const char* name;
    bool manual;  // the range entries take text in a manual range only
  };
  for (const Row& r : {Row{&TFrameGainMeter::InputVFrameMax, "maximum", true},
                       Row{&TFrameGainMeter::InputVFrameMin, "minimum", true},
                       Row{&TFrameGainMeter::InputFrameSamplePeriod, "sample period", false}}) {
    SCOPED_TRACE(r.name);
    const int before = project->m_instruments.Count();
    TFrameGainMeter* frame = AddGain();
    ASSERT_NE(frame, nullptr);
    QPointer<TFrameGainMeter> alive(frame);
    if (r.manual) {
      ShowPage(frame, frame->TabSheetGeneral);
      QTest::mouseClick(frame->LMDSpeedButtonManual, Qt::LeftButton);
    } else {
      ShowPage(frame, frame->TabSheetFunctionality);
      if (frame->CheckBoxAuto->isChecked()) ClickItem(frame->CheckBoxAuto);
    }
    QLineEdit* edit = (frame->*r.entry)->LMDEditInputV;
    ASSERT_TRUE(edit->isEnabled());
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, "7");
    auto* copy = form->findChild<QAction*>("MenuItemCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->shortcut().isEmpty()) << "an entry with the focus takes the edit keys";

    QTest::mouseClick(frame->LMDBtnClose, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull()) << "the frame went";
    EXPECT_EQ(project->m_instruments.Count(), before);
    const auto& frames = app().InstrumentFrames();
    EXPECT_EQ(std::find(frames.begin(), frames.end(), static_cast<QWidget*>(frame)), frames.end());
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_TRUE(Messages().messages.empty());
  }
}

// The program closed while an entry of a frame has the focus and an unaccepted text.
TEST_F(GainMeterFrame, TheProgramClosesWithTheFocusInAnEntry) {
  TFrameGainMeter* frame = AddGain();
  ASSERT_NE(frame, nullptr);
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->LMDSpeedButtonManual, Qt::LeftButton);
  QLineEdit* edit = frame->InputVFrameMax->LMDEditInputV;
  edit->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(edit->hasFocus());
  QTest::keyClicks(edit, "50");
  // The fixture's teardown closes the program from here.
}

}  // namespace
}  // namespace zxtest
