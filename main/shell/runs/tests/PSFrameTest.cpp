// The power supply frame in the program as it starts, over the RC project in the real control
// (nets 0, in and out): a supply from "Add Meter" with its node boxes and defaults, the type
// buttons enabling the noise group, the readouts, a node the net map does not list, and the
// voltage and current entries.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "EngineCallLog.h"
#include "MeterFramesSupport.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/PSFrame.h"
#include "zantrax/instruments/SourceInstruments.h"

namespace zxtest {
namespace {

using zantrax::TFramePS;
using zantrax::TPSInstrument;

QStringList PSItems(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

void Type(zantrax::TFrameInputOld* entry, const QString& text) {
  QLineEdit* edit = entry->LMDEditInput;
  ASSERT_TRUE(edit->isEnabled());
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

class PSFrame : public EngineWatched<MeterFramesProgram> {
 protected:
  TFramePS* AddSupply() {
    auto* frame = Add<TFramePS>("Power Supply");
    if (frame) frame->show();
    return frame;
  }
};

TEST_F(PSFrame, ANewSupplyIsRegulatedAndTheTypeButtonsEnableTheNoiseGroup) {
  TFramePS* frame = AddSupply();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->objectName().startsWith("FramePS"));
  EXPECT_EQ(PSItems(frame->CmbBxNegativeV), (QStringList{"NC", "0", "in", "out"}));
  EXPECT_EQ(PSItems(frame->CmbBxPlusV), (QStringList{"in", "out", "0", "NC"}));
  EXPECT_DOUBLE_EQ(frame->TFrameInputOldVoltage->m_value, 15);
  EXPECT_EQ(frame->LMDSpinEditRegulation->value(), 5);
  EXPECT_TRUE(frame->LMDSpdBtnRegulated->isChecked());
  struct Row {
    QToolButton* button;
    bool enabled;
  };
  for (const Row& r : {Row{nullptr, false}, Row{frame->LMDSpdBtnUnregulated, true},
                       Row{frame->LMDSpdBtnRegulated, false}}) {
    if (r.button) QTest::mouseClick(r.button, Qt::LeftButton);
    SCOPED_TRACE(r.enabled);
    EXPECT_EQ(frame->Supply()->m_regulated, !r.enabled);
    EXPECT_EQ(frame->LMDSpinEditRegulation->isEnabled(), r.enabled);
    EXPECT_EQ(frame->LMDSpdBtnTriangle->isEnabled(), r.enabled);
    EXPECT_EQ(frame->FrameInputOldCurrent->LMDEditInput->isEnabled(), r.enabled);
    EXPECT_EQ(frame->InputVFramePkV->ReadOnly(), !r.enabled);
    EXPECT_EQ(frame->InputVFrameFreq->ReadOnly(), !r.enabled);
  }
  NothingSent();
}

// Each caption beside a control shows its whole text, and the control beside it lies clear.
TEST_F(PSFrame, ItsCaptionsShowWholeBesideTheirControls) {
  TFramePS* frame = AddSupply();
  ASSERT_NE(frame, nullptr);
  QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
  struct Row {
    const char* caption;
    QWidget* beside;
  };
  for (const Row& r : {Row{"+V Positive", frame->CmbBxPlusV},
                       Row{"-V Negative", frame->CmbBxNegativeV},
                       Row{"Voltage (nominal)", frame->TFrameInputOldVoltage},
                       Row{"Current (nominal)", frame->FrameInputOldCurrent}}) {
    SCOPED_TRACE(r.caption);
    QLabel* label = nullptr;
    for (QLabel* l : frame->findChildren<QLabel*>())
      if (l->text() == r.caption) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    const int right = label->mapTo(frame, QPoint(label->width(), 0)).x();
    EXPECT_LE(right, r.beside->mapTo(frame, QPoint(0, 0)).x());
    EXPECT_LE(r.beside->mapTo(frame, QPoint(r.beside->width(), 0)).x(), frame->width());
  }
}

TEST_F(PSFrame, TheReadoutsTheEntriesAndANodeTheNetMapDoesNotList) {
  TFramePS* frame = AddSupply();
  ASSERT_NE(frame, nullptr);
  TPSInstrument* supply = frame->Supply();
  frame->ShowReadings(15, 0.015, 0);
  EXPECT_EQ(frame->LMDLabelVout->text(), "15 Vdc");
  EXPECT_EQ(frame->LMDLabelPosI->text(), "15 mA");
  EXPECT_EQ(frame->LMDLabelNegI->text(), "0 A");

  Type(frame->TFrameInputOldVoltage, "12");
  EXPECT_DOUBLE_EQ(supply->m_voltage, 12);
  QTest::mouseClick(frame->LMDSpdBtnUnregulated, Qt::LeftButton);
  Type(frame->FrameInputOldCurrent, "2");
  EXPECT_DOUBLE_EQ(supply->m_current, 2);
  frame->LMDSpinEditRegulation->setValue(10);
  EXPECT_DOUBLE_EQ(supply->m_regulation, 10);
  NothingSent();

  supply->m_posNode = "gone";
  frame->LoadFromModel();
  EXPECT_EQ(supply->m_posNode, "gone");
  EXPECT_EQ(frame->CmbBxPlusV->currentText(), "gone") << "the box shows the node as text";
  zantrax::SourceControls c;
  ASSERT_TRUE(frame->ReadSourceControls(c));
  EXPECT_EQ(c.from, "gone");
  EXPECT_DOUBLE_EQ(c.voltage, 12);
  EXPECT_FALSE(c.regulated);
}

}  // namespace
}  // namespace zxtest
