// The wattmeter frame in the program as it starts with the real control: a new wattmeter's
// nodes and part on the drawn divider (nodes 1 and 2), and over the RC project its device and
// part lists, the set-up choice with its enabled lists, a device chosen, the units after the
// function buttons, and the bar against the range.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QToolButton>
#include <string>

#include "DrawnDivider.h"
#include "MeterFramesSupport.h"
#include "zantrax/instrument_views/WattMeter.h"

namespace zxtest {
namespace {

using zantrax::TFrameWattMeter;
using zantrax::TWattMeterInstrument;

QStringList WattItems(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

class WattMeterOnDivider : public MeterFramesProgram {
 protected:
  void SetUp() override {
    // The start-up project, its schematic the drawn divider: no project file is opened.
    RealProgram::SetUp();
    zantrax::TSchematicForm* f = StartupSchematicForm(*form);
    ASSERT_NE(f, nullptr);
    const std::string divider = DrawnDivider();
    ASSERT_FALSE(divider.empty());
    LoadCircuit(*form, f, divider);
    project = f->Document()->GetProject();
    ASSERT_NE(project, nullptr);
  }
};

TEST_F(WattMeterOnDivider, ANewWattmeterMeasuresFromTheFirstNodeToGroundAtTheFirstPartsPin) {
  TFrameWattMeter* frame = Add<TFrameWattMeter>("Wattage Meter");
  ASSERT_NE(frame, nullptr);
  TWattMeterInstrument* meter = frame->Wattmeter();
  ASSERT_GE(frame->CmbBxFrom->count(), 3);
  EXPECT_EQ(WattItems(frame->CmbBxFrom).mid(0, 3), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(frame->CmbBxFrom->currentText(), "1");
  EXPECT_EQ(frame->CmbBxTo->currentText(), "0");
  // What the lists show is what it measures.
  EXPECT_EQ(meter->m_posNodeVolt, "1");
  EXPECT_EQ(meter->m_posVoltSignal, "v(1)");
  EXPECT_EQ(meter->m_negNodeVolt, "0");
  EXPECT_EQ(meter->m_negVoltSignal, "");
  EXPECT_EQ(frame->ctlAmpPart->currentText(), frame->ctlAmpPart->itemText(0));
  EXPECT_EQ(meter->m_branchPart, frame->ctlAmpPart->itemText(0).toStdString());
  EXPECT_EQ(frame->ctlAmpPin->currentText(), frame->ctlAmpPin->itemText(0));
  EXPECT_EQ(meter->m_pinName, frame->ctlAmpPin->itemText(0).toStdString());
  EXPECT_FALSE(meter->m_currentSignal.empty()) << "bound to the part's current";
  EXPECT_TRUE(frame->LMDRadioButtonUseNodes->isChecked());
}

using WattMeterFrame = MeterFramesProgram;

TEST_F(WattMeterFrame, TheDeviceListHoldsThePartsWithAPowerVectorAndTheChoiceEnablesItsLists) {
  TFrameWattMeter* frame = Add<TFrameWattMeter>("Wattage Meter");
  ASSERT_NE(frame, nullptr);
  TWattMeterInstrument* meter = frame->Wattmeter();
  EXPECT_EQ(frame->Title(), "Wattmeter");
  EXPECT_TRUE(frame->objectName().startsWith("FrameWattMeter")) << "named by its prefix";
  EXPECT_EQ(WattItems(frame->CmbBxPart), (QStringList{"C1", "R1", "V1"})) << "no ground";
  EXPECT_EQ(WattItems(frame->ctlAmpPart), (QStringList{"C1", "R1", "V1"}));
  EXPECT_EQ(frame->PageControl->currentWidget(), frame->TabSheetCircuit) << "shown first";

  ShowPage(frame, frame->TabSheetCircuit);
  QWidget* nodesAndPin[] = {frame->CmbBxFrom, frame->CmbBxTo, frame->ctlAmpPart, frame->ctlAmpPin,
                            frame->LabelPos, frame->LabelNeg, frame->LabelPart, frame->LabelPin};
  ClickItem(frame->ctlSetUpDevice);
  ASSERT_TRUE(meter->m_measuresPart);
  EXPECT_TRUE(frame->CmbBxPart->isEnabled());
  for (QWidget* w : nodesAndPin) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

  ChooseWithMouse(frame->CmbBxPart, "R1");
  EXPECT_EQ(meter->m_device, "R1");
  EXPECT_EQ(meter->m_partSpiceName, "R1");
  EXPECT_EQ(frame->Title(), "Wattmeter(R1)");

  ClickItem(frame->LMDRadioButtonUseNodes);
  EXPECT_FALSE(meter->m_measuresPart);
  EXPECT_FALSE(frame->CmbBxPart->isEnabled());
  for (QWidget* w : nodesAndPin) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  ChooseWithKeys(frame->CmbBxFrom, "out");
  EXPECT_EQ(meter->m_posNodeVolt, "out");
  EXPECT_EQ(meter->m_posVoltSignal, "v(out)");
  // The current is still the part list's, not the device's.
  EXPECT_EQ(frame->Title(), "Wattmeter V(out, 0) I(C1.1)");
}

TEST_F(WattMeterFrame, TheCaptionsUnitFollowsTheFunctionButtonDown) {
  TFrameWattMeter* frame = Add<TFrameWattMeter>("Wattage Meter");
  ASSERT_NE(frame, nullptr);
  TWattMeterInstrument* meter = frame->Wattmeter();
  ShowPage(frame, frame->TabSheetOptions);
  struct Row {
    QToolButton* button;
    double reading;
    const char* caption;
    int function;
  };
  const Row rows[] = {{frame->SpdBtnReal, 4.5e-3, "4.5m W", 0},
                      {frame->SpdBtnApparent, 4.5e-3, "4.5m VA", 1},
                      {frame->SpdBtnReact, 4.5e-3, "4.5m VAR", 2},
                      // Between 0.1 and 1000 the engineering form has no prefix.
                      {frame->SpdBtnPF, 0.98, "0.98 PF", 3},
                      {frame->SpdBtnPF, 0.05, "50m PF", 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caption);
    QTest::mouseClick(r.button, Qt::LeftButton);
    EXPECT_EQ(meter->m_function, r.function);
    frame->ShowReading(meter->m_range.max, r.reading);
    EXPECT_EQ(frame->LMDProgressFill->Caption(), r.caption);
  }
}

TEST_F(WattMeterFrame, TheBarScalesAgainstTheRangeAndAnEndOfZeroAgainstAHairAboveIt) {
  TFrameWattMeter* frame = Add<TFrameWattMeter>("Wattage Meter");
  ASSERT_NE(frame, nullptr);
  TWattMeterInstrument* meter = frame->Wattmeter();
  ShowPage(frame, frame->TabSheetOptions);
  QTest::mouseClick(frame->LMDSpeedButtonManual, Qt::LeftButton);
  struct Row {
    const char *max, *min;
    double reading;
    int percent;
    QColor colour;
  };
  const Row rows[] = {{"10", "-5", 3, 53, zantrax::kBarGreen},
                      {"10", "-5", 10, 100, zantrax::kBarRed},
                      {"10", "-5", -5, 0, zantrax::kBarBlue},
                      // Below the range only at the minimum: a reading under |min| is not.
                      {"10", "-5", 4, 60, zantrax::kBarGreen},
                      // 2.5 of a range of 5 + 1e-9.
                      {"0", "-5", -2.5, 49, zantrax::kBarGreen}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reading);
    Enter(frame->InputVFrameMax, r.max);
    Enter(frame->InputVFrameMin, r.min);
    frame->ShowReading(meter->m_range.max, r.reading);
    EXPECT_EQ(frame->LMDProgressFill->Percent(), r.percent);
    EXPECT_EQ(frame->LMDProgressFill->FillColor(), r.colour);
  }
  EXPECT_EQ(frame->LabelMax->text(), "0 W");
  EXPECT_EQ(frame->LabelMin->text(), "-5");

  // Auto: the tracked range, the maximum with the function's unit.
  QTest::mouseClick(frame->SpdBtnApparent, Qt::LeftButton);
  meter->m_window.start = 0;
  meter->m_window.now = 1e-3;
  meter->m_range.max = 0.02;
  meter->m_range.min = 0.001;
  QTest::mouseClick(frame->LMDSpeedButtonAuto, Qt::LeftButton);
  EXPECT_TRUE(meter->m_autoScale);
  EXPECT_EQ(frame->LabelMax->text(), "20m VA");
  EXPECT_EQ(frame->LabelMin->text(), "1m");
}

}  // namespace
}  // namespace zxtest
