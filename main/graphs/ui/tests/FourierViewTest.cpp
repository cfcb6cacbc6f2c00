// Spectrum graphs made from a graph's plot through the Fourier form (answered by a scripted
// form), in real graph windows offscreen: the resampled time signal, the new document, the
// spectrum view's buttons, the analyzer's dialog and the mark tool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "GraphWindowFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/graphs/ui/FourierAnalyzerDialog.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::CGraphDoc;
using zantrax::FourierChoice;
using zantrax::FourierRequest;
using zantrax::GraphsContext;
using zantrax::GraphWindow;

constexpr double kPi = std::numbers::pi;

// Answers as the user answers the form, after recording what it was opened with.
class ScriptedFourier final : public zantrax::FourierDialog {
 public:
  // Stores the request and counts the call before it looks at ok, so a test that cancels can still
  // check what the form was opened with. Start, end and intervals left empty in the answer are
  // filled from the request, so a test sets just the fields it cares about. An empty signal is
  // handed on as it is.
  std::optional<FourierChoice> Ask(const FourierRequest& request) override {
    asked = request;
    ++shown;
    if (!ok) return std::nullopt;
    FourierChoice c = answer;
    // std::to_string writes a double with six decimals, so a start of 0.01 becomes "0.010000" and
    // one below 0.0000005 would read as zero. The windows loaded here stay well above that.
    if (c.startText.empty()) c.startText = std::to_string(request.start);
    if (c.endText.empty()) c.endText = std::to_string(request.end);
    if (c.intervals.empty()) c.intervals = request.intervals;
    return c;
  }
  FourierRequest asked;
  FourierChoice answer;
  // False stands for a cancelled form: Ask then returns nullopt.
  bool ok = true;
  // Lets a test tell "the form was shown and cancelled" from "the form was never reached".
  int shown = 0;
};

class SpectrumGraphs : public GraphWindowFixture {
 protected:
  void SetUp() override {
    GraphWindowFixture::SetUp();
    zantrax::InstallGraphWindows();
    maker = static_cast<zantrax::GraphWindowOpener*>(GraphsContext::Get().windows);
    // The context is shared by the whole process and keeps a bare pointer to this fixture's
    // member. TearDown has to take it out again before the fixture dies.
    GraphsContext::Get().fourierDialog = &form;
    Messages().Clear();
  }
  void TearDown() override {
    // The spectrum windows belong to the fixture and go before the base fixture takes down its own
    // window and document. A test that deletes them itself must empty the list, or they are
    // deleted twice here.
    for (GraphWindow* w : made) delete w;
    GraphsContext::Get().fourierDialog = nullptr;
    GraphWindowFixture::TearDown();
  }
  // count samples of f over [0, duration) as the plots "time" and "v(out)".
  void LoadSamples(int count, double duration, const std::function<double(double)>& f) {
    std::vector<double> t, v;
    // The loop includes k == count, so count + 1 points are loaded and the last one lies at
    // duration itself: 1000 and 0.01 give 1001 points, 10 microseconds apart.
    for (int k = 0; k <= count; ++k) {
      // Computed from k each time instead of adding a step, so rounding errors do not add up and
      // the last time is the duration.
      t.push_back(duration * k / count);
      v.push_back(f(t.back()));
    }
    Load(t, v);
  }
  // The spectrum window CreateFourierGraph made; null when none.
  GraphWindow* Create() {
    // A window freed by an earlier test may leave its address to the next one: the windows
    // made are those among the top-level widgets that were not there before.
    const QWidgetList before = QApplication::topLevelWidgets();
    // The new window is not handed back here, so it is found by comparing the top-level widgets
    // before and after the call.
    doc->CreateFourierGraph();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* g = dynamic_cast<GraphWindow*>(w); g && !before.contains(w)) {
        // Recorded at once, so that TearDown frees the window even when the test stops at a failed
        // assertion.
        made.push_back(g);
        return g;
      }
    return nullptr;
  }

  zantrax::GraphWindowOpener* maker = nullptr;
  ScriptedFourier form;
  std::vector<GraphWindow*> made;
};

// Walks through four ways out in turn: no index plot, an unknown signal, a window without enough
// samples, and a cancelled form. The first three give one alert each, the cancel none. The
// messages are cleared between them so that each count starts at zero.
TEST_F(SpectrumGraphs, AlertsAndCancelMakeNothing) {
  // Nothing has been loaded yet, so the index check fails before the form is asked.
  doc->CreateFourierGraph();
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "No index signal, can't do fourier.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(form.shown, 0);

  Load({0, 1, 2, 3}, {0, 1, 0, 1});
  Messages().Clear();
  form.answer.signal = "v(nowhere)";
  EXPECT_EQ(Create(), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Signal not found.  Fourier aborted.");
  EXPECT_EQ(Messages().Last().caption, "alert");

  Messages().Clear();
  // The fields are signal, start, end and intervals. The samples lie at 0, 1, 2 and 3, so the
  // window from 1.1 to 1.2 falls between two of them.
  form.answer = {"", "1.1", "1.2", ""};
  EXPECT_EQ(Create(), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Too few samples in the time window.  Fourier aborted.");

  Messages().Clear();
  // The answer is reset as well, so that the cancel alone is the reason why nothing is made.
  form.answer = {};
  form.ok = false;
  EXPECT_EQ(Create(), nullptr);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SpectrumGraphs, TheFormIsOpenedWithTheWindowAndTheDefaultTarget) {
  Plot("time", {0, 1, 2}, true);
  Plot("v(a)", {0, 1, 2});
  Plot("v(b)", {2, 1, 0});
  window->RefreshSeriesData();
  // Cancelling is enough here: the request is recorded all the same, and no window is made that
  // would have to be freed.
  form.ok = false;
  doc->CreateFourierGraph();
  // The index plot "time" is not offered as a target; the others keep the order in which they were
  // added.
  EXPECT_EQ(form.asked.plotTitles, (std::vector<zantrax::CString>{"v(a)", "v(b)"}));
  EXPECT_EQ(form.asked.target, "v(a)") << "the first plot not the index";
  EXPECT_EQ(form.asked.intervals, "512");
  EXPECT_EQ(form.asked.start, 0.0);
  EXPECT_EQ(form.asked.end, 2.0);
  EXPECT_EQ(form.asked.defaultPeriod, 0.0) << "no analysis, no default period";
  window->SelectChartSeries(Series("v(b)"));
  doc->CreateFourierGraph();
  EXPECT_EQ(form.asked.target, "v(b)") << "the selected plot";
}

TEST_F(SpectrumGraphs, ResamplesTheWindowOnAnEvenGrid) {
  // y = x^2 every 0.1 from 0 to 10; the window from 0.25 starts at the sample 0.2.
  std::vector<double> x, y;
  for (int k = 0; k <= 100; ++k) {
    x.push_back(0.1 * k);
    y.push_back(x.back() * x.back());
  }
  Load(x, y);
  struct Case {
    const char* intervals;
    std::size_t samples;
  };
  // The number of samples is a power of two above the intervals asked for: 512 gives 1024, and 600
  // gives 2048 rather than twice 600.
  for (const Case& c : {Case{"512", 1024}, Case{"600", 2048}}) {
    form.answer = {"v(out)", "0.25", "8.25", c.intervals};
    GraphWindow* spectrum = Create();
    ASSERT_NE(spectrum, nullptr) << c.intervals;
    EXPECT_EQ(spectrum->Signal1.values.size(), c.samples);
    EXPECT_DOUBLE_EQ(spectrum->Signal1.samplingTime, 8.0);
    // The first value is interpolated on the line between the samples 0.2 and 0.3: halfway between
    // 0.04 and 0.09 is 0.065. The parabola itself would give 0.0625, so the narrow tolerance tells
    // the two apart.
    EXPECT_NEAR(spectrum->Signal1.values[0], 0.065, 1e-12);
    // Padding by 2 doubles 1024 samples to 2048 points, whose one-sided spectrum has 2048 / 2 + 1
    // = 1025 frequencies, hence samples + 1.
    EXPECT_EQ(spectrum->SpectrumAnalyzer1.Frequencies().size(), c.samples + 1) << "zero padding 2";
  }
  EXPECT_EQ(doc->FindSignal("v(out)", 0)->GetLength(), 101) << "the source keeps its plots";
  EXPECT_EQ(doc->m_graphForm, window);
}

TEST_F(SpectrumGraphs, TheNewDocumentIsASpectrumGraphShowingTheSpectrumChart) {
  LoadSamples(1000, 0.01, [](double t) { return 0.5 + std::sin(2 * kPi * 1000 * t); });
  // Set before Create, because the new document takes the index over from its source.
  doc->m_analysisIndex = 2;
  GraphWindow* spectrum = Create();
  ASSERT_NE(spectrum, nullptr);
  CGraphDoc* made = spectrum->Document();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, doc);
  EXPECT_EQ(made->m_graphType, CGraphDoc::kSpectrum);
  EXPECT_EQ(made->m_analysisIndex, 2);
  // A spectrum document holds its window in m_spectrumForm and leaves m_graphForm null, unlike the
  // source document, whose window is in m_graphForm.
  EXPECT_EQ(made->m_spectrumForm, spectrum);
  EXPECT_EQ(made->GetSimResParent(), nullptr) << "a graph without results gives none";
  EXPECT_EQ(made->m_graphForm, nullptr);
  EXPECT_EQ(spectrum->CurrentChart(), spectrum->SpectrumChart1);
  EXPECT_FALSE(spectrum->SpectrumChart1->isHidden());
  EXPECT_TRUE(spectrum->ChartCartesian->isHidden());
  // 1024 samples over 10 ms: points every 50 Hz; the sine reads 1 and its offset 0.5.
  const auto& f = spectrum->SpectrumAnalyzer1.Frequencies();
  const auto& a = spectrum->SpectrumAnalyzer1.Amplitudes();
  ASSERT_EQ(f.size(), 1025u);
  // The 10 ms are padded to 20 ms, which puts the points 1 / 0.02 s = 50 Hz apart; point 20 is
  // therefore 1000 Hz, and the last one, 1024, is 51200 Hz.
  EXPECT_DOUBLE_EQ(f[20], 1000.0);
  EXPECT_NEAR(a[20], 1.0, 1e-3);
  EXPECT_NEAR(a[0], 0.5, 1e-3);
  ASSERT_NE(spectrum->Series1, nullptr);
  EXPECT_EQ(spectrum->Series1->Count(), 1025);
  EXPECT_DOUBLE_EQ(spectrum->SpectrumChart1->BottomAxis()->Maximum(), f.back());
  EXPECT_GT(spectrum->SpectrumChart1->LeftAxis()->Maximum(), 1.0);
  EXPECT_EQ(spectrum->SpectrumChart1->LeftAxis()->valueFormat, "00000e-0");
  EXPECT_FALSE(spectrum->SpectrumChart1->TopAxis()->visible);
  EXPECT_FALSE(spectrum->SpectrumChart1->allowZoom);
}

// The spectrum graph shows the source's results document, which counts it as one more view.
TEST_F(SpectrumGraphs, TheSpectrumGraphIsBoundToTheSourcesResults) {
  auto* results = new zantrax::CSimResParent(3, 1, 0, nullptr, nullptr);
  // The test keeps a reference of its own, so the counts can still be read after the windows are
  // gone; the matching Release is the last line.
  results->Retain();
  doc->SetSimResParent(results);
  LoadSamples(100, 1.0, [](double t) { return std::sin(2 * kPi * 5 * t); });
  // Taken after the source document is bound, so that the difference later on comes from the
  // spectrum document alone.
  const int references = results->GetRefCount();
  GraphWindow* spectrum = Create();
  ASSERT_NE(spectrum, nullptr);
  CGraphDoc* graph = spectrum->Document();
  EXPECT_EQ(graph->GetSimResParent(), results);
  EXPECT_TRUE(results->HasGraphDoc(graph));
  EXPECT_TRUE(results->HasGraphDoc(doc)) << "the source stays bound";
  EXPECT_EQ(results->GetRefCount(), references + 1);
  EXPECT_EQ(form.asked.defaultPeriod, 0.0) << "results without their analysis";
  // The spectrum window goes first, taking its document and its reference with it.
  for (GraphWindow* w : made) delete w;
  // Without this TearDown would delete the same windows again.
  made.clear();
  EXPECT_EQ(results->GetRefCount(), references);
  // The source lets go of the results before the test gives up its own reference.
  doc->SetSimResParent(nullptr);
  results->Release();
}

// Adds a spectrum window that is really shown, which the visibility checks and the pixel positions
// of these tests need, and helpers that work on that window instead of the fixture's own.
class SpectrumView : public SpectrumGraphs {
 protected:
  GraphWindow* Spectrum(const std::function<double(double)>& f) {
    LoadSamples(1000, 0.01, f);
    GraphWindow* spectrum = Create();
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded here
    // and the caller stops on the null pointer.
    EXPECT_NE(spectrum, nullptr);
    if (spectrum) {
      spectrum->resize(800, 500);
      // QWidget::isVisible is false for a child as long as its window is not shown, so the tests
      // of visible controls depend on this call.
      spectrum->show();
      QApplication::processEvents();
    }
    return spectrum;
  }
  static void MarkMode(GraphWindow& w, int mode) {
    // The mode is stored in the document first; ClearMouseModes then brings the window's tools and
    // controls in line with it.
    w.Document()->m_mouseMode = mode;
    w.ClearMouseModes();
  }
  // A press at the frequency's pixel, as the chart hands it on; the axis spans 0 to 12 kHz
  // so that a pixel is finer than the points' spacing.
  static void PressAt(GraphWindow& w, double frequency) {
    // In an 800-pixel window 12000 Hz gives some 15 to 20 Hz a pixel, less than the 50 Hz between
    // points. Over the full 51200 Hz a pixel would span 64 Hz or more, and a press could land on a
    // neighbouring point.
    w.SpectrumChart1->BottomAxis()->SetMinMax(0, 12000);
    w.SpectrumChart1->Replot();
    w.SpectrumMarkPress(w.SpectrumChart1->BottomAxis()->CalcPosValue(frequency));
  }
  // Copies the marks as frequency and amplitude pairs in the tool's order, so the result stays
  // valid when a later press replaces them.
  static std::vector<std::pair<double, double>> Marked(GraphWindow& w) {
    std::vector<std::pair<double, double>> out;
    for (const auto& m : w.ChartTool2.Marks()) out.emplace_back(m.frequency, m.amplitude);
    return out;
  }
};

TEST_F(SpectrumView, TimeViewAndSpectrumViewAlternate) {
  GraphWindow* w = Spectrum([](double t) { return std::sin(2 * kPi * 1000 * t); });
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->SignalChart1->isHidden());
  QTest::mouseClick(w->ButtonTime, Qt::LeftButton);
  EXPECT_TRUE(w->SignalChart1->isVisible());
  EXPECT_TRUE(w->SignalChart1->isEnabled());
  EXPECT_TRUE(w->ButtonToggleSpectrum->isVisible());
  EXPECT_EQ(w->Series2->Count(), 1024) << "the time chart shows Signal1";
  QTest::mouseClick(w->ButtonToggleSpectrum, Qt::LeftButton);
  EXPECT_TRUE(w->SignalChart1->isHidden());
  EXPECT_FALSE(w->SignalChart1->isEnabled());
  EXPECT_TRUE(w->ButtonToggleSpectrum->isHidden());
  EXPECT_FALSE(w->ButtonToggleSpectrum->isEnabled());
}

TEST_F(SpectrumView, TheSignalMarkModeShowsTheMarkControls) {
  GraphWindow* w = Spectrum([](double t) { return std::sin(2 * kPi * 1000 * t); });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->FindSpectrumMarkTool(), &w->ChartTool2);
  struct Case {
    int mode;
    bool shown;
  };
  // The mark mode comes twice, so the controls are also seen to return after another mode has
  // hidden them.
  for (Case c : {Case{GraphWindow::kSignalMark, true}, Case{GraphWindow::kZoom, false},
                 Case{GraphWindow::kSignalMark, true}, Case{GraphWindow::kSelect, false}}) {
    MarkMode(*w, c.mode);
    EXPECT_EQ(w->LabelMark->isVisible(), c.shown) << c.mode;
    EXPECT_EQ(w->ComboBoxMarkMode->isVisible(), c.shown) << c.mode;
    EXPECT_EQ(w->ComboBoxMarkMode->isEnabled(), c.shown) << c.mode;
    EXPECT_EQ(w->ChartTool2.active, c.shown) << c.mode;
  }
  MarkMode(*w, GraphWindow::kSignalMark);
  w->ComboBoxMarkMode->setCurrentText("Harmonic Series");
  EXPECT_EQ(w->ChartTool2.markMode, zantrax::SpectrumMarkMode::Harmonic);
}

TEST_F(SpectrumView, ClicksMarkTheSpectrumByTheMarkMode) {
  GraphWindow* w = Spectrum(
      [](double t) { return std::sin(2 * kPi * 1000 * t) + 0.3 * std::sin(2 * kPi * 3000 * t); });
  ASSERT_NE(w, nullptr);
  MarkMode(*w, GraphWindow::kSignalMark);
  w->ComboBoxMarkMode->setCurrentText("Single Peak");
  // Pressed 100 Hz beside the tone on purpose: this mode moves the mark to the peak at 1000 Hz.
  PressAt(*w, 1100);
  auto marks = Marked(*w);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_DOUBLE_EQ(marks[0].first, 1000.0);
  EXPECT_NEAR(marks[0].second, 1.0, 0.005);
  EXPECT_EQ(w->ChartTool2.Marks()[0].label, "f = 1000.00\nA = 1.00");
  EXPECT_EQ(w->Series3->Count(), 1);

  w->ComboBoxMarkMode->setCurrentText("Harmonic Series");
  // The same press now finds the base at 1000 Hz and marks its multiples up to 10000 Hz. The count
  // of 10 also shows that the single mark from before was replaced, not kept.
  PressAt(*w, 1100);
  marks = Marked(*w);
  ASSERT_EQ(marks.size(), 10u);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_DOUBLE_EQ(marks[std::size_t(k - 1)].first, 1000.0 * k);
    // The signal holds tones at the first and third multiple alone; the other eight marks sit
    // where there is next to nothing.
    const double expected = k == 1 ? 1.0 : k == 3 ? 0.3 : 0.0;
    EXPECT_NEAR(marks[std::size_t(k - 1)].second, expected, k == 1 || k == 3 ? 0.005 : 0.01) << k;
  }

  w->ComboBoxMarkMode->setCurrentText("Freestyle");
  // No tone is near 1600 Hz, but it is a point of the spectrum (32 times 50 Hz). The mark stays
  // there instead of moving to a peak.
  PressAt(*w, 1600);
  marks = Marked(*w);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_DOUBLE_EQ(marks[0].first, 1600.0);
  // A double click on the chart clears the marks.
  const QPoint at(w->SpectrumChart1->BottomAxis()->CalcPosValue(1600),
                  w->SpectrumChart1->height() / 2);
  // QTest sends the event straight to the widget it is given, so the child under the point is
  // looked up first and the position mapped into its coordinates.
  QWidget* under = w->SpectrumChart1->childAt(at);
  ASSERT_NE(under, nullptr);
  QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFrom(w->SpectrumChart1, at));
  EXPECT_TRUE(w->ChartTool2.Marks().empty());
  EXPECT_EQ(w->Series3->Count(), 0);
}

TEST_F(SpectrumView, SidebandsMarkTheCarrierAndItsNeighbours) {
  GraphWindow* w = Spectrum([](double t) {
    return std::sin(2 * kPi * 2000 * t) + 0.25 * std::sin(2 * kPi * 1500 * t) +
           0.25 * std::sin(2 * kPi * 2500 * t);
  });
  ASSERT_NE(w, nullptr);
  MarkMode(*w, GraphWindow::kSignalMark);
  // One sideband on either side: from the carrier at 2000 Hz the marks lie 500 Hz down and up,
  // listed by rising frequency.
  w->ComboBoxMarkMode->setCurrentText("Sidebands 1");
  PressAt(*w, 2000);
  const auto marks = Marked(*w);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_DOUBLE_EQ(marks[0].first, 1500.0);
  EXPECT_DOUBLE_EQ(marks[1].first, 2000.0);
  EXPECT_DOUBLE_EQ(marks[2].first, 2500.0);
  EXPECT_NEAR(marks[0].second, 0.25, 0.005);
}

TEST_F(SpectrumView, TheDialogRecomputesAndRefitsWhileOpen) {
  GraphWindow* w = Spectrum([](double t) { return 0.5 + std::sin(2 * kPi * 1000 * t); });
  ASSERT_NE(w, nullptr);
  // The axes narrowed by hand; a change in the dialog fits them again.
  w->SpectrumChart1->BottomAxis()->SetMinMax(0, 10);
  w->SpectrumChart1->LeftAxis()->SetMinMax(0, 0.1);
  std::size_t pointsWhileOpen = 0;
  double peakWhileOpen = 0, bottomMax = 0, leftMax = 0;
  // Queued before the click, because the click returns only when the dialog has closed. The lambda
  // runs inside the dialog's event loop and must close it with reject, or the test would hang.
  QTimer::singleShot(0, [&] {
    auto* dialog = w->SpectrumAnalyzerDialog1;
    ASSERT_NE(dialog, nullptr);
    dialog->ComboBoxZeroPadding->setCurrentText("4");
    dialog->ComboBoxWindow->setCurrentText("Rectangular");
    // Read while the dialog is open and before the change to dB, which rewrites the amplitudes.
    pointsWhileOpen = w->Series1->Count();
    // Padding by 4 stretches 10 ms to 40 ms, so the points are 25 Hz apart and 1000 Hz is point
    // 40, not 20 as with padding 2.
    peakWhileOpen = w->SpectrumAnalyzer1.Amplitudes()[40];
    bottomMax = w->SpectrumChart1->BottomAxis()->Maximum();
    leftMax = w->SpectrumChart1->LeftAxis()->Maximum();
    dialog->ComboBoxAmplitude->setCurrentText("dB");
    dialog->reject();
  });
  QTest::mouseClick(w->ButtonSpectrum, Qt::LeftButton);
  EXPECT_EQ(pointsWhileOpen, 2049u) << "zero padding 4";
  // Resampled by linear interpolation from 1001 samples: within 1e-5.
  EXPECT_NEAR(peakWhileOpen, 1.0, 1e-5) << "1000 Hz with the rectangular window";
  EXPECT_DOUBLE_EQ(bottomMax, w->SpectrumAnalyzer1.Frequencies().back());
  EXPECT_GT(leftMax, 1.0);
  // The dialog was closed with reject, yet its settings stay: the changes take effect at once and
  // are not undone.
  EXPECT_EQ(w->SpectrumAnalyzer1.Settings().window, zantrax::SpectrumWindow::Rectangular);
  // An amplitude of 1 is 20 log10(1) = 0 dB.
  EXPECT_NEAR(w->SpectrumAnalyzer1.Amplitudes()[40], 0.0, 1e-3) << "the peak in dB";
  EXPECT_EQ(w->SpectrumAnalyzerDialog1, nullptr);
}

TEST_F(SpectrumView, TheSpectrumChartDrawsNoEmptyLegend) {
  GraphWindow* w = Spectrum([](double t) { return std::sin(2 * kPi * 1000 * t); });
  ASSERT_NE(w, nullptr);
  w->SpectrumChart1->legendVisible = true;
  w->SpectrumChart1->Replot();
  EXPECT_TRUE(w->SpectrumChart1->LegendRect().isEmpty()) << "no series has a legend entry";
  w->Series1->showInLegend = true;
  w->SpectrumChart1->Replot();
  EXPECT_FALSE(w->SpectrumChart1->LegendRect().isEmpty());
  EXPECT_FALSE(w->SpectrumChart1->LegendRect().intersects(w->SpectrumChart1->PlotRect()));
}

TEST_F(SpectrumView, AClickOnTheSpectrumSwitchesTheMarkCursorOn) {
  GraphWindow* w = Spectrum([](double t) { return std::sin(2 * kPi * 1000 * t); });
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->ChartTool2.CursorActive());
  // Clicking where the series was drawn makes the press hit the line itself, which selects it.
  const std::vector<QPointF> drawn = w->Series1->DrawnPixels();
  ASSERT_GT(drawn.size(), 20u);
  QWidget* plot = w->SpectrumChart1->PlotArea();
  QTest::mouseClick(plot, Qt::LeftButton, {}, drawn[20].toPoint());
  EXPECT_EQ(w->m_selectedSeries, w->Series1);
  ASSERT_TRUE(w->ChartTool2.CursorActive());
  // The cursor is a vertical line that follows the mouse.
  const QPoint to(w->SpectrumChart1->BottomAxis()->CalcPosValue(3000), plot->height() / 2);
  QTest::mouseMove(plot, to);
  QApplication::processEvents();
  // Allows about two pixels, converted to hertz by the axis range over the plot's width.
  EXPECT_NEAR(w->ChartTool2.Cursor().XValue(), 3000.0,
              2 * w->SpectrumChart1->BottomAxis()->Maximum() / plot->width());
  MarkMode(*w, GraphWindow::kZoom);
  EXPECT_FALSE(w->ChartTool2.CursorActive()) << "a mode change switches it off";
}

TEST_F(SpectrumView, MarkLabelsFollowAZoomAndAResize) {
  GraphWindow* w = Spectrum([](double t) { return std::sin(2 * kPi * 1000 * t); });
  ASSERT_NE(w, nullptr);
  MarkMode(*w, GraphWindow::kSignalMark);
  PressAt(*w, 1000);
  ASSERT_EQ(w->ChartTool2.Marks().size(), 1u);
  // Gives the top left corner of the first active annotation on the chart, or (-1, -1) when there
  // is none, which no expected position equals.
  auto label = [&] {
    for (zantrax::charts::CChartTool* t : w->SpectrumChart1->Tools())
      if (auto* a = dynamic_cast<zantrax::charts::CAnnotationTool*>(t); a && a->active)
        return a->BoxRect().topLeft();
    return QPoint(-1, -1);
  };
  // Where the label belongs: 6 pixels right of the marked point and 34 above it. It is computed
  // afresh from the axes at each call, so the same rule is checked after the zoom and after the
  // resize.
  auto beside = [&] {
    return QPoint(
        w->SpectrumChart1->BottomAxis()->CalcPosValue(1000) + 6,
        w->SpectrumChart1->LeftAxis()->CalcPosValue(w->ChartTool2.Marks()[0].amplitude) - 34);
  };
  EXPECT_EQ(label(), beside());
  const QPoint before = label();
  // Shrinking the range from 12000 to 3000 Hz moves 1000 Hz from a twelfth to a third of the
  // width.
  w->SpectrumChart1->BottomAxis()->SetMinMax(0, 3000);
  w->SpectrumChart1->Replot();
  EXPECT_GT(label().x(), before.x()) << "zoomed in about the mark";
  EXPECT_EQ(label(), beside());
  const QPoint zoomed = label();
  w->resize(1200, 800);
  QApplication::processEvents();
  w->SpectrumChart1->Replot();
  EXPECT_NE(label(), zoomed) << "the chart grew";
  EXPECT_EQ(label(), beside());
}

}  // namespace
}  // namespace zxtest
