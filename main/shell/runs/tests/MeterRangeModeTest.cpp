// The range mode and the sample period the voltmeter, ammeter and wattmeter frames share, in
// the program as it starts over the RC project in the real control: each meter's frame from
// "Add Meter", Manual and Auto clicked, the limits and the period typed.
#include <gtest/gtest.h>

#include <QToolButton>
#include <string>

#include "MeterFramesSupport.h"
#include "zantrax/instrument_views/AmmeterFrame.h"
#include "zantrax/instrument_views/VoltMeterFrame.h"
#include "zantrax/instrument_views/WattMeter.h"
#include "zantrax/instruments/Instrument.h"

namespace zxtest {
namespace {

using MeterRangeMode = MeterFramesProgram;

TEST_F(MeterRangeMode, ManualShowsTheEntriesRangeAndAutoLocksThem) {
  auto* volts = Add<zantrax::TFrameVoltMeter>("Voltage Meter");
  auto* amps = Add<zantrax::TFrameAmmeter>("Ammeter");
  auto* watts = Add<zantrax::TFrameWattMeter>("Wattage Meter");
  ASSERT_TRUE(volts && amps && watts);
  struct MeterCase {
    zantrax::TMeterFrameBase* frame;
    // The page that holds the range.
    QWidget* page;
    // The range labels' beginnings once Manual shows 2 to -1.
    const char* maxLabel;
    const char* minLabel;
  };
  const MeterCase cases[] = {{volts, volts->TabSheetGeneral, "+2 V", "-1 V"},
                             {amps, amps->TabSheetGeneral, "2 A", "-1 A"},
                             {watts, watts->TabSheetOptions, "2 W", "-1"}};
  for (const MeterCase& c : cases) {
    zantrax::TMeterFrameBase* frame = c.frame;
    SCOPED_TRACE(frame->objectName().toStdString());
    zantrax::TInstrument* meter = frame->Meter();
    ASSERT_NE(meter, nullptr);
    ShowPage(frame, c.page);
    EXPECT_TRUE(frame->InputVFrameMax->ReadOnly()) << "a new meter ranges itself";

    QTest::mouseClick(frame->LMDSpeedButtonManual, Qt::LeftButton);
    EXPECT_FALSE(meter->m_autoScale);
    ASSERT_FALSE(frame->InputVFrameMax->ReadOnly());
    ASSERT_FALSE(frame->InputVFrameMin->ReadOnly());
    Enter(frame->InputVFrameMax, "2");
    Enter(frame->InputVFrameMin, "-1");
    // Manual again: the bar's range is the entries'.
    QTest::mouseClick(frame->LMDSpeedButtonManual, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(frame->m_shownMax, 2);
    EXPECT_DOUBLE_EQ(frame->m_shownMin, -1);
    EXPECT_EQ(frame->LabelMax->text().toStdString().rfind(c.maxLabel, 0), 0u)
        << frame->LabelMax->text().toStdString();
    EXPECT_EQ(frame->LabelMin->text().toStdString().rfind(c.minLabel, 0), 0u)
        << frame->LabelMin->text().toStdString();

    QTest::mouseClick(frame->LMDSpeedButtonAuto, Qt::LeftButton);
    EXPECT_TRUE(meter->m_autoScale);
    EXPECT_TRUE(frame->InputVFrameMax->ReadOnly());
    EXPECT_TRUE(frame->InputVFrameMin->ReadOnly());
  }
}

TEST_F(MeterRangeMode, ATypedSamplePeriodIsTheMetersOwn) {
  zantrax::TMeterFrameBase* frames[] = {Add<zantrax::TFrameVoltMeter>("Voltage Meter"),
                                        Add<zantrax::TFrameAmmeter>("Ammeter"),
                                        Add<zantrax::TFrameWattMeter>("Wattage Meter")};
  for (zantrax::TMeterFrameBase* frame : frames) {
    ASSERT_NE(frame, nullptr);
    SCOPED_TRACE(frame->objectName().toStdString());
    zantrax::TInstrument* meter = frame->Meter();
    ShowPage(frame, frame->InputFrameSamplePeriod->parentWidget());
    if (frame->CheckBoxAuto->isChecked()) ClickItem(frame->CheckBoxAuto);
    ASSERT_FALSE(frame->InputFrameSamplePeriod->ReadOnly());
    Enter(frame->InputFrameSamplePeriod, "2m");
    EXPECT_DOUBLE_EQ(meter->m_samplePeriod, 0.002);
  }
}

}  // namespace
}  // namespace zxtest
