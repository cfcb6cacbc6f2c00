// The power supply frame in the program as it starts, over the RC project in the real control
// (nets 0, in and out): a supply from "Add Meter" with its node boxes and defaults, the type
// buttons enabling the noise group, the readouts, a node the net map does not list, and the
// voltage and current entries.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QToolTip>

#include "EngineCallLog.h"
#include "MeterFramesSupport.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/PSFrame.h"
#include "zantrax/instrument_views/VoltMeterFrame.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using zantrax::TFramePS;
using zantrax::TPSInstrument;

// Returns the item texts in box order, so a comparison checks the order of the nodes as well as
// which ones are there; the two node boxes list the same four names in different orders.
QStringList PSItems(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Replaces the entry's text by real key presses and commits it with Return. A disabled entry fails
// here instead of swallowing the keys, but the assertion leaves just this helper: the calling test
// goes on.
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
  // Add may give null, so the frame is shown only when there is one; each test checks the result
  // before using it.
  TFramePS* AddSupply() {
    auto* frame = Add<TFramePS>("Power Supply");
    if (frame) frame->show();
    return frame;
  }
  zantrax::SchematicControl* Ctl() { return project->m_schematics.Get(0)->Ctl(); }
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
  // The expected state after a click: enabled is true for an unregulated supply, whose noise group
  // can be used.
  struct Row {
    QToolButton* button;
    bool enabled;
  };
  // The rows run in order on one frame. The null button checks the state a new supply starts in,
  // before any click; the second row switches to unregulated and the third must undo all of it.
  for (const Row& r : {Row{nullptr, false}, Row{frame->LMDSpdBtnUnregulated, true},
                       Row{frame->LMDSpdBtnRegulated, false}}) {
    if (r.button) QTest::mouseClick(r.button, Qt::LeftButton);
    SCOPED_TRACE(r.enabled);
    EXPECT_EQ(frame->Supply()->m_regulated, !r.enabled);
    EXPECT_EQ(frame->LMDSpinEditRegulation->isEnabled(), r.enabled);
    EXPECT_EQ(frame->LMDSpdBtnTriangle->isEnabled(), r.enabled);
    EXPECT_EQ(frame->FrameInputOldCurrent->LMDEditInput->isEnabled(), r.enabled);
    // These two input frames are made read-only where the other controls of the group are
    // disabled, hence the opposite sense of the flag.
    EXPECT_EQ(frame->InputVFramePkV->ReadOnly(), !r.enabled);
    EXPECT_EQ(frame->InputVFrameFreq->ReadOnly(), !r.enabled);
  }
  NothingSent();
}

// Each caption beside a control shows its whole text, and the control beside it lies clear.
TEST_F(PSFrame, ItsCaptionsShowWholeBesideTheirControls) {
  TFramePS* frame = AddSupply();
  ASSERT_NE(frame, nullptr);
  // The geometry below is measured in the state this click leaves the frame in.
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
    // With no match the pointer stays null and the check below stops the test, naming the caption
    // through the trace.
    for (QLabel* l : frame->findChildren<QLabel*>())
      if (l->text() == r.caption) label = l;
    ASSERT_NE(label, nullptr);
    // A label narrower than the advance of its text would cut the caption off.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    // Both edges are mapped into the frame's coordinates, because a label and its control may have
    // different parents. The caption may touch its control but not run under it.
    const int right = label->mapTo(frame, QPoint(label->width(), 0)).x();
    EXPECT_LE(right, r.beside->mapTo(frame, QPoint(0, 0)).x());
    EXPECT_LE(r.beside->mapTo(frame, QPoint(r.beside->width(), 0)).x(), frame->width());
  }
}

TEST_F(PSFrame, TheReadoutsTheEntriesAndANodeTheNetMapDoesNotList) {
  TFramePS* frame = AddSupply();
  ASSERT_NE(frame, nullptr);
  TPSInstrument* supply = frame->Supply();
  // Covers the scaling of the current readouts: 0.015 becomes "15 mA", while zero is shown without
  // a prefix.
  frame->ShowReadings(15, 0.015, 0);
  EXPECT_EQ(frame->LMDLabelVout->text(), "15 Vdc");
  EXPECT_EQ(frame->LMDLabelPosI->text(), "15 mA");
  EXPECT_EQ(frame->LMDLabelNegI->text(), "0 A");

  Type(frame->TFrameInputOldVoltage, "12");
  EXPECT_DOUBLE_EQ(supply->m_voltage, 12);
  // The current entry is disabled while the supply is regulated, so without this click Type would
  // fail on its enabled check.
  QTest::mouseClick(frame->LMDSpdBtnUnregulated, Qt::LeftButton);
  Type(frame->FrameInputOldCurrent, "2");
  EXPECT_DOUBLE_EQ(supply->m_current, 2);
  frame->LMDSpinEditRegulation->setValue(10);
  EXPECT_DOUBLE_EQ(supply->m_regulation, 10);
  NothingSent();

  // The name is put straight into the model, past the box. Loading must neither replace it with a
  // listed node nor drop it, and reading the controls back must give the same name, or a mere
  // refresh would rewire the supply.
  supply->m_posNode = "gone";
  frame->LoadFromModel();
  EXPECT_EQ(supply->m_posNode, "gone");
  EXPECT_EQ(frame->CmbBxPlusV->currentText(), "gone") << "the box shows the node as text";
  zantrax::SourceControls c;
  ASSERT_TRUE(frame->ReadSourceControls(c));
  EXPECT_EQ(c.from, "gone");
  // These two come from the earlier steps, the typed 12 and the click on unregulated, which the
  // reload must have kept.
  EXPECT_DOUBLE_EQ(c.voltage, 12);
  EXPECT_FALSE(c.regulated);
}

// Each probe button takes the schematic's signal probe for its terminal and gives it back.
TEST_F(PSFrame, TheProbeButtonsTakeTheSchematicsProbeForTheirTerminal) {
  // The volt meter is there as another holder of the probe, from which the supply has to take it.
  auto* volts = Add<zantrax::TFrameVoltMeter>("Voltage Meter");
  TFramePS* frame = AddSupply();
  ASSERT_TRUE(volts && frame);
  struct Row {
    QToolButton* button;
    int terminal;
  };
  for (const Row& r : {Row{frame->SpeedButtonProbePos, 1}, Row{frame->SpeedButtonProbeRef, 2}}) {
    SCOPED_TRACE(r.terminal);
    // Sets up by hand a meter that holds the probe. It is repeated for each row because the
    // release at the end of the first row leaves no active instrument.
    volts->SpeedButtonProbePos->setChecked(true);
    project->m_activeInstrument = volts->Voltmeter();
    QTest::mouseClick(r.button, Qt::LeftButton);
    EXPECT_FALSE(volts->SpeedButtonProbePos->isChecked()) << "the other's button came up";
    EXPECT_TRUE(r.button->isChecked());
    EXPECT_EQ(project->m_activeInstrument, frame->Supply());
    EXPECT_EQ(frame->Supply()->m_probeTerminal, r.terminal);
    EXPECT_EQ(Ctl()->GiveActiveCursor(), 6) << "the control's signal probe";

    // A second click on the same button releases the probe: terminal back to -1, cursor from 6 to
    // 0, no active instrument. The volt meter does not get it back.
    QTest::mouseClick(r.button, Qt::LeftButton);
    EXPECT_FALSE(r.button->isChecked());
    EXPECT_EQ(frame->Supply()->m_probeTerminal, -1);
    EXPECT_EQ(Ctl()->GiveActiveCursor(), 0) << "the select tool";
    EXPECT_EQ(project->m_activeInstrument, nullptr);
  }
  NothingSent();
}

TEST_F(PSFrame, TheQuestionButtonsShowTheirHelp) {
  TFramePS* frame = AddSupply();
  ASSERT_NE(frame, nullptr);
  QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
  QTest::mouseClick(frame->LMDSpdBtnConnection, Qt::LeftButton);
  // Only the opening of each help text is compared, so its later sentences can change freely. The
  // leading space of the second text is part of what is expected.
  EXPECT_TRUE(QToolTip::text().startsWith(
      "The virtual lab power supply needs to have its outputs connected to the circuit in use."));
  QTest::mouseClick(frame->LMDSpdBtnVoltage, Qt::LeftButton);
  EXPECT_TRUE(QToolTip::text().startsWith(
      " Much like an actual bench regulated power supply, the power supply instrument provides a "
      "selectable output voltage(s)."));
}

}  // namespace
}  // namespace zxtest
