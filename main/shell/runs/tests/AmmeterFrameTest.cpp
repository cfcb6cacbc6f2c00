// The ammeter frame in the program as it starts, over the RC project in the real control: the
// part list without the ground, a part chosen and its first pin with it, another pin waiting
// for the next results, the bar and caption against the manual range, the help balloon, and a
// part change refused during a paused run.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QToolButton>
#include <QToolTip>
#include <string>

#include "MeterFramesSupport.h"
#include "zantrax/instrument_views/AmmeterFrame.h"
#include "zantrax/instrument_views/VisOptionControls.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TAmmeterInstrument;
using zantrax::TFrameAmmeter;

// Drives an ammeter frame with mouse and keyboard input, then checks both the text its widgets
// show and the fields of the instrument behind it. Each test adds a frame of its own through the
// shared fixture and brings the General page forward before using the controls there, since the
// frame opens on its Functionality page. The range test feeds readings straight to the frame,
// while the refusal test steps a real run and resets it at the end.
QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

using AmmeterFrame = MeterFramesProgram;

TEST_F(AmmeterFrame, APartChosenBindsItsFirstPinAndAnotherPinWaitsForTheNextResults) {
  TFrameAmmeter* frame = Add<TFrameAmmeter>("Ammeter");
  ASSERT_NE(frame, nullptr);
  TAmmeterInstrument* meter = frame->Ammeter();
  EXPECT_TRUE(frame->objectName().startsWith("FrameAmmeter")) << "named by its prefix";
  EXPECT_EQ(frame->LMDProgressFill->Caption(), "-") << "no reading yet";
  EXPECT_EQ(frame->PageControl->currentWidget(), frame->TabSheetFunctionality) << "shown first";
  ShowPage(frame, frame->TabSheetGeneral);
  ASSERT_TRUE(frame->CmbBxPart->isEnabled());
  EXPECT_EQ(Items(frame->CmbBxPart), (QStringList{"C1", "R1", "V1"})) << "the ground is not listed";
  EXPECT_EQ(meter->m_branchPart, "C1") << "a new ammeter takes the first part";

  // R1 differs from the default C1, so the checks below prove a real change. The instrument keeps
  // the part name's case, while the signal name is in lower case.
  ChooseWithMouse(frame->CmbBxPart, "R1");
  EXPECT_EQ(meter->m_branchPart, "R1");
  EXPECT_EQ(Items(frame->CmbBxPin), (QStringList{"1", "2"}));
  EXPECT_EQ(frame->CmbBxPin->currentText(), "1");
  EXPECT_EQ(meter->m_pinName, "1");
  EXPECT_EQ(meter->m_spiceName, "R1");
  EXPECT_EQ(meter->m_signalName, "i(r1)");
  EXPECT_EQ(frame->Title(), "Ammeter (R1:1)");

  // The title follows the new pin at once, but the signal name holds a placeholder, so the title
  // alone does not tell whether a signal is bound.
  ChooseWithKeys(frame->CmbBxPin, "2");
  EXPECT_EQ(meter->m_pinName, "2");
  EXPECT_EQ(meter->m_signalName, "to_be_determined");
  EXPECT_EQ(frame->Title(), "Ammeter (R1:2)");
  EXPECT_TRUE(meter->m_invert) << "a pin without \"-\" reads into the part";
}

TEST_F(AmmeterFrame, TheCaptionAndBarShowTheCurrentAgainstTheManualRange) {
  TFrameAmmeter* frame = Add<TFrameAmmeter>("Ammeter");
  ASSERT_NE(frame, nullptr);
  TAmmeterInstrument* meter = frame->Ammeter();
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->LMDSpeedButtonManual, Qt::LeftButton);
  Enter(frame->InputVFrameMax, "5m");
  Enter(frame->InputVFrameMin, "0");
  EXPECT_EQ(frame->LabelMax->text(), "5 mA");
  EXPECT_EQ(frame->LabelMin->text(), "0 A");
  struct Row {
    double amperes;
    bool ac;
    const char* caption;
    int percent;
    QColor colour;
  };
  // Percentages are the reading over the 0 to 5 mA range set above: 2 mA / 5 mA = 40. The full bar
  // is red, the empty one blue, and the one between green. The second row differs from the first
  // only in coupling, which changes the caption's suffix but not the bar.
  const Row rows[] = {{2e-3, false, "2 mA", 40, zantrax::kBarGreen},
                      {2e-3, true, "2 mAac", 40, zantrax::kBarGreen},
                      {5e-3, false, "5 mA", 100, zantrax::kBarRed},
                      {0, false, "0 A", 0, zantrax::kBarBlue}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caption);
    // Button 1 selects AC and button 0 DC, clicked only when the row differs from the meter's
    // present coupling. The Functionality page then stays in front; the steps after this only read
    // values, so they need no switch back.
    if (r.ac != meter->m_ac) {
      ShowPage(frame, frame->TabSheetFunctionality);
      ClickItem(frame->ctlCoupling->Buttons()->button(r.ac ? 1 : 0));
      ASSERT_EQ(meter->m_ac, r.ac);
    }
    frame->ShowReading(meter->m_range.max, r.amperes);
    EXPECT_EQ(frame->LMDProgressFill->Caption(), r.caption);
    EXPECT_EQ(frame->LMDProgressFill->Percent(), r.percent);
    EXPECT_EQ(frame->LMDProgressFill->FillColor(), r.colour);
  }
  // The limits set are the ammeter's: loading the frame again keeps them.
  frame->LoadFromModel();
  EXPECT_DOUBLE_EQ(frame->InputVFrameMax->m_value, 5e-3);
  EXPECT_EQ(frame->LabelMax->text(), "5 mA");
}

TEST_F(AmmeterFrame, TheQuestionButtonBesidePartAndPinShowsItsHelp) {
  TFrameAmmeter* frame = Add<TFrameAmmeter>("Ammeter");
  ASSERT_NE(frame, nullptr);
  ShowPage(frame, frame->TabSheetGeneral);
  QTest::mouseClick(frame->LMDSpdBtnSetup, Qt::LeftButton);
  // The whole text must match, including the blank line between the paragraphs and the trailing
  // space.
  EXPECT_EQ(QToolTip::text(),
            "The ammeter needs to know which part to evaluate and which pin to read the current "
            "flow into the part.\n\nSpecify the part and pin in the drop down boxes to the left. ");
}

TEST_F(AmmeterFrame, APartChangeDuringAPausedRunIsRefused) {
  TFrameAmmeter* frame = Add<TFrameAmmeter>("Ammeter");
  ASSERT_NE(frame, nullptr);
  TAmmeterInstrument* meter = frame->Ammeter();
  ShowPage(frame, frame->TabSheetGeneral);
  // A part other than the default is set first, so a refused change that keeps R1 can be told from
  // a fall back to C1.
  ChooseWithKeys(frame->CmbBxPart, "R1");
  ASSERT_EQ(meter->m_branchPart, "R1");
  app().m_freeRunInterface = false;
  QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(project->IsInActiveSession());
  // Cleared after the step, so the last message found below comes from the part change.
  Messages().Clear();
  ChooseWithKeys(frame->CmbBxPart, "V1");
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_NE(Messages().Last().text.find("Can't modify nodes while a simulation is in progress."),
            std::string::npos);
  // The keys act on the box itself, so both sides are checked: the box must return to R1 to agree
  // with the instrument.
  EXPECT_EQ(meter->m_branchPart, "R1");
  EXPECT_EQ(frame->CmbBxPart->currentText(), "R1");
  form->ResetClick();
  QApplication::processEvents();
}

}  // namespace
}  // namespace zxtest
