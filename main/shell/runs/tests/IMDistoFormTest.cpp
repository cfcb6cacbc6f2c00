// The intermodulation distortion meter's form in the program as it starts, over the RC project
// (nets 0, in, out) opened with the real control: added from "Add Meter", "Run Test" enabled by
// the nodes, the source and list presets, Add and Remove, the deck of "Run Test" with its two
// tones and Fourier lines, the reading in percent and dB, the full scale, the graph page's
// limits and edit keys, and the bars copied to a graph.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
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
#include "zantrax/instrument_views/IMDistoForm.h"
#include "zantrax/instruments/IMDistoMeter.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TIMDistoForm;
using zantrax::TIMDistoMeterInstrument;

// The fixture drives the form mostly as a user does, by clicks and keys; Measured is the exception
// and writes results straight into the meter, so that readings can be checked without a run. Where
// a static helper holds an ASSERT, a failure leaves the helper only and the test goes on.
class IMDistoForm : public MeterFramesProgram {
 protected:
  TIMDistoForm* AddForm() { return Add<TIMDistoForm>("IM Distortion Meter"); }
  // The setup button pressed, and the page shown by a click on its tab.
  static void Show(TIMDistoForm* imd, QWidget* page) {
    // The button is a toggle: a click while it is down would shrink the form to its readout and
    // take the pages away, so it is pressed only when up.
    if (!imd->SpdBtnSetup->isChecked()) QTest::mouseClick(imd->SpdBtnSetup, Qt::LeftButton);
    QTabBar* tabs = imd->PageControl->tabBar();
    const int index = imd->PageControl->indexOf(page);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(imd->PageControl->currentWidget(), page);
  }
  static void Click(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // The texts are kept with their padding, as in " 6.88k", since the tests compare the lists item
  // by item.
  static std::vector<std::string> Items(QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
  }
  // The nodes chosen with the keys, as a user picks them.
  static void Nodes(TIMDistoForm* imd, const char* in, const char* out) {
    Show(imd, imd->TabSheetInOut);
    // The detour depends on where the node stands: a node at index 0 goes by way of item 1, one at
    // any other index by way of item 0. Each box therefore needs at least two items.
    for (auto [box, node] : {std::pair{imd->CmbBxInPos, in}, std::pair{imd->CmbBxOutPos, out}}) {
      // Away and back, so that the choice is made.
      ChooseWithKeys(box, box->itemText(box->findText(node) == 0 ? 1 : 0));
      ChooseWithKeys(box, node);
    }
  }
  zantrax::CircuitProjectSimIF* SimIF() {
    return dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  }
  // The measured list as a run leaves it: the SMPTE products, measured with these magnitudes.
  static void Measured(TIMDistoForm* imd, const std::vector<double>& mags) {
    // No engine runs here. The tones and the list come first, then the measured list, then m_freqs
    // read back from its rows, so that row i of the list, m_freqs[i] and m_mags[i] belong
    // together.
    TIMDistoMeterInstrument& meter = *imd->Meter();
    imd->InputVFrameFreqA->SetValue(60);
    imd->InputVFrameFreqB->SetValue(7000);
    imd->ListPresetClick(true);
    imd->FillMeasuredFrequencies();
    // Frequencies left from an earlier fill would shift the rows against the magnitudes.
    meter.m_freqs.clear();
    for (int i = 0; i < imd->ListBoxFreq2->count(); ++i)
      meter.m_freqs.push_back(imd->ItemFrequency(i, true));
    // The caller passes one magnitude per row, five for this list: 7000 Hz and the products 60 and
    // 120 Hz to either side. Callers then click a row before they check the reading and the bars.
    meter.m_mags = mags;
  }
  // This overload hides the base class's ClickItem inside the fixture, so an unqualified call here
  // takes a list and a row.
  static void ClickItem(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr);
    // visualItemRect is in viewport coordinates, so a row scrolled out of view would put the click
    // outside the visible area. The click goes to the viewport because that is the widget which
    // receives a list's mouse events.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
};

TEST_F(IMDistoForm, RunTestWaitsForBothNodes) {
  TIMDistoForm* imd = AddForm();
  ASSERT_NE(imd, nullptr);
  TIMDistoMeterInstrument& meter = *imd->Meter();
  EXPECT_FALSE(imd->SpeedButtonRun->isEnabled());
  EXPECT_EQ(imd->InputVFrameFreqA->m_value, 7000.0) << "the meter's tones";
  EXPECT_EQ(imd->InputVFrameAmpB->m_value, 0.001);
  for (QComboBox* box : {imd->CmbBxInPos, imd->CmbBxOutPos}) {
    // findText gives -1 for an absent text: ground is not offered as a positive node, while the
    // circuit's own nets are.
    EXPECT_EQ(box->findText("0"), -1);
    EXPECT_GE(box->findText("in"), 0);
  }
  const std::vector<QWidget*> off = {imd->CmbBxInRef,        imd->CmbBxOutRef,
                                     imd->CmbBxSource,        imd->LMDRadioButtonFFT,
                                     imd->LMDSpeedButton4,    imd->ComboBoxNumIntervals,
                                     imd->LMDRadioButtonUseNodes};
  for (QWidget* w : off)
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // isHidden asks about the chart itself; isVisible would also be false merely because a parent is
  // not shown.
  EXPECT_TRUE(imd->Chart1->isHidden());
  // Nodes presses Setup on its way to the page, so the form has its setup height afterwards and
  // the next click on the button releases it.
  Nodes(imd, "in", "out");
  EXPECT_TRUE(imd->SpeedButtonRun->isEnabled());
  EXPECT_EQ(meter.m_inputNode, "in");
  EXPECT_EQ(meter.m_outSignal, "v(out)");
  EXPECT_EQ(imd->Title(), "IM Distometer(in:in out:out)");
  // Setup opens the pages, released it shrinks to the readout.
  EXPECT_EQ(imd->height(), meter.m_setupHeight);
  Click(imd->SpdBtnSetup);
  EXPECT_EQ(imd->height(), meter.m_normalHeight);
}

// The full-scale spin begins at 1 % (a full scale of 0 % is none) and spans -200 to 0 dB.
TEST_F(IMDistoForm, TheRangeSpinSpansItsUnit) {
  TIMDistoForm* imd = AddForm();
  ASSERT_NE(imd, nullptr);
  struct Row {
    QToolButton* unit;
    const char* label;
    int minimum, maximum;
  };
  // The form starts in percent, so the dB row makes a real change of unit and the percent row
  // checks the way back.
  for (const Row& r : {Row{imd->LMDSpdBtndB, "dB", -200, 0}, Row{imd->SpdBtnPercent, "%", 1, 100}}) {
    Click(r.unit);
    EXPECT_EQ(imd->LabelUnits->text(), r.label);
    EXPECT_EQ(imd->LMDSpinEditRange->minimum(), r.minimum) << r.label;
    EXPECT_EQ(imd->LMDSpinEditRange->maximum(), r.maximum) << r.label;
  }
}

TEST_F(IMDistoForm, ThePresetsFillTheTonesAndTheFrequencyList) {
  TIMDistoForm* imd = AddForm();
  ASSERT_NE(imd, nullptr);
  // Each row pairs a source preset with its list preset. The CCIF list is the tones 13k and 14k
  // with 1 kHz steps two to either side, down to 11k and up to 16k.
  const struct {
    QToolButton *source, *list;
    double fa, fb, a, b;
    std::vector<std::string> items;
  } rows[] = {{imd->LMDSpeedButtonSMPTEsource, imd->LMDSpeedButtonSMPTE, 60, 7000, 1, 0.25,
               {" 6.88k", " 6.94k", " 7.00k", " 7.06k", " 7.12k"}},
              {imd->LMDSpeedButtonCCIFsource, imd->LMDSpeedButtonCCIF, 13000, 14000, 1, 1,
               {"11.00k", "12.00k", "13.00k", "14.00k", "15.00k", "16.00k"}}};
  for (const auto& r : rows) {
    Show(imd, imd->TabSheetSource);
    Click(r.source);
    EXPECT_EQ(imd->InputVFrameFreqA->m_value, r.fa);
    EXPECT_EQ(imd->InputVFrameFreqB->m_value, r.fb);
    EXPECT_EQ(imd->InputVFrameAmpA->m_value, r.a);
    EXPECT_EQ(imd->InputVFrameAmpB->m_value, r.b);
    Show(imd, imd->TabSheetTest);
    Click(r.list);
    EXPECT_EQ(Items(imd->ListBoxFrequencies), r.items);
  }
  // Add with 9k typed, then the selected items removed.
  Enter(imd->InputVFrameNewFreq, "9");
  // With this unit the typed 9 counts as 9000 Hz, which ItemFrequency confirms below.
  imd->InputVFrameNewFreq->LMDComboBoxVExp->setCurrentText(" kHz");
  Click(imd->LMDSpeedButtonAddFreq);
  // The six CCIF entries are still in the list, so the new one makes seven.
  ASSERT_EQ(imd->ListBoxFrequencies->count(), 7);
  // A space sorts before a digit, so the padding puts " 9.00k" ahead of "11.00k"; without it the 9
  // would come last.
  EXPECT_EQ(Items(imd->ListBoxFrequencies).front(), " 9.00k") << "sorted by text";
  // The second argument picks the list: false reads the list being edited, true the measured one,
  // as in Measured.
  EXPECT_EQ(imd->ItemFrequency(0, false), 9000.0);
  imd->ListBoxFrequencies->item(0)->setSelected(true);
  // Rows 0 and 3 are 9k and 13k. They are not neighbours on purpose of the check: once row 0 is
  // gone, 13k stands at row 2, and a removal by the old index would take 14k instead.
  imd->ListBoxFrequencies->item(3)->setSelected(true);
  Click(imd->LMDSpeedButtonRemoveFreq);
  EXPECT_EQ(Items(imd->ListBoxFrequencies),
            (std::vector<std::string>{"11.00k", "12.00k", "14.00k", "15.00k", "16.00k"}));
}

TEST_F(IMDistoForm, RunTestSendsTheTwoTonesAndAFourierLinePerFrequency) {
  TIMDistoForm* imd = AddForm();
  ASSERT_NE(imd, nullptr);
  TIMDistoMeterInstrument& meter = *imd->Meter();
  Nodes(imd, "in", "out");
  zantrax::CircuitProjectSimIF* simIF = SimIF();
  // The project's own transient is on before the run, so that the check after it can tell whether
  // the run put it back.
  simIF->SetTranEnabled(true);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  doc->SelectCircuit();
  // The expected circuit text comes from the control itself, so the test compares with what the
  // control writes now and not with a fixed copy.
  const std::string body(doc->Ctl()->GetDeckBodyNoSourceAtNodes(
      "in", "0", 1, simIF->GetGenerateCurrents() ? 1 : 0, 0, 1, 0));
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(body.find("V1 "), std::string::npos) << "the circuit's own source at in is left out";
  struct Row {
    double fa, a, fb, b;
    const char* tones;
    double low, high;
  };
  // The two sources are in series from "in" through nZZ to ground, so "in" carries the sum of the
  // tones. The second row enters them in descending order: the lower tone still goes to VSwp1 and
  // takes its own amplitude along, 7000 Hz with 0.25.
  const Row rows[] = {{60, 1, 7000, 0.25,
                       "VSwp2 nZZ 0 sin(0.000000 0.250000 7000.000000 0 0)\r\n"
                       "VSwp1 in nZZ sin(0.000000 1.000000 60.000000 0 0)\r\n",
                       60, 7000},
                      {8000, 1, 7000, 0.25,
                       "VSwp2 nZZ 0 sin(0.000000 1.000000 8000.000000 0 0)\r\n"
                       "VSwp1 in nZZ sin(0.000000 0.250000 7000.000000 0 0)\r\n",
                       7000, 8000}};
  for (const Row& r : rows) {
    imd->InputVFrameFreqA->SetValue(r.fa);
    imd->InputVFrameAmpA->SetValue(r.a);
    imd->InputVFrameFreqB->SetValue(r.fb);
    imd->InputVFrameAmpB->SetValue(r.b);
    // The list is filled in the first pass only and stays as it is, which is why both rows expect
    // the same five Fourier lines.
    if (r.fa == 60) imd->ListPresetClick(true);
    DeckWatch engine;
    simIF->SetEngine(&engine);
    Messages().Clear();
    Click(imd->SpeedButtonRun);
    ASSERT_EQ(engine.decks.size(), 1u) << Messages().Texts().size();
    const std::string& deck = engine.decks[0];
    // One search for the joined text also proves the order: circuit, tones, then the Fourier
    // lines, with nothing between them.
    EXPECT_NE(deck.find(body + r.tones + ".fourier 6.88k v(out)\n.fourier 6.94k v(out)\n"
                        ".fourier 7k v(out)\n.fourier 7.06k v(out)\n.fourier 7.12k v(out)\n"),
              std::string::npos)
        << deck;
    // The meter holds the tones in ascending order whichever entry they came from: 8000 and 7000
    // become 7000 and 8000.
    EXPECT_EQ(meter.m_freqA, r.low);
    EXPECT_EQ(meter.m_freqB, r.high);
    EXPECT_EQ(meter.m_lowTone, r.low);
    // The private transient: four periods of the lower tone, output from the second.
    zantrax::CSimulation* transient = simIF->GetInstrumentTransient();
    ASSERT_NE(transient, nullptr);
    // For 60 Hz the period is 16.67 ms, which gives a stop at 66.7 ms, output from 33.3 ms and a
    // step ceiling of 3.33 us; for 7000 Hz it is 142.9 us, with a stop at 571 us. The tolerances
    // scale with the period.
    const double t = 1 / r.low;
    EXPECT_NEAR(transient->GetParamByName("tstop")->GetDouble(), 4 * t, 1e-8 * t);
    EXPECT_NEAR(transient->GetParamByName("tstart")->GetDouble(), 2 * t, 1e-8 * t);
    EXPECT_NEAR(transient->GetParamByName("tmax")->GetDouble(), 0.0002 * t, 1e-8 * t);
    EXPECT_EQ(deck.find("uic"), std::string::npos) << deck;
    // The search is case-sensitive, so the meter's own lower-case .fourier lines do not match it.
    EXPECT_EQ(deck.find(".FOUR"), std::string::npos) << "no Fourier analysis of the project's";
    EXPECT_EQ(project->m_runningInstrument, &meter);
    EXPECT_FALSE(simIF->m_distortionMeterRun);
    EXPECT_TRUE(form->Go->isEnabled()) << "the run buttons idle";
    EXPECT_FALSE(imd->testAttribute(Qt::WA_SetCursor)) << "the default cursor";
    EXPECT_TRUE(simIF->GetTranEnabled()) << "the project's transient is on again";
    EXPECT_FALSE(simIF->GetInstrumentTranEnabled());
    // The rows came back by listed frequency.
    ASSERT_EQ(meter.m_mags.size(), 5u);
    for (double m : meter.m_mags) EXPECT_GT(m, 0.0);
    EXPECT_EQ(Items(imd->ListBoxFreq2),
              (std::vector<std::string>{" 6.88k", " 6.94k", " 7.00k", " 7.06k", " 7.12k"}));
    EXPECT_EQ(imd->Series1->Count(), 5);
    // The watch is local to the loop body, so the interface is given no engine before it goes out
    // of scope.
    simIF->SetEngine(nullptr);
  }
  // The meter still holds the second row's tones here, 8000 over 7000.
  EXPECT_NEAR(meter.m_freqB / meter.m_freqA, 8.0 / 7.0, 1e-12);
}

TEST_F(IMDistoForm, RunTestWithoutAnInputNodeSaysSoAndRunsNothing) {
  TIMDistoForm* imd = AddForm();
  ASSERT_NE(imd, nullptr);
  DeckWatch engine;
  SimIF()->SetEngine(&engine);
  imd->CmbBxInPos->clear();
  // Without nodes the button is disabled and a click would do nothing; enabling it by hand reaches
  // the check inside the run itself.
  imd->SpeedButtonRun->setEnabled(true);
  Messages().Clear();
  Click(imd->SpeedButtonRun);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Need to specify input node"});
  EXPECT_TRUE(engine.decks.empty());
  EXPECT_FALSE(imd->testAttribute(Qt::WA_SetCursor));
  SimIF()->SetEngine(nullptr);
}

TEST_F(IMDistoForm, TheChosenFrequencyReadsInPercentOrDecibels) {
  TIMDistoForm* imd = AddForm();
  ASSERT_NE(imd, nullptr);
  TIMDistoMeterInstrument& meter = *imd->Meter();
  // The largest magnitude, 1.0 at 7.00k, is the reference, so row 1 reads 0.02 / 1.0, or 2 %.
  Measured(imd, {0.01, 0.02, 1.0, 0.02, 0.01});
  ClickItem(imd->ListBoxFreq2, 1);
  EXPECT_EQ(imd->LabelMeter->text(), " 6.94k");
  EXPECT_NEAR(meter.m_imRatio, 0.02, 1e-12);
  EXPECT_EQ(imd->LMDProgressFill->Caption(), "2%");
  // Twice the full scale would be 200 %; the bar stops at 100.
  EXPECT_EQ(imd->LMDProgressFill->Percent(), 100) << "2 % against a full scale of 1 %";
  EXPECT_EQ(imd->LMDProgressFill->FillColor(), zantrax::kBarRed);
  // The bars over the largest magnitude.
  ASSERT_EQ(imd->Series1->Count(), 5);
  EXPECT_NEAR(imd->Series1->YValue(1), 0.02, 1e-12);
  EXPECT_EQ(imd->Series1->XValue(2), 7000.0);
  Click(imd->LMDSpdBtndB);
  EXPECT_EQ(imd->LMDProgressFill->Caption(), "-34dB");
  EXPECT_EQ(imd->LabelUnits->text(), "dB");
  EXPECT_EQ(imd->LMDSpinEditRange->value(), -20);
  // The dB bar spans the 100 dB below the full scale: with -20 at the top it is empty at -120, and
  // -34 stands 86 above that. The caption happens to show the same -34, by rounding.
  EXPECT_EQ(imd->LMDProgressFill->Percent(), 86) << "floor(-33.98) + 100 + 20";
  EXPECT_NEAR(imd->Series1->YValue(1), 20 * std::log10(0.02), 1e-9);
  // The spins refuse a full scale of their unit's wrong side.
  QSpinBox* spin = imd->LMDSpinEditRange;
  // The text is typed because setValue(3) would be clamped to the maximum of 0 and so change the
  // range, where a refused entry leaves it at -20.
  for (const char* typed : {"3"}) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, typed);
    QTest::keyClick(spin, Qt::Key_Return);
  }
  EXPECT_EQ(meter.m_rangeDb, -20.0);
  Click(imd->SpdBtnPercent);
  spin->setFocus();
  spin->selectAll();
  // 0 lies below the minimum of 1, so Return leaves the former 1 in place.
  QTest::keyClicks(spin, "0");
  QTest::keyClick(spin, Qt::Key_Return);
  EXPECT_EQ(meter.m_rangePct, 1.0);
  EXPECT_EQ(imd->LabelMax->text(), "1%");
  spin->setValue(5);
  EXPECT_EQ(meter.m_rangePct, 5.0);
  EXPECT_EQ(imd->LabelMax->text(), "5%");
  // 2 % against the new full scale of 5 % fills 40 % of the bar.
  EXPECT_EQ(imd->LMDProgressFill->Percent(), 40);
  // Automatic: 1.2 times the largest magnitude.
  Click(imd->LMDSpeedButtonAutoBars);
  EXPECT_TRUE(meter.m_autoBars);
  EXPECT_EQ(imd->LabelMax->text(), "120%");
  // A tenth of the level: the same ratios on the same scale, the bars on it.
  for (double& m : meter.m_mags) m *= 0.1;
  // Changing m_mags alone shows nothing; the click computes the reading and the bars anew. The
  // ratio is 0.002 / 0.1, again 0.02.
  ClickItem(imd->ListBoxFreq2, 1);
  EXPECT_EQ(imd->LabelMax->text(), "120%");
  // The axis is in ratios while the label is in percent, so 1.2 and "120%" are the same limit.
  EXPECT_NEAR(imd->Chart2->LeftAxis()->Maximum(), 1.2, 1e-12);
  EXPECT_NEAR(imd->Series1->YValue(2), 1.0, 1e-12);
  Click(imd->LMDSpdBtndB);
  EXPECT_EQ(imd->LabelMax->text(), "5dB");
  EXPECT_NEAR(imd->Series1->YValue(2), 0.0, 1e-12);
  Click(imd->SpdBtnPercent);
  // Every magnitude 0: no ratio to show.
  meter.m_mags.assign(5, 0.0);
  // The largest magnitude is the divisor of the ratios; when it is 0 the reading falls to 0 % and
  // the bars are emptied, though the list keeps its five rows.
  ClickItem(imd->ListBoxFreq2, 2);
  EXPECT_EQ(imd->LMDProgressFill->Caption(), "0%");
  EXPECT_EQ(imd->Series1->Count(), 0);
}

TEST_F(IMDistoForm, TheGraphPageChecksItsLimitsAndTakesTheEditKeys) {
  TIMDistoForm* imd = AddForm();
  ASSERT_NE(imd, nullptr);
  TIMDistoMeterInstrument& meter = *imd->Meter();
  Show(imd, imd->TabSheetGraph);
  EXPECT_EQ(imd->LMDEditMin->text(), "-20");
  EXPECT_EQ(imd->LMDEditMax->text(), "10");
  EXPECT_TRUE(imd->SpeedButtonDB->isChecked());
  EXPECT_TRUE(imd->SpeedButtonLog->isChecked());
  auto* copy = form->findChild<QAction*>("MenuItemCopy");
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->shortcut(), QKeySequence("Ctrl+C"));
  // The menu's Ctrl+C must give way in each of the four edits, also when the focus passes straight
  // from one to the next, or the key would go to the menu and not to the text.
  for (QLineEdit* edit : {imd->LMDEditMin, imd->LMDEditMax, imd->LMDEditFreqMin, imd->LMDEditFreqMax}) {
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_TRUE(copy->shortcut().isEmpty()) << edit->objectName().toStdString();
  }
  imd->LMDEditMax->setFocus();
  imd->LMDEditMax->selectAll();
  // -30 lies below the minimum of -20, so the pair is refused as a whole and the meter keeps its
  // maximum of 10.
  QTest::keyClicks(imd->LMDEditMax, "-30");
  Messages().Clear();
  Click(imd->LMDSpeedButtonEditMinMax);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "The maximum Y-Axis value must be greater than its minimum \nvalue."});
  EXPECT_EQ(meter.m_yMax, 10.0);
  imd->LMDEditMax->selectAll();
  // The edit takes engineering suffixes: "1k" is 1000, and the chart's axis follows once the
  // limits are applied.
  QTest::keyClicks(imd->LMDEditMax, "1k");
  Messages().Clear();
  Click(imd->LMDSpeedButtonEditMinMax);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(meter.m_yMax, 1000.0);
  EXPECT_EQ(imd->Chart1->LeftAxis()->Maximum(), 1000.0);
  // The X limits the same way.
  Click(imd->LMDSpeedButton3);
  EXPECT_FALSE(meter.m_autoX);
  EXPECT_TRUE(imd->LMDEditFreqMin->isEnabled());
  imd->LMDEditFreqMin->setFocus();
  imd->LMDEditFreqMin->selectAll();
  QTest::keyClicks(imd->LMDEditFreqMin, "2Meg");
  Messages().Clear();
  Click(imd->LMDSpeedButtonXminmaxApply);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The stop frequency must be greater than the start frequency."});
  imd->LMDEditFreqMin->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C")) << "given back as the edit loses the focus";
}

TEST_F(IMDistoForm, TheQuestionButtonsShowTheirHelpInTheBalloon) {
  TIMDistoForm* imd = AddForm();
  ASSERT_NE(imd, nullptr);
  ASSERT_EQ(imd->HelpButtons.size(), 9u);
  QWidget* pages[] = {imd->TabSheetInOut, imd->TabSheetInOut,  imd->TabSheetSource,
                      imd->TabSheetSource, imd->TabSheetSource, imd->TabSheetSource,
                      imd->TabSheetSource, imd->TabSheetGraph,  imd->TabSheetGraph};
  // Buttons, pages and help texts run in parallel by index, so a button added or moved needs the
  // same change in pages and in kIMDistoHelp.
  for (std::size_t i = 0; i < 9; ++i) {
    Show(imd, pages[i]);
    Click(imd->HelpButtons[i]);
    EXPECT_EQ(QToolTip::text().toStdString(), zantrax::kIMDistoHelp[i]) << i;
  }
}

// The bars of both distortion meters copied into a new graph of the project.
TEST_F(IMDistoForm, CopyToGraphMakesAGraphOfTheBars) {
  TIMDistoForm* imd = AddForm();
  ASSERT_NE(imd, nullptr);
  Measured(imd, {0.01, 0.02, 1.0, 0.02, 0.01});
  // The click fills the bars that the copy is made from; the count checked next keeps the
  // comparison from running over an empty series.
  ClickItem(imd->ListBoxFreq2, 0);
  ASSERT_EQ(imd->Series1->Count(), 5);
  const int before = project->m_graphDocs.Count();
  Show(imd, imd->TabSheetExport);
  Click(imd->SpdBtnCopyGraph);
  QApplication::processEvents();
  ASSERT_EQ(project->m_graphDocs.Count(), before + 1);
  // The new graph is appended, so its index is the count from before the copy.
  zantrax::CGraphDoc* graph = project->m_graphDocs.Get(before)->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  zantrax::TQVSignal* bars = graph->FindSignal("IM Products", 0);
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->GetLength(), 5);
  // The values are copied and not computed again, so they are compared exactly.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bars->GetReal(i), imd->Series1->YValue(i)) << i;
  // The graph's index holds the frequencies: the last bar is 7000 + 120 Hz.
  EXPECT_EQ(graph->GetIndexSignal()->GetReal(4), 7120.0);
}

}  // namespace
}  // namespace zxtest
