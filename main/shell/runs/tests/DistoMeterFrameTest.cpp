// The distortion meter's frame in the program as it starts, over the RC project (nets 0, in,
// out) opened with the real control: added from "Add Meter", its readings in percent and dB,
// the automatic and the set range, the measured harmonic, a node change, and "Go": the deck it
// sends, the analyses it sets, a missing input node.
#include <gtest/gtest.h>

#include <QCursor>
#include <QSpinBox>
#include <QTabBar>
#include <QToolTip>
#include <cmath>
#include <string>

#include "MeterFramesSupport.h"
#include "ProjectSimIfBinding.h"
#include "RealEngineSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/instrument_views/DistoMeterFrame.h"
#include "zantrax/instruments/DistoMeter.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TDistoMeterInstrument;
using zantrax::TFrameDistoMeter;

class DistoMeterFrame : public MeterFramesProgram {
 protected:
  TFrameDistoMeter* AddDisto() { return Add<TFrameDistoMeter>("Distortion Meter"); }
  // The setup button pressed, and the page shown by a click on its tab.
  static void Show(TFrameDistoMeter* frame, QWidget* page) {
    if (!frame->SpdBtnSetup->isChecked()) QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
    QTabBar* tabs = frame->PageControl->tabBar();
    const int index = frame->PageControl->indexOf(page);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(frame->PageControl->currentWidget(), page);
  }
  // Harmonics as a test run leaves them: 1 at the fundamental, the others given.
  static void Harmonics(TDistoMeterInstrument& meter, std::initializer_list<double> upper) {
    meter.m_harmonicMag.fill(0.0);
    meter.m_harmonicMag[0] = 1.0;
    std::size_t k = 1;
    for (double h : upper) meter.m_harmonicMag[k++] = h;
  }
  static void Click(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  zantrax::CircuitProjectSimIF* SimIF() {
    return dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  }
};

TEST_F(DistoMeterFrame, ANewFrameShowsTheMetersDefaults) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  TDistoMeterInstrument* meter = frame->DistoMeter();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(frame->TInputVFrameFreq->m_value, 1000.0);
  EXPECT_EQ(frame->InputVFrameAmp->m_value, 1.0);
  EXPECT_EQ(frame->InputVFrameOffset->m_value, 0.0);
  EXPECT_EQ(frame->TInputVFrameFreq->LMDComboBoxVExp->currentText(), " kHz");
  EXPECT_TRUE(frame->LMDSpdBtnTHD->isChecked());
  EXPECT_TRUE(frame->SpdBtnPercent->isChecked());
  EXPECT_EQ(frame->LMDSpinEditRange->value(), 5);
  EXPECT_FALSE(frame->ButtonWait->isVisible());
  // The lists hold the nets but "0"; the meter's node "1" is none, so each shows the first.
  for (QComboBox* box : {frame->CmbBxInput, frame->CmBxOutput}) {
    EXPECT_EQ(box->findText("0"), -1);
    EXPECT_GE(box->findText("in"), 0);
    EXPECT_GE(box->findText("out"), 0);
  }
  // Setup opens the pages, released it shrinks to the readout.
  Click(frame->SpdBtnSetup);
  EXPECT_EQ(frame->height(), meter->m_setupHeight);
  Click(frame->SpdBtnSetup);
  EXPECT_EQ(frame->height(), meter->m_normalHeight);
}

TEST_F(DistoMeterFrame, TheReadingShowsInPercentOrDecibels) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  TDistoMeterInstrument& meter = *frame->DistoMeter();
  Show(frame, frame->TabSheetOptions);
  struct Row {
    bool db;
    double reading;
    const char* caption;
    int percent;  // of the bar, against the range of 5 % or -20 dB
  };
  const Row rows[] = {{false, 0.1118, "11.2%", 100}, {false, 0.0005, "0.05%", 1},
                      {false, 0.02, "2%", 40},       {true, 0.0, "0dB", 0},
                      {true, 0.01, "-40dB", 50},     {true, 0.1, "-20dB", 100}};
  for (const Row& r : rows) {
    Click(r.db ? frame->LMDSpdBtndB : frame->SpdBtnPercent);
    Harmonics(meter, {0.1});
    meter.m_distortion = r.reading;
    meter.ComputeAndShow();
    EXPECT_EQ(frame->LMDProgressFill->Caption().toStdString(), r.caption) << r.reading;
    EXPECT_EQ(frame->LMDProgressFill->Percent(), r.percent) << r.reading;
    EXPECT_EQ(frame->LMDProgressFill->FillColor(), r.percent < 100 ? zantrax::kBarBlue
                                                                     : zantrax::kBarRed);
  }
  EXPECT_EQ(frame->LabelUnits->text(), "dB");
  EXPECT_EQ(frame->LMDSpinEditRange->minimum(), -200);
  EXPECT_EQ(frame->LMDSpinEditRange->value(), -20);
}

TEST_F(DistoMeterFrame, AutoSetsTheRangeFromTheLargestHarmonic) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  TDistoMeterInstrument& meter = *frame->DistoMeter();
  Show(frame, frame->TabSheetOptions);
  Harmonics(meter, {0.01, 0.02, 0.005});
  meter.ComputeReading();
  Click(frame->LMDSpeedButtonAuto);
  EXPECT_TRUE(meter.m_auto);
  EXPECT_FALSE(frame->LMDSpinEditRange->isEnabled());
  EXPECT_EQ(frame->LabelMax->text(), "2.4%");
  EXPECT_EQ(frame->LabelMin->text(), "0%");
  EXPECT_EQ(frame->m_fillMax, 2.0);
  EXPECT_NEAR(frame->m_barRange, 0.024, 1e-12);
  // The chart: the eight harmonics as ratios, on the range.
  ASSERT_EQ(frame->Series1->Count(), 8);
  EXPECT_EQ(frame->Series1->XValue(0), 2000.0);
  EXPECT_NEAR(frame->Series1->YValue(1), 0.02, 1e-12);
  EXPECT_NEAR(frame->Chart1->LeftAxis()->Maximum(), 0.024, 1e-12);

  Click(frame->LMDSpdBtndB);
  EXPECT_EQ(frame->LabelMax->text(), "-29dB");
  EXPECT_EQ(frame->LabelMin->text(), "-69dB");
  EXPECT_EQ(frame->m_fillMax, -29.0);
  // Only the harmonics above 0 in dB: the 2nd, 3rd and 4th.
  ASSERT_EQ(frame->Series1->Count(), 3);
  EXPECT_NEAR(frame->Series1->YValue(1), 20 * std::log10(0.02), 1e-9);
  EXPECT_NEAR(frame->Chart1->LeftAxis()->Minimum(), 20 * std::log10(0.02) + 5 - 40, 1e-9);
}

TEST_F(DistoMeterFrame, ItsChartStaysWithTheMeterWhileItHasNoFrame) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  TDistoMeterInstrument* meter = frame->DistoMeter();
  Harmonics(*meter, {0.01, 0.02});
  meter->ComputeReading();
  ASSERT_EQ(frame->Series1->Count(), 8);
  meter->ReleaseFrame();
  QApplication::processEvents();
  ASSERT_NE(meter->m_savedChart, nullptr);
  EXPECT_EQ(meter->m_savedChart->bars.size(), 8u);
  // The harmonics gone from the meter: the new frame's chart is the one the old frame showed.
  meter->m_harmonicMag.fill(0.0);
  meter->AttachFrame();
  QApplication::processEvents();
  auto* again = dynamic_cast<TFrameDistoMeter*>(static_cast<zantrax::InstrumentFrame*>(meter->m_frame));
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->Series1->Count(), 8);
  EXPECT_NEAR(again->Series1->YValue(1), 0.02, 1e-12);
  EXPECT_EQ(again->Series1->XValue(7), 9000.0);
}

TEST_F(DistoMeterFrame, TheRangeSpinTakesOnlyARangeOfItsUnit) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  TDistoMeterInstrument& meter = *frame->DistoMeter();
  Show(frame, frame->TabSheetOptions);
  Harmonics(meter, {0.01});
  meter.ComputeReading();
  const QString before = frame->LabelMax->text();
  const double range = frame->m_barRange;
  // 0 % is no range.
  frame->LMDSpinEditRange->setValue(0);
  EXPECT_EQ(meter.m_rangePct, 5.0);
  EXPECT_EQ(frame->LabelMax->text(), before);
  EXPECT_EQ(frame->m_barRange, range);
  frame->LMDSpinEditRange->setValue(10);
  EXPECT_EQ(meter.m_rangePct, 10.0);
  EXPECT_EQ(frame->LabelMax->text(), "10%");
  EXPECT_NEAR(frame->m_barRange, 0.1, 1e-12);
  EXPECT_EQ(frame->LMDProgressFill->Percent(), 10) << "1 % of a 10 % range";

  // +3 dB typed is no range either: the spin keeps -20.
  Click(frame->LMDSpdBtndB);
  QSpinBox* spin = frame->LMDSpinEditRange;
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, "3");
  QTest::keyClick(spin, Qt::Key_Return);
  EXPECT_EQ(meter.m_rangeDb, -20.0);
  EXPECT_EQ(spin->value(), -20);
  spin->setValue(-60);
  EXPECT_EQ(meter.m_rangeDb, -60.0);
  EXPECT_EQ(frame->LabelMax->text(), "-60dB");
  EXPECT_EQ(frame->LabelMin->text(), "-100dB");
}

// The spin spans its unit's ranges (0 to 100 %, -200 to 0 dB), and the node lists hold the
// project's nets but ground.
TEST_F(DistoMeterFrame, TheRangeSpinSpansItsUnitAndTheListsHoldTheNetsButGround) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  Show(frame, frame->TabSheetOptions);
  struct Row {
    QToolButton* unit;
    const char* label;
    int minimum, maximum;
  };
  for (const Row& r : {Row{frame->LMDSpdBtndB, "dB", -200, 0},
                       Row{frame->SpdBtnPercent, "%", 0, 100}}) {
    Click(r.unit);
    EXPECT_EQ(frame->LabelUnits->text(), r.label);
    EXPECT_EQ(frame->LMDSpinEditRange->minimum(), r.minimum) << r.label;
    EXPECT_EQ(frame->LMDSpinEditRange->maximum(), r.maximum) << r.label;
  }
  for (QComboBox* box : {frame->CmbBxInput, frame->CmBxOutput}) {
    EXPECT_EQ(box->findText("0"), -1);
    EXPECT_GE(box->findText("in"), 0);
    EXPECT_GE(box->findText("out"), 0);
  }
}

TEST_F(DistoMeterFrame, TheMeasureButtonsAndANodeChangeReachTheMeter) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  TDistoMeterInstrument& meter = *frame->DistoMeter();
  Show(frame, frame->TabSheetOptions);
  Harmonics(meter, {0.1, 0.05, 0.02});
  meter.ComputeReading();
  EXPECT_NEAR(meter.m_distortion, std::sqrt(0.01 + 0.0025 + 0.0004), 1e-12);
  Click(frame->LMDSpdBtn3rd);
  EXPECT_EQ(frame->LabelMeter->text(), "3rd");
  EXPECT_TRUE(meter.m_isH3);
  EXPECT_FALSE(meter.m_isTHD);
  EXPECT_NEAR(meter.m_distortion, 0.05, 1e-12);
  EXPECT_EQ(frame->LMDProgressFill->Caption(), "5%");

  Show(frame, frame->TabSheetSetup);
  ChooseWithKeys(frame->CmBxOutput, "out");
  ChooseWithKeys(frame->CmBxOutput, "in");
  EXPECT_EQ(meter.m_outputNode, "in");
  EXPECT_EQ(meter.m_negSignal, "v(in)");
  EXPECT_EQ(meter.m_harmonicMag[0], 1.0) << "the fundamental stays";
  for (std::size_t k = 1; k < 9; ++k) EXPECT_EQ(meter.m_harmonicMag[k], 0.0) << k + 1;
  EXPECT_EQ(meter.m_distortion, 0.0);
  EXPECT_EQ(frame->Title(), "Distometer(in:" + meter.m_inputNode + " out:in)");
  // An accepted entry goes into the meter at once.
  Enter(frame->TInputVFrameFreq, "2");
  EXPECT_EQ(meter.m_freq, 2000.0);
  // The edit shortcuts come back as the entry's edit loses the focus, not while the window goes.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  QApplication::processEvents();
}

TEST_F(DistoMeterFrame, GoWithoutAnInputNodeSaysSoAndRunsNothing) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  DeckWatch engine;
  SimIF()->SetEngine(&engine);
  // A circuit without nets leaves the input list empty.
  frame->CmbBxInput->clear();
  Messages().Clear();
  Click(frame->SpdBtnRunTest);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Need to specify input node"});
  EXPECT_TRUE(engine.decks.empty());
  EXPECT_FALSE(frame->ButtonWait->isVisible());
  EXPECT_FALSE(frame->testAttribute(Qt::WA_SetCursor)) << "the cursor is the normal one";
  EXPECT_FALSE(SimIF()->GetFourierEnabled());
}

TEST_F(DistoMeterFrame, GoRunsTheCircuitWithoutItsSourceAndTheMetersSine) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  TDistoMeterInstrument& meter = *frame->DistoMeter();
  Show(frame, frame->TabSheetSetup);
  ChooseWithKeys(frame->CmbBxInput, "out");
  ChooseWithKeys(frame->CmbBxInput, "in");
  ChooseWithKeys(frame->CmBxOutput, "out");
  zantrax::CircuitProjectSimIF* simIF = SimIF();
  DeckWatch engine;
  simIF->SetEngine(&engine);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  doc->SelectCircuit();
  const std::string body(doc->Ctl()->GetDeckBodyNoSourceAtNodes(
      "in", "0", 1, simIF->GetGenerateCurrents() ? 1 : 0, 0, 1, 0));
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(body.find("V1 "), std::string::npos) << "the circuit's own source at in is left out";
  Messages().Clear();
  Click(frame->SpdBtnRunTest);
  ASSERT_EQ(engine.decks.size(), 1u) << Messages().Texts().size();
  const std::string& deck = engine.decks[0];
  const std::string sine = "VSwp1 in 0 sin(0.000000 1.000000 1000.000000 0 0)\r\n";
  EXPECT_NE(deck.find(body + sine), std::string::npos) << deck;
  EXPECT_NE(deck.find(".TRAN  5e-05 0.004 0.002 1e-06\r\n.FOUR  1000 V(out)\r\n"), std::string::npos)
      << deck;
  // The private transient: output from 2 ms to 4 ms, printed every 50 us, steps of 1 us.
  zantrax::CSimulation* transient = simIF->GetInstrumentTransient();
  ASSERT_NE(transient, nullptr);
  EXPECT_NEAR(transient->GetParamByName("tstart")->GetDouble(), 2e-3, 1e-12);
  EXPECT_NEAR(transient->GetParamByName("tstop")->GetDouble(), 4e-3, 1e-12);
  EXPECT_NEAR(transient->GetParamByName("tstep")->GetDouble(), 50e-6, 1e-15);
  EXPECT_NEAR(transient->GetParamByName("tmax")->GetDouble(), 1e-6, 1e-15);
  EXPECT_EQ(deck.find("uic"), std::string::npos) << deck;
  EXPECT_FALSE(simIF->GetFourierEnabled()) << "disabled after the run";
  EXPECT_FALSE(simIF->m_distortionMeterRun);
  EXPECT_EQ(project->m_runningInstrument, &meter);
  // The run buttons idle, the frame's wait over.
  EXPECT_TRUE(form->Go->isEnabled());
  EXPECT_FALSE(form->Pause->isEnabled());
  EXPECT_FALSE(frame->ButtonWait->isVisible());
  EXPECT_FALSE(frame->testAttribute(Qt::WA_SetCursor));
  // The low-pass's fundamental arrived: the nine rows were the meter's.
  EXPECT_GT(meter.m_harmonicMag[0], 0.1);

  // A test level below a microvolt keeps its digits.
  EXPECT_EQ(TFrameDistoMeter::SourceLine("in", 0.0, 1e-7, 1234.5678901),
            "VSwp1 in 0 sin(0.000000 1.000000e-07 1.234568e+03 0 0)\r\n");
}

TEST_F(DistoMeterFrame, TheQuestionButtonsShowTheirHelpInTheBalloon) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  struct Row {
    QWidget* page;
    QToolButton* button;
    const char* help;
  };
  const Row rows[] = {{frame->TabSheetSetup, frame->HelpNodes, zantrax::kDistoNodesHelp},
                      {frame->TabSheetSetup, frame->HelpFrequency, zantrax::kDistoFrequencyHelp},
                      {frame->TabSheetSetup, frame->HelpAmplitude, zantrax::kDistoAmplitudeHelp},
                      {frame->TabSheetSetup, frame->HelpOffset, zantrax::kDistoOffsetHelp},
                      {frame->TabSheetOptions, frame->HelpMeasure, zantrax::kDistoMeasureHelp},
                      {frame->TabSheetOptions, frame->HelpDisplay, zantrax::kDistoDisplayHelp},
                      {frame->TabSheetOptions, frame->HelpRange, zantrax::kDistoRangeHelp}};
  for (const Row& r : rows) {
    Show(frame, r.page);
    Click(r.button);
    EXPECT_EQ(QToolTip::text().toStdString(), r.help);
  }
  EXPECT_TRUE(QToolTip::text().startsWith("The distortion meter displays its measurements in three"));
}

// Copy To Graph: a new graph of the project holds the harmonics' bars over their frequencies.
TEST_F(DistoMeterFrame, CopyToGraphMakesAGraphOfTheHarmonics) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  Harmonics(*frame->DistoMeter(), {0.1, 0.05, 0.02});
  frame->DistoMeter()->ComputeReading();
  ASSERT_EQ(frame->Series1->Count(), 8);
  const int graphs = project->m_graphDocs.Count();
  Show(frame, frame->TabSheetExport);
  ASSERT_TRUE(frame->SpdBtnCopyGraph->isEnabled());
  Click(frame->SpdBtnCopyGraph);
  QApplication::processEvents();
  ASSERT_EQ(project->m_graphDocs.Count(), graphs + 1);
  zantrax::CGraphDoc* graph = project->m_graphDocs.Get(graphs)->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  zantrax::TQVSignal* bars = graph->FindSignal("Harmonics", 0);
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->GetLength(), 8);
  zantrax::TQVSignal* x = graph->GetIndexSignal();
  ASSERT_NE(x, nullptr);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bars->GetReal(i), frame->Series1->YValue(i)) << i;
    EXPECT_EQ(x->GetReal(i), 1000.0 * (i + 2)) << i;
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

// A paused run of the project is stopped before the meter's test runs; no question is asked.
TEST_F(DistoMeterFrame, GoStopsThePausedRunOfTheProjectFirst) {
  TFrameDistoMeter* frame = AddDisto();
  ASSERT_NE(frame, nullptr);
  Show(frame, frame->TabSheetSetup);
  ChooseWithKeys(frame->CmBxOutput, "out");
  app().m_freeRunInterface = false;
  QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(project->IsInActiveSession());
  DeckWatch engine;
  SimIF()->SetEngine(&engine);
  Messages().Clear();
  Click(frame->SpdBtnRunTest);
  EXPECT_TRUE(Messages().Texts().empty()) << Messages().Texts().front();
  ASSERT_EQ(engine.decks.size(), 1u);
  EXPECT_NE(engine.decks[0].find("VSwp1 "), std::string::npos);
  EXPECT_FALSE(project->IsInActiveSession());
  EXPECT_GT(frame->DistoMeter()->m_harmonicMag[0], 0.1);
  EXPECT_TRUE(form->Go->isEnabled());
  EXPECT_FALSE(form->Pause->isEnabled());
}

}  // namespace
}  // namespace zxtest
