// The distortion meter in the program as a user starts it on the starter parts database: the
// circuit's parts dropped by clicks in the real control's view and wired, the meter added from
// "Add Meter", its nodes chosen in its lists and "Go" clicked, its test run through the engine
// library on ngspice. The readings are checked against what the circuit gives worked out here:
// a divider passes the sine undistorted, the starter 1N4148 behind 1 kOhm clips it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "OutsideCircuits.h"
#include "StarterProgramFixture.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/DistoMeterFrame.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/MeterFrameBase.h"
#include "zantrax/instruments/DistoMeter.h"

namespace zxtest {
namespace {

using zantrax::TDistoMeterInstrument;
using zantrax::TFrameDistoMeter;

// The harmonics 1 to 9 of the voltage across a diode fed a 1 V sine at its anode through R:
// at each instant i = IS (exp(Vd / (N Vt)) - 1) = (vin - Vd) / (R + RS) and v = Vd + i RS (the
// junction's charge is negligible at 1 kHz), over one period of 4096 samples.
std::vector<double> ClippedHarmonics(double r, double is, double n, double rs) {
  constexpr double kVt = 0.025852;  // kT/q at 27 C
  constexpr int kSamples = 4096;
  std::vector<double> v(kSamples);
  for (int s = 0; s < kSamples; ++s) {
    const double vin = std::sin(2 * std::numbers::pi * s / kSamples);
    double lo = -2, hi = 2;
    for (int step = 0; step < 200; ++step) {
      const double vd = (lo + hi) / 2;
      (is * (std::exp(vd / (n * kVt)) - 1) > (vin - vd) / (r + rs) ? hi : lo) = vd;
    }
    const double vd = (lo + hi) / 2;
    v[s] = vd + (vin - vd) / (r + rs) * rs;
  }
  std::vector<double> h;
  for (int k = 1; k <= 9; ++k) {
    std::complex<double> sum;
    for (int s = 0; s < kSamples; ++s)
      sum += v[s] * std::polar(1.0, -2 * std::numbers::pi * k * s / kSamples);
    h.push_back(2 * std::abs(sum) / kSamples);
  }
  return h;
}

double Thd(const std::vector<double>& h) {
  double sum = 0;
  for (std::size_t k = 1; k < h.size(); ++k) sum += h[k] * h[k];
  return std::sqrt(sum) / h[0];
}

class DistoMeterRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
  }
  // The circuit wired and loaded back into the control, the instrument panel opened.
  void Load(const Nets& nets) {
    const std::string text = Wired(Text(), nets);
    ASSERT_FALSE(text.empty()) << Text();
    LoadCircuit(*form, Form(), text);
    OpenPanel();
  }
  void OpenPanel() {
    form->SetInstrumentPanelVisible(true);
    QApplication::processEvents();
  }
  // "Distortion Meter" from "Add Meter"; its frame.
  TFrameDistoMeter* AddMeter() {
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    const int before = project->m_instruments.Count();
    for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
      if (a->text() == "Distortion Meter") a->trigger();
    QApplication::processEvents();
    if (project->m_instruments.Count() != before + 1) return nullptr;
    auto* meter = dynamic_cast<TDistoMeterInstrument*>(project->m_instruments.Get(before));
    return meter && meter->m_frame ? dynamic_cast<TFrameDistoMeter*>(
                                         static_cast<zantrax::InstrumentFrame*>(meter->m_frame))
                                   : nullptr;
  }
  // The item reached with the arrow keys, as a user picks it from the focused list.
  static void Choose(QComboBox* box, const std::string& item) {
    box->setFocus();
    QApplication::processEvents();
    const int index = box->findText(QString::fromStdString(item));
    ASSERT_GE(index, 0) << item;
    const int from = box->currentIndex();
    for (int i = from; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    for (int i = from; i > index; --i) QTest::keyClick(box, Qt::Key_Up);
    if (from == index && box->count() > 1) {
      // Away and back, so that the choice is made.
      QTest::keyClick(box, index > 0 ? Qt::Key_Up : Qt::Key_Down);
      QTest::keyClick(box, index > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    QApplication::processEvents();
  }
  // The meter's test from its frame: nodes chosen, "Go" clicked; the meter.
  TDistoMeterInstrument* Test(TFrameDistoMeter* frame, const std::string& in,
                              const std::string& out) {
    if (!frame) return nullptr;
    QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
    Choose(frame->CmbBxInput, in);
    Choose(frame->CmBxOutput, out);
    platform::testing::Messages().Clear();
    QTest::mouseClick(frame->SpdBtnRunTest, Qt::LeftButton);
    QApplication::processEvents();
    return frame->DistoMeter();
  }
  std::string Node(const std::string& part, int pin) {
    Form()->Document()->SelectCircuit();
    return std::string(Ctl()->GetNodeName(part, static_cast<std::int16_t>(pin)));
  }
};

TEST_F(DistoMeterRun, ADividerPassesTheSineUndistorted) {
  const DividerParts d = PlaceDivider();
  ASSERT_TRUE(d.Placed());
  Load(d.Wiring());
  TFrameDistoMeter* frame = AddMeter();
  ASSERT_NE(frame, nullptr);
  // Runs of earlier commands left on the completed-run counter, which the test's Go resets.
  zantrax::StreamState().runsDone = 5;
  TDistoMeterInstrument* meter = Test(frame, Node(d.r1, 0), Node(d.r1, 1));
  ASSERT_NE(meter, nullptr);
  FailOnMessages();
  EXPECT_EQ(app().CompletedRuns(), 1) << "the test's own engine run alone";
  EXPECT_NEAR(meter->m_harmonicMag[0], 0.5, 0.005) << "half the meter's 1 V";
  EXPECT_LT(meter->m_distortion, 0.001);
  EXPECT_TRUE(frame->LMDProgressFill->Caption().endsWith("%"));
  EXPECT_FALSE(frame->ButtonWait->isVisible());
  EXPECT_FALSE(frame->testAttribute(Qt::WA_SetCursor));
  EXPECT_TRUE(form->Go->isEnabled()) << "the run buttons idle";
}

TEST_F(DistoMeterRun, TheStarterDiodeClipsTheSineAsItsModelGives) {
  const std::string v = PlaceNext("Voltage_Source"), r = PlaceNext("Resistor_generic"),
                    dd = PlaceNext("1N4148"), g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || dd.empty() || g.empty());
  Load({{"in", {v + ":+", r + ":1"}}, {"a", {r + ":2", dd + ":A"}}, {"0", {dd + ":K", v + ":-", g + ":g"}}});
  TFrameDistoMeter* frame = AddMeter();
  ASSERT_NE(frame, nullptr);
  TDistoMeterInstrument* meter = Test(frame, Node(r, 0), Node(r, 1));
  ASSERT_NE(meter, nullptr);
  FailOnMessages();
  // The stored card: IS=2.5n N=1.8 RS=0.6.
  const std::vector<double> h = ClippedHarmonics(1e3, 2.5e-9, 1.8, 0.6);
  EXPECT_GT(meter->m_distortion, 0.01);
  EXPECT_NEAR(meter->m_distortion, Thd(h), 0.01 * Thd(h));
  for (int k = 1; k <= 3; ++k)
    EXPECT_NEAR(meter->m_harmonicMag[static_cast<std::size_t>(k - 1)], h[static_cast<std::size_t>(k - 1)],
                0.005 * h[0])
        << k;
  const QString caption = frame->LMDProgressFill->Caption();
  EXPECT_NEAR(caption.chopped(1).toDouble(), 100 * meter->m_distortion, 0.05) << caption.toStdString();
  // The chart holds the eight harmonics' bars.
  ASSERT_EQ(frame->Series1->Count(), 8);
  for (int k = 2; k <= 9; ++k) {
    EXPECT_EQ(frame->Series1->XValue(k - 2), 1000.0 * k);
    EXPECT_NEAR(frame->Series1->YValue(k - 2),
                meter->m_harmonicMag[static_cast<std::size_t>(k - 1)] / meter->m_harmonicMag[0], 1e-12);
  }
  EXPECT_FALSE(frame->ButtonWait->isVisible());

  // "Copy To Graph": a bar graph of the meter's harmonics, a bar per harmonic as the meter
  // draws them.
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  const int graphs = project->m_graphDocs.Count();
  if (!frame->SpdBtnSetup->isChecked()) QTest::mouseClick(frame->SpdBtnSetup, Qt::LeftButton);
  frame->PageControl->setCurrentWidget(frame->TabSheetExport);
  QApplication::processEvents();
  ASSERT_TRUE(frame->SpdBtnCopyGraph->isEnabled());
  QTest::mouseClick(frame->SpdBtnCopyGraph, Qt::LeftButton);
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_EQ(project->m_graphDocs.Count(), graphs + 1);
  zantrax::CGraphDoc* graph = project->m_graphDocs.Get(graphs)->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  auto* bars = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("Harmonics"));
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->GetKind(), zantrax::charts::CChartSeriesQt::Kind::Bar);
  ASSERT_EQ(bars->Count(), 8);
  for (int k = 2; k <= 9; ++k) {
    EXPECT_EQ(bars->XValue(k - 2), 1000.0 * k);
    EXPECT_EQ(bars->YValue(k - 2), frame->Series1->YValue(k - 2)) << k;
  }
  // Over the meter's own ranges: the first and last bars whole, every bar from its foot.
  zantrax::charts::CChart& copied = *window->m_chart;
  EXPECT_EQ(copied.BottomAxis()->Minimum(), frame->Chart1->BottomAxis()->Minimum());
  EXPECT_EQ(copied.BottomAxis()->Maximum(), frame->Chart1->BottomAxis()->Maximum());
  EXPECT_LT(copied.BottomAxis()->Minimum(), 2000.0 - 500.0 * bars->barWidthPercent / 100);
  EXPECT_GT(copied.BottomAxis()->Maximum(), 9000.0 + 500.0 * bars->barWidthPercent / 100);
  EXPECT_EQ(copied.LeftAxis()->Minimum(), frame->Chart1->LeftAxis()->Minimum());
  EXPECT_EQ(copied.LeftAxis()->Maximum(), frame->Chart1->LeftAxis()->Maximum());
  EXPECT_LE(copied.LeftAxis()->Minimum(), 0.0);
}

TEST_F(DistoMeterRun, ABodyTheEngineRefusesEndsTheTestAllTheSame) {
  // A diode whose model the circuit does not hold.
  std::string text = DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                   {"R", "R1", "1k", {"in", "out"}},
                                   {"D", "D1", "", {"out", "0"}}});
  const std::size_t model = text.find(drawn::kDiodeModel);
  ASSERT_NE(model, std::string::npos);
  text.erase(model, std::string(drawn::kDiodeModel).size());
  LoadCircuit(*form, Form(), text);
  OpenPanel();
  TFrameDistoMeter* frame = AddMeter();
  ASSERT_NE(frame, nullptr);
  TDistoMeterInstrument* meter = Test(frame, "in", "out");
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->m_distortion, 0.0);
  EXPECT_FALSE(frame->ButtonWait->isVisible());
  EXPECT_FALSE(frame->testAttribute(Qt::WA_SetCursor)) << "the cursor is the normal one";
  EXPECT_TRUE(form->Go->isEnabled());
  platform::testing::Messages().Clear();
}

}  // namespace
}  // namespace zxtest
