// The intermodulation distortion meter in the program as a user starts it on the starter parts
// database: the circuit's parts dropped by clicks in the real control's view and wired, the
// meter added from "Add Meter", its nodes chosen in its lists, the SMPTE tones and products
// preset, "Run Test" clicked, its test run through the engine library on ngspice. A divider's
// magnitude is checked against ngspice's own fourier of the same deck, and the reading of the
// starter 1N4148 behind 1 kOhm against the two tones' clipping worked out here.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/IMDistoForm.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/MeterFrameBase.h"
#include "zantrax/instruments/IMDistoMeter.h"

namespace zxtest {
namespace {

using zantrax::TIMDistoForm;
using zantrax::TIMDistoMeterInstrument;

constexpr double kFa = 60, kFb = 7000, kA = 1, kB = 0.25;
constexpr double kStop = 4 / kFa;  // four periods of the lower tone

// The magnitude at f of the output over the last period of f before the end of the run, as
// the engine's Fourier analysis takes it: 200 points of the period, the first harmonic of f.
template <class Wave>
double LastPeriodMagnitude(const Wave& v, double f) {
  constexpr int kGrid = 200;
  std::complex<double> sum;
  for (int j = 0; j < kGrid; ++j) {
    const double t = kStop - 1 / f + j / (f * kGrid);
    sum += v(t) * std::polar(1.0, -2 * std::numbers::pi * j / kGrid);
  }
  return 2 * std::abs(sum) / kGrid;
}

double TwoTones(double t) {
  return kA * std::sin(2 * std::numbers::pi * kFa * t) + kB * std::sin(2 * std::numbers::pi * kFb * t);
}

// The voltage across a diode fed the two tones on an offset at its anode through R: i = IS (exp(Vd / (N
// Vt)) - 1) = (vin - Vd) / (R + RS) and v = Vd + i RS (the junction's charge is negligible at
// these frequencies).
constexpr double kOffset = 0.7;  // the diode at its knee
double Clipped(double t) {
  constexpr double kVt = 0.025852, kR = 1e3, kIs = 2.5e-9, kN = 1.8, kRs = 0.6;
  const double vin = kOffset + TwoTones(t);
  double lo = -2, hi = 2;
  for (int step = 0; step < 200; ++step) {
    const double vd = (lo + hi) / 2;
    (kIs * (std::exp(vd / (kN * kVt)) - 1) > (vin - vd) / (kR + kRs) ? hi : lo) = vd;
  }
  const double vd = (lo + hi) / 2;
  return vd + (vin - vd) / (kR + kRs) * kRs;
}

// ngspice run in batch on the deck with its Fourier lines replaced by "fourier f output" after
// the run; the magnitude of the fundamental, NaN when none was printed.
double NgspiceFourier(const std::filesystem::path& dir, std::string deck, double f,
                      const std::string& output) {
  std::string kept;
  std::istringstream lines(deck);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(".fourier", 0) == 0) continue;
    if (line == ".end") {
      kept += ".control\nrun\nfourier " + std::to_string(f) + " " + output + "\n.endc\n";
    }
    kept += line + "\n";
  }
  const std::filesystem::path file = dir / "imd_deck.cir";
  std::ofstream(file) << kept;
  QProcess ngspice;
  ngspice.setProcessChannelMode(QProcess::MergedChannels);
  ngspice.start("ngspice", {"-b", QString::fromStdString(file.string())});
  if (!ngspice.waitForFinished(60000)) return std::nan("");
  std::istringstream out(ngspice.readAll().toStdString());
  bool table = false;
  for (std::string line; std::getline(out, line);) {
    if (line.find("Harmonic") != std::string::npos) table = true;
    std::istringstream row(line);
    int harmonic = -1;
    double freq = 0, mag = 0;
    if (table && (row >> harmonic >> freq >> mag) && harmonic == 1) return mag;
  }
  ADD_FAILURE() << kept << "\n" << out.str();
  return std::nan("");
}

class IMDistoRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }
  void Load(const Nets& nets) {
    const std::string text = Wired(Text(), nets);
    ASSERT_FALSE(text.empty()) << Text();
    LoadCircuit(*form, Form(), text);
    form->SetInstrumentPanelVisible(true);
    QApplication::processEvents();
  }
  // "IM Distortion Meter" from "Add Meter"; its form.
  TIMDistoForm* AddMeter() {
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    const int before = project->m_instruments.Count();
    for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
      if (a->text() == "IM Distortion Meter") a->trigger();
    QApplication::processEvents();
    if (project->m_instruments.Count() != before + 1) return nullptr;
    auto* meter = dynamic_cast<TIMDistoMeterInstrument*>(project->m_instruments.Get(before));
    return meter && meter->m_frame
               ? dynamic_cast<TIMDistoForm*>(static_cast<zantrax::InstrumentFrame*>(meter->m_frame))
               : nullptr;
  }
  static void Page(TIMDistoForm* imd, QWidget* page) {
    QTabBar* tabs = imd->PageControl->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(imd->PageControl->indexOf(page)).center());
  }
  // The item reached with the arrow keys from elsewhere, as a user picks it.
  static void Choose(QComboBox* box, const std::string& item) {
    box->setFocus();
    QApplication::processEvents();
    const int index = box->findText(QString::fromStdString(item));
    ASSERT_GE(index, 0) << item;
    box->setCurrentIndex(index == 0 ? 1 : 0);
    const int from = box->currentIndex();
    for (int i = from; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    for (int i = from; i > index; --i) QTest::keyClick(box, Qt::Key_Up);
    QApplication::processEvents();
  }
  // The SMPTE test from the form: nodes chosen, both presets, "Run Test" clicked; the deck
  // the engine library was given.
  std::string Test(TIMDistoForm* imd, const std::string& in, const std::string& out,
                   double offset = 0) {
    QTest::mouseClick(imd->SpdBtnSetup, Qt::LeftButton);
    Page(imd, imd->TabSheetInOut);
    Choose(imd->CmbBxInPos, in);
    Choose(imd->CmbBxOutPos, out);
    Page(imd, imd->TabSheetSource);
    QTest::mouseClick(imd->LMDSpeedButtonSMPTEsource, Qt::LeftButton);
    if (offset != 0) imd->InputVFrameOffset->SetValue(offset);
    Page(imd, imd->TabSheetTest);
    QTest::mouseClick(imd->LMDSpeedButtonSMPTE, Qt::LeftButton);
    EXPECT_TRUE(imd->SpeedButtonRun->isEnabled());
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    DeckWatch engine;
    simIF->SetEngine(&engine);
    platform::testing::Messages().Clear();
    QTest::mouseClick(imd->SpeedButtonRun, Qt::LeftButton);
    QApplication::processEvents();
    simIF->SetEngine(nullptr);
    EXPECT_EQ(engine.decks.size(), 1u);
    return engine.decks.empty() ? std::string() : engine.decks.back();
  }
  std::string Node(const std::string& part, int pin) {
    Form()->Document()->SelectCircuit();
    return std::string(Ctl()->GetNodeName(part, static_cast<std::int16_t>(pin)));
  }
  static std::vector<double> Listed(TIMDistoForm* imd) {
    std::vector<double> f;
    for (int i = 0; i < imd->ListBoxFreq2->count(); ++i) f.push_back(imd->ItemFrequency(i, true));
    return f;
  }
  static void ClickItem(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
};

TEST_F(IMDistoRun, ADividersMagnitudeIsNgspicesOwnFourier) {
  const DividerParts d = PlaceDivider();
  ASSERT_TRUE(d.Placed());
  Load(d.Wiring());
  TIMDistoForm* imd = AddMeter();
  ASSERT_NE(imd, nullptr);
  const std::string mid = Node(d.r1, 1);
  const std::string deck = Test(imd, Node(d.r1, 0), mid);
  FailOnMessages();
  TIMDistoMeterInstrument& meter = *imd->Meter();
  EXPECT_EQ(Listed(imd), (std::vector<double>{6880, 6940, 7000, 7060, 7120}));
  ASSERT_EQ(meter.m_freqs.size(), 5u);
  ASSERT_EQ(meter.m_mags.size(), 5u);
  EXPECT_EQ(imd->Series1->Count(), 5) << "a bar per measured frequency";
  const std::size_t at7k =
      static_cast<std::size_t>(std::find(meter.m_freqs.begin(), meter.m_freqs.end(), 7000.0) -
                               meter.m_freqs.begin());
  ASSERT_LT(at7k, 5u);
  const double own = NgspiceFourier(TestDir(), deck, 7000, "v(" + mid + ")");
  EXPECT_NEAR(meter.m_mags[at7k], own, 0.001 * own);
  // Half of both tones at the divider, over the last period of 7 kHz.
  EXPECT_NEAR(meter.m_mags[at7k], LastPeriodMagnitude([](double t) { return TwoTones(t) / 2; }, 7000),
              0.002 * own);
  EXPECT_FALSE(imd->testAttribute(Qt::WA_SetCursor)) << "the default cursor";
  EXPECT_TRUE(form->Go->isEnabled()) << "the run buttons idle";
}

// The bars' "Auto": their height axis follows the bars while the Graph page's Y axis is
// automatic, and keeps the full scale while it is manual; a form whose link to its meter is gone
// still reaches the meter through the active project.
TEST_F(IMDistoRun, TheBarsAutoFollowsTheGraphPagesYAxisChoice) {
  const DividerParts d = PlaceDivider();
  ASSERT_TRUE(d.Placed());
  Load(d.Wiring());
  TIMDistoForm* imd = AddMeter();
  ASSERT_NE(imd, nullptr);
  Test(imd, Node(d.r1, 0), Node(d.r1, 1));
  FailOnMessages();
  TIMDistoMeterInstrument& meter = *imd->Meter();
  ASSERT_EQ(imd->Series1->Count(), 5);
  ASSERT_TRUE(meter.m_isPercentage);
  zantrax::charts::CChartAxis& left = *imd->Chart2->LeftAxis();

  // Y axis automatic on the Graph page, then the bars' Auto.
  Page(imd, imd->TabSheetGraph);
  QTest::mouseClick(imd->LMDSpeedButtonAuto, Qt::LeftButton);
  ASSERT_TRUE(meter.m_autoY);
  if (imd->LMDSpeedButtonAutoBars->isChecked())
    QTest::mouseClick(imd->LMDSpeedButtonAutoBars, Qt::LeftButton);
  QTest::mouseClick(imd->LMDSpeedButtonAutoBars, Qt::LeftButton);
  ASSERT_TRUE(meter.m_autoBars);
  EXPECT_TRUE(left.automatic);
  imd->Chart2->Replot();
  // The tallest bar is the largest magnitude (1), the bars stand on 0.
  EXPECT_DOUBLE_EQ(left.Minimum(), 0.0);
  EXPECT_DOUBLE_EQ(left.Maximum(), 1.0);
  EXPECT_EQ(imd->LabelMax->text(), "120%");

  // Y axis manual: the bars' Auto keeps the full scale of 1.2 times the largest.
  QTest::mouseClick(imd->LMDSpeedButtonManual, Qt::LeftButton);
  ASSERT_FALSE(meter.m_autoY);
  platform::testing::Messages().Clear();
  QTest::mouseClick(imd->LMDSpeedButtonAutoBars, Qt::LeftButton);
  QTest::mouseClick(imd->LMDSpeedButtonAutoBars, Qt::LeftButton);
  ASSERT_TRUE(meter.m_autoBars);
  EXPECT_FALSE(left.automatic);
  imd->Chart2->Replot();
  EXPECT_DOUBLE_EQ(left.Minimum(), 0.0);
  EXPECT_DOUBLE_EQ(left.Maximum(), 1.2);

  // Without its link the form finds its meter as the active project's instrument of this form.
  imd->ForgetInstrument();
  EXPECT_EQ(imd->Meter(), &meter);
  QTest::mouseClick(imd->LMDSpeedButtonAutoBars, Qt::LeftButton);
  EXPECT_FALSE(meter.m_autoBars);
  // The link back, with the one reference the form held all along.
  imd->LinkInstrument(meter);
  meter.Release();
  FailOnMessages();
}

TEST_F(IMDistoRun, TheStarterDiodeClipsTheTwoTonesAsItsModelGives) {
  const std::string v = PlaceNext("Voltage_Source"), r = PlaceNext("Resistor_generic"),
                    dd = PlaceNext("1N4148"), g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || dd.empty() || g.empty());
  Load({{"in", {v + ":+", r + ":1"}}, {"a", {r + ":2", dd + ":A"}}, {"0", {dd + ":K", v + ":-", g + ":g"}}});
  TIMDistoForm* imd = AddMeter();
  ASSERT_NE(imd, nullptr);
  const std::string deck = Test(imd, Node(r, 0), Node(r, 1), kOffset);
  EXPECT_NE(deck.find("nZZ sin(0.700000 1.000000 60.000000 0 0)"), std::string::npos) << deck;
  FailOnMessages();
  TIMDistoMeterInstrument& meter = *imd->Meter();
  const std::vector<double> listed = Listed(imd);
  ASSERT_EQ(listed.size(), 5u);
  std::vector<double> expected;
  for (double f : listed) expected.push_back(LastPeriodMagnitude(Clipped, f));
  const double largest = *std::max_element(expected.begin(), expected.end());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const std::size_t k = static_cast<std::size_t>(
        std::find(meter.m_freqs.begin(), meter.m_freqs.end(), listed[i]) - meter.m_freqs.begin());
    ASSERT_LT(k, meter.m_mags.size()) << listed[i];
    EXPECT_NEAR(meter.m_mags[k], expected[i], 0.01 * largest) << listed[i];
  }
  // The reading of 6.94 kHz chosen in the list, against the largest magnitude.
  ClickItem(imd->ListBoxFreq2, 1);
  EXPECT_EQ(imd->LabelMeter->text(), " 6.94k");
  const double ratio = expected[1] / largest;
  EXPECT_NEAR(meter.m_imRatio, ratio, 0.01 * ratio);
  const QString caption = imd->LMDProgressFill->Caption();
  EXPECT_NEAR(caption.chopped(1).toDouble(), 100 * meter.m_imRatio, 0.05) << caption.toStdString();
  // The diode conducts: the 7 kHz tone, which it passes whole while off, comes out less than half.
  EXPECT_LT(meter.m_mags[2], 0.5 * LastPeriodMagnitude(TwoTones, 7000))
      << "the diode takes the tones down to its own small-signal level";
}

}  // namespace
}  // namespace zxtest
